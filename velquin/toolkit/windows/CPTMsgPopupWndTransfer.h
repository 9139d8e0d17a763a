#pragma once

#include <windows.h>

#include <map>

#include "Cmm/CmmString.h"
#include "notification/INotifcationHandler.h"
#include "windows/CNewTipXWndMgr.h"

// The stacked-notice manager's delegate while a user is signed in: it
// takes charge of the chat-message notices (kind 1). Their text is the
// sender's name with the minutes since the message (counted every minute,
// up to a day) or, for a sender who asks to chat, a contact notice; it shows
// queued kind-1 notices itself, stacks notices under the quick-search popup,
// hides them while the main window is hidden or mostly covered, announces
// them to screen readers and keeps one notice per sender. The module core
// sets it as the manager's delegate at sign-in and takes it back at
// sign-out. UI thread only.
class CPTMsgPopupWndTransfer : public INotifcationHandler, public INewTipXWndMgrActionSink {
public:
    static constexpr UINT_PTR kMinuteTimer = 1002;
    static constexpr UINT kMinuteMs = 60000;
    static constexpr unsigned kMaxMinutes = 1440;

    // The one transfer object, created on the first call.
    static CPTMsgPopupWndTransfer& GetInstance();

    // INotifcationHandler: 81 hides the notices, 82 shows them again, 191
    // refreshes a sender's notice, 195 closes another notice of a sender.
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // The sink the notice manager gets.
    INewTipXWndMgrActionSink* GetSink() { return this; }

    // INewTipXWndMgrActionSink
    void OnTipWindowReady(CAutoCloseTooltipWithXWnd* tip) override;
    int ShowQueuedTip(CNewTipXWndMgr* manager, TipRequest* request) override;
    void GetTipZOrder(CAutoCloseTooltipWithXWnd* tip, HWND& insertAfter, UINT& flags) override;
    void OnTipTextShown(const Cmm::CStringT<wchar_t>& text) override;
    void OnTipWindowClosed(CAutoCloseTooltipWithXWnd* tip) override;

    // Rebuilds a kind-1 notice from its sender's state; with `onlyIfChanged`
    // nothing happens while the contact mark stays.
    void RefreshMessageTip(CAutoCloseTooltipWithXWnd* tip, bool onlyIfChanged);
    void UpdateElapsedText(const Cmm::CStringT<wchar_t>& tipId, CAutoCloseTooltipWithXWnd* tip, unsigned minutes);
    void UpdateContactText(const Cmm::CStringT<wchar_t>& tipId, CAutoCloseTooltipWithXWnd* tip);
    // One minute passed for the notice of `window`.
    void OnMinuteTick(HWND window);

    // Empties both per-notice lists.
    void ClearLists();
    size_t ListedPopups() const { return minutes_.size() + contactMarks_.size(); }
    unsigned MinutesOf(CAutoCloseTooltipWithXWnd* tip) const;
    int ContactMarkOf(CAutoCloseTooltipWithXWnd* tip) const;

private:
    CPTMsgPopupWndTransfer() = default;
    static void CALLBACK MinuteTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);

    std::map<CAutoCloseTooltipWithXWnd*, unsigned> minutes_;
    std::map<CAutoCloseTooltipWithXWnd*, int> contactMarks_;
};
