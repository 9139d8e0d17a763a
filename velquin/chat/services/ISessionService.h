#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/services/ChatSessionRecords.h"
#include "host/HostRecords.h"
#include "host/IQumoMessenger.h"

// The chat session service: the facade through which every chat view reads
// and changes conversations. Each operation fetches the host's messenger at
// call time and answers its failure value (0, false, null, empty) when the
// messenger or an object on the way is missing. Host objects it returns are
// the host's: use them at once, keep no pointer.
class ISessionService {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using TextList = std::vector<Cmm::CStringT<wchar_t>>;

    virtual ~ISessionService() = default;

    // Lookups of host objects.
    virtual IHostMessenger* GetMessenger() = 0;
    // The messenger's chat mode is not 2.
    virtual bool IsChatEnabled() = 0;
    virtual IHostThreadData* GetThreadData() = 0;
    virtual IHostBuddy* GetMyself() = 0;
    // The messenger's buddy, else the directory's.
    virtual IHostBuddy* GetBuddyByJid(const Text& jid) = 0;
    virtual IHostGroup* GetGroupById(const Text& id) = 0;
    // `open` non-zero opens a session for a known contact or group.
    virtual IHostChatSession* GetSession(const Text& id, int open) = 0;
    virtual IHostMessage* GetMessage(const Text& sessionId, const Text& messageId) = 0;
    virtual INT_PTR GetSessionMessageRange(const Text& sessionId, int a, int b) = 0;
    virtual IHostGroup* FindFirstSpecialGroup() = 0;

    // Tests on contacts and groups.
    virtual bool IsKnownBuddy(const Text& jid) = 0;
    virtual bool IsKnownGroup(const Text& id) = 0;
    virtual bool IsChannel(const Text& groupId) = 0;
    virtual bool GetGroupVariantFlag(const Text& groupId) = 0;
    virtual int GetGroupMembership(const Text& groupId) = 0;
    // A contact of kind 8 (a room system).
    virtual bool IsRoomBuddy(const Text& jid) = 0;
    virtual bool IsGroupWithoutMembership(const Text& id) = 0;
    virtual bool IsGroupPendingSpecial(const Text& id) = 0;
    virtual bool IsBuddyMarkedA(const Text& jid) = 0;
    virtual bool IsBuddyMarkedB(const Text& jid) = 0;
    // The id of the contact-request list, ignoring case.
    virtual bool IsContactRequestSession(const Text& id) = 0;
    virtual bool IsSpecialGroup(const Text& id) = 0;
    virtual bool MatchesChatPolicy(const Text& id) = 0;

    // The session list.
    virtual bool ShowSessionInList(const Text& sessionId) = 0;
    virtual bool HideSessionFromList(const Text& sessionId, int markRead) = 0;
    virtual bool IsSessionInList(const Text& sessionId) = 0;
    // The ids of sessions with unread messages; 0.
    virtual int CollectUnreadSessions(TextList& out, int hideOptioned) = 0;
    virtual INT_PTR QuerySessionAtServerNow(const Text& sessionId) = 0;
    virtual bool EnableSessionOption(const Text& sessionId) = 0;
    virtual bool DisableSessionOption(const Text& sessionId, int value) = 0;
    virtual bool IsSessionOptionEnabled(const Text& sessionId) = 0;
    virtual INT_PTR CollectListedSessions(TextList& out) = 0;
    // The starred-messages switch: non-zero when the user may star messages.
    virtual int IsStarredMessagesEnabled() = 0;
    virtual int GetMessengerCountB() = 0;
    virtual bool IsBuddyMarkedC(const Text& jid) = 0;
    virtual bool IsBuddyMarkedD(const Text& jid) = 0;
    // The members of the type-61 contact group; 1.
    virtual int CollectGroupType61Members(TextList& out, int excludeOptioned) = 0;
    virtual bool HasGroupType61Members() = 0;

