#pragma once

#include <windows.h>

#include <map>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIDataSourceBase.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "chat/page/CNoCaseString.h"
#include "notification/INotifcationHandler.h"

class ISessionHost;
class CChatListController;
class CChatAllFilesController;
class CChatPagePanel;

// One conversation area shown in the chat page: the session (empty for the
// new-chat pane), the child controller that owns the view, and the view.
struct ChatSessionEntry {
    Cmm::CStringT<wchar_t> sessionId;
    DuiLib::CContainerUI* view = nullptr;
    CPTUIControllerBase* controller = nullptr;
};

// The chat page's children by id.
enum ChatPageChildId {
    kChatListChildId = 12,
    kFirstSessionChildId = 13,
    kLastSessionChildId = 10013,
    kStarredChildId = 10014,
    kSystemNotificationChildId = 10015,
    kAllFilesChildId = 10016,
    kFirstRoomChildId = 10019,
    kLastRoomChildId = 10419,
    kFirstDirectoryChildId = 10420,
    kLastDirectoryChildId = 10820,
};

// The controller of the main window's chat tab (child 3 of the main-frame
// controller). It owns the page view, creates the page's children by id
// (the session list 12, a conversation per open session in 13..10013, the
// starred-messages, system-notification and all-files views, room-system
// and global-directory pages), keeps one entry per open conversation,
// switches the conversation area between them, forwards banners to the
// view and runs the session list's first-use tooltip. The chat UI manager
// drives it. Every operation does nothing (0 or null) when an object on its
// path is missing. Session ids are compared without regard to case. UI
// thread only.
class CChatPageController : public CPTUIControllerBase,
                            public CPTUIEventHandlerBase,
                            public CPTUIDataSourceBase,
                            public INotifcationHandler,
                            public Cmm::CTimerProc {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    explicit CChatPageController(CPTUIControllerBase* parent);
    ~CChatPageController() override;

    // CPTUIControllerBase. "ChatPanelList" gives the session list's view
    // (child 12 made first); any other name null.
    DuiLib::CControlUI* CreateControlEx(LPCTSTR className, DuiLib::CMarkupNode* node) override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override;
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;
    // CPTUIEventHandlerBase: event 0 (view initialised) finds the controls,
    // sets the pane mode and starts the 3000 ms start timer.
    void OnViewEvent(int event, int32_t code, INT_PTR data, BOOL* handled) override;
    // INotifcationHandler: 232, 274, 275 and 281.
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // Cmm::CTimerProc: the start timer.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // Sessions. Lookups answer 0 or null for a session without an entry.
    virtual int FindControllerId(const WideText& sessionId) const;
    virtual ChatSessionEntry* FindSessionEntry(const WideText& sessionId);
    ChatSessionEntry* FindOrCreateSessionEntry(const WideText& sessionId, bool create);
    // A new child and entry for the session. Without a page view the entry
    // is returned unfilled and not kept (the caller frees it); null when the
    // session's id range is full.
    ChatSessionEntry* CreateSessionEntry(const WideText& sessionId);
    ChatSessionEntry* ShowSessionView(const WideText& sessionId);
    // Adds the list row when missing (notification 55), selects it and
    // shows the session's view; the session's host, or null.
    virtual ISessionHost* OpenSession(const WideText& sessionId);
    virtual void CloseSession(const WideText& sessionId);
    void CloseAllSessions();
    virtual ISessionHost* GetSessionHost(const WideText& sessionId);
    virtual ISessionHost* GetActiveSessionHost();
    virtual void GetOpenSessionIds(std::vector<WideText>& out);
    virtual int AddSessionToList(const WideText& sessionId, bool keepAtTop);
    virtual void RemoveSession(const WideText& sessionId, int reason);
    virtual void UpdateSession(const WideText& sessionId, int kind);
    void MoveContactRequestsEntry(const WideText& sessionId, int kind);
    void RefreshListView(int code);
    int RefreshContactRequestsEntry();
    // The new-chat pane becomes the conversation of `sessionId`.
    virtual void PromoteNewChatSession(const WideText& sessionId);
    // Hands a conversation controller to its own window (the caller owns it
    // then) and takes one back (1; 0 when its session is already open).
    virtual CPTUIControllerBase* DetachSessionController(const WideText& sessionId);
    virtual int AttachSessionController(CPTUIControllerBase* controller);
    // Announces the text (unless `duration` is -10001) and hands the banner
    // to the page view; its id, or 0 without a view.
    virtual int ShowBanner(int duration, int priority, const WideText& sessionId, const WideText& text);

    // Special views; 1 except the Close...View operations and Reset.
    virtual int ShowNewChat();
    virtual int HideNewChat();
    virtual int ShowStarredMessages();
    void CloseStarredView();
    virtual int ShowSystemNotifications();
    virtual int HideSystemNotifications();
    virtual int CloseSystemNotificationView();
    virtual int ShowAllFiles();
    void CloseAllFilesView();
    // Empties the list and the page (sign-out).
    virtual void Reset();
    void OpenNewChatView();
    void CloseNewChatView();

    // The lowest free id of each range; the range's last id when only that
    // one is left; 0 when the whole range is taken.
    int AllocateSessionControllerId() const;
    int AllocateRoomControllerId() const;
    int AllocateDirectoryControllerId() const;

    // An "asyncop_shellexecute" request of the page view: `wParam` is a
    // heap string (a `WideText*`, always freed here), `lParam` non-zero for
    // a folder-window text. Opened only through the module's opener.
    void HandleAsyncShellExecute(const DuiLib::CDuiString& type, WPARAM wParam, LPARAM lParam);
    void UpdateFirstUseTooltip();
    void RefreshChannelHint();
    // The page view is going: entries are dropped, the tooltip flag stored.
    void OnPageViewDestroyed();

    // The session list (child 12) and the all-files view (child 10016).
    virtual CChatListController* GetChatList();
    virtual CChatAllFilesController* GetAllFilesController();
    CChatPagePanel* GetPagePanel() const { return pageView; }
    size_t GetSessionEntryCount() const { return entries.size(); }
    int GetTooltipClosed() const { return tooltipClosed; }
    int IsTooltipShown() const { return tooltipShown; }
    // The session list's add button closes the tip for good; its first
    // ordinary row takes the tip down.
    void SetTooltipClosed(int closed) { tooltipClosed = closed; }
    void SetTooltipShown(int shown) { tooltipShown = shown; }
    int HasStarted() const { return started; }
    UINT_PTR GetStartTimer() const { return startTimer; }

private:
    using EntryList = std::vector<ChatSessionEntry*>;
    int AllocateIn(int first, int last) const;
    void MarkIdUsed(int id, bool used);
    // The controller-id map and its two indexes (by session, ids differing
    // only in case being one; by id, the entry) change together.
    void InsertPair(int id, const WideText& sessionId, ChatSessionEntry* entry);
    void EraseMapPairs(const WideText& sessionId);
    void RekeyPairs(const WideText& from, const WideText& to);
    void ClearMapPairs();
    void EraseEntry(ChatSessionEntry* entry);
    void ShowSpecialView(int id);
    void CloseSpecialView(int id);
    void AcceptDroppedFiles(bool accept);
    void OnMainPageChanged(int page);
    void OnStarredMessagesChanged();

    CChatPagePanel* pageView = nullptr;
    DuiLib::CPaintManagerUI* paintManager = nullptr;
    std::map<int, WideText> controllerIds;
    // The same ids as bits (bit id of word id / 64): the lowest free id of a
    // range is found a word at a time, however many conversations are open.
    std::vector<uint64_t> usedIdBits;
    std::map<CNoCaseString, std::set<int>> idsBySession;
    std::map<int, ChatSessionEntry*> entryById;
    EntryList entries;
    int tooltipClosed = 1;
    int tooltipShown = 0;
    UINT_PTR startTimer = 0;
    int started = 0;
};

// The chat page controller: child 3 of the main-frame controller when it
// is one; null without main frame or page.
CChatPageController* GetChatPageController();
// The chat page's session list (its child 12), or null when the main frame,
// the chat page or the list is missing.
CChatListController* GetChatListController();
