#include <algorithm>

#include "share/SharingFrame.h"
#include "support/DpiHelper.h"
#include "support/ResourceStrings.h"
#include "support/SystemUtils.h"

namespace {
const wchar_t kIndicatorClass[] = L"unsharing indicator frame";
const COLORREF kIndicatorKey = RGB(3, 4, 5);
const UINT_PTR kPulseTimer = 1;
}  // namespace

UnsharingIndicatorWindow::UnsharingIndicatorWindow() = default;

UnsharingIndicatorWindow::~UnsharingIndicatorWindow() {
    if (window_ && IsWindow(window_)) SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
}

bool UnsharingIndicatorWindow::Create() {
    if (!RegisterFrameClasses()) return false;
    window_ = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST,
                              kIndicatorClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr),
                              this);
    if (window_) SetLayeredWindowAttributes(window_, kIndicatorKey, 100, LWA_ALPHA | LWA_COLORKEY);
    return window_ != nullptr;
}

void UnsharingIndicatorWindow::PostFrameRect(HWND followed, const RECT& bounds) {
    bounds_ = bounds;
    if (window_) SendNotifyMessageW(window_, kFrameApplyRect, reinterpret_cast<WPARAM>(followed), 0);
}

void UnsharingIndicatorWindow::Enable(bool enable) {
    if (window_) SendMessageW(window_, kIndicatorEnable, enable ? 1 : 0, 0);
}

LRESULT CALLBACK UnsharingIndicatorWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<UnsharingIndicatorWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if (self) self->window_ = window;
    }
    auto* self = reinterpret_cast<UnsharingIndicatorWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->OnMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT UnsharingIndicatorWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            LOGFONTW lf = {};
            lf.lfHeight = DpiHelper::Get().Scale(25);
            wcscpy(lf.lfFaceName, L"Segoe UI");
            font_ = CreateFontIndirectW(&lf);
            keyBrush_ = CreateSolidBrush(kIndicatorKey);
            pen_ = CreatePen(PS_INSIDEFRAME, 10, RGB(255, 162, 0));
            level_ = 100;
            rising_ = disabled_ = false;
            timer_ = SetTimer(window_, kPulseTimer, 500, nullptr) != 0;
            if (!LoadResourceString(60000, text_, 128))
                wcscpy(text_, L"Please move this window away from the shared application.");
            return 0;
        }
        case WM_DESTROY:
            KillTimer(window_, kPulseTimer);
            DeleteObject(font_);
            DeleteObject(keyBrush_);
            DeleteObject(pen_);
            return 0;
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_TIMER:
            Pulse();
            if (followed_ && (GetWindowLongW(followed_, GWL_EXSTYLE) & WS_EX_TOPMOST))
                SetWindowPos(followed_, window_, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            Follow(followed_);
            return 0;
        case kFrameApplyRect: Follow(reinterpret_cast<HWND>(wParam)); return 0;
        case kIndicatorEnable:
            disabled_ = wParam == 0;
            if (followed_ && !disabled_ && !IsWindowVisible(window_)) ShowWindow(window_, SW_SHOWNOACTIVATE);
            if (followed_ && disabled_ && IsWindowVisible(window_)) ShowWindow(window_, SW_HIDE);
            return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void UnsharingIndicatorWindow::Pulse() {
    if (GetOsVersionCode() < 60) {
        SetLayeredWindowAttributes(window_, kIndicatorKey, 0, LWA_COLORKEY);
        return;
    }
    SetLayeredWindowAttributes(window_, kIndicatorKey, static_cast<BYTE>(std::min(level_, 100) * 255 / 100),
                               LWA_ALPHA | LWA_COLORKEY);
    if (level_ <= 0) rising_ = true;
    if (level_ >= 150) rising_ = false;
    level_ += rising_ ? 5 : -5;
}

void UnsharingIndicatorWindow::Follow(HWND window) {
    if (!window) {
        followed_ = nullptr;
        if (IsWindowVisible(window_)) ShowWindow(window_, SW_HIDE);
        if (timer_) KillTimer(window_, kPulseTimer);
        timer_ = false;
        return;
    }
    RECT r;
    if (!GetWindowRectForCapture(&r, window)) return;
    IntersectRect(&r, &r, &bounds_);
    if (!timer_) timer_ = SetTimer(window_, kPulseTimer, 500, nullptr) != 0;
    followed_ = window;
    RECT now;
    GetWindowRect(window_, &now);
    if (!EqualRect(&now, &r))
        SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!disabled_ && !IsWindowVisible(window_) && !IsRectEmpty(&r)) ShowWindow(window_, SW_SHOWNOACTIVATE);
}

void UnsharingIndicatorWindow::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    RECT client;
    GetClientRect(window_, &client);
    HGDIOBJ oldPen = SelectObject(dc, pen_), oldBrush = SelectObject(dc, keyBrush_);
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SetTextColor(dc, RGB(210, 0, 0));
    SetBkColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, OPAQUE);
    RECT text = client;
    InflateRect(&text, -10, -10);
    int h = text.bottom - text.top;
    text.top += h <= 100 ? (h - 32) / 2 : 32;
    HGDIOBJ oldFont = SelectObject(dc, font_);
    DrawTextW(dc, text_, -1, &text, DT_CENTER | DT_WORDBREAK | DT_WORD_ELLIPSIS);
    SelectObject(dc, oldFont);
    EndPaint(window_, &ps);
}
