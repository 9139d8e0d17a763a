#pragma once
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/HostCallLog.h"
#include "host/HostEvents.h"
#include "host/HostMeetings.h"
#include "host/HostSampleData.h"
#include "host/HostServices.h"

// The small service objects the host application hands out. Each works on
// the shared sample data and records what the module changes.

class HostMessenger;

class HostFileObjectProvider : public IHVFileObjectProvider {
public:
    explicit HostFileObjectProvider(HostCallLog* log) : m_log(log) {}
    bool LookupFile(const Cmm::CStringT<wchar_t>& id, Cmm::CStringT<wchar_t>& out) override;
    void* GetFileObject(const Cmm::CStringT<wchar_t>& id) override;
    void ReleaseFileObject(void* object) override;
    int ShareFile(const Cmm::CStringT<wchar_t>& id, const std::set<Cmm::CStringT<wchar_t>>& targets,
                  Cmm::CStringT<wchar_t>& out) override;
    bool GetFileObjectName(void* object, Cmm::CStringT<wchar_t>& out) override;
    bool GetFileObjectShareCount(void* object, int64_t& out) override;
    void* GetSessionFileObject(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& sessionId) override;
    int GetState() override;
    int RetryFileTransfer(const Cmm::CStringT<wchar_t>& id, const std::vector<Cmm::CStringT<wchar_t>>& sessions,
                          Cmm::CStringT<wchar_t>& out) override;
    Cmm::CStringT<wchar_t> GetFileObjectId(void* object) override;
    Cmm::CStringT<wchar_t> GetFileObjectOwner(void* object) override;
    bool GetFileObjectTimes(void* object, int64_t& ownTime,
                            std::vector<std::pair<Cmm::CStringT<wchar_t>, int64_t>>& shares) override;
    int ShareFileToSession(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& target,
                           Cmm::CStringT<wchar_t>& out) override;
    int ShareFilePartsToSession(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second,
                                const Cmm::CStringT<wchar_t>& target, Cmm::CStringT<wchar_t>& out) override;
    int state = 1;
    // Ids (or first values) whose share to a session is refused (answer 0).
    std::set<Cmm::CStringT<wchar_t>> refusedShares;
    // Gives a known file its owner and time, and one more share.
    void SetFileOwner(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& ownerJid, int64_t timeMs);
    void AddFileShare(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& sessionId, int64_t timeMs);
    // Gives a known file a share record with `count` sessions.
    void SetShareCount(const Cmm::CStringT<wchar_t>& id, int64_t count);
    // Files the provider knows: id -> local path.
    void AddFile(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& path);
    // The host no longer hands out an object for the id (the file was
    // removed); objects already given stay valid.
    void ForgetFileObject(const Cmm::CStringT<wchar_t>& id);
    // A known file's transfer state (1: complete, the default), kind (0 by
    // default) and name (by default the path's last part).
    void SetFileDetails(const Cmm::CStringT<wchar_t>& id, int transferState, int kind,
                        const Cmm::CStringT<wchar_t>& name);
    // The local path, transfer state and kind of an object from
    // GetFileObject; empty / 0 for null.
    Cmm::CStringT<wchar_t> GetFileObjectLocalPath(void* object) override;
    int GetFileObjectState(void* object) override;
    int GetFileObjectKind(void* object) override;
    int OutstandingObjects() const { return m_outstanding; }

    // File pages (HostFileQueries.cpp). A page holds at most the page size;
    // what is left goes to the server, whose next page is kept as the
    // answer under the request id (more = 1) for the caller's notice.
    int IsFileObjectWithdrawn(void* object) override;
    int QuerySessionFiles(std::vector<HostSharedFileRecord>& out, int32_t& more, Cmm::CStringT<wchar_t>& requestId,
                          const Cmm::CStringT<wchar_t>& sessionId, int64_t beforeMs, int32_t pageSize) override;
    int QuerySessionImages(std::vector<HostSharedFileRecord>& out, int32_t& more, Cmm::CStringT<wchar_t>& requestId,
                           const Cmm::CStringT<wchar_t>& sessionId, int64_t beforeMs, int32_t pageSize) override;
    int QueryOwnFiles(std::vector<HostSharedFileRecord>& out, int32_t& more, Cmm::CStringT<wchar_t>& requestId,
                      const Cmm::CStringT<wchar_t>& ownId, int64_t beforeMs, int32_t pageSize) override;
    int QueryAllFiles(std::vector<HostSharedFileRecord>& out, int32_t& more, Cmm::CStringT<wchar_t>& requestId,
                      int64_t beforeMs, int32_t pageSize) override;
    int QueryAllImages(std::vector<HostSharedFileRecord>& out, int32_t& more, Cmm::CStringT<wchar_t>& requestId,
                       int64_t beforeMs, int32_t pageSize) override;
    // Recorded; answers deleteFileAnswer.
    int DeleteSharedFile(const Cmm::CStringT<wchar_t>& localPath,
                         const std::vector<Cmm::CStringT<wchar_t>>& sessions) override;
    int deleteFileAnswer = 1;