    // Names and states of contacts.
    virtual void GetBuddyTitle(Text& out, const Text& jid) = 0;
    // Milliseconds since the user's last input.
    virtual int64_t GetIdleMilliseconds() = 0;
    virtual bool CountMarketplaceTooltip() = 0;
    virtual bool GetBuddyNameByJid(const Text& jid, Text& name, uint8_t& isMe) = 0;
    virtual bool GetBuddySecondText(const Text& jid, Text& out) = 0;
    virtual bool GetBuddyStates(const Text& jid, int& status, uint8_t& flagA, uint8_t& flagB) = 0;
    virtual bool GetBuddyAltName(const Text& jid, Text& out) = 0;
    virtual void ForwardMessengerA(int a) = 0;
    virtual void ForwardMessengerB(int a, int b) = 0;
    virtual INT_PTR SendContactInvitation(const Text& jid, const Text& a, const Text& b, HostNameRecord name) = 0;
    virtual bool IsBuddyBlocked(const Text& jid) = 0;
    virtual bool IsRobot(const Text& jid) = 0;
    virtual void GetSessionMessageText(Text& out, const Text& sessionId, int index) = 0;
    virtual void RenameSpecialGroup() = 0;

    // Members and groups.
    // The members of a session (filtered by the words of `filter`).
    virtual bool CollectSessionMembers(const Text& sessionId, TextList& out, const Text& filter, int withLocal) = 0;
    virtual bool IsSessionMember(const Text& jid, const Text& filter) = 0;
    virtual bool AmIGroupOwner(const Text& groupId) = 0;
    virtual void GetGroupOwnerJid(Text& out, const Text& groupId) = 0;
    virtual bool CanManageGroup(const Text& groupId) = 0;
    virtual bool IsGroupAdminJid(const Text& jid, const Text& groupId) = 0;
    // The name to show for a session; `withDetail` adds the alternative name.
    virtual void GetSessionDisplayName(Text& out, const Text& sessionId, int withDetail) = 0;
    virtual int QueryMessengerPair(int a, int b, int c) = 0;
    // A messenger query; a session id it names is opened and activated.
    virtual INT_PTR RunMessengerQuery(int a, int b, int c, const Text& text) = 0;
    virtual bool FillBuddyProfile(const Text& jid, BuddyProfileRecord& out) = 0;
    virtual void LeaveGroup(const Text& groupId) = 0;
    virtual INT_PTR StartSearchA(int n) = 0;
    virtual INT_PTR StartSearchB(int a, int b) = 0;
    // The contacts of every contact group, sorted; 1.
    virtual int CollectContactsSorted(TextList& out, int n) = 0;
    virtual bool HasSpecialMember(const Text& sessionId) = 0;
    virtual int GetGroupMemberCount(const Text& groupId) = 0;
    virtual INT_PTR RequestBuddyInfo(int n, const Text& jid) = 0;

    // Messages.
    virtual bool IsCloudFileMessage(const Text& sessionId, const Text& messageId) = 0;
    // Takes a text, asks for the messenger and does nothing else.
    virtual int ReservedSlot72(const Text& text) = 0;
    virtual bool GetCloudFileInfo(ChatFileInfo& out, const Text& sessionId, const Text& messageId,
                                  const Text& unused) = 0;
    // Storage kinds 1-4; false (out untouched) for any other.
    virtual bool GetStorageKindName(Text& out, int kind) = 0;
    virtual bool IsMessengerOnline() = 0;
    virtual int QuerySessionValue(const Text& sessionId, int n) = 0;

