#pragma once

#include <map>
#include <vector>

#include "chat/services/ISessionService.h"

class CChatSessionService;
namespace ns_qumo_messager {
struct StickerRecord;
}

// The chat UI manager's session service, or null.
CChatSessionService* GetChatSessionService();

// The session service over the host's messenger. It keeps no state: every
// operation walks from the messenger to the object it needs at call time,
// except while one event is handled (EventAnswers).
class CChatSessionService : public ISessionService {
public:
    CChatSessionService() = default;
    ~CChatSessionService() override = default;

    // While one lives, the host is asked once for a session found by id, a
    // contact found by JID and the user's JID: one event asks the same
    // questions at several steps. Only found objects are kept, by the exact
    // text asked, and the outermost scope forgets them when it ends, so the
    // next event sees the host as it is then.
    class EventAnswers {
    public:
        explicit EventAnswers(CChatSessionService& service) : service_(service) { ++service_.answerScopes_; }
        ~EventAnswers() {
            if (--service_.answerScopes_ == 0) service_.answers_ = Answers();
        }
        EventAnswers(const EventAnswers&) = delete;
        EventAnswers& operator=(const EventAnswers&) = delete;

    private:
        CChatSessionService& service_;
    };

    IHostMessenger* GetMessenger() override;
    bool IsChatEnabled() override;
    IHostThreadData* GetThreadData() override;
    IHostBuddy* GetMyself() override;
    IHostBuddy* GetBuddyByJid(const Text& jid) override;
    // The buddy of a JID in the messenger's directory only (GetBuddyByJid's
    // second place), or null.
    IHostBuddy* FindDirectoryBuddy(const Text& jid);
    IHostGroup* GetGroupById(const Text& id) override;
    IHostChatSession* GetSession(const Text& id, int open) override;
    IHostMessage* GetMessage(const Text& sessionId, const Text& messageId) override;
    INT_PTR GetSessionMessageRange(const Text& sessionId, int a, int b) override;
    IHostGroup* FindFirstSpecialGroup() override;
    bool IsKnownBuddy(const Text& jid) override;
    // Whether the buddy of the id is in the user's contacts; true for an id
    // the messenger knows no buddy of.
    bool IsBuddyInContacts(const Text& jid);
    bool IsKnownGroup(const Text& id) override;
    bool IsChannel(const Text& groupId) override;
    // A group the messenger knows that is not a channel; false when the
    // messenger or the group is missing.
    bool IsPlainGroupChat(const Text& groupId);
    bool GetGroupVariantFlag(const Text& groupId) override;
    int GetGroupMembership(const Text& groupId) override;
    bool IsRoomBuddy(const Text& jid) override;
    bool IsGroupWithoutMembership(const Text& id) override;
    bool IsGroupPendingSpecial(const Text& id) override;
    bool IsBuddyMarkedA(const Text& jid) override;
    bool IsBuddyMarkedB(const Text& jid) override;
    bool IsContactRequestSession(const Text& id) override;
    bool IsSpecialGroup(const Text& id) override;
    bool MatchesChatPolicy(const Text& id) override;
    bool ShowSessionInList(const Text& sessionId) override;
    bool HideSessionFromList(const Text& sessionId, int markRead) override;
    bool IsSessionInList(const Text& sessionId) override;
    int CollectUnreadSessions(TextList& out, int hideOptioned) override;
    INT_PTR QuerySessionAtServerNow(const Text& sessionId) override;
    bool EnableSessionOption(const Text& sessionId) override;
    bool DisableSessionOption(const Text& sessionId, int value) override;
    bool IsSessionOptionEnabled(const Text& sessionId) override;
    INT_PTR CollectListedSessions(TextList& out) override;
    int IsStarredMessagesEnabled() override;
    int GetMessengerCountB() override;
    bool IsBuddyMarkedC(const Text& jid) override;
    bool IsBuddyMarkedD(const Text& jid) override;
    int CollectGroupType61Members(TextList& out, int excludeOptioned) override;
    bool HasGroupType61Members() override;
    void GetBuddyTitle(Text& out, const Text& jid) override;
    int64_t GetIdleMilliseconds() override;
    bool CountMarketplaceTooltip() override;
    bool GetBuddyNameByJid(const Text& jid, Text& name, uint8_t& isMe) override;
    bool GetBuddySecondText(const Text& jid, Text& out) override;
    bool GetBuddyStates(const Text& jid, int& status, uint8_t& flagA, uint8_t& flagB) override;
    bool GetBuddyAltName(const Text& jid, Text& out) override;
    void ForwardMessengerA(int a) override;
    void ForwardMessengerB(int a, int b) override;
    INT_PTR SendContactInvitation(const Text& jid, const Text& a, const Text& b, HostNameRecord name) override;
    bool IsBuddyBlocked(const Text& jid) override;
    bool CanFlagSession(const Text& id) override;
    bool IsRobot(const Text& jid) override;
    void GetSessionMessageText(Text& out, const Text& sessionId, int index) override;
    void RenameSpecialGroup() override;
    bool CollectSessionMembers(const Text& sessionId, TextList& out, const Text& filter, int withLocal) override;
    bool IsSessionMember(const Text& jid, const Text& filter) override;
    bool AmIGroupOwner(const Text& groupId) override;
    void GetGroupOwnerJid(Text& out, const Text& groupId) override;
    bool CanManageGroup(const Text& groupId) override;
    bool IsGroupAdminJid(const Text& jid, const Text& groupId) override;
    void GetSessionDisplayName(Text& out, const Text& sessionId, int withDetail) override;
    int QueryMessengerPair(int a, int b, int c) override;
    INT_PTR RunMessengerQuery(int a, int b, int c, const Text& text) override;
    bool FillBuddyProfile(const Text& jid, BuddyProfileRecord& out) override;
    void LeaveGroup(const Text& groupId) override;
    INT_PTR StartSearchA(int n) override;
    INT_PTR StartSearchB(int a, int b) override;
    int CollectContactsSorted(TextList& out, int n) override;
    bool GetAllContacts(TextList& out) override;
    bool SearchContacts(const Text& text, TextList& out) override;
    bool HasSpecialMember(const Text& sessionId) override;
    int GetGroupMemberCount(const Text& groupId) override;
    bool RemoveSessionMember(const Text& sessionId, const Text& memberId) override;
    INT_PTR RequestBuddyInfo(int n, const Text& jid) override;
    bool IsCloudFileMessage(const Text& sessionId, const Text& messageId) override;
    int ReservedSlot72(const Text& text) override;
    bool GetCloudFileInfo(ChatFileInfo& out, const Text& sessionId, const Text& messageId, const Text& unused) override;
    bool GetStorageKindName(Text& out, int kind) override;
    bool IsMessengerOnline() override;
    int QuerySessionValue(const Text& sessionId, int n) override;
    bool SendTextMessage(const Text& sessionId, const Text& body, Text& messageId, Text& altMessageId, const std::vector<ChatMention>& mentions, const FontStyleMap& fontStyles, const std::vector<ChatEmojiRange>& emojiRanges, int policyFlag, const Text& replyToId) override;
    bool SendMessageOfKind(const Text& sessionId, const Text& filePath, Text& messageId, int kind, const MessageKindArgs& args, int policyFlag, int kindValue, const Text& replyToId) override;
    int SessionCommandA(const Text& sessionId, const Text& messageId) override;
    int SessionCommandB(const Text& sessionId, const Text& messageId, int n) override;
    int SessionCommandC(const Text& sessionId, const Text& text) override;
    int SessionCommandD(const Text& sessionId, const Text& a, const Text& b) override;
    INT_PTR SessionCommandE(const Text& sessionId) override;
    int GetSessionCounter(const Text& sessionId) override;
    int GetMessageItemAt(const Text& sessionId, int index, ChatMessageItem& out, int markRead) override;
    int GetMessageItem(const Text& sessionId, const Text& messageId, ChatMessageItem& out) override;
    void GetMyJid(Text& out) override;
    bool MarkSessionRead(const Text& sessionId) override;
    bool SendFileMessage(const Text& sessionId, const Text& filePath, Text& messageId, int& errorCode, int policyFlag, const Text& replyToId) override;
    bool SendCloudFileMessage(const Text& sessionId, const ChatFileInfo& file, Text& messageId, int& errorCode, int policyFlag, const Text& replyToId) override;
    int GetMessageFileInfo(const Text& sessionId, const Text& messageId, int32_t& size, Text& text) override;
    int GetMessageTransferRecord(const Text& sessionId, const Text& messageId, int32_t (&record)[5]) override;
    INT_PTR MessengerCommandA(int a, int b, const Text& text) override;
    INT_PTR MessengerCommandB(int a, int b) override;
    INT_PTR MessengerCommandC(int a, int b) override;
    INT_PTR MessengerCommandD(const Text& sessionId, const Text& messageId, int reason) override;
    int ReservedSlot97() override;
    INT_PTR SessionCommandF(const Text& sessionId, int a, int b, int c) override;
    int PrepareMessageEdit(MessageEditRecord& out, const Text& sessionId, const Text& body, const Text& secondText, const TextList& mentionedJids, const std::vector<ChatEmojiRange>& emojiRanges, const std::vector<ChatMention>& mentions, const FontStyleMap& fontStyles) override;
    bool SetDndSchedule(DndSchedule schedule) override;
    bool IsInDndPeriod() override;
    bool IsDndScheduleOn() override;
    bool SetSessionNotifyLevel2(const Text& sessionId) override;
    bool IsSessionNotifyLevel2(const Text& sessionId) override;
    bool SetSessionNotifyLevel3(const Text& sessionId) override;
    bool IsSessionNotifyLevel3(const Text& sessionId) override;
    bool SetSessionNotifyLevel1(const Text& sessionId) override;
    bool IsSessionNotifyLevel1(const Text& sessionId) override;
    bool ClearSessionNotifyLevels() override;
    bool HasSessionNotifyLevel(const Text& sessionId) override;
    bool SetSessionExtraNotifyOption(const Text& sessionId, int state) override;
    bool IsSessionExtraNotifyOption(const Text& sessionId) override;
    bool SetNotifyMode(int mode) override;
    int GetNotifyMode() override;
    bool SetSnooze(SnoozeRecord snooze) override;
    bool IsSnoozeActive() override;
    void SetSettingA(int value) override;
    bool IsSettingBNot2() override;
    void SetSettingB(int value) override;
    void SetSettingC(int value) override;
    int GetSettingD() override;
    INT_PTR SetKeywordList(TextList keywords) override;
    bool IsKeyword(const Text& text) override;
    INT_PTR SetWatchList(TextList ids) override;
    bool IsWatched(const Text& id) override;
    void ForwardMessengerD(int a, int b) override;
    bool SendKind12Message(const Text& sessionId, const Text& linkText, const Text& body, const Text& filePath, Text& messageId, int policyFlag, const Text& replyToId) override;
    INT_PTR QuerySessionFlag(Text sessionId, int n) override;
    INT_PTR RunAppCommand(int a, int b, const HostCommandRecord& record) override;
    INT_PTR ApplySearchRanges(const Text& sessionId, const Text& messageId, const ChatMessageAuxInfo& info, int n) override;
    INT_PTR SetUnreadFirst(int value) override;
    int GetUnreadFirst() override;
    INT_PTR SetSettingF(int value) override;
    void ResetSettingF() override;
    INT_PTR SetSettingG(int a, int b) override;
    void SetSettingH(int value) override;
    int NotifyCode63(int a, int b) override;
    int NotifyCode64(int a, int b) override;
    int StartMeetingFromSession(const Text& sessionId) override;
    int StartMeetingFromSessionB(const Text& sessionId) override;
    int ReturnToMeeting() override;
    bool StartInstantMeeting(int kind) override;
    void ReportMeetingStartResult(int code) override;
    INT_PTR JoinMeetingById(const Text& text) override;
    bool CanStartMeeting() override;
    bool GetMeetingState(int& state, int64_t& meetingNumber) override;
    INT_PTR ShareToMeeting(const Text& text) override;
    bool AcceptsMessageLink(const Text& linkText) override;
    bool CallSession(const Text& sessionId, int primary) override;
    bool IsInGroupType61Ex(const Text& jid) override;
    bool MatchRobotCommands(const Text& sessionId, std::vector<HostRobotCommand>& out, const Text& text, int exact) override;
    bool FindRobotCommand(const Text& sessionId, const Text& text, HostRobotCommand& command) override;
    int ReservedSlot150(const Text& memberId) override;
    INT_PTR CreateGroup(GroupCreateRequest& request) override;
    int ReservedSlot152() override;
    INT_PTR CreateChannel(ChannelCreateRequest& request) override;
    int DeleteGroup(const Text& groupId) override;
    void ForwardMessengerE(int a) override;
    void ForwardMessengerF(int a, int b) override;
    void JoinMemberNames(Text& out, const TextList& jids) override;
    bool AddContactFromSession(const Text& jid) override;
    INT_PTR SendContactRequest(const Text& jid) override;
    bool ResolveSessionPeer(const Text& sessionId) override;
    int GetAppRecordValueA(int a, int b) override;
    int GetAppRecordValueB(int a, int b) override;