    // Transfers of shared files (HostSharedFileTransfers.cpp). Each request
    // is recorded and answers transferAnswer; a taken request gets an id.
    // A taken download of a known file runs on the provider's event timer
    // by the messenger's transfer script: each step raises the running
    // transfer's event (kind 0: request, file, percent) to the messenger's
    // UI sink, the end the done event (kind 10) with the script's result;
    // a result of 0 leaves the file downloaded at the path (a copy of the
    // file's own local copy, or its name as text when it has none).
    // Cancelling a running download stops its events and answers 1.
    int DownloadFile(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& path,
                     Cmm::CStringT<wchar_t>& requestId) override;
    int RequestThumbnail(const Cmm::CStringT<wchar_t>& fileId, Cmm::CStringT<wchar_t>& requestId) override;
    int CancelFileRequest(const Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& fileId) override;
    int transferAnswer = 1;
    // Where downloads report and whose script they follow (set by the host
    // application); without it a download never runs.
    HostMessenger* transferMessenger = nullptr;
    // Downloads still running.
    size_t RunningTransfers() const { return m_running.size(); }
    // The file objects' further facts.
    Cmm::CStringT<wchar_t> GetFileObjectPreviewPath(void* object) override;
    int IsFileObjectLocal(void* object) override;
    bool GetFileObjectSize(void* object, int64_t& out) override;
    Cmm::CStringT<wchar_t> GetFileObjectEmojiKey(void* object) override;
    bool GetFileObjectImageInfo(void* object, HostFileImageInfo& out) override;
    bool GetFileObjectCloudFile(void* object, HostCloudFile& out) override;
    // Recorded; answers 0 with error removeFileError while it is non-zero,
    // else 1.
    int RemoveFileFromSessions(const Cmm::CStringT<wchar_t>& fileId,
                               const std::vector<Cmm::CStringT<wchar_t>>& sessions, int32_t& error) override;
    int32_t removeFileError = 0;
    // A known file's thumbnail path, local flag and emoji key.
    void SetFileMedia(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& previewPath, int local,
                      const Cmm::CStringT<wchar_t>& emojiKey);
    // A known file's record of where it is stored (storage kind 0, the
    // service itself, by default).
    void SetFileCloudRecord(const Cmm::CStringT<wchar_t>& id, const HostCloudFile& record);
    // A known file's size and whether its owner withdrew it.
    void SetFileExtras(const Cmm::CStringT<wchar_t>& id, int64_t size, int withdrawn);
    // A known file's local copy: its path, transfer state (1: complete) and
    // whether a download of it runs; and its type's suffix.
    void SetFileTransfer(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& path, int transferState,
                         int downloading);
    void SetFileTypeSuffix(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& suffix);
    int IsFileObjectDownloading(void* object) override;
    Cmm::CStringT<wchar_t> GetFileObjectTypeSuffix(void* object) override;
    // The server's answer to a query that had more (false for an unknown
    // or already taken request id); the answer is given once.
    bool TakeAnswer(const Cmm::CStringT<wchar_t>& requestId, HostSharedFileAnswer& out);
    std::vector<Cmm::CStringT<wchar_t>> PendingAnswers() const;
    // Answers 0 to every query while set.
    bool queriesFail = false;
    // At most this many files of a page are held locally (-1: a whole page);
    // the server answers from there on (more = 1), so 0 gives an empty local
    // page whenever anything matches.
    int32_t localPageLimit = -1;
    // Names owners in the records (the messenger's display names).
    std::function<Cmm::CStringT<wchar_t>(const Cmm::CStringT<wchar_t>&)> ownerName;

private:
    struct File {
        Cmm::CStringT<wchar_t> id, path;
        int64_t shareCount = -1;  // -1: no share record
        int transferState = 1, kind = 0;
        Cmm::CStringT<wchar_t> name;  // empty: the path's last part
        Cmm::CStringT<wchar_t> owner;
        int64_t timeMs = 0;
        std::vector<std::pair<Cmm::CStringT<wchar_t>, int64_t>> shares;
        int64_t size = 0;
        int withdrawn = 0;
        Cmm::CStringT<wchar_t> previewPath, emojiKey;
        int local = 0;
        HostCloudFile cloud;
        int downloading = 0;
        Cmm::CStringT<wchar_t> suffix;
    };
    // The files a query matches, newest first, each with its share time.
    using Match = std::pair<const File*, int64_t>;
    // Answers from the matches left below `beforeMs`, in page order: the
    // first (at most twice the page size) of them and how many there are.
    int AnswerPage(const char* name, const std::vector<Match>& head, size_t total,
                   std::vector<HostSharedFileRecord>& out, int32_t& more, Cmm::CStringT<wchar_t>& requestId,
                   const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& ownerId, int64_t beforeMs,
                   int32_t pageSize);
    // Sorts the matches into page order, drops those not below `beforeMs`
    // and answers.
    int AnswerScan(const char* name, std::vector<Match> matches, std::vector<HostSharedFileRecord>& out,
                   int32_t& more, Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& sessionId,
                   const Cmm::CStringT<wchar_t>& ownerId, int64_t beforeMs, int32_t pageSize);
    // A session's files (or images) answered from its index.
    // Every shared file (or image) of any session.
    int AnswerAll(const char* name, bool images, std::vector<HostSharedFileRecord>& out, int32_t& more,
                  Cmm::CStringT<wchar_t>& requestId, int64_t beforeMs, int32_t pageSize);
    int AnswerSession(const char* name, bool images, std::vector<HostSharedFileRecord>& out, int32_t& more,
                      Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& sessionId, int64_t beforeMs,
                      int32_t pageSize);
    HostSharedFileRecord Record(const File& file, int64_t shareTimeMs, const Cmm::CStringT<wchar_t>& sessionId);
    HostCallLog* m_log;
    std::vector<File> m_files;
    // Id -> place in m_files of the first file of that id (a host finds a
    // file by id at once, however many it holds).
    std::map<std::wstring, size_t> m_fileIndex;
    // Each session's files and each session's images (by lower-case
    // session id) in page order: newest share there first, equal times by
    // higher lower-case file id, then the file that came first. Kept by
    // every change to a file's shares or kind, so a page is read from it.
    struct SessionEntry {
        int64_t timeMs = 0;  // the file's latest share in the session
        std::wstring lowerId;
        size_t place = 0;  // in m_files
    };
    std::map<std::pair<std::wstring, bool>, std::vector<SessionEntry>> m_sessionFiles;
    // Takes the file at `place` out of its sessions' lists, or puts it in.
    void UnindexFile(size_t place);
    void IndexFile(size_t place);
    int m_outstanding = 0;
    int m_nextRequest = 0;
    std::map<std::wstring, HostSharedFileAnswer> m_answers;
    // Running downloads: request id -> their pending events.
    std::map<std::wstring, std::vector<UINT_PTR>> m_running;
    HostEvents m_transfers{m_log};
    void RunDownload(const Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& fileId,
                     const std::wstring& target);
    void FinishDownload(const Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& fileId,
                        const std::wstring& target, int32_t result);
};

