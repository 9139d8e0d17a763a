#pragma once

#include <windows.h>

#include "navigation/TabNavigation.h"
#include "notification/INotifcationHandler.h"
#include "notify/CToasterManager.h"
#include "notify/DeferredTimerRestart.h"
#include "window/CQUIWindowBaseImpl.h"

class CAvatarUI;

// One toast (layout 212): a small top-most layered window in the stack of
// the toast manager. It closes itself after 8 s unless policy 230 keeps it
// (session activities and reminders never do), opens what it announces on
// a click on its body, and closes when notifications say the thing was
// seen elsewhere. It removes itself from the manager on WM_CLOSE and
// deletes itself on its final message.
class CToasterWindowEx : public CQUIWindowBaseImpl,
                         public INotifcationHandler,
                         public CConfPopupWndNavigateMap<CToasterWindowEx> {
public:
    static constexpr UINT_PTR kMinuteTimer = 100;
    static constexpr UINT_PTR kCloseTimer = 101;
    static constexpr UINT_PTR kActivityTimer = 102;
    static constexpr UINT kCloseMs = 8000;
    static constexpr UINT kMinuteMs = 60000;
    // Posted to a toast just listed: the manager prepares the next window.
    static constexpr UINT kPrepareSpareMessage = WM_USER + 0x212;

    explicit CToasterWindowEx(const ToastRequest& request);
    explicit CToasterWindowEx(const MeetingReminderRecord& reminder);
    ~CToasterWindowEx() override;

    UINT GetSkinResId() override { return 212; }
    // Creates the window, hidden and empty (a window kept ready); true when
    // it exists.
    bool CreateHidden();
    // A window kept ready takes what it is to show, before ShowToast.
    void TakeRequest(const ToastRequest& request) { request_ = request; }
    void TakeReminderRequest(const MeetingReminderRecord& record);
    // Creates the window when needed and fills it for `kind`; the window
    // stays hidden until the manager lays it out.
    void ShowToast(int kind);
    // Shows a toast that waited in the manager's queue: what it is to show,
    // with its timers going on from where they were (the close timer from
    // its arrival or last update, the minute counts from the running minute).
    void ShowQueued(const QueuedToast& queued);
    // Takes a newer request for the same toast: refills and restarts the
    // close timer when it is armed.
    void UpdateToast(const ToastRequest& request);
    // Takes a newer record of the same reminder and refills.
    void TakeReminder(const MeetingReminderRecord& record);
    // Fills the reminder's lines and button; `restart` restarts the minute.
    void FillReminder(bool restart);
    // Enables the reminder button unless a meeting runs.
    void UpdateReminderButton();

    const ToastRequest& Request() const { return request_; }
    const MeetingReminderRecord& Reminder() const { return reminder_; }
    int Kind() const { return kind_; }
    // ToastMatchKey of the toast, taken when it is shown.
    size_t MatchKey() const { return matchKey_; }
    bool IsAutoClose() const { return autoClose_; }
    // The texts shown (for tests and the screen reader).
    Cmm::CStringT<wchar_t> NameText() const;
    Cmm::CStringT<wchar_t> InfoText() const;
    bool IsJoinButtonShown() const;
    bool IsJoinButtonEnabled() const;
    // Acts as a click on the body / a button of `name` does.
    void OnBodyClick();
    void OnButtonClick(const wchar_t* name);
    // One timer tick (as WM_TIMER does).
    void OnTimerTick(UINT_PTR id);

    // INotifcationHandler
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // Subscribes `handler` to the notifications a toast reacts to.
    static void SubscribeToNotices(INotifcationHandler* handler);
    // Whether a notification closes a toast of `kind` showing `request`
    // (`self`: the toast, not its own sender).
    static bool NoticeCloses(int kind, const ToastRequest& request, NotifyCode code, UINT_PTR data, INT_PTR value,
                             const void* self);
    // Whether policy 230 keeps toasts until they are closed.
    static bool ToastsStay();
    // Whether the session activity of sender `key` goes on.
    static bool ReadActivityOngoing(const Cmm::CStringT<wchar_t>& key);
    // The body of a session-activity toast: string 12007 while it goes on,
    // else the minutes since it ended (at least one).
    static void ActivityText(bool ongoing, unsigned elapsedMinutes, Cmm::CStringT<wchar_t>& text);

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPToasterWndHelper"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND window) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override { PostMessage(WM_CLOSE); }
    void InitControls() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

private:
    bool HasAllControls() const;
    void FillContent();
    void FillNameRow();
    bool BodyText(Cmm::CStringT<wchar_t>& body);
    void FillBody(const Cmm::CStringT<wchar_t>& body);
    void FillAvatar();
    void FitInfoText();
    // Keep the name row and the app row within their panels' widths (at
    // each fill and whenever the panel changes size).
    bool FitNameRow(void* = nullptr);
    bool FitAppRow(void* = nullptr);
    bool OnInfoPanelSize(void*);
    // The widest the label's text is shown, in logical pixels.
    int LabelWidth(DuiLib::CLabelUI* label);
    void OpenChatFromToast();
    void OpenSystemNotifications();
    void OnStartJoinClick();
    void OnActivityChanged();
    void ClearControls();
    // Sets a minute timer for the rest of a minute that began `passedMs`
    // ago; its first tick sets it to whole minutes again.
    void ResumeMinuteTimer(UINT_PTR id, uint32_t passedMs);

    ToastRequest request_;
    MeetingReminderRecord reminder_;
    int kind_ = 0;
    size_t matchKey_ = 0;
    bool pressed_ = false;
    bool autoClose_ = false;
    // Updates restart the close timer through this (one re-arm per tick).
    CDeferredTimerRestart closeRestart_;
    unsigned elapsedMinutes_ = 0;
    bool activityOngoing_ = false;
    // Minute timers set for the rest of a running minute (ResumeMinuteTimer).
    bool shortMinute_ = false;
    bool shortActivity_ = false;
    // What the body label's height was last fitted to: the same text at the
    // same width and scale keeps its height without measuring again.
    DuiLib::CDuiString fittedText_;
    int fittedWidth_ = -1;
    UINT fittedScale_ = 0;

    DuiLib::CControlUI* leftAvatar_ = nullptr;
    DuiLib::CControlUI* content_ = nullptr;
    DuiLib::CButtonUI* close_ = nullptr;
    DuiLib::CButtonUI* join_ = nullptr;
    DuiLib::CControlUI* avatarPanel_ = nullptr;
    CAvatarUI* avatar_ = nullptr;
    DuiLib::CControlUI* namePanel_ = nullptr;
    DuiLib::CLabelUI* leftName_ = nullptr;
    DuiLib::CControlUI* nameBadge_ = nullptr;
    DuiLib::CLabelUI* keyName_ = nullptr;
    DuiLib::CLabelUI* rightName_ = nullptr;
    DuiLib::CControlUI* infoPanel_ = nullptr;
    DuiLib::CLabelUI* info_ = nullptr;
    DuiLib::CControlUI* appPanel_ = nullptr;
    DuiLib::CLabelUI* appName_ = nullptr;
    DuiLib::CControlUI* appBadge_ = nullptr;
    DuiLib::CLabelUI* appInfo_ = nullptr;
};
