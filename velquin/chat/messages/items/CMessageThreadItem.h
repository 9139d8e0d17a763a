#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "chat/messages/CChatSyncCommentRequest.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "notification/CTimerProcStubTemplate.h"

class CAddMessageHandler;
class CChatCommentInputItem;
class CMessageThreadItem;
struct ChatMessageItem;

// Told when the comments around an anchor comment have arrived (both jump
// pages answered).
class IMessageThreadItemGotNewComments {
public:
    virtual ~IMessageThreadItemGotNewComments() = default;
    virtual void OnThreadItemGotNewComments(CMessageThreadItem* item, Cmm::CStringT<wchar_t> anchorId,
                                            int64_t anchorTimeMs) = 0;
};

// A sink waiting for the jump pages, and when it registered (tick count).
struct GotNewCommentsWaiter {
    uint8_t done = 1;
    IMessageThreadItemGotNewComments* sink = nullptr;
    Cmm::CStringT<wchar_t> anchorId;
    int64_t anchorTimeMs = 0;
    uint32_t registeredTick = 0;
};

// What a thread row hands to the row that replaces it when its message is
// rebuilt (the add-message handler makes one per rebuild): its marks, the
// comment pages still coming, and its comments area with the handler that
// fills it. The record owns the area until a new row takes it back.
struct ThreadItemSavedState {
    ThreadItemSavedState();
    // Destroys an area no row took back.
    ~ThreadItemSavedState();
    ThreadItemSavedState(const ThreadItemSavedState&) = delete;
    ThreadItemSavedState& operator=(const ThreadItemSavedState&) = delete;

    int32_t updated = 0;
    int32_t jumpMode = 0;
    CChatSyncCommentRequest latestPage;
    CChatSyncCommentRequest olderJump;
    CChatSyncCommentRequest newerJump;
    // The thread time the row last sorted by (0: none remembered).
    int64_t threadTimeMs = 0;
    std::unique_ptr<CAddMessageHandler> handler;
    DuiLib::CHorizontalLayoutUI* repliesBar = nullptr;
    DuiLib::CVerticalLayoutUI* commentsArea = nullptr;
    int32_t threadUiFlags = 0;
};

// A message row that can carry a thread of comments: below the body a
// replies bar (one button: "3 replies", hide, loading or unread mark) and,
// once opened, a comments area (older button, a nested list of comment rows
// built by the row's own add-message handler, newer button, comment input).
// Comment pages come through four comment requests: the latest page (normal
// mode: the newest comments, growing backwards), the older and newer pages
// around an anchor (jump mode), and the one-comment question whether the
// thread has replies. The derived row places the bar and the area in its
// layout. UI thread only.
class CMessageThreadItem : public CMessageItemBase, public IChatSyncCommentCallback {
public:
    CMessageThreadItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    // Destroys the comments handler, stops the timers, drops the waiters;
    // the requests stop listening with it.
    ~CMessageThreadItem() override;

    // Operations a derived row or a list calls.
    virtual void RefreshReactions();
    // Builds and attaches the comments area and asks for the latest page
    // (nothing when built already, when replies are not offered here, or
    // without the conversation's add-message sink).
    virtual void OpenComments();
    // Saves the input's draft and takes the area down.
    virtual void CloseComments();
    virtual bool IsCommentAreaActive(bool collapsing = false);
    virtual bool HasFocusWithin();
    virtual void SetKeyboardNavigable(bool navigable);
    virtual bool IsAvatarFocused() { return false; }
    // The replies bar between the main column and the reactions row.
    virtual void DockRepliesBar(bool) {}
    // Where the derived row puts the bar and the area (both built).
    virtual void AttachThreadArea() = 0;
    virtual void DetachThreadArea(bool autoDestroy) = 0;
    virtual DuiLib::CControlUI* GetMessageContainer() = 0;

