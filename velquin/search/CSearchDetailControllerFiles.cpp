// The search view's files tab: shared files found locally and on the
// server, or the newest ones without a keyword, as file rows or as
// thumbnails in image mode, newest first, each file once, kept current as
// transfers progress and files go away.
#include <algorithm>
#include <new>
#include <set>

#include "Cmm/CmmTime.h"
#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/services/ChatFileHelpers.h"
#include "chat/services/FileEventKinds.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchDetailController.h"
#include "search/CSearchDetailPanel.h"
#include "search/MessageSearchText.h"
#include "search/SearchDetailTabs.h"
#include "search/SearchHighlightRanges.h"

namespace {

using Text = CSearchDetailController::Text;
using IdList = CSearchDetailController::IdList;

// Host file kinds never listed.
constexpr int kUnlistedFileKind = 6;
// A file hit's term that matched the file name.
constexpr int32_t kFileNameTerm = 1;
constexpr int32_t kFilePageSize = 99;
// The newest files listed without a keyword, and the most the server's
// further files fill the tab up to.
constexpr int32_t kRecentFileCount = 30;
constexpr size_t kMoreFilesLimit = 30;
constexpr int kFileTipLoading = 1;

ISessionService* FileSearchSessions() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? chat->GetSessionService() : nullptr;
}

// Whether the account offers the files tab now.
bool FilesOffered() {
    searchdetail::AvailabilityInput input;
    if (!ReadSearchAvailability(input)) return false;
    return searchdetail::ComputeTabAvailability(input).files;
}

int64_t NowMs() { return static_cast<int64_t>(Cmm::Time::Now().ToTimeT()) * 1000; }

// The file name a hit matched, with its ranges as UTF-16 positions in it
// (clamped to it; local answers count UTF-8 bytes).
struct MatchedName {
    Text text;
    SearchRanges ranges;
};

MatchedName MatchedNameOf(const HostFileSearchResult::Entry& entry, bool utf8) {
    MatchedName name;
    for (const HostFileSearchResult::Term& term : entry.terms) {
        if (term.kind != kFileNameTerm) continue;
        name.text = term.text;
        name.ranges = messagesearch::HitRangesInText(term.text, term.ranges, utf8);
    }
    return name;
}

}  // namespace

// ---- Starting -------------------------------------------------------------------------

bool CSearchDetailController::IsImageMode() const { return view_ && view_->GetFileTypeSelection() == 1; }

bool CSearchDetailController::IsFileUnavailable(const Text& fileId) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    void* file = files && !fileId.IsEmpty() ? GetHostFileObjectById(fileId) : nullptr;
    const bool unavailable = !file || files->GetFileObjectKind(file) == kUnlistedFileKind;
    ReleaseHostFileObject(file);
    return unavailable;
}

void CSearchDetailController::StartFileSearch() {
    if (!view_ || !GetHostMessengerFromUI() || !FilesOffered()) return;
    IHVSearchService* search = GetHostSearchService();
    if (!GetHostAppAPISlot22() || !search) return;
    ClearFileResults();
    MessageSearchState& state = messageSearch_;
    // The answers of the search this one replaces no longer count.
    serverFileRequestId_ = Text();
    localFileRequestId_ = Text();
    state.serverFilePending = 0;
    state.localFileRequestPending = 0;
    const Text keyword = GetKeyword();
    const Text sender = view_->GetFromFilterKey();
    if (keyword.IsEmpty() && sender.IsEmpty()) {
        ListRecentFiles();
        return;
    }
    const Text channel = view_->GetInFilterKey();
    state.localFileRequestPending = 1;
    const bool deferred = state.localSearchRunning != 0;
    // Without a running local message search the local file search goes
    // now; else once the message answer came.
    if (!deferred) SendLocalFileSearch(false);
    const bool localSent = !deferred && state.localFileRequestPending;

    FileSearchParams request;
    ISessionService* sessions = FileSearchSessions();
    if (!channel.IsEmpty()) {
        if (sessions && sessions->GetGroupById(channel)) {
            request.groupId = channel;
        } else {
            request.personId = channel;
            request.personScope = 1;
        }
    }
    request.keyword = keyword;
    request.pageSize = kFilePageSize;
    request.firstPage = 1;
    request.imageOnly = IsImageMode() ? 1 : 0;
    request.fixedOne = 1;
    request.senderId = sender;
    // A refused request leaves no id, so no earlier answer counts.
    Text serverId;
    const bool serverSent = search->StartFileSearch(request, serverId) != 0;
    serverFileRequestId_ = serverSent ? serverId : Text();
    state.serverFilePending = serverSent ? 1 : 0;
    const bool loading = serverSent || localSent || deferred;
    UpdateResultStatus(kSearchTabFiles, loading, !loading, false);
}

