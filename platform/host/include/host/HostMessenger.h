#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/HostCallLog.h"
#include "host/HostEvents.h"
#include "host/HostSampleData.h"
#include "host/IQumoMessenger.h"

class HostBuddyObject;
class HostGroupObject;
class HostSessionObject;
class HostMessageObject;
class HostPictureInfoObject;
class HostThreadDataObject;
class HostBuddyGroupObject;
class HostNoticeObject;
class HostContactRequestObject;
class HostServerSearchObject;

// The messenger's chat answers that tests and the demo set by hand.
struct HostChatScript {
    int chatPermission = 1;
    int policyMode = 0;
    int callCapability = 1;
    int listMode = 0;
    int sortByName = 0;
    int online = 1;
    int idleSignOutMinutes = 0;
    int idleSignOutExempt = 0;
    Cmm::CStringT<wchar_t> emojiVersionInfo;  // the emoji version's JSON text
    int myPresence = 3;
    int myStatus = 0;
    int counters[2] = {0, 0};
    int queryStateAnswer = 0;
    int queryStateOut = 1;
    INT_PTR runQueryAnswer = 1;
    Cmm::CStringT<wchar_t> runQuerySessionId;  // written by RunQuery
    INT_PTR requestBuddyInfoAnswer = 1;
    int sendResult = 0;                         // 0: a send is taken
    std::vector<int32_t> nextSendResults;       // the next sends' answers, in order; then sendResult
    INT_PTR createGroupAnswer = 1;  // 0: a group or channel creation is refused
    Cmm::CStringT<wchar_t> createGroupError;
    // The chat page's further pages: whether a starred fetch starts and
    // fails (an answer with the failed flag), how contact requests are
    // answered and deleted, whether chats may be opened, the add-contact
    // capability, personal groups (a creation refused; the answer's error
    // code and its four numbers; contacts the messenger does not add; what
    // moving contacts out of a group answers) and the delay of the answers.
    bool starredFetchAnswer = true;
    int starredFetchFails = 0;
    // How many of the next reads of the starred list fail.
    int starredReadFails = 0;
    int answerRequestResult = 1;
    int deleteRequestResult = 1;
    int canOpenChat = 1;
    int addContactCapability = 1;
    int createPersonalGroupAnswer = 1;
    int32_t personalGroupError = 0;
    int32_t personalGroupNumbers[4] = {0, 0, 0, 0};
    std::set<std::wstring> personalGroupRefused;  // lower-case ids not added
    std::set<std::wstring> customGroupRefused;    // lower-case group ids refusing adds and moves
    Cmm::CStringT<wchar_t> moveContactsAnswer;
    unsigned pageAnswerDelayMs = 10;
    int contactRequestsRead = 0;  // set when the module marked them read
    int32_t newGroupSizeCap = -1;    // negative: the back end gives none
    int32_t groupMemberLimit = -1;
    INT_PTR inviteAnswer = 1;
    int startMeetingAnswer = 0;
    int features[7] = {0, 0, 0, 0, 0, 0, 0};    // A-G
    int screenshotEnabled = 1;  // the chat's screenshot feature
    int threadReplyCapability = 1;
    int messengerMode = 0;  // 2: others' pictures and files shown as a line
    int reactionCapability = 1;
    // The emoji picker's extra tabs.
    int emojiExtrasEnabled = 1;
    int customEmojiDisabled = 0;
    int giphyEnabled = 1;
    int pendingChatNotice = 0;
    int unreadSystemNotifications = 0;
    INT_PTR syncAnswer = 1;
    INT_PTR listedAnswer = 1;
    int deleteSessionAnswer = 1;
    int addLocalMessageAnswer = 1;
    INT_PTR downloadAnswer = 1;
    bool giphyDownloadAnswer = true;
    // The result a started GIF download reports (0: the file arrives).
    int giphyDownloadResult = 0;
    // Web downloads: whether a start is taken, the fixture file written for
    // each address (a download of an address without one fails), the result
    // code a finished download reports (the file is written only for 0),
    // whether a cancel is refused, and the delay of the events.
    bool webDownloadAnswer = true;
    std::map<std::wstring, std::wstring> webFiles;
    int webDownloadResult = 0;
    bool webCancelRefused = false;
    unsigned webDownloadDelayMs = 10;
    int giphyRequests = 0;  // request ids handed out so far
    // GIF searches and the trending list (RequestGiphy kinds 1 and 2):
    // whether a request is taken, the result its answer (214, after
    // `giphyListDelayMs`) reports, and the ids it carries instead of the
    // sample's when `giphyScriptedIds` is set. The trending list is cached
    // once it was answered (GetCachedTrendingGiphy then hands it out).
    bool giphyListAnswer = true;
    int giphyListResult = 0;
    unsigned giphyListDelayMs = 200;
    bool giphyUseScriptedIds = false;
    std::vector<Cmm::CStringT<wchar_t>> giphyScriptedIds;
    bool giphyTrendingCached = false;
    // Running GIF downloads: request id -> event (CancelGiphyDownload).
    std::map<std::wstring, UINT_PTR> giphyDownloads;
    INT_PTR messageActionAnswer = 1;
    INT_PTR messengerCommandAnswer = 1;
    std::vector<HostMessageAction> messageActions;
    // Thread data.
    // How the next thread and comment pages are answered, in order (none
    // left: whole, at once). Flags 4 or 8: the first `partCount` ids of the
    // page now, the whole page `delayMs` later through the thread-data UI;
    // 0x10 with them: that later answer asks for the request again instead.
    struct PageScript {
        uint64_t flags = 0;
        int32_t partCount = 0;
        unsigned delayMs = 100;
    };
    std::vector<PageScript> threadPages, commentPages;
    int pageRequests = 0;  // request ids handed out so far
    // The reactions-changed event follows an add or remove this much later,
    // and so does the reactors event of a list that was not ready.
    unsigned reactionEventDelayMs = 10;
    int threadsEnabled = 1;
    int hasThreadSetting = 1;
    int threadSetting = 1;
    int threadMarkAnswer = 1;  // what marking a thread answers
    int messageMarkAnswer = 1;  // what marking a message unread (or not) answers
    // Whether an undelivered message may be removed locally, whether the
    // server deletes a delivered one, and how much later the deletion's
    // event follows.
    int removeLocalAnswer = 1;
    // The sessions (lower case) that have a file transfer waiting to run.
    std::set<std::wstring> filePendingSessions;
    int deleteMessageAnswer = 1;
    unsigned deleteEventDelayMs = 10;
    // What is known of threads locally, by "session|thread": the two values
    // and the text QueryThreadInfo answers (none: 0, 0 and empty).
    struct ThreadInfo {
        int32_t first = 0, second = 0;
        Cmm::CStringT<wchar_t> text;
    };
    std::map<std::wstring, ThreadInfo> threadInfo;
    int threadSyncAllowed = 1;
    // Whether a requested synchronisation gets a request id.
    int threadSyncStarts = 1;
    int threadSyncRequests = 0;  // request ids handed out so far
    // Sessions with history beyond the sample's messages: older messages are
    // reported for them whatever message is named (the sample's own older
    // messages are reported in any case).
    std::set<std::wstring> olderMessagesIn;
    // Reactions by "session|message", then by emoji key; the messages whose
    // counts still need a sync ("session|message"); who reacted, by
    // "session|message" and emoji, oldest first. The next `reactorsPending`
    // reactor questions answer an error text instead (the list follows as
    // the reactors event). The sample's reactions start them.
    std::map<std::wstring, ReactionMap> reactions;
    std::set<std::wstring> reactionSyncNeeded;
    std::map<std::wstring, ReactorMap> reactors;
    int reactorsPending = 0;
    // Presence: what setting the user's own answers, the user's busy detail.
    int setPresenceAnswer = 1;
    // The user's personal note and what setting it answers (0: refused).
    Cmm::CStringT<wchar_t> myPersonalNote;
    int setPersonalNoteAnswer = 1;
    // When the messenger answers a note change (notification 278), and
    // whether that answer says it failed.
    unsigned personalNoteAnswerMs = 100;
    int personalNoteAnswerFails = 0;
    int personalNoteRequests = 0;
    int myBusyDetail = 0;
    // Presence subscriptions: the list form preferred, and the answers of
    // the next batch requests in order (none left: 0, taken).
    int prefersListSubscription = 0;
    std::vector<int> subscriptionAnswers;
    // Objects the messenger can be told not to have (their getters answer
    // null).
    bool hasThreadData = true;
    bool hasDirectory = true;
    bool hasMyself = true;
    bool hasEmojiCollector = true;
    // false: the group search refuses (the notification settings' failed search).
    bool searchesGroups = true;
    // Contacts asking for the user's contact, and sessions with robots.
    std::set<Cmm::CStringT<wchar_t>> pendingContacts;
    std::map<std::wstring, std::vector<Cmm::CStringT<wchar_t>>> sessionRobots;  // lower-case session id
    // The chat list: what a server search answers (0: started), and how many
    // of the next unsent-session queries the messenger cannot answer yet.
    // A started search is answered on the event timer (after
    // `pageAnswerDelayMs`) with the server-search notice carrying
    // `serverSearchError`, as the server does; without `serverSearchAnswers`
    // the answer never comes.
    int serverSearchAnswer = 0;
    bool serverSearchAnswers = true;
    int32_t serverSearchError = 0;
    // What resolving a one-to-one session's person answers (sessions that
    // are not groups).
    int resolvePeerAnswer = 1;
    // The info panel: what switching a contact's auto-accept and unblocking
    // answer (0: refused), whether a details request is taken, and what
    // taking members out of a group answers.
    int contactSwitchAnswer = 1;
    int unblockAnswer = 1;
    int buddyDetailsAnswer = 1;
    INT_PTR removeMembersAnswer = 1;
    int unsentUnknownCalls = 0;
    // The messages changed on the server, by session, and how many of the
    // next questions for them are answered "cannot tell yet".
    std::map<Cmm::CStringT<wchar_t>, std::vector<Cmm::CStringT<wchar_t>>> changedMessages;
    int changedUnknownCalls = 0;
    // The last state the module gave the contact-request view (-1: none yet).
    int contactRequestsViewState = -1;
    // Whether the messenger keeps a pending-request count (its count is then
    // the received requests still waiting).
    int keepsPendingRequestCount = 0;
    // An open conversation's panel: the peer values by lower-case session id
    // (none: 0); whether a group keeps its info panel closed until the
    // module says otherwise; the default robot; the cloud storages offered
    // (kinds, in order) and the picker link answered per kind (none: empty);
    // what sending a robot's command answers (0: refused).
    std::map<std::wstring, int> peerValues;
    int infoPanelClosedByDefault = 1;
    // Whether a group's "infoPanelOpen" sample flag opens its info panel
    // (the host program's demo turns it on; tests keep panels closed).
    int groupInfoPanelFlags = 0;
    Cmm::CStringT<wchar_t> defaultRobot;
    std::vector<int32_t> cloudStorageKinds;
    std::map<int32_t, Cmm::CStringT<wchar_t>> cloudStorageLinks;
    int commandAnswer = 1;
    // What applying a group's information answers (0: refused).
    int groupInfoAnswer = 1;
    // The signed-in user's account type (`GetMyself`'s `GetAccountType`).
    int32_t myAccountType = 0;
    // Ids on the block list that name no contact (after the blocked
    // contacts, in this order).
    std::vector<Cmm::CStringT<wchar_t>> blockedWithoutContact;
    // Managing channel members: what adding, assigning, handing over and
    // choosing answer (0: refused; the event follows only a taken request,
    // after `groupMembersDelayMs`) and the buddies the messenger keeps out of
    // member choices (lower-case ids). The invitation maximum is
    // `newGroupSizeCap`.
    INT_PTR groupMembersAnswer = 1;
    unsigned groupMembersDelayMs = 30;
    std::set<std::wstring> excludedBuddies;
};

