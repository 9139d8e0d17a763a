// The context of message hits: the messages around a hit or the comments of
// its thread, unfolded inside its row, the comment expanders, and the jump
// into the conversation at the hit.
#include <algorithm>

#include "chat/services/ChatMessageItem.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/HostThreadRecords.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchDetailCommentExpandCollapseItem.h"
#include "search/CSearchDetailController.h"
#include "search/CSearchDetailItemMessage.h"
#include "search/CSearchDetailItemMessageContent.h"
#include "search/CSearchDetailPanel.h"
#include "search/MessageSearchText.h"
#include "search/MessageTimeText.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = CSearchDetailController::Text;

constexpr int kOlderList = 0;
constexpr int kNewerList = 1;
constexpr int32_t kTowardsOlder = 1;
constexpr int32_t kTowardsNewer = 2;
constexpr int32_t kOlderPageCount = 4;
constexpr int32_t kNewerPageCount = 3;
constexpr int32_t kExpanderPageCount = 5;
constexpr int32_t kProbePageCount = 6;
// A part of the page follows under one of the answer's ids.
constexpr uint64_t kPartialAnswer = 4 | 8;
constexpr int kCommentBefore = 3;
constexpr int kCommentAfter = 2;
constexpr int kOwnContextSender = 4024;

IHostThreadData* ThreadData() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    return messenger ? messenger->GetThreadData() : nullptr;
}

// The text a context line shows for a message: its own text, or a label for
// the kinds that have none.
Text ContentLabelOf(IHostMessage* message) {
    switch (message->GetType()) {
    case 1: case 5: case 6: case 12: return LoadResString(2650);
    case 10: case 15: return LoadResString(31044);
    case 11: case 14: return LoadResString(10690);
    case 13: return LoadResString(10911);
    default: return Text(message->GetBodyText());
    }
}

bool IsExpander(DuiLib::CControlUI* control) {
    return control && control->GetInterface(L"CSearchDetailCommentExpandCollapseItem");
}

bool SameId(const Text& a, const Text& b) { return !a.IsEmpty() && a.CompareNoCase(b.c_str()) == 0; }

// Whether an answer's ids name a pending request.
bool AnswersRequest(const PendingSyncRequest& entry, const Text& first, const Text& second) {
    for (const Text* id : {&first, &second}) {
        if (SameId(entry.requestId, *id) || SameId(entry.secondRequestId, *id)) return true;
    }
    return false;
}

}  // namespace

size_t CSearchDetailController::GetPendingSyncCount() const {
    size_t count = 0;
    for (const auto& list : pendingThreadRequests_) count += list.size();
    for (const auto& list : pendingCommentRequests_) count += list.size();
    return count;
}

CSearchDetailItemMessage* CSearchDetailController::FindMessageRow(const Text& messageId) const {
    if (!view_ || messageId.IsEmpty()) return nullptr;
    const int count = view_->GetResultRowCount(kSearchTabMessages);
    for (int i = 0; i < count; ++i) {
        CSearchDetailItemMessage* row = view_->GetMessageItemAt(i);
        if (row && row->GetData().messageId == messageId) return row;
    }
    return nullptr;
}

bool CSearchDetailController::RememberSyncRequest(std::vector<PendingSyncRequest>& list, const Text& first,
                                                  const Text& second, const Text& messageId, bool expander) {
    if (first.IsEmpty() && second.IsEmpty()) return false;
    PendingSyncRequest entry;
    entry.requestId = first;
    entry.secondRequestId = second;
    entry.messageId = messageId;
    entry.expanderRequest = expander;
    list.push_back(entry);
    SetTimerOn(syncTimeoutTimer_, kSyncTimeoutMs, this);
    return true;
}

Text CSearchDetailController::ContextSenderText(IHostMessage* message) {
    const Text senderId = message->GetSenderJid();
    return SenderTextOf(senderId, Text(message->GetSenderName()));
}

void CSearchDetailController::FillContextLine(CSearchDetailItemMessageContent* line, IHostMessage* message,
                                              bool comment) {
    if (!line || !message) return;
    line->SetMessage(message);
    if (comment) {
        line->SetAvatarPadding(45, 6, 0, 0);
        line->SetAvatarSize(30, 30);
        line->SetAvatarPresenceOffset(6, 6);
    } else {
        line->SetAvatarPadding(6, 6, 0, 0);
        line->SetAvatarSize(36, 36);
        line->SetAvatarPresenceOffset(8, 8);
    }
}

