#pragma once

#include <windows.h>

#include <cstdint>
#include <set>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "notification/INotifcationHandler.h"

namespace DuiLib {
class CControlUI;
class CPaintManagerUI;
}
class CChatSystemNotificationPanel;
class CChatSystemNotificationItem;
class IHostBuddy;
class IHostContactRequest;

// What the contact-request page's rows ask of their controller.
class CChatSystemNotificationEventHandler : public CPTUIEventHandlerBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // Answers the received request of `userId` (accept 1 or decline 0).
    virtual void RespondToRequest(const Text& userId, int accept) = 0;
    // Deletes the request shown in row `index`.
    virtual void DeleteRequest(int index) = 0;
    // Opens the chat with `userId` when the messenger allows it.
    virtual void OpenChat(const Text& userId) = 0;
};

// The contact-request page of the chat page (child 10015): the requests the
// user received and sent, newest at the bottom, with accept, decline, open
// chat and delete. It rebuilds when the requests change while it is shown,
// or at its next showing; bursts of contact details rebuild once, 5 s after
// the last. Every operation does nothing without its panel or the
// messenger. UI thread only.
class CChatSystemNotificationController : public CPTUIControllerBase,
                                          public INotifcationHandler,
                                          public CChatSystemNotificationEventHandler,
                                          public Cmm::CTimerProc {
public:
    static const UINT kDebounceMs = 5000;

    explicit CChatSystemNotificationController(CPTUIControllerBase* parent = nullptr);
    ~CChatSystemNotificationController() override;

    // "ListEx" and "NewAvatarUI"; null for other names.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t /*id*/) override { return nullptr; }
    // Makes the panel once; the page's control tree owns it.
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;
    CChatSystemNotificationPanel* GetPanel() const { return panel; }

    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // Event 1: the panel is going.
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;
    void RespondToRequest(const Text& userId, int accept) override;
    void DeleteRequest(int index) override;
    void OpenChat(const Text& userId) override;

    // Fills the rows from the messenger's requests, reusing the rows shown.
    // 1 when it ran.
    int RebuildList();
    // A change reached the page: rebuilt now (or, `delayed`, 5 s after the
    // last such request) while the page is seen, else at its next showing.
    void RequestRefresh(int delayed);
    bool IsDebouncing() const { return debounceTimer != 0; }

    // Set at construction and by changes while the page is not seen.
    int needsRebuild = 1;
    int firstRebuild = 1;

private:
    void OnBuddyInfoChanged(INT_PTR value);
    void OnSessionStarChanged(const Text& sessionId);
    void FillRequestItem(CChatSystemNotificationItem& row, IHostBuddy* buddy, IHostContactRequest& request);
    bool IsPageSeen();

    CChatSystemNotificationPanel* panel = nullptr;  // in the page's control tree
    DuiLib::CPaintManagerUI* paintManager = nullptr;
    // Who the rows show: users with a contact record, and e-mail addresses
    // of the others (kept for the controller's life).
    std::set<Text> requesterIds;
    std::set<Text> requesterEmails;
    UINT_PTR debounceTimer = 0;
};
