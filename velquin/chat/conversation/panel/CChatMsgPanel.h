#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "chat/conversation/compose/CChatInputBoxHelper.h"
#include "chat/conversation/panel/FlaggedMessageEntry.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/popups/IScreenCaptureSink.h"
#include "chat/services/ChatMessageItem.h"
#include "managers/IGroupMeetingConfirmSink.h"
#include "menu/IDrawMenu.h"

class CListUIEx;
class CMessageContextList;
class CMessageItemBase;
class CTextMsgItemUI;
class CLinkActionItem;
class CBuddySelectBoxUI;
class CBuddyOrGroupSelectHandler;
class CSessionEditInputHandler;
class IHostBuddy;
class IHostMessage;
class CSafeDrawMenu;
class IAtListWndSink;
class ISubControlLayoutChangeSink;
class CChatMsgController;
class CChatCommentInputItem;

// The view of one open conversation (view 13): a DuiLib container that the
// conversation controller creates and the chat page stacks in its
// conversation area. It builds layout 358: the header, the message list
// with its hint, top rows, unread and jump buttons and temporary list, the
// new-chat composer and the compose box with its toolbar. The list is
// filled by the add-message handler the panel owns and served by its list
// helper; the compose box is driven by its input handler and the embedded
// compose-box controller. A control missing from the layout leaves its
// field null and every use of it is skipped. UI thread only.
//
// The panel's operations live in several files by concern (the file names
// follow the groups below). The fields are the panel's shared state: its
// own operations write them; the controller writes only those it names.
class CChatMsgPanel : public CPTUIViewBase,
                      public DuiLib::CContainerUI,
                      public IAddMessageHandlerSink,
                      public Cmm::CTimerProc,
                      public ILinkActionItemSink,
                      public IScreenCaptureSink,
                      public IGroupMeetingConfirmSink,
                      public DuiLib::IMessageFilterUI,
                      public IDrawMenuSink,
                      public IMessageThreadItemGotNewComments {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    // The panel's DuiLib timers, raised as the "timer" notification.
    enum PanelTimer : UINT {
        kTimerComposeChanged = 5100,  // the draft's typing state
        kTimerFocusCompose = 5103,    // the compose box takes the focus
        kTimerPanel5106 = 5106,
        kTimerListVisible = 5116,  // read marks and banners after a scroll
    };
    // Bytes of `hintFlags`.
    enum HintFlag {
        kHintScrollPending = 0,
        kHintScrollWithRead = 1,
        kHintPresent = 2,
        kHintShown = 3,
        kHintAboveView = 4,
    };

    // ---- Life cycle (CChatMsgPanel.cpp, CChatMsgPanelControls.cpp) ----

    // `manager` and `callback` are borrowed (either may be null); they build
    // the panel's content and the rows it makes itself.
    CChatMsgPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    // Releases what the panel holds (the draft goes to the controller),
    // unhooks every delegate, then the members go.
    ~CChatMsgPanel() override;
    CChatMsgPanel(const CChatMsgPanel&) = delete;
    CChatMsgPanel& operator=(const CChatMsgPanel&) = delete;

    // The message list's layout changed: tells the host (the chat page) so
    // it can re-place what floats over the conversation; never consumes it.
    virtual bool NotifyHostOfListEvent(void* control);
    // Notifications of the message list and its vertical scroll bar: list
    // updates, wheel and scroll moves, the visible range (see the list
    // group). True lets the list go on.
    virtual bool OnMessageListNotify(void* param);

    LPCTSTR GetClass() const override { return L"ChatMsgPanel"; }
    // Once: finds and hooks the controls, takes the shared menus, sets the
    // prompt, the toolbar and the header tooltips.
    void DoInit() override;
    // Shown or hidden, the panel tells its window's key filter.
    void SetVisible(bool visible = true) override;

    // The page that holds the panel (borrowed; null when none).
    void SetHost(ISubControlLayoutChangeSink* sink) { host = sink; }
    ISubControlLayoutChangeSink* GetHost() const { return host; }

    // The session: attached once known (an empty id changes nothing; an id
    // that is neither a group nor a contact keeps the kind it had); binds
    // the list helper and the compose-box controller to it.
    virtual void AttachSession(const WideText& id);
    WideText GetSessionId() const { return sessionId; }
    // The paint manager's window, or null.
    HWND GetPaintWindow() const;
    // The owning controller (the view base's, cast), or null.
    CChatMsgController* GetMsgController() const;
    // 1 group, 0 one-to-one (from AttachSession).
    int GetSessionKind() const { return sessionKind; }

    // The panel's DuiLib timers (5100-5116); false without a paint manager.
    bool SetPanelTimer(UINT id, UINT elapseMs);
    bool KillPanelTimer(UINT id);

    // ---- Sending text and commands (CChatMsgPanelSend.cpp) ----

    // The compose box's Enter: "/meet" and "/call" run, anything else is
    // sent (after the mention-everyone confirmation where one is due).
    void SendComposedMessage();
    // True when the compose text was a "/meet" or "/call" command and was
    // handled here.
    bool RunTypedSlashCommand();
    // True when the compose text starts with a registered slash command;
    // `command` gets its word.
    bool ParseSlashCommand(WideText& command);
    // Sends the compose box's content: text runs between pictures as text
    // messages, pictures as picture messages; `confirm` asks first when
    // everyone is mentioned in a large group.
    virtual void SendComposeContent(bool confirm);
    // Sends one text (robot, slash-command or ordinary road) with the
    // compose box's mentions and styles as they stand; `objects` from a
    // caller outside the panel is not read (the panel's own runs carry
    // theirs through SendTextRun).
    virtual void SendTextMessage(const WideText& text, INT_PTR objects);
    // The compose box's "textchanged": typing state, draft time, height.
    void OnComposeTextChanged();

    // ---- Menus and upload sources (CChatMsgPanelMenus.cpp) ----

    // The panels' shared menus report their commands here.
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int id) override;
    void OnMenuItemLeave(int id) override;
    void OnSubMenuOpening(int id) override;
    // Asks the messenger for a link of cloud-storage kind 1-4 and hands it
    // to the host when it is a web address; true when it was handed over.
    bool UploadFromCloudStorage(int kind);
    // The message menu (the module's one, shared with the room panels) and
    // the number of its users.
    static CSafeDrawMenu* GetSharedMessageMenu();
    static int GetSharedMenuUsers();
    // The panels' upload, screenshot-option and meet-option menus (null
    // while no panel has a window) and the number of panels counted in.
    static CSafeDrawMenu* GetUploadMenu();
    static CSafeDrawMenu* GetScreenshotOptionsMenu();
    static CSafeDrawMenu* GetMeetOptionsMenu();
    static int GetSharedMenuPanels();

    // ---- Top rows, new-message hint, list notifications (CChatMsgPanelTopRows.cpp) ----

    // 1 when a loading row is (now) at the top, 0 when making it failed.
    virtual int ShowTopLoadingItem();
    // The list's answer, or 0 when there was nothing to remove.
    virtual int RemoveTopLoadingItem();
    // 1 (0 without a list).
    virtual int ShowTopLoadMoreLink();
    virtual void RemoveTopLoadMoreLink();
    virtual int RemoveTopOutdatedTips();
    virtual void ShowOutdatedTipsIfNeeded();
    // Whether the account's retention limit lies after `cutoffTime`.
    bool IsAtRetentionLimit(int64_t cutoffTime);
    // Puts the outdated-messages row at the top (or refreshes it); 0.
    int ShowOutdatedTipsRow();
    virtual void ReadSessionReadTime();
    // The row the hint goes above, or -1.
    int FindNewMessageHintIndex();
    // 1 when the hint was inserted at `index`.
    int InsertNewMessageHint(int index);
    void RemoveNewMessageHint();
    virtual void RefreshNewMessageHint(bool keepShown);
    bool HasNewMessageHint();
    void RequestScrollToNewMessageHint(bool withReadMark);
    void ScrollToNewMessageHint();
    virtual void OnMessagesLoaded(bool withReadMark);
    void UpdateHintAboveView();
    void UpdateJumpButtons();

    // ---- Input filter, header buttons, list sinks (CChatMsgPanelFilter.cpp, CChatMsgPanelButtons.cpp) ----

    // The window's messages before the controls see them: clicks and the
    // wheel close or scroll the compose box's popups, dropped files are
    // sent, clicked links in messages act, list keys move the selection
    // and typing keys move the focus to the compose box. Always 0.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // The wheel over an open mention or command list scrolls that list.
    void ForwardWheelToInputPopup(bool& handled, UINT message, WPARAM wParam, LPARAM lParam);
    // Hides the compose box's mention, command and style popups.
    void HideInputPopups();
    virtual void UpdateMeetButton();
    void ShowMeetButtons(bool shown);
    void ShowPhoneButton(bool shown);
    void ShowStarCheckBox(bool shown);
    // Hides the compose toolbar; 0.
    int HideInputToolbar();
    void ShowTypingLabels(bool shown);
    void SetTypingText(const WideText& text);
    // A label's height follows its text; false.
    bool FitLabelHeight(void* param);
    // What the add-message handler asks of the panel.
    IMessageContextMenuSink* GetMessageContextMenuSink() override;
    bool InsertDateDivider(int64_t localMidnight, DuiLib::CListUI* list) override;
    void OnDateDividerRemoved(CMessageItemBase* row, DuiLib::CListUI* list) override;
    // The today and yesterday dividers say so again (after midnight).
    virtual void RelabelDateSeparators();
    virtual void ClearMessageList();
    // Sets or clears a text row's unread mark in `list`; `delayedHide`
    // keeps a cleared label a while.
    void ToggleItemUnreadMark(CTextMsgItemUI* item, DuiLib::CListUI* list, bool delayedHide);
    // Asks the messenger to sync a session, once per id per panel.
    void RequestSessionSyncOnce(const WideText& id);
    virtual void RefreshPeerValue();
    void RequestGroupSessionUpdate();

    // ---- Sending images and files (CChatMsgPanelFiles.cpp) ----

    // Sends a picture: the file `fileName` (may be empty) or else `bitmap`
    // (may be null; saved as a PNG in the capture folder first). The sent
    // message's id, or empty.
    WideText SendImageObject(const WideText& fileName, HBITMAP bitmap, const WideText& threadId);
    // Sends a file as a message of `kind`; `checkType` refuses blocked
    // types. The sent message's id, or empty.
    WideText SendFileOfKind(const WideText& path, int kind, int kindValue, const WideText& threadId, bool checkType);
    // Sends a file the host hands over (its file object, borrowed).
    void SendHostFileObject(void* fileObject, const WideText& threadId);
    virtual void SendLocalFile(const WideText& path, const WideText& threadId);
    // 1 when the file was handed on (or the path is empty), else 0.
    int CheckAndSendFile(const WideText& path, const WideText& threadId);
    // The open-file dialog; true when files were chosen.
    bool UploadFromComputer();
    // The open-file dialog's hook procedure.
    static UINT_PTR CALLBACK UploadDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    // ---- Message list updates (CChatMsgPanelList.cpp, CChatMsgPanelListState.cpp) ----

    // A new message of the session: 1 when its row was placed.
    virtual int OnMessageAdded(const ChatMessageItem& item);
    // Places the row of a record in the list; whether one was placed.
    virtual bool InsertMessageItem(const ChatMessageItem& item);
    // Builds the row of a changed message again; non-zero when it did.
    virtual int UpdateMessageItem(const WideText& messageId);
    // Removes the message from the main and the context list; whether it did.
    virtual bool RemoveMessage(const WideText& messageId);
    // The list is laid out again and follows its newest row.
    virtual void InvalidateMessageList(bool closeTemporary);
    virtual void ScrollToLatestMessage();
    // The controller's answer, or 0.
    int MarkSessionReadIfOnScreen();
    // 1 when the session was marked read, else the unread marks refresh.
    int MarkReadOrRefreshUnread();
    // 1 when the list shows its newest row (0 while a temporary list shows).
    virtual int IsListAtBottom();
    // The rows of the main list (0 without a list).
    virtual int GetMessageCount();
    // A system line of the panel's own (not sent): the new row, or null.
    CMessageItemBase* AddLocalSystemLine(int64_t time, const WideText& text);
    virtual void ReloadThreadComments(const WideText& messageId);
    void ToggleUnreadMark(const WideText& messageId);
    // Marks the session unread from that message: the row takes the mark
    // (a row already marked stays so); without the row the messenger session
    // takes it, telling the unread listeners.
    void MarkUnreadFromMessage(const WideText& messageId);
    virtual void RefreshUnreadMarks(bool wholeList);
    // The number of rows.
    virtual int RefreshTextItemDecorations();
    virtual void RefreshThreadItemDecorations();
    // The id of the last row of a message, or "".
    virtual WideText GetLastMessageId();
    void ActivateLeadingLinkAction();
    virtual void UpdatePersonalNotePlaceholder();
    // Shows the user's personal-note placeholder instead of the list's
    // context area, or the context area again.
    virtual void ShowPersonalNotePlaceholder(bool shown);
    virtual void PlaceStartChatIndicator();
    void UpdateHiddenContentBanner(DuiLib::CListUI* list);
    // Keeps a new message for the unread buttons when its back-end message
    // (may be null) is flagged.
    virtual void AddFlaggedMessage(const ChatMessageItem& item, IHostMessage* message);
    // The row of a message in `list` (null: the shown list), or null.
    virtual void* FindMessageItem(void* list, const WideText& messageId);
    CListUIEx* GetMessageList() const { return messageList; }
    CAddMessageHandler* GetAddMessageHandler() const { return addMessageHandler.get(); }
    CChatMessageListHelper& GetListHelper() { return listHelper; }
    // The list shown around a jump target instead of the main list (null
    // while none is).
    CMessageContextList* GetTemporaryList() const { return temporaryList; }
    int GetImageMessageCount() const { return imageMessageCount; }

    // ---- Unread and jump controls (CChatMsgPanelUnread.cpp) ----

    virtual void UpdateUnreadJumpButton(bool deferred);
    // Text rows (main and temporary list) with a mark that is not stale.
    int CountRecentUnreadMarks();
    // 1 when the row has a mark and it is stale.
    int IsUnreadMarkStale(CTextMsgItemUI* item);
    void SyncUnreadMarks(DuiLib::CListUI* list);
    void CountUnreadOutsideView(int& above, int& below);
    // The controller's answer.
    int JumpToUnreadMessage(bool earliest);
    // The controller's answer, or 0 without flagged messages.
    int JumpToFlaggedMessage();
    void RefreshUnreadUpDownButtons();
    void JumpToFirstMarkedUnread();

    // ---- Jumps and the temporary list (CChatMsgPanelJumps.cpp) ----

    // 1 when the target was found (or its thread searched).
    virtual int JumpToMessage(const ChatMessageItem& target);
    // 1, or 0 without a main list or when the list cannot be made.
    virtual int OpenTemporaryMessageList(const std::vector<ChatMessageItem>& records);
    // 1 when no temporary list remains, 0 without a main list.
    virtual int CloseTemporaryMessageList();

    // ---- Attachments and screenshots (CChatMsgPanelAttachments.cpp) ----

    // Sends a picture file (copied into the session's folder first). The
    // sent message's id; empty when not a picture kind or the copy failed.
    virtual WideText SendImageFile(const WideText& path, const WideText& threadId);
    // 1 when sent or the path is empty; else `reason` tells why not.
    int TrySendImageFile(const WideText& path, int& reason, const WideText& threadId);
    // Copies into the session's folder: true with the copy's path in `copy`.
    bool CopyToSessionFolder(const WideText& source, WideText& copy, int& reason);
    // The preview of a picture message: true with its bytes.
    bool PrepareImagePreview(int kind, const WideText& path, std::vector<uint8_t>& bytes);
    // Sends what was chosen while composing a new chat.
    void SendPendingFiles();
    void OnDropFiles(HDROP drop, bool& handled);
    // 1 outside new-chat mode, else the controller's answer (0 without one).
    int CommitNewChatRecipients();
    // Non-zero while a new chat is being composed.
    virtual int IsNewChatMode();
    // `captureFile`: the capture window wrote the file (not this panel).
    // The sent message's id, or empty.
    WideText SendCapturedImage(const WideText& path, const WideText& threadId, bool captureFile);
    WideText SendScreenshotFile(const WideText& path, const WideText& threadId, bool captureFile);

    // ---- Events and timers (CChatMsgPanelEvents.cpp, CChatMsgPanelTimers.cpp) ----

    // The delegate of the panel and most of its controls: clicks, returns,
    // selections, focus, "asyncop_" requests. True unless the dispatch
    // stopped early (the panel may be gone then).
    bool OnNotify(void* param);
    // The panel's thread timers.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    // The control that had the focus when timer 5103 was set (compared only,
    // never used).
    const void* focusWhenAsked_ = nullptr;
    // The panel's DuiLib timers (5100, 5103, 5106, 5116).
    void OnPanelTimerNotify(DuiLib::TNotifyUI& msg);
    void OnLinkActionClicked(CLinkActionItem* item) override;
    // Control event delegates; see each for what it answers.
    bool OnSessionNameKey(void* param);
    bool OnHeaderHover(void* param);
    bool OnSessionNameFit(void* param);
    bool CanEditChannel();
    bool OnActionBarSized(void* param);
    bool OnEncryptionIconHover(void* param);
    bool OnWelcomeAreaSized(void* param);
    // State 0-4: 1, or 0 without session service or session id.
    virtual int SetTypingState(int state);

    // ---- Header actions (CChatMsgPanelHeaderActions.cpp) ----

    void ShowUploadMenu(DuiLib::CControlUI* anchor, const WideText& threadId);
    void ShowMeetingOptionsMenu();
    void ShowScreenshotOptionsMenu();
    void StartMeeting(int withVideoDefault);
    void StartMeetingWithVideo();
    void StartMeetingWithoutVideo();
    void InviteMembersToMeeting();
    // 1 when stored, 0 when unchanged or without session service.
    virtual int UpdateMeetingState(int state, int a, int b);
    void UpdateMeetButtonAccessibility(int state);
    void UpdateMeetOptionButton(int state);
    void ToggleStar();
    // The info side panel's control, or null.
    DuiLib::CControlUI* FindInfoPanelView();
    void ToggleMembersSection();
    void ToggleInfoPanel(bool keyboard);
    // The group-meeting confirmation's answers.
    void OnAcceptGroupMeeting(int withVideo) override;
    void OnDeclineGroupMeeting() override;
    virtual void StartPanelScreenCapture();
    virtual void MinimizeForCapture();
    void RestoreAfterCapture();
    // The screenshot (owned from here on; null when cancelled) and its file.
    void OnScreenCaptureDone(HBITMAP bitmap, const WideText& path) override;
    WideText GetCaptureFolder() override;

    // ---- Input area and header state (CChatMsgPanelInputState.cpp) ----

    virtual void RefreshHeader();
    virtual void UpdateSessionTitle();
    virtual void UpdateStarCheckBox();
    virtual void UpdateMemberCount();
    virtual void UpdateActionBarButtons();
    virtual void SetComposePrompt();
    void RemoveNewChatComposer();
    // Focus to the compose box, now or by timer 5103.
    virtual void FocusComposeBox(bool deferred);
    // Timer 5103: the asked-for focus, unless the user put it on another
    // control since it was asked for.
    void FocusComposeBoxAsAsked();
    virtual bool IsComposeBoxFocused();
    virtual void SetComposeText(const WideText& text);
    void UpdateInputHandlerSwitches(bool enable);
    bool IsLimitedBroadcast();
    // 0 for the conversation with oneself.
    int GetSessionEndToEndValue();
    // 0 without a messenger session.
    int MessengerSessionOperation35();
    void ShowFakeInputReason1(bool on);
    void ShowFakeInputReason2(bool on);
    void ShowFakeInputReason3(bool on);
    virtual void ShowLimitedBroadcastNotice(bool inputAllowed);
    // The owner id of a typed command word, or "".
    WideText FindSlashCommandOwner(const WideText& word);

    // ---- Welcome text, emoji-download prompt, docking (CChatMsgPanelWelcome.cpp) ----

    void ShowWelcomeText(bool show);
    void SetWelcomeButtonEnabled(bool enabled);
    // Writes `text` into `edit` with its emoji as pictures.
    void SetRichTextWithEmoji(DuiLib::CRichEditUI* edit, const WideText& text);
    void CheckEmojiForDownload(DuiLib::CListUI* list);
    void OfferEmojiDownload();
    // The chat data manager's answer.
    int HideEmojiDownloadPrompt(bool remember);
    void LayoutEmojiDownloadPrompt();
    void PlaceEmojiDownloadPrompt();
    virtual void ToggleDock();

    // ---- Header layout (CChatMsgPanelHeader.cpp) ----

    // Opens or closes the info side panel as the width allows.
    void SetPos(RECT rc, bool needInvalidate = true) override;
    bool CanShowInfoPanel();
    int RoomBesideInfoPanel();
    void NotifyNarrowPanel();
    void SyncInfoButton();
    bool IsOwnConversation();
    void RefreshHeaderTooltips();
    void UpdateStarTooltip();
    void UpdateMeetButtonTooltip();
    void UpdateDockButtonTooltip();
    void FitSessionNameTooltip();
    void LayoutSessionName();
    void FitOptionsBar();
    int HeaderItemWidth(DuiLib::CControlUI* control, bool fixedWidth);
    virtual void UpdatePhoneButton();
    void GetPresenceDisplay(int presence, DWORD& colour, WideText& text, WideText& tooltip, WideText& image,
                            SIZE& imageSize);
    void SetPersonalStatus(const WideText& image, DWORD colour, const WideText& text, const WideText& accessibleText,
                           SIZE imageSize);
    void ShowMembersButton(bool shown);
    void UpdateHeaderSeparators();
    void SelectBarItem(DuiLib::CControlUI* control);
    void UpdateDockButtonForSelection(DuiLib::CControlUI* control);
    void SetOptionsBarAccessibleName(const WideText& name);
    void SetActionBarAccessibleName();
    // Hides the info side panel (its close button).
    virtual void HideInfoPanel();

    // ---- Links and mentions in messages (CChatMsgPanelLinks.cpp) ----

    // A link clicked in a message's edit; 0.
    int OnMessageLinkClicked(DuiLib::CRichEditUI* edit);
    CTextMsgItemUI* FindTextItemForEdit(DuiLib::CRichEditUI* edit);
    CTextMsgItemUI* FindTextItemInList(DuiLib::CListUI* list, DuiLib::CRichEditUI* edit);
    // The id of the mention named `name` in the row, or empty.
    WideText FindMentionIdByName(CTextMsgItemUI* item, const WideText& name);
    bool MatchesSessionRobotName(const WideText& command);

    // ---- Navigation and jump targets (CChatMsgPanelNavigation.cpp) ----

    virtual void KeepNewestInView();
    void ScrollNewestIntoView();
    // Whether the message's row is in view; its read mark follows.
    virtual bool IsMessageVisible(const WideText& messageId);
    // The rebuilt row, or null.
    virtual void* RefreshMessageItem(const WideText& messageId);
    // 0.
    int MarkVisibleMessagesRead(DuiLib::CControlUI* list);
    virtual WideText QueryListMessageId();
    virtual void PrepareListForJump();
    // The helper of the main or the temporary list.
    CChatMessageListHelper* GetListHelperFor(DuiLib::CListUI* list);
    void OnDownButton();
    void OnUpButton();
    bool OnUpButtonKey(void* param);
    bool OnDownButtonKey(void* param);
    bool OnFirstUnreadButtonKey(void* param);
    bool OnLatestButtonKey(void* param);
    bool OnRecentButtonKey(void* param);
    void SelectLastRowAfterKeyJump();
    void SetJumpTarget(const ChatMessageItem& target);
    void StoreJumpTarget(CMessageItemBase* item, const WideText& threadId, int64_t time);
    void OnHighlightTimer();
    void HighlightJumpTarget(CMessageItemBase* row);
    // A thread row has loaded the comments around a jump target.
    void OnThreadItemGotNewComments(CMessageThreadItem* item, WideText anchorId, int64_t anchorTimeMs) override;
    virtual void LoadFlaggedMessages();
    void RestartUpTextTimer();
    void RestartDownTextTimer();
    // Restarts the jump timer that brings the new-message hint up to date
    // after an own message.
    virtual void RestartNewMessageHintTimer();

    // ---- Hooks, compose area, captured images (CChatMsgPanelCompose.cpp, CChatMsgPanelLayout.cpp) ----

    // Moves the panel's filters and helpers to the new paint manager.
    void SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init = true) override;
    void ReLayout() override;
    void ReLayoutSelf() override;
    void OnSysColorChanged() override;
    void ApplyHighContrastToComposeBox();
    virtual void ResizeInputArea();
    bool OnInputAreaSize(void* param);
    void ApplyComposeVisibility();
    void ApplyFakeInputVisibility();
    virtual int CountComposeObjects();
    virtual bool HasComposeContent();
    // The recipients picked in the new-chat composer, in their order.
    virtual void GetComposerContacts(std::vector<WideText>& out);
    void SetTypingNotifyTimer(bool on);
    // Shows the draft's typing time in the session's chat-list row (`keep`),
    // or clears both.
    virtual void SyncTypingTimeToChatList(bool keep);
    void InsertComposeLineBreak();
    void InsertLineBreakInFocusedComment();
    // The reply box of a thread in the list that holds the keyboard focus.
    CChatCommentInputItem* FindFocusedCommentInput();
    void RepositionMentionList();
    // Puts a screenshot into the compose box as a picture (the bitmap is
    // the panel's; `path` its file).
    void PlaceCapturedImage(HBITMAP bitmap, const WideText& path);
    // True when the send must wait: everyone of a large group is mentioned
    // and the confirmation dialog now shows.
    bool ConfirmMentionAll();
    void SendWave();
    // True when the file's type may not be sent (also when the host's policy
    // cannot be asked).
    bool IsFileTypeBlocked(const WideText& path);
    RECT ToLogicalRect(DuiLib::CControlUI* control, RECT rect);
    virtual void ResetCharFormat();

    // ---- The compose box (CChatMsgPanelCompose.cpp) ----

    // Its plain text (the open session's draft); empty without a box.
    virtual WideText GetComposeText();
    // Its content as the input handler renders it, pictures included.
    virtual WideText GetComposeTextWithObjects();
    // True when the box's text counts with its surrounding blanks (the chat
    // list then shows the draft untrimmed).
    virtual bool KeepsComposeSpaces();
    // The compose box's controller, which takes the contact picked from the
    // mention list; null until the compose box has one.
    virtual IAtListWndSink* GetInputBoxSink();
    CChatInputBoxHelper& GetInputBoxHelper() { return inputBoxHelper; }

    // ---- What the controller drives with no part of its own (CChatMsgPanelNotices.cpp) ----

    // Refreshes the panel after its session changed (1: everything).
    virtual void Refresh(int what);
    virtual WideText GetOldestShownMessageId();
    // Shows exactly these messages (the add-message handler's batch; `flag`
    // also reloads the threads' latest comments).
    virtual void ShowExactlyMessages(const std::vector<WideText>& ids, int flag);
    virtual void SetThreadMode(bool enabled);
    virtual bool GetMessageListRect(RECT& out);
    virtual void ShowConversationTop();
    virtual void ShowEmptyConversationHint(bool show);
    virtual void UpdateGroupIntroHeader();
    virtual void RefreshLayout(int repaint);
    virtual void RereadListState();
    virtual void AdjustNewMessageDivider();
    virtual void ScrollToMessage(const WideText& messageId);
    virtual void RefreshLinkPreviews();
    virtual void BuildThreadUnreadDisplay();
    virtual void SetCallState(int state, int64_t id);
    virtual void ShowBlockedBanner(bool show);
    virtual void ShowPeerTypeBanner(bool show);
    virtual void ShowRestrictedBanner(bool show);
    virtual void ShowGroupBanner(bool mayPost);
    virtual void SetComposeEnabled(bool enabled);
    virtual void SetExternalPeerMark(bool external);
    virtual void ShowRestriction(bool restricted, const WideText& notice);
    virtual void SendImage(const WideText& path, int value);
    // Asks the messenger for a session again when the panel was waiting for
    // its refresh.
    virtual void RetryHostRefresh(const WideText& sessionId);
    // Scales the text of the message list, the compose area and the thread
    // panel (percent); false unless all three exist, else `previous` gets
    // the list's scale before.
    virtual bool ApplyTextScale(int percent, int& previous);
    // Asks the messenger to bring the shown session up to date.
    virtual void AcknowledgeSessionToHost();
    virtual void HideTransientNotice();

    // ---- Fields ----
    // Controls are found by name in FindControls (null when the layout has
    // none); the layout owns them.
    CListUIEx* messageList = nullptr;                         // "chat_msg_panel_msg_list"
    DuiLib::CControlUI* newChatArea = nullptr;                // "win_new_chat_ui"
    DuiLib::CControlUI* newChatToLabel = nullptr;             // "lb_newchat_to"
    CBuddySelectBoxUI* recipientBox = nullptr;                // "add_to_chat_box"
    CBuddyOrGroupSelectHandler* recipientSelectHandler = nullptr;  // owned
    DuiLib::CControlUI* cancelNewChatButton = nullptr;        // "cancel_add_to_chat"
    DuiLib::CControlUI* newChatLine = nullptr;                // "ctrl_new_chat_line"
    DuiLib::CControlUI* sessionHeader = nullptr;              // "layout_session_group_header"
    DuiLib::CControlUI* optionsBar = nullptr;                 // "chat_options_bar"
    DuiLib::CControlUI* sessionNameLayout = nullptr;          // "layout_session_group_name"
    DuiLib::CControlUI* sessionNameButton = nullptr;          // "btn_session_group_name"
    DuiLib::CControlUI* personalStatusLabel = nullptr;        // "lb_personal_status"
    DuiLib::CControlUI* externalIcon = nullptr;               // "chat_msg_panel_external_icon"
    DuiLib::CControlUI* starCheckBox = nullptr;               // "chkbox_star"
    DuiLib::CControlUI* starSeparator = nullptr;              // "ctrl_separator_line_star"
    DuiLib::CControlUI* membersButton = nullptr;              // "btn_session_group_members"
    DuiLib::CControlUI* membersSeparator = nullptr;           // "ctrl_separator_line_members"
    DuiLib::CControlUI* dockButton = nullptr;                 // "btn_dock_in_out"
    DuiLib::CControlUI* infoButton = nullptr;                 // "btn_session_group_info"
    DuiLib::CControlUI* meetOptionSeparator = nullptr;        // "ctrl_separator_line_meet_option"
    DuiLib::CControlUI* emojiDownloadArea = nullptr;          // "win_emoji_download"
    DuiLib::CControlUI* emojiDownloadIcon = nullptr;          // "icon_emoji_download_tip"
    DuiLib::CRichEditUI* emojiDownloadText = nullptr;         // "lb_emoji_download_tip"
    DuiLib::CControlUI* cancelEmojiDownloadButton = nullptr;  // "btn_cancel_download_emoji_from_msgpanel"
    DuiLib::CControlUI* emojiDownloadButton = nullptr;        // "btn_download_emoji_from_msgpanel"
    DuiLib::CControlUI* emojiNoRemindArea = nullptr;          // "win_chk_download_emoji_donot_remind_me"
    DuiLib::CControlUI* emojiNoRemindCheckBox = nullptr;      // "chk_download_emoji_donot_remind_me"
    // The display name behind the offered emoji-download prompt.
    WideText emojiDownloadState;
    // The user cancelled the prompt here: this conversation does not bring
    // it again (another one, or this one opened anew, does).
    bool emojiPromptCancelled = false;
    DuiLib::CControlUI* chatNotificationArea = nullptr;  // "win_chatNotification"
    DuiLib::CControlUI* chatNotificationText = nullptr;  // "chatNotification_text"
    DuiLib::CControlUI* encryptionIcon = nullptr;        // "chat_msg_panel_encryption_icon"
    WideText encryptionText;                             // the icon's tooltip
    DuiLib::CControlUI* typingLabel = nullptr;           // "lb_inputstate"
    DuiLib::CControlUI* typingLabel2 = nullptr;          // "lb_inputstate2"
    DuiLib::CControlUI* wholeInput = nullptr;            // "chat_msg_panel_whole_input"
    // May-type bits 1, 2, 4 and 8: the compose area shows only at 15. Fake
    // input reasons 1-3 clear 1, 2 and 8, the broadcast notice clears 4.
    int inputLayoutValue = 15;
    // The input area's smallest height (the layout's, or the stored one).
    int minInputHeight = 0;
    RECT sessionNamePadding = {0, 0, 0, 0};  // of "btn_session_group_name"
    DuiLib::CControlUI* actionBar = nullptr;  // "chat_msg_panel_action_bar"
    // The toolbar's width below which its buttons show icons only; 0 while
    // their texts show.
    int actionBarValue = 0;
    DuiLib::CControlUI* phoneButton = nullptr;             // "btn_phone"
    DuiLib::CControlUI* meetButton = nullptr;              // "btn_meet"
    DuiLib::CControlUI* meetOptionButton = nullptr;        // "btn_meet_option"
    DuiLib::CControlUI* screenshotButton = nullptr;        // "btn_screen_shot"
    DuiLib::CControlUI* screenshotOptionButton = nullptr;  // "btn_screen_shot_option"
    DuiLib::CControlUI* uploadButton = nullptr;            // "btn_upload"
    DuiLib::CControlUI* codeSnippetButton = nullptr;       // "btn_code_snippet"
    DuiLib::CControlUI* emojiButton = nullptr;             // "btn_sendemoji"
    DuiLib::CControlUI* inputArea = nullptr;               // "chat_msg_panel_input_area"
    DuiLib::CRichEditUI* composeBox = nullptr;             // "chat_msg_panel_input"
    DuiLib::CControlUI* fakeInput = nullptr;               // "fake_edit_input"
    // Fake-input reason bits 1, 2 and 4; the fake input shows while any is set.
    int fakeInputValue = 0;
    DuiLib::CControlUI* fakeInputLink = nullptr;           // "fake_edit_input_link_text"
    DuiLib::CControlUI* unreadUpButton = nullptr;          // "btn_unread_msg_up"
    DuiLib::CControlUI* unreadDownButton = nullptr;        // "btn_unread_msg_down"
    DuiLib::CControlUI* jumpToRecentButton = nullptr;      // "btn_jump_to_recent_msgs"
    DuiLib::CControlUI* myNoteArea = nullptr;              // "chat_msg_panel_whole_my_note"
    DuiLib::CControlUI* contextArea = nullptr;             // "chat_msg_panel_context"
    DuiLib::CControlUI* personalSpacePicture = nullptr;    // "pic_my_personal_space"
    DuiLib::CControlUI* personalSpaceLabel = nullptr;      // "lb_my_personal_space"
    DuiLib::CControlUI* collectPersonalLabel = nullptr;    // "lb_collect_personal_msg"
    DuiLib::CControlUI* nameLeftPadding = nullptr;         // "ctrl_name_left_padding"
    DuiLib::CControlUI* nameRightPadding = nullptr;        // "ctrl_name_right_padding"
    int sessionKind = 0;  // 1 group, 0 one-to-one
    WideText sessionId;   // empty until AttachSession
    // The meeting state, a value, and the meet button's rule (0 enabled,
    // 1 disabled, 2 enabled unless the account rule says otherwise).
    int meetingState[3] = {0, 0, 0};
    int videoFlag = 0;
    CMessageItemBase* yesterdaySeparator = nullptr;  // in the list; null when none
    CMessageItemBase* todaySeparator = nullptr;      // in the list; null when none
    std::unique_ptr<CAddMessageHandler> addMessageHandler;
    // Id of the next screenshot placed in the compose box; 1000 after every send.
    int pastedImageCounter = 1000;
    // Embedded-bitmap id -> its screenshot's file in the capture folder.
    std::map<int, WideText> pastedImageMap;
    int scrollToLatestPending = 0;  // scroll to the last row at the next update
    int relayoutPending = 0;        // each list update scrolls to the last row
    int unreadButtonPending = 0;    // the unread button refreshes at the next update
    std::set<FlaggedMessageEntry, FlaggedMessageOrder> flaggedMessages;
    std::set<WideText> requestedIds;  // passed to RequestSessionSyncOnce
    int peerValue = 0;
    int typingStateType = 1;
    // 2 makes SendTextMessage take the slash-command road; cleared on every
    // compose text change.
    int composeChangedFlag = 0;
    std::vector<WideText> pendingFiles;  // chosen in new-chat mode
    int sendTextAfterFiles = 0;
    DuiLib::CControlUI* welcomeArea = nullptr;    // "one_chat_new_screen"
    DuiLib::CRichEditUI* welcomeText = nullptr;   // "lb_one_chat_new_screen"
    DuiLib::CControlUI* welcomeButton = nullptr;  // "btn_one_chat_new_screen"
    int initialised = 0;
    // Thread timers of the panel (0 while not running).
    UINT_PTR upTextTimer = 0;
    UINT_PTR downTextTimer = 0;
    UINT_PTR markUnreadTextTimer = 0;
    UINT_PTR readOnlyTimer = 0;
    WideText upButtonText;
    WideText downButtonText;
    WideText markUnreadText;
    int bannerShown1 = 0;
    int bannerShown2 = 0;
    int bannerId = -1;  // -1: no banner open
    WideText bannerText;
    UINT_PTR typingNotifyTimer = 0;  // 5000 ms
    WideText peerPhoneNumber;
    POINT inputScroll = {0, 0};  // the compose box's last scroll position
    int imageMessageCount = 0;   // image messages added since the list was cleared
    DuiLib::CControlUI* startChatLabel = nullptr;    // "lb_indicate_start_chat"
    DuiLib::CControlUI* startChatArea = nullptr;     // "vertical_start_chat" (floating)
    DuiLib::CControlUI* startChatPicture = nullptr;  // "pic_indicate_start_chat"
    DuiLib::CControlUI* broadcastArea = nullptr;     // "limited_broadcast_area"
    DuiLib::CControlUI* broadcastLabel = nullptr;    // "lb_limited_broadcast"
    CSessionEditInputHandler* inputHandler = nullptr;  // owned
    ISubControlLayoutChangeSink* host = nullptr;       // the chat page; borrowed
    CChatMessageListHelper listHelper;
    CChatInputBoxHelper inputBoxHelper;
    // Server time at which the user started typing the draft, or the time
    // of a restored draft.
    int64_t typingStartTime = 0;
    // 1 only while the controller puts a stored draft back (the draft's
    // time then stays).
    int32_t restoringDraft = 0;
    CMessageContextList* temporaryList = nullptr;  // in the panel's tree; null while none
    uint8_t infoPanelHidden = 1;
    // The info panel was opened by the user (its button, the keyboard, the
    // members button), not by the width: it stays on a narrower window.
    bool infoPanelByUser = false;
    uint8_t hintFlags[5] = {0, 0, 0, 0, 0};  // by HintFlag
    // Jump timers 1-5 at [0]-[4] (600, 300, 50, 500 and 50 ms).
    UINT_PTR jumpTimers[5] = {0, 0, 0, 0, 0};
    int64_t readTime = 0;  // the session's read-up-to time (ms)
    int64_t hintTime = 0;  // the time behind the new-message hint (ms)
    DuiLib::CControlUI* jumpToLatestButton = nullptr;       // "btn_jump_to_latest"
    DuiLib::CControlUI* jumpToFirstUnreadButton = nullptr;  // "btn_jump_to_first_unread"
    DuiLib::CControlUI* markUnreadButton = nullptr;         // "btn_mark_as_unread"
    uint8_t unreadMarkFlag = 0;
    uint8_t selectOnHintFlag = 0;
    // The thread message whose comment box takes the next screenshot; empty:
    // the compose box.
    WideText captureText;
    // The thread the next upload replies in (emptied by each upload).
    WideText uploadThreadId;
    WideText previousComposeText;  // at the last change
    unsigned composeFormatResets = 0;  // times the box went back to its default format
    UINT_PTR highlightTimer = 0;   // 100 ms
    // The pending jump target; an empty id with zero times means none.
    ChatMessageItem commentTarget;
    uint8_t layoutGuard = 0;  // set while the session name is laid out
    uint8_t captureMinimizedFlag = 0;
    // The conversation's call (set by the controller).
    int32_t callState = 0;
    int64_t callId = 0;

