#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include <new>

#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"

namespace DuiLib {
class CControlUI;
}
class ISessionHost;
class CChatMsgController;
class CChatListController;
class CChatAllFilesController;

// One conversation entry of the chat page: the session and its controller
// (null until the view is made).
struct ChatSessionEntry {
    Cmm::CStringT<wchar_t> sessionId;
    CChatMsgController* controller = nullptr;
};

// The chat page (child 3 of the main-frame controller): the session list,
// the conversation views and the special views. Its views come with the
// chat page; until then every operation answers "nothing there".
class CChatPageController : public CPTUIControllerBase {
public:
    explicit CChatPageController(CPTUIControllerBase* parent) : CPTUIControllerBase(parent, 3) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    // An empty container until the page is built.
    void* CreateView(DuiLib::CPaintManagerUI*) override { return new (std::nothrow) DuiLib::CVerticalLayoutUI(); }
    void* GetView() override { return nullptr; }

    // The special views; non-zero when shown, closed or removed.
    virtual int ShowNewChat() { return 0; }
    virtual int CloseNewChat() { return 0; }
    virtual int ShowStarredMessages() { return 0; }
    virtual int ShowAllFiles() { return 0; }
    virtual int ShowSystemNotifications() { return 0; }
    virtual int CloseSystemNotifications() { return 0; }
    virtual int RemoveSystemNotificationView() { return 0; }
    // Drops the starred (child 10014) and all-files (child 10016) panels.
    virtual void DropStarredPanel() {}
    virtual void DropAllFilesPanel() {}

    // Conversation views. OpenSessionView adds the list row when missing
    // (notification 55), selects it and returns the view's host (null on
    // failure).
    virtual ISessionHost* OpenSessionView(const Cmm::CStringT<wchar_t>& /*sessionId*/) { return nullptr; }
    virtual void CloseSessionView(const Cmm::CStringT<wchar_t>& /*sessionId*/) {}
    // Removes the row (per `listFlag`) and the view.
    virtual void RemoveSessionView(const Cmm::CStringT<wchar_t>& /*sessionId*/, int /*listFlag*/) {}
    virtual bool HasSessionView(const Cmm::CStringT<wchar_t>& /*sessionId*/) { return false; }
    virtual ISessionHost* GetSessionHost(const Cmm::CStringT<wchar_t>& /*sessionId*/) { return nullptr; }
    // The host of the conversation the chat UI manager reports as current.
    virtual ISessionHost* GetActiveSessionHost() { return nullptr; }
    // The ids of the open views, in page order.
    virtual void GetOpenViewIds(std::vector<Cmm::CStringT<wchar_t>>& out) { out.clear(); }
    // The entry of a session (exact comparison), or null.
    virtual ChatSessionEntry* FindSessionEntry(const Cmm::CStringT<wchar_t>& /*sessionId*/) { return nullptr; }
    // Hands a view out to a docked-out window, and takes one back.
    virtual DuiLib::CControlUI* DetachSessionView(const Cmm::CStringT<wchar_t>& /*sessionId*/) { return nullptr; }
    virtual void AttachSessionView(DuiLib::CControlUI* /*view*/) {}
    // The new-chat composer becomes the conversation of `sessionId`.
    virtual void ConvertNewChatToSession(const Cmm::CStringT<wchar_t>& /*sessionId*/) {}

    // The session list: adds the row (and selects it with `select`); true
    // when the list exists.
    virtual bool RevealInList(const Cmm::CStringT<wchar_t>& /*sessionId*/, int /*select*/) { return false; }
    virtual void SelectSession(const Cmm::CStringT<wchar_t>& /*sessionId*/, int /*option*/) {}
    // Updates the row of a session by refresh kind and refreshes the list.
    virtual void UpdateSessionItem(const Cmm::CStringT<wchar_t>& /*sessionId*/, int /*kind*/) {}
    virtual int SetListConnectionState(int /*state*/) { return 1; }
    // Empties the page at sign-out.
    virtual void ResetChatPage() {}
    // Announces the text (unless `code` is -10001) and shows the banner.
    virtual void ShowBanner(const Cmm::CStringT<wchar_t>& /*text*/, int /*code*/, int /*kind*/,
                            const Cmm::CStringT<wchar_t>& /*extra*/) {}

    // The session list (child 12) and the all-files view (child 10016), or
    // null.
    virtual CChatListController* GetChatList() { return nullptr; }
    virtual CChatAllFilesController* GetAllFilesController() { return nullptr; }
};

// The chat page controller: child 3 of the main-frame controller when it
// is one; null without main frame or page.
CChatPageController* GetChatPageController();
// The chat page's session list (its child 12), or null when the main frame,
// the chat page or the list is missing. The keyboard-shortcut manager asks
// it whether the instant-messaging shortcuts apply.
CChatListController* GetChatListController();
