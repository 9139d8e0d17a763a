#include "chat/messages/CAddMessageHandler.h"

#include <algorithm>
#include <set>

#include "Cmm/CmmTime.h"
#include "UIlib.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageActions.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/UnsupportedMessages.h"
#include "host/IHostChat.h"
#include "registry/PTUIAccessors.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const int64_t kGroupWindowSeconds = 300;
const int kLastReplyableWindow = 50;
const int64_t kRecentDays = 2;

CMessageItemBase* RowAt(DuiLib::CListUI* list, int index) {
    if (!list || index < 0 || index >= list->GetCount()) return nullptr;
    return dynamic_cast<CMessageItemBase*>(list->GetItemAt(index));
}

// A day divider: a system line of system kind 4. Local notices belong to
// no message either, but they are no divider.
bool IsDateDivider(CMessageItemBase* row) {
    auto* line = dynamic_cast<CSystemMsgItemUI*>(row);
    return line && line->GetSystemLineKind() == CSystemMsgItemUI::kDateDivider;
}

bool IsHint(CMessageItemBase* row) { return row && row->GetItemKind() == kMessageItemNewMessagesDivider; }

bool IsUnusableTime(int64_t seconds) { return seconds == 0 || seconds == -1; }

bool SameLocalDay(int64_t a, int64_t b) {
    const Cmm::CTime da(a), db(b);
    return da.GetYear() == db.GetYear() && da.GetMonth() == db.GetMonth() && da.GetDay() == db.GetDay();
}

// Local midnight of the day of `t`; the system decides daylight saving.
int64_t LocalMidnight(int64_t t) {
    const Cmm::CTime day(t);
    const int64_t midnight = Cmm::CTime(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0).GetTime();
    return midnight == -1 ? t : midnight;
}

// A message that cannot be shown before its thread's context is there: a
// comment whose root is missing (unless the message knows its thread), or a
// thread root without text and without thread state.
bool NeedsThreadContext(IHostMessage* message, CChatSessionService* service) {
    if (!message || !service) return false;
    if (message->IsThreadReply()) {
        if (message->GetMessageFlag() != 0 && message->GetThreadStatus() == 1) return false;
        return service->GetMessage(message->GetSessionId(), message->GetThreadParentId()) == nullptr;
    }
    return message->HasThreadReplies() && !message->IsThreadDeleted() && !message->IsThreadUnavailable() &&
           message->GetBodyText().IsEmpty();
}

int FindLastReplyableIndex(DuiLib::CListUI* list) {
    if (!list) return -1;
    const int count = list->GetCount();
    for (int i = count - 1; i >= 0 && i >= count - kLastReplyableWindow; --i) {
        CMessageItemBase* row = RowAt(list, i);
        if (row && row->CanReplyInThread()) return i;
    }
    return -1;
}

}  // namespace

// Keeps the "reply in thread" options on the list's last replyable row: the
// row is remembered when the guard opens; when another row is the last one
// once it closes, the old row collapses its options and the new one shows
// them. The excluded row is one being removed.
class CAddMessageHandler::LastReplyableGuard {
public:
    LastReplyableGuard(DuiLib::CListUI* list, bool enabled, CMessageItemBase* excluded = nullptr)
        : list_(enabled ? list : nullptr), excluded_(excluded) {
        if (list_) before_ = RowAt(list_, FindLastReplyableIndex(list_));
    }
    ~LastReplyableGuard() {
        if (!list_) return;
        CMessageItemBase* after = RowAt(list_, FindLastReplyableIndex(list_));
        if (after == before_) return;
        if (before_ && before_ != excluded_ && list_->GetItemIndex(before_) >= 0) before_->SetCommentsExpanded(false);
        if (after) after->SetCommentsExpanded(true);
    }
    LastReplyableGuard(const LastReplyableGuard&) = delete;
    LastReplyableGuard& operator=(const LastReplyableGuard&) = delete;

private:
    DuiLib::CListUI* list_;
    CMessageItemBase* excluded_;
    CMessageItemBase* before_ = nullptr;
};

