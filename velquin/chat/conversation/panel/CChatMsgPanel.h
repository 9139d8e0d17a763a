#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "menu/IDrawMenu.h"

class CListUIEx;
class CMessageContextList;
class IHostMessage;
class CSafeDrawMenu;
class IAtListWndSink;
class ISubControlLayoutChangeSink;
class CChatMsgController;
struct ChatMessageItem;

// The view of one open conversation (view 13): a DuiLib container that the
// conversation controller creates and the chat page stacks in its
// conversation area. It builds layout 358 and holds the conversation's
// message list, filled by the add-message handler it owns and served by its
// list helper. Its header and compose area come with the rest of the
// conversation view; until then those operations answer "nothing there".
// UI thread only.
class CChatMsgPanel : public CPTUIViewBase,
                      public DuiLib::CContainerUI,
                      public IAddMessageHandlerSink,
                      public ILinkActionItemSink,
                      public DuiLib::IMessageFilterUI,
                      public IDrawMenuSink {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    // `manager` and `callback` are borrowed; they build the panel's content.
    CChatMsgPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CChatMsgPanel() override;
    CChatMsgPanel(const CChatMsgPanel&) = delete;
    CChatMsgPanel& operator=(const CChatMsgPanel&) = delete;

    // The message list's layout changed: tells the host (the chat page) so
    // it can re-place what floats over the conversation; never consumes it.
    virtual bool NotifyHostOfListEvent(void* control);
    LPCTSTR GetClass() const override { return L"ChatMsgPanel"; }
    void DoInit() override;
    // The window's keys: Up and Down move through the message list, and
    // into a thread's replies, while the list helper can take them.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // The page that holds the panel (borrowed; null when none).
    void SetHost(ISubControlLayoutChangeSink* sink) { host = sink; }
    ISubControlLayoutChangeSink* GetHost() const { return host; }

    // The session: attached once known (an empty id changes nothing); a copy
    // of its id; the paint manager's window, or null.
    virtual void AttachSession(const WideText& id);
    WideText GetSessionId() const { return sessionId; }
    HWND GetPaintWindow() const;
    // The owning controller (the view base's, cast), or null.
    CChatMsgController* GetMsgController() const;

    // The message list ("chat_msg_panel_msg_list"; null before DoInit or
    // when the layout has none).
    // A new message of the session: 1 when its row was placed.
    virtual int OnMessageAdded(const ChatMessageItem& item);
    // Places the row of a record in the list; whether one was placed.
    virtual bool InsertMessageItem(const ChatMessageItem& item);
    // Builds the row of a changed message again; 1 when it did.
    virtual int UpdateMessageItem(const WideText& messageId);
    // Removes the message from the main and the context list; whether it did.
    virtual bool RemoveMessage(const WideText& messageId);
    virtual void ClearMessageList();
    // The list is laid out again and follows its newest row.
    virtual void InvalidateMessageList(bool closeTemporary);
    // The rows of the list.
    virtual int GetMessageCount();
    virtual int IsListAtBottom();
    // The row of a message in `list` (null: the main list), or null.
    virtual void* FindMessageItem(void* list, const WideText& messageId);
    // The id of the last row of a message, or "".
    virtual WideText GetLastMessageId();
    CListUIEx* GetMessageList() const { return messageList; }
    CAddMessageHandler* GetAddMessageHandler() const { return addMessageHandler.get(); }
    CChatMessageListHelper& GetListHelper() { return listHelper; }

    // What the add-message handler asks of the panel.
    IMessageContextMenuSink* GetMessageContextMenuSink() override;
    bool InsertDateDivider(int64_t localMidnight, DuiLib::CListUI* list) override;
    void OnDateDividerRemoved(CMessageItemBase* row, DuiLib::CListUI* list) override;

    // The panels' shared menus (one message menu for all of them, made by
    // the first panel's DoInit once it has a window, destroyed with the
    // last panel) report their commands here; the commands come with the
    // menus' items.
    void OnMenuCommand(int /*id*/) override {}
    void OnMenuItemHover(int /*id*/) override {}
    void OnMenuItemLeave(int /*id*/) override {}
    void OnSubMenuOpening(int /*id*/) override {}
    static CSafeDrawMenu* GetSharedMessageMenu();
    static int GetSharedMenuUsers();
    // The list shown around a jump target instead of the main list (null
    // while none is).
    CMessageContextList* GetTemporaryList() const { return temporaryList; }
    int GetImageMessageCount() const { return imageMessageCount; }
    // 1 group, 0 one-to-one (from AttachSession).
    int GetSessionKind() const { return sessionKind; }
    virtual WideText QueryListMessageId() { return WideText(); }
    virtual void* RefreshMessageItem(const WideText& /*messageId*/) { return nullptr; }
    virtual void KeepNewestInView() {}
    virtual void ScrollToLatestMessage();
    virtual void PrepareListForJump() {}
    virtual void LoadFlaggedMessages() {}

    // Rows at the top of the list: the loading row, the load-more link, the
    // outdated-messages tip.
    virtual int ShowTopLoadingItem() { return 0; }
    virtual int RemoveTopLoadingItem() { return 0; }
    virtual int ShowTopLoadMoreLink() { return 0; }
    virtual void RemoveTopLoadMoreLink() {}
    virtual int RemoveTopOutdatedTips() { return 0; }
    virtual void ShowOutdatedTipsIfNeeded() {}
    virtual void ReadSessionReadTime() {}
    virtual void RefreshNewMessageHint(bool /*keepShown*/) {}
    virtual void OnMessagesLoaded(bool withReadMark);

    // Empty states and decorations.
    virtual void UpdatePersonalNotePlaceholder() {}
    // Shows the user's personal-note placeholder instead of the list's
    // context area, or the context area again.
    virtual void ShowPersonalNotePlaceholder(bool shown);
    virtual void PlaceStartChatIndicator() {}
    virtual void RefreshUnreadMarks(bool /*wholeList*/) {}
    virtual int RefreshTextItemDecorations() { return 0; }
    virtual void RefreshThreadItemDecorations() {}
    virtual void UpdateUnreadJumpButton(bool /*deferred*/) {}
    // Whether the message's row is in view; its read mark follows.
    virtual bool IsMessageVisible(const WideText& /*messageId*/) { return false; }
    // Restarts the jump timer that brings the new-message hint up to date
    // after an own message.
    virtual void RestartNewMessageHintTimer() {}
    // Keeps a new message for the unread buttons when its back-end message
    // (may be null) is flagged.
    virtual void AddFlaggedMessage(const ChatMessageItem& /*item*/, IHostMessage* /*message*/) {}
    virtual void ReloadThreadComments(const WideText& /*messageId*/) {}

    // Jumps and the temporary list around a target.
    virtual int JumpToMessage(const ChatMessageItem& /*target*/) { return 0; }
    virtual int OpenTemporaryMessageList(const std::vector<ChatMessageItem>& /*records*/) { return 0; }
    virtual int CloseTemporaryMessageList() { return 1; }

    // Header and input area.
    virtual void RefreshHeader() {}
    // Hides the info side panel (its close button).
    virtual void HideInfoPanel() {}
    virtual void UpdateSessionTitle() {}
    virtual void UpdateStarCheckBox() {}
    virtual void UpdateMemberCount() {}
    virtual void UpdateMeetButton() {}
    virtual void UpdatePhoneButton() {}
    virtual void RefreshPeerValue() {}
    virtual void UpdateActionBarButtons() {}
    virtual int UpdateMeetingState(int /*state*/, int /*a*/, int /*b*/) { return 0; }
    virtual int SetTypingState(int state) { return typingState = state, 1; }
    virtual void ShowLimitedBroadcastNotice(bool /*inputAllowed*/) {}
    virtual void SetComposePrompt() {}

    // The compose box: its text (the open session's draft), with embedded
    // objects; replacing it; focus; whether it holds anything not sent.
    virtual WideText GetComposeText() { return WideText(); }
    virtual WideText GetComposeTextWithObjects() { return WideText(); }
    virtual int CountComposeObjects() { return 0; }
    virtual void SetComposeText(const WideText& /*text*/) {}
    virtual bool IsComposeBoxFocused() { return false; }
    virtual void FocusComposeBox(bool /*deferred*/) {}
    virtual bool HasComposeContent() { return false; }
    // True when the compose box's text counts with its surrounding blanks
    // (the chat list then shows the draft untrimmed).
    virtual bool KeepsComposeSpaces() { return false; }
    virtual void ResizeInputArea() {}
    // The contacts picked in the new-chat composer, in their order.
    virtual void GetComposerContacts(std::vector<WideText>& out) { out.clear(); }
    virtual int IsNewChatMode() { return 0; }
    // The compose box's controller, which takes the contact picked from the
    // mention list; null until the compose box has one.
    virtual IAtListWndSink* GetInputBoxSink() { return nullptr; }

    // Sending.
    virtual void SendTextMessage(const WideText& /*text*/, INT_PTR /*objects*/) {}
    virtual void SendLocalFile(const WideText& /*path*/, const WideText& /*threadId*/) {}
    virtual void* SendImageFile(const WideText& /*path*/, const WideText& /*threadId*/) { return nullptr; }
    virtual void SendComposeContent(bool /*confirm*/) {}

    // The panel's DuiLib timers (5100-5116); false without a paint manager.
    bool SetPanelTimer(UINT id, UINT elapseMs);
    bool KillPanelTimer(UINT id);
    virtual void ToggleDock() {}
    virtual void StartPanelScreenCapture() {}
    virtual void MinimizeForCapture() {}

    // Refreshes the panel after its session changed (1: everything).
    virtual void Refresh(int /*what*/) {}

    // What the conversation controller drives while it loads and updates
    // the conversation (filled with the message list and the compose area).
    virtual WideText GetOldestShownMessageId();
    // Shows exactly these messages (the add-message handler's batch; `flag`
    // also reloads the threads' latest comments).
    virtual void ShowExactlyMessages(const std::vector<WideText>& ids, int flag);
    virtual void SetThreadMode(bool /*enabled*/) {}
    virtual bool GetMessageListRect(RECT& /*out*/) { return false; }
    virtual void ShowConversationTop() {}
    virtual void ShowEmptyConversationHint(bool /*show*/) {}
    virtual void UpdateGroupIntroHeader() {}
    virtual void RefreshLayout(int /*repaint*/) {}
    virtual void RereadListState() {}
    virtual void AdjustNewMessageDivider() {}
    virtual void ScrollToMessage(const WideText& /*messageId*/) {}
    virtual void RelabelDateSeparators() {}
    virtual void RefreshLinkPreviews() {}
    virtual void BuildThreadUnreadDisplay() {}
    virtual void SetCallState(int state, int64_t id) {
        callState = state;
        callId = id;
    }
    virtual void ShowBlockedBanner(bool /*show*/) {}
    virtual void ShowPeerTypeBanner(bool /*show*/) {}
    virtual void ShowRestrictedBanner(bool /*show*/) {}
    virtual void ShowGroupBanner(bool /*show*/) {}
    virtual void SetComposeEnabled(bool /*enabled*/) {}
    virtual void SetExternalPeerMark(bool /*external*/) {}
    virtual void ShowRestriction(bool /*restricted*/, const WideText& /*notice*/) {}
    virtual void ResetCharFormat() {}
    // Shows the draft's typing time in the session's chat-list row (`keep`),
    // or clears both.
    virtual void SyncTypingTimeToChatList(bool /*keep*/) {}
    virtual void SendImage(const WideText& /*path*/, int /*value*/) {}
    // Asks the messenger for a session again when the panel was waiting for
    // its refresh (the set of such sessions comes with the compose area).
    virtual void RetryHostRefresh(const WideText& /*sessionId*/) {}
    // Scales the text of the message list, the compose area and the thread
    // panel (percent); false unless all three exist, else `previous` gets
    // the list's scale before.
    virtual bool ApplyTextScale(int /*percent*/, int& /*previous*/) { return false; }
    // Asks the messenger to bring the shown session up to date.
    virtual void AcknowledgeSessionToHost();
    virtual void HideTransientNotice() {}

    // State the controller reads and sets.
    int64_t typingStartTime = 0;  // the draft's time
    int32_t restoringDraft = 0;
    int32_t textSendMode = 0;
    int32_t typingState = 0;
    int32_t callState = 0;
    int64_t callId = 0;
    int32_t pendingCapture = 0;
    WideText captureTargetText;
    int32_t pendingRequestNumber = -1;
    int32_t requestDone = 0;

protected:
    void KillPanelTimers();
    // Binds the list helper to the message list for the session.
    void AttachListHelper();
    // The shared message menu: taken at initialisation or at a later list
    // binding once the panel has a window, given back at destruction (the
    // last panel destroys it).
    void CreateSharedMenus();
    void ReleaseSharedMenus();
    // The main list, or the temporary list while only that one shows.
    bool IsTemporaryListShown() const;

    DuiLib::CPaintManagerUI* paintManager = nullptr;
    DuiLib::IDialogBuilderCallback* builderCallback = nullptr;
    ISubControlLayoutChangeSink* host = nullptr;
    WideText sessionId;
    int initialised = 0;
    CListUIEx* messageList = nullptr;
    std::unique_ptr<CAddMessageHandler> addMessageHandler;
    // Set while the list is to follow its newest row at its next update.
    int relayoutPending = 0;
    int sessionKind = 0;
    int imageMessageCount = 0;
    bool tookSharedMenus = false;
    CMessageContextList* temporaryList = nullptr;  // in the panel's tree
    CChatMessageListHelper listHelper;
};