void CSearchDetailController::SendLocalFileSearch(bool update) {
    IHVSearchService* search = GetHostSearchService();
    if (!view_ || !GetHostMessengerFromUI() || !search) return;
    LocalSearchParams params;
    params.keyword = GetKeyword();
    params.maxCount = kFilePageSize;
    params.start = 0;
    params.sessionId = view_->GetInFilterKey();
    params.senderId = view_->GetFromFilterKey();
    params.mode = IsImageMode() ? 1 : 0;
    Text id;
    const bool sent = search->SearchFilesLocally(params, id) != 0;
    localFileRequestId_ = sent ? id : Text();
    if (!sent) messageSearch_.localFileRequestPending = 0;
    if (update) {
        const bool loading = sent || messageSearch_.serverFilePending;
        UpdateResultStatus(kSearchTabFiles, loading, !loading, false);
    }
}

void CSearchDetailController::ListRecentFiles() {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (!view_ || !files) return;
    const Text channel = view_->GetInFilterKey();
    const bool images = IsImageMode();
    std::vector<HostSharedFileRecord> records;
    int32_t more = 0;
    const int64_t now = NowMs();
    int answer = 0;
    if (images) {
        answer = channel.IsEmpty()
                     ? files->QueryAllImages(records, more, serverFileRequestId_, now, kRecentFileCount)
                     : files->QuerySessionImages(records, more, serverFileRequestId_, channel, now, kRecentFileCount);
    } else {
        answer = channel.IsEmpty()
                     ? files->QueryAllFiles(records, more, serverFileRequestId_, now, kRecentFileCount)
                     : files->QuerySessionFiles(records, more, serverFileRequestId_, channel, now, kRecentFileCount);
    }
    if (answer) {
        IdList ids;
        for (const HostSharedFileRecord& record : records) {
            if (!record.fileId.IsEmpty()) ids.push_back(record.fileId);
        }
        SortFilesNewestFirst(ids);
        if (images) view_->ShowImageWallPage();
        for (const Text& id : ids) {
            if (shownFileIds_.count(id)) continue;
            if (images) AddImageRow(id, -1);
            else if (!IsFileUnavailable(id)) AddFileRow(id, Text(), SearchRanges(), -1);
            else continue;
            shownFileIds_.insert(id);
        }
    }
    UpdateResultStatus(kSearchTabFiles, answer && more, false, false);
}

// ---- Answers ---------------------------------------------------------------------------

