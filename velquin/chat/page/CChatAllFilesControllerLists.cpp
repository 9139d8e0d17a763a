// The all-files page's lists: pages of files backwards in time, the server
// fetch once the local pages run out, file search, and keeping each list in
// share-time order as files change.
#include <algorithm>
#include <new>

#include "Cmm/CmmTime.h"
#include "UIlib.h"
#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/page/CChatAllFilesController.h"
#include "chat/page/CChatAllFilesPanel.h"
#include "chat/page/SharedFileEvent.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/ChatFileHelpers.h"
#include "host/HostServices.h"
#include "host/IQumoMessenger.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// Host file kinds never listed.
constexpr int kHiddenFileKind = 6;
constexpr UINT kExhaustedWaitMs = 100;
constexpr int kNoResultsText = 20225;
constexpr int kSearchFailedText = 20233;
constexpr int kOneResultText = 11507;
constexpr int kResultsText = 11508;

// The history boundary (ms); 0 when the messenger gives none.
int64_t HistoryBoundary() {
    CChatDataManager* data = GetChatDataManager();
    int64_t boundary = 0;
    if (!data || !data->GetMessengerSlot215Value(boundary)) return 0;
    return boundary;
}

// A search of every shared file: the first page of 99, no image filter.
FileSearchParams SearchRequest(const Text& keyword) {
    FileSearchParams request;
    request.keyword = keyword;
    request.pageSize = 99;
    request.firstPage = 1;
    request.imageOnly = 0;
    request.fixedOne = 1;
    return request;
}

// The pieces of a file-name match the rows highlight: the ranged parts of
// its text (server ranges count UTF-16 units; ranges outside the text or
// reversed are dropped), or the whole text when it carries no range.
void AddMatchedPieces(const HostFileSearchResult::Term& term, std::vector<Text>& out) {
    if (term.ranges.empty()) {
        if (!term.text.IsEmpty()) out.push_back(term.text);
        return;
    }
    const int length = term.text.GetLength();
    for (const SearchRange& range : term.ranges) {
        const int start = std::max(0, static_cast<int>(range.first));
        const int end = std::min(length, static_cast<int>(range.second));
        if (start < end) out.push_back(term.text.Mid(start, end - start));
    }
}

}  // namespace

Text CChatAllFilesController::MyId() {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    return messenger ? messenger->GetMyJid() : Text();
}

bool CChatAllFilesController::IsListableFile(void* file) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (!file || !files) return false;
    Text name;
    return GetFileShareTime(file, Text()) / 1000 != 0 && files->GetFileObjectName(file, name) && !name.IsEmpty() &&
           !files->IsFileObjectWithdrawn(file) && files->GetFileObjectKind(file) != kHiddenFileKind;
}

bool CChatAllFilesController::IsMine(void* file) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    const Text me = MyId();
    return file && files && !me.IsEmpty() && files->GetFileObjectOwner(file).CompareNoCase(me) == 0;
}

CChatAllFilesController::Text CChatAllFilesController::OwnerShown(void* file) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    // The user's own files name no sender.
    return files && file && !IsMine(file) ? files->GetFileObjectOwner(file) : Text();
}

bool CChatAllFilesController::IsFileListable(const Text& fileId) {
    void* file = fileId.IsEmpty() ? nullptr : GetHostFileObjectById(fileId);
    const bool listable = IsListableFile(file);
    ReleaseHostFileObject(file);
    return listable;
}

bool CChatAllFilesController::IsOwnFile(const Text& fileId) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    void* file = files && !fileId.IsEmpty() ? GetHostFileObjectById(fileId) : nullptr;
    const bool own = IsMine(file);
    ReleaseHostFileObject(file);
    return own;
}

void CChatAllFilesController::ResetLists() {
    initialLoadPending = 1;
    for (TabState& tab : tabs) {
        tab.endReached = tab.awaitingServer = tab.serverFetchUsed = 0;
        tab.cursorTimeMs = 0;
        tab.firstPage = 1;
        tab.requestId = Text();
    }
    exhaustedTabs = 0;
    KillTimerOf(exhaustTimer);
}