IFileTransferItemSink* IAddMessageHandlerSink::GetFileTransferItemSink() {
    return dynamic_cast<IFileTransferItemSink*>(GetMessageContextMenuSink());
}
IVoiceMessageItemSink* IAddMessageHandlerSink::GetVoiceMessageItemSink() {
    return dynamic_cast<IVoiceMessageItemSink*>(GetMessageContextMenuSink());
}
IImageMessageItemSink* IAddMessageHandlerSink::GetImageMessageItemSink() {
    return dynamic_cast<IImageMessageItemSink*>(GetMessageContextMenuSink());
}
IGiphyMessageItemSink* IAddMessageHandlerSink::GetGiphyMessageItemSink() {
    return dynamic_cast<IGiphyMessageItemSink*>(GetMessageContextMenuSink());
}
ICodeSnippetMessageItemSink* IAddMessageHandlerSink::GetCodeSnippetMessageItemSink() {
    return dynamic_cast<ICodeSnippetMessageItemSink*>(GetMessageContextMenuSink());
}

CAddMessageHandler::CAddMessageHandler(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                       IAddMessageHandlerSink* owner)
    : paintManager(manager), builderCallback(callback), sink(owner) {
    if (sink) menuSink = sink->GetMessageContextMenuSink();
}

CAddMessageHandler::~CAddMessageHandler() = default;

void CAddMessageHandler::SetSortMode(int mode) {
    sortMode = mode;
    if (mode == 2) groupingEnabled = false;
}

bool CAddMessageHandler::IsKeyAfter(const MessageSortKey& a, const MessageSortKey& b) const {
    return sortMode == 2 ? MessageSortKey::IsAfter(b, a) : MessageSortKey::IsAfter(a, b);
}

MessageSortKey CAddMessageHandler::MakeSortKey(const ChatMessageItem& record) const {
    MessageSortKey key;
    key.seconds = record.serverTime;
    // Rows of mode 0 keep the record's sort time (GetSortTimeMs); rows of
    // threads' lists compare their thread time with the server time.
    key.milliseconds = sortMode == 0 ? record.sortTimeMs : record.serverTimeMs;
    key.millisecondsValid = sortMode == 0;
    // As the rows judge it: only the user's own sends fail; someone else's
    // file whose transfer broke keeps its place by time.
    key.failed = record.isFromMe != 0 && record.IsUndelivered();
    return key;
}

MessageSortKey CAddMessageHandler::GetRowKey(DuiLib::CListUI* list, int index, bool skipHint) {
    if (!list) return MessageSortKey();
    const int count = list->GetCount();
    const int step = sortMode == 2 ? 1 : -1;
    for (int i = index; i >= 0 && i < count; i += step) {
        CMessageItemBase* row = RowAt(list, i);
        if (!row || (skipHint && IsHint(row))) continue;
        MessageSortKey key;
        key.seconds = row->GetTimes().first;
        key.milliseconds = sortMode == 0 ? row->GetSortTimeMs() : row->GetThreadTimeMs();
        key.millisecondsValid = sortMode == 0;
        key.failed = row->IsSendFailed();
        if (key.IsValid()) return key;
    }
    return MessageSortKey();
}

int CAddMessageHandler::FindInsertIndex(const ChatMessageItem& record, DuiLib::CListUI* list, bool prepend) {
    if (!list) return 0;
    return FindSortedInsertIndex(
        list->GetCount(), prepend, MakeSortKey(record), [&](int i) { return GetRowKey(list, i, false); },
        [&](const MessageSortKey& a, const MessageSortKey& b) { return IsKeyAfter(a, b); });
}

