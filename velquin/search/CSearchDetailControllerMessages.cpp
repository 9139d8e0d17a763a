// The messages tab: a local search first, its hits cached and shown in
// batches, then server pages; every hit cut to its window and highlighted.
#include <algorithm>

#include "host/HostServices.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchDetailController.h"
#include "search/CSearchDetailItemMessage.h"
#include "search/CSearchDetailItemMessageContent.h"
#include "search/CSearchDetailPanel.h"
#include "search/MessageSearchText.h"
#include "search/MessageTimeText.h"
#include "search/SearchDetailTabs.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using Text = CSearchDetailController::Text;

constexpr int kFirstBatch = 30;
constexpr int kTimerBatch = 70;
constexpr int kScrollBatch = 100;
// Rows the list may hold before the display timer waits for a scroll.
constexpr int kRowsBeforeScroll = 19;
constexpr int kOwnSenderText = 4024;
constexpr int kLoadingWithText = 2;
constexpr int kTipEnd = 0;

bool HasIds(const SearchMessageResult& hit) { return !hit.messageId.IsEmpty() && !hit.sessionId.IsEmpty(); }

}  // namespace

void CSearchDetailController::StartMessageSearch() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    searchdetail::AvailabilityInput offer;
    if (!view_ || !messenger || !ReadSearchAvailability(offer) || !searchdetail::ComputeTabAvailability(offer).messages)
        return;
    IHVSearchService* service = GetHostSearchService();
    if (!service) return;
    ClearMessageResults();
    KillTimerOf(messageDisplayTimer_);
    MessageSearchState& state = messageSearch_;
    state.keyword = GetKeyword();
    state.contextPrefix = Text();
    state.contextSuffix = Text();
    state.serverRequestId = Text();
    state.serverSearchIssued = 0;
    state.serverSearchWanted = state.keyword.GetLength() >= 2 ? 1 : 0;
    std::fill(std::begin(state.pageCursor), std::end(state.pageCursor), 0);
    // The order the view shows now, which the host may not have stored yet.
    state.sortOrder = searchdetail::SortOrderOfSelection(view_->GetSortOrderSelection());
    state.pageNumber = 0;
    state.pageFlag = state.sortOrder != 2 ? 1 : 0;
    state.fetchNextPage = 0;
    if (state.keyword.IsEmpty()) {
        state.localRequestId = Text();
        EndLocalMessageSearch();
        UpdateResultStatus(kSearchTabMessages, false, false, false);
        return;
    }
    if (SendLocalMessageSearch()) {
        state.localSearchRunning = 1;
        UpdateResultStatus(kSearchTabMessages, true, false, false);
    } else {
        // The earlier request's answer is stale now and clears nothing.
        EndLocalMessageSearch();
        SendServerSearchOrEnd();
    }
}

void CSearchDetailController::EndLocalMessageSearch() {
    if (!messageSearch_.localSearchRunning) return;
    messageSearch_.localSearchRunning = 0;
    if (messageSearch_.localFileRequestPending) SendLocalFileSearch(true);
}

bool CSearchDetailController::SendLocalMessageSearch() {
    IHVSearchService* service = GetHostSearchService();
    if (!service || !view_) return false;
    LocalSearchParams params;
    params.keyword = messageSearch_.keyword;
    params.maxCount = messagesearch::kLocalMaxCount;
    params.start = 0;
    params.sessionId = view_->GetInFilterKey();
    params.senderId = view_->GetFromFilterKey();
    params.mode = messageSearch_.sortOrder;
    messageCache_.Clear();
    cachedMessageCount_ = 0;
    // A refused request leaves no id, so no earlier answer counts.
    Text id;
    const int sent = service->SearchMessagesLocally(params, id);
    messageSearch_.localRequestId = sent ? id : Text();
    return sent != 0;
}