    // Sending: true when the messenger took the message; the ids of the new
    // message come back whatever the outcome. A taken send raises 135.
    virtual bool SendTextMessage(const Text& sessionId, const Text& body, Text& messageId, Text& altMessageId,
                                 const std::vector<ChatMention>& mentions, const FontStyleMap& fontStyles,
                                 const std::vector<ChatEmojiRange>& emojiRanges, int policyFlag,
                                 const Text& replyToId) = 0;
    virtual bool SendMessageOfKind(const Text& sessionId, const Text& filePath, Text& messageId, int kind,
                                   const MessageKindArgs& args, int policyFlag, int kindValue,
                                   const Text& replyToId) = 0;
    // Resends. Every resend here answers non-zero when the host took it and
    // 0 when it refused or there was nothing to resend (the host's session
    // answers 0 for a taken resend, as for a send; its messenger's file
    // resend non-zero). SessionCommandA resends a message, B an image
    // message with `n`.
    virtual int SessionCommandA(const Text& sessionId, const Text& messageId) = 0;
    virtual int SessionCommandB(const Text& sessionId, const Text& messageId, int n) = 0;
    virtual int SessionCommandC(const Text& sessionId, const Text& text) = 0;
    virtual int SessionCommandD(const Text& sessionId, const Text& a, const Text& b) = 0;
    virtual INT_PTR SessionCommandE(const Text& sessionId) = 0;
    virtual int GetSessionCounter(const Text& sessionId) = 0;
    // A filled record of a session's message; 0 when it could not be filled.
    virtual int GetMessageItemAt(const Text& sessionId, int index, ChatMessageItem& out, int markRead) = 0;
    virtual int GetMessageItem(const Text& sessionId, const Text& messageId, ChatMessageItem& out) = 0;
    virtual void GetMyJid(Text& out) = 0;
    virtual bool MarkSessionRead(const Text& sessionId) = 0;
    virtual bool SendFileMessage(const Text& sessionId, const Text& filePath, Text& messageId, int& errorCode,
                                 int policyFlag, const Text& replyToId) = 0;
    virtual bool SendCloudFileMessage(const Text& sessionId, const ChatFileInfo& file, Text& messageId,
                                      int& errorCode, int policyFlag, const Text& replyToId) = 0;
    virtual int GetMessageFileInfo(const Text& sessionId, const Text& messageId, int32_t& size, Text& text) = 0;
    virtual int GetMessageTransferRecord(const Text& sessionId, const Text& messageId, int32_t (&record)[5]) = 0;
    virtual INT_PTR MessengerCommandA(int a, int b, const Text& text) = 0;
    virtual INT_PTR MessengerCommandB(int a, int b) = 0;
    // Resends a code snippet.
    virtual INT_PTR MessengerCommandC(int a, int b) = 0;
    // Reports a message back to the messenger with a reason.
    virtual INT_PTR MessengerCommandD(const Text& sessionId, const Text& messageId, int reason) = 0;
    virtual int ReservedSlot97() = 0;
    virtual INT_PTR SessionCommandF(const Text& sessionId, int a, int b, int c) = 0;
    // An edited message made ready for the messenger; 0 without messenger
    // or emoji collector.
    virtual int PrepareMessageEdit(MessageEditRecord& out, const Text& sessionId, const Text& body,
                                   const Text& secondText, const TextList& mentionedJids,
                                   const std::vector<ChatEmojiRange>& emojiRanges,
                                   const std::vector<ChatMention>& mentions, const FontStyleMap& fontStyles) = 0;

    // Notification levels, do-not-disturb and the other chat settings.
    // The setters answer whether the host took the record.
    virtual bool SetDndSchedule(DndSchedule schedule) = 0;
    virtual bool IsInDndPeriod() = 0;
    virtual bool IsDndScheduleOn() = 0;
    virtual bool SetSessionNotifyLevel2(const Text& sessionId) = 0;
    virtual bool IsSessionNotifyLevel2(const Text& sessionId) = 0;
    virtual bool SetSessionNotifyLevel3(const Text& sessionId) = 0;
    virtual bool IsSessionNotifyLevel3(const Text& sessionId) = 0;
    virtual bool SetSessionNotifyLevel1(const Text& sessionId) = 0;
    virtual bool IsSessionNotifyLevel1(const Text& sessionId) = 0;
    virtual bool ClearSessionNotifyLevels() = 0;
    virtual bool HasSessionNotifyLevel(const Text& sessionId) = 0;
    // The global notification mode 0, 1 or 2 (2 when unknown).
    virtual bool SetNotifyMode(int mode) = 0;
    virtual int GetNotifyMode() = 0;
    virtual bool SetSnooze(SnoozeRecord snooze) = 0;
    virtual bool IsSnoozeActive() = 0;
    virtual void SetSettingA(int value) = 0;
    virtual bool IsSettingBNot2() = 0;
    virtual void SetSettingB(int value) = 0;
    virtual void SetSettingC(int value) = 0;
    virtual int GetSettingD() = 0;
    virtual INT_PTR SetKeywordList(TextList keywords) = 0;
    virtual bool IsKeyword(const Text& text) = 0;
    virtual INT_PTR SetWatchList(TextList ids) = 0;
    virtual bool IsWatched(const Text& id) = 0;

