#include "share/SharingFrame.h"

#include <algorithm>

#include "support/DpiHelper.h"
#include "support/FaultGuard.h"
#include "support/SystemUtils.h"

namespace {
const wchar_t kOwnerClass[] = L"QUMO.DRAVOSK.FRAMEOWNER";
const wchar_t kFrameClass[] = L"sharing frame";
const wchar_t kIndicatorClass[] = L"unsharing indicator frame";
const wchar_t kFrameProperty[] = L"sharing frame window";
const COLORREF kFrameKey = RGB(1, 1, 1);
const COLORREF kGreen = RGB(140, 191, 38);

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

bool Register(const wchar_t* name, WNDPROC proc) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = 0x000B;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
}  // namespace

bool RegisterFrameClasses() {
    static bool done = Register(kOwnerClass, OwnerProc) && Register(kFrameClass, SharingFrameWindow::WindowProc) &&
                       Register(kIndicatorClass, UnsharingIndicatorWindow::WindowProc);
    return done;
}

HWND CreateFrameOwnerWindow() {
    if (!RegisterFrameClasses()) return nullptr;
    return CreateWindowExW(0, kOwnerClass, L"", WS_POPUP | WS_BORDER | WS_SYSMENU, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

SharingFrameWindow::SharingFrameWindow(IFrameEventSink* sink)
    : sink_(sink), border_(DpiHelper::Get().Scale(5)), caption_(DpiHelper::Get().Scale(19)) {
    InitializeCriticalSectionAndSpinCount(&lock_, 4000);
    keyBrush_ = CreateSolidBrush(kFrameKey);
    borderBrush_ = CreateSolidBrush(kGreen);
}

SharingFrameWindow::~SharingFrameWindow() {
    if (window_ && IsWindow(window_)) SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DeleteObject(keyBrush_);
    if (borderBrush_) DeleteObject(borderBrush_);
    DeleteCriticalSection(&lock_);
}

bool SharingFrameWindow::Create(HWND owner) {
    if (!RegisterFrameClasses()) return false;
    window_ = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT, kFrameClass, L"", WS_POPUP, 0, 0,
                              0, 0, owner, nullptr, GetModuleHandleW(nullptr), this);
    return window_ != nullptr;
}

void SharingFrameWindow::Show(int command, int reason) {
    if (reason < 0 || reason >= 8) return;
    HeldLock lock(&lock_);
    if (hidden_[reason] && (command == SW_SHOWNOACTIVATE || command == SW_SHOW)) {
        hidden_[reason] = false;
        if (--hiddenCount_ == 0 && window_) ShowWindowAsync(window_, command);
    } else if (!hidden_[reason] && command == SW_HIDE) {
        hidden_[reason] = true;
        if (hiddenCount_++ == 0 && window_) ShowWindowAsync(window_, SW_HIDE);
    }
}

void SharingFrameWindow::QueueRect(HWND followed, const RECT& rect) {
    if (!window_ || !IsWindow(window_) || (followed && frameMode != 3)) return;
    RECT current;
    GetWindowRect(window_, &current);
    if (EqualRect(&current, &rect)) return;
    {
        HeldLock lock(&lock_);
        queue_.push_back(rect);
    }
    SendNotifyMessageW(window_, kFrameApplyRect, reinterpret_cast<WPARAM>(followed), 0);
}

void SharingFrameWindow::SetColor(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    HBRUSH old = static_cast<HBRUSH>(InterlockedExchangePointer(reinterpret_cast<void**>(&borderBrush_), brush));
    color_ = color;
    if (old) DeleteObject(old);
    PlaceBelow(color == kGreen);
    if (window_) InvalidateRect(window_, nullptr, TRUE);
}

void SharingFrameWindow::PlaceBelow(bool bringToFront) {
    HWND followed = followed_;
    if (!followed || !window_) return;
    Sleep(30);
    if (!SetWindowPos(window_, followed, 0, 0, 0, 0, SWP_ASYNCWINDOWPOS | SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE) &&
        bringToFront && !IsZoomed(followed)) {
        SetForegroundWindow(window_);
        SetForegroundWindow(followed);
    }
}

void SharingFrameWindow::SetClickThrough(bool on) {
    if (!window_) return;
    LONG ex = GetWindowLongW(window_, GWL_EXSTYLE);
    SetWindowLongW(window_, GWL_EXSTYLE, on ? (ex | WS_EX_TRANSPARENT) : (ex & ~WS_EX_TRANSPARENT));
}

bool SharingFrameWindow::ComputeFrameRects(HWND followed, const RECT& rect, RECT* inner, RECT* outer) {
    outside_ = withCaption_ = false;
    if (IsRectEmpty(&rect)) {
        effectiveBorder_ = 0;
        *inner = *outer = rect;
        return true;
    }
    if (frameMode == 3 && !followed) return false;
    bool border = frameMode >= 1 && frameMode <= 3;
    outside_ = frameMode == 2 || (frameMode == 3 && !IsZoomed(followed));
    withCaption_ = frameMode == 2;
    *inner = *outer = rect;
    effectiveBorder_ = border ? border_ : 0;
    if (!border) return true;
    if (outside_) {
        InflateRect(outer, border_, border_);
        if (withCaption_) outer->top -= caption_;
    } else {
        InflateRect(inner, -border_, -border_);
        if (withCaption_) inner->top += caption_;
    }
    return true;
}

void SharingFrameWindow::ApplyFrameRect(HWND followed, const RECT& rect) {
    followed_ = followed;
    RECT inner, outer;
    if (!ComputeFrameRects(followed, rect, &inner, &outer)) return;
    if (!IsRectEmpty(&outer)) outer_ = outer, inner_ = inner;
    HWND after = (followed && !IsZoomed(followed)) ? followed : HWND_TOPMOST;
    UINT flags = SWP_NOACTIVATE;
    int w = outer_.right - outer_.left, h = outer_.bottom - outer_.top;
    if (!SetWindowPos(window_, after, outer_.left, outer_.top, w, h, flags))
        SetWindowPos(window_, HWND_NOTOPMOST, outer_.left, outer_.top, w, h, flags);
    BuildHitAreas();
    InvalidateRect(window_, nullptr, TRUE);
    RECT copy = rect;
    if (sink_) sink_->OnFrameEvent(1, &copy);
    if (sink_) sink_->OnFrameEvent(3, nullptr);
}

void SharingFrameWindow::BuildHitAreas() {
    const LONG L = outer_.left, T = outer_.top, R = outer_.right, B = outer_.bottom, b = border_, c = caption_;
    hitAreas_ = {{2, {L + b, T + b, R - b, T + b + c}}, {10, {L, T + b, L + b, B - b}},
                 {11, {R - b, T + b, R, B - b}},        {12, {L + b, T, R - b, T + b}},
                 {13, {L, T, L + b, T + b}},            {14, {R - b, T, R, T + b}},
                 {15, {L + b, B - b, R - b, B}},        {16, {L, B - b, L + b, B}},
                 {17, {R - b, B - b, R, B}}};
}

int SharingFrameWindow::HitTest(POINT p) const {
    if (frameMode != 2) return HTERROR;
    for (const auto& area : hitAreas_)
        if (PtInRect(&area.second, p)) return area.first;
    return HTERROR;
}

void SharingFrameWindow::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    RECT client;
    GetClientRect(window_, &client);
    FillRect(dc, &client, keyBrush_);
    int b = effectiveBorder_;
    if (b > 0) {
        int top = b + (withCaption_ ? caption_ : 0);
        RECT bands[4] = {{0, 0, b, client.bottom}, {client.right - b, 0, client.right, client.bottom},
                         {0, 0, client.right, top}, {0, client.bottom - b, client.right, client.bottom}};
        for (const RECT& band : bands) FillRect(dc, &band, borderBrush_);
    }
    EndPaint(window_, &ps);
}