bool CSearchDetailController::SendServerMessageSearch() {
    IHVSearchService* service = GetHostSearchService();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    // A one-character keyword never goes to the server.
    if (!service || !view_ || messageSearch_.keyword.GetLength() < 2) return false;
    messagesearch::ServerPageInput input;
    input.keyword = messageSearch_.keyword;
    input.sortOrder = messageSearch_.sortOrder;
    input.currentSortOrder = searchdetail::SortOrderOfSelection(view_->GetSortOrderSelection());
    input.previousPage = messageSearch_.pageNumber;
    input.pageFlag = messageSearch_.pageFlag;
    std::copy(std::begin(messageSearch_.pageCursor), std::end(messageSearch_.pageCursor), std::begin(input.cursor));
    input.channelKey = view_->GetInFilterKey();
    input.channelIsGroup = !input.channelKey.IsEmpty() && messenger && messenger->GetGroup(input.channelKey);
    input.senderKey = view_->GetFromFilterKey();
    Text id;
    const int sent = service->SearchMessagesOnServer(messagesearch::BuildServerPageParams(input), id);
    messageSearch_.serverRequestId = sent ? id : Text();
    if (sent) view_->ShowTip(kSearchTabMessages, kLoadingWithText);
    return sent != 0;
}

void CSearchDetailController::SendServerSearchOrEnd() {
    if (SendServerMessageSearch()) {
        messageSearch_.serverSearchIssued = 1;
        messageSearch_.serverSearchWanted = 0;
        if (view_ && ResultCount(kSearchTabMessages) == 0) view_->ShowWaitingPage(kSearchTabMessages);
    } else {
        EndServerSearch();
    }
}

void CSearchDetailController::EndServerSearch() {
    if (!view_) return;
    // Rows already shown stay: the end of the search is told under them.
    if (ResultCount(kSearchTabMessages) == 0) {
        view_->HideTip(kSearchTabMessages);
        UpdateResultStatus(kSearchTabMessages, false, true, false);
        return;
    }
    UpdateResultStatus(kSearchTabMessages, false, false, false);
    view_->ShowTip(kSearchTabMessages, kTipEnd);
    AnnounceText(LoadResString(searchdetail::kSearchFailed).c_str());
}

void CSearchDetailController::CopyPageInfo(const HostMessageSearchResult& result) {
    MessageSearchState& state = messageSearch_;
    state.contextPrefix = result.contextPrefix;
    state.contextSuffix = result.contextSuffix;
    std::copy(std::begin(result.cursor), std::end(result.cursor), std::begin(state.pageCursor));
    state.serverSearchWanted = result.hasMore ? 1 : 0;
    state.pageFlag = result.pageFlag;
    state.pageNumber = result.pageNumber;
}

void CSearchDetailController::OnLocalMessageAnswer(const SearchResultNotice& notice) {
    MessageSearchState& state = messageSearch_;
    if (!view_ || !IsCurrentRequest(state.localRequestId, notice.requestId)) return;
    view_->HideTip(kSearchTabMessages);
    if (notice.resultCode == 0 && notice.messages) {
        messageCache_.Clear();
        messageCache_.Reserve(notice.messages->hits);
        for (const SearchMessageResult& hit : notice.messages->hits) {
            if (!HasIds(hit)) continue;
            // Ranges stay in UTF-8 bytes until the hit is shown: converting
            // all 9,999 texts held up the first rows.
            messageCache_.Add(hit);
        }
        cachedMessageCount_ = static_cast<int>(messageCache_.Size());
        CopyPageInfo(*notice.messages);
        if (DisplayCachedMessages(kFirstBatch) > 0) {
            view_->ShowResultPage(kSearchTabMessages);
            view_->SetResultTabCount(kSearchTabMessages, ResultCount(kSearchTabMessages));
        }
    }
    state.serverSearchWanted = state.keyword.GetLength() > 1 ? 1 : 0;
    state.pageFlag = 1;
    SetTimerOn(messageDisplayTimer_, kDisplayMs, this);
    // The local file search waited for this answer.
    EndLocalMessageSearch();
    // The count, and without hits: the wait for the server, or that there
    // are none.
    UpdateResultStatus(kSearchTabMessages, state.serverSearchWanted != 0, false, true);
}