// The host's search service over the sample data. Every search matches
// without regard to case and is answered once, `answerDelayMs` later (on
// Moravik's timers), through the registered UI callback under the id it
// returned:
// - StartSearch: OnSearchDone with the ids of the contacts and groups whose
//   name (or e-mail) holds the text;
// - messages (local and server): the sample's messages whose text holds the
//   keyword, newest first (oldest first for sort order 2), limited to the
//   session or sender asked for; local ranges count UTF-8 bytes of the
//   text, server ranges UTF-16 units; server pages carry the cursor (the
//   offset of the next hit), has-more, the page flag passed back and the
//   page number;
// - files (local and server): the sample's file objects whose name holds
//   the keyword, newest share first; a server page holds at most the page
//   size, the rest is asked for with SearchMoreFilesOnServer (172).
// Scripting: `refused` names operations that answer 0; `messageSearchError`
// and `fileSearchError` make answers carry that code and no hits;
// `nullResults` hands the callback a null result; `continuationPages`
// server pages ask for the next page at once; ReplayAnswer delivers an
// earlier request's answer again (a stale answer); RaiseMessagesAround
// delivers 183. The history and the sort order live in memory.
class HostSearchService : public IHVSearchService {
public:
    HostSearchService(HostCallLog* log, const HostSampleData* data) : m_log(log), m_data(data), m_events(log) {}
    void SetUICallback(ns_qumo_messager::SearchMgrUICallBack* callback) override;
    Cmm::CStringT<wchar_t> SearchLocal(const Cmm::CStringT<wchar_t>& key) override;
    int GetResultCount(const Cmm::CStringT<wchar_t>& requestId) override;
    bool GetResultAt(const Cmm::CStringT<wchar_t>& requestId, int index, tagHVSearchResult& out) override;
    int StartSearch(Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& text, int limit, int32_t a,
                    int32_t b, const Cmm::CStringT<wchar_t>& hint) override;
    // Keeps the order it is given (duplicates and unknown ids included):
    // deciding what to show is the caller's.
    bool SortContactIds(const std::vector<Cmm::CStringT<wchar_t>>& ids,
                        std::vector<Cmm::CStringT<wchar_t>>& out) override;
    int StartFileSearch(const FileSearchParams& request, Cmm::CStringT<wchar_t>& requestId) override;
    int SearchMessagesLocally(const LocalSearchParams& params, Cmm::CStringT<wchar_t>& requestId) override;
    int SearchMessagesOnServer(const ServerMessageSearchParams& params, Cmm::CStringT<wchar_t>& requestId) override;
    int ContinueServerMessageSearch(const Cmm::CStringT<wchar_t>& keyword, Cmm::CStringT<wchar_t>& requestId) override;
    int SearchFilesLocally(const LocalSearchParams& params, Cmm::CStringT<wchar_t>& requestId) override;
    int SearchMoreFilesOnServer(const Cmm::CStringT<wchar_t>& keyword, Cmm::CStringT<wchar_t>& requestId) override;
    int GetSearchSortOrder() override;
    int SetSearchSortOrder(int order) override;
    bool GetHistoryEntries(std::vector<SearchHistoryEntry>& out) override;
    int AddHistoryEntry(const SearchHistoryEntry& entry) override;
    int RemoveHistoryEntry(const SearchHistoryEntry& entry) override;