SearchRanges CSearchDetailController::BuildContextHighlights(CSearchDetailItemMessage* row) {
    const CSearchMessageData& data = row->GetData();
    const Text keyword = data.detail2.IsEmpty() ? messageSearch_.keyword : data.detail2;
    return messagesearch::FindKeywordRanges(data.expandedText, keyword);
}

// ---- Unfolding ------------------------------------------------------------------------

void CSearchDetailController::SetThreadContextVisible(int rowIndex, bool visible) {
    CSearchDetailItemMessage* row = view_ ? view_->GetMessageItemAt(rowIndex) : nullptr;
    if (!row) return;
    if (visible && !row->GetData().contextLoaded) {
        if (row->GetData().kind == 1) LoadCommentContext(row);
        else LoadMessageContext(row);
    } else {
        CSearchDetailItemMessageContent* main = row->GetMainContent();
        for (int i = 0; i < row->GetRowCount(); ++i) {
            DuiLib::CControlUI* line = row->GetRowAt(i);
            if (line && line != main) line->SetVisible(visible);
        }
    }
    row->ShowContextHeader(visible);
    row->RefreshMainContent();
    row->NeedUpdate();
}

void CSearchDetailController::LoadMessageContext(CSearchDetailItemMessage* row) {
    IHostThreadData* threads = ThreadData();
    if (!threads) return;
    const CSearchMessageData& data = row->GetData();
    const Text session = data.peerId;
    const Text messageId = data.messageId;
    ThreadSyncParams params[2];
    ThreadSyncResult answers[2];
    bool sent[2] = {false, false};
    bool partial[2] = {false, false};
    const int32_t counts[2] = {kOlderPageCount, kNewerPageCount};
    const int32_t directions[2] = {kTowardsOlder, kTowardsNewer};
    for (int side : {kOlderList, kNewerList}) {
        params[side].sessionId = session;
        params[side].anchorMessageId = messageId;
        params[side].pageSize = counts[side];
        params[side].direction = directions[side];
        sent[side] = threads->SyncThreads(params[side], answers[side]) != 0;
        partial[side] = sent[side] && (answers[side].flags & kPartialAnswer);
        if (partial[side])
            RememberSyncRequest(pendingThreadRequests_[side], answers[side].requestId, answers[side].secondRequestId,
                                messageId, false);
    }
    if (partial[kOlderList] || partial[kNewerList]) {
        row->SetWaiting(true);
        row->StartWaitingTimeout();
    }
    if (partial[kOlderList] && partial[kNewerList]) return;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger || !messenger->FindSession(session)) return;
    if (sent[kOlderList] && !partial[kOlderList]) AddContextRows(row, answers[kOlderList].messageIds, true);
    if (sent[kNewerList] && !partial[kNewerList]) AddContextRows(row, answers[kNewerList].messageIds, false);
}

void CSearchDetailController::AddContextRows(CSearchDetailItemMessage* row, const IdList& ids, bool before) {
    IHostThreadData* threads = ThreadData();
    if (!threads) return;
    CSearchMessageData& data = row->GetData();
    int insertAt = std::max(0, row->IndexOfMainContent());
    for (const Text& id : ids) {
        IHostMessage* message = threads->FindMessage(data.peerId, id);
        if (!message) continue;
        if (id == data.messageId) {
            data.expandedText = ContentLabelOf(message);
            const SearchRanges found = BuildContextHighlights(row);
            if (!found.empty()) data.expandedRanges = found;
            insertAt = row->IndexOfMainContent() + 1;
            continue;
        }
        if (!message->IsDisplayable()) continue;
        CSearchDetailItemMessageContent* line = row->AddContextLine(
            ContextSenderText(message), FormatMessageTimeMs(message->GetServerTimeMs()), ContentLabelOf(message),
            before ? insertAt++ : -1);
        FillContextLine(line, message, false);
    }
    data.contextLoaded = row->GetLineCount() > 1 ? 1 : 0;
    row->SetWaiting(false);
    row->RefreshMainContent();
    row->NeedUpdate();
}

// ---- Comments ----------------------------------------------------------------------------

