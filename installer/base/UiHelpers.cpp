#include "UiHelpers.h"

void GetModuleFolder(CStdString& folder) {
    wchar_t path[2048] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, 2048);
    if (n == 0 || n >= 2048) return;
    wchar_t* slash = wcsrchr(path, L'\\');
    if (slash) slash[1] = 0;
    folder = path;
}

void CopyRectangle(RECT* to, const RECT* from) { *to = *from; }

void SetRectangle(RECT* rc, int left, int top, int right, int bottom) {
    rc->left = left;
    rc->top = top;
    rc->right = right;
    rc->bottom = bottom;
}

void ShrinkRectangle(RECT* rc) { InflateRect(rc, -1, -1); }

CClipScope::CClipScope(HDC dc, const RECT& rc) : m_dc(dc) {
    RECT box;
    GetClipBox(dc, &box);
    m_old = CreateRectRgnIndirect(&box);
    m_clip = CreateRectRgnIndirect(&rc);
    ExtSelectClipRgn(dc, m_clip, RGN_AND);
}

CClipScope::~CClipScope() {
    SelectClipRgn(m_dc, m_old);
    DeleteObject(m_old);
    DeleteObject(m_clip);
}
