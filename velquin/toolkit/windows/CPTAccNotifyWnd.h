#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "window/CQUIWindowBaseImpl.h"

// The accessibility announcer's window: hidden, never activated, holding
// two accessibility-labelled texts. Announcing puts the text into the alert
// label and raises a system alert for it, which screen readers read out.
class CPTAccNotifyWnd : public CQUIWindowBaseImpl {
public:
    CPTAccNotifyWnd();
    // Forgets itself as the announcer's window.
    ~CPTAccNotifyWnd() override;

    UINT GetSkinResId() override { return 321; }
    // Finds "alert_info" and "text_info" and gives their proxies the label
    // types 1 (alert) and 2 (text).
    void InitControls() override;
    // Puts `text` into the alert label and raises EVENT_SYSTEM_ALERT for it;
    // false while accessibility support is off or without the label.
    bool SetAlertTextAndNotify(const wchar_t* text);

    DuiLib::CLabelUI* GetAlertLabel() const { return alertLabel_; }
    DuiLib::CLabelUI* GetTextLabel() const { return textLabel_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"qumo_acc_notify_wnd"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DuiLib::CLabelUI* alertLabel_ = nullptr;
    DuiLib::CLabelUI* textLabel_ = nullptr;
};

// The module's announcer: the window object (owned; null until ensured).
struct AnnouncerHolder {
    CPTAccNotifyWnd* window = nullptr;
};

// The one module-wide holder.
AnnouncerHolder& GetAnnouncerHolder();
// Makes the window object and its hidden window when missing (the window
// container does it at start-up); false when the object cannot be made.
bool EnsureAnnouncerWindow(AnnouncerHolder& holder);
// Destroys the window, deletes the object and empties the holder.
void CloseAnnouncerWindow(AnnouncerHolder& holder);
// Has a screen reader announce `text`: false without a window object or
// window, or for a null text.
bool AnnounceText(AnnouncerHolder& holder, const wchar_t* text);
bool AnnounceTextString(const Cmm::CStringT<wchar_t>& text, AnnouncerHolder& holder);
// The module's announcer (GetAnnouncerHolder).
bool AnnounceText(const wchar_t* text);