    // What the module core asks beyond the operations above.
    void SetRepliesOnThread(bool on) override;
    void SetKeepUnreadOnTop(bool on) override;
    void SetChannelUnreadBadge(bool on) override;
    Text GetContactName(const Text& id) override;
    Text GetSessionName(const Text& id) override;
    void AddSessionToMeeting(const Text& id) override;
    bool KnowsSession(const Text& id, int option) override;
    bool IsGroupSession(const Text& id) override;
    bool GetDisplayName(Text& out, const Text& id, int option) override;
    void ToggleThreadsSetting() override;
    int IsExternalBuddy(const Text& jid) override;
    bool IsBuddyType2(const Text& jid) override;
    void ReportTypingState(const Text& sessionId, int state) override;
    bool SendRobotCommand(const Text& sessionId, const Text& command, Text& output, const Text& ownerId) override;
    int InviteToMeeting(const TextList& ids) override;
    // A message's media (CChatSessionServiceMedia.cpp).
    int DownloadPicture(const Text& sessionId, const Text& messageId, const Text& path) override;
    int DownloadFileTo(const Text& sessionId, const Text& messageId, const Text& path) override;
    int PauseFileTransfer(const Text& sessionId, const Text& messageId) override;
    int CancelFileTransfer(const Text& sessionId, const Text& messageId, int flag) override;
    int ResendFileMessage(const Text& sessionId, const Text& messageId) override;
    int ResendGiphyMessage(const Text& sessionId, const Text& messageId) override;
    bool RequestGiphy(const HostGiphyQuery& query, Text& requestId) override;
    // Sends a custom emoji to the session through the host's sticker service
    // (into the thread when `threadId` is not empty); the host's answer, 0
    // without the service.
    int SendSticker(const ns_qumo_messager::StickerRecord& record, const Text& sessionId, const Text& threadId);
    int DownloadVoice(const Text& sessionId, const Text& messageId) override;
    int ResendMessageWithPayload(const Text& sessionId, const Text& messageId,
                                 const std::vector<uint8_t>& payload) override;

