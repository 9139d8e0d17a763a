#pragma once
#include <windows.h>

#include "StdString.h"

// The running program's folder with its trailing backslash; `folder` is left
// unchanged when the module path cannot be read.
void GetModuleFolder(CStdString& folder);

// Rectangle routines of the paint code.
void CopyRectangle(RECT* to, const RECT* from);
void SetRectangle(RECT* rc, int left, int top, int right, int bottom);
void ShrinkRectangle(RECT* rc);  // one pixel on every side

// Clips a DC to a rectangle for the scope's life and restores the old clip.
class CClipScope {
public:
    CClipScope(HDC dc, const RECT& rc);
    ~CClipScope();
    CClipScope(const CClipScope&) = delete;
    CClipScope& operator=(const CClipScope&) = delete;

private:
    HDC m_dc;
    HRGN m_old;
    HRGN m_clip;
};
