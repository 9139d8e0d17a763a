#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/HostSinks.h"
#include "host/IHostChat.h"

namespace ns_qumo_messager {

// A contact as the messenger knows it.
struct qBuddyInfo {
    Cmm::CStringT<wchar_t> jid;
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> email;
    Cmm::CStringT<wchar_t> phone;
    int32_t presence = 0;  // 0 offline, 1 away, 2 busy, 3 available, 4 do not disturb
    Cmm::CStringT<wchar_t> picturePath;  // local file of the contact's picture, empty without one
    int32_t presenceKey[2] = {0, 0};
    int32_t kind = 0;            // 8: a contact from the global directory
    int32_t allowsCalls = 1;
    int32_t allowsMeeting = 1;
    int32_t excluded = 0;        // listed, but not offered as a contact
    Cmm::CStringT<wchar_t> idText;  // the id the meeting service knows the contact by
    // Phone numbers besides `phone`: the country code ("1", "86"), the
    // first (business) number, and the number shown when there is nothing
    // better. A SIP record, when `hasSipRecord`: two texts, its numbers,
    // and (on the user's own record) the second texts it accepts.
    Cmm::CStringT<wchar_t> countryCode, firstNumber, displayNumber;
    int32_t hasSipRecord = 0;
    Cmm::CStringT<wchar_t> sipFirst, sipSecond;
    std::vector<Cmm::CStringT<wchar_t>> sipNumbers, sipAccepted;
    // What the chat services read of a contact (see IHostBuddy).
    Cmm::CStringT<wchar_t> altName, secondName, secondText, firstName, lastName, title;
    int32_t accountType = 0;
    int32_t marks[4] = {0, 0, 0, 0};  // A-D
    int32_t marked = 0;
    int32_t policyState = 0;
    int32_t statusValue = 0;
    int32_t stateFlags[2] = {0, 0};  // A, B
    int32_t blocked = 0, blockExempt = 0, chatBlocked = 0, policyBlocked = 0;
    int32_t external = 0, restricted = 0, robot = 0, specialMember = 0;
    int32_t hasAvatar = 0, flagE = 0;
    int32_t inContacts = 1;  // 0: known only from a conversation or the directory
    // Why a busy contact is busy (1 in a meeting, 3 on a phone call, 4 the
    // third detail), and whether the messenger reported its presence
    // subscription as made already.
    int32_t busyDetail = 0;
    int32_t subscribed = 0;
    Cmm::CStringT<wchar_t> idA, idB;
    Cmm::CStringT<wchar_t> commandPrefix;
    std::vector<HostRobotCommand> commands;
    // The profile card's texts (see IHostBuddy): organisation fields (0
    // company, 1 department, 2 location), personal note, the directory's own
    // text, the profile picture, a room system's two addresses and whether
    // the account is a room system's.
    Cmm::CStringT<wchar_t> organisation[3];
    Cmm::CStringT<wchar_t> personalNote, directoryText, profilePicture;
    Cmm::CStringT<wchar_t> roomAddress, roomAddress2;
    int32_t roomAccount = 0;
    int32_t availabilityAlert = 0;  // tell the user when the contact becomes available
    int32_t roomSystem = 0;         // a meeting-room device
    // What a conversation's info panel offers: whether availability alerts
    // may be set, whether the contact's meeting calls are taken without
    // asking, and whether the conversation may be flagged.
    int32_t alertable = 1;
    int32_t autoAccept = 0;
    int32_t flaggable = 0;
    int32_t appBuddy = 0;  // an app: its messages carry the app mark
    Cmm::CStringT<wchar_t> secondPhone;  // the profile's second phone number
    int32_t excludedFromShareList = 0;   // left out of a file's shared-in list
    // The contacts page (see IHostBuddy).
    Cmm::CStringT<wchar_t> secondLine;
    int32_t room = 0, pending = 0, inviteRestricted = 0;
    // Search: hidden by an information barrier; a room device.
    int32_t barrierBlocked = 0, roomDevice = 0;
    // The directory blocks adding this contact.
    int32_t directoryBlocked = 0;
};

// A group as the messenger knows it.
struct qGroupInfo {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> name;
    std::vector<Cmm::CStringT<wchar_t>> members;
    int32_t membersLoaded = 1;
    // What the chat services read of a group (see IHostGroup).
    Cmm::CStringT<wchar_t> ownerJid;
    std::vector<Cmm::CStringT<wchar_t>> admins;
    int32_t isChannel = 0, variantFlag = 0, membership = 1, pending = 0, special = 0, usable = 1;
    Cmm::CStringT<wchar_t> description;
    Cmm::CStringT<wchar_t> createdFrom[2];  // the one-to-one chat it was made from
    int32_t groupFlag = 0;  // set: no reactions or thread replies
    // Set: the group's info panel opens with it until the module says
    // otherwise (sample data "infoPanelOpen").
    int32_t infoPanelOpen = 0;
    // A channel's marks on the contacts page (see IHostGroup).
    int32_t e2e = 0, publicChannel = 0, excludedFromChannelList = 0;
    // A channel's settings (see GroupSettings): only for the own
    // organization, and whether new members read the history.
    int32_t organizationOnly = 0, historyAccess = 0;
};

// A chat session (one-to-one or group).
struct qSessionInfo {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> name;
    int32_t isGroup = 0;
    int32_t unreadCount = 0;
    int32_t meetingAllowed = 1;  // a meeting may be started with the session
    // What the chat services read of a session (see IHostChatSession).
    int32_t threadUnreadCount = 0;  // unread thread replies, counted apart
    int32_t mentionCount = 0;
    int32_t markedUnread = 0;
    int32_t listed = 1;
    int32_t option = 0;
    int32_t counter = 0;
    Cmm::CStringT<wchar_t> pendingText;  // the stored draft
    int64_t draftTime = 0;               // when the draft was typed (seconds)
    // The chat list's counters: activity (-1: the unread messages and
    // thread replies), whether the user or all members are mentioned, and
    // the messages that were not sent.
    int32_t activityCount = -1;
    int32_t mentionedMe = 0, mentionedAll = 0;
    int32_t unsentCount = 0;
    int32_t starred = 0;
    std::vector<HostSessionEntry> entries;
    std::set<int64_t> timeMarks;
    HostThreadUnreadMap threadUnread;
    int32_t acknowledgeResult = 1;
    int64_t ownTimeMs = 0;  // set when the session is opened (QueryAtTime)
    int32_t suppressOpen = 0;  // the record's suppress flag (a toast opens nothing)
};

// One message of a session.
struct qMessageInfo {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> senderJid;
    Cmm::CStringT<wchar_t> body;
    int64_t time = 0;  // seconds since 1970, UTC
    Cmm::CStringT<wchar_t> fileId;  // the attached file's id, empty without one
    // What the chat services read of a message (see IHostMessage).
    int32_t type = 0;
    Cmm::CStringT<wchar_t> altId, threadParentId, senderName, giphyUrl, localPath, imageText;
    int32_t state = 0;
    int64_t serverTimeMs = -1;  // -1: time * 1000
    int64_t localTimeMs = 0;
    int64_t editTimeMs = 0;
    int64_t threadTime = 0;
    std::vector<Cmm::CStringT<wchar_t>> mentionedJids;
    std::vector<HostMention> mentions;
    HostFontStyles fontStyles;
    std::vector<HostEmojiRange> emojiRanges;
    int32_t hasEmojiRanges = 0;
    int32_t e2eState = 0, contentAvailable = 1, voiceValue = 0;
    int32_t transferFlag = 0, downloadFlag = 0, fileReady = 0, hasFile = 0;
    int32_t fileSize = 0;
    Cmm::CStringT<wchar_t> fileText;
    int32_t transfer[5] = {0, 0, 0, 0, 0};
    HostCloudFile cloudFile;
    int32_t hasThreadReplies = 0, isThreadReply = 0, replyCount = 0, replyState = 0;
    int32_t callLog[2] = {0, 0};  // A, B
    int32_t hasImageText = 0, placeholder = 0, arrivalKind = 0, soundWanted = 1;
    int32_t restricted = 0, unavailable = 0, needsResend = 0, read = 0;
    int32_t mark = 0;  // the session's mark of this message
    // A kind this client cannot show; whether it can be shown now (the
    // server answered with a displayable form).
    int32_t unsupportedKind = 0, displayable = 1;
    int32_t subType = 0, noPrefix = 0;
    int32_t starred = 0;  // the user starred this message
    // What the message list reads besides (see IHostMessage).
    int32_t messageFlag = 0, threadStatus = 0;
    int64_t counterValue = 0;
    int32_t threadDeleted = 0, threadUnavailable = 0, supportsThread = 1, hostInfo = 0;
    int32_t starDisabled = 0, editDisabled = 0, shareDisabled = 0;
    // Thread data: whether the thread state is known, the sort time (ms; 0:
    // the server time), whether the message is valid, and the comment draft
    // of a thread root. Reactions are kept by the messenger's chat script.
    int32_t threadStateKnown = 1;
    int64_t sortTimeMs = 0;
    int32_t valid = 1;
    Cmm::CStringT<wchar_t> commentDraft;
    int32_t onServer = 0;  // held only by the server until fetched
    // Whether the host can provide the picture of a picture message, and
    // what a request to decrypt the message again answers (0 refused, 37
    // done; a done request makes the message readable).
    int32_t pictureProvidable = 1;
    int32_t decryptResult = 37;
    // Sent by an app for the signed-in user's eyes only.
    int32_t appVisibleToMe = 0;
    // An app's template this client is too old to show.
    int32_t appUnsupported = 0;
    // Files: whether the file can be downloaded, whether the message is
    // deleted as a message (not through the file service), and the provider
    // kinds its file may not be sent to.
    int32_t canDownload = 1;
    int32_t deletedAsMessage = 0;
    std::vector<int32_t> refusedProviders;
    // Removed locally or deleted: gone from its session (onServer is set
    // with it, so nothing counts it as held).
    int32_t removed = 0;
};

// One presence subscription handed to the messenger: `flag` 1 new, 3 already
// subscribed.
struct SubscribeRequest {
    Cmm::CStringT<wchar_t> id;
    int32_t flag = 1;
};

// One public room (channel) as the public-room search finds it, field by
// field: the channel's name, a second text, its JID, a fourth text, two
// numbers, three texts, the member count, a number, the owner's display
// name and three numbers.
struct qPublicRoomInfo {
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> description;
    Cmm::CStringT<wchar_t> key;  // the channel's JID
    Cmm::CStringT<wchar_t> topic;
    int32_t flags = 0;
    int32_t kind = 0;
    Cmm::CStringT<wchar_t> texts[3];
    int32_t memberCount = 0;
    int32_t state = 0;
    Cmm::CStringT<wchar_t> owner;  // the owner's display name
    int32_t tail[3] = {};
};

// A contact the messenger knows: a session's partner or a directory entry.
// Owned by the messenger.
class IQumoContactEntry {
public:
    virtual ~IQumoContactEntry() {}
    virtual Cmm::CStringT<wchar_t> GetId() = 0;
    // Non-zero for a room system (a meeting-room device).
    virtual int IsRoomSystem() = 0;
};


// One signed-in device of the user, as the messenger lists it.
struct qDeviceInfo {
    Cmm::CStringT<wchar_t> deviceName;
    Cmm::CStringT<wchar_t> deviceId;
    Cmm::CStringT<wchar_t> resource;
    int32_t resourceType = 0;
    int32_t isCurrentSession = 0;
    int32_t isSupportedSignOut = 0;
    int32_t presenceKey[2] = {0, 0};
};

// The messenger's thread-data service.
class IThreadDataService {
public:
    virtual ~IThreadDataService() {}
    // Registers the UI (null clears it).
    virtual void SetThreadDataUI(ThreadDataUI* ui) = 0;
};

// The host's messenger. Owned by the host; the UI sink is not owned.
// Searches public rooms; results go to the sink.
class IQumoPublicRoomSearch {
public:
    virtual ~IQumoPublicRoomSearch() {}
    virtual void SetSink(IQumoPublicRoomSearchSink* sink) = 0;
    virtual int JoinByKey(const Cmm::CStringT<wchar_t>& key) = 0;
    virtual int IsSearching() = 0;
    virtual void CancelSearch() = 0;
    virtual void Reset(int option) = 0;
    // The text of the current search, UTF-8.
    virtual Cmm::CStringT<char> GetSearchText() = 0;
    // Starts a search for a UTF-8 key (empty: everything), at most `limit`
    // results; they arrive at the sink.
    virtual int StartSearch(const Cmm::CStringT<char>& key, int limit) = 0;
    // The channels found so far by the current search, in the messenger's
    // order; GetResult is false for an index out of range.
    virtual int GetResultCount() = 0;
    virtual bool GetResult(int index, qPublicRoomInfo& out) = 0;
    // Whether the server holds further pages of the current search, and the
    // request for the next one (its channels are added to the results and
    // reported to the sink like the first page); non-zero when asked.
    virtual int HasMoreResults() = 0;
    virtual int SearchNextPage() = 0;
};

// Finds contacts the messenger's own list does not hold (the directory).
class IQumoBuddyFinder {
public:
    virtual ~IQumoBuddyFinder() {}
    // The entry of a contact the sessions do not know, or null.
    virtual IQumoContactEntry* FindEntry(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual bool FindBuddyById(const Cmm::CStringT<wchar_t>& id, qBuddyInfo& out) = 0;
};

// An entry handed to the messenger that it does not know: the id, an empty
// text, the two identity texts of its display record, the kind (2 a room,
// 0 a contact), two empty texts and the avatar path.
struct InviteUnknownBuddyRecord {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> text;
    Cmm::CStringT<wchar_t> firstText;
    Cmm::CStringT<wchar_t> secondText;
    int32_t kind = 0;
    Cmm::CStringT<wchar_t> textA;
    Cmm::CStringT<wchar_t> textB;
    Cmm::CStringT<wchar_t> avatarPath;
};

class IQumoMessenger {
public:
    virtual ~IQumoMessenger() {}
    // Registers the UI sink (null clears it).
    virtual void SetUISink(IQumoMessengerUI* sink) = 0;
    virtual IThreadDataService* GetThreadDataService() = 0;
    // The signed-in user's own contact id; empty when signed out.
    virtual Cmm::CStringT<wchar_t> GetMyJid() = 0;
    // 0 disconnected, 1 connecting, 2 connected.
    virtual int GetConnectionState() = 0;