bool CSearchDetailController::ProcessFileResult(const SearchResultNotice& notice, const HostFileSearchResult* result) {
    if (!view_) return false;
    if (!IsCurrentRequest(serverFileRequestId_, notice.requestId) &&
        !IsCurrentRequest(localFileRequestId_, notice.requestId))
        return false;
    view_->HideTip(kSearchTabFiles);
    if (notice.resultCode != 0) {
        UpdateResultStatus(kSearchTabFiles, false, true, false);
        return false;
    }
    if (!result) return true;
    const bool local = IsCurrentRequest(localFileRequestId_, notice.requestId);
    std::vector<const HostFileSearchResult::Entry*> fresh;
    for (const HostFileSearchResult::Entry& entry : result->entries) {
        if (entry.fileId.IsEmpty() || !seenFileIds_.insert(entry.fileId).second) continue;
        fresh.push_back(&entry);
    }
    IdList ids;
    for (const HostFileSearchResult::Entry* entry : fresh) ids.push_back(entry->fileId);
    SortFilesNewestFirst(ids);
    if (IsImageMode()) {
        view_->ShowImageWallPage();
        for (const Text& id : ids) {
            if (shownFileIds_.count(id) || IsFileUnavailable(id)) continue;
            AddImageRow(id, -1);
            shownFileIds_.insert(id);
        }
        return true;
    }
    for (const Text& id : ids) {
        const auto it = std::find_if(fresh.begin(), fresh.end(),
                                     [&id](const HostFileSearchResult::Entry* entry) { return entry->fileId == id; });
        if (it == fresh.end() || shownFileIds_.count(id) || IsFileUnavailable(id)) continue;
        const MatchedName name = MatchedNameOf(**it, local);
        AddFileRow(id, name.text, name.ranges, -1);
        shownFileIds_.insert(id);
    }
    return true;
}

void CSearchDetailController::OnServerFileResult(const SearchResultNotice& notice) {
    if (!IsCurrentRequest(serverFileRequestId_, notice.requestId)) return;
    MessageSearchState& state = messageSearch_;
    const bool taken = ProcessFileResult(notice, notice.files);
    state.serverFilePending = 0;
    if (!taken || notice.resultCode != 0) return;
    const Text channel = view_ ? view_->GetInFilterKey() : Text();
    const Text sender = view_ ? view_->GetFromFilterKey() : Text();
    const Text& me = OwnId();
    const bool more = notice.files && notice.files->hasMore;
    const bool channelOfOther = !channel.IsEmpty() && channel.CompareNoCase(me.c_str()) != 0;
    if (more && !channelOfOther && (sender.IsEmpty() || sender.CompareNoCase(me.c_str()) == 0)) {
        state.fileMorePending = 1;
        UpdateResultStatus(kSearchTabFiles, true, false, false);
        SetTimerOn(fileDisplayTimer_, kDisplayMs, this);
        return;
    }
    UpdateResultStatus(kSearchTabFiles, state.localFileRequestPending != 0, false, false);
}

void CSearchDetailController::OnLocalFileResult(const SearchResultNotice& notice) {
    if (!IsCurrentRequest(localFileRequestId_, notice.requestId)) return;
    MessageSearchState& state = messageSearch_;
    const bool taken = ProcessFileResult(notice, notice.files);
    state.localFileRequestPending = 0;
    if (!taken || notice.resultCode != 0) return;
    UpdateResultStatus(kSearchTabFiles, state.serverFilePending != 0, false, false);
    if (state.serverFilePending && view_) view_->ShowTip(kSearchTabFiles, kFileTipLoading);
}

void CSearchDetailController::OnFileDisplayTimer() {
    MessageSearchState& state = messageSearch_;
    if (!state.fileMorePending) return;
    state.fileMorePending = 0;
    IHVSearchService* search = GetHostSearchService();
    const bool sent = view_ && search && search->SearchMoreFilesOnServer(GetKeyword(), serverFileRequestId_) != 0;
    if (sent) view_->ShowTip(kSearchTabFiles, kFileTipLoading);
    else UpdateResultStatus(kSearchTabFiles, false, false, false);
}