bool CAddMessageHandler::InsertDateDividerIfNeeded(const ChatMessageItem& record, DuiLib::CListUI* list, int index) {
    if (!dateDividers || sortMode == 2 || !sink || !list) return false;
    const MessageSortKey previous = GetRowKey(list, index - 1, true);
    int64_t day = record.serverTime, before = previous.seconds;
    if (sortMode == 0) {
        day = std::max<int64_t>(record.serverTime, record.sortTimeMs / 1000);
        before = previous.milliseconds / 1000;
    }
    if (previous.IsValid() && SameLocalDay(day, before)) return false;
    return sink->InsertDateDivider(LocalMidnight(day), list);
}

void CAddMessageHandler::UpdateGrouping(DuiLib::CListUI* list, int index) {
    if (!groupingEnabled) return;
    CMessageItemBase* row = RowAt(list, index);
    if (!row) return;
    if (!row->CanGroupWithPrevious()) {
        row->ClearGroupedWithPrevious();
        row->UngroupNextItem();
        return;
    }
    const Text sender = row->GetSenderId();
    // The head of the group above: back over grouped rows of the sender.
    int head = index - 1;
    for (CMessageItemBase* above = RowAt(list, head); above; above = RowAt(list, --head)) {
        if (!above->IsGroupedWithPrevious() || above->GetSenderId().CompareNoCase(sender) != 0) break;
    }
    CMessageItemBase* first = RowAt(list, head);
    const int64_t seconds = row->GetTimes().first;
    if (first && first->CanGroupWithPrevious() && first->GetSenderId().CompareNoCase(sender) == 0 &&
        seconds - first->GetTimes().first <= kGroupWindowSeconds) {
        row->SetGroupedWithPrevious(true);
        return;
    }
    // This row heads a group: the rows below join while they qualify.
    row->ClearGroupedWithPrevious();
    for (int i = index + 1; CMessageItemBase* next = RowAt(list, i); ++i) {
        const bool joins = next->CanGroupWithPrevious() && next->GetSenderId().CompareNoCase(sender) == 0 &&
                           next->GetTimes().first - seconds <= kGroupWindowSeconds;
        if (!joins) {
            next->ClearGroupedWithPrevious();
            break;
        }
        next->SetGroupedWithPrevious(true);
    }
}

bool CAddMessageHandler::TryReserveId(const Text& id) {
    if (id.IsEmpty()) return true;
    return rows_.emplace(id, nullptr).second;
}

void CAddMessageHandler::ForgetId(const Text& id) {
    if (!id.IsEmpty()) rows_.erase(id);
}

void CAddMessageHandler::ForgetRow(CMessageItemBase* row) {
    if (!row) return;
    const auto it = rows_.find(row->GetMessageId());
    if (it != rows_.end() && it->second == row) {
        rows_.erase(it);
        return;
    }
    // A row whose id changed since it was mapped.
    for (auto scan = rows_.begin(); scan != rows_.end(); ++scan) {
        if (scan->second == row) {
            rows_.erase(scan);
            return;
        }
    }
}

CMessageItemBase* CAddMessageHandler::BuildAndMap(const ChatMessageItem& record, DuiLib::CListUI* list, bool prepend,
                                                   ThreadItemSavedState* saved) {
    CMessageItemBase* row = BuildRow(record, list, *this, prepend);
    if (row) {
        if (saved) row->RestoreThreadState(*saved);
        // A thread with replies, a draft or an input kept open shows its
        // area from the start.
        auto* thread = commentList ? nullptr : dynamic_cast<CMessageThreadItem*>(row);
        if (thread) thread->EnsureCommentsOpen();
        UpdateGrouping(list, list->GetItemIndex(row));
        row->ApplyListOptions(buildReactions, compactCommentAvatars, hideExternalBadge);
    }
    if (!record.messageId.IsEmpty()) {
        if (row) {
            rows_[record.messageId] = row;
        } else {
            ForgetId(record.messageId);
        }
    }
    return row;
}