    virtual void ForwardMessengerD(int a, int b) = 0;
    virtual bool SendKind12Message(const Text& sessionId, const Text& linkText, const Text& body, const Text& filePath,
                                   Text& messageId, int policyFlag, const Text& replyToId) = 0;
    virtual INT_PTR QuerySessionFlag(Text sessionId, int n) = 0;
    // A command of the host's command object.
    virtual INT_PTR RunAppCommand(int a, int b, const HostCommandRecord& record) = 0;
    virtual INT_PTR ApplySearchRanges(const Text& sessionId, const Text& messageId, const ChatMessageAuxInfo& info,
                                      int n) = 0;
    // The setting that puts rows with unread messages first in the chat
    // list: set (posts 245 with the value on success) and read.
    virtual INT_PTR SetUnreadFirst(int value) = 0;
    virtual int GetUnreadFirst() = 0;
    virtual INT_PTR SetSettingF(int value) = 0;
    virtual void ResetSettingF() = 0;
    virtual INT_PTR SetSettingG(int a, int b) = 0;
    virtual void SetSettingH(int value) = 0;

    // Notifications for other views, meetings and calls.
    virtual int NotifyCode63(int a, int b) = 0;
    virtual int NotifyCode64(int a, int b) = 0;
    // Starts a meeting with the session's members (type 3 / 4); 11 when
    // not started.
    virtual int StartMeetingFromSession(const Text& sessionId) = 0;
    virtual int StartMeetingFromSessionB(const Text& sessionId) = 0;
    virtual int ReturnToMeeting() = 0;
    virtual bool StartInstantMeeting(int kind) = 0;
    virtual void ReportMeetingStartResult(int code) = 0;
    virtual INT_PTR JoinMeetingById(const Text& text) = 0;
    virtual bool CanStartMeeting() = 0;
    // 0 idle, 1 starting, 2 in a meeting, -1 unknown; false without host.
    virtual bool GetMeetingState(int& state, int64_t& meetingNumber) = 0;
    virtual INT_PTR ShareToMeeting(const Text& text) = 0;
    virtual bool CallSession(const Text& sessionId, int primary) = 0;
    virtual bool IsInGroupType61Ex(const Text& jid) = 0;

    // Robots' slash commands.
    virtual bool MatchRobotCommands(const Text& sessionId, std::vector<HostRobotCommand>& out, const Text& text,
                                    int exact) = 0;
    virtual bool FindRobotCommand(const Text& sessionId, const Text& text, HostRobotCommand& command) = 0;
    // Takes a member id and does nothing else (the member menu's command 5).
    virtual int ReservedSlot150(const Text& memberId) = 0;

    // Groups, channels, contact requests.
    virtual INT_PTR CreateGroup(GroupCreateRequest& request) = 0;
    virtual int ReservedSlot152() = 0;
    virtual INT_PTR CreateChannel(ChannelCreateRequest& request) = 0;
    virtual void ForwardMessengerE(int a) = 0;
    virtual void ForwardMessengerF(int a, int b) = 0;
    // Names joined with ", "; four or more: two names and string 10597.
    virtual void JoinMemberNames(Text& out, const TextList& jids) = 0;
    virtual bool AddContactFromSession(const Text& jid) = 0;
    virtual INT_PTR SendContactRequest(const Text& jid) = 0;
    // The first or second value of the host's record of two keys.
    virtual int GetAppRecordValueA(int a, int b) = 0;
    virtual int GetAppRecordValueB(int a, int b) = 0;

    // What the module core asks of the service beyond the operations above.
    // Chat-view options the meeting process syncs.
    virtual void SetRepliesOnThread(bool /*on*/) {}
    virtual void SetKeepUnreadOnTop(bool /*on*/) {}
    virtual void SetChannelUnreadBadge(bool /*on*/) {}
    // Display names of a contact and of a session; empty when unknown.
    virtual Text GetContactName(const Text& /*id*/) { return Text(); }
    virtual Text GetSessionName(const Text& /*id*/) { return Text(); }
    // Asks the running meeting to take in the session's members.
    virtual void AddSessionToMeeting(const Text& /*id*/) {}
    // Reloads the session list from the messenger.
    virtual void RefreshSessions() {}
    // Whether the messenger holds the session (`option` 0: any kind).
    virtual bool KnowsSession(const Text& /*id*/, int /*option*/) { return false; }
    virtual bool IsGroupSession(const Text& /*id*/) { return false; }
    // The session's display name into `out`; false when it has none.
    virtual bool GetDisplayName(Text& /*out*/, const Text& /*id*/, int /*option*/) { return false; }
    // The name of a session given by its number, and whether it is a
    // channel; false when unknown.
    virtual bool LookupSessionName(int32_t /*session*/, Text& /*name*/, bool& /*flag*/) { return false; }
    // Switches the threads setting over and writes it to the user settings.
    virtual void ToggleThreadsSetting() {}
    // The contact's external-user mark; 0 when unknown.
    virtual int IsExternalBuddy(const Text& /*id*/) { return 0; }
    // A contact of account type 2 (no chat can be opened with it).
    virtual bool IsBuddyType2(const Text& /*id*/) { return false; }
    // Whether a group's session shows the group badge (an end-to-end group
    // that is not a broadcast); the session's badge test comes with the
    // conversation views, so no group shows it yet.
    virtual bool HasGroupBadge(const Text& /*id*/) { return false; }
    // Tells the messenger what the user is doing in a session's compose box
    // (typing state 0..4; other values are not sent).
    virtual void ReportTypingState(const Text& /*sessionId*/, int /*state*/) {}
    // Asks the messenger to delete a group or channel; non-zero when the
    // request went out.
    virtual int DeleteGroup(const Text& /*groupId*/) { return 0; }