    // The notification settings the settings windows and their report read
    // (0 / false without the host's settings object).
    bool IsSilentInMeeting();
    int GetChatOptionA();
    int GetChatOptionB();
    // Whether the contact has a setting of its own (exact comparison), and
    // one request adding and removing such contacts; non-zero when taken.
    bool IsContactException(const Text& id);
    int UpdateContactExceptions(ExceptionChangeRecord change);
    // Every contact the messenger's local search knows; non-zero when it
    // answered.
    int ListAllContactIds(TextList& out);

    // Tests called directly, not through the interface.
    static bool IsInGroupType61(const Text& jid);
    // Whether the messenger knows the buddy, holds it in the user's contacts
    // and no longer as a pending request.
    static bool IsMyContact(const Text& jid);
    static bool IsBuddyType1(const Text& jid);
    // The same test on a buddy the caller already looked up (null: false).
    static bool IsBuddyType1(IHostBuddy* buddy);
    // A contact that is not found counts as restricted.
    static bool IsBuddyRestricted(const Text& jid);
    static bool IsChatAllowed(const Text& id);
    // Whether the message is a reply inside a thread.
    static bool QueryMessageSlot65(const Text& sessionId, const Text& messageId);
    // Whether opening the conversation leaves its info panel closed: true
    // for a session that is not a known group, else the group's own answer.
    static bool GroupInfoTest(const Text& sessionId);

