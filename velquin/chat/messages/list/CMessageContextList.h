#pragma once

#include <memory>
#include <set>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/CChatSyncThreadRequest.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/services/ChatMessageItem.h"
#include "list/CListUIEx.h"
#include "menu/IDrawMenu.h"

class CChatMsgPanel;
class CMessageItemBase;
class CMsgLoadingItem;

// The list a conversation shows around one message that its normal list
// does not hold (a search result, a starred message, a link to an older
// message). It fetches the thread pages before and after the target, builds
// their rows with its own add-message handler, and 100 ms after the target's
// row is there selects it and lets the panel highlight it. A comment target
// opens its thread in jump mode, around the comment. Scrolling to either end
// fetches more; a failed page becomes a retry link. A target that cannot be
// found hands the conversation back to the panel's normal list. UI thread
// only; the panel owns the list (it sits in the panel's tree).
class CMessageContextList : public CListUIEx,
                            public IAddMessageHandlerSink,
                            public IDrawMenuSink,
                            public IMessageThreadItemGotNewComments,
                            public Cmm::CTimerProc,
                            public IChatSyncThreadCallback {
public:
    using Text = Cmm::CStringT<wchar_t>;

    static constexpr int kPageSize = 21;
    static constexpr UINT kSelectDelayMs = 100;
    static constexpr int kRetryText = 10584;
    // Posted to itself when the panel should go back to its own list
    // (wParam: the number of targets shown by then).
    static constexpr const wchar_t* kHandOverNotice = L"asyncop_contextlist_handover";

    // `callback` (borrowed, may be null) builds the rows and loading rows.
    explicit CMessageContextList(const Text& sessionId, DuiLib::IDialogBuilderCallback* callback = nullptr);
    // Drops the loading rows, the subscriptions, the handler, the timer and
    // both requests (no answer reaches a destroyed list).
    ~CMessageContextList() override;
    CMessageContextList(const CMessageContextList&) = delete;
    CMessageContextList& operator=(const CMessageContextList&) = delete;

    LPCTSTR GetClass() const override { return L"MessageContextList"; }
    void DoInit() override;
    void SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init = true) override;

    // The panel that shows the list (borrowed).
    void SetOwnerPanel(CChatMsgPanel* panel) { owner_ = panel; }
    CChatMsgPanel* GetOwnerPanel() const { return owner_; }
    // Shows `target` in its context: selected at once when its row is
    // listed, else the pages around it are fetched (a retry link when the
    // messenger cannot be asked). A record without id and time hands the
    // conversation back to the panel's own list.
    void ShowMessage(const ChatMessageItem& target);
    const ChatMessageItem& GetTarget() const { return target_; }
    // Whether a target is still looked for.
    bool IsLookingForTarget() const { return !targetId_.IsEmpty() || targetTime_ != 0; }
    bool IsTargetComment() const { return targetIsComment_ != 0; }
    // Up and Down through the list while a row or its hover bar holds the
    // keyboard; `handled` tells whether it took the key.
    void HandleKey(UINT key, bool& handled);
    // A comment of the conversation for a thread the list shows; the
    // comment's row, or null.
    CMessageItemBase* AddCommentRecord(const ChatMessageItem& record);
    // Whether a listed thread got new comments since it was shown.
    bool HasUpdatedThread() const;

    const Text& GetSessionId() const { return sessionId_; }
    CChatMessageListHelper& GetListHelper() { return helper_; }
    // The list's own add-message handler; null before DoInit or without
    // chat data.
    CAddMessageHandler* GetAddMessageHandler() const { return handler_.get(); }
    CChatSyncThreadRequest& GetOlderRequest() { return older_; }
    CChatSyncThreadRequest& GetNewerRequest() { return newer_; }
    CMsgLoadingItem* GetFirstPageLoadingItem() const { return firstLoading_; }
    CMsgLoadingItem* GetOlderLoadingItem() const { return olderLoading_; }
    CMsgLoadingItem* GetNewerLoadingItem() const { return newerLoading_; }
    UINT_PTR GetSelectionTimer() const { return selectionTimer_; }

    // Pages of the two requests; answers of any other request are ignored.
    void OnSyncThreadResult(const ThreadSyncParams& params, const ThreadSyncResult& answer, int failed,
                            CChatSyncThreadRequest* request) override;
    // A thread row loaded the comments around the comment target.
    void OnThreadItemGotNewComments(CMessageThreadItem* item, Text anchorId, int64_t anchorTimeMs) override;
    // The selection timer: the target's row is selected.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    // IDrawMenuSink: menu command 64 (mark unread) of a row goes to the
    // panel; nothing else is the list's.
    void OnMenuCommand(int command) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}
    // IAddMessageHandlerSink: the rows report to the list's helper; a day
    // line goes in as a system row.
    IMessageContextMenuSink* GetMessageContextMenuSink() override;
    bool InsertDateDivider(int64_t localMidnight, DuiLib::CListUI* list) override;

    // Older (false) or newer (true) messages than the listed ones.
    void LoadMore(bool newer);

private:
    void LoadAround();
    void FillPageParams(ThreadSyncParams& params, const Text& anchor, int direction);
    void CollectPageIds(const ThreadSyncResult& answer);
    CMessageItemBase* BuildPendingItems();
    bool CheckTargetInThread(const ThreadSyncResult& answer);
    void OnPagesDone();
    void JumpToComment();
    CMessageItemBase* FindCommentOf(CMessageThreadItem* thread);
    CMessageThreadItem* FindThreadRoot();
    void SelectTarget();
    void ClearTarget(CMessageItemBase* found);
    void ShowNewest();
    void ClearItems();
    CMessageItemBase* FindEdgeMessageItem(bool last);
    bool IsAtNewestMessage();
    bool IsMessengerReady();
    IHostThreadData* ThreadData();

    bool OnListNotify(void* param);
    CMsgLoadingItem* ShowLoadingItem(CMsgLoadingItem*& item, bool atTop, int height);
    void ShowLoadFailed(CMsgLoadingItem* item, int height);
    void RemoveLoadingItem(CMsgLoadingItem*& item);

    CChatMessageListHelper helper_;
    std::unique_ptr<CAddMessageHandler> handler_;
    DuiLib::IDialogBuilderCallback* callback_;
    CChatMsgPanel* owner_ = nullptr;
    Text sessionId_;
    ChatMessageItem target_;
    // The message looked for (a comment target's own id and time); empty
    // and 0 once found or given up.
    Text targetId_;
    int64_t targetTime_ = 0;
    int32_t targetIsComment_ = 0;
    std::set<Text> pendingIds_;
    int32_t repeatAsked_ = 0;
    CChatSyncThreadRequest older_;
    CChatSyncThreadRequest newer_;
    CMsgLoadingItem* firstLoading_ = nullptr;
    CMsgLoadingItem* olderLoading_ = nullptr;
    CMsgLoadingItem* newerLoading_ = nullptr;
    UINT_PTR selectionTimer_ = 0;
    // Targets shown so far: a posted hand-over carries the count it was
    // posted under and is dropped once another target came.
    WPARAM shownCount_ = 0;
    bool hooked_ = false;
};