bool CAddMessageHandler::HoldsBack(const ChatMessageItem& record) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessage* message = service ? service->GetMessage(record.sessionId, record.messageId) : nullptr;
    if (!message || commentList) return false;
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (message->IsUnsupportedKind()) {
        if (chat) RequestDisplayableForm(record.sessionId, record.messageId, chat->unsupportedTableB);
        return true;
    }
    if (record.trailing[2] == 0 && NeedsThreadContext(message, service)) {
        if (chat) TrackMessage(record.messageId, record.sessionId, chat->unsupportedTableA, 0);
        return true;
    }
    return false;
}

CMessageItemBase* CAddMessageHandler::AddMessage(const ChatMessageItem& record, DuiLib::CListUI* list, bool prepend) {
    if (!list || !GetChatSessionService() || IsUnusableTime(record.serverTime)) return nullptr;
    if (HoldsBack(record)) return nullptr;
    // Comments show inside their thread's row.
    if (record.isThreadReply && !commentList) return AddCommentToThread(record, list, prepend);
    LastReplyableGuard guard(list, !commentList);
    if (!TryReserveId(record.messageId)) return nullptr;  // a duplicate: the row there stays
    return BuildAndMap(record, list, prepend);
}

int CAddMessageHandler::RemoveOrphanDivider(DuiLib::CListUI* list, int index) {
    int above = index - 1;
    if (IsHint(RowAt(list, above))) --above;
    CMessageItemBase* previous = RowAt(list, above);
    CMessageItemBase* row = RowAt(list, index);
    CMessageItemBase* next = RowAt(list, index + 1);
    // A follower grouped under the row going shows its own header.
    if (row && next && row->GetItemKind() == kMessageItemText && !row->IsGroupedWithPrevious() &&
        next->GetItemKind() == kMessageItemText && next->IsGroupedWithPrevious()) {
        next->ClearGroupedWithPrevious();
    }
    if (!IsDateDivider(previous) || (next && !IsDateDivider(next))) return 0;
    if (sink) sink->OnDateDividerRemoved(previous, list);
    list->Remove(previous);
    return 1;
}

bool CAddMessageHandler::RemoveItem(DuiLib::CListUI* list, CMessageItemBase* row) {
    if (!list || !row) return false;
    int index = list->GetItemIndex(row);
    if (index < 0) return false;
    LastReplyableGuard guard(list, !commentList, row);
    ForgetRow(row);
    // An owner that keeps a divider to relabel it lets go of it first.
    if (IsDateDivider(row) && sink) sink->OnDateDividerRemoved(row, list);
    index -= RemoveOrphanDivider(list, index);
    if (!list->Remove(row)) return false;
    UpdateGrouping(list, index);
    return true;
}

bool CAddMessageHandler::RemoveMessage(DuiLib::CListUI* list, const Text& messageId, const ChatMessageItem& record) {
    CChatSessionService* service = GetChatSessionService();
    if (!list || !service || messageId.IsEmpty()) return false;
    IHostMessage* message = service->GetMessage(record.sessionId, messageId);
    if (message && message->IsThreadReply() && !commentList) {
        // A comment leaves its thread's area.
        auto* thread = dynamic_cast<CMessageThreadItem*>(MappedRow(message->GetThreadParentId()));
        return thread && thread->RemoveComment(messageId);
    }
    if (CMessageItemBase* row = FindItem(record.sessionId, messageId, list)) {
        // A message shown as several system lines (a rejoin makes two) leaves
        // with all of them; only the last is mapped.
        for (int i = list->GetCount() - 1; i >= 0; --i) {
            auto* line = dynamic_cast<CSystemMsgItemUI*>(RowAt(list, i));
            if (line && line != row && line->GetMessageId().CompareNoCase(messageId) == 0) RemoveItem(list, line);
        }
        return RemoveItem(list, row);
    }
    // A message the messenger no longer knows: its row, or its comment row.
    for (int i = 0; i < list->GetCount(); ++i) {
        CMessageItemBase* row = RowAt(list, i);
        if (!row) continue;
        if (row->GetMessageId().CompareNoCase(messageId) == 0) return RemoveItem(list, row);
        auto* thread = commentList ? nullptr : dynamic_cast<CMessageThreadItem*>(row);
        if (thread && thread->FindCommentItem(messageId) && thread->RemoveComment(messageId)) return true;
    }
    return false;
}