    // The buddy of a contact through the messenger's lookup only (no
    // directory).
    IHostBuddy* FindBuddyOnly(const Text& jid, int a = 0, int b = 0);

    // The message list's reads of the messenger's objects: the group's flag
    // (no reactions or thread replies in it), the local file of a contact's
    // picture (empty: initials), whether a contact is an app, whether an
    // app's message is for the signed-in user's eyes only.
    bool HasGroupFlag(const Text& sessionId);
    Text GetAvatarPath(const Text& userId);
    bool IsAppBuddy(const Text& userId);
    bool IsAppMessageVisibleToMe(const Text& sessionId, const Text& messageId);
    // Whether this client cannot show the message's app template.
    bool IsAppMessageUnsupported(const Text& sessionId, const Text& messageId);

private:
    // The host's session answers 0 for a taken resend, as for a send; the
    // service's resends answer non-zero for a taken one.
    static int TakenResend(int hostAnswer) { return hostAnswer == 0 ? 1 : 0; }
    // The answers kept by EventAnswers; a handful per event, so searched in
    // order.
    struct Answers {
        std::vector<std::pair<Text, IHostChatSession*>> sessions;
        std::vector<std::pair<Text, IHostBuddy*>> buddies;
        Text myJid;
        bool myJidKnown = false;
    };
    int answerScopes_ = 0;
    Answers answers_;
    // Sets a session's notification level (1-3) and announces it.
    bool SetSessionNotifyLevel(const Text& sessionId, int level);
    bool IsSessionNotifyLevel(const Text& sessionId, int level);
    // The common send road after the kind-specific fields are set.
    bool Send(SendMessageParams& params, const Text& replyToId, Text& messageId, Text* altMessageId, int* errorCode);
    int StartMeetingFromSessionOfType(const Text& sessionId, int type);
};

