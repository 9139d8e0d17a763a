#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"
#include "chat/services/CVisibleRowsPresence.h"
#include "host/HostSearchRecords.h"
#include "menu/IDrawMenu.h"
#include "notification/INotifcationHandler.h"
#include "search/CSeachDetailEventHandler.h"
#include "search/CSearchContactsItemEventHandler.h"
#include "search/IExpandCollapseCallBack.h"
#include "search/SearchDetailStatus.h"
#include "search/SearchHighlightRanges.h"
#include "search/SearchHitCache.h"
#include "search/SearchResultTab.h"

class CSearchContactsItem;
class CSearchDetailPanel;
class IHostBuddy;
class IHostGroup;
struct HostFileSearchResult;
struct SearchResultNotice;
struct ChatActionRecord;
struct SessionNoticeRecord;
struct HostSharedFileAnswer;
class CSearchDetailItemMessage;
class CSearchDetailItemMessageContent;
class IHostMessage;
struct CommentSyncParams;
struct CommentSyncResult;
struct ThreadSyncParams;
struct ThreadSyncResult;

// Where the message search stands: its request ids, keyword and paging.
struct MessageSearchState {
    Cmm::CStringT<wchar_t> serverRequestId;
    Cmm::CStringT<wchar_t> localRequestId;
    Cmm::CStringT<wchar_t> keyword;
    Cmm::CStringT<wchar_t> cursor;
    bool hasMore = false;
    // Paging of the server search, as the last page gave it.
    int32_t serverSearchIssued = 0;
    Cmm::CStringT<wchar_t> contextPrefix;
    Cmm::CStringT<wchar_t> contextSuffix;
    int32_t pageCursor[4] = {0, 0, 0, 0};
    int32_t serverSearchWanted = 0;
    int32_t pageFlag = 1;
    int32_t pageNumber = 0;
    int32_t sortOrder = 1;
    int32_t fetchNextPage = 0;
    // Shared with the file search.
    int32_t fileMorePending = 0;
    int32_t localFileRequestPending = 0;
    int32_t localSearchRunning = 0;
    int32_t serverFilePending = 0;
};

// A thread or comment page asked of the host, kept until its answer.
struct PendingSyncRequest {
    Cmm::CStringT<wchar_t> requestId;
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> threadId;
    int rowIndex = -1;
    Cmm::CStringT<wchar_t> secondRequestId;
    // The hit whose context the page brings.
    Cmm::CStringT<wchar_t> messageId;
    // Asked by the comment expanders' probe: its answer re-checks them.
    bool expanderRequest = false;
};

