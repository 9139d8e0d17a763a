#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTime.h"
#include "host/HostThreadRecords.h"

// The chat objects the host's messenger hands out, and the records that cross
// with them. Every object belongs to the host: a caller uses it at once and
// keeps no pointer beyond the current call chain. Getters may return null.

using HostText = Cmm::CStringT<wchar_t>;
using HostTextList = std::vector<HostText>;

// One emoji's reactions to a message, as the thread data answers them.
struct ReactionInfo {
    HostText emoji;
    int64_t count = 0;
    int64_t firstTimeMs = 0;  // 0 or negative: unknown
    int32_t own = 0;          // the user reacted with it
};
// By emoji key (the emoji exactly as the back end keys it).
using ReactionMap = std::map<HostText, ReactionInfo>;
// One contact who reacted: the name the back end gives, when, and the
// contact's id (buddy JID; empty when the back end gives none).
struct ReactorEntry {
    HostText displayName;
    int64_t timeMs = 0;
    HostText buddyId;
};
// Reactors by emoji key.
using ReactorMap = std::map<HostText, std::vector<ReactorEntry>>;

// One style range of a text, both ends inside (positions in UTF-16 units).
struct HostStyleRange {
    int32_t start = 0;
    int32_t end = 0;
};
// Style ranges by style kind.
using HostFontStyles = std::map<int32_t, std::vector<HostStyleRange>>;

// One at-mention of a text; kind 2 names every member of the session.
struct HostMention {
    HostText jid;
    int32_t start = 0;
    int32_t end = 0;
    int32_t kind = 0;
};

// A custom emoji placed in a text.
struct HostEmojiRange {
    HostText reserved;  // left empty
    int32_t start = -1;
    int32_t end = -1;
    int32_t emojiSet = 0;
    int32_t emojiIndex = 0;
    HostText imageName;
    HostText code;
};

// A file kept in a cloud storage (kind 1-4; 0 none).
struct HostCloudFile {
    int32_t storageKind = 0;
    HostText fileId, linkUrl, extraA, extraB, fileName;
    int32_t flags = 0;
};

// Search-match data a message is asked to keep.
struct HostSearchInfo {
    HostText keyword;
    int32_t matchKind = 4;
    HostText matchText, matchContext;
    std::vector<std::pair<int32_t, int32_t>> ranges;  // start, length
};

// One slash command of a robot.
struct HostRobotCommand {
    HostText name, description, usage;
};

// One entry of a session's entry list.
struct HostSessionEntry {
    HostText text;
    HostText id;
};

// Unread replies of one message thread of a session, by the thread's key
// (the root message's server time in ms).
struct HostThreadUnread {
    int64_t value = 0;  // the messenger's own figure
    int64_t count = 0;
    int64_t lastReadTime = 0;  // server time (ms) up to which replies are read
};
using HostThreadUnreadMap = std::map<int64_t, HostThreadUnread>;

// One action the messenger offers on messages, and a request to run one.
struct HostMessageAction {
    int32_t id = 0;
    HostText label, detail;
    int32_t value = 0;
};
struct HostMessageActionRequest {
    int32_t kind = 0;
    HostText sessionId, reserved, messageId;
    int32_t value = 0;
};

// A Giphy item the messenger knows by its address.
struct HostGiphyInfo {
    HostText url;
    HostText previewPath;  // local files; empty until downloaded
    HostText fullPath;
    HostText previewUrl;  // where the two images are downloaded from
    HostText fullUrl;
};

// A request to download one image of a Giphy item: the item's id, the
// keyword and session of the message that shows it (empty for a picker's
// prefetch), and the address of the image.
struct HostGiphyRequest {
    HostText id;
    HostText textA, textB;
    HostText url;
    int32_t full = 0;  // 1: the full-size image, 0: the preview
};

// A GIF asked for again by its keyword in a session (a failed GIF's retry).
// With kind 1 a search of the GIF service for the keyword, with kind 2 its
// trending list: `limit` GIFs from `offset`, of `rating` at most.
struct HostGiphyQuery {
    HostText keyword;
    HostText sessionId;
    int32_t kind = 0;  // 0 a failed GIF's retry, 1 search, 2 trending
    int32_t limit = 1;
    int32_t offset = 0;
    HostText rating;
};