void CSearchDetailController::LoadCommentContext(CSearchDetailItemMessage* row) {
    IHostThreadData* threads = ThreadData();
    if (!threads) return;
    const CSearchMessageData& data = row->GetData();
    const Text messageId = data.messageId;
    const bool known = threads->FindMessage(data.peerId, messageId) != nullptr;
    bool complete = false;
    bool waiting = false;
    const int32_t counts[2] = {kOlderPageCount, kNewerPageCount};
    const int32_t directions[2] = {kTowardsOlder, kTowardsNewer};
    for (int side : {kOlderList, kNewerList}) {
        CommentSyncParams params;
        params.count = counts[side];
        params.sessionId = data.peerId;
        params.threadId = data.threadId;
        params.threadTime = data.detailPair;
        params.anchorId = messageId;
        params.anchorTime = known ? 0 : data.time;
        params.direction = directions[side];
        params.optionA = known ? 0 : 1;
        CommentSyncResult answer;
        if (!threads->SyncComments(params, answer)) continue;
        if (answer.flags & kPartialAnswer) {
            waiting |= RememberSyncRequest(pendingCommentRequests_[side], answer.requestId, answer.secondRequestId,
                                           messageId, false);
        } else {
            AddCommentRows(row, answer.commentIds);
            complete = true;
        }
    }
    if (waiting) {
        row->SetWaiting(true);
        row->StartWaitingTimeout();
    }
    if (complete) UpdateCommentExpanders(row, true);
}

void CSearchDetailController::AddCommentRows(CSearchDetailItemMessage* row, const IdList& commentIds) {
    IHostThreadData* threads = ThreadData();
    if (!threads) return;
    CSearchMessageData& data = row->GetData();
    if (IHostMessage* root = threads->FindMessage(data.peerId, data.threadId)) {
        CSearchDetailItemMessageContent* first = row->GetLineAt(0);
        const Text sender = ContextSenderText(root);
        const Text time = FormatMessageTimeMs(root->GetServerTimeMs());
        if (first && first != row->GetMainContent() && first->GetMessageId() == data.threadId) {
            first->SetTexts(Text(), sender, time, ContentLabelOf(root));
        } else {
            first = row->AddContextLine(sender, time, ContentLabelOf(root), 0);
        }
        FillContextLine(first, root, false);
    }
    for (const Text& id : commentIds) PlaceCommentRow(row, id);
    data.contextLoaded = row->GetLineCount() > 1 ? 1 : 0;
    row->SetWaiting(false);
    row->RefreshMainContent();
    row->NeedUpdate();
}

int CSearchDetailController::PlaceCommentRow(CSearchDetailItemMessage* row, const Text& commentId) {
    IHostThreadData* threads = ThreadData();
    CSearchMessageData& data = row->GetData();
    IHostMessage* comment = threads ? threads->FindMessage(data.peerId, commentId) : nullptr;
    if (!comment) return -2;
    const int64_t time = comment->GetServerTimeMs();
    const Text sender = ContextSenderText(comment);
    const Text timeText = FormatMessageTimeMs(time);
    CSearchDetailItemMessageContent* main = row->GetMainContent();
    for (int i = 0; i < row->GetRowCount(); ++i) {
        CSearchDetailItemMessageContent* line = row->GetLineAt(i);
        if (!line || (line->GetMessageId() != commentId && line->GetTime() != time)) continue;
        // The hit's own line keeps its texts and highlights.
        if (line != main) {
            line->SetTexts(Text(), sender, timeText, ContentLabelOf(comment));
            FillContextLine(line, comment, true);
        }
        return i;
    }
    // In time order among the comments; the thread's root stays first.
    int at = -1;
    for (int i = 0; i < row->GetRowCount(); ++i) {
        CSearchDetailItemMessageContent* line = row->GetLineAt(i);
        if (line && line->GetMessageId() != data.threadId && line->GetTime() > time) {
            at = i;
            break;
        }
    }
    CSearchDetailItemMessageContent* line = row->AddContextLine(sender, timeText, ContentLabelOf(comment), at);
    FillContextLine(line, comment, true);
    return at < 0 ? row->GetRowCount() - 1 : at;
}

void CSearchDetailController::UpdateCommentExpanders(CSearchDetailItemMessage* row, bool probe) {
    UpdateExpanderSide(row, true, probe);
    UpdateExpanderSide(row, false, probe);
    row->NeedUpdate();
}

