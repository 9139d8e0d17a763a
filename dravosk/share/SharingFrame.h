#pragma once
#include <windows.h>

#include <deque>
#include <map>

// Receives the frame's notifications: 1 rectangle moved or sized (RECT*),
// 2 drag starts, 3 drag ended, 4 close, 5 a window message (FrameMessage*).
class IFrameEventSink {
public:
    virtual void OnFrameEvent(long code, void* information) = 0;

protected:
    ~IFrameEventSink() = default;
};

struct FrameMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Private messages of the frame windows.
const UINT kFrameApplyRect = 1124;
const UINT kIndicatorEnable = 1126;
const UINT kFrameQueryRect = 1127;

// The layered, click-through border drawn around what is shared; for a
// rectangle share it also carries a caption band to move and size it.
class SharingFrameWindow {
public:
    explicit SharingFrameWindow(IFrameEventSink* sink);
    ~SharingFrameWindow();
    // Creates the window owned by `owner` (on the calling thread).
    bool Create(HWND owner);
    HWND Handle() const { return window_; }

    int frameMode = 0;  // 0 none, 1 monitor, 2 rectangle, 3 window
    int HiddenReasons() const { return hiddenCount_; }
    bool IsMoving() const { return moving_; }
    RECT OuterRect() const { return outer_; }
    RECT InnerRect() const { return inner_; }
    COLORREF Color() const { return color_; }

    // Hide reason bookkeeping: the frame shows only while no reason holds.
    void Show(int command, int reason);
    void QueueRect(HWND followed, const RECT& rect);
    void SetColor(COLORREF color);
    void PlaceBelow(bool bringToFront);
    void SetClickThrough(bool on);
    // Inner and outer rectangles for a rectangle; false in window mode without a window.
    bool ComputeFrameRects(HWND followed, const RECT& rect, RECT* inner, RECT* outer);
    int HitTest(POINT screen) const;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void ApplyFrameRect(HWND followed, const RECT& rect);
    void BuildHitAreas();
    void Paint();
    void OnSizing(WPARAM edge, RECT* rect);

    IFrameEventSink* sink_;
    HWND window_ = nullptr;
    int border_, caption_, effectiveBorder_ = 0;
    bool outside_ = false, withCaption_ = false, moving_ = false;
    RECT outer_ = {}, inner_ = {};
    HWND followed_ = nullptr;
    HBRUSH keyBrush_, borderBrush_ = nullptr;
    COLORREF color_ = RGB(140, 191, 38);
    std::deque<RECT> queue_;
    CRITICAL_SECTION lock_;
    std::map<int, RECT> hitAreas_;
    bool hidden_[8] = {};
    int hiddenCount_ = 0;
};

// The pulsing window over a non-shared window that covers the shared one.
class UnsharingIndicatorWindow {
public:
    UnsharingIndicatorWindow();
    ~UnsharingIndicatorWindow();
    bool Create();
    HWND Handle() const { return window_; }
    HWND Followed() const { return followed_; }
    void PostFrameRect(HWND followed, const RECT& bounds);
    void Enable(bool enable);
    bool IsDisabled() const { return disabled_; }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Follow(HWND window);
    void Pulse();
    void Paint();

    HWND window_ = nullptr;
    HWND followed_ = nullptr;
    RECT bounds_ = {};
    int level_ = 100;
    bool rising_ = false, disabled_ = false, timer_ = false;
    wchar_t text_[128] = {};
    HFONT font_ = nullptr;
    HBRUSH keyBrush_ = nullptr;
    HPEN pen_ = nullptr;
};

// Registers the three window classes once; creates the frame owner window
// (which posts WM_QUIT to its thread when destroyed).
bool RegisterFrameClasses();
HWND CreateFrameOwnerWindow();

// Session-side operations.
void ShowSharingFrame(SharingFrameWindow* frame, int command, int reason);
void SetFrameRect(SharingFrameWindow* frame, HWND followed, const RECT& rect);
void SetFrameColor(SharingFrameWindow* frame, COLORREF color);
void PlaceFrameBelow(SharingFrameWindow* frame, bool bringToFront);
void CenterRectOnScreen(RECT* rect);
void PostFrameRect(UnsharingIndicatorWindow* indicator, HWND followed, const RECT& bounds);
void EnableIndicator(UnsharingIndicatorWindow* indicator, bool enable);