// The messenger's eight-integer message-retention record.
struct HostRetentionRecord {
    int32_t values[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

// A name pair sent with a contact invitation.
struct HostNameRecord {
    HostText altName;
    HostText name;
};

class IHostEmojiCollector;

// What every send hands to the messenger.
struct SendMessageParams {
    int32_t kind = 0;  // 0 text, 10 file, 12 Giphy, 13 code snippet, 15 cloud file
    int32_t threadMode = 1;  // 2: a reply in a thread
    int32_t policyFlag = 0;
    int32_t reservedA = 0, reservedB = 0;
    int32_t toMyself = 0;
    HostText sessionId;
    HostText body;
    HostText fallbackText;
    HostTextList extraJids;
    std::vector<HostMention> mentions;
    HostFontStyles fontStyles;
    std::vector<HostText> attachments;  // three texts per attachment
    IHostEmojiCollector* emojiCollector = nullptr;
    HostText filePath;
    int32_t reservedC = 0;
    int32_t mentionAll = 0;
    struct AppCard {
        int32_t kind = 0;
        HostText texts[3];
        int32_t numbers[3] = {0, 0, 0};
        HostText moreTexts[4];
        int32_t flags = 0;
    } appCard;
    int32_t kindArgs[3] = {0, 0, 1};
    HostCloudFile cloudFile;
    HostText linkText;
    int32_t kindValue = 0;
    struct ReplyTo {
        HostText messageId;
        int64_t time = 0;
        HostText senderJid;
    } replyTo;
    int32_t tail[4] = {0, 0, 0, 0};
    // A picture's preview (the encoded small copy a picture or file send
    // carries); empty without one.
    std::vector<uint8_t> previewBytes;
};

// What the messenger answers a send with: [1] the new message's id, [2] its
// alternative id.
struct SendMessageResult {
    HostText texts[4];
};

// Where a cloud storage's file picker is asked for: the storage kind (1-4),
// the conversation and the thread the upload answers (empty: none).
struct HostCloudLinkRequest {
    int32_t kind = 0;
    HostText sessionId;
    HostText threadId;
};

// A slash command the user sent: whose command it is (a robot or the
// session), its text, and a third text the chat leaves empty.
struct HostSlashCommandRecord {
    HostText ownerId;
    HostText text;
    HostText extra;
};

// A group or channel to create.
struct GroupCreateParams {
    HostTextList members;
    HostText name;
    HostText reservedA, reservedB;
    int32_t options = 16;
    int32_t reserved = 0;
};

// The messenger's answer to a request about a personal contact group (the
// first field is non-zero once the messenger is done; only such answers
// reach the module). Result kind: 1 created, 2 renamed, 3 deleted, 4
// members removed, 5 members added, 6 members moved to another group
// (`sourceGroupId` to `targetGroupId`); error 40: too many members
// (`limitA`, `limitB`), 41: too many groups (`countA`, `countB`).
struct HostPersonalGroupAnswer {
    int32_t done = 0;
    int32_t resultKind = 0;
    int32_t errorCode = 0;
    int32_t countA = 0, countB = 0;
    int32_t limitA = 0, limitB = 0;
    HostText requestId;
    HostText groupId;
    HostText name;
    // The member changes: each contact with its status (operation). A
    // creation answers 0 added, 1 not added; other kinds mark with 1 each
    // member the change concerns.
    struct Member {
        HostText id;
        int32_t status = 0;
    };
    std::vector<Member> members;
    // The contacts the request named, and the groups of a move.
    std::vector<HostText> memberIds;
    HostText sourceGroupId, targetGroupId;
};

// Where a room system is reached: its two addresses.
struct HostRoomAddress {
    HostText address;
    HostText secondAddress;
};

// Collects the custom emoji of one send.
class IHostEmojiCollector {
public:
    virtual ~IHostEmojiCollector() {}
    virtual void Add(const HostEmojiRange& range) = 0;
};

// An edit of a sent text message: the message (by its alternative id), the
// new text, the messenger's collector that took the text's emoji (a pointer,
// so the record holds it whole on 64-bit builds too), the mentioned ids,
// at-mentions and styles, whether the session itself is mentioned, the
// session, and a text and two values the chat leaves empty.
struct HostEditMessageParams {
    HostText messageId;
    HostText body;
    IHostEmojiCollector* emojiCollector = nullptr;
    HostTextList mentionedJids;
    std::vector<HostMention> mentions;
    HostFontStyles fontStyles;
    int32_t mentionAll = 0;
    HostText sessionId;
    HostText extra;
    int32_t valueA = 0, valueB = 0;
};

// A contact.
class IHostBuddy {
public:
    virtual ~IHostBuddy() {}
    virtual HostText GetJid() = 0;
    virtual HostText GetDisplayName() = 0;
    virtual HostText GetAltName() = 0;
    virtual HostText GetSecondName() = 0;
    virtual HostText GetSecondText() = 0;
    virtual HostText GetFirstName() = 0;
    virtual HostText GetLastName() = 0;
    virtual HostText GetTitle() = 0;
    virtual HostText GetEmail() = 0;
    // 8: a contact from the global directory.
    virtual int GetKind() = 0;
    virtual int GetAccountType() = 0;
    // Four marks the host keeps per contact, and its own marked flag.
    virtual int GetMarkA() = 0;
    virtual int GetMarkB() = 0;
    virtual int GetMarkC() = 0;
    virtual int GetMarkD() = 0;
    virtual int IsMarked() = 0;
    // The contact's state under a chat policy mode.
    virtual int GetPolicyState(int mode) = 0;
    virtual int GetStatusValue() = 0;
    virtual int GetStateFlagA() = 0;
    virtual int GetStateFlagB() = 0;
    virtual int GetPresence() = 0;
    virtual int IsBlockExempt() = 0;
    virtual int IsExternal() = 0;
    virtual int IsRestricted() = 0;
    virtual int IsRobot() = 0;
    virtual int IsSpecialMember() = 0;
    virtual int HasAvatar() = 0;
    virtual int GetFlagE() = 0;
    // The two ids of the contact's profile.
    virtual HostText GetIdA() = 0;
    virtual HostText GetIdB() = 0;
    // Whether every lower-case word occurs in the contact's names or address.
    virtual int MatchesWords(const HostTextList& words) = 0;
    // A robot's command prefix ("/poll") and commands.
    virtual HostText GetCommandPrefix() = 0;
    virtual void GetCommands(std::vector<HostRobotCommand>& out) = 0;
    // Whether the contact is in the user's contacts (not only known from a
    // conversation or the directory).
    virtual int IsInContacts() = 0;
    // Asks the contact's presence once more; the presence value.
    virtual int RefreshPresence() = 0;
    // Why a busy contact is busy (1 in a meeting, 3 on a call, 4 the third).
    virtual int GetBusyDetail() = 0;
    // The local file of the contact's picture; empty without one.
    virtual HostText GetPicturePath() = 0;
    // Whether the user asked to be told when the contact becomes available.
    virtual int HasAvailabilityAlert() = 0;
    // Whether the contact is a room system (a meeting-room device).
    virtual int IsRoomSystem() = 0;
    // The profile card's texts: the first phone number, the organisation's
    // three fields (0 company, 1 department, 2 location), the personal note
    // and the directory's own text; the picture the profile shows (empty:
    // none yet, GetPicturePath stands in).
    virtual HostText GetFirstPhoneNumber() = 0;
    virtual HostText GetOrganisationText(int which) = 0;
    virtual HostText GetPersonalNote() = 0;
    virtual HostText GetDirectoryText() = 0;
    virtual HostText GetProfilePicturePath() = 0;
    // A room system's addresses; false when it has none.
    virtual bool GetRoomAddress(HostRoomAddress& out) = 0;
    // Whether the account is a room system's (the second room test).
    virtual int IsRoomSystemAccount() = 0;
    // Whether the contact is an app (its messages carry the app mark).
    virtual int IsAppBuddy() = 0;
    // The profile's second phone number (the profile card's fallback when no
    // details answer names one); empty without one.
    virtual HostText GetSecondPhoneNumber() = 0;
    // Whether the contact is left out of the list of conversations a file
    // was shared in.
    virtual int IsExcludedFromShareList() = 0;
    // The contacts page: the line under the name in the directory; whether
    // the account is a conference room's; whether the contact has not
    // confirmed the user's request yet; whether the user may not invite the
    // contact into a meeting.
    virtual HostText GetSecondLine() = 0;
    virtual int IsRoom() = 0;
    virtual int IsPending() = 0;
    virtual int IsInviteRestricted() = 0;
    // Whether an information barrier hides the contact from the user, and
    // whether the contact is a room device (a meeting room's own device).
    virtual int IsBarrierBlocked() = 0;
    virtual int IsRoomDevice() = 0;
    // Adding by e-mail: whether the directory blocks adding the contact, and
    // whether the contact is of a kind listed but not offered as a contact.
    virtual int IsDirectoryBlocked() = 0;
    virtual int IsExcludedKind() = 0;
};

// The contacts the messenger's directory finds beyond its own.
class IHostBuddyDirectory {
public:
    virtual ~IHostBuddyDirectory() {}
    virtual IHostBuddy* FindBuddy(const HostText& jid) = 0;
    // The contacts of the last directory-search answer, in its order.
    virtual int GetCount() = 0;
    virtual IHostBuddy* GetAt(int index) = 0;
};

// A group of contacts by type (61: the contacts kept apart from the list;
// 500: a contact group of the user's own). The client's own local groups
// implement it too.
class IHostBuddyGroup {
public:
    virtual ~IHostBuddyGroup() {}
    virtual int GetType() = 0;
    virtual int GetMemberCount() = 0;
    virtual HostText GetMemberAt(int index) = 0;
    // Whether the id is a member.
    virtual int Contains(const HostText& jid) = 0;
    virtual void GetGroupId(HostText& out) = 0;
    virtual HostText GetGroupName() = 0;
    // The member's buddy record at the index; null out of range or when the
    // messenger does not know it.
    virtual IHostBuddy* GetBuddyAt(int index) = 0;
    virtual int GetGroupFlags() = 0;
    // The group's jid: "qm." (any case) first marks a system group; a
    // contact group of the user's uses it as its conversation's id.
    virtual void GetGroupJid(HostText& out) = 0;
    virtual int GetGroupMode() = 0;
    virtual int GetGroupState() = 0;
};

// The information record of a group as the messenger keeps it; a change of
// it goes back through IQumoMessenger::ApplyGroupInfo.
struct HostGroupInfoRecord {
    HostText groupId;
    HostText name;
    HostText description;
};

// A group's settings as the messenger reads them and takes them back in a
// modification: the name, a second text, whether the group is public, only
// for the own organization, whether new members read the history, and a
// flag the edit-channel window clears when it renames.
struct GroupSettings {
    HostText name;
    HostText secondText;
    int32_t isPublic = 0;
    int32_t organizationOnly = 0;
    int32_t historyAccess = 0;
    int32_t renameFlag = 0;
};

// A group chat or channel.
class IHostGroup {
public:
    virtual ~IHostGroup() {}
    virtual HostText GetId() = 0;
    virtual HostText GetName() = 0;
    // The name into `out`, possibly empty.
    virtual void FillName(HostText& out) = 0;
    virtual void SetName(const HostText& name) = 0;
    virtual int IsChannel() = 0;
    virtual int GetVariantFlag() = 0;
    virtual int GetMembership() = 0;
    virtual int IsPending() = 0;
    virtual int IsSpecial() = 0;
    virtual int AmIOwner() = 0;
    virtual int AmIAdmin() = 0;
    virtual HostText GetOwnerJid() = 0;
    virtual void GetAdmins(HostTextList& out) = 0;
    virtual int GetMemberCount() = 0;
    virtual HostText GetMemberAt(int index) = 0;
    virtual int HasMembers() = 0;
    virtual int MatchesFilter(const HostText& filter) = 0;
    // The description to show; false when there is none.
    virtual bool GetDescriptionInfo(HostText& out) = 0;
    // Whether the group was made from the one-to-one chat of the two.
    virtual int GetCreatedFromChat(const HostText& jidA, const HostText& jidB) = 0;
    // The group's flag: set, its members may neither react nor reply in
    // threads.
    virtual int GetGroupFlag() = 0;
    // Whether the conversation's info panel stays closed when the group is
    // opened (what the messenger was last told for it, see
    // IQumoMessenger::SetInfoPanelHidden).
    virtual int KeepsInfoPanelClosed() = 0;
    // The group's information record; false when the messenger has none.
    virtual bool GetInfoRecord(HostGroupInfoRecord& out) = 0;
    // Channels on the contacts page: end-to-end encrypted, public, and left
    // out of the channel list.
    virtual int IsE2EChannel() = 0;
    virtual int IsPublicChannel() = 0;
    virtual int IsExcludedFromChannelList() = 0;
    // The group's settings; false when the messenger has none.
    virtual bool GetGroupSettings(GroupSettings& out) = 0;
};

// Where a picture message's picture comes from.
class IHostPictureInfo {
public:
    virtual ~IHostPictureInfo() {}
    // Whether the host can provide the picture.
    virtual int CanProvidePicture() = 0;
};

// A message the user marked unread, as the session lists it.
struct HostMarkedUnreadRecord {
    HostText messageId;
    HostText altMessageId;
    HostText threadId;  // the thread's root message; empty outside a thread
    int64_t serverTimeMs = 0;
    int64_t sendTimeMs = 0;
    int32_t isComment = 0;
};

// One message.
class IHostAppMessage;

class IHostMessage {
public:
    virtual ~IHostMessage() {}
    virtual HostText GetSessionId() = 0;
    virtual HostText GetMessageId() = 0;
    virtual HostText GetAltMessageId() = 0;
    virtual HostText GetThreadParentId() = 0;
    virtual HostText GetBodyText() = 0;
    virtual HostText GetLocalFilePath() = 0;
    virtual Cmm::Time GetSendTime() = 0;
    virtual int64_t GetServerTimeMs() = 0;
    virtual int64_t GetLocalTimeMs() = 0;
    virtual int64_t GetEditTimeMs() = 0;
    virtual HostText GetSenderJid() = 0;
    virtual HostText GetSenderName() = 0;
    virtual HostText GetGiphyUrl() = 0;
    virtual int GetState() = 0;
    virtual int GetType() = 0;
    virtual int GetVoiceValue() = 0;
    virtual int GetTransferFlag() = 0;
    virtual int GetDownloadFlag() = 0;
    virtual int GetE2EState() = 0;
    virtual void GetMentionedJids(HostTextList& out) = 0;
    virtual void GetMentions(std::vector<HostMention>& out) = 0;
    virtual void GetFontStyles(HostFontStyles& out) = 0;
    // The emoji placed in the text; false when the message has none.
    virtual bool GetEmojiRanges(std::vector<HostEmojiRange>& out) = 0;
    // A file's size and text; non-zero when the message has a file.
    virtual int GetFileInfo(int32_t& size, HostText& text) = 0;
    // The five integers of the transfer; non-zero when there is one.
    virtual int GetTransferRecord(int32_t (&values)[5]) = 0;
    virtual bool GetCloudFile(HostCloudFile& out) = 0;
    virtual int IsFileReady() = 0;
    virtual int IsContentAvailable() = 0;
    virtual int HasThreadReplies() = 0;
    virtual int IsThreadReply() = 0;
    virtual int GetReplyCount() = 0;
    virtual int GetReplyState() = 0;
    virtual int IsCallLogA() = 0;
    virtual int IsCallLogB() = 0;
    virtual int HasImageText() = 0;
    virtual HostText GetImageText() = 0;
    virtual int IsPlaceholder() = 0;
    // 2: arrived quietly (synced, not live).
    virtual int GetArrivalKind() = 0;
    virtual int IsSoundWanted() = 0;
    virtual int IsRestricted() = 0;
    virtual int IsUnavailable() = 0;
    virtual int NeedsResend() = 0;
    virtual void SetRead(int read) = 0;
    virtual INT_PTR ApplySearchInfo(const HostSearchInfo& info, int value) = 0;
    // Drops the actions that do not apply to this message.
    virtual void FilterActions(std::vector<HostMessageAction>& actions) = 0;
    // A kind this client cannot show; whether it can be shown now.
    virtual int IsUnsupportedKind() = 0;
    virtual int IsDisplayable() = 0;
    // The server time of the thread the message belongs to (milliseconds).
    virtual int64_t GetThreadServerTimeMs() = 0;
    // The sub-type of an encrypted or system message (7: the key exchange).
    virtual int GetSubType() = 0;
    // Whether a preview shows the text without the sender's name before it.
    virtual int IsNoPrefix() = 0;
    // What the message list reads besides. A message flag the record keeps
    // (with thread status 1: a comment whose thread is known).
    virtual int GetMessageFlag() = 0;
    virtual int GetThreadStatus() = 0;
    // A signed counter; above zero when the message has reactions to show.
    virtual int64_t GetCounterValue() = 0;
    virtual int IsThreadDeleted() = 0;
    virtual int IsThreadUnavailable() = 0;
    // Whether replies in a thread can be made to the message.
    virtual int SupportsThread() = 0;
    // Whether the message-info service knows more of the message.
    virtual int HasHostInfo() = 0;
    virtual int IsStarDisabled() = 0;
    virtual int IsEditDisabled() = 0;
    virtual int IsShareDisabled() = 0;
    // The message's side as a message of an app; null for none (the
    // stand-in gives every message one).
    virtual IHostAppMessage* GetAppMessage() = 0;
    // Whether the user has not read the message yet (operation 11).
    virtual int IsUnread() = 0;
    // Whether it mentions every member (operation 29) or the signed-in user
    // (operation 30).
    virtual int MentionsEveryone() = 0;
    virtual int MentionsMe() = 0;
    // Files. Whether the file can be downloaded; whether a file message is
    // deleted as a message rather than through the file service; the
    // provider kinds (see IQumoMessenger::GetCloudStorageKinds) narrowed to
    // those this message's file may be sent to.
    virtual int CanDownload() = 0;
    virtual int IsDeletedAsMessage() = 0;
    virtual void FilterFileProviders(std::vector<int32_t>& kinds) = 0;
};

// A message an app sent.
class IHostAppMessage {
public:
    virtual ~IHostAppMessage() {}
    // Whether only the signed-in user sees the message.
    virtual int IsVisibleToMe() = 0;
    // Whether this client is too old to show the message's template.
    virtual int IsUnsupported() = 0;
};

// A conversation.
class IHostChatSession {
public:
    virtual ~IHostChatSession() {}
    virtual HostText GetId() = 0;
    virtual int IsGroupSession() = 0;
    // The partner of a one-to-one session; null for a group.
    virtual IHostBuddy* GetBuddy() = 0;
    virtual int GetMessageCount() = 0;
    virtual IHostMessage* GetMessageAt(int index) = 0;
    virtual IHostMessage* GetMessageById(const HostText& id) = 0;
    virtual IHostMessage* GetLastMessage() = 0;
    // Unread messages: counted, counted with thread replies, mentions.
    virtual int GetUnreadCount() = 0;
    virtual int GetUnreadCountAll() = 0;
    virtual int GetMentionCount() = 0;
    virtual int IsMarkedUnread() = 0;
    virtual void MarkAllRead() = 0;
    virtual void ClearUnreadMark() = 0;
    // The session-side mark of a message (by its alternative id).
    virtual int GetMessageMark(const HostText& altMessageId) = 0;
    virtual INT_PTR QueryMessages(int a, int b, int c) = 0;
    virtual bool GetEntry(int index, HostSessionEntry& out) = 0;
    virtual int GetEntryCount() = 0;
    virtual int CheckEntry(const HostText& id) = 0;
    virtual void BeginEntryEdit() = 0;
    virtual void RemoveEntry(const HostText& id) = 0;
    virtual int QueryValue(int n) = 0;
    virtual int GetCounter() = 0;
    virtual INT_PTR QueryFlag(int n) = 0;
    virtual INT_PTR QueryAtTime(int64_t timeMs) = 0;
    virtual void SetTimeMark(int64_t timeMs) = 0;
    virtual void ClearTimeMark(int64_t timeMs) = 0;
    // Sends a failed message again (an image message with `n`), with a
    // fallback text for clients that cannot show it; 0 when taken, as for a
    // send, else the refusal's code.
    virtual int ResendMessage(const HostText& messageId, const HostText& fallback) = 0;
    virtual int ResendMessageEx(const HostText& messageId, const HostText& fallback, int n) = 0;
    // With `n` 1: removes an undelivered message locally (its removal event
    // follows); non-zero when removed.
    virtual int ResendMessageEx2(const HostText& messageId, int n) = 0;
    virtual void SetText(const HostText& text) = 0;
    virtual void RunTextCommand(const HostText& a, const HostText& b, const HostText& sessionId) = 0;
    virtual INT_PTR QueryText(HostText& inOut) = 0;
    virtual INT_PTR RunCommand(int a, int b, int c) = 0;
    // The unsent text of the compose box.
    virtual void SetPendingText(const HostText& text) = 0;
    virtual void UpdateThreadReplyCount(const HostText& messageId, int n) = 0;
    // Messages that count as activity without counting as unread included:
    // never less than the unread count.
    virtual int GetActivityCount() = 0;
    // Non-zero when an unread message mentions the user by name, or all
    // members at once.
    virtual int GetMentionedMeValue() = 0;
    virtual int GetMentionedAllValue() = 0;
    // The draft the messenger keeps for the session (empty: none).
    virtual void GetStoredDraft(HostText& out) = 0;
    // The session's unread replies per thread.
    virtual void GetThreadUnreadMap(HostThreadUnreadMap& out) = 0;
    // Marks the thread's replies read (key as two 32-bit halves); the host's answer.
    virtual int AcknowledgeThread(uint32_t keyLow, uint32_t keyHigh) = 0;
    // Stores the draft's text (operation 44), and its time (46, 47).
    virtual void SetStoredDraft(const HostText& text) = 0;
    virtual void SetStoredDraftTime(int64_t time) = 0;
    virtual int64_t GetStoredDraftTime() = 0;
    // The session's own time in ms: when it was last opened at the server's
    // time (QueryAtTime); 0 before.
    virtual int64_t GetOwnTimeMs() = 0;
    // Brings the session's counters up to date after it was marked read
    // (operation 56; nothing is answered).
    virtual void Refresh() = 0;
    // The message of that server time (ms), or null; with `localOnly` set
    // only a message held locally.
    virtual IHostMessage* GetMessageByServerTime(int64_t serverTimeMs, int localOnly) = 0;
    // The message of that alternative id, or null.
    virtual IHostMessage* FindMessageByAltId(const HostText& altMessageId) = 0;
    // Sends a robot's slash command in the session on behalf of `ownerId`
    // (the robot, or the session whose command it is); `output` receives the
    // messenger's text. Non-zero when the messenger took it.
    virtual int SendCommand(const HostText& command, HostText& output, const HostText& ownerId) = 0;
    // The unread messages that mention the user or every member, oldest
    // first (operation 16).
    virtual void GetFlaggedMessageIds(HostTextList& out) = 0;
    // The messages the user marked unread (operation 58), and their server
    // times (operation 59); false when the messenger cannot tell.
    virtual bool GetMarkedUnreadRecords(std::vector<HostMarkedUnreadRecord>& out) = 0;
    virtual bool GetMarkedUnreadTimes(std::vector<int64_t>& out) = 0;
    // Marks one message (by its id) unread for the user, or takes the mark
    // off again (operations 52 and 53). Non-zero when the messenger took it.
    virtual int MarkMessageUnread(const HostText& messageId) = 0;
    virtual int UnmarkMessageUnread(const HostText& messageId) = 0;
    // Media of a message. Fetches a picture message's picture into the file
    // `path` (its state and end arrive as the messenger's picture and
    // transfer events); downloads a voice message's sound. Non-zero when
    // asked.
    virtual int RequestPicture(const HostText& messageId, const HostText& path) = 0;
    virtual int DownloadVoice(const HostText& messageId) = 0;
    // Edits a sent text message; non-zero when the edit was taken. Its end
    // arrives later as the messenger's message-edited event.
    virtual int EditMessage(const HostEditMessageParams& params) = 0;
    // Sends a failed picture message again with its picture re-encoded
    // (`payload`, the encoded bytes), or a failed GIF message; 0 when
    // taken, as ResendMessage.
    virtual int ResendMessageWithPayload(const HostText& messageId, const HostText& fallback,
                                         const std::vector<uint8_t>& payload) = 0;
    virtual int ResendGiphyMessage(const HostText& messageId) = 0;
};

// A contact request: someone asking for the user's contact (direction 0) or
// the user asking someone (1).
class IHostContactRequest {
public:
    virtual ~IHostContactRequest() {}
    // The other party's id; the second id names it when the first is empty
    // or unknown to the messenger.
    virtual HostText GetPartyId() = 0;
    // Seconds since 1970, UTC.
    virtual int64_t GetTime() = 0;
    // 0 waiting, 1 accepted, 2 declined.
    virtual int GetState() = 0;
    virtual int GetDirection() = 0;
    // The name the request carries, for a party the messenger does not know.
    virtual HostText GetFallbackName() = 0;
    virtual HostText GetSecondPartyId() = 0;
    // The request's own id, and the other party's e-mail address (empty:
    // none given).
    virtual int32_t GetRequestId() = 0;
    virtual HostText GetPartyEmail() = 0;
};

// The answer of the last server search: its keyword and the contacts found.
class IHostServerSearchResult {
public:
    virtual ~IHostServerSearchResult() {}
    virtual HostText GetKeyword() = 0;
    virtual int GetCount() = 0;
    // The contact of entry `index` (its id is the entry's id); null out of
    // range.
    virtual IHostBuddy* GetEntryAt(int index) = 0;
};

// The messenger's thread settings and thread bookkeeping.
class IHostThreadData {
public:
    virtual ~IHostThreadData() {}
    virtual int64_t GetMessageThreadTime(const HostText& sessionId, const HostText& messageId) = 0;
    virtual int IsThreadsEnabled() = 0;
    virtual void SetThreadsEnabled(int enabled) = 0;
    // The detailed setting; false when the messenger has none.
    virtual bool QueryThreadSetting(int32_t& out) = 0;
    // Reads its settings again.
    virtual void Refresh() = 0;
    virtual int IsKnownThreadStart(const HostText& sessionId, const HostText& messageId) = 0;
    // The host's result (0 when refused).
    virtual int MarkThread(const HostText& sessionId, const HostText& messageId) = 0;
    virtual int UnmarkThread(const HostText& sessionId, const HostText& messageId) = 0;
    // What is known locally of a thread: two values and a text.
    virtual void QueryThreadInfo(const HostText& sessionId, const HostText& threadId, int32_t& first,
                                 int32_t& second, HostText& text) = 0;
    // Whether a synchronisation of the thread can be requested now.
    virtual int CanRequestThreadSync(const HostText& sessionId, const HostText& threadId) = 0;
    // Requests one from `fromTimeMs`; `requestId` stays empty when none was
    // started. The data arrives through the thread-data UI.
    virtual void RequestThreadSync(const HostText& sessionId, const HostText& threadId, int64_t fromTimeMs,
                                   HostText& requestId) = 0;
    // Whether the session holds messages older than `messageId` (operation
    // 23); non-zero when it does.
    virtual int HasOlderMessages(const HostText& sessionId, const HostText& messageId) = 0;

    // What the message list asks of threads. A message of the session (null
    // when unknown); whether its thread state is known; its sort time (ms).
    virtual IHostMessage* FindMessage(const HostText& sessionId, const HostText& messageId) = 0;
    virtual int IsThreadStateKnown(IHostMessage* message) = 0;
    virtual int64_t GetSortTimeMs(IHostMessage* message) = 0;
    // The thread's time (ms): its latest comment's, or the root's; 0 for a
    // message without a thread.
    virtual int64_t GetThreadTimeMs(const HostText& sessionId, const HostText& messageId) = 0;
    virtual int IsThreadMarked(const HostText& sessionId, const HostText& messageId) = 0;
    // Pages. Non-zero when the messenger took the question; `answer` holds
    // the page, or its flags say what follows (see HostThreadRecords.h).
    virtual int SyncThreads(const ThreadSyncParams& params, ThreadSyncResult& answer) = 0;
    virtual int SyncComments(const CommentSyncParams& params, CommentSyncResult& answer) = 0;
    // Whether the loaded pages, from `edgeMessageId` on, reach the thread.
    virtual int IsThreadWithinEdge(const HostText& sessionId, const HostText& threadId,
                                   const HostText& edgeMessageId) = 0;
    virtual int HasOlderComments(const HostText& sessionId, const HostText& threadId, const HostText& commentId) = 0;
    virtual int HasNewerComments(const HostText& sessionId, const HostText& threadId, const HostText& commentId) = 0;
    // Reactions of one message. The out texts carry nothing a caller uses,
    // except GetReactors' error: not empty while the list is not ready (the
    // list then comes with the thread-data UI's reactors event). Adding and
    // removing the user's own raise its reactions-changed event.
    // Non-zero when the message's reaction counts need a sync.
    virtual int NeedsReactionSync(const HostText& sessionId, const HostText& messageId) = 0;
    virtual int GetReactions(int option, const HostText& sessionId, const HostText& messageId, ReactionMap& out,
                             HostText& text) = 0;
    virtual int GetReactors(int refresh, const HostText& sessionId, const HostText& messageId, const HostText& emoji,
                            ReactorMap& out, HostText& error) = 0;
    virtual int AddReaction(const HostText& sessionId, const HostText& messageId, const HostText& emoji,
                            HostText& text) = 0;
    virtual int RemoveReaction(const HostText& sessionId, const HostText& messageId, const HostText& emoji,
                               HostText& text) = 0;
    // Asks the server for the counts of these messages of one session.
    virtual int SyncReactionCounts(const HostText& sessionId, const HostTextList& messageIds, HostText& text) = 0;
    // Message times: 0 for a time the messenger holds no message at; asks
    // for the messages at those times.
    virtual int IsMessageTimeKnown(const HostText& sessionId, int64_t timeMs) = 0;
    virtual int RequestMessagesAtTimes(const HostText& sessionId, const std::vector<int64_t>& timesMs,
                                       HostText& text) = 0;
    // A thread's comment draft: non-zero when one exists; an empty text
    // clears it.
    virtual int GetCommentDraft(const HostText& sessionId, const HostText& threadId, HostText& out) = 0;
    virtual void SetCommentDraft(const HostText& sessionId, const HostText& threadId, const HostText& text) = 0;
    // 0 rejects a message FindMessage found.
    virtual int IsMessageValid(IHostMessage* message) = 0;
};

// One entry of the messenger's system notifications.
class IHostSystemNotification {
public:
    virtual ~IHostSystemNotification() {}
    virtual int GetStatus() = 0;
    virtual int GetDirection() = 0;
    virtual HostText GetEntryKey() = 0;
    virtual int IsRead() = 0;
};