// The search detail view's controller (child 10833 of the main frame): runs
// the searches the user starts from the view in its three tabs, sends them
// to the host's search service, matches each answer to the latest request
// of its kind by id (without case: a newer request simply replaces the id,
// so an older answer changes nothing) and keeps each tab's status, count
// and page in step. UI thread only.
class CSearchDetailController : public CPTUIControllerBase,
                                public CSeachDetailEventHandler,
                                public CSearchContactsItemEventHandler,
                                public INotifcationHandler,
                                public ISharePanel,
                                public Cmm::CTimerProc,
                                public IExpandCollapseCallBack,
                                public IDrawMenuSink {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using IdSet = std::set<Text>;
    using IdList = std::vector<Text>;

    static constexpr int32_t kControllerId = 10833;
    // The contact request id the search manager gives when it sent nothing.
    static constexpr const wchar_t* kDefaultLocalRequest = L"default_local_req";
    static constexpr UINT kPresenceMs = 500;
    static constexpr UINT kSearchDelayMs = 500;
    static constexpr UINT kDisplayMs = 200;
    static constexpr UINT kContactBatchMs = 200;
    static constexpr UINT kSyncTimeoutMs = 15000;

    explicit CSearchDetailController(CPTUIControllerBase* parent);
    ~CSearchDetailController() override;

    // The view layout's own controls ("FilterView", "TCombo",
    // "ComboListItem", "NewAvatarUI", "SearchImageWall", "Indicator",
    // "ListEx"); null for any other name.
    DuiLib::CControlUI* CreateControlEx(LPCTSTR className, DuiLib::CMarkupNode* node) override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override;
    // Creates the panel once (later calls give the same one) and binds it.
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;
    CSearchDetailPanel* GetPanel() const { return view_; }

    // CSeachDetailEventHandler.
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;
    void OnResultTabSelected(int tab) override;
    void OnSearchTextChanged(const Text& text) override;
    void OnLimitChannelChecked(bool checked) override;
    void Search(bool messages, bool files, bool contacts) override;
    void OnFilterKeywordChanged(const Text& keyword, int inList) override;
    void SetThreadContextVisible(int rowIndex, bool visible) override;
    void OnResultListScrolled() override;
    void JumpToContext(int rowIndex) override;
    void OnChannelFilterSelected() override;
    void OnFilterZoneExpanded(bool expanded) override;
    void OnCloseRequested() override;
    void OnSortOrderChanged() override;

    // INotifcationHandler.
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // 260: whether one of the view's filter drop-downs is open.
    int OnQueryNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // CSearchContactsItemEventHandler: what the contact rows ask.
    void UpdateContactActions(const Text& id, int index, bool shown) override;
    void ChatWithContact(const Text& id) override;
    void MeetWithContact(const Text& id) override;
    void CallContactNumber(const Text& id) override;
    void ShowContactMenu(int index, const Text& id, int atRow) override;
    bool CanVideoCallContact(const Text& id) override;

    // IDrawMenuSink: a contact row's menu gives its chosen command to the
    // view events (command 87 closes the view).
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

    // ISharePanel: what the file and image rows ask.
    bool CancelFileRequest(const Text& requestId, const Text& fileId) override;
    void ShareFileHere(const void* fileRecord) override;
    void ShareFile(const Text& fileId) override;
    bool DownloadFile(const Text& fileId, const Text& path, Text& requestId) override;
    bool RequestThumbnail(const Text& fileId, Text& requestId) override;
    void OnFileRemovedFromSession(const Text& sessionId, const Text& fileId) override;

    // The local file search, sent now or (update set) once the local
    // message search answered.
    void SendLocalFileSearch(bool update);
    // Whether the files tab may list the file: the host knows it and it is
    // not of the kind kept out of lists.
    static bool IsFileUnavailable(const Text& fileId);
    // Whether the files tab shows thumbnails (the file-type filter's second
    // entry).
    bool IsImageMode() const;
    // The filters' lists: candidates for the From (0) or In (1) filter
    // that match the typed keyword, without the user and the ids the host
    // does not let be chosen.
    void FillFilterList(const Text& keyword, const IdList& ids, bool channelList);
    void UpdateLimitChannelRow();

    // Cmm::CTimerProc: every timer of the controller.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // IExpandCollapseCallBack: a comment expander of a thread hit asks for
    // earlier or later comments.
    void OnExpand(CSearchDetailCommentExpandCollapseItem* row) override;
    void OnCollapse(CSearchDetailCommentExpandCollapseItem* row) override;

    // A tab's status tip, title count and page after a change of its
    // results.
    void UpdateResultStatus(int tab, bool loading, bool failed, bool quiet);
    void AnnounceResultStatus(const Text& keyword, int count);
    void UpdateRecentLabel();
    void ApplyCurrentTab();
    void CloseView();
    void ClearMessageResults();
    void ClearFileResults();
    void ClearContactResults();

    // Whether an answer's request id is the one outstanding: equal without
    // case, and not empty.
    static bool IsCurrentRequest(const Text& outstanding, const Text& answered);

    int GetCurrentTab() const { return currentTab_; }
    // The view's trimmed search text (empty without view).
    Text GetKeyword() const;
    // The searches' request ids as the tabs' searches write them.
    MessageSearchState& GetMessageSearchState() { return messageSearch_; }
    Text& ServerFileRequestId() { return serverFileRequestId_; }
    Text& LocalFileRequestId() { return localFileRequestId_; }
    Text& ContactRequestId() { return contactRequestId_; }
    const CVisibleRowsPresence& GetPresence() const { return presence_; }
    const IdSet& GetShownFileIds() const { return shownFileIds_; }
    const IdSet& GetShownContactIds() const { return shownContactIds_; }
    const IdList& GetPendingContactIds() const { return pendingContactIds_; }
    const IdList& GetRestrictedContactIds() const { return restrictedIds_; }
    const Text& GetPendingChannelLookup() const { return pendingChannelLookup_; }
    const Text& GetPendingSenderLookup() const { return pendingSenderLookup_; }
    UINT_PTR GetContactTimer() const { return contactTimer_; }
    UINT_PTR GetFileDisplayTimer() const { return fileDisplayTimer_; }
    UINT_PTR GetSearchDelayTimer() const { return searchDelayTimer_; }
    UINT_PTR GetPresenceTimer() const { return presenceTimer_; }
    UINT_PTR GetMessageDisplayTimer() const { return messageDisplayTimer_; }
    UINT_PTR GetSyncTimeoutTimer() const { return syncTimeoutTimer_; }
    // Local message hits not yet shown.
    size_t GetCachedMessageCount() const { return messageCache_.Size(); }
    size_t GetPendingSyncCount() const;

private:
    // The searches of each tab, started by Search.
    void StartMessageSearch();
    void StartFileSearch();
    void StartContactSearch();
    // What each answer brings to its tab.
    void OnServerFileResult(const SearchResultNotice& notice);
    void OnLocalFileResult(const SearchResultNotice& notice);
    bool ProcessFileResult(const SearchResultNotice& notice, const HostFileSearchResult* result);
    void OnMoreServerFiles(int32_t code, const HostSharedFileAnswer* answer);
    void OnFileTransferStatus(const ChatActionRecord& record);
    void OnFileRemoved(const Text& firstId, const Text& secondId);
    void OnFileDisplayTimer();
    void ListRecentFiles();
    void AddFileRow(const Text& fileId, const Text& matchedText, const std::vector<std::pair<int, int>>& ranges,
                    int index);
    void AddImageRow(const Text& fileId, int index);
    int FileInsertPosition(const Text& fileId) const;
    void SortFilesNewestFirst(IdList& ids) const;
    void RemovePendingFileRows();
    // Contacts.
    void AddContactBatch(int limit);
    void OnContactBatchTimer();
    void AddPersonRow(IHostBuddy* buddy, const Text& keyword, const Text& ownId);
    void AddGroupRow(IHostGroup* group, const Text& keyword);
    // The person row's name, marks, avatar and detail; with `fetchUnnamed`
    // the host is asked for a buddy it gives no name yet.
    // The screen point (logical pixels) at the centre of contact row `index`.
    bool ContactRowCentre(int index, POINT& point);
    void ApplyPersonLook(CSearchContactsItem* row, IHostBuddy* buddy, const Text& ownId, bool fetchUnnamed);
    void OnDirectoryResult(int32_t code, const SessionNoticeRecord* record);
    bool AddDirectoryResults(const Text& keyword);
    void OnBuddyInfoChanged(const Text& id);
    void RemoveContactRow(const Text& id);
    void OnGroupChanged(const Text& id);
    void OnPresenceChanged(const IdList& ids);
    void CollectDirectoryIds(const Text& keyword, IdList& out);
    // The notifications of the files and contacts tabs and the filters.
    void OnFilesAndContactsNotification(NotifyCode code, UINT_PTR data, INT_PTR value);
    // Filters.
    bool OnFilterDirectoryResult(int32_t code, const Text& keyword);
    void OnServerMessageAnswer(const SearchResultNotice& notice);
    void OnLocalMessageAnswer(const SearchResultNotice& notice);
    void OnLocalContactSearchDone(const Text& requestId);
    void BuildContactList();
    void ShowMoreCachedMessages();
    void AddNextContactBatch();
    void RefreshVisibleContactsPresence();
    void OnConnectionChanged(int32_t state);
    void ClearPendingSyncRequests();
    // The message search's steps.
    bool SendLocalMessageSearch();
    bool SendServerMessageSearch();
    void SendServerSearchOrEnd();
    void EndServerSearch();
    // No local message answer is awaited any more: a local file search that
    // waited for it goes now.
    void EndLocalMessageSearch();
    void OnMessageDisplayTimer();
    int DisplayCachedMessages(int limit);
    int AddServerMessageRows(const HostMessageSearchResult& result);
    void CopyPageInfo(const HostMessageSearchResult& result);
    CSearchDetailItemMessage* AddMessageRow(const SearchMessageResult& hit, const Text& body,
                                            const SearchRanges& ranges, int32_t cutFlag);
    void FillMessageRowData(const SearchMessageResult& hit, CSearchDetailItemMessage* row, bool useSender);
    bool IsBarrierBlockedSession(const Text& sessionId);
    Text SenderTextOf(const Text& senderId, const Text& fallback);
    Text SessionNameOf(const Text& sessionId);
    bool IsOtherPersonFilter(const Text& key);
    // The context of message hits.
    void LoadMessageContext(CSearchDetailItemMessage* row);
    void LoadCommentContext(CSearchDetailItemMessage* row);
    void OnThreadPageAnswer(const ThreadSyncParams* params, const ThreadSyncResult* answer);
    void OnCommentPageAnswer(const CommentSyncParams* params, const CommentSyncResult* answer);
    void OnMessagesAround(const IdList* ids, const Text* messageId);
    void AddContextRows(CSearchDetailItemMessage* row, const IdList& ids, bool before);
    void AddCommentRows(CSearchDetailItemMessage* row, const IdList& commentIds);
    int PlaceCommentRow(CSearchDetailItemMessage* row, const Text& commentId);
    void UpdateCommentExpanders(CSearchDetailItemMessage* row, bool probe);
    void UpdateExpanderSide(CSearchDetailItemMessage* row, bool earlier, bool probe);
    SearchRanges BuildContextHighlights(CSearchDetailItemMessage* row);
    void FillContextLine(CSearchDetailItemMessageContent* line, IHostMessage* message, bool comment);
    Text ContextSenderText(IHostMessage* message);
    bool RememberSyncRequest(std::vector<PendingSyncRequest>& list, const Text& first, const Text& second,
                             const Text& messageId, bool expander);
    CSearchDetailItemMessage* FindMessageRow(const Text& messageId) const;
    const Text& OwnId();
    int ResultCount(int tab) const;

    CSearchDetailPanel* view_ = nullptr;
    int currentTab_ = kSearchTabNone;
    Text serverFileRequestId_;
    Text localFileRequestId_;
    IdSet shownContactIds_;
    IdSet channelCandidates_;
    IdSet senderCandidates_;
    IdSet shownFileIds_;
    // The contact rows in view keep their presence current.
    CVisibleRowsPresence presence_;
    IdSet shownMessageIds_;
    IdSet seenFileIds_;
    int cachedMessageCount_ = 0;
    int32_t lastConnectionState_ = 0;
    UINT_PTR presenceTimer_ = 0;
    UINT_PTR searchDelayTimer_ = 0;
    UINT_PTR messageDisplayTimer_ = 0;
    UINT_PTR fileDisplayTimer_ = 0;
    UINT_PTR syncTimeoutTimer_ = 0;
    Text pendingChannelLookup_;
    Text pendingSenderLookup_;
    Text ownId_;
    MessageSearchState messageSearch_;
    Text contactRequestId_;
    IdList pendingContactIds_;
    IdList restrictedIds_;
    IdList personIds_;
    IdList groupIds_;
    UINT_PTR contactTimer_ = 0;
    int32_t directoryResultsAdded_ = 0;
    std::vector<PendingSyncRequest> pendingThreadRequests_[2];
    std::vector<PendingSyncRequest> pendingCommentRequests_[2];
    // The window the view lives in (its filter views are built for it).
    DuiLib::CPaintManagerUI* paintManager_ = nullptr;
    // File rows a row asked to drop, removed once its call returned.
    std::vector<std::pair<Text, Text>> fileRowsToRemove_;
    UINT_PTR fileRemoveTimer_ = 0;
    // Local message hits received and not yet shown, oldest answer first.
    SearchHitCache messageCache_;
};