    virtual int GetBuddyCount() = 0;
    virtual bool GetBuddyAt(int index, qBuddyInfo& out) = 0;
    virtual bool FindBuddy(const Cmm::CStringT<wchar_t>& jid, qBuddyInfo& out) = 0;
    virtual int GetSessionCount() = 0;
    virtual bool GetSessionAt(int index, qSessionInfo& out) = 0;
    virtual bool FindSession(const Cmm::CStringT<wchar_t>& id, qSessionInfo& out) = 0;
    virtual int GetMessageCount(const Cmm::CStringT<wchar_t>& sessionId) = 0;
    virtual bool GetMessageAt(const Cmm::CStringT<wchar_t>& sessionId, int index, qMessageInfo& out) = 0;

    // Session changes asked for from dialogs.
    // Whether the session's state object reports its flag.
    virtual bool IsSessionFlagged(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual int ClearSessionFlag(const Cmm::CStringT<wchar_t>& id, int option) = 0;
    // Non-zero when the flag was set.
    virtual int SetSessionFlag(const Cmm::CStringT<wchar_t>& id, int flag, int notify) = 0;
    virtual int RemoveSession(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual int AddSessions(const std::vector<Cmm::CStringT<wchar_t>>& ids) = 0;
    // Whether the session's history is synced with the server.
    virtual bool IsSessionSynced(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual bool GetSessionMembers(const Cmm::CStringT<wchar_t>& id, std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    virtual uint64_t GetSessionOptions(const Cmm::CStringT<wchar_t>& id) = 0;
    // Sends the session's failed messages again; `out` receives a request value.
    virtual int ResendMessages(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& name,
                               const std::vector<Cmm::CStringT<wchar_t>>& members, int64_t& out, uint64_t options) = 0;
    // Replies to or answers the message `id`; `out` receives the new message id.
    virtual int ReplyMessage(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& body,
                             Cmm::CStringT<wchar_t>& out) = 0;
    virtual int AnswerMessage(const Cmm::CStringT<wchar_t>& id, Cmm::CStringT<wchar_t>& out) = 0;
    // Non-zero when the messenger accepts the upgrade (`accept` 1).
    virtual int ConfirmUpgrade(int accept) = 0;
    // The starred sessions; false when the list is not loaded.
    virtual bool GetStarredList(std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    virtual IQumoPublicRoomSearch* GetPublicRoomSearch() = 0;
    // Subscribes to a contact's presence (`flag` 1) or to the sender of a
    // message text (0); non-zero when the messenger took it.
    virtual int Subscribe(const Cmm::CStringT<wchar_t>& id, int flag) = 0;
    // The directory finder, or null.
    virtual IQumoBuddyFinder* GetBuddyFinder() = 0;
    // The contact ids an id or e-mail address names (the messenger's own
    // contacts first, then the directory's); the number found.
    virtual int ResolveBuddyIds(const Cmm::CStringT<wchar_t>& key, std::vector<Cmm::CStringT<wchar_t>>& ids) = 0;

    // Contacts and searches.
    using IdList = std::vector<Cmm::CStringT<wchar_t>>;
    // The contact list and the second contact list (ids, in the
    // messenger's order); false when not loaded.
    virtual bool GetContactList(IdList& out) = 0;
    virtual bool GetSecondContactList(IdList& out) = 0;
    // 2: the messenger runs without its contact directory.
    virtual int GetMode() = 0;
    // Turns contact ids into result entries (`out`); the count.
    virtual int FillContactEntries(const IdList& ids, IdList& out) = 0;
    // Searches of contacts the messenger holds: local, and by name and
    // address; ids into `out`, the count.
    virtual int SearchLocal(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& hint, int limit,
                            IdList& out) = 0;
    virtual int SearchContacts(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& hint,
                               IdList& out) = 0;
    // Result entries of ids found for a search text (`out`); the count.
    virtual int MakeSearchEntries(const IdList& ids, const Cmm::CStringT<wchar_t>& text, IdList& out) = 0;
    virtual bool FindGroup(const Cmm::CStringT<wchar_t>& id, qGroupInfo& out) = 0;
    // The user's own contact; false when signed out.
    virtual bool GetMyContact(qBuddyInfo& out) = 0;

    // Devices.
    virtual bool GetDevices(std::vector<qDeviceInfo>& out) = 0;
    // Signs out the device with that id; the messenger's answer.
    virtual int SignOutDevice(const Cmm::CStringT<wchar_t>& deviceId) = 0;
    // Asks for the device list again (the answer comes as an event).
    virtual int QueryDevices() = 0;

    // Account: the messenger's two account conditions (1, 2) and the detail
    // value of the first.
    virtual int HasAccountCondition(int which) = 0;
    virtual int GetAccountDetail() = 0;
    // The entry of a session's partner, or null.
    virtual IQumoContactEntry* FindSessionEntry(const Cmm::CStringT<wchar_t>& id) = 0;
    // The public rooms of the last search.
    virtual int GetPublicRoomCount() = 0;
    virtual bool GetPublicRoomAt(int index, qPublicRoomInfo& out) = 0;

    // Chat roles: the objects the chat services walk. Every object returned
    // is the messenger's.
    // The session of `id` when the messenger lists it; null otherwise.
    virtual IHostChatSession* FindSession(const Cmm::CStringT<wchar_t>& id) = 0;
    // The session of `id`, opened for a known contact or group when the
    // messenger does not list it yet; null for an unknown id.
    virtual IHostChatSession* GetSession(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual IHostChatSession* GetSessionAt(int index) = 0;
    // A contact the messenger holds (`a`, `b` are the lookup's options).
    virtual IHostBuddy* FindBuddy(const Cmm::CStringT<wchar_t>& jid, int a, int b) = 0;
    virtual IHostBuddyDirectory* GetBuddyDirectory() = 0;
    virtual IHostBuddy* GetMyself() = 0;
    virtual IHostGroup* GetGroup(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual int GetGroupCount() = 0;
    virtual IHostGroup* GetGroupAt(int index) = 0;
    virtual IHostBuddyGroup* GetBuddyGroupByType(int type) = 0;
    // The names of the contact groups, and at most `limit` JIDs of one
    // (added to `found`); the count added.
    virtual void GetBuddyGroups(std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    virtual int GetGroupBuddies(int n, std::set<Cmm::CStringT<wchar_t>>& found, const Cmm::CStringT<wchar_t>& group,
                                int limit) = 0;
    virtual IHostThreadData* GetThreadData() = 0;
    // 1 chat, 2 no chat; the permission when chat is limited.
    virtual int GetChatMode() = 0;
    virtual int GetChatPermission() = 0;
    virtual int GetPolicyMode() = 0;
    virtual int GetCallCapability() = 0;
    virtual int GetListMode() = 0;
    virtual int IsSortByName() = 0;
    virtual int IsOnline() = 0;
    virtual int GetMyPresence() = 0;
    virtual int GetMyStatus() = 0;
    virtual int IsBlocked(const Cmm::CStringT<wchar_t>& jid, int a, int b) = 0;
    virtual int IsChatBlocked(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual int IsPolicyBlocked(const Cmm::CStringT<wchar_t>& jid) = 0;
    virtual int IsGroupUsable(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual int HideDetailFor(const Cmm::CStringT<wchar_t>& id) = 0;
    // Two counters, and values passed on unchanged.
    virtual int GetCounterA() = 0;
    virtual int GetCounterB() = 0;
    virtual void ForwardValue(int which, int a, int b) = 0;
    virtual int QueryState(int a, int b, int c, int& out, int d, int e) = 0;
    // Message commands A-C (`which` 0-2), passed on by the chat views.
    virtual INT_PTR RunMessengerCommand(int which, int a, int b, int c, const Cmm::CStringT<wchar_t>& text) = 0;
    virtual INT_PTR RunQuery(int a, int b, int c, const Cmm::CStringT<wchar_t>& text,
                             Cmm::CStringT<wchar_t>& outSessionId, int d) = 0;
    virtual INT_PTR RequestBuddyInfo(int n, const std::vector<Cmm::CStringT<wchar_t>>& jids) = 0;
    virtual void EndMemberQuery() = 0;
    virtual void AddLocalMatches(const Cmm::CStringT<wchar_t>& filter, const std::vector<Cmm::CStringT<wchar_t>>& words,
                                 std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    virtual void AddDirectoryMatches(const std::vector<Cmm::CStringT<wchar_t>>& ids, int option) = 0;
    // The robots that serve a session.
    virtual void GetSessionRobots(std::vector<IHostBuddy*>& out, const Cmm::CStringT<wchar_t>& sessionId) = 0;

    // Sending. A send returns 0 when the messenger took the message.
    virtual IHostEmojiCollector* CreateEmojiCollector() = 0;
    virtual int SendMessage(const SendMessageParams& params, SendMessageResult& result) = 0;
    virtual int SendMessageEx(const SendMessageParams& params, SendMessageResult& result) = 0;
    virtual INT_PTR CreateGroup(const GroupCreateParams& params, int a, Cmm::CStringT<wchar_t>& error, int b) = 0;
    // Asks to leave the group; non-zero when the request went out.
    virtual int LeaveGroup(const Cmm::CStringT<wchar_t>& groupId) = 0;
    virtual INT_PTR InviteContact(const Cmm::CStringT<wchar_t>& jid, const Cmm::CStringT<wchar_t>& a,
                                  const Cmm::CStringT<wchar_t>& b, const HostNameRecord& name) = 0;
    virtual int StartMeeting(const Cmm::CStringT<wchar_t>& groupId, const Cmm::CStringT<wchar_t>& sessionId, int a,
                             int b, int type) = 0;
    // Stores a line written by the UI in a session.
    virtual int AddLocalSystemMessage(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& sender,
                                      const Cmm::CStringT<wchar_t>& text, int64_t time, int type, int flag,
                                      const Cmm::CStringT<wchar_t>& messageId, int64_t stampA, int64_t stampB) = 0;
    virtual int DeleteSession(const Cmm::CStringT<wchar_t>& id, int a, int b) = 0;

    // The session list.
    virtual int IsSessionListed(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual int SetSessionListed(const Cmm::CStringT<wchar_t>& id, int listed) = 0;
    virtual int SetSessionOption(const Cmm::CStringT<wchar_t>& id, int value) = 0;
    virtual int GetSessionOption(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual void AddListedSessions(std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    virtual INT_PTR GetListedSessions(std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    virtual int IsTimeMarked(const Cmm::CStringT<wchar_t>& sessionId, int64_t timeMs) = 0;
    virtual INT_PTR SyncMessages(const std::map<Cmm::CStringT<wchar_t>, std::vector<Cmm::CStringT<wchar_t>>>& ids) = 0;
    virtual void OnType61SessionOpening(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual void OnGroupSessionOpening(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual void OnBuddySessionOpening(const Cmm::CStringT<wchar_t>& id, int option) = 0;
    virtual void MarkBuddy(const Cmm::CStringT<wchar_t>& jid) = 0;
    virtual void UnmarkBuddy(const Cmm::CStringT<wchar_t>& jid) = 0;
    virtual void GetPendingContactJids(std::set<Cmm::CStringT<wchar_t>>& out) = 0;
    virtual int GetUnreadSystemNotificationCount() = 0;
    virtual int GetSystemNotificationCount() = 0;
    virtual IHostSystemNotification* GetSystemNotificationAt(int index) = 0;
    virtual int GetPendingChatNotice() = 0;
    virtual void ClearPendingChatNotice() = 0;

    // Features, capabilities and retention.
    // Feature values A-G (`which` 0-6).
    virtual int GetFeatureValue(int which) = 0;
    virtual void SetFeatureF(int value) = 0;
    virtual int GetThreadReplyCapability() = 0;
    virtual int GetReactionCapability() = 0;
    virtual bool GetRetentionRecord(HostRetentionRecord& out) = 0;

    // Files, Giphy and message actions. Downloads a file (by its id) into
    // `folder`, or to the file a full path names; `out` receives the
    // request's id; non-zero when started.
    virtual INT_PTR DownloadFileTo(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& folder,
                                   Cmm::CStringT<wchar_t>& out, int a, int b) = 0;
    virtual bool GetGiphyInfo(const Cmm::CStringT<wchar_t>& url, HostGiphyInfo& out) = 0;
    virtual int IsGiphyDownloaded(const Cmm::CStringT<wchar_t>& url, int full) = 0;
    // True when the download started; `requestId` then names it in the
    // download's completion event.
    virtual bool DownloadGiphy(const HostGiphyRequest& request, Cmm::CStringT<wchar_t>& requestId) = 0;
    virtual void GetMessageActions(std::vector<HostMessageAction>& out) = 0;
    virtual INT_PTR RunMessageAction(const HostMessageActionRequest& request, Cmm::CStringT<wchar_t>& out) = 0;
    // Starts a search of the company directory for the text; 0 when it
    // started. The answer arrives as the directory-search notice carrying
    // the text, with the buddy directory holding what was found.
    virtual int SearchDirectory(const Cmm::CStringT<wchar_t>& text) = 0;
    // Keeps the directory's answers for these ids current.
    virtual void WatchDirectoryMatches(const std::vector<Cmm::CStringT<wchar_t>>& ids) = 0;
    // Subscribes to the presence of these buddies (replacing the last list).
    virtual INT_PTR SubscribePresence(const std::vector<Cmm::CStringT<wchar_t>>& ids, int option) = 0;
    // The candidates in the order the messenger shows matches of `text`.
    virtual void AddLocalMatches(const Cmm::CStringT<wchar_t>& text, const std::set<Cmm::CStringT<wchar_t>>& candidates,
                                 std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    // Reports one of the messenger's messages back to it with a reason
    // (message command D; the chat reports a send that ended in result 5003
    // with reason 4).
    virtual INT_PTR ReportMessage(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId,
                                  int reason) = 0;
    // The folder where the messenger keeps a conversation's files; empty for
    // an unknown session.
    virtual Cmm::CStringT<wchar_t> GetSessionDataFolder(const Cmm::CStringT<wchar_t>& sessionId) = 0;
    // Minutes without input after which the user is signed out (0: never),
    // and whether this user is exempt from that.
    virtual int GetIdleSignOutMinutes() = 0;
    virtual int IsIdleSignOutExempt() = 0;

    // The web download. Starts fetching `url` into the file `target`
    // (`overwrite` 1: replace it); `flagA` and `flagB` are the caller's and
    // passed on. True with `requestId` set when it started: its progress and
    // end arrive as the UI sink's web-download events, each carrying the id
    // (OnCounterKind1 progress, OnCounterKind0 finished with a result code,
    // OnCounterKind2 failed).
    virtual bool StartWebDownload(const Cmm::CStringT<wchar_t>& url, const Cmm::CStringT<wchar_t>& target,
                                  int overwrite, Cmm::CStringT<wchar_t>& requestId, int flagA, int flagB) = 0;
    // Stops a running web download, whose events then never come; non-zero
    // when it did, 0 for an id it does not run.
    virtual int CancelWebDownload(const Cmm::CStringT<wchar_t>& requestId) = 0;

    // Presence. The values are 0 offline, 1 away, 2 busy, 3 available, 4 do
    // not disturb. Sets the user's own; non-zero when taken.
    virtual int SetMyPresence(int presence) = 0;
    // Why the user is busy (see qBuddyInfo::busyDetail).
    virtual int GetMyBusyDetail() = 0;
    // Whether the user blocked the contact of this id.
    virtual int IsContactBlocked(const Cmm::CStringT<wchar_t>& id) = 0;
    // Presence subscriptions. Subscribes a list, or releases it (the form
    // chosen when PrefersListSubscription answers non-zero, and always for
    // releasing).
    virtual INT_PTR SubscribeOrReleaseList(const IdList& ids) = 0;
    virtual int PrefersListSubscription() = 0;
    // The ids whose subscription is made already.
    virtual void GetSubscribedIds(IdList& out) = 0;
    // Whether the messenger reports this id's subscription as made.
    virtual int IsReportedSubscribed(const Cmm::CStringT<wchar_t>& id) = 0;
    // Asks for the subscriptions of a batch; non-zero: ask again later.
    virtual int RequestSubscriptions(const std::vector<SubscribeRequest>& requests) = 0;
    // Contact ids announced but no longer shown.
    virtual void HandOverContactIds(const IdList& ids) = 0;
    // The server's emoji package description as JSON text (UTF-8 held in
    // wide characters: {"emojione":{"version":N}}); empty when it has none.
    virtual Cmm::CStringT<wchar_t> GetEmojiVersionInfo() = 0;

    // The chat list.
    // Searches the server's contacts for a keyword; 0 when it started. The
    // result is ready at once (GetServerSearchResult); the module hears of it
    // through the server-search notice (the UI sink's OnSessionNoticeD with
    // the keyword and an error code, 0 when the search succeeded).
    virtual int StartServerSearch(const Cmm::CStringT<wchar_t>& keyword) = 0;
    // The result of the last server search; null before the first.
    virtual IHostServerSearchResult* GetServerSearchResult() = 0;
    // Asks the back end to fetch a contact's or a conversation's details
    // (names, picture); they arrive as the messenger's buddy-update events.
    virtual void FetchBuddyData(const Cmm::CStringT<wchar_t>& id, int option) = 0;
    // Contact requests: how many, each newest first, and the time of the
    // newest (0: none).
    virtual int GetContactRequestCount() = 0;
    virtual IHostContactRequest* GetContactRequestAt(int index) = 0;
    virtual int64_t GetNewestContactRequestTime() = 0;
    // The sessions holding messages that were not sent, with how many each
    // holds; false when the messenger cannot tell yet (ask again later).
    virtual bool GetUnsentSessions(std::map<Cmm::CStringT<wchar_t>, int32_t>& out) = 0;
    // The messages that changed on the server, by session; false when the
    // messenger cannot tell yet (ask again later).
    virtual bool GetChangedMessages(std::map<Cmm::CStringT<wchar_t>, std::vector<Cmm::CStringT<wchar_t>>>& out) = 0;
    // The contact-request view was opened (0) or its list entry dropped (1).
    virtual void SetContactRequestsViewState(int state) = 0;
    // The starred-messages switch (non-zero: the user may star messages), and
    // the starred messages, held locally or only on the server: session id ->
    // their server times (ms), oldest first. False (and `out` empty) when
    // the messenger cannot read its starred list.
    virtual int IsStarredMessagesEnabled() = 0;
    virtual bool GetStarredMessages(std::map<Cmm::CStringT<wchar_t>, std::vector<int64_t>>& out) = 0;

    // An open conversation. Asks the back end to bring a shown session up to
    // date with the server (nothing is answered).
    virtual void AcknowledgeSession(const Cmm::CStringT<wchar_t>& sessionId) = 0;
    // Posting rules: brings the account's posting state up to date, and
    // loads a session's rules before they are read (nothing is answered).
    virtual void RefreshPostingState() = 0;
    virtual void LoadSessionPostingRules(const Cmm::CStringT<wchar_t>& sessionId) = 0;
    // What the user is doing in a session's compose box (typing state 0..4),
    // for the peers' typing lines.
    virtual void ReportTypingState(const Cmm::CStringT<wchar_t>& sessionId, int state) = 0;
    // Whether the messenger keeps a count of the contact requests waiting
    // for the user's answer, and that count (received requests not yet
    // accepted or declined).
    virtual int KeepsPendingRequestCount() = 0;
    virtual int GetPendingRequestCount() = 0;
    // Group size: the most members a group made from a selection may have
    // (the invitation maximum of the channel windows too), and the account's
    // member limit; false when the back end gives none.
    virtual bool GetNewGroupSizeCap(int32_t& cap) = 0;
    virtual bool GetGroupMemberLimit(int32_t& limit) = 0;

    // The chat page's further pages, profile cards and contact groups.
    // Asks the server for starred messages not held locally (session id ->
    // server times). True with `requestId` set when it started; the answer
    // arrives as the UI sink's OnSessionPairIfClear (the id's address, 0,
    // the address of a map session id -> ids of the messages now held).
    virtual bool FetchStarredMessages(const std::map<Cmm::CStringT<wchar_t>, std::vector<int64_t>>& times,
                                      Cmm::CStringT<wchar_t>& requestId) = 0;
    // Whether the message of that server time in the session is starred.
    virtual int IsMessageStarred(const Cmm::CStringT<wchar_t>& sessionId, int64_t serverTimeMs) = 0;
    // Answers a received contact request (non-zero: accept); non-zero when
    // taken. Deletes a request by its id; non-zero when deleted.
    virtual int AnswerContactRequest(const Cmm::CStringT<wchar_t>& userId, int accept) = 0;
    virtual int DeleteContactRequest(int32_t requestId) = 0;
    // Whether a chat with that user may be opened.
    virtual int CanOpenChatWith(const Cmm::CStringT<wchar_t>& userId) = 0;
    // Whether contact requests are still unread, and marking them read.
    virtual int HasUnreadContactRequests() = 0;
    virtual void MarkContactRequestsRead() = 0;
    // Whether the user may add contacts (1: yes).
    virtual int GetAddContactCapability() = 0;
    // Asks the back end for a contact's picture; it arrives as a buddy update.
    virtual void FetchBuddyPicture(const Cmm::CStringT<wchar_t>& id) = 0;
    // The slash-command text the user sent last ("/poll today"; empty: none).
    virtual Cmm::CStringT<wchar_t> GetLastSlashCommand() = 0;
    // Creates a personal contact group of these contacts; non-zero when the
    // request was taken, with `requestId` and `groupId` set. The answer
    // arrives as the UI sink's OnSessionMembersRaw with a
    // HostPersonalGroupAnswer.
    virtual int CreatePersonalGroup(const Cmm::CStringT<wchar_t>& name, const IdList& ids,
                                    Cmm::CStringT<wchar_t>& requestId, Cmm::CStringT<wchar_t>& groupId) = 0;
    // Takes contacts out of a personal group; `out` names the change (empty
    // when nothing moved).
    virtual void MoveContactsFromGroup(const IdList& ids, const Cmm::CStringT<wchar_t>& groupId,
                                       Cmm::CStringT<wchar_t>& out) = 0;
    // Puts contacts into a personal group (`out`: the change, empty when
    // nothing was added), and moves them from one personal group to another;
    // non-zero when taken.
    virtual int AddContactsToGroup(const IdList& /*ids*/, const Cmm::CStringT<wchar_t>& /*groupId*/,
                                   Cmm::CStringT<wchar_t>& /*out*/) {
        return 0;
    }
    virtual int MoveContactsBetweenGroups(const IdList& /*ids*/, const Cmm::CStringT<wchar_t>& /*fromGroupId*/,
                                          const Cmm::CStringT<wchar_t>& /*toGroupId*/) {
        return 0;
    }

    // Mention and contact candidates.
    // Whether the messenger already holds a contact or person of this id
    // (`a`, `b` are the lookup's options); the people a server search finds
    // in the directory are not known to it.
    virtual int IsKnownId(const Cmm::CStringT<wchar_t>& id, int a, int b) = 0;
    // Has the back end name the person of a one-to-one session that was
    // started from an address; non-zero when it did.
    virtual int ResolveSessionPeer(const Cmm::CStringT<wchar_t>& sessionId) = 0;

    // A conversation's info panel.
    // Whether the user may be told when this contact becomes available.
    virtual int CanAlertWhenAvailable(const Cmm::CStringT<wchar_t>& id) = 0;
    // Per-contact switches kept by the messenger under a key ("AutoAccept":
    // the contact's meeting calls are taken without asking): turned on with a
    // text and a buddy record, turned off, and read. Non-zero when taken.
    virtual int SetContactSwitch(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& text,
                                 const Cmm::CStringT<wchar_t>& key, const qBuddyInfo& record) = 0;
    virtual int ClearContactSwitch(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& key) = 0;
    virtual int IsAutoAccepting(const Cmm::CStringT<wchar_t>& id) = 0;
    // Takes these contacts off the user's block list; non-zero when taken.
    virtual int UnblockContacts(const IdList& ids) = 0;
    // The ids on the user's block list, in the list's order (some may name
    // no known contact).
    virtual void GetBlockedBuddyJids(IdList& out) = 0;
    // Whether the conversation may be flagged from its info panel.
    virtual int CanFlagSession(const Cmm::CStringT<wchar_t>& id) = 0;
    // Asks the back end for a contact's details; non-zero with `requestId`
    // set when asked. The answer arrives as the UI sink's OnFileShareRecord
    // (kind: the result, texts: request id, contact id, name, phone, title,
    // e-mail).
    virtual INT_PTR RequestBuddyDetails(const Cmm::CStringT<wchar_t>& id, Cmm::CStringT<wchar_t>& requestId) = 0;
    // Takes members out of a group conversation; non-zero when taken.
    virtual INT_PTR RemoveSessionMembers(const Cmm::CStringT<wchar_t>& sessionId, const IdList& ids) = 0;
    // The channels whose name contains `text` (case-insensitive; all of
    // them for an empty text), in the messenger's order, appended to `out`.
    virtual void SearchChannels(const Cmm::CStringT<wchar_t>& text, std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    // The messenger's mode: in mode 2 the pictures and files of others are
    // shown as a line naming their sender.
    virtual int GetMessengerMode() = 0;
    // The picture source of a message; null when it has none.
    virtual IHostPictureInfo* GetPictureInfo(const Cmm::CStringT<wchar_t>& sessionId,
                                             const Cmm::CStringT<wchar_t>& messageId) = 0;
    // Asks to decrypt a message again: 0 refused, 37 done (the message can
    // be read again).
    virtual int RequestDecryption(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId) = 0;
    // The ids of the messages the messenger holds, by session id.
    virtual void GetMessageIdsBySession(
        std::map<Cmm::CStringT<wchar_t>, std::vector<Cmm::CStringT<wchar_t>>>& out) = 0;

    // An open conversation's panel.
    // Asks the back end to bring these sessions up to date (`option` 1: a
    // panel shows them); nothing is answered.
    virtual void RequestSessionSync(const IdList& ids, int option) = 0;
    // The messenger's own figure for the peer of a one-to-one session (0 for
    // an unknown session).
    virtual int GetSessionPeerValue(const Cmm::CStringT<wchar_t>& sessionId) = 0;
    // Asks the back end for a group's details again (a group on screen or
    // docked out); they arrive as group events.
    virtual void RequestGroupUpdate(const Cmm::CStringT<wchar_t>& groupId) = 0;
    // Whether the conversation's info panel is hidden (non-zero), kept per
    // session; a group answers it back (IHostGroup::KeepsInfoPanelClosed).
    virtual void SetInfoPanelHidden(const Cmm::CStringT<wchar_t>& sessionId, int hidden) = 0;
    // The robot whose commands every conversation offers; empty: none.
    virtual Cmm::CStringT<wchar_t> GetDefaultRobotJid() = 0;
    // Keeps a slash command the user sent: GetLastSlashCommand answers its
    // text from then on.
    virtual void RecordSlashCommand(const HostSlashCommandRecord& record) = 0;
    // The cloud storages the user may upload from, by kind (1-4 are the
    // known ones; a caller skips others), in the order to offer them.
    virtual void GetCloudStorageKinds(std::vector<int32_t>& out) = 0;
    // The web address where the storage's file picker opens for the request
    // (`out`); non-zero when there is one.
    virtual int GetCloudStorageLink(const HostCloudLinkRequest& request, Cmm::CStringT<wchar_t>& out) = 0;

    // File transfers of messages. Pauses a running transfer (its record
    // then reports the paused state) and stops one (`flag` passed on);
    // non-zero when done. Sends a file message again, or resumes its
    // transfer, with a fallback text for clients that cannot show it;
    // non-zero when taken. Progress and end arrive as the UI sink's
    // transfer events.
    virtual int PauseFileTransfer(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId) = 0;
    virtual int CancelFileTransfer(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId,
                                   int flag) = 0;
    virtual int ResendFileMessage(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId,
                                  const Cmm::CStringT<wchar_t>& fallback) = 0;
    // Asks for a GIF again by its keyword (a failed GIF's retry); true with
    // `requestId` set when asked.
    // With a query of kind 1 or 2, a GIF search or the trending list: the
    // answer comes later as the GIF list result carrying `requestId`.
    virtual bool RequestGiphy(const HostGiphyQuery& query, Cmm::CStringT<wchar_t>& requestId) = 0;
    // The trending GIFs the messenger holds: 0 with `out` filled when they
    // are to be shown now, non-zero when they are to be asked for.
    virtual int GetCachedTrendingGiphy(std::vector<Cmm::CStringT<wchar_t>>& out) {
        out.clear();
        return 1;
    }
    // Stops a GIF download that DownloadGiphy started (no answer follows).
    virtual void CancelGiphyDownload(const Cmm::CStringT<wchar_t>& /*requestId*/) {}
    // Whether a file transfer of the session waits to run (a file queued
    // behind it may still be cancelled); non-zero when one does.
    virtual int IsFileTransferPending(const Cmm::CStringT<wchar_t>& sessionId) = 0;

    // A robot card's web requests: a GET of `url`, a POST of `url` with form
    // fields (name to value); `response` receives the answer's text.
    // Non-zero when the request was made.
    virtual int HttpGet(const Cmm::CStringT<wchar_t>& url, Cmm::CStringT<wchar_t>& response) = 0;
    virtual int HttpPost(const Cmm::CStringT<wchar_t>& url,
                         const std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>& fields,
                         Cmm::CStringT<wchar_t>& response) = 0;

    // Applies a changed group information record (its description) to the
    // group `sessionId`. Non-zero when the request was taken; the outcome
    // comes later as the UI sink's group-information change.
    virtual int ApplyGroupInfo(const HostGroupInfoRecord& record, const Cmm::CStringT<wchar_t>& sessionId) = 0;

    // The contacts page's directory.
    // The contact groups, in the messenger's order: the typed groups, then
    // the user's own contact groups (type 500).
    virtual int GetBuddyGroupCount() = 0;
    virtual IHostBuddyGroup* GetBuddyGroupAt(int index) = 0;
    // The ids of every company contact (the company directory).
    virtual void GetCompanyBuddyIds(std::set<Cmm::CStringT<wchar_t>>& out) = 0;
    // Non-zero when the company directory is too large to be listed whole.
    virtual int IsLargeDirectory() = 0;
    // The ids of the room systems the messenger knows, in its order.
    virtual void GetRoomSystems(IdList& out) = 0;
    // A contact group by id (any case); one of the user's own contact groups
    // by id or jid (any case); the default group (type 0). Null for none.
    virtual IHostBuddyGroup* FindBuddyGroup(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual IHostBuddyGroup* FindCustomGroup(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual IHostBuddyGroup* GetDefaultBuddyGroup() = 0;
    // Whether the directory section of a caption is stored expanded (kept
    // by caption, any case), and storing it.
    virtual int IsGroupExpanded(const Cmm::CStringT<wchar_t>& caption) = 0;
    virtual void SetGroupExpanded(const Cmm::CStringT<wchar_t>& caption, int expanded) = 0;
    // Whether the messenger is ready for requests (connected).
    virtual int IsMessengerReady() = 0;
    // The state of the user's own contact groups (2: not offered).
    virtual int GetCustomGroupsState() = 0;
    // Loading. Asks for the directory: its state arrives as the connection
    // state event (0: loaded). Asks for a group's members (empty id: every
    // group's); they arrive as the groups-changed event. Asks for fresh
    // records of contacts; each arrives as a buddy-info update. Non-zero
    // when asked.
    virtual int RequestDirectory() = 0;
    virtual int RequestGroupMembers(const Cmm::CStringT<wchar_t>& groupId) = 0;
    virtual int RefreshBuddies(const IdList& ids) = 0;
    // Requests and changes. Sends the contact request again (under the
    // switch key the add used); sends the e-mail invitation again; removes a
    // contact (`out`: the messenger's text) or, when that fails, its entry.
    // Non-zero when taken.
    virtual int ResendBuddyRequest(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& key) = 0;
    virtual int ResendContactInvitation(const Cmm::CStringT<wchar_t>& email) = 0;
    virtual int RemoveBuddy(const Cmm::CStringT<wchar_t>& id, Cmm::CStringT<wchar_t>& out) = 0;
    virtual int RemoveBuddyEntry(const Cmm::CStringT<wchar_t>& id) = 0;
    // Whether the id is in the user's contact list (`a`, `b`: the lookup's
    // options), in the extended group (type 50), and removable from the
    // contacts.
    virtual int IsInContactList(const Cmm::CStringT<wchar_t>& id, int a, int b) = 0;
    virtual int IsInExtendedGroup(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual int IsRemovableContact(const Cmm::CStringT<wchar_t>& id) = 0;
    // The chat groups (channels too) whose name contains `text` (without
    // case), in the messenger's order, appended to `out`; false when the
    // messenger cannot search.
    virtual bool SearchGroups(const Cmm::CStringT<wchar_t>& text, IdList& out) = 0;
    // Declines the ringing meeting call of `meetingNumber` for the chat
    // (the call log's line); non-zero when done.
    virtual int DeclineMeetingCall(int64_t /*meetingNumber*/) { return 0; }

    // Adding a contact by e-mail. Sends an e-mail invitation to the address
    // (non-zero when sent; the answer arrives as the invitation-result
    // notice), and the invitation text the user may paste elsewhere.
    virtual int InviteByEmail(const Cmm::CStringT<wchar_t>& email) = 0;
    virtual Cmm::CStringT<wchar_t> GetInvitationText() = 0;

    // Registers an entry the messenger does not know yet (a directory
    // result chosen for a meeting invitation); non-zero when taken.
    virtual int AddUnknownBuddy(const InviteUnknownBuddyRecord& record) = 0;
    // What the toasts and the missed calls ask. The suppress flag of the
    // session record of `sessionId` (non-zero: a toast's click opens
    // nothing); the other ids an id is known by, first the one to use
    // instead, appended to `out` (their count); and the chat's record of a
    // cancelled or missed call (the meeting state then, the call's number,
    // the caller's id), non-zero when recorded.
    virtual int SessionRecordSuppressFlag(const Cmm::CStringT<wchar_t>& /*sessionId*/) { return 0; }
    virtual int GetAliasList(const Cmm::CStringT<wchar_t>& /*id*/, IdList& /*out*/) { return 0; }
    virtual int RecordCallInChat(int /*meetingState*/, int64_t /*meetingNumber*/,
                                 const Cmm::CStringT<wchar_t>& /*callerId*/) {
        return 0;
    }
    // Non-zero while the account may take screenshots from the chat (the
    // screenshot shortcut exists only then).
    virtual int IsScreenshotEnabled() { return 0; }
    // Sets the user's personal note; the request's id arrives in `requestId`
    // and its result later as notification 278. Non-zero when sent.
    virtual int SetPersonalNote(const Cmm::CStringT<wchar_t>& /*text*/, Cmm::CStringT<wchar_t>& /*requestId*/) {
        return 0;
    }

    // Managing a channel's members (the channel members window). Each
    // request answers non-zero when taken; its outcome arrives later as the
    // group event of its kind, carrying the group and the members:
    // added (notification 122), administrators assigned (119), handed over
    // (128). Choosing sets the members of a contact group of the user's own
    // (`out`: the change's id, empty when none) and arrives as 122 too.
    virtual INT_PTR AddGroupMembers(const Cmm::CStringT<wchar_t>& /*groupId*/, const IdList& /*ids*/) { return 0; }
    virtual INT_PTR AssignGroupMembers(const Cmm::CStringT<wchar_t>& /*groupId*/, const IdList& /*ids*/) {
        return 0;
    }
    virtual INT_PTR HandOverGroup(const Cmm::CStringT<wchar_t>& /*groupId*/, const IdList& /*ids*/) { return 0; }
    virtual INT_PTR SetChosenGroupMembers(const IdList& /*ids*/, const Cmm::CStringT<wchar_t>& /*groupId*/,
                                          Cmm::CStringT<wchar_t>& /*out*/) {
        return 0;
    }
    // The member list of a group or of a contact group of the user's own:
    // its name and member ids; false when neither is known.
    virtual bool GetGroupMemberList(const Cmm::CStringT<wchar_t>& /*groupId*/, Cmm::CStringT<wchar_t>& /*name*/,
                                    IdList& /*ids*/) {
        return false;
    }
    // Whether the messenger keeps the buddy out of member choices (a
    // deactivated account, a system account).
    virtual int IsBuddyExcluded(const Cmm::CStringT<wchar_t>& /*jid*/) { return 0; }
    // Channels: member limits, settings, deletion. (The most people one
    // invitation may name is GetNewGroupSizeCap.)
    // The member limits of a public and of a private channel; false when
    // the messenger gives none.
    virtual bool GetGroupMemberLimits(int32_t& publicLimit, int32_t& privateLimit) = 0;
    // Whether the contact belongs to the user's own organization.
    virtual int IsSameOrganization(const Cmm::CStringT<wchar_t>& jid) = 0;
    // Whether another group already uses the settings' name (without case).
    virtual int IsGroupNameTaken(const GroupSettings& settings) = 0;
    // Sends the group's new settings; non-zero when the request went out
    // (the change arrives as the group-renamed notice).
    virtual int ModifyGroup(const Cmm::CStringT<wchar_t>& groupId, const GroupSettings& settings) = 0;
    // Asks to delete the group; non-zero when the request went out.
    virtual int DeleteGroup(const Cmm::CStringT<wchar_t>& groupId) = 0;
    // The emoji picker's extra tabs: whether the account has emoji extras
    // (custom emoji and GIFs) at all, has custom emoji turned off, and may
    // search GIFs. Non-zero for yes.
    virtual int IsEmojiExtrasEnabled() { return 0; }
    virtual int IsCustomEmojiDisabled() { return 1; }
    virtual int IsGiphyEnabled() { return 0; }
};

}  // namespace ns_qumo_messager

// The messenger under its role name.
using IHostMessenger = ns_qumo_messager::IQumoMessenger;
