#pragma once

#include <windows.h>

#include "atl/Atl.h"

class CQPPicture;

// The rounded frame (with an optional arrow) behind the pop-ups of a
// conversation: a per-pixel-alpha window that surrounds a target window, or
// an explicit rectangle, enlarged by four margins, and draws nothing but its
// picture (the area under the target stays transparent).
class CLayeredWndFrame : public ATL::CWindowImpl<CLayeredWndFrame> {
public:
    DECLARE_WND_CLASS_EX(L"QPLayeredWndFrameClass", 0, 0)

    // Fetches the four pictures from the picture cache.
    CLayeredWndFrame();
    // The pictures stay cached.
    ~CLayeredWndFrame() override;
    CLayeredWndFrame(const CLayeredWndFrame&) = delete;
    CLayeredWndFrame& operator=(const CLayeredWndFrame&) = delete;

    // Creates (or restyles) the frame window owned by `owner` and draws it
    // round the target rectangle; nothing when `owner` is not a window.
    void Show(HWND owner, int left, int right, int top, int bottom);
    // Moves the frame round its target and puts the target right above it.
    void SyncToTarget();
    // Moves (and shows) the frame round its target, drawing again only when
    // its size changed.
    void Reposition();
    void Destroy();

    // The enlarged rectangle round the inner one (screen pixels); empty
    // when there is nothing to surround.
    RECT GetOuterRect();
    RECT GetInnerRect();
    CQPPicture* GetPicture(int index) const { return (index >= 0 && index < 4) ? pictures_[index] : nullptr; }

    BEGIN_MSG_MAP(CLayeredWndFrame)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_CLOSE, OnSwallow)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnSwallow)
        MESSAGE_HANDLER(WM_NCPAINT, OnSwallow)
    END_MSG_MAP()

    // Set by owners before SyncToTarget or Reposition.
    int styleIndex = 0;  // 0..3: which picture
    int marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    HWND targetWindow = nullptr;  // null or gone: the frame's parent
    RECT targetRect = {0, 0, 0, 0};
    int rectMode = 0;  // 1: surround targetRect; 0: the target window
    DWORD style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    DWORD exStyle = WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT;

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnSwallow(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
    void Render();
    HWND Target();

    CQPPicture* pictures_[4] = {nullptr, nullptr, nullptr, nullptr};
};
