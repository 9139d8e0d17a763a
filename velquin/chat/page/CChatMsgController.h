#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIDataModelBase.h"
#include "bases/CPTUIDataSourceBase.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "chat/messages/CChatSyncThreadRequest.h"
#include "chat/page/ISessionHost.h"
#include "chat/page/SessionThreadUnreadCounter.h"
#include "chat/services/ChatMessageItem.h"
#include "notification/INotifcationHandler.h"

namespace DuiLib {
class CControlUI;
class CPaintManagerUI;
}
class CChatMsgPanel;
class IAddMessageHandlerSink;
class CChatMsgInfoController;
class CEmojiRainLayer;
class ISessionService;

// The record the host fills for one GIF (messenger operation 249).
struct GiphyInfo {
    Cmm::CStringT<wchar_t> text1, text2, text3, text4;
    int32_t sizeA[2] = {0, 0};
    Cmm::CStringT<wchar_t> text5;
    int32_t sizeB[2] = {0, 0};
    Cmm::CStringT<wchar_t> text6;
    int32_t sizeC[2] = {0, 0};
    Cmm::CStringT<wchar_t> text7;
    std::vector<Cmm::CStringT<wchar_t>> tags;
};

// The controller of one open conversation (a 1:1 chat, a group or channel,
// or the user's own notes): a child of the chat page with an id in
// 13..10013, and the session's host. It owns the conversation panel as its
// view (the panel itself belongs to the page's control tree), loads and
// refreshes the message list, keeps the draft, and decides whether the user
// may post. Every operation does nothing, answering 0, when a collaborator
// it needs (panel, session service, data manager, messenger, chat UI
// manager) is missing. UI thread only.
class CChatMsgController : public CPTUIControllerBase,
                           public CPTUIEventHandlerBase,
                           public CPTUIDataSourceBase,
                           public ISessionHost,
                           public Cmm::CTimerProc,
                           public INotifcationHandler,
                           public IChatSyncThreadCallback {
public:
    using Text = Cmm::CStringT<wchar_t>;

    explicit CChatMsgController(CPTUIControllerBase* parent = nullptr, int32_t id = 13);
    ~CChatMsgController() override;

    // CPTUIControllerBase. CreateControl serves the conversation layout's
    // own class names; CreateControlEx places the info side panel
    // ("ChatPanelMsginfo"). Child 10017 is the info controller.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    DuiLib::CControlUI* CreateControlEx(LPCTSTR name);
    // The builder's one entry: the class names first, then the side panel.
    DuiLib::CControlUI* CreateControlEx(LPCTSTR name, DuiLib::CMarkupNode* node) override {
        (void)node;
        DuiLib::CControlUI* control = CreateControl(name);
        return control ? control : CreateControlEx(name);
    }
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override;
    // Creates the panel on the first call (remembering the paint manager)
    // and binds it to this controller on every call; returns the panel.
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;

    // CPTUIEventHandlerBase: view events. Event 5 with an object is
    // handled; the load-more link's loads older messages.
    void OnViewEvent(int event, int32_t param1, INT_PTR object, BOOL* handled) override;

    // ISessionHost
    void SetSessionId(const Text& sessionId) override;
    Text GetSessionId() override { return sessionId; }
    void OnActivate() override;
    void OnDeactivate() override;
    int64_t GetLastActivateTime() override { return lastActivateTime; }
    int64_t GetLastViewTime() override;
    void RefreshUnreadState(bool allowMarkRead) override;
    HWND GetHostWindow() override;
    int AddMessage(const ChatMessageItem& item) override;
    int RemoveMessage(const Text& messageId) override;
    int JumpToMessage(const ChatMessageItem& target, int mode) override;
    int ClearMessages() override;
    int CompactIfLong() override;
    void RefreshMessageList(bool closeContextList) override;
    int IsAtBottom() override;
    void FocusComposeBoxLater() override;
    // The focus is in a text box outside the conversation panel.
    bool IsTypingOutsidePanel() const;
    int IsComposeBoxFocused() override;
    void SetComposeText(const Text& text) override;
    void SetTextSendMode(int mode) override;
    int MarkReadAndRefresh() override;
    int SetTypingState(int state) override;
    int SetCallState(int state, int64_t callId) override;
    int64_t GetCallId() override { return callId; }
    int OnSessionUpdated(int kind) override;
    void SendTextMessage(const Text& text, INT_PTR objects) override;
    void SendFile(const Text& path, const Text& threadId) override;
    void SendImage(const Text& path, int value) override;
    bool SendGif(const Text& gifId, int ignored, const Text& threadId) override;
    void UpdateComposeRestriction() override;
    int ShowMentionList(const Text& typed, IAtListWndSink* sink) override;
    int ShowChannelMentionList(const Text& typed, IAtListWndSink* sink) override;
    DuiLib::CControlUI* FindMessageItem(const Text& messageId) override;
    void AdjustNewMessageDivider() override;
    void ReloadFromServer() override;
    SessionThreadUnreadCounter* GetThreadUnreadCounter() override { return &threadUnread; }
    void ReloadThreadComments(const Text& threadId) override;
    void PlayEmojiRain(int flags) override;
    CMessageLastReplyableItemOptions* GetLastReplyableOptions() override;
    // The add-message sink serving `list` and the thread rows in it (the
    // conversation panel); null without a panel.
    IAddMessageHandlerSink* GetAddMessageHandlerSink(DuiLib::CControlUI* list);

    // Cmm::CTimerProc: the four one-shot timers.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // INotifcationHandler: the codes of the conversation.
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // IChatSyncThreadCallback: the late answer of a page request; ignored
    // unless `request` is this controller's.
    void OnSyncThreadResult(const ThreadSyncParams& params, const ThreadSyncResult& answer, int failed,
                         CChatSyncThreadRequest* request) override;

    // Message loading. Each answers 1 when it applied or started a load.
    int LoadNewestMessages();
    int LoadIdleMessages(bool force);
    int LocalFastReloadRecentMessages();
    int LoadMoreMessages();
    // Whether the thread-data service holds messages older than the oldest
    // one shown.
    bool HasOlderMessages();
    Text GetOldestMessageId();
    // Carries out the pending jump when it can; 1 when there was one.
    int ProcessPendingJump();
    // The page request waits for the server, or the first load is due.
    bool IsLoadPending();
    void AddMessagesById(const std::vector<Text>& ids, bool skipUndelivered);
    // Adds the page's messages; an older page leaves out those still
    // undelivered (`skipUndelivered`), the newest page shows them last.
    void AppendOlderMessages(const ThreadSyncResult& answer, bool skipUndelivered = true);
    void ReplaceWithMessages(const ThreadSyncResult& answer, int flag);
    void FilterNoteToSelfLines(std::vector<Text>& ids);

    // Marks the session read; 0 while a jump with a time is pending.
    int MarkAsRead();
    // Marks one message read (the panel adds it while the session is seen);
    // 0 while a jump with a time is pending.
    int MarkMessageRead(const Text& messageId);
    // Whether the conversation holds messages older than the oldest its
    // list shows (the thread data's operation 23); 0 without thread data.
    int QueryThreadState();

    // Conversation updates and actions.
    virtual int StartScreenCapture(bool keepWindow, const Text& text);
    int RestoreLayeredStyle();
    void OnAsyncOperation(const Text& name, INT_PTR value, bool flag);
    int StartChatWithSelection(std::vector<Text> contactIds);
    void SaveDraftToSession();
    void RestoreDraftFromSession();
    // Applies the chat text scale; true when it changed the list's scale.
    bool ApplyChatTextScale();
    void AddBuddyEventLine(int kind, const Text& buddyId);
    void RefreshChangedMessages();
    void RefreshPeerBanners();
    void ShowSessionInfo();
    // Fills the info side panel the first time it is needed (ShowSessionInfo
    // once per controller).
    void EnsureInfoContentLoaded() {
        if (!infoPanelShown) ShowSessionInfo();
    }
    // The info side panel's controller (child 10017), or null before the
    // panel was first shown.
    CChatMsgInfoController* GetInfoController() const;
    // The thread id of the thread item that has the focus, or under a
    // screen point; empty when none.
    Text GetFocusedThreadId();
    Text GetThreadIdAtPoint(POINT point);

    // Where the mention list goes: below the compose box's caret (screen
    // pixels).
    POINT MentionListPoint();
    // The contacts the compose box may pick for `text` (all of them for an
    // empty text), with the directory's `results` added when given; with
    // `includePhone` directory contacts count but only those with a phone
    // number. Without results, a text of three or more characters also asks
    // the directory once typing pauses for 500 ms. Answers how many are
    // shown, or 1 when only that search was started.
    int ShowContactCandidates(const std::vector<Text>* results, const Text& text, bool includePhone);
    // The server search's answer (notification 107) for `keyword`: the
    // directory's people for a contact search still waiting, and for a chat
    // started from that address, its person.
    void OnServerSearchAnswer(int32_t error, const Text& keyword);

    // Whether this is the signed-in user's own notes session.
    bool IsNoteToSelf();

    // Kept from the chat services' first reach of the conversation.
    // A message of this conversation failed to send.
    virtual void OnMessageSendFailed(const void* /*message*/, const Text& /*second*/) {}
    // A named control of the conversation's view, or null.
    virtual DuiLib::CControlUI* FindViewControl(const wchar_t* name);
    // The message list's place in the client area of its window (false
    // without a list) and its item count (-1 without a list).
    virtual bool GetMessageListRect(RECT& out);
    virtual int GetMessageItemCount();
    // The first-load timer doubles as the trim of a long list: it reloads
    // the newest page.
    virtual bool IsTrimTimerRunning() { return firstLoadTimer != 0; }
    virtual void StartTrimTimer(UINT elapseMs);
    // Whether the controller has its panel, and the panel (or null).
    virtual bool HasComposeView() { return panel != nullptr; }
    virtual CChatMsgPanel* GetMessagePanel() { return panel; }
    // The view was docked out into its own window (or back).
    virtual void SetDockedOut(bool docked) { dockedOut = docked; }
    // The panel is going (the page destroys it): forget it.
    void OnPanelDestroyed(CChatMsgPanel* view) {
        if (panel == view) panel = nullptr;
    }

    // Fields, in the order the conversation keeps them.
    DuiLib::CPaintManagerUI* paintManager = nullptr;
    CChatMsgPanel* panel = nullptr;  // owned by the page's control tree
    CPTUIDataModelBase* dataModel = nullptr;
    Text sessionId;
    uint8_t layeredStyleRemoved = 0;
    int32_t isNewChat = 0;
    int32_t firstActivation = 1;
    UINT_PTR firstLoadTimer = 0;
    CChatSyncThreadRequest threadRequest;
    UINT_PTR captureTimer = 0;
    UINT_PTR mentionSearchTimer = 0;
    UINT_PTR changedMessagesTimer = 0;
    int64_t lastActivateTime = -1;
    int64_t lastDeactivateTime = -1;
    int32_t wasAtBottom = 1;
    int32_t infoPanelShown = 0;
    uint8_t mentionSearchIncludesPhone = 0;
    Text mentionSearchText;
    ChatMessageItem jumpTarget;
    int32_t jumpMode = 0;
    SessionThreadUnreadCounter threadUnread;
    CEmojiRainLayer* emojiRain = nullptr;
    CMessageLastReplyableItemOptions* lastReplyableOptions = nullptr;
    Text heldBackSystemLineId;

private:
    // Shows the mention list with `candidates` (people in the messenger's
    // order for `orderKey`; channels, list kind 3, as found), or hides it
    // when there are none; the number shown.
    int ShowCandidates(const std::vector<Text>& candidates, const Text& orderKey, IAtListWndSink* sink,
                       const Text& listSessionId, int32_t kind = 1);
    // The new-chat composer's picked contacts (when it holds at least two)
    // whose names start with `typed`.
    void CollectComposerCandidates(const Text& typed, std::vector<Text>& out);
    // The group's members matching `typed` (all for an empty text) but the
    // user and robots, then the group itself for everyone; false when the
    // session is no group the service knows.
    bool CollectGroupCandidates(ISessionService& service, const Text& typed, std::vector<Text>& out);
    // The scale of the panel's paint manager (the default one while it has
    // none); 0 without a panel.
    UINT PanelScaleFactor() const;
    // A simple notice (the string resource) over the conversation's window.
    void ShowNotice(int stringId);
    // The page request with this controller as callback (or none).
    void CallSync(ThreadSyncParams& params, ThreadSyncResult& answer, int& complete, const wchar_t* trace,
                  bool withCallback);
    ThreadSyncParams NewestPageParams(int pageSize);
    void ApplyCompletePage(const ThreadSyncResult& answer, bool newest, bool idle);
    void MergeThreadUnread();
    // Plays the emoji rain held back for this session while it was not shown.
    void PlayPendingEmojiRain();
    void ForgetJumpTarget();
    bool IsSessionIdOf(const Text& id) const;
    bool IsCurrentSession();

    int64_t callId = 0;
    int32_t callState = -1;
    bool dockedOut = false;
};