    ns_qumo_messager::SearchMgrUICallBack* Callback() const { return m_callback; }
    // 0 makes StartSearch start no request.
    int startsSearches = 1;
    unsigned answerDelayMs = 10;
    // Answers not yet delivered.
    size_t PendingAnswers() const { return m_events.PendingCount(); }
    // A server file search's answer, kept under its request id; taking it
    // cancels its delivery (the caller hands it on itself).
    bool TakeFileSearchResult(const Cmm::CStringT<wchar_t>& requestId, HostFileSearchResult& out);
    int startsFileSearches = 1;
    int32_t fileSearchError = 0;
    int32_t messageSearchError = 0;
    bool nullResults = false;
    int continuationPages = 0;
    // Operation names ("SearchMessagesLocally", "SortContactIds", ...) that
    // refuse (answer 0 / false).
    std::set<std::string> refused;
    // Delivers the answer of an earlier request again; false when the id
    // was never answered.
    bool ReplayAnswer(const Cmm::CStringT<wchar_t>& requestId);
    // Delivers "messages around a hit were loaded" (183).
    void RaiseMessagesAround(const std::vector<Cmm::CStringT<wchar_t>>& messageIds,
                             const Cmm::CStringT<wchar_t>& messageId);
    // The history as kept now, newest first.
    const std::vector<SearchHistoryEntry>& History();

private:
    bool Refuses(const char* operation) const;
    Cmm::CStringT<wchar_t> NewRequestId(const wchar_t* kind);
    // Posts `deliver` as the answer of `requestId` (kept for ReplayAnswer).
    void Answer(const Cmm::CStringT<wchar_t>& requestId, std::function<void()> deliver);
    HostMessageSearchResult MatchMessages(const Cmm::CStringT<wchar_t>& keyword, const Cmm::CStringT<wchar_t>& session,
                                          const std::vector<SearchScopeEntry>& scopes,
                                          const Cmm::CStringT<wchar_t>& sender, int sortOrder, bool utf8) const;
    HostFileSearchResult MatchFiles(const Cmm::CStringT<wchar_t>& keyword, const Cmm::CStringT<wchar_t>& groupId,
                                    const Cmm::CStringT<wchar_t>& personId, const Cmm::CStringT<wchar_t>& sender,
                                    bool imagesOnly, bool utf8) const;
    int AnswerServerPage(const Cmm::CStringT<wchar_t>& requestId);
    std::map<std::wstring, HostFileSearchResult> m_fileResults;
    std::map<std::wstring, UINT_PTR> m_fileAnswerEvents;
    std::map<std::wstring, std::function<void()>> m_answered;
    HostCallLog* m_log;
    const HostSampleData* m_data;
    ns_qumo_messager::SearchMgrUICallBack* m_callback = nullptr;
    int m_nextRequest = 1;
    Cmm::CStringT<wchar_t> m_lastRequest;
    std::vector<tagHVSearchResult> m_results;
    // The last server message search: its request and every hit.
    ServerMessageSearchParams m_serverParams;
    HostMessageSearchResult m_serverHits;
    int m_serverOffset = 0;
    int m_continuationsLeft = 0;
    // The rest of the last server file search (SearchMoreFilesOnServer).
    Cmm::CStringT<wchar_t> m_moreFilesKeyword;
    std::vector<Cmm::CStringT<wchar_t>> m_moreFiles;
    int m_sortOrder = 1;
    std::vector<SearchHistoryEntry> m_history;
    bool m_historyLoaded = false;
    HostEvents m_events;
};