// Free functions of the service's family.
// A call can be offered to the contact.
bool CanOfferBuddyCall(ISessionService* service, const ISessionService::Text& jid);
// A message the list cannot show (a placeholder, or a reply whose thread
// start is missing); true for null.
bool IsUnrenderableMessage(IHostMessage* message, ISessionService* service);
// The reply case of IsUnrenderableMessage, for a message known to be a
// thread reply: its thread start is missing.
bool IsReplyWithoutThreadStart(IHostMessage* message, ISessionService* service);
// Whether the message's thread context is missing: for a reply, its thread
// start; for a thread start, replies the session does not hold yet.
bool IsThreadContextMissing(IHostMessage* message, ISessionService* service);
// The contact's name, with string 15292 for account type 1.
void FormatBuddyNameWithDetail(ISessionService* service, const ISessionService::Text& jid, ISessionService::Text& out);
// The buddy's display name, else its alternative name, else its second
// name, else its JID.
ISessionService::Text BestBuddyName(IHostBuddy* buddy);
// The name a buddy other than the user has in its profile
// (FillBuddyProfile): its display name, else its second name, else its
// alternative name.
ISessionService::Text BuddyProfileName(IHostBuddy& buddy);
// The name of the list's buddy at `index` (BestBuddyName).
void GetBuddyNameAt(const std::vector<IHostBuddy*>& buddies, ISessionService::Text& out, int index);
void GetMessageThreadParentText(ISessionService::Text& out, const ISessionService::Text& sessionId,
                                const ISessionService::Text& messageId);
// True for an id that is not a known group or without messenger.
bool IsGroupUsable(ISessionService* service, const ISessionService::Text& id);
bool IsPolicyRestrictedSession(ISessionService* service, const ISessionService::Text& jid);

// Sort orders ("less than"). Buddies by the time of their one-to-one
// session's last message (newer first), then by name.
bool CompareSessionsByRecency(IHostBuddy* a, IHostBuddy* b);
// Profiles by name (else sort name), then JID.
bool CompareByNameAndJid(const BuddyProfileRecord& a, const BuddyProfileRecord& b);
// Buddies by display name, else alternative name, else JID, ignoring case.
bool CompareBuddiesByName(IHostBuddy* a, IHostBuddy* b);
// Moves the session whose last message is newest to the front.
void MoveLatestSessionFirst(std::vector<ISessionService::Text>& sessionIds);

// Sends a code snippet file (kind 13).
bool SendCodeSnippetMessage(ISessionService* service, const ISessionService::Text& replyToId,
                            const ISessionService::Text& sessionId, const ISessionService::Text& filePath,
                            ISessionService::Text& messageId);

// Time marks of messages (notification 281 tells the views).
void SetSessionTimeMark(const ISessionService::Text& sessionId, ISessionService* service,
                        const ISessionService::Text& messageId, int on);
bool IsSessionTimeMarked(ISessionService* service, const ISessionService::Text& sessionId,
                         const ISessionService::Text& messageId);
// Syncs the messages and drops the thread replies from the map.
INT_PTR SyncMessagesWithoutReplies(ISessionService* service,
                                   std::map<ISessionService::Text, std::vector<ISessionService::Text>>& ids);
// Keeps only the entry of `entryId` in the session's entry list.
INT_PTR KeepOnlySessionEntry(IHostChatSession* session, const ISessionService::Text& entryId);