    // Message rows.
    bool CanReplyInThread() override;
    bool IsThreadItem() override { return true; }
    void OnViewportVisibilityChanged(bool inViewport) override;
    void OnLayoutDone(bool childrenSkipped) override;
    void SetThreadUpdated(bool updated) override;
    bool IsThreadUpdated() override;
    void SetCommentsExpanded(bool expanded) override;
    void SaveThreadState(ThreadItemSavedState& saved) override;
    void RestoreThreadState(ThreadItemSavedState& saved) override;
    void SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit = true) override;
    // The row, then the hint lines beside its comments.
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    // A selection over the row takes in the comments it covers; they follow
    // the row's own part in what is copied.
    void SelectContent(const DuiLib::tagContentSelect& select) override;
    void GetSelectedContent(DuiLib::tagSelectedContent& content) override;

    // The comments area.
    bool EnsureCommentsOpen();
    CMessageItemBase* FindCommentItem(const Text& messageId);
    CMessageItemBase* AddCommentRecord(const ChatMessageItem& record);
    bool RemoveComment(const Text& messageId);
    // Builds the row of a changed comment again; the new row, or null
    // without the area.
    CMessageItemBase* ReplaceCommentItem(const ChatMessageItem& record);
    // The comment of the thread with that server time, or null.
    CMessageItemBase* FindCommentItemByTime(int64_t serverTime);
    // The comments of `senderId` (compared without case) show that sender's
    // current name.
    void UpdateCommentSender(const Text& senderId);
    // The comments' time labels, as the day moved on.
    void RefreshCommentTimes();
    // The comments re-read their reactions (forced, no count sync).
    void RefreshCommentHeaders();
    // Whether the row is the last element of the list that holds it.
    bool IsLastInList();
    // Hands a comment's record to the input (its sender to be mentioned).
    void PassToCommentInput(const ChatMessageItem& record);
    bool IsCommentAvatarFocused();
    // Shows the input (when comments are allowed) and adds the text to it.
    void InsertIntoCommentInput(const Text& text);
    // Scrolls the conversation list until the comment input shows.
    void ScrollInputIntoView();
    // Tells the conversation's unread counter that the thread was read.
    void TellThreadRead();
    // The input's text as the thread's draft; an empty draft.
    void SaveCommentDraft();
    void ClearCommentDraft();
    // Hands the row to the conversation's reply options for the last
    // replyable row, while replies or reactions are allowed.
    void ShowLastReplyableOptions();
    void ClearComments();
    int GetShownCommentCount();
    CMessageItemBase* GetCommentItemAt(int index);
    bool IsCommentAreaBuilt() const { return areaBuilt_; }
    bool IsJumpMode() const { return jumpMode_ != 0; }
    void ShowCommentInput(bool focus);
    bool IsCommentInputVisible();
    // Hides the replies (they count as read) and cancels their page loads.
    void CollapseComments();
    // Up and Down inside the replies area; `moved` is set when the focus
    // moved. True when the key was taken.
    bool HandleAreaKey(UINT key, bool& moved);
    // The replies button's text and ". " while it shows; else empty.
    Text GetRepliesAccessibleText();
    Text GetReplyDescription() { return GetRepliesAccessibleText(); }
    bool AreCommentsExpanded() const { return commentsExpanded_ != 0; }
    // What the area last announced to a screen reader (empty: nothing yet).
    const Text& GetLastAnnouncement() const { return lastAnnouncement_; }
    void AddGotNewCommentsWaiter(IMessageThreadItemGotNewComments* sink, int64_t anchorTimeMs, const Text& anchorId);
    size_t GetWaiterCount() const { return waiters_.size(); }
    void ScrollToNewComments();
    bool CanComment();

    // Pages (see CMessageThreadItemPaging.cpp).
    int GetLatestPageSize();
    int GetReplyCount();
    int GetUnreadCommentCount();
    bool HasThreadReplies();
    void FetchThreadState();
    // Whether the back end has told the thread's state.
    bool IsThreadStateKnown() const { return threadStateKnown_ != 0; }
    bool HasOlderComments();
    bool HasNewerComments();
    int LoadOlderPage(int count);
    void LoadLatestPage(int option, int count);
    void ReloadLatestPage();
    void ShowLatestPage(const CommentSyncResult& answer);
    int AddCommentItems(const std::vector<Text>& ids, bool skipFlagged);
    void TrimToLatestPage(bool markRead);
    int CloseIfUnused();
    void EnterJumpMode();
    void LeaveJumpMode(int count);
    int LoadAroundComment(int64_t anchorTimeMs, int olderCount, int newerCount, const Text& anchorId);
    void ScrollToFirstUnread();
    void ScrollToAreaBottom();
    void OnSyncCommentResult(const CommentSyncParams& params, const CommentSyncResult& answer, int failed,
                             CChatSyncCommentRequest* request) override;

    // Runs the replies bar refresh a tick later (once however often asked).
    void StartRefreshTimer();
    void UpdateRepliesBar();

    // The parts, for the derived row and for tests (null until built).
    DuiLib::CHorizontalLayoutUI* GetRepliesBar() const { return repliesBar_; }
    DuiLib::CButtonUI* GetRepliesButton() const { return repliesButton_; }
    DuiLib::CVerticalLayoutUI* GetCommentsArea() const { return commentsArea_; }
    DuiLib::CButtonUI* GetOlderButton() const { return olderButton_; }
    DuiLib::CButtonUI* GetNewerButton() const { return newerButton_; }
    DuiLib::CListUI* GetCommentList() const;
    CChatCommentInputItem* GetCommentInput() const { return commentInput_; }
    bool IsRedDotShown() const { return redDotShown_; }
    CChatSyncCommentRequest& LatestPageRequest() { return latestPage_; }
    CChatSyncCommentRequest& ThreadStateRequest() { return threadState_; }

    // Width of the replies bar and height of the comments area from their
    // visible parts.
    void RefreshThreadGeometry();
    // Where the hint lines go while the area shows: the line beside the
    // replies bar, the comments and the input, and (in normal mode, empty
    // otherwise) the unread part beside the unread comments. False when none
    // is drawn.
    bool GetHintLines(RECT& line, RECT& unread);