protected:
    // Construction, DoInit and the destructor only.
    void FindControls();
    void HookControls();
    void UnhookControls();
    void ReleaseResources();
    void KillPanelTimers();
    // Binds the list helper to the message list for the session.
    void AttachListHelper();
    // The shared menus: taken once the panel has a window, given back at
    // destruction (the last panel destroys them).
    void CreateSharedMenus();
    void ReleaseSharedMenus();
    void ResetSharedMenus();
    // The main list, or the temporary list while only that one shows.
    bool IsTemporaryListShown() const;

    DuiLib::CPaintManagerUI* paintManager = nullptr;
    DuiLib::IDialogBuilderCallback* builderCallback = nullptr;
    bool tookSharedMenus = false;

private:
    // One text run of SendTextMessage; whether it was handed over.
    bool SendTextRun(const WideText& text, INT_PTR objects);

    // Unread marks: rows keep no time of their mark, so the panel keeps it
    // per message id (seconds; a mark without one counts as stale).
public:
    // Notes that the user marked the row's message unread now.
    void StampUnreadMark(CTextMsgItemUI* item);
    // When the row's message was marked unread; 0 when unknown.
    int64_t UnreadMarkTime(CTextMsgItemUI* item) const;

private:
    std::map<WideText, int64_t> unreadMarkTimes;
    // ---- Header state and the recipient box (CChatMsgPanelInputState.cpp, CChatMsgPanelEvents.cpp) ----
public:
    // The one-to-one peer's presence beside the name (`peer` borrowed).
    void ShowPeerStatus(IHostBuddy* peer);
    // The name is read with string 20296 while the external icon shows.
    void UpdateNameAccessibleSuffix();
    // A name typed in the recipient box and never picked (marked when the
    // box's edit loses the focus with text in it): the toolbar stays off.
    bool recipientInvalid = false;
    // Compose area (added for the lead to merge).
public:
    // The word the session's robot puts before its commands ("poll"); empty
    // for a session that is no robot or has none.
    WideText GetRobotCommandPrefix();
    // Where the mention list stands under the caret: screen pixels of the
    // panel's window, 25 logical units below the caret.
    POINT GetMentionListAnchor();
    // The controller's posting decision (CChatMsgPanelNotices.cpp): whether
    // posting is closed here and the notice that says why. No control shows
    // them; the send path still meets the host's own refusal.
    bool restrictionShown = false;
    WideText restrictionNotice;
    // The data manager's thread setting as the controller last gave it.
    bool threadMode = false;
};