// The channel windows' answers that tests and the demo set by hand: the
// member limits (negative: none given), the contacts of another
// organization (lower-case JIDs), the answers of a modification, a leave and
// a delete request, and the public-channel search: channels per page, the
// answer's code, whether a join request goes out, its result code (0:
// joined), a failure raised instead of the result (0: none; 1: the channel
// takes no newcomers) and the delay of every answer.
struct HostChannelScript {
    int32_t publicLimit = -1;
    int32_t privateLimit = -1;
    std::set<std::wstring> otherOrganization;
    int modifyAnswer = 1;
    int leaveAnswer = 1;
    int deleteAnswer = 1;
    int pageSize = 20;
    int32_t searchCode = 0;
    int joinAnswer = 1;
    int32_t joinCode = 0;
    int32_t joinFailure = 0;
    unsigned answerDelayMs = 10;
};

// The host's messenger over the sample data. Records the calls that change
// something; the UI sink and thread-data UI it holds are not owned.
// Writes a transferred file at `target`: a copy of `source` when that is
// another existing file, else `size` zero bytes. Whether it was written.
bool WriteTransferredFile(const std::wstring& source, const std::wstring& target, int64_t size);

class HostMessenger : public ns_qumo_messager::IQumoMessenger,
                      public ns_qumo_messager::IThreadDataService,
                      public ns_qumo_messager::IQumoPublicRoomSearch,
                      public ns_qumo_messager::IQumoBuddyFinder {
public:
    HostMessenger(HostCallLog* log, HostSampleData* data);
    ~HostMessenger() override;

    void SetUISink(ns_qumo_messager::IQumoMessengerUI* sink) override;
    ns_qumo_messager::IThreadDataService* GetThreadDataService() override { return this; }
    Cmm::CStringT<wchar_t> GetMyJid() override { return m_data->user.jid; }
    int GetConnectionState() override { return m_connectionState; }

    int GetBuddyCount() override { return static_cast<int>(m_data->contacts.size()); }
    bool GetBuddyAt(int index, ns_qumo_messager::qBuddyInfo& out) override;
    bool FindBuddy(const Cmm::CStringT<wchar_t>& jid, ns_qumo_messager::qBuddyInfo& out) override;
    int GetSessionCount() override { return static_cast<int>(m_data->sessions.size()); }
    bool GetSessionAt(int index, ns_qumo_messager::qSessionInfo& out) override;
    bool FindSession(const Cmm::CStringT<wchar_t>& id, ns_qumo_messager::qSessionInfo& out) override;
    int GetMessageCount(const Cmm::CStringT<wchar_t>& sessionId) override;
    bool GetMessageAt(const Cmm::CStringT<wchar_t>& sessionId, int index, ns_qumo_messager::qMessageInfo& out) override;

    void SetThreadDataUI(ns_qumo_messager::ThreadDataUI* ui) override;

    using WideText = Cmm::CStringT<wchar_t>;
    using WideList = std::vector<WideText>;
    bool IsSessionFlagged(const WideText& id) override { return m_flagged.count(id.c_str()) != 0; }
    int ClearSessionFlag(const WideText& id, int option) override;
    int SetSessionFlag(const WideText& id, int flag, int notify) override;
    int RemoveSession(const WideText& id) override;
    int AddSessions(const WideList& ids) override;
    bool IsSessionSynced(const WideText& id) override;
    bool GetSessionMembers(const WideText& id, WideList& out) override;
    uint64_t GetSessionOptions(const WideText& id) override;
    int ResendMessages(const WideText& id, const WideText& name, const WideList& members, int64_t& out,
                       uint64_t options) override;
    int ReplyMessage(const WideText& id, const WideText& body, WideText& out) override;
    int AnswerMessage(const WideText& id, WideText& out) override;
    int ConfirmUpgrade(int accept) override;
    bool GetStarredList(WideList& out) override;
    ns_qumo_messager::IQumoPublicRoomSearch* GetPublicRoomSearch() override { return this; }
    void SetSink(ns_qumo_messager::IQumoPublicRoomSearchSink* sink) override;
    int JoinByKey(const WideText& key) override;
    int Subscribe(const WideText& id, int flag) override;
    int IsSearching() override;
    void CancelSearch() override;
    void Reset(int option) override;
    Cmm::CStringT<char> GetSearchText() override;
    int StartSearch(const Cmm::CStringT<char>& key, int limit) override;
    ns_qumo_messager::IQumoContactEntry* FindSessionEntry(const WideText& id) override;
    ns_qumo_messager::IQumoBuddyFinder* GetBuddyFinder() override;
    int ResolveBuddyIds(const WideText& key, WideList& ids) override;
    // IQumoBuddyFinder: the messenger's buddies as entries, the directory's
    // contacts as buddies.
    ns_qumo_messager::IQumoContactEntry* FindEntry(const WideText& id) override;
    bool FindBuddyById(const WideText& id, ns_qumo_messager::qBuddyInfo& out) override;
    int GetPublicRoomCount() override { return static_cast<int>(m_rooms.size()); }
    // The public-channel search (HostMessengerChannels.cpp): a search keeps
    // the sample's public channels whose name holds the key (without case),
    // hands out the first `channels.pageSize` of them at once and reports
    // them on the event timer; each further page likewise.
    int GetResultCount() override { return GetPublicRoomCount(); }
    bool GetResult(int index, ns_qumo_messager::qPublicRoomInfo& out) override { return GetPublicRoomAt(index, out); }
    int HasMoreResults() override;
    int SearchNextPage() override;
    bool GetPublicRoomAt(int index, ns_qumo_messager::qPublicRoomInfo& out) override;

    bool GetContactList(WideList& out) override;
    bool GetSecondContactList(WideList& out) override;
    int GetMode() override { return mode; }
    int FillContactEntries(const WideList& ids, WideList& out) override;
    int SearchLocal(const WideText& text, const WideText& hint, int limit, WideList& out) override;
    int SearchContacts(const WideText& text, const WideText& hint, WideList& out) override;
    int MakeSearchEntries(const WideList& ids, const WideText& text, WideList& out) override;
    bool FindGroup(const WideText& id, ns_qumo_messager::qGroupInfo& out) override;
    bool GetMyContact(ns_qumo_messager::qBuddyInfo& out) override;
    bool GetDevices(std::vector<ns_qumo_messager::qDeviceInfo>& out) override;
    int SignOutDevice(const WideText& deviceId) override;
    int QueryDevices() override;
    // Chat roles.
    using ns_qumo_messager::IQumoMessenger::FindBuddy;
    using ns_qumo_messager::IQumoMessenger::FindSession;
    using ns_qumo_messager::IQumoMessenger::GetSessionAt;
    IHostChatSession* FindSession(const WideText& id) override;
    IHostChatSession* GetSession(const WideText& id) override;
    IHostChatSession* GetSessionAt(int index) override;
    IHostBuddy* FindBuddy(const WideText& jid, int a, int b) override;
    IHostBuddyDirectory* GetBuddyDirectory() override;
    IHostBuddy* GetMyself() override;
    IHostGroup* GetGroup(const WideText& id) override;
    int GetGroupCount() override;
    IHostGroup* GetGroupAt(int index) override;
    IHostBuddyGroup* GetBuddyGroupByType(int type) override;
    void GetBuddyGroups(WideList& out) override;
    int GetGroupBuddies(int n, std::set<WideText>& found, const WideText& group, int limit) override;
    IHostThreadData* GetThreadData() override;
    int GetChatMode() override;
    int GetChatPermission() override;
    int GetPolicyMode() override;
    int GetCallCapability() override;
    int GetListMode() override;
    int IsSortByName() override;
    int IsOnline() override;
    int GetIdleSignOutMinutes() override;
    int IsIdleSignOutExempt() override;
    Cmm::CStringT<wchar_t> GetEmojiVersionInfo() override;
    int GetMyPresence() override;
    int GetMyStatus() override;
    int IsBlocked(const WideText& jid, int a, int b) override;
    int IsChatBlocked(const WideText& id) override;
    int IsPolicyBlocked(const WideText& jid) override;
    int IsGroupUsable(const WideText& id) override;
    int HideDetailFor(const WideText& id) override;
    int GetCounterA() override;
    int GetCounterB() override;
    void ForwardValue(int which, int a, int b) override;
    int QueryState(int a, int b, int c, int& out, int d, int e) override;
    INT_PTR RunMessengerCommand(int which, int a, int b, int c, const WideText& text) override;
    INT_PTR RunQuery(int a, int b, int c, const WideText& text, WideText& outSessionId, int d) override;
    INT_PTR RequestBuddyInfo(int n, const WideList& jids) override;
    void EndMemberQuery() override;
    void AddLocalMatches(const WideText& filter, const WideList& words, WideList& out) override;
    void AddDirectoryMatches(const WideList& ids, int option) override;
    void GetSessionRobots(std::vector<IHostBuddy*>& out, const WideText& sessionId) override;
    IHostEmojiCollector* CreateEmojiCollector() override;
    int SendMessage(const SendMessageParams& params, SendMessageResult& result) override;
    int SendMessageEx(const SendMessageParams& params, SendMessageResult& result) override;
    INT_PTR CreateGroup(const GroupCreateParams& params, int a, WideText& error, int b) override;
    int LeaveGroup(const WideText& groupId) override;
    int DeclineMeetingCall(int64_t meetingNumber) override;
    INT_PTR InviteContact(const WideText& jid, const WideText& a, const WideText& b, const HostNameRecord& name) override;
    int StartMeeting(const WideText& groupId, const WideText& sessionId, int a, int b, int type) override;
    int AddLocalSystemMessage(const WideText& sessionId, const WideText& sender, const WideText& text, int64_t time,
                              int type, int flag, const WideText& messageId, int64_t stampA, int64_t stampB) override;
    int DeleteSession(const WideText& id, int a, int b) override;
    int IsSessionListed(const WideText& id) override;
    int SetSessionListed(const WideText& id, int listed) override;
    int SetSessionOption(const WideText& id, int value) override;
    int GetSessionOption(const WideText& id) override;
    void AddListedSessions(WideList& out) override;
    INT_PTR GetListedSessions(WideList& out) override;
    int IsTimeMarked(const WideText& sessionId, int64_t timeMs) override;
    INT_PTR SyncMessages(const std::map<WideText, WideList>& ids) override;
    void OnType61SessionOpening(const WideText& id) override;
    void OnGroupSessionOpening(const WideText& id) override;
    void OnBuddySessionOpening(const WideText& id, int option) override;
    void MarkBuddy(const WideText& jid) override;
    void UnmarkBuddy(const WideText& jid) override;
    void GetPendingContactJids(std::set<WideText>& out) override;
    int GetUnreadSystemNotificationCount() override;
    int GetSystemNotificationCount() override;
    IHostSystemNotification* GetSystemNotificationAt(int index) override;
    int GetPendingChatNotice() override;
    void ClearPendingChatNotice() override;
    int GetFeatureValue(int which) override;
    int IsScreenshotEnabled() override;
    void SetFeatureF(int value) override;
    int GetThreadReplyCapability() override;
    int GetReactionCapability() override;
    int IsEmojiExtrasEnabled() override;
    int IsCustomEmojiDisabled() override;
    int IsGiphyEnabled() override;
    bool GetRetentionRecord(HostRetentionRecord& out) override;
    INT_PTR DownloadFileTo(const WideText& fileId, const WideText& folder, WideText& out, int a, int b) override;
    bool GetGiphyInfo(const WideText& url, HostGiphyInfo& out) override;
    int IsGiphyDownloaded(const WideText& url, int full) override;
    bool DownloadGiphy(const HostGiphyRequest& request, WideText& requestId) override;
    void GetMessageActions(std::vector<HostMessageAction>& out) override;
    INT_PTR RunMessageAction(const HostMessageActionRequest& request, WideText& out) override;
    int SearchDirectory(const WideText& text) override;
    void WatchDirectoryMatches(const WideList& ids) override;
    INT_PTR SubscribePresence(const WideList& ids, int option) override;
    void AddLocalMatches(const WideText& text, const std::set<WideText>& candidates, WideList& out) override;
    // The directory's answer to the last search (the buddy directory's list).
    const WideList& DirectoryAnswer() const { return m_directoryAnswer; }
    // The last presence subscription.
    const WideList& PresenceSubscription() const { return m_presenceSubscription; }
    // The ids the batch requests subscribed, in order.
    const WideList& SubscribedIds() const { return m_subscribed; }
    int SetMyPresence(int presence) override;
    int GetMyBusyDetail() override;
    int IsContactBlocked(const WideText& id) override;
    INT_PTR SubscribeOrReleaseList(const WideList& ids) override;
    int PrefersListSubscription() override;
    void GetSubscribedIds(WideList& out) override;
    int IsReportedSubscribed(const WideText& id) override;
    int RequestSubscriptions(const std::vector<ns_qumo_messager::SubscribeRequest>& requests) override;
    void HandOverContactIds(const WideList& ids) override;
    INT_PTR ReportMessage(const WideText& sessionId, const WideText& messageId, int reason) override;
    WideText GetSessionDataFolder(const WideText& sessionId) override;
    bool StartWebDownload(const WideText& url, const WideText& target, int overwrite, WideText& requestId, int flagA,
                          int flagB) override;
    int CancelWebDownload(const WideText& requestId) override;
    int StartServerSearch(const WideText& keyword) override;
    IHostServerSearchResult* GetServerSearchResult() override;
    void FetchBuddyData(const WideText& id, int option) override;
    int GetContactRequestCount() override;
    IHostContactRequest* GetContactRequestAt(int index) override;
    int64_t GetNewestContactRequestTime() override;
    bool GetUnsentSessions(std::map<WideText, int32_t>& out) override;
    bool GetChangedMessages(std::map<WideText, std::vector<WideText>>& out) override;
    void SetContactRequestsViewState(int state) override;
    int IsStarredMessagesEnabled() override;
    bool GetStarredMessages(std::map<WideText, std::vector<int64_t>>& out) override;
    void AcknowledgeSession(const WideText& sessionId) override;
    void RefreshPostingState() override;
    void LoadSessionPostingRules(const WideText& sessionId) override;
    bool GetNewGroupSizeCap(int32_t& cap) override;
    bool GetGroupMemberLimit(int32_t& limit) override;
    void ReportTypingState(const WideText& sessionId, int state) override;
    int KeepsPendingRequestCount() override;
    int GetPendingRequestCount() override;
    // The chat page's further pages, cards and contact groups
    // (HostMessengerPages.cpp).
    bool FetchStarredMessages(const std::map<WideText, std::vector<int64_t>>& times, WideText& requestId) override;
    int IsMessageStarred(const WideText& sessionId, int64_t serverTimeMs) override;
    int AnswerContactRequest(const WideText& userId, int accept) override;
    int DeleteContactRequest(int32_t requestId) override;
    int CanOpenChatWith(const WideText& userId) override;
    int HasUnreadContactRequests() override;
    void MarkContactRequestsRead() override;
    int GetAddContactCapability() override;
    void FetchBuddyPicture(const WideText& id) override;
    WideText GetLastSlashCommand() override;
    int CreatePersonalGroup(const WideText& name, const WideList& ids, WideText& requestId,
                            WideText& groupId) override;
    void MoveContactsFromGroup(const WideList& ids, const WideText& groupId, WideText& out) override;
    int AddContactsToGroup(const WideList& ids, const WideText& groupId, WideText& out) override;
    int MoveContactsBetweenGroups(const WideList& ids, const WideText& fromGroupId, const WideText& toGroupId) override;
    int IsKnownId(const WideText& id, int a, int b) override;
    int ResolveSessionPeer(const WideText& sessionId) override;
    // A conversation's info panel (HostMessengerPages.cpp).
    int CanAlertWhenAvailable(const WideText& id) override;
    int SetContactSwitch(const WideText& id, const WideText& text, const WideText& key,
                         const ns_qumo_messager::qBuddyInfo& record) override;
    int ClearContactSwitch(const WideText& id, const WideText& key) override;
    int IsAutoAccepting(const WideText& id) override;
    int UnblockContacts(const WideList& ids) override;
    void GetBlockedBuddyJids(WideList& out) override;
    int CanFlagSession(const WideText& id) override;
    INT_PTR RequestBuddyDetails(const WideText& id, WideText& requestId) override;
    INT_PTR RemoveSessionMembers(const WideText& sessionId, const WideList& ids) override;
    void SearchChannels(const WideText& text, WideList& out) override;
    bool SearchGroups(const WideText& text, WideList& out) override;
    // What the message list reads besides (HostMessengerChat.cpp).
    int GetMessengerMode() override;
    IHostPictureInfo* GetPictureInfo(const WideText& sessionId, const WideText& messageId) override;
    int RequestDecryption(const WideText& sessionId, const WideText& messageId) override;
    void GetMessageIdsBySession(std::map<WideText, WideList>& out) override;
    void RequestSessionSync(const WideList& ids, int option) override;
    int GetSessionPeerValue(const WideText& sessionId) override;
    void RequestGroupUpdate(const WideText& groupId) override;
    void SetInfoPanelHidden(const WideText& sessionId, int hidden) override;
    WideText GetDefaultRobotJid() override;
    void RecordSlashCommand(const HostSlashCommandRecord& record) override;
    void GetCloudStorageKinds(std::vector<int32_t>& out) override;
    int GetCloudStorageLink(const HostCloudLinkRequest& request, WideText& out) override;
    // Message files (HostMessengerFiles.cpp) and GIF retries
    // (HostMessengerPictures.cpp).
    int PauseFileTransfer(const WideText& sessionId, const WideText& messageId) override;
    int CancelFileTransfer(const WideText& sessionId, const WideText& messageId, int flag) override;
    int ResendFileMessage(const WideText& sessionId, const WideText& messageId, const WideText& fallback) override;
    bool RequestGiphy(const HostGiphyQuery& query, WideText& requestId) override;
    int GetCachedTrendingGiphy(std::vector<WideText>& out) override;
    void CancelGiphyDownload(const WideText& requestId) override;
    // Non-zero for the sessions in chat.filePendingSessions.
    int IsFileTransferPending(const WideText& sessionId) override;
    // What the module last said of the session's info panel (SetInfoPanelHidden);
    // before that 0 for a group whose record keeps it open (while the script
    // lets groups' flags count), else the script's default.
    int IsInfoPanelHidden(const WideText& sessionId) const;
    // The starred fetches and personal groups not yet answered (their
    // answers come on the messenger's event timer).
    size_t PendingStarredFetches() const { return m_starredFetches.size(); }
    size_t PendingGroupCreations() const { return m_groupCreations.size(); }
    // The ids whose details the module asked the back end to fetch, in order.
    const WideList& FetchedBuddyIds() const { return m_fetchedBuddyIds; }
    // The people the messenger knows from groups (see HostSampleData).
    IHostBuddy* PersonBuddy(const WideText& jid);
    IHostBuddy* PersonBuddyByKey(const std::wstring& lowerJid);
    // Web downloads whose events are still to come.
    size_t PendingWebDownloads() const { return m_webDownloads.size(); }
    // Conversation data folders by session id (GetSessionDataFolder), and
    // the folder in which a session the messenger holds without one of those
    // gets a folder named after its id (empty: none).
    std::map<WideText, WideText> sessionDataFolders;
    WideText dataFolderRoot;

    // Chat script and inspection.
    HostChatScript chat;
    // Files whose extension the host refuses to save or send (lower case,
    // without the dot); the application's IsFileTypeAllowed answers from it.
    void SetRefusedExtensions(const std::set<std::wstring>& extensions) { m_refusedExtensions = extensions; }
    bool IsExtensionRefused(const WideText& extension) const;
    // How a file download to a path runs: the progress (percent) raised one
    // step every `stepMs` on the event timer, then the end with `result` (0:
    // done, the fixture copied to the path).
    struct TransferSteps {
        std::vector<int32_t> percents{25, 50, 75, 100};
        unsigned stepMs = 100;
        int32_t result = 0;
    };
    void ScriptTransferSteps(const TransferSteps& steps) { m_transferSteps = steps; }
    const TransferSteps& TransferScript() const { return m_transferSteps; }
    // Edits are taken with `answer` (0: refused) and end `delayMs` later with
    // the message-edited event carrying `result` (0: done).
    void AnswerEditLater(unsigned delayMs, int answer = 1, int result = 0) {
        m_editDelayMs = delayMs;
        m_editAnswer = answer;
        m_editResult = result;
    }
    // What the last send carried (kind 12 sends too).
    const SendMessageParams& LastSend() const { return m_lastSend; }
    int SendCount() const { return m_sendCount; }
    // The emoji every collector was given, in order.
    const std::vector<HostEmojiRange>& CollectedEmoji() const { return m_collected; }
    // A message arrives in a session (added after the session's others);
    // counted unread unless it is the user's own. Returns its index in the
    // data's message list.
    size_t AddIncomingMessage(const ns_qumo_messager::qMessageInfo& message);
    // Records a call when the log is on; `what` names object and operation.
    void Note(const char* what, const std::wstring& args = std::wstring()) const {
        if (m_log->Enabled()) m_log->Record(what, args);
    }
    // The same for a plain text: nothing is copied while the log is off.
    void Note(const char* what, const wchar_t* args) const {
        if (m_log->Enabled()) m_log->Record(what, args);
    }
    bool Logging() const { return m_log->Enabled(); }
    HostSampleData& Data() const { return *m_data; }
    // The indexed record of a session, message (by session) or group; null
    // when the messenger does not have it.
    ns_qumo_messager::qSessionInfo* SessionRecord(const WideText& id);
    ns_qumo_messager::qMessageInfo* MessageRecord(const WideText& sessionId, const WideText& messageId);
    ns_qumo_messager::qGroupInfo* GroupRecord(const WideText& id);
    const std::vector<size_t>& SessionMessageIndexes(const WideText& sessionId);
    // A message held only by the server becomes held locally (fetched).
    void HoldLocally(size_t index);
    // A held message leaves its session for good (removed locally or
    // deleted): no lookup finds it and no server page brings it back.
    void ForgetHeldMessage(size_t index);
    static int64_t ServerTimeMs(const ns_qumo_messager::qMessageInfo& m) {
        return m.serverTimeMs >= 0 ? m.serverTimeMs : m.time * 1000;
    }
    IHostMessage* MessageObject(size_t index);
    IHostBuddy* BuddyObject(std::vector<ns_qumo_messager::qBuddyInfo>* list, size_t index);
    // The buddy object of a company-directory contact, or null.
    IHostBuddy* DirectoryBuddy(const WideText& jid);
    // The buddy of the directory answer's entry at an index, or null.
    IHostBuddy* DirectoryAnswerBuddy(int index);
    bool IsMyJid(const WideText& jid) const { return jid.CompareNoCase(m_data->user.jid) == 0; }

    int HasAccountCondition(int which) override { return (which == 1 || which == 2) ? accountCondition[which - 1] : 0; }
    int GetAccountDetail() override { return accountDetail; }

    // Scripted state.
    // When set, FillContactEntries hands the ids to it (and fills nothing):
    // benchmarks time the module's work up to that hand-over.
    std::function<void(const WideList& ids)> fillObserver;
    // The chat mode (2: no chat).
    int mode = 1;
    int accountCondition[2] = {0, 0};
    int accountDetail = 0;
    int32_t myPresenceKey[2] = {0, 0};

    // What the module registered (for tests and for raising events).
    ns_qumo_messager::IQumoMessengerUI* UISink() const { return m_sink; }
    ns_qumo_messager::ThreadDataUI* ThreadDataUI() const { return m_threadUI; }
    void SetConnectionState(int state) { m_connectionState = state; }
    // Test controls for the dialog operations' answers.
    void SetSessionFlaggedForTest(const wchar_t* id) { m_flagged.insert(id); }
    // Replaces the starred list the data gives (sessions marked "starred").
    void SetStarredForTest(const WideList& starred) {
        m_starred = starred;
        m_starredSet = true;
    }
    void SetUpgradeAnswer(int answer) { m_upgradeAnswer = answer; }
    ns_qumo_messager::IQumoPublicRoomSearchSink* RoomSearchSink() const { return m_roomSink; }
    // The public-room search: its rooms (the server's list and the results
    // at once), and a search still running.
    void SetPublicRoomsForTest(const std::vector<ns_qumo_messager::qPublicRoomInfo>& rooms) {
        m_rooms = rooms;
        m_serverRooms = rooms;
        m_serverRoomsSet = true;
    }
    void SetSearchingForTest(bool searching, const Cmm::CStringT<char>& text);
    // Calls into the module's thread-data UI now, recording "Event.<name>";
    // false when none is registered.
    bool RaiseThreadDataEvent(const char* name, const std::function<void(ns_qumo_messager::ThreadDataUI&)>& fn);
    // The same later, on the event timer (partial pages, reactions).
    void PostThreadDataEvent(const char* name, unsigned delayMs,
                             std::function<void(ns_qumo_messager::ThreadDataUI&)> fn);
    size_t PendingThreadDataEvents() const { return m_threadEvents.PendingCount(); }
    // A session's counts changed (it was marked read): the messenger tells
    // the module on the event timer, after `pageAnswerDelayMs`, through the
    // sink's session-counts notice (notification 58); nothing while signed
    // out.
    void ReportSessionCountsChanged();
    // Whole thread pages of a session answered so far (at once, or completed
    // later and delivered): the host program is ready only once the open
    // conversation's first page is in its list.
    int AnsweredThreadPages(const WideText& sessionId) const;
    void CountAnsweredThreadPage(const WideText& sessionId);

private:
    HostCallLog* m_log;
    HostSampleData* m_data;
    ns_qumo_messager::IQumoMessengerUI* m_sink = nullptr;
    ns_qumo_messager::ThreadDataUI* m_threadUI = nullptr;
    int m_connectionState = 2;
    std::set<std::wstring> m_flagged;
    WideList m_starred;
    bool m_starredSet = false;
    int m_upgradeAnswer = 1;
    ns_qumo_messager::IQumoPublicRoomSearchSink* m_roomSink = nullptr;
    // Contacts by lower-case id, rebuilt when the list's size changes.
    std::unordered_map<std::wstring, size_t> m_contactIndex;
    size_t m_indexedCount = static_cast<size_t>(-1);
    const ns_qumo_messager::qBuddyInfo* IndexedContact(const WideText& jid);
    const ns_qumo_messager::qBuddyInfo* ContactByKey(const std::wstring& lowerJid);
    bool Matches(const ns_qumo_messager::qBuddyInfo& c, const WideText& lowerText) const;
    std::vector<ns_qumo_messager::qPublicRoomInfo> m_rooms;
    int m_searching = 0;
    Cmm::CStringT<char> m_searchText;
    // Entries handed out by the lookups, kept for the messenger's life.
    std::unordered_map<std::wstring, std::unique_ptr<ns_qumo_messager::IQumoContactEntry>> m_entries;

    // Chat objects, kept for the messenger's life (records are found again
    // by index, so growing lists keep them valid).
    void SyncSessions();
    void SyncMessages();
    void SyncGroups();
    std::vector<std::unique_ptr<HostSessionObject>> m_sessionObjects;
    std::unordered_map<std::wstring, size_t> m_sessionIndex;  // lower-case id
    std::vector<std::unique_ptr<HostMessageObject>> m_messageObjects;
    std::unordered_map<std::wstring, std::vector<size_t>> m_messagesBySession;  // lower-case id
    std::vector<std::unique_ptr<HostGroupObject>> m_groupObjects;
    std::unordered_map<std::wstring, size_t> m_groupIndex;
    // By list, then by index in it.
    std::unordered_map<const void*, std::vector<std::unique_ptr<HostBuddyObject>>> m_buddyObjects;
    std::vector<ns_qumo_messager::qBuddyInfo> m_myself;  // one record, from the user
    std::vector<ns_qumo_messager::qBuddyInfo> m_directoryBuddies;  // made on first request
    std::unordered_map<std::wstring, size_t> m_directoryBuddyIndex;  // lower-case JID -> index above
    std::unique_ptr<HostThreadDataObject> m_threadData;
    std::unique_ptr<HostPictureInfoObject> m_pictureInfo;
    std::vector<std::unique_ptr<HostBuddyGroupObject>> m_buddyGroupObjects;
    std::vector<std::unique_ptr<HostNoticeObject>> m_noticeObjects;
    std::vector<std::unique_ptr<IHostEmojiCollector>> m_collectors;
    std::vector<HostEmojiRange> m_collected;
    SendMessageParams m_lastSend;
    int m_sendCount = 0;
    int m_nextId = 1;
    WideList m_directoryAnswer;
    std::vector<IHostBuddy*> m_directoryAnswerBuddies;  // by index in the answer, found on first request
    WideList m_presenceSubscription;
    // Subscriptions the batch requests made (lower-case ids, in order).
    WideList m_subscribed;
    friend class HostBuddyDirectoryObject;
    std::unique_ptr<IHostBuddyDirectory> m_directory;
    // Directory contacts whose id, names or address hold a lower-case text.
    void AddDirectoryIdsMatching(const std::wstring& lower, WideList& out) const;
    std::unique_ptr<HostServerSearchObject> m_serverSearch;
    std::vector<size_t> ContactRequestOrder() const;
    std::vector<std::unique_ptr<HostContactRequestObject>> m_requestObjects;  // by record index
    WideList m_fetchedBuddyIds;
    // Running web downloads by request id: the event that ends each.
    void EndWebDownload(const WideText& requestId, const WideText& url, const WideText& target, int overwrite);
    HostEvents m_webEvents{m_log};
    HostEvents m_noteEvents{m_log};
    HostEvents m_threadEvents{m_log};
    std::map<std::wstring, int> m_answeredPages;  // lower-case session id
    std::map<std::wstring, UINT_PTR> m_webDownloads;
    int m_nextWebDownload = 0;
    // Starred fetches and personal-group creations waiting for their
    // answer: request id -> the event that answers it.
    void AnswerStarredFetch(const WideText& requestId, const std::map<WideText, std::vector<int64_t>>& times);
    void AnswerGroupCreation(const WideText& requestId, const WideText& groupId, const WideText& name,
                             const WideList& ids);
    std::map<std::wstring, UINT_PTR> m_starredFetches;
    std::map<std::wstring, UINT_PTR> m_groupCreations;
    int m_nextPageRequest = 0;
    // The contact record of an id, to change (null when unknown).
    ns_qumo_messager::qBuddyInfo* MutableContact(const WideText& id);
    void AnswerBuddyDetails(const WideText& requestId, const WideText& id);
    std::map<std::wstring, int> m_infoPanelHidden;  // lower-case session id
    const std::vector<HostEmojiRange>& SendEmoji(const SendMessageParams& params) const;
    // Message media: the refused extensions, the download script, and how
    // edits are answered.
    std::set<std::wstring> m_refusedExtensions;
    TransferSteps m_transferSteps;
    // Where each download started here writes its file (key: lower-case
    // session id, message id), so a paused or failed one can go on.
    std::map<std::wstring, std::wstring> m_downloadTargets;
    void PostDownloadSteps(ns_qumo_messager::qMessageInfo& m, const std::wstring& target);
    unsigned m_editDelayMs = 10;
    int m_editAnswer = 1;
    int m_editResult = 0;
    // Later answers of media operations (downloads, pictures, edits).
    HostEvents m_mediaEvents{m_log};
    friend class HostSessionObject;

    // Channels (HostMessengerChannels.cpp): the public channels a search
    // matched, how many of them are handed out, the search's pending answer,
    // and the answers of joins and group requests.
    const std::vector<ns_qumo_messager::qPublicRoomInfo>& ServerRooms() const;
    void HandOutPage();
    void PostSearchAnswer();
    void AnswerJoin(const WideText& key);
    void JoinChannel(const ns_qumo_messager::qPublicRoomInfo& room);
    void RaiseGroupEvent(const char* name, std::function<void(ns_qumo_messager::IQumoMessengerUI&)> fn);
    void AnnounceChannel(const GroupCreateParams& params);
    std::vector<ns_qumo_messager::qPublicRoomInfo> m_serverRooms;
    bool m_serverRoomsSet = false;
    std::vector<ns_qumo_messager::qPublicRoomInfo> m_matches;
    size_t m_handedOut = 0;
    UINT_PTR m_searchAnswer = 0;
    HostEvents m_channelEvents{m_log};

public:
    // Channel members (HostGroupMembers.cpp): recorded; each taken request
    // raises its group event on the media timer.
    INT_PTR AddGroupMembers(const WideText& groupId, const WideList& ids) override;
    INT_PTR AssignGroupMembers(const WideText& groupId, const WideList& ids) override;
    INT_PTR HandOverGroup(const WideText& groupId, const WideList& ids) override;
    INT_PTR SetChosenGroupMembers(const WideList& ids, const WideText& groupId, WideText& out) override;
    bool GetGroupMemberList(const WideText& groupId, WideText& name, WideList& ids) override;
    int IsBuddyExcluded(const WideText& jid) override;
    // The group event of a member change: `slot` picks the sink operation
    // (0 added, 1 removed, 2 administrators, 3 owner) for `groupId`.
    void PostGroupMembersEvent(const char* event, int slot, const WideText& groupId, const WideList& ids);

    // Robot cards' web requests (HostRobot.cpp): recorded, never sent; the
    // answer is empty.
    int HttpGet(const WideText& url, WideText& response) override;
    int HttpPost(const WideText& url, const std::map<WideText, WideText>& fields, WideText& response) override;
    // Group information (HostGroupInfo.cpp): recorded; answers
    // chat.groupInfoAnswer.
    int ApplyGroupInfo(const HostGroupInfoRecord& record, const WideText& sessionId) override;

    // The contacts page's directory (HostMessengerContacts.cpp).
    int GetBuddyGroupCount() override;
    IHostBuddyGroup* GetBuddyGroupAt(int index) override;
    void GetCompanyBuddyIds(std::set<WideText>& out) override;
    int IsLargeDirectory() override;
    void GetRoomSystems(WideList& out) override;
    IHostBuddyGroup* FindBuddyGroup(const WideText& id) override;
    IHostBuddyGroup* FindCustomGroup(const WideText& id) override;
    IHostBuddyGroup* GetDefaultBuddyGroup() override;
    int IsGroupExpanded(const WideText& caption) override;
    void SetGroupExpanded(const WideText& caption, int expanded) override;
    int IsMessengerReady() override;
    int SetPersonalNote(const Cmm::CStringT<wchar_t>& text, Cmm::CStringT<wchar_t>& requestId) override;
    int GetCustomGroupsState() override;
    // The directory's state arrives after `pageAnswerDelayMs` as the
    // connection state event 0; members and records are held already, so
    // their requests are only recorded.
    int RequestDirectory() override;
    int RequestGroupMembers(const WideText& groupId) override;
    int RefreshBuddies(const WideList& ids) override;
    // Answer `contactsAnswer`; a removed contact leaves the contact list
    // (its record stays known) and the removal event follows at once.
    int ResendBuddyRequest(const WideText& id, const WideText& key) override;
    int ResendContactInvitation(const WideText& email) override;
    int RemoveBuddy(const WideText& id, WideText& out) override;
    int RemoveBuddyEntry(const WideText& id) override;
    int IsInContactList(const WideText& id, int a, int b) override;
    int IsInExtendedGroup(const WideText& id) override;
    int IsRemovableContact(const WideText& id) override;
    int InviteByEmail(const WideText& email) override;

    // Channels (HostMessengerChannels.cpp): limits and organizations from
    // `channels`; a modification, leave or delete answers its
    // `channels.*Answer` and, when taken, changes the group and raises its
    // notice on the event timer (renamed; members removed, the user
    // listed; ended), each with the user as actor.
    HostChannelScript channels;
    bool GetGroupMemberLimits(int32_t& publicLimit, int32_t& privateLimit) override;
    int IsSameOrganization(const WideText& jid) override;
    int IsGroupNameTaken(const GroupSettings& settings) override;
    int ModifyGroup(const WideText& groupId, const GroupSettings& settings) override;
    int DeleteGroup(const WideText& groupId) override;
    WideText GetInvitationText() override;
    // Recorded as "Messenger.AddUnknownBuddy" (id,kind,first,second).
    int AddUnknownBuddy(const ns_qumo_messager::InviteUnknownBuddyRecord& record) override;
    int SessionRecordSuppressFlag(const WideText& sessionId) override;
    int GetAliasList(const WideText& id, IdList& out) override;
    int RecordCallInChat(int meetingState, int64_t meetingNumber, const WideText& callerId) override;
    // Test and demo controls: a contact's presence changes (the record of
    // the contacts, colleagues or people; the presence events follow at
    // once: the changed count, then the id); the incoming requests changed.
    bool ChangePresence(const WideText& jid, int presence);
    void RaiseContactRequestsChanged();
    // Answers of page, profile and contacts requests still to come.
    size_t PendingPageAnswers() const { return m_webEvents.PendingCount(); }
    // What the contacts page's requests answer.
    int contactsAnswer = 1;
    // Builds the company directory's look-up structures now, as a host does
    // once its directory sync has ended: a test or benchmark that grew the
    // colleague list calls it before the client asks.
    void CompanyDirectorySynced() { SyncCompanyIndex(); }
    // Adding by e-mail: what an invitation answers (its result event is
    // raised by tests and the demo) and the invitation text handed out.
    int inviteByEmailAnswer = 1;
    WideText invitationText = L"Let's chat: join me at https://chat.kovrano.test/join";

private:
    // The company colleague of an id (lower-case index, rebuilt when the
    // list's size changes), or null.
    const ns_qumo_messager::qBuddyInfo* IndexedColleague(const WideText& jid);
    const ns_qumo_messager::qBuddyInfo* ColleagueByKey(const std::wstring& lowerJid);
    // Makes the index and the id set again when the list's size changed, as
    // a host keeps its directory's structures until the directory changes.
    void SyncCompanyIndex();
    std::unordered_map<std::wstring, size_t> m_companyIndex;
    size_t m_companyIndexedCount = static_cast<size_t>(-1);
    std::unordered_map<std::wstring, size_t> m_peopleIndex;  // lower-case JID -> index in the people list
    size_t m_peopleIndexedCount = static_cast<size_t>(-1);
    // The colleagues' ids as GetCompanyBuddyIds hands them out.
    std::set<WideText> m_companyIds;
    std::vector<std::unique_ptr<HostBuddyGroupObject>> m_personalGroupObjects;
    void SyncBuddyGroupObjects();
    // The groups (lower-case ids) whose members were requested once.
    std::set<std::wstring> m_loadedGroupMembers;
    // The option of a channel the messenger holds no conversation for.
    int SetChannelOption(const WideText& id, int value);
    // The record of an id among the contacts, colleagues and people.
    ns_qumo_messager::qBuddyInfo* KnownRecord(const WideText& id);
    // Custom groups: the index of the group with this jid (-1: none); a
    // rename or deletion made and answered after `pageAnswerDelayMs` as the
    // custom group event of its kind (2 renamed, 3 deleted) with the request
    // id given in `requestId`.
    int PersonalGroupIndex(const WideText& jid) const;
    int RenamePersonalGroup(const WideText& jid, const WideText& name, WideText& requestId);
    int DeletePersonalGroup(const WideText& jid, WideText& requestId);
    void PostPersonalGroupAnswer(const char* event, int kind, const WideText& requestId, const WideText& groupId,
                                 const WideText& name);
    // The messenger's type-50 group (made on first use when `create`); null
    // when there is none.
    HostSampleData::BuddyGroup* ExtendedGroup(bool create);
    void AddAcceptedContact(const WideText& id);
};