    // Contacts, members, settings and links the views need beyond the
    // operations above.
    // The messenger lets the conversation be flagged from its info panel.
    virtual bool CanFlagSession(const Text& id) = 0;
    // Every contact the messenger holds, or those matching a text, as its
    // local search finds them; false when none.
    virtual bool GetAllContacts(TextList& out) = 0;
    virtual bool SearchContacts(const Text& text, TextList& out) = 0;
    // Takes one member out of a group conversation; true when the messenger
    // took the request.
    virtual bool RemoveSessionMember(const Text& sessionId, const Text& memberId) = 0;
    // A session's further notification option (the info panel's check box):
    // stored in the host's settings (sends 247 when taken) and read.
    virtual bool SetSessionExtraNotifyOption(const Text& sessionId, int state) = 0;
    virtual bool IsSessionExtraNotifyOption(const Text& sessionId) = 0;
    // Whether the host takes a link of a chat message as its own (a meeting
    // link it opens); false without the host.
    virtual bool AcceptsMessageLink(const Text& linkText) = 0;
    // Has the messenger name the person of a one-to-one session started from
    // an address; true when it did.
    virtual bool ResolveSessionPeer(const Text& sessionId) = 0;

    // A conversation panel's commands and meetings.
    // Sends a robot's slash command in the session on behalf of `ownerId`
    // (the robot, or the session whose command it is); `output` receives the
    // messenger's text. True when the messenger took it.
    virtual bool SendRobotCommand(const Text& sessionId, const Text& command, Text& output, const Text& ownerId) = 0;
    // Invites the contacts these ids name (a group or a one-to-one session
    // stands for its members; the user is never invited) into the running
    // meeting, each once; the number of invitations handed over.
    virtual int InviteToMeeting(const TextList& ids) = 0;

    // A message's media. Each hands the job to the messenger and answers
    // its result; 0 (false) without messenger, session or message.
    // Fetches a picture message's picture into `path`; 1 when asked.
    virtual int DownloadPicture(const Text& sessionId, const Text& messageId, const Text& path) = 0;
    // Downloads the message's file to `path`; non-zero when started.
    virtual int DownloadFileTo(const Text& sessionId, const Text& messageId, const Text& path) = 0;
    virtual int PauseFileTransfer(const Text& sessionId, const Text& messageId) = 0;
    virtual int CancelFileTransfer(const Text& sessionId, const Text& messageId, int flag) = 0;
    // Sends a file message again or resumes its transfer.
    virtual int ResendFileMessage(const Text& sessionId, const Text& messageId) = 0;
    // Resends a GIF message.
    virtual int ResendGiphyMessage(const Text& sessionId, const Text& messageId) = 0;
    // Asks for a failed GIF again by its keyword; true when asked.
    virtual bool RequestGiphy(const HostGiphyQuery& query, Text& requestId) = 0;
    // Downloads a voice message's sound; 1 when asked.
    virtual int DownloadVoice(const Text& sessionId, const Text& messageId) = 0;
    // Resends a failed picture message with its picture re-encoded
    // (`payload`).
    virtual int ResendMessageWithPayload(const Text& sessionId, const Text& messageId,
                                         const std::vector<uint8_t>& payload) = 0;

    // Toasts: whether the chat service can open sessions now, and whether
    // S's session reports an ongoing activity.
    virtual bool IsAvailable() { return true; }
    virtual bool IsActivityOngoing(const Text& /*sessionId*/) { return false; }
};