void CChatAllFilesController::FullReset() {
    for (int tab : {kMyFilesTab, kAllFilesTab}) {
        tabs[tab].keys.Clear();
        if (panel) {
            panel->ScrollToTop(tab);
            panel->ClearTab(tab);
        }
    }
    for (UINT_PTR* timer : {&loadTimer, &searchTimer, &refreshTimer}) KillTimerOf(*timer);
    ResetLists();
    StartInitialLoad();
}

void CChatAllFilesController::RefreshSince(int64_t time) {
    CChatDataManager* data = GetChatDataManager();
    if (!panel || !data) return;
    // Both lists show what they hold; a list left empty shows its info.
    (void)time;
    RefreshTabs();
}

int CChatAllFilesController::FetchTabPage(int tab, bool fromServer) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (!files || (tab != kMyFilesTab && tab != kAllFilesTab)) return 0;
    TabState& state = tabs[tab];
    const int64_t before = state.firstPage ? Cmm::Time::Now().ToTimeT() * 1000 : state.cursorTimeMs;
    std::vector<HostSharedFileRecord> records;
    int32_t more = 0;
    const Text me = MyId();
    if (fromServer) {
        if (files->QuerySessionFiles(records, more, state.requestId, me, before, kPageSize)) state.serverFetchUsed = 1;
    } else if (tab == kMyFilesTab) {
        files->QueryOwnFiles(records, more, state.requestId, me, before, kPageSize);
    } else {
        files->QueryAllFiles(records, more, state.requestId, before, kPageSize);
    }
    if (records.empty() && !more) state.endReached = 1;
    if (panel) {
        panel->AddStatusRow(tab, CChatAllFilesPanel::kLoadingRow);
        panel->RemoveStatusRow(tab, CChatAllFilesPanel::kLoadMoreRow);
    }
    for (const HostSharedFileRecord& record : records) {
        const bool own = !me.IsEmpty() && record.ownerId.CompareNoCase(me) == 0;
        AddListableFile(own ? Text() : record.ownerId, record.fileId, tab, nullptr);
    }
    if (!more) {
        if (panel) panel->RemoveStatusRow(tab, CChatAllFilesPanel::kLoadingRow);
        state.requestId = Text();
    } else {
        state.awaitingServer = 1;
    }
    state.firstPage = 0;
    RefreshTabs();
    return 1;
}

void CChatAllFilesController::LoadNextPage(int tab) {
    if (tab != kMyFilesTab && tab != kAllFilesTab) return;
    const TabState& state = tabs[tab];
    if (!panel || !state.requestId.IsEmpty() || state.endReached || state.awaitingServer) return;
    // A tab whose local pages ran out is checked again by its timer.
    if (exhaustedTabs & (1u << tab)) return;
    if (panel->HasStatusRow(tab, CChatAllFilesPanel::kLoadingRow) ||
        panel->HasStatusRow(tab, CChatAllFilesPanel::kOlderFilesTip))
        return;
    FetchTabPage(tab, state.serverFetchUsed != 0);
}

void CChatAllFilesController::OnFetchAnswer(const HostSharedFileAnswer& answer, bool failed) {
    int tab = -1;
    for (int i : {kMyFilesTab, kAllFilesTab})
        if (!answer.requestId.IsEmpty() && tabs[i].requestId.CompareNoCase(answer.requestId) == 0) tab = i;
    if (tab < 0) return RefreshTabs();
    TabState& state = tabs[tab];
    state.awaitingServer = 0;
    state.requestId = Text();
    if (panel) panel->RemoveStatusRow(tab, CChatAllFilesPanel::kLoadingRow);
    if (failed) {
        // Nothing came: the link lets the user try again.
        if (answer.fileIds.empty() && panel) panel->AddStatusRow(tab, CChatAllFilesPanel::kLoadMoreRow);
        return RefreshTabs();
    }
    const Text me = MyId();
    const Text owner = answer.ownerId.CompareNoCase(me) == 0 ? Text() : answer.ownerId;
    // An answer for all files names no owner: each file names its own.
    for (const Text& id : answer.fileIds) AddListableFile(owner, id, tab, nullptr, answer.ownerId.IsEmpty());
    state.cursorTimeMs = answer.nextBeforeMs;
    if (state.cursorTimeMs == 0) LocalPagesExhausted(tab);
    RefreshTabs();
}