bool CAddMessageHandler::Clear(DuiLib::CListUI* list) {
    if (list) list->RemoveAll();
    rows_.clear();
    return true;
}

CMessageItemBase* CAddMessageHandler::ReloadMessage(DuiLib::CListUI* list, const ChatMessageItem& record) {
    if (!list) return nullptr;
    CMessageItemBase* old = FindItem(record.sessionId, record.messageId, list);
    if (!old || IsUnusableTime(record.serverTime)) return nullptr;
    if (record.isThreadReply && !commentList) {
        // A comment is rebuilt inside its thread's area.
        auto* thread = dynamic_cast<CMessageThreadItem*>(MappedRow(record.threadId));
        return thread ? thread->ReplaceCommentItem(record) : nullptr;
    }
    // The new row takes the old one's thread part over.
    ThreadItemSavedState saved;
    old->SaveThreadState(saved);
    ChatMessageItem copy = record;
    if (saved.threadTimeMs > 0) copy.sortTimeMs = saved.threadTimeMs;
    if (!RemoveMessage(list, record.messageId, record)) return nullptr;
    LastReplyableGuard guard(list, !commentList);
    if (!TryReserveId(record.messageId)) return nullptr;
    return BuildAndMap(copy, list, false, &saved);
}

int CAddMessageHandler::FindTargetIndex(DuiLib::CListUI* list, CMessageItemBase* row) {
    MessageSortKey key;
    key.seconds = row->GetTimes().first;
    key.milliseconds = row->GetThreadTimeMs();
    key.millisecondsValid = true;
    return FindSortedInsertIndex(
               list->GetCount(), false, key, [&](int i) { return GetRowKey(list, i, false); },
               [&](const MessageSortKey& a, const MessageSortKey& b) { return IsKeyAfter(a, b); }) -
           1;
}

void CAddMessageHandler::RepositionThread(DuiLib::CListUI* list, CMessageItemBase* row, bool skipIfVisible,
                                          bool trimIfHidden) {
    if (!list || !row || sortMode != 0 || row->IsSendFailed()) return;
    const int index = list->GetItemIndex(row);
    if (index < 0) return;
    if (removeUpdatedThreads) {
        if (!row->IsThreadUpdated()) return;
        // The id leaves the map before the list destroys the row, so the map
        // never hands out a freed row.
        ForgetRow(row);
        list->RemoveAt(index);
        return;
    }
    if ((skipIfVisible && row->IsSufficientlyVisible()) || !row->IsThreadUpdated()) return;
    int target = FindTargetIndex(list, row);
    if (index >= target) return;  // rows only move down
    LastReplyableGuard guard(list, !commentList);
    target -= RemoveOrphanDivider(list, index);
    list->SetItemIndex(row, target);
    row->SetThreadUpdated(false);
    ChatMessageItem moved;
    moved.serverTime = row->GetTimes().first;
    moved.sortTimeMs = row->GetSortTimeMs();
    moved.serverTimeMs = row->GetServerTimeMs();
    InsertDateDividerIfNeeded(moved, list, list->GetItemIndex(row));
    row->UngroupNextItem();
    UpdateGrouping(list, index);
    auto* thread = dynamic_cast<CMessageThreadItem*>(row);
    if (trimIfHidden && thread && !thread->IsInViewport()) thread->TrimToLatestPage(true);
}

void CAddMessageHandler::RepositionAllThreads(DuiLib::CListUI* list) {
    if (!list) return;
    std::vector<CMessageItemBase*> rows;
    for (int i = 0; i < list->GetCount(); ++i)
        if (CMessageItemBase* row = RowAt(list, i)) rows.push_back(row);
    for (CMessageItemBase* row : rows) RepositionThread(list, row, false, false);
}