// The directory over the sample data's directory contacts.
class HostDirectoryService : public IHVDirectoryService {
public:
    explicit HostDirectoryService(const HostSampleData* data);
    IHVDirectoryContact* FindContact(const Cmm::CStringT<wchar_t>& id) override;

private:
    class Contact : public IHVDirectoryContact {
    public:
        explicit Contact(const HostSampleData::DirectoryContact& data) : m_data(data) {}
        int GetKind() override { return m_data.kind; }
        Cmm::CStringT<wchar_t> GetFirstName() override { return m_data.firstName; }
        Cmm::CStringT<wchar_t> GetLastName() override { return m_data.lastName; }
        Cmm::CStringT<wchar_t> GetEmail() override { return m_data.email; }
        const std::map<int, Cmm::CStringT<wchar_t>>& GetPhones() override { return m_data.phones; }
        const std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>& GetAddresses() override {
            return m_data.addresses;
        }
        const Cmm::CStringT<wchar_t>& Id() const { return m_data.id; }

    private:
        HostSampleData::DirectoryContact m_data;
    };
    const HostSampleData* m_data;
    // Made on first request; the host keeps them for its life.
    std::vector<std::unique_ptr<Contact>> m_contacts;
};

class HostSipCallService : public IHVSipCallService, public IHVSipCallSettings {
public:
    explicit HostSipCallService(HostCallLog* log) : m_log(log) {}
    int AddCallRecord(const CallRecord& record) override;
    int GetCallRecordCount() override { return static_cast<int>(m_records.size()); }
    const std::vector<CallRecord>& Records() const { return m_records; }
    IHVSipCallSettings* GetSettings() override { return this; }
    uint64_t GetOptionWord() override;
    int SetOptions(uint64_t mask, uint64_t value) override;
    int QueryChannelInfo() override;
    void SetSuppressCalls(bool suppress) override;
    // Tests preset the option word.
    void SetOptionWordForTest(uint64_t word) { m_options = word; }
    int IsCallActive(int) override { return m_callActive; }
    void SetCallActive(bool active) { m_callActive = active ? 1 : 0; }
    IHVSipPhone* GetSipPhone() override { return phonePresent ? &phone : nullptr; }
    int QueryProvisioning(int option) override;
    // The SIP phone's answers, set by tests and the demo.
    struct Phone : IHVSipPhone {
        int IsSipPhoneEnabled() override { return enabled; }
        int GetAccountState() override { return accountState; }
        int enabled = 0;
        int accountState = 0;
    } phone;
    bool phonePresent = true;
    int provisioned = 0;

private:
    HostCallLog* m_log;
    int m_callActive = 0;
    std::vector<CallRecord> m_records;
    uint64_t m_options = 0;
};

// The phone-number service: a number is digits with at most one leading
// "+" among blanks, dashes, dots and brackets, at least three digits.
// Parsing for a region keeps numbers that already carry a "+"; the display
// text is the number with single blanks.
class HostPhoneNumberService : public IHVPhoneNumberService {
public:
    explicit HostPhoneNumberService(HostCallLog* log) : m_log(log) {}
    void NormalizeNumber(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& region,
                         const Cmm::CStringT<wchar_t>& extension, tagHVPhoneNumber& out) override;
    Cmm::CStringT<wchar_t> ParseNumber(const Cmm::CStringT<wchar_t>& number,
                                       const Cmm::CStringT<wchar_t>& regionCode) override;
    Cmm::CStringT<wchar_t> FormatForDisplay(const Cmm::CStringT<wchar_t>& number) override;

private:
    HostCallLog* m_log;
};

