#include "windows/CPTAccNotifyWnd.h"

#include <new>

namespace {

void SetLabelType(DuiLib::CLabelUI* label, int type) {
    auto* proxy = label ? dynamic_cast<DuiLib::CAccLabelProxy*>(label->GetAccProxyObject()) : nullptr;
    if (proxy) proxy->SetLabelProxyType(type);
}

}  // namespace

AnnouncerHolder& GetAnnouncerHolder() {
    static AnnouncerHolder holder;
    return holder;
}

CPTAccNotifyWnd::CPTAccNotifyWnd() = default;

CPTAccNotifyWnd::~CPTAccNotifyWnd() {
    // Whoever deletes the object (the window container at shutdown), the
    // announcer must not keep pointing at it.
    AnnouncerHolder& holder = GetAnnouncerHolder();
    if (holder.window == this) holder.window = nullptr;
}

void CPTAccNotifyWnd::InitControls() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (!manager) return;
    alertLabel_ = dynamic_cast<DuiLib::CLabelUI*>(manager->FindControl(L"alert_info"));
    textLabel_ = dynamic_cast<DuiLib::CLabelUI*>(manager->FindControl(L"text_info"));
    if (!alertLabel_ || !textLabel_) {
        ::OutputDebugStringW(L"Attach UI fails. Check XML please!!!");
        return;
    }
    SetLabelType(alertLabel_, 1);
    SetLabelType(textLabel_, 2);
}

bool CPTAccNotifyWnd::SetAlertTextAndNotify(const wchar_t* text) {
    if (!DuiLib::CAccProxy::IsAccSupportEnabled() || !alertLabel_) return false;
    alertLabel_->SetText(text);
    DuiLib::CAccProxy::AccNotifyEvent(EVENT_SYSTEM_ALERT, GetHWND(), alertLabel_, 0);
    return true;
}

LRESULT CPTAccNotifyWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        alertLabel_ = nullptr;
        textLabel_ = nullptr;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

bool EnsureAnnouncerWindow(AnnouncerHolder& holder) {
    if (!holder.window) holder.window = new (std::nothrow) CPTAccNotifyWnd();
    if (!holder.window) return false;
    if (!holder.window->GetHWND() || !::IsWindow(holder.window->GetHWND())) {
        holder.window->Create(nullptr, nullptr, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, 0, 0, 0, 0);
        if (holder.window->GetHWND()) ::ShowWindow(holder.window->GetHWND(), SW_SHOWNOACTIVATE);
    }
    return true;
}

void CloseAnnouncerWindow(AnnouncerHolder& holder) {
    CPTAccNotifyWnd* window = holder.window;
    holder.window = nullptr;
    if (!window) return;
    if (window->GetHWND() && ::IsWindow(window->GetHWND())) ::DestroyWindow(window->GetHWND());
    delete window;
}

bool AnnounceText(AnnouncerHolder& holder, const wchar_t* text) {
    if (!holder.window || !holder.window->GetHWND() || !::IsWindow(holder.window->GetHWND()) || !text) return false;
    holder.window->SetAlertTextAndNotify(text);
    return true;
}

bool AnnounceTextString(const Cmm::CStringT<wchar_t>& text, AnnouncerHolder& holder) {
    return AnnounceText(holder, text.c_str());
}

bool AnnounceText(const wchar_t* text) {
    return AnnounceText(GetAnnouncerHolder(), text);
}
