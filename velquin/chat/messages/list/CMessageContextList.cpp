// The context list's set-up, its sinks, notifications and loading rows.
#include "chat/messages/list/CMessageContextList.h"

#include <new>

#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/CMsgLoadingItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/list/CSharedMessageMenu.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/ChatTextFormat.h"
#include "notification/ThreadTimers.h"
#include "strings/ResourceStrings.h"

namespace {

const wchar_t kListAttributes[] =
    L"inset=\"0,0,0,0\" outline=\"true\" focuspadding=\"1,1,1,1\" itemshowhtml=\"true\" header=\"hidden\" "
    L"vscrollbar=\"true\" hscrollbar=\"false\" itemhotbkcolor=\"#FFFFFFFF\" itemselectedbkcolor=\"FFFFFFFF\" "
    L"menu=\"true\" autovanchor=\"true\" ensureselectitemvisible=\"false\" scrollspeed=\"60\"";

constexpr int kMarkUnreadCommand = 64;

// The retry link is the hint label's markup: the label notifies.
DuiLib::CControlUI* LinkSourceOf(CMsgLoadingItem* item) {
    if (DuiLib::CControlUI* label = item->GetHintLabel()) return label;
    return item;
}

}  // namespace

CMessageContextList::CMessageContextList(const Text& sessionId, DuiLib::IDialogBuilderCallback* callback)
    : callback_(callback), sessionId_(sessionId) {
    // A page that waits is given up after one period, never retried.
    for (CChatSyncThreadRequest* request : {&older_, &newer_}) {
        request->baseDelayMs = 15000;
        request->autoRetry = 0;
    }
}

CMessageContextList::~CMessageContextList() {
    // Everything goes now, the loading rows with the others: nothing waits
    // for a manager that may be going too.
    SetDelayedDestroy(false);
    firstLoading_ = olderLoading_ = newerLoading_ = nullptr;
    if (hooked_) {
        OnNotify -= DuiLib::MakeDelegate(this, &CMessageContextList::OnListNotify);
        if (DuiLib::CScrollBarUI* bar = GetVerticalScrollBar())
            bar->OnNotify -= DuiLib::MakeDelegate(this, &CMessageContextList::OnListNotify);
    }
    KillTimerOf(selectionTimer_);
    older_.callback = nullptr;
    newer_.callback = nullptr;
    older_.Cancel();
    newer_.Cancel();
    // The rows go before their handler and helper, which they report to.
    RemoveAll();
    helper_.SetAddMessageHandler(nullptr);
    handler_.reset();
}

void CMessageContextList::DoInit() {
    ApplyAttributeList(kListAttributes);
    CListUIEx::DoInit();
    CChatDataManager* data = GetChatDataManager();
    if (!data || handler_) return;
    handler_.reset(new (std::nothrow) CAddMessageHandler(m_pManager, callback_, this));
    if (!handler_) return;
    handler_->SetBuildReactions(data->IsThreadDataEnabled());
    handler_->SetDateDividers(true);
    handler_->SetGroupingEnabled(true);
    handler_->menuSink = GetMessageContextMenuSink();
    helper_.Attach(this, sessionId_, CSharedMessageMenu::Get());
    helper_.SetAddMessageHandler(handler_.get());
    helper_.SetMenuSink(this);
    helper_.SetListKind(kListHelperConversation);
    helper_.SetPaintManager(m_pManager);
    OnNotify += DuiLib::MakeDelegate(this, &CMessageContextList::OnListNotify);
    if (DuiLib::CScrollBarUI* bar = GetVerticalScrollBar())
        bar->OnNotify += DuiLib::MakeDelegate(this, &CMessageContextList::OnListNotify);
    hooked_ = true;
}

void CMessageContextList::SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init) {
    CListUIEx::SetManager(manager, parent, init);
    helper_.SetPaintManager(manager);
    if (handler_) handler_->SetPaintManager(manager);
}

void CMessageContextList::HandleKey(UINT key, bool& handled) {
    handled = false;
    if (helper_.QueryOwnerState() || helper_.IsFocusInSelectedItem() || helper_.CanFocusSelectedItem() ||
        helper_.IsLinkActionItemFocused()) {
        helper_.HandleListKey(key);
        handled = true;
    }
}

bool CMessageContextList::HasUpdatedThread() const {
    for (int i = 0; i < GetCount(); ++i) {
        auto* row = dynamic_cast<CMessageItemBase*>(GetItemAt(i));
        if (row && row->IsThreadUpdated()) return true;
    }
    return false;
}