void CAddMessageHandler::TrimHiddenThreads(DuiLib::CListUI* list) {
    if (!list) return;
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* thread = dynamic_cast<CMessageThreadItem*>(list->GetItemAt(i));
        if (thread && !thread->IsInViewport()) thread->TrimToLatestPage(false);
    }
}

void CAddMessageHandler::SyncWithIds(DuiLib::CListUI* list, const std::vector<Text>& ids, const Text& sessionId,
                                     bool reloadThreads) {
    CChatSessionService* service = GetChatSessionService();
    if (!list || !service) return;
    std::set<Text, NoCaseLess> shown, wanted;
    for (int i = 0; i < list->GetCount(); ++i) {
        CMessageItemBase* row = RowAt(list, i);
        if (row && !row->GetMessageId().IsEmpty()) shown.insert(row->GetMessageId());
    }
    for (const Text& id : ids)
        if (!id.IsEmpty()) wanted.insert(id);
    ChatMessageItem session;
    session.sessionId = sessionId;
    for (const Text& id : shown) {
        if (wanted.count(id)) {
            ChatMessageItem record;
            CMessageItemBase* row = service->GetMessageItem(sessionId, id, record) ? ReloadMessage(list, record) : nullptr;
            auto* thread = reloadThreads && row && !row->IsComment() ? dynamic_cast<CMessageThreadItem*>(row) : nullptr;
            if (thread) thread->ReloadLatestPage();
        } else if (!IsBackendMessageUndelivered(service->GetMessage(sessionId, id))) {
            RemoveMessage(list, id, session);
        }
    }
    for (const Text& id : wanted) {
        if (shown.count(id)) continue;
        ChatMessageItem record;
        if (service->GetMessageItem(sessionId, id, record)) AddMessage(record, list, false);
    }
    RepositionAllThreads(list);
}

CMessageItemBase* CAddMessageHandler::FindItem(const Text& sessionId, const Text& messageId, DuiLib::CListUI* list) {
    CChatSessionService* service = GetChatSessionService();
    if (!list || !service) return nullptr;
    if (CMessageItemBase* row = MappedRow(messageId)) return row;
    if (commentList || messageId.IsEmpty()) return nullptr;
    // A comment's row sits in its thread's area (comments are never mapped
    // here).
    IHostMessage* message = service->GetMessage(sessionId, messageId);
    if (!message || !message->IsThreadReply()) return nullptr;
    auto* thread = dynamic_cast<CMessageThreadItem*>(MappedRow(message->GetThreadParentId()));
    return thread ? thread->FindCommentItem(messageId) : nullptr;
}

CMessageItemBase* CAddMessageHandler::MappedRow(const Text& messageId) const {
    const auto it = rows_.find(messageId);
    return it == rows_.end() ? nullptr : it->second;
}

bool CAddMessageHandler::ShouldLoadParent(const ChatMessageItem& record, DuiLib::CListUI* list) {
    if (sortMode == 0) return true;
    if (sortMode == 2) return false;
    CChatSessionService* service = GetChatSessionService();
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    Text edge;
    GetEdgeMessageId(edge, list);
    if (!threads || !threads->IsThreadWithinEdge(record.sessionId, record.threadId, edge)) return true;
    CMessageItemBase* edgeRow = FindEdgeRow(list);
    return !edgeRow || edgeRow->GetThreadValue() < record.threadSortTime;
}

CMessageItemBase* CAddMessageHandler::AddCommentToThread(const ChatMessageItem& record, DuiLib::CListUI* list,
                                                         bool prepend) {
    auto* thread = dynamic_cast<CMessageThreadItem*>(FindItem(record.sessionId, record.threadId, list));
    CChatSessionService* service = GetChatSessionService();
    if (!thread && service && ShouldLoadParent(record, list)) {
        // The thread's root comes in first, at its own place.
        IHostMessage* root = service->GetMessage(record.sessionId, record.threadId);
        ChatMessageItem parent;
        if (root && !root->IsThreadReply()) FillChatMessageItem(service, parent, root);
        if (root && !root->IsThreadReply() && !parent.isThreadReply)
            thread = dynamic_cast<CMessageThreadItem*>(AddMessage(parent, list, prepend));
    }
    if (!thread) return nullptr;
    CMessageItemBase* comment = thread->AddCommentRecord(record);
    RepositionThread(list, thread, true, true);
    return comment;
}