void CSearchDetailController::OnMoreServerFiles(int32_t code, const HostSharedFileAnswer* answer) {
    if (!view_ || code != 0 || !answer || answer->fileIds.empty()) return;
    if (!IsCurrentRequest(serverFileRequestId_, answer->requestId)) return;
    if (shownFileIds_.size() >= kMoreFilesLimit) return;
    view_->HideTip(kSearchTabFiles);
    const bool images = IsImageMode();
    for (const Text& id : answer->fileIds) {
        if (shownFileIds_.size() >= kMoreFilesLimit) break;
        if (id.IsEmpty() || shownFileIds_.count(id)) continue;
        if (images) {
            if (IsFileUnavailable(id)) continue;
            AddImageRow(id, FileInsertPosition(id));
        } else {
            if (IsFileUnavailable(id)) continue;
            AddFileRow(id, Text(), SearchRanges(), FileInsertPosition(id));
        }
        shownFileIds_.insert(id);
    }
    UpdateResultStatus(kSearchTabFiles, false, false, false);
}

// ---- Rows -------------------------------------------------------------------------------

void CSearchDetailController::AddFileRow(const Text& fileId, const Text& matchedText,
                                         const std::vector<std::pair<int, int>>& ranges, int index) {
    if (!view_) return;
    void* file = GetHostFileObjectById(fileId);
    CChatMsgInfoSharedFileItem* row = file ? view_->AddFileItem(file, this, view_->GetInFilterKey(), index) : nullptr;
    if (row) {
        row->SetFileId(fileId);
        row->SetFileMessage(file);
        if (!matchedText.IsEmpty()) row->HighlightKeywords(RangePieces(matchedText, ranges));
        // Others' files name their sharer: fetch one the messenger does not
        // know yet.
        IHVFileObjectProvider* files = GetHostAppAPISlot22();
        const Text owner = files ? files->GetFileObjectOwner(file) : Text();
        ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
        if (messenger && !owner.IsEmpty() && owner.CompareNoCase(OwnId().c_str()) != 0 &&
            GetFileOwnerName(file).IsEmpty())
            messenger->RequestBuddyInfo(1, std::vector<Text>{owner});
    }
    ReleaseHostFileObject(file);
}

void CSearchDetailController::AddImageRow(const Text& fileId, int index) {
    if (!view_) return;
    void* file = GetHostFileObjectById(fileId);
    CChatMsgInfoSharedImageItem* image =
        file ? view_->AddImageItem(file, this, view_->GetInFilterKey(), index) : nullptr;
    if (image) {
        image->SetFileId(fileId);
        image->SetImageMessage(file);
    }
    ReleaseHostFileObject(file);
}

void CSearchDetailController::SortFilesNewestFirst(IdList& ids) const {
    const Text channel = view_ ? view_->GetInFilterKey() : Text();
    std::vector<std::pair<int64_t, Text>> timed;
    timed.reserve(ids.size());
    for (const Text& id : ids) {
        void* file = GetHostFileObjectById(id);
        timed.emplace_back(file ? GetFileShareTime(file, channel) : 0, id);
        ReleaseHostFileObject(file);
    }
    std::stable_sort(timed.begin(), timed.end(),
                     [](const std::pair<int64_t, Text>& a, const std::pair<int64_t, Text>& b) {
                         return a.first > b.first;
                     });
    for (size_t i = 0; i < timed.size(); ++i) ids[i] = timed[i].second;
}

int CSearchDetailController::FileInsertPosition(const Text& fileId) const {
    if (!view_) return -1;
    const Text channel = view_->GetInFilterKey();
    void* file = GetHostFileObjectById(fileId);
    if (!file) return -1;
    const int64_t time = GetFileShareTime(file, channel);
    ReleaseHostFileObject(file);
    auto olderAt = [&](const Text& id) {
        void* other = GetHostFileObjectById(id);
        const bool older = other && GetFileShareTime(other, channel) < time;
        ReleaseHostFileObject(other);
        return older;
    };
    if (IsImageMode()) {
        CChatMsgInfoSharedImageWall* wall = view_->GetImageWall();
        for (int i = 0; wall && i < wall->GetImageCount(); ++i) {
            CChatMsgInfoSharedImageItem* image = wall->GetImageItemAt(i);
            if (image && olderAt(image->GetFileId())) return i;
        }
        return -1;
    }
    for (int i = 0; i < view_->GetResultRowCount(kSearchTabFiles); ++i) {
        CChatMsgInfoSharedFileItem* row = view_->GetFileItemAt(i);
        if (row && olderAt(row->GetFileId())) return i;
    }
    return -1;
}