void CSearchDetailController::OnServerMessageAnswer(const SearchResultNotice& notice) {
    MessageSearchState& state = messageSearch_;
    if (!view_ || !IsCurrentRequest(state.serverRequestId, notice.requestId)) return;
    view_->HideTip(kSearchTabMessages);
    if (notice.resultCode != 0 || !notice.messages) {
        EndServerSearch();
        return;
    }
    if (AddServerMessageRows(*notice.messages) > 0) {
        view_->ShowResultPage(kSearchTabMessages);
        view_->SetResultTabCount(kSearchTabMessages, ResultCount(kSearchTabMessages));
    }
    if (notice.messages->continuation && !IsOtherPersonFilter(view_->GetInFilterKey()) &&
        !IsOtherPersonFilter(view_->GetFromFilterKey()))
        state.fetchNextPage = 1;
    SetTimerOn(messageDisplayTimer_, kDisplayMs, this);
}

void CSearchDetailController::OnMessageDisplayTimer() {
    if (!view_) return;
    MessageSearchState& state = messageSearch_;
    if (!messageCache_.Empty() && DisplayCachedMessages(kTimerBatch) > 0) {
        view_->ShowResultPage(kSearchTabMessages);
        view_->SetResultTabCount(kSearchTabMessages, ResultCount(kSearchTabMessages));
    }
    if (state.fetchNextPage) {
        state.fetchNextPage = 0;
        IHVSearchService* service = GetHostSearchService();
        Text id;
        if (service && service->ContinueServerMessageSearch(state.keyword, id)) {
            state.serverRequestId = id;
            view_->ShowTip(kSearchTabMessages, kLoadingWithText);
            return;
        }
    }
    if (!state.serverSearchWanted) {
        UpdateResultStatus(kSearchTabMessages, false, false, false);
        view_->HideTip(kSearchTabMessages);
        return;
    }
    if (currentTab_ != kSearchTabMessages ||
        (!view_->IsLastRowVisible(kSearchTabMessages) && ResultCount(kSearchTabMessages) > kRowsBeforeScroll)) {
        UpdateResultStatus(kSearchTabMessages, false, false, false);
        return;
    }
    SendServerSearchOrEnd();
}

void CSearchDetailController::ShowMoreCachedMessages() {
    if (!view_) return;
    if (!view_->IsLastRowVisible(kSearchTabMessages) && view_->GetResultRowCount(kSearchTabMessages) > 0) return;
    const int taken = DisplayCachedMessages(kScrollBatch);
    if (taken > 0) {
        view_->ShowResultPage(kSearchTabMessages);
        view_->SetResultTabCount(kSearchTabMessages, ResultCount(kSearchTabMessages));
    }
    // The local answer decides about the server while it is awaited.
    if (taken < kScrollBatch && messageSearch_.serverSearchWanted && !messageSearch_.localSearchRunning)
        SendServerSearchOrEnd();
}

int CSearchDetailController::DisplayCachedMessages(int limit) {
    int taken = 0;
    while (taken < limit && !messageCache_.Empty()) {
        SearchMessageResult hit = messageCache_.TakeFront();
        ++taken;
        if (!view_ || IsBarrierBlockedSession(hit.sessionId)) continue;
        hit.ranges = messagesearch::HitRangesInText(hit.text, hit.ranges, true);
        SearchRanges ranges(hit.ranges.begin(), hit.ranges.end());
        int32_t flag = messagesearch::kNotCut;
        const Text snippet = messagesearch::MakeSnippet(hit.text, ranges, flag);
        if (AddMessageRow(hit, snippet, ranges, flag) && flag != messagesearch::kNotCut) {
            messageSearch_.contextPrefix = L"...";
            messageSearch_.contextSuffix = L"...";
        }
    }
    cachedMessageCount_ = static_cast<int>(messageCache_.Size());
    return taken;
}