void SharingFrameWindow::OnSizing(WPARAM edge, RECT* r) {
    int minimum = 2 * effectiveBorder_ + 80;
    if (r->right - r->left < minimum) {
        if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) r->left = r->right - minimum;
        else r->right = r->left + minimum;
    }
    if (r->bottom - r->top < minimum) {
        if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) r->top = r->bottom - minimum;
        else r->bottom = r->top + minimum;
    }
}

LRESULT CALLBACK SharingFrameWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<SharingFrameWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if (self) self->window_ = window;
    }
    auto* self = reinterpret_cast<SharingFrameWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->OnMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT SharingFrameWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            SetLayeredWindowAttributes(window_, kFrameKey, 255, LWA_COLORKEY);
            SetPropW(window_, kFrameProperty, reinterpret_cast<HANDLE>(1));
            return 0;
        case WM_DESTROY: {
            {
                HeldLock lock(&lock_);
                queue_.clear();
            }
            RemovePropW(window_, kFrameProperty);
            HWND owner = GetWindow(window_, GW_OWNER);
            if (owner) PostMessageW(owner, WM_CLOSE, 0, 0);
            return 0;
        }
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_CLOSE:
            if (sink_) sink_->OnFrameEvent(4, nullptr);
            return 0;
        case WM_WINDOWPOSCHANGED: {
            const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            RECT now = {pos->x, pos->y, pos->x + pos->cx, pos->y + pos->cy};
            if (frameMode == 2 && !moving_ && !(pos->flags & SWP_NOSIZE) && !EqualRect(&now, &outer_)) {
                if (outside_) {
                    InflateRect(&now, -border_, -border_);
                    if (withCaption_) now.top += caption_;
                }
                ApplyFrameRect(followed_, now);
            }
            break;
        }
        case WM_DISPLAYCHANGE:
        case WM_DWMCOMPOSITIONCHANGED: {
            FrameMessage m = {window_, message, wParam, lParam};
            if (sink_) sink_->OnFrameEvent(5, &m);
            break;
        }
        case WM_NCHITTEST: return HitTest(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        case WM_NCLBUTTONDOWN:
            if (sink_) sink_->OnFrameEvent(2, nullptr);
            break;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_SIZE || (wParam & 0xFFF0) == SC_MOVE) {
                moving_ = true;
                DefWindowProcW(window_, message, wParam, lParam);
                RECT r;
                GetWindowRect(window_, &r);
                if (outside_) {
                    InflateRect(&r, -border_, -border_);
                    if (withCaption_) r.top += caption_;
                }
                ApplyFrameRect(followed_, r);
                moving_ = false;
                return 0;
            }
            break;
        case WM_SIZING: OnSizing(wParam, reinterpret_cast<RECT*>(lParam)); return TRUE;
        case kFrameApplyRect: {
            RECT r;
            {
                HeldLock lock(&lock_);
                if (queue_.empty()) return 0;
                r = queue_.front();
                queue_.pop_front();
            }
            ApplyFrameRect(reinterpret_cast<HWND>(wParam), r);
            return 0;
        }
        case kFrameQueryRect: {
            RECT* out = reinterpret_cast<RECT*>(wParam);
            if (out) *out = moving_ ? RECT{} : (outside_ ? inner_ : outer_);
            return 0;
        }
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void ShowSharingFrame(SharingFrameWindow* frame, int command, int reason) {
    if (frame) frame->Show(command, reason);
}
void SetFrameRect(SharingFrameWindow* frame, HWND followed, const RECT& rect) {
    if (frame) frame->QueueRect(followed, rect);
}
void SetFrameColor(SharingFrameWindow* frame, COLORREF color) {
    if (frame) frame->SetColor(color);
}
void PlaceFrameBelow(SharingFrameWindow* frame, bool bringToFront) {
    if (frame) frame->PlaceBelow(bringToFront);
}
void CenterRectOnScreen(RECT* r) {
    int dx = (r->left + GetSystemMetrics(SM_CXSCREEN) - r->right) / 2;
    int dy = (r->top + GetSystemMetrics(SM_CYSCREEN) - r->bottom) / 2;
    OffsetRect(r, dx, dy);
}
void PostFrameRect(UnsharingIndicatorWindow* indicator, HWND followed, const RECT& bounds) {
    if (indicator) indicator->PostFrameRect(followed, bounds);
}
void EnableIndicator(UnsharingIndicatorWindow* indicator, bool enable) {
    if (indicator) indicator->Enable(enable);
}