void CSearchDetailController::UpdateExpanderSide(CSearchDetailItemMessage* row, bool earlier, bool probe) {
    IHostThreadData* threads = ThreadData();
    if (!threads) return;
    CSearchMessageData& data = row->GetData();
    // The comment lines: every content line but the thread's root.
    std::vector<int> comments;
    for (int i = 0; i < row->GetRowCount(); ++i) {
        CSearchDetailItemMessageContent* line = row->GetLineAt(i);
        if (line && line->GetMessageId() != data.threadId) comments.push_back(i);
    }
    if (comments.empty()) return;
    const int edgeIndex = earlier ? comments.front() : comments.back();
    CSearchDetailItemMessageContent* edge = row->GetLineAt(edgeIndex);
    const Text edgeId = edge->GetMessageId();
    const bool more = earlier ? threads->HasOlderComments(data.peerId, data.threadId, edgeId) != 0
                              : threads->HasNewerComments(data.peerId, data.threadId, edgeId) != 0;
    // The expander of this side: just before the first or after the last
    // comment line.
    const int expanderAt = earlier ? edgeIndex - 1 : edgeIndex + 1;
    const bool hasExpander = IsExpander(row->GetRowAt(expanderAt));
    if (!more) {
        if (hasExpander) row->RemoveRowAt(expanderAt);
        return;
    }
    if (probe) {
        CommentSyncParams params;
        params.count = kProbePageCount;
        params.sessionId = data.peerId;
        params.threadId = data.threadId;
        params.threadTime = data.detailPair;
        params.anchorId = edgeId;
        params.anchorTime = edge->GetTime();
        params.direction = earlier ? kTowardsOlder : kTowardsNewer;
        CommentSyncResult answer;
        if (threads->SyncComments(params, answer) && (answer.flags & kPartialAnswer))
            RememberSyncRequest(pendingCommentRequests_[earlier ? kOlderList : kNewerList], answer.requestId,
                                answer.secondRequestId, data.messageId, true);
    }
    if (!hasExpander) row->AddExpanderRow(earlier ? edgeIndex : -1, this);
}

void CSearchDetailController::OnExpand(CSearchDetailCommentExpandCollapseItem* expander) {
    IHostThreadData* threads = ThreadData();
    CSearchDetailItemMessage* row = expander ? FindMessageRow(expander->GetMessageId()) : nullptr;
    if (!threads || !row) return;
    CSearchMessageData& data = row->GetData();
    int expanderIndex = -1;
    for (int i = 0; i < row->GetRowCount(); ++i) {
        if (row->GetRowAt(i) == expander) expanderIndex = i;
    }
    if (expanderIndex < 0) return;
    const bool earlier = expanderIndex < row->IndexOfMainContent();
    // The comment line next to the expander anchors the page.
    CSearchDetailItemMessageContent* anchor = row->GetLineAt(earlier ? expanderIndex + 1 : expanderIndex - 1);
    if (!anchor) return;
    CommentSyncParams params;
    params.count = kExpanderPageCount;
    params.sessionId = data.peerId;
    params.threadId = data.threadId;
    params.threadTime = data.detailPair;
    params.anchorId = anchor->GetMessageId();
    const bool anchorKnown = threads->FindMessage(data.peerId, params.anchorId) != nullptr;
    params.anchorTime = anchorKnown ? 0 : anchor->GetTime();
    params.direction = earlier ? kTowardsOlder : kTowardsNewer;
    params.optionA = threads->FindMessage(data.peerId, data.threadId) ? 0 : 1;
    CommentSyncResult answer;
    if (!threads->SyncComments(params, answer)) return;
    if (answer.flags & kPartialAnswer) {
        RememberSyncRequest(pendingCommentRequests_[earlier ? kOlderList : kNewerList], answer.requestId,
                            answer.secondRequestId, data.messageId, false);
        return;
    }
    for (const Text& id : answer.commentIds) PlaceCommentRow(row, id);
    UpdateCommentExpanders(row, true);
    row->NeedUpdate();
}

void CSearchDetailController::OnCollapse(CSearchDetailCommentExpandCollapseItem* expander) { OnExpand(expander); }

// ---- Late answers ------------------------------------------------------------------------

void CSearchDetailController::OnThreadPageAnswer(const ThreadSyncParams*, const ThreadSyncResult* answer) {
    if (!answer) return;
    for (int side : {kOlderList, kNewerList}) {
        std::vector<PendingSyncRequest>& list = pendingThreadRequests_[side];
        for (size_t i = 0; i < list.size(); ++i) {
            if (!AnswersRequest(list[i], answer->requestId, answer->secondRequestId)) continue;
            const Text messageId = list[i].messageId;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // A part still to come keeps the request under its new ids.
            if (answer->flags & kPartialAnswer)
                RememberSyncRequest(list, answer->requestId, answer->secondRequestId, messageId, false);
            if (CSearchDetailItemMessage* row = FindMessageRow(messageId))
                AddContextRows(row, answer->messageIds, side == kOlderList);
            return;
        }
    }
}