// The chat notification settings and chat-view settings; the state lives in
// the sample data's chat settings so tests can set and read it.
class HostChatViewSettings : public IHVChatViewSettings {
public:
    HostChatViewSettings(HostCallLog* log, HostSampleData* data) : m_log(log), m_data(data) {}
    void SetMessagePosition(int position) override;
    int GetMessagePosition() override;
    int Position() const { return m_data->chat.messagePosition; }
    void SetSink(IChatNotificationSettingsSink* sink) override;
    IChatNotificationSettingsSink* Sink() const { return m_sink; }
    int SetDndSchedule(const DndSchedule& schedule) override;
    bool GetDndSchedule(DndSchedule& out, int option) override;
    int SetSessionLevels(const std::vector<SessionNotifyEntry>& entries) override;
    int ResetSessionLevels(const std::vector<SessionNotifyEntry>& entries) override;
    bool GetLevel1Sessions(std::vector<SessionNotifyEntry>& out) override { return Leveled(1, out); }
    bool GetLevel2Sessions(std::vector<SessionNotifyEntry>& out) override { return Leveled(2, out); }
    bool GetLevel3Sessions(std::vector<SessionNotifyEntry>& out) override { return Leveled(3, out); }
    bool GetLeveledSessions(std::vector<SessionNotifyEntry>& out) override { return Leveled(0, out); }
    int SetNotifyMode(const NotifyModeRecord& mode) override;
    bool GetNotifyMode(NotifyModeRecord& out, int option) override;
    int SetSnooze(const SnoozeRecord& snooze) override;
    bool GetSnooze(SnoozeRecord& out, int option) override;
    int SetValueA(int value) override { return SetValue("SetValueA", 0, value); }
    bool GetValueB(int& out, int option) override { return GetValue("GetValueB", 1, out, option); }
    int SetValueB(int value) override { return SetValue("SetValueB", 1, value); }
    int SetValueC(int value) override { return SetValue("SetValueC", 2, value); }
    bool GetValueD(int& out, int option) override { return GetValue("GetValueD", 3, out, option); }
    INT_PTR SetValueE(int value) override { return SetValue("SetValueE", 4, value); }
    int GetValueE() override { return answers ? values[4] : 0; }
    INT_PTR SetValueF(int value) override { return SetValue("SetValueF", 5, value); }
    void ResetValueF() override { SetValue("ResetValueF", 5, 0); }
    INT_PTR SetValueG(int a, int b) override;
    int SetValueH(int value) override { return SetValue("SetValueH", 7, value); }
    INT_PTR SetKeywords(const std::vector<Cmm::CStringT<wchar_t>>& keywords) override;
    bool GetKeywords(std::vector<Cmm::CStringT<wchar_t>>& out) override;
    INT_PTR SetWatchList(const std::vector<Cmm::CStringT<wchar_t>>& ids) override;
    bool GetWatchList(std::vector<Cmm::CStringT<wchar_t>>& out) override;
    int IsDoNotDisturbActive() override;
    int IsDoNotDisturbScheduled() override;
    void SetRepliesOnThread(bool on) override;
    void SetKeepUnreadOnTop(bool on) override;
    void SetChannelUnreadBadge(bool on) override;
    int SetSessionExtraOption(const Cmm::CStringT<wchar_t>& sessionId, int state) override;
    int GetSessionExtraOption(const Cmm::CStringT<wchar_t>& sessionId) override;
    // Contacts with their own setting and keywords change by add/remove
    // requests (additions appended unless present, removals by exact text);
    // `refuseChanges` makes those two refuse while the rest still answers.
    bool GetContactExceptions(std::vector<Cmm::CStringT<wchar_t>>& out) override;
    int UpdateContactExceptions(const ExceptionChangeRecord& change) override;
    int UpdateKeywords(const ExceptionChangeRecord& change) override;
    bool GetReportFlag(bool& out) override;
    int GetChannelUnreadBadge() override;
    bool refuseChanges = false;