int CSearchDetailController::AddServerMessageRows(const HostMessageSearchResult& result) {
    CopyPageInfo(result);
    int made = 0;
    for (const SearchMessageResult& hit : result.hits) {
        if (!HasIds(hit) || IsBarrierBlockedSession(hit.sessionId) || shownMessageIds_.count(hit.messageId)) continue;
        SearchMessageResult shown = hit;
        shown.ranges = messagesearch::HitRangesInText(hit.text, hit.ranges, false);
        const SearchRanges ranges(shown.ranges.begin(), shown.ranges.end());
        if (AddMessageRow(shown, shown.text, ranges, shown.cutFlag)) ++made;
    }
    return made;
}

CSearchDetailItemMessage* CSearchDetailController::AddMessageRow(const SearchMessageResult& hit, const Text& body,
                                                                 const SearchRanges& ranges, int32_t cutFlag) {
    if (!view_) return nullptr;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    const Text session = SessionNameOf(hit.sessionId);
    const Text sender = SenderTextOf(hit.senderId, Text());
    CSearchDetailItemMessage* row =
        view_->AddMessageItem(sender, FormatMessageTimeMs(hit.time), body, session, ranges);
    shownMessageIds_.insert(hit.messageId);
    if (!row) return nullptr;
    if (CSearchDetailItemMessageContent* line = row->GetMainContent()) {
        line->SetSessionId(hit.sessionId);
        line->SetMessageId(hit.messageId);
        line->SetTime(hit.time);
        line->SetTopLevel(hit.replyFlag == 0);
        IHostBuddy* buddy = messenger ? messenger->FindBuddy(hit.senderId, 0, 0) : nullptr;
        if (buddy) line->SetAvatar(buddy->GetJid(), buddy->GetPicturePath(), buddy->GetDisplayName());
    }
    const bool group = messenger && messenger->GetGroup(hit.sessionId);
    FillMessageRowData(hit, row, !group && hit.sessionId == OwnId());
    CSearchMessageData& data = row->GetData();
    data.collapsedRanges = ranges;
    data.detailValue = cutFlag;
    data.collapsedText = body;
    row->RefreshMainContent();
    row->NeedUpdate();
    return row;
}

void CSearchDetailController::FillMessageRowData(const SearchMessageResult& hit, CSearchDetailItemMessage* row,
                                                 bool useSender) {
    CSearchMessageData& data = row->GetData();
    data.messageId = hit.messageId;
    data.time = hit.time;
    data.peerId = useSender ? hit.senderId : hit.sessionId;
    data.detail2 = hit.matchedKeyword;
    data.collapsedRanges.assign(hit.ranges.begin(), hit.ranges.end());
    data.expandedRanges.assign(hit.ranges.begin(), hit.ranges.end());
    data.detailValue = hit.cutFlag;
    data.collapsedText = hit.text;
    data.expandedText = hit.text;
    data.threadId = hit.threadId;
    data.detailPair = hit.threadTime;
    data.kind = hit.replyFlag != 0 ? 1 : 0;
    data.senderId = hit.senderId;
    data.detail1 = hit.detail;
}

bool CSearchDetailController::IsBarrierBlockedSession(const Text& sessionId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger || sessionId.IsEmpty() || messenger->GetGroup(sessionId)) return false;
    IHostBuddy* buddy = messenger->FindBuddy(sessionId, 0, 0);
    return buddy && buddy->IsBarrierBlocked();
}

Text CSearchDetailController::SenderTextOf(const Text& senderId, const Text& fallback) {
    if (!senderId.IsEmpty() && senderId == OwnId()) return LoadResString(kOwnSenderText);
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (IHostBuddy* buddy = messenger && !senderId.IsEmpty() ? messenger->FindBuddy(senderId, 0, 0) : nullptr) {
        const Text name = buddy->GetDisplayName();
        if (!name.IsEmpty()) return name;
    }
    return fallback.IsEmpty() ? senderId : fallback;
}

Text CSearchDetailController::SessionNameOf(const Text& sessionId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostGroup* group = messenger && !sessionId.IsEmpty() ? messenger->GetGroup(sessionId) : nullptr;
    return group ? Text(group->GetName()) : Text();
}

bool CSearchDetailController::IsOtherPersonFilter(const Text& key) { return !key.IsEmpty() && key != OwnId(); }