void CChatAllFilesController::LocalPagesExhausted(int tab) {
    TabState& state = tabs[tab];
    if (HistoryBoundary() <= 0 || state.serverFetchUsed) {
        state.endReached = 1;
        return;
    }
    // The boundary may still be moving: read again a little later, without
    // holding up the UI thread.
    exhaustedTabs |= 1u << tab;
    SetTimerOn(exhaustTimer, kExhaustedWaitMs, this);
}

void CChatAllFilesController::OnExhaustTimer() {
    const unsigned waiting = exhaustedTabs;
    exhaustedTabs = 0;
    for (int tab : {kMyFilesTab, kAllFilesTab}) {
        if (!(waiting & (1u << tab))) continue;
        TabState& state = tabs[tab];
        const int64_t boundary = HistoryBoundary();
        if (boundary <= 0 || state.serverFetchUsed || !state.requestId.IsEmpty() || state.awaitingServer) {
            if (boundary <= 0 || state.serverFetchUsed) state.endReached = 1;
            continue;
        }
        state.cursorTimeMs = boundary;
        FetchTabPage(tab, true);
    }
    RefreshTabs();
}

void CChatAllFilesController::RefreshTabs() {
    if (!panel || !GetChatDataManager()) return;
    const int64_t boundary = HistoryBoundary();
    for (int tab : {kMyFilesTab, kAllFilesTab}) {
        if (boundary > 0 && tabs[tab].endReached) {
            panel->RemoveStatusRow(tab, CChatAllFilesPanel::kOlderFilesTip);
            panel->AddStatusRow(tab, CChatAllFilesPanel::kOlderFilesTip);
        }
        if (tabs[tab].keys.empty()) panel->ShowTabList(tab, false);
    }
}

void CChatAllFilesController::ShowTabAndList(int tab) {
    if (!panel) return;
    panel->ShowTab(tab);
    panel->ShowTabList(tab, !tabs[tab].keys.empty());
}

bool CChatAllFilesController::AddFileRow(const Text& owner, const Text& fileId, int tab,
                                         const std::vector<Text>* highlightTerms) {
    void* file = fileId.IsEmpty() ? nullptr : GetHostFileObjectById(fileId);
    const bool added = PlaceFile(owner, fileId, file, tab, highlightTerms);
    ReleaseHostFileObject(file);
    return added;
}

bool CChatAllFilesController::AddListableFile(const Text& owner, const Text& fileId, int tab,
                                              const std::vector<Text>* highlightTerms, bool ownerOfFile) {
    void* file = fileId.IsEmpty() ? nullptr : GetHostFileObjectById(fileId);
    bool added = false;
    if (IsListableFile(file)) added = PlaceFile(ownerOfFile ? OwnerShown(file) : owner, fileId, file, tab, highlightTerms);
    ReleaseHostFileObject(file);
    return added;
}