    // Scripted: 0 makes every setter refuse and every getter fail.
    int answers = 1;
    int values[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // A-H; B and D answer their getters
    bool repliesOnThread = true, keepUnreadOnTop = false, channelUnreadBadge = true;

private:
    bool Leveled(int level, std::vector<SessionNotifyEntry>& out);
    int SetValue(const char* name, int index, int value);
    bool GetValue(const char* name, int index, int& out, int option);
    HostCallLog* m_log;
    HostSampleData* m_data;
    IChatNotificationSettingsSink* m_sink = nullptr;
};

class HostAppPropertyStore : public IHVAppPropertyStore {
public:
    explicit HostAppPropertyStore(HostCallLog* log) : m_log(log) {}
    bool ReadInt(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& section, int& out) override;
    bool WriteInt(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& section, int value) override;

private:
    HostCallLog* m_log;
    std::map<std::wstring, int> m_values;  // "section/key"
};

class HostGroupMemberReader : public IHVGroupMemberReader {
public:
    explicit HostGroupMemberReader(HostCallLog* log) : m_log(log) {}
    void SetUICallback(ns_qumo_messager::AsynReadGroupMemberUICallback* callback) override;
    ns_qumo_messager::AsynReadGroupMemberUICallback* Callback() const { return m_callback; }
    int CanLoadMembers(const Cmm::CStringT<wchar_t>& groupId) override;
    int LoadMembers(const Cmm::CStringT<wchar_t>& groupId) override;
    int IsGroupKnown(const Cmm::CStringT<wchar_t>& groupId) override;
    int RefreshMembers(const Cmm::CStringT<wchar_t>& groupId) override;
    int canLoad = 1;
    // Groups the reader knows already (their members were read once).
    std::set<std::wstring> knownGroups;

private:
    HostCallLog* m_log;
    ns_qumo_messager::AsynReadGroupMemberUICallback* m_callback = nullptr;
};

class HostRegionOptions : public IHVRegionOptions {
public:
    explicit HostRegionOptions(HostCallLog* log) : m_log(log) {}
    void SetInSpecialRegion(bool value) override;
    bool IsInSpecialRegion() override { return m_value; }

private:
    HostCallLog* m_log;
    bool m_value = false;
};

class HostUserProfile : public IHVUserProfile {
public:
    explicit HostUserProfile(const HostSampleData* data) : m_data(data) {}
    Cmm::CStringT<wchar_t> GetUserId() override { return m_data->user.id; }
    Cmm::CStringT<wchar_t> GetEmail() override { return m_data->user.email; }
    Cmm::CStringT<wchar_t> GetFirstName() override { return m_data->user.firstName; }
    Cmm::CStringT<wchar_t> GetLastName() override { return m_data->user.lastName; }
    uint32_t GetOptionFlags(int index) override { return (index >= 0 && index < 4) ? m_data->user.options[index] : 0; }
    int IsHostFlagSet() override { return m_data->user.hostFlag; }
    Cmm::CStringT<wchar_t> GetPersonalTopic() override { return m_data->user.personalTopic; }
    int64_t GetRoomMeetingNumber() override { return m_data->user.roomMeetingNumber; }
    int IsPolicyRestricted() override { return m_restricted; }
    void SetPolicyRestricted(bool restricted) { m_restricted = restricted ? 1 : 0; }
    int GetCalendarFlag(int which) override { return (which == 0 || which == 1) ? m_data->user.calendarFlags[which] : 0; }
    int IsCalendarEnabled(int) override { return m_data->user.calendarEnabled; }
    int GetCalendarAccount() override { return m_data->user.calendarAccount; }
    int IsCalendarSyncDone() override { return calendarSyncDone; }
    Cmm::CStringT<wchar_t> GetWebAddress() override { return m_data->user.webAddress; }
    int IsTipBlocked(int which) override { return (which == 0 || which == 1) ? m_data->user.tipBlocked[which] : 0; }
    Cmm::CStringT<wchar_t> GetAccountName(int) override { return m_data->user.accountName; }
    Cmm::CStringT<wchar_t> GetAccountPicturePath(int) override { return m_data->user.accountPicturePath; }
    bool GetDetails(tagHVProfileDetails& out) override {
        out = m_data->user.details;
        return true;
    }
    int GetChatSetting() override { return chatSetting; }
    int IsChatFeatureAllowed() override { return chatFeatureAllowed; }
    int ShouldShowHostName() override { return showHostName; }
    int IsHostNameOptionOn() override { return hostNameOptionOn; }
    int CanOfferCalendarIntegration() override { return canOfferCalendar; }
    Cmm::CStringT<wchar_t> GetCalendarIntegrationAddress() override { return calendarAddress; }
    int GetSessionTimeoutMinutes() override { return sessionTimeoutMinutes; }
    int64_t GetSessionStartTime() override { return sessionStartMs; }

    // Scripted answers.
    int chatSetting = 1;
    int chatFeatureAllowed = 1;
    int calendarSyncDone = 1;
    int showHostName = 1;
    int hostNameOptionOn = 0;
    int canOfferCalendar = 0;
    Cmm::CStringT<wchar_t> calendarAddress = L"https://kovrano.test/profile/calendar";
    int sessionTimeoutMinutes = 0;
    int64_t sessionStartMs = 0;

private:
    const HostSampleData* m_data;
    int m_restricted = 0;
};

class HostMyProfile : public IHVMyProfile {
public:
    HostMyProfile(HostCallLog* log, const HostSampleData* data) : m_log(log), m_data(data) {}
    Cmm::CStringT<wchar_t> GetId() override { return m_data->user.id; }
    Cmm::CStringT<wchar_t> GetText() override { return m_text; }
    void SetText(const Cmm::CStringT<wchar_t>& text) override;
    int RestrictsSignedOutCommand() override { return restrictsSignedOutCommand; }

    int restrictsSignedOutCommand = 0;  // set by tests

private:
    HostCallLog* m_log;
    const HostSampleData* m_data;
    Cmm::CStringT<wchar_t> m_text;
};

class HostTextSettingTarget : public IHVTextSettingTarget {
public:
    explicit HostTextSettingTarget(HostCallLog* log) : m_log(log) {}
    void SetText(const Cmm::CStringT<wchar_t>& text) override;
    Cmm::CStringT<wchar_t> GetText() override { return m_text; }

private:
    HostCallLog* m_log;
    Cmm::CStringT<wchar_t> m_text;
};

class HostTrayLink : public IHVTrayLink, public IHVTrayLinkSource {
public:
    explicit HostTrayLink(const HostSampleData* data) : m_data(data) {}
    Cmm::CStringT<wchar_t> GetText() override { return m_data->host.linkUrl; }
    IHVTrayLink* GetLink() override { return this; }

private:
    const HostSampleData* m_data;
};

class HostFeatureOptions : public IHVFeatureOptions {
public:
    int IsOptionEnabled(int option) override { return (option >= 0 && option < 32) ? (enabledMask >> option) & 1 : 0; }
    int IsChatEnabled() override { return chatEnabled; }
    int GetOptionMode() override { return optionMode; }

