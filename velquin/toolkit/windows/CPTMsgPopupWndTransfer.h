#pragma once

#include <vector>

#include "notification/INotifcationHandler.h"
#include "windows/CNewTipXWndMgr.h"

// Forwards message-popup actions while a user is signed in: the module
// subscribes it at sign-in and unsubscribes it at sign-out, emptying its two
// lists each time. The popups and the codes it forwards come with the
// toolkit's popups; until then it subscribes to none.
class CPTMsgPopupWndTransfer : public INotifcationHandler, public INewTipXWndMgrActionSink {
public:
    // The one transfer object, created on the first call.
    static CPTMsgPopupWndTransfer& GetInstance() {
        static CPTMsgPopupWndTransfer transfer;
        return transfer;
    }
    // INotifcationHandler: subscribes its codes (none yet).
    void RegisterNotifications() override {}
    void OnNotification(int, UINT_PTR, INT_PTR) override {}
    // The sink the tip-window manager gets.
    INewTipXWndMgrActionSink* GetSink() { return this; }
    // INewTipXWndMgrActionSink: until the pop-ups come, queued notices are
    // shown as the manager shows them itself.
    void OnTipWindowReady(CAutoCloseTooltipWithXWnd*) override {}
    int ShowQueuedTip(CNewTipXWndMgr* manager, TipRequest* request) override {
        manager->ShowRequest(*request);
        return 1;
    }
    void GetTipZOrder(CAutoCloseTooltipWithXWnd*, HWND&, UINT&) override {}
    void OnTipTextShown(const Cmm::CStringT<wchar_t>&) override {}
    void OnTipWindowClosed(CAutoCloseTooltipWithXWnd*) override {}
    // Empties the two lists of pending popups.
    void ClearLists() {
        pendingPopups_.clear();
        shownPopups_.clear();
    }
    size_t ListedPopups() const { return pendingPopups_.size() + shownPopups_.size(); }

private:
    CPTMsgPopupWndTransfer() = default;
    std::vector<void*> pendingPopups_;
    std::vector<void*> shownPopups_;
};