bool CChatAllFilesController::PlaceFile(const Text& owner, const Text& fileId, void* file, int tab,
                                        const std::vector<Text>* highlightTerms) {
    if (fileId.IsEmpty() || tab < 0 || tab >= kTabCount) return false;
    if (tab == kMyFilesTab && !IsMine(file)) return false;
    TabState& state = tabs[tab];
    const bool wasEmpty = state.keys.empty();
    // The key keeps the share time it is placed by.
    const int64_t shareTime = file ? GetFileShareTime(file, Text()) : SharedFileKey::kUnknownTime;
    state.keys.RemoveFile(fileId);
    state.keys.Add(fileId, owner, shareTime);
    if (!panel) return true;
    if (CChatMsgInfoSharedFileItem* old = panel->FindFileRow(tab, fileId, Text())) panel->RemoveFileRow(tab, old);
    // Of thousands of rows a few show: each builds its controls when placed
    // in view.
    auto* row = file ? new (std::nothrow) CChatMsgInfoSharedFileItem(paintManager, this, this, true) : nullptr;
    if (row) {
        row->SetSharePanel(this);
        row->SetSection(kInfoFiles);
        row->SetItemKind(kInfoRowFile);
        row->SetSessionId(owner);
        row->SetFileId(fileId);
        row->shareTime = shareTime;
        if (panel->InsertFileRow(row, tab, static_cast<int>(state.keys.IndexOf(fileId, owner)))) {
            // The sender line names others only; the user's own rows get
            // theirs when the senders are filled in.
            if (!owner.IsEmpty()) row->senderName = GetFileOwnerName(file);
            row->SetFileMessage(file);
            if (highlightTerms) row->HighlightKeywords(*highlightTerms);
        } else {
            delete row;
        }
    }
    if (wasEmpty) panel->ShowTabList(tab, true);
    return true;
}

const SharedFileKey* CChatAllFilesController::FindFileKey(int tab, const Text& fileId) const {
    for (const SharedFileKey& key : tabs[tab].keys)
        if (key.fileId.CompareNoCase(fileId) == 0) return &key;
    return nullptr;
}

void CChatAllFilesController::RemoveFromTab(const Text& fileId, int tab) {
    tabs[tab].keys.RemoveFile(fileId);
    if (!panel) return;
    if (CChatMsgInfoSharedFileItem* row = panel->FindFileRow(tab, fileId, Text())) panel->RemoveFileRow(tab, row);
    if (tabs[tab].keys.empty()) panel->ShowTabList(tab, false);
}

void CChatAllFilesController::ReplaceRow(const Text& fileId, const Text& key2, int tab) {
    CChatMsgInfoSharedFileItem* row = panel ? panel->FindFileRow(tab, fileId, key2) : nullptr;
    if (!row) return;
    const Text id = row->GetFileId(), owner = row->sessionId;
    const std::vector<Text> terms = row->highlightTerms;
    tabs[tab].keys.RemoveFile(id);
    AddFileRow(owner, id, tab, terms.empty() ? nullptr : &terms);
}

void CChatAllFilesController::AddOrRefreshRow(const Text& fileId, int tab) {
    if (CChatMsgInfoSharedFileItem* row = panel ? panel->FindFileRow(tab, fileId, Text()) : nullptr) {
        void* file = GetHostFileObjectById(fileId);
        if (file) row->SetFileMessage(file);
        ReleaseHostFileObject(file);
        return;
    }
    AddListableFile(Text(), fileId, tab, nullptr, true);
}