    uint32_t enabledMask = 0xFFFFFFFFu;
    int chatEnabled = 1;
    int optionMode = 0;
};

// The chat-side service objects: the host's file-path query, command object
// and custom-emoji store, chat object, record store with its app-template
// service, and unsupported-message service (one object for all five faces).
class HostChatServices : public IHVFilePathQuery,
                         public IHVChatContentService,
                         public IHVChatObject,
                         public IHVAppTemplateService,
                         public IHVPresenceService {
public:
    HostChatServices(HostCallLog* log, const HostSampleData* data) : m_log(log), m_data(data) {}
    INT_PTR RunCommand(int a, int b, Cmm::CStringT<wchar_t>& out) override;
    INT_PTR RunCommandEx(int a, int b, int c, const HostCommandRecord& record, Cmm::CStringT<wchar_t>& out) override;
    int AddCustomEmojiImage(const Cmm::CStringT<wchar_t>& path, Cmm::CStringT<wchar_t>& out) override;
    int AddCustomEmojiFile(const Cmm::CStringT<wchar_t>& fileId) override;
    bool FindRecord(int a, int b, int32_t& first, int32_t& second) override;
    void SetSink(ns_qumo_messager::CommonAppUICallback* sink) override;
    void SetSink(ns_unsupport_message::UnsupportMessageUICallBack* sink) override;
    int RequestDisplayableForm(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& serverTimeText,
                               Cmm::CStringT<wchar_t>& requestId) override;
    bool IsPathCovered(const Cmm::CStringT<wchar_t>& path) override;
    bool IsPathAllowed(const Cmm::CStringT<wchar_t>& path) override;
    // The path policy: paths starting (without case) with a covered prefix
    // are covered; of those, the ones starting with an allowed prefix are
    // allowed. Both empty: nothing is covered.
    std::vector<Cmm::CStringT<wchar_t>> coveredPathPrefixes, allowedPathPrefixes;
    ns_qumo_messager::CommonAppUICallback* AppTemplateSink() const { return m_appTemplateSink; }
    ns_unsupport_message::UnsupportMessageUICallBack* UnsupportedSink() const { return m_unsupportedSink; }
    // Scripted answers.
    INT_PTR commandAnswer = 1;
    int customEmojiAnswer = 1;
    std::vector<Cmm::CStringT<wchar_t>> customEmoji;  // paths and file ids added
    // What RequestDisplayableForm answers, and the requests it took.
    int displayableFormAnswer = 1;
    int displayableFormRequests = 0;

private:
    HostCallLog* m_log;
    const HostSampleData* m_data;
    ns_qumo_messager::CommonAppUICallback* m_appTemplateSink = nullptr;
    ns_unsupport_message::UnsupportMessageUICallBack* m_unsupportedSink = nullptr;
};

// The meeting-invitation parser: reads the meeting number from a join link
// "https://<domain>/join/<number>" (or "/j/<number>") in the text, and a
// password after "pwd=".
class HostInvitationParser : public IHVInvitationParser {
public:
    explicit HostInvitationParser(HostCallLog* log) : m_log(log) {}
    int ParseMeetingInvitation(MeetingInvitationRecord& record) override;

private:
    HostCallLog* m_log;
};

// The call history, the file-transfer service and the two small service
// objects of the host application.
class HostCallHistory : public IHVCallHistory {
public:
    explicit HostCallHistory(HostCallLog* log) : m_log(log) {}
    int AddEntry(const CallLogEntry& entry) override;
    const std::vector<CallLogEntry>& Entries() const { return m_entries; }

private:
    HostCallLog* m_log;
    std::vector<CallLogEntry> m_entries;
};

class HostFileTransferService : public IHVFileTransferService, public IHVServiceValue, public IHVWebAddressProvider {
public:
    HostFileTransferService(HostCallLog* log, const HostSampleData* data) : m_log(log), m_data(data) {}
    void SetSink(IFileTransferSink* sink) override;
    IFileTransferSink* Sink() const { return m_sink; }
    int GetValue() override { return serviceValue; }
    Cmm::CStringT<wchar_t> GetWebAddress(int kind) override;
    int serviceValue = 0;

private:
    HostCallLog* m_log;
    const HostSampleData* m_data;
    IFileTransferSink* m_sink = nullptr;
};