CMessageItemBase* CMessageContextList::AddCommentRecord(const ChatMessageItem& record) {
    if (!handler_ || !record.isThreadReply || record.threadId.IsEmpty()) return nullptr;
    auto* thread = dynamic_cast<CMessageThreadItem*>(handler_->FindItem(record.sessionId, record.threadId, this));
    return thread ? thread->AddCommentRecord(record) : nullptr;
}

IMessageContextMenuSink* CMessageContextList::GetMessageContextMenuSink() {
    return static_cast<ICodeSnippetMessageItemSink*>(&helper_);
}

bool CMessageContextList::InsertDateDivider(int64_t localMidnight, DuiLib::CListUI* list) {
    if (!handler_ || list != this) return false;
    ChatMessageItem line;
    line.sessionId = sessionId_;
    line.isSystemLine = 1;
    line.systemKind = 4;
    int today = 0, yesterday = 0;
    FormatRelativeDate(line.body, Cmm::CTime(localMidnight), &today, &yesterday);
    line.serverTime = localMidnight;
    line.serverTimeMs = line.sortTimeMs = localMidnight * 1000;
    return handler_->AddMessage(line, this, true) != nullptr;
}

void CMessageContextList::OnMenuCommand(int command) {
    if (command != kMarkUnreadCommand || !owner_ || !handler_) return;
    const Text& id = helper_.GetMenuMessageId();
    if (!id.IsEmpty() && handler_->FindItem(sessionId_, id, this)) owner_->ToggleUnreadMark(id);
}

bool CMessageContextList::OnListNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->sType == L"link") {
        DuiLib::CControlUI* sender = msg->pSender;
        auto from = [sender](CMsgLoadingItem* item) {
            return item && (sender == item || sender == item->GetHintLabel());
        };
        if (from(firstLoading_)) {
            const ChatMessageItem again = target_;
            ShowMessage(again);
        } else if (from(olderLoading_)) {
            LoadMore(false);
        } else if (from(newerLoading_)) {
            LoadMore(true);
        }
    } else if (msg->sType == L"ExtendedListScrollWheel" && msg->pSender == this) {
        const SIZE pos = GetScrollPos(), range = GetScrollRange();
        if (msg->wParam != SB_LINEUP && pos.cy >= range.cy) {
            if (IsAtNewestMessage()) {
                // The panel's own list continues from here.
                if (m_pManager) m_pManager->SendNotify(this, kHandOverNotice, shownCount_, 0, true);
                return true;
            }
            LoadMore(true);
        } else if (msg->wParam == SB_LINEUP && pos.cy <= 0) {
            LoadMore(false);
        }
    } else if (msg->sType == kHandOverNotice && msg->pSender == this) {
        // A target shown since the hand-over was posted keeps the list.
        if (owner_ && msg->wParam == shownCount_) owner_->CloseTemporaryMessageList();
    } else if (msg->sType == L"ExtendedListVisibleRangeChanged" && msg->pSender == this) {
        if (owner_) owner_->SetPanelTimer(CChatMsgPanel::kTimerListVisible, 500);
    }
    return true;
}

// Loading rows.

CMsgLoadingItem* CMessageContextList::ShowLoadingItem(CMsgLoadingItem*& item, bool atTop, int height) {
    if (!item) {
        item = new (std::nothrow) CMsgLoadingItem(callback_, m_pManager);
        if (!item) return nullptr;
        if (!(atTop ? AddAt(item, 0) : Add(item))) {
            delete item;
            item = nullptr;
            return nullptr;
        }
        DuiLib::CControlUI* source = LinkSourceOf(item);
        source->OnNotify += DuiLib::MakeDelegate(this, &CMessageContextList::OnListNotify);
    }
    item->SetLoadingState(false, true, height);
    return item;
}

void CMessageContextList::ShowLoadFailed(CMsgLoadingItem* item, int height) {
    if (!item) return;
    item->SetLoadingState(true, false, height);
    item->SetHintText(LoadResString(kRetryText).c_str());
}

void CMessageContextList::RemoveLoadingItem(CMsgLoadingItem*& item) {
    CMsgLoadingItem* row = item;
    item = nullptr;
    if (!row) return;
    DuiLib::CControlUI* source = LinkSourceOf(row);
    source->OnNotify -= DuiLib::MakeDelegate(this, &CMessageContextList::OnListNotify);
    Remove(row);
}