protected:
    // Takes `part` out of `from` (both may be null), destroying it or not as
    // `autoDestroy` says, whatever `from` does otherwise.
    static void RemoveThreadPart(DuiLib::CContainerUI* from, DuiLib::CControlUI* part, bool autoDestroy);
    void UpdateRepliesBarWidth();
    void UpdateAreaHeight();
    int CommentListHeight();
    // The comments area's full height when it shows (the row adds it).
    int GetCommentsAreaOuterHeight();

private:
    void OnTimer(UINT_PTR timerId);
    void BuildThreadArea(bool create);
    std::vector<DuiLib::CControlUI*> AreaButtons() const;
    void ConnectAreaEvents();
    void DisconnectAreaEvents();
    bool OnAreaNotify(void* param);
    bool OnAreaSizeEvent(void* param);
    bool OnCommentListSelect(void* param);
    void OnRepliesClicked();
    void OnOlderClicked();
    void OnNewerClicked();
    void CheckNewestCommentSeen();
    void MarkThreadRead();
    void LoadCommentDraft();
    bool KeepInputOpen();
    void SetInputVisible(bool visible);
    bool IsInputInUse(bool collapsing);
    void UpdateAccessibleRepliesName();
    void Announce(int stringId);
    void OnJumpPageAnswer(const CommentSyncResult& answer, int failed, CChatSyncCommentRequest* request);
    void OnLatestPageAnswer(const CommentSyncParams& params, const CommentSyncResult& answer);
    void TellWaiters();
    void ForgetArea();
    bool IsFocusInCommentList();
    bool FocusComment(int index);
    CChatSyncCommentRequest& LatestPage() { return latestPage_; }

    CTimerProcStubTemplate<CMessageThreadItem> timerStub_;
    int32_t threadUpdated_ = 0;
    std::unique_ptr<CAddMessageHandler> handler_;
    DuiLib::CPaintManagerUI* builderManager_ = nullptr;
    DuiLib::IDialogBuilderCallback* builderCallback_ = nullptr;
    DuiLib::CHorizontalLayoutUI* repliesBar_ = nullptr;
    DuiLib::CButtonUI* repliesButton_ = nullptr;
    DuiLib::CVerticalLayoutUI* commentsArea_ = nullptr;
    DuiLib::CButtonUI* olderButton_ = nullptr;
    DuiLib::CListUI* commentList_ = nullptr;
    DuiLib::CButtonUI* newerButton_ = nullptr;
    CChatCommentInputItem* commentInput_ = nullptr;
    CChatSyncCommentRequest latestPage_;
    int32_t jumpMode_ = 0;
    CChatSyncCommentRequest olderJump_;
    CChatSyncCommentRequest newerJump_;
    bool areaBuilt_ = false;
    CChatSyncCommentRequest threadState_;
    int32_t threadStateUnasked_ = 1;
    int32_t threadStateKnown_ = 0;
    std::list<GotNewCommentsWaiter> waiters_;
    bool clearBeforeNextPage_ = false;
    UINT_PTR refreshTimer_ = 0;
    int32_t markReadPending_ = 0;
    bool redDotShown_ = false;
    UINT_PTR visibilityTimer_ = 0;
    int32_t scrollToUnreadPending_ = 0;
    int32_t commentsExpanded_ = 0;
    int32_t collapsing_ = 0;
    int64_t rememberedThreadTimeMs_ = 0;
    Text lastAnnouncement_;
    // Forgotten when they fail to draw.
    Text hintImage_{L"res='comment_hint_line.svg' restype='QPIMGRES' "};
    Text unreadHintImage_{L"res='comment_hint_line_unread.svg' restype='QPIMGRES' "};
};