// ---- Changes of shown files ------------------------------------------------------------

void CSearchDetailController::OnFileTransferStatus(const ChatActionRecord& record) {
    if (!view_ || currentTab_ != kSearchTabFiles) return;
    const Text& fileId = record.third.IsEmpty() ? record.second : record.third;
    if (fileId.IsEmpty()) return;
    const bool images = IsImageMode();
    void* file = GetHostFileObjectById(fileId);
    if (record.kind == FileEventKind::TransferProgress || record.kind == FileEventKind::TransferDone) {
        if (!images) {
            if (CChatMsgInfoSharedFileItem* row = view_->FindFileItem(fileId))
                row->UpdateTransferProgress(&record, file);
        }
    } else if (record.kind == FileEventKind::FileReplaced && file) {
        // The transfer finished: the row shows the file as it is now.
        if (images) {
            if (CChatMsgInfoSharedImageItem* image = view_->FindImageItem(fileId)) image->SetImageMessage(file);
        } else if (CChatMsgInfoSharedFileItem* row = view_->FindFileItem(fileId)) {
            row->SetFileMessage(file);
        }
    }
    ReleaseHostFileObject(file);
}

void CSearchDetailController::OnFileRemoved(const Text& firstId, const Text& secondId) {
    (void)secondId;
    if (!view_ || firstId.IsEmpty()) return;
    const bool removed = IsImageMode() ? view_->RemoveImageItem(firstId) : view_->RemoveFileItem(firstId);
    if (!removed) return;
    shownFileIds_.erase(firstId);
    UpdateResultStatus(kSearchTabFiles, false, false, true);
}

// ---- What the file and image rows ask ----------------------------------------------------

bool CSearchDetailController::CancelFileRequest(const Text& requestId, const Text& fileId) {
    return CancelSharedFileRequest(requestId, fileId);
}

void CSearchDetailController::ShareFileHere(const void* fileRecord) {
    const auto* record = static_cast<const HostSharedFileRecord*>(fileRecord);
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (!record || record->fileId.IsEmpty() || !files) return;
    Text shareId;
    files->ShareFile(record->fileId, std::set<Text>{record->sessionId}, shareId);
}

void CSearchDetailController::ShareFile(const Text& fileId) {
    HWND window = paintManager_ ? paintManager_->GetPaintWindow() : nullptr;
    if (fileId.IsEmpty() || !window) return;
    CHVWndContainer::GetInstance().ShowShareFileWindow(std::vector<Text>{fileId}, window);
}

bool CSearchDetailController::DownloadFile(const Text& fileId, const Text& path, Text& requestId) {
    return DownloadSharedFile(fileId, path, requestId);
}

bool CSearchDetailController::RequestThumbnail(const Text& fileId, Text& requestId) {
    return RequestSharedFileThumbnail(fileId, requestId);
}

void CSearchDetailController::OnFileRemovedFromSession(const Text& sessionId, const Text& fileId) {
    // The row asking may still be running: it goes once its call returned.
    fileRowsToRemove_.emplace_back(fileId, sessionId);
    SetTimerOn(fileRemoveTimer_, 0, this);
}

void CSearchDetailController::RemovePendingFileRows() {
    std::vector<std::pair<Text, Text>> rows;
    rows.swap(fileRowsToRemove_);
    for (const auto& row : rows) OnFileRemoved(row.first, row.second);
    if (!rows.empty()) UpdateResultStatus(kSearchTabFiles, false, false, false);
}