void CSearchDetailController::OnCommentPageAnswer(const CommentSyncParams*, const CommentSyncResult* answer) {
    if (!answer) return;
    for (int side : {kOlderList, kNewerList}) {
        std::vector<PendingSyncRequest>& list = pendingCommentRequests_[side];
        for (size_t i = 0; i < list.size(); ++i) {
            if (!AnswersRequest(list[i], answer->requestId, answer->secondRequestId)) continue;
            const PendingSyncRequest entry = list[i];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            if (answer->flags & kPartialAnswer)
                RememberSyncRequest(list, answer->requestId, answer->secondRequestId, entry.messageId,
                                    entry.expanderRequest);
            CSearchDetailItemMessage* row = FindMessageRow(entry.messageId);
            if (!row) return;
            if (!entry.expanderRequest) AddCommentRows(row, answer->commentIds);
            UpdateCommentExpanders(row, false);
            return;
        }
    }
}

void CSearchDetailController::OnMessagesAround(const IdList* ids, const Text* messageId) {
    IHostThreadData* threads = ThreadData();
    CSearchDetailItemMessage* row = ids && messageId ? FindMessageRow(*messageId) : nullptr;
    if (!threads || !row) return;
    row->SetWaiting(false);
    CSearchMessageData& data = row->GetData();
    // Shown once: a second answer for the same hit adds nothing.
    if (data.contextLoaded) return;
    struct Known {
        Text id;
        IHostMessage* message;
        int64_t time;
    };
    std::vector<Known> sorted;
    for (const Text& id : *ids) {
        IHostMessage* message = threads->FindMessage(data.peerId, id);
        // Hidden messages never become context rows, nor take a place in
        // the window around the hit.
        if (message && (id == *messageId || message->IsDisplayable()))
            sorted.push_back(Known{id, message, message->GetServerTimeMs()});
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Known& a, const Known& b) { return a.time < b.time; });
    int hit = -1;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].id == *messageId) hit = static_cast<int>(i);
    }
    if (hit < 0) return;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    std::vector<Text> unknownSenders;
    int insertAt = std::max(0, row->IndexOfMainContent());
    const int from = std::max(0, hit - kCommentBefore);
    const int to = std::min(static_cast<int>(sorted.size()) - 1, hit + kCommentAfter);
    for (int i = from; i <= to; ++i) {
        IHostMessage* message = sorted[static_cast<size_t>(i)].message;
        if (i == hit) {
            data.expandedText = ContentLabelOf(message);
            if (data.expandedRanges.empty()) data.expandedRanges = BuildContextHighlights(row);
            insertAt = row->IndexOfMainContent() + 1;
            continue;
        }
        CSearchDetailItemMessageContent* line = row->AddContextLine(
            ContextSenderText(message), FormatMessageTimeMs(sorted[static_cast<size_t>(i)].time),
            ContentLabelOf(message), i < hit ? insertAt++ : -1);
        FillContextLine(line, message, false);
        const Text sender = message->GetSenderJid();
        if (messenger && !sender.IsEmpty() && !messenger->FindBuddy(sender, 0, 0)) unknownSenders.push_back(sender);
    }
    if (messenger && !unknownSenders.empty())
        messenger->RequestBuddyInfo(static_cast<int>(unknownSenders.size()), unknownSenders);
    data.contextLoaded = 1;
    row->RefreshMainContent();
    row->NeedUpdate();
}

// ---- Jump ----------------------------------------------------------------------------------

void CSearchDetailController::JumpToContext(int rowIndex) {
    CSearchDetailItemMessage* row = view_ ? view_->GetMessageItemAt(rowIndex) : nullptr;
    IPTUIChatManager* chat = GetChatUIManager();
    if (!row || !chat) return;
    const CSearchMessageData& data = row->GetData();
    ChatMessageItem item;
    item.sessionId = data.peerId;
    item.messageId = data.messageId;
    item.serverTimeMs = data.time;
    item.serverTime = data.time / 1000;
    item.isThreadReply = data.kind == 1 ? 1 : 0;
    item.threadId = data.threadId;
    item.threadSortTime = data.detailPair;
    item.searchInfo.keyword = data.detail2.IsEmpty() ? messageSearch_.keyword : data.detail2;
    item.searchInfo.matchKind = data.detailValue;
    item.searchInfo.matchText = messageSearch_.contextPrefix;
    item.searchInfo.matchContext = messageSearch_.contextSuffix;
    for (const auto& range : BuildContextHighlights(row))
        item.searchInfo.ranges.push_back(ChatSearchRange{range.first, range.second - range.first});
    if (chat->OpenSessionForMessage(item)) CloseView();
}