CMessageItemBase* CAddMessageHandler::FindItemByKey(const Text& sessionId, int64_t key, DuiLib::CListUI* list) {
    CChatSessionService* service = GetChatSessionService();
    if (!list || !service || list->GetCount() == 0) return nullptr;
    IHostChatSession* session = service->GetSession(sessionId, 0);
    IHostMessage* message = session ? session->GetMessageByServerTime(key, 1) : nullptr;
    return message ? FindItem(sessionId, message->GetMessageId(), list) : nullptr;
}

void CAddMessageHandler::RefreshRecentTimes(DuiLib::CListUI* list) {
    if (!list) return;
    const int count = list->GetCount();
    const int step = sortMode == 2 ? 1 : -1;
    int start = sortMode == 2 ? 0 : count - 1;
    // The newest row with a header sets the two days.
    CMessageItemWithHeaderAndAvatar* newest = nullptr;
    for (; start >= 0 && start < count && !newest; start += step)
        newest = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(list->GetItemAt(start));
    if (!newest) return;
    const auto timeOf = [this](CMessageItemBase* row) {
        return sortMode == 0 ? row->GetSortTimeMs() / 1000 : row->GetTimes().first;
    };
    const int64_t newestTime = timeOf(newest);
    newest->RefreshTimeText();
    newest->RefreshCommentTimes();
    for (int i = start; i >= 0 && i < count; i += step) {
        auto* row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(list->GetItemAt(i));
        if (!row) continue;
        if ((newestTime - timeOf(row)) / 86400 > kRecentDays) break;
        row->RefreshTimeText();
        row->RefreshCommentTimes();
    }
}

CMessageItemBase* CAddMessageHandler::FindEdgeRow(DuiLib::CListUI* list) {
    if (!list) return nullptr;
    const int count = list->GetCount();
    if (sortMode == 2) {
        for (int i = count - 1; i >= 0; --i) {
            CMessageItemBase* row = RowAt(list, i);
            if (row && !row->GetMessageId().IsEmpty()) return row;
        }
        return nullptr;
    }
    CMessageItemBase* edge = nullptr;
    for (int i = 0; i < count; ++i) {
        CMessageItemBase* row = RowAt(list, i);
        if (!row || row->GetMessageId().IsEmpty()) continue;
        if (sortMode == 1) return row;
        if (!edge || row->GetThreadTimeMs() < edge->GetThreadTimeMs()) edge = row;
        if (!(row->IsThreadItem() && row->IsThreadUpdated())) break;
    }
    return edge;
}

void CAddMessageHandler::GetEdgeMessageId(Text& out, DuiLib::CListUI* list) {
    CMessageItemBase* row = FindEdgeRow(list);
    out = row ? row->GetMessageId() : Text();
}

int64_t CAddMessageHandler::GetEdgeThreadValue(DuiLib::CListUI* list) {
    CMessageItemBase* row = FindEdgeRow(list);
    return row ? row->GetThreadValue() : 0;
}

void CAddMessageHandler::BuildMentionNames(const std::vector<Text>& ids, std::vector<Text>& names) {
    ::BuildMentionNames(ids, names);
}

int CAddMessageHandler::GetLastDeliveredIndex(DuiLib::CListUI* list) {
    if (!list) return -1;
    for (int i = list->GetCount() - 1; i >= 0; --i) {
        CMessageItemBase* row = RowAt(list, i);
        if (row && !row->IsSendFailed()) return i;
    }
    return -1;
}