void CChatAllFilesController::OnFileEvent(const ChatActionRecord& record, void* /*file*/) {
    const SharedFileEvent event = SharedFileEventOf(record);
    const Text& id = event.fileId;
    auto inEveryTab = [&](void (CChatAllFilesController::*step)(const Text&, int)) {
        for (int tab = 0; tab < kTabCount; ++tab) (this->*step)(id, tab);
    };
    auto reshare = [&]() {
        if (IsOwnFile(id)) {
            RemoveFromTab(id, kMyFilesTab);
            AddOrRefreshRow(id, kMyFilesTab);
        }
        RemoveFromTab(id, kAllFilesTab);
        AddOrRefreshRow(id, kAllFilesTab);
    };
    switch (event.kind) {
    case FileEventKind::FileDeleted:
    case FileEventKind::RemovedByUser: inEveryTab(&CChatAllFilesController::RemoveFromTab); break;
    case FileEventKind::FileReplaced:
    case FileEventKind::FileUpdated:
        for (int tab = 0; tab < kTabCount; ++tab) ReplaceRow(id, event.secondId, tab);
        break;
    case FileEventKind::SharedToSession:
        if (IsOwnFile(id)) {
            RemoveFromTab(id, kMyFilesTab);
            AddOrRefreshRow(id, kMyFilesTab);
        }
        AddOrRefreshRow(id, kAllFilesTab);
        break;
    case FileEventKind::FileAdded:
    case FileEventKind::FileRestored: reshare(); break;
    case FileEventKind::FilesRelisted:
        reshare();
        if (panel && panel->FindFileRow(kSearchFilesTab, id, Text())) {
            RemoveFromTab(id, kSearchFilesTab);
            AddOrRefreshRow(id, kSearchFilesTab);
        }
        break;
    case FileEventKind::FileChanged:
    case FileEventKind::RemovedFromSessions: {
        void* file = GetHostFileObjectById(id);
        for (int tab = 0; tab < kTabCount; ++tab) {
            if (file) ReplaceRow(id, Text(), tab);
            else RemoveFromTab(id, tab);
        }
        ReleaseHostFileObject(file);
        RefreshTabs();
        break;
    }
    case FileEventKind::TransferProgress:
    case FileEventKind::TransferStatus:
    case FileEventKind::TransferDone: {
        void* file = GetHostFileObjectById(id);
        if (event.kind == FileEventKind::TransferDone && file)
            for (int tab = 0; tab < kTabCount; ++tab) ReplaceRow(id, event.secondId, tab);
        for (int tab = 0; tab < kTabCount && panel; ++tab)
            if (CChatMsgInfoSharedFileItem* row = panel->FindFileRow(tab, id, event.secondId))
                row->UpdateTransferProgress(&record, file);
        ReleaseHostFileObject(file);
        break;
    }
    case FileEventKind::DownloadProgress: {
        if (record.a < 100) break;
        void* file = GetHostFileObjectById(id);
        if (file) {
            ReplaceRow(id, event.secondId, kMyFilesTab);
        } else if (FindFileKey(kMyFilesTab, id)) {
            // Without its object the owner is unknown; my files holds only
            // the user's own files.
            RemoveFromTab(id, kMyFilesTab);
            AddOrRefreshRow(id, kMyFilesTab);
        }
        ReleaseHostFileObject(file);
        break;
    }
    default: break;
    }
}

void CChatAllFilesController::Search(const Text& keyword) {
    IHVSearchService* search = GetHostSearchService();
    if (!search || !search->StartFileSearch(SearchRequest(keyword), tabs[kSearchFilesTab].requestId)) return;
    tabs[kSearchFilesTab].keys.Clear();
    if (panel) panel->ShowSearchStatus(true, Text());
    ShowTabAndList(kSearchFilesTab);
}

void CChatAllFilesController::OnSearchResult(const HostFileSearchResult& result) {
    const Text& pending = tabs[kSearchFilesTab].requestId;
    if (pending.IsEmpty() || result.requestId.CompareNoCase(pending) != 0) return;
    if (!panel) return;
    if (result.error) {
        panel->ShowSearchStatus(false, LoadResString(kSearchFailedText));
        AnnounceText(LoadResString(kSearchFailedText).c_str());
        return;
    }
    panel->ShowSearchStatus(false, Text());
    const Text me = MyId();
    int added = 0;
    for (const HostFileSearchResult::Entry& entry : result.entries) {
        std::vector<Text> terms;
        for (const HostFileSearchResult::Term& term : entry.terms)
            if (term.kind == 1) AddMatchedPieces(term, terms);
        const Text owner = entry.ownerId.CompareNoCase(me) == 0 ? Text() : entry.ownerId;
        if (AddListableFile(owner, entry.fileId, kSearchFilesTab, &terms)) ++added;
    }
    if (added == 0) {
        Text text;
        text.Format(LoadResString(kNoResultsText).c_str(), searchKeyword.c_str());
        panel->ShowSearchStatus(false, text);
    }
    Announce(added);
}

void CChatAllFilesController::Announce(int count) {
    Text text;
    if (count == 0) {
        text.Format(LoadResString(kNoResultsText).c_str(), searchKeyword.c_str());
    } else if (count == 1) {
        text.Format(LoadResString(kOneResultText).c_str(), searchKeyword.c_str());
    } else {
        text = LoadResString(kResultsText);
        text.Replace(L"%1", std::to_wstring(count).c_str());
        text.Replace(L"%2", searchKeyword.c_str());
    }
    AnnounceText(text.c_str());
}
