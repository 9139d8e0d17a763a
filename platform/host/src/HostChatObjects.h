#pragma once
#include <unordered_map>
#include <vector>

#include "host/HostMessenger.h"

// The chat objects the stand-in messenger hands out. Each finds its record
// again by list and index on every call (the lists only grow), answers from
// it and records the call as "<Object>.<Operation>" with the object's id.

using ns_qumo_messager::qBuddyInfo;
using ns_qumo_messager::qGroupInfo;
using ns_qumo_messager::qMessageInfo;
using ns_qumo_messager::qSessionInfo;

template <typename T>
class HostRecordRef {
public:
    HostRecordRef(std::vector<T>* list, size_t index) : m_list(list), m_index(index) {}
    // The record; an empty one when the list lost it.
    T& Get() const {
        static T s_gone;
        return m_index < m_list->size() ? (*m_list)[m_index] : (s_gone = T());
    }

private:
    std::vector<T>* m_list;
    size_t m_index;
};

class HostBuddyObject : public IHostBuddy {
public:
    HostBuddyObject(HostMessenger* m, std::vector<qBuddyInfo>* list, size_t index) : m_m(m), m_ref(list, index) {}
    HostText GetJid() override { return R("Buddy.GetJid").jid; }
    HostText GetDisplayName() override { return R("Buddy.GetDisplayName").name; }
    HostText GetAltName() override { return R("Buddy.GetAltName").altName; }
    HostText GetSecondName() override { return R("Buddy.GetSecondName").secondName; }
    HostText GetSecondText() override { return R("Buddy.GetSecondText").secondText; }
    HostText GetFirstName() override { return R("Buddy.GetFirstName").firstName; }
    HostText GetLastName() override { return R("Buddy.GetLastName").lastName; }
    HostText GetTitle() override { return R("Buddy.GetTitle").title; }
    HostText GetEmail() override { return R("Buddy.GetEmail").email; }
    int GetKind() override { return R("Buddy.GetKind").kind; }
    int GetAccountType() override { return R("Buddy.GetAccountType").accountType; }
    int GetMarkA() override { return R("Buddy.GetMarkA").marks[0]; }
    int GetMarkB() override { return R("Buddy.GetMarkB").marks[1]; }
    int GetMarkC() override { return R("Buddy.GetMarkC").marks[2]; }
    int GetMarkD() override { return R("Buddy.GetMarkD").marks[3]; }
    int IsMarked() override { return R("Buddy.IsMarked").marked; }
    int GetPolicyState(int mode) override;
    int GetStatusValue() override { return R("Buddy.GetStatusValue").statusValue; }
    int GetStateFlagA() override { return R("Buddy.GetStateFlagA").stateFlags[0]; }
    int GetStateFlagB() override { return R("Buddy.GetStateFlagB").stateFlags[1]; }
    int GetPresence() override { return R("Buddy.GetPresence").presence; }
    int IsBlockExempt() override { return R("Buddy.IsBlockExempt").blockExempt; }
    int IsExternal() override { return R("Buddy.IsExternal").external; }
    int IsRestricted() override { return R("Buddy.IsRestricted").restricted; }
    int IsRobot() override { return R("Buddy.IsRobot").robot; }
    int IsSpecialMember() override { return R("Buddy.IsSpecialMember").specialMember; }
    int HasAvatar() override { return R("Buddy.HasAvatar").hasAvatar; }
    int GetFlagE() override { return R("Buddy.GetFlagE").flagE; }
    HostText GetIdA() override { return R("Buddy.GetIdA").idA; }
    HostText GetIdB() override { return R("Buddy.GetIdB").idB; }
    int MatchesWords(const HostTextList& words) override;
    HostText GetCommandPrefix() override { return R("Buddy.GetCommandPrefix").commandPrefix; }
    void GetCommands(std::vector<HostRobotCommand>& out) override { out = R("Buddy.GetCommands").commands; }
    int IsInContacts() override { return R("Buddy.IsInContacts").inContacts; }
    int RefreshPresence() override { return R("Buddy.RefreshPresence").presence; }
    int GetBusyDetail() override { return R("Buddy.GetBusyDetail").busyDetail; }
    HostText GetPicturePath() override { return R("Buddy.GetPicturePath").picturePath; }
    int HasAvailabilityAlert() override { return R("Buddy.HasAvailabilityAlert").availabilityAlert; }
    int IsRoomSystem() override { return R("Buddy.IsRoomSystem").roomSystem; }
    HostText GetFirstPhoneNumber() override { return R("Buddy.GetFirstPhoneNumber").phone; }
    HostText GetOrganisationText(int which) override {
        const qBuddyInfo& r = R("Buddy.GetOrganisationText");
        return which >= 0 && which < 3 ? r.organisation[which] : HostText();
    }
    HostText GetPersonalNote() override { return R("Buddy.GetPersonalNote").personalNote; }
    HostText GetDirectoryText() override { return R("Buddy.GetDirectoryText").directoryText; }
    HostText GetProfilePicturePath() override { return R("Buddy.GetProfilePicturePath").profilePicture; }
    bool GetRoomAddress(HostRoomAddress& out) override {
        const qBuddyInfo& r = R("Buddy.GetRoomAddress");
        if (r.roomAddress.IsEmpty() && r.roomAddress2.IsEmpty()) return false;
        out.address = r.roomAddress;
        out.secondAddress = r.roomAddress2;
        return true;
    }
    int IsRoomSystemAccount() override { return R("Buddy.IsRoomSystemAccount").roomAccount; }
    int IsAppBuddy() override { return R("Buddy.IsAppBuddy").appBuddy; }
    HostText GetSecondPhoneNumber() override { return R("Buddy.GetSecondPhoneNumber").secondPhone; }
    int IsExcludedFromShareList() override { return R("Buddy.IsExcludedFromShareList").excludedFromShareList; }
    HostText GetSecondLine() override { return R("Buddy.GetSecondLine").secondLine; }
    int IsRoom() override { return R("Buddy.IsRoom").room; }
    int IsPending() override { return R("Buddy.IsPending").pending; }
    int IsInviteRestricted() override { return R("Buddy.IsInviteRestricted").inviteRestricted; }
    int IsBarrierBlocked() override { return R("Buddy.IsBarrierBlocked").barrierBlocked; }
    int IsRoomDevice() override { return R("Buddy.IsRoomDevice").roomDevice; }
    int IsDirectoryBlocked() override { return R("Buddy.IsDirectoryBlocked").directoryBlocked; }
    int IsExcludedKind() override { return R("Buddy.IsExcludedKind").excluded; }
    qBuddyInfo& Record() const { return m_ref.Get(); }

private:
    const qBuddyInfo& R(const char* op) const {
        const qBuddyInfo& r = m_ref.Get();
        m_m->Note(op, r.jid.c_str());
        return r;
    }
    HostMessenger* m_m;
    HostRecordRef<qBuddyInfo> m_ref;
};

class HostGroupObject : public IHostGroup {
public:
    HostGroupObject(HostMessenger* m, std::vector<qGroupInfo>* list, size_t index) : m_m(m), m_ref(list, index) {}
    HostText GetId() override { return R("Group.GetId").id; }
    HostText GetName() override { return R("Group.GetName").name; }
    void FillName(HostText& out) override { out = R("Group.FillName").name; }
    void SetName(const HostText& name) override;
    int IsChannel() override { return R("Group.IsChannel").isChannel; }
    int GetVariantFlag() override { return R("Group.GetVariantFlag").variantFlag; }
    int GetMembership() override { return R("Group.GetMembership").membership; }
    int IsPending() override { return R("Group.IsPending").pending; }
    int IsSpecial() override { return R("Group.IsSpecial").special; }
    int AmIOwner() override;
    int AmIAdmin() override;
    HostText GetOwnerJid() override { return R("Group.GetOwnerJid").ownerJid; }
    void GetAdmins(HostTextList& out) override { out = R("Group.GetAdmins").admins; }
    int GetMemberCount() override { return static_cast<int>(R("Group.GetMemberCount").members.size()); }
    HostText GetMemberAt(int index) override;
    int HasMembers() override { return R("Group.HasMembers").members.empty() ? 0 : 1; }
    int MatchesFilter(const HostText& filter) override;
    bool GetDescriptionInfo(HostText& out) override;
    int GetCreatedFromChat(const HostText& jidA, const HostText& jidB) override;
    int GetGroupFlag() override { return R("Group.GetGroupFlag").groupFlag; }
    int KeepsInfoPanelClosed() override { return m_m->IsInfoPanelHidden(R("Group.KeepsInfoPanelClosed").id); }
    bool GetInfoRecord(HostGroupInfoRecord& out) override;
    int IsE2EChannel() override { return R("Group.IsE2EChannel").e2e; }
    int IsPublicChannel() override { return R("Group.IsPublicChannel").publicChannel; }
    int IsExcludedFromChannelList() override { return R("Group.IsExcludedFromChannelList").excludedFromChannelList; }
    // The record's name and flags (HostMessengerChannels.cpp).
    bool GetGroupSettings(GroupSettings& out) override;

private:
    const qGroupInfo& R(const char* op) const {
        const qGroupInfo& r = m_ref.Get();
        m_m->Note(op, r.id.c_str());
        return r;
    }
    HostMessenger* m_m;
    HostRecordRef<qGroupInfo> m_ref;
};

class HostMessageObject : public IHostMessage, public IHostAppMessage {
public:
    HostMessageObject(HostMessenger* m, std::vector<qMessageInfo>* list, size_t index) : m_m(m), m_ref(list, index) {}
    HostText GetSessionId() override { return R("Message.GetSessionId").sessionId; }
    HostText GetMessageId() override { return R("Message.GetMessageId").id; }
    HostText GetAltMessageId() override { return R("Message.GetAltMessageId").altId; }
    HostText GetThreadParentId() override { return R("Message.GetThreadParentId").threadParentId; }
    HostText GetBodyText() override { return R("Message.GetBodyText").body; }
    HostText GetLocalFilePath() override { return R("Message.GetLocalFilePath").localPath; }
    Cmm::Time GetSendTime() override { return Cmm::Time::FromTimeT(R("Message.GetSendTime").time); }
    int64_t GetServerTimeMs() override;
    int64_t GetLocalTimeMs() override { return R("Message.GetLocalTimeMs").localTimeMs; }
    int64_t GetEditTimeMs() override { return R("Message.GetEditTimeMs").editTimeMs; }
    HostText GetSenderJid() override { return R("Message.GetSenderJid").senderJid; }
    HostText GetSenderName() override { return R("Message.GetSenderName").senderName; }
    HostText GetGiphyUrl() override { return R("Message.GetGiphyUrl").giphyUrl; }
    int GetState() override { return R("Message.GetState").state; }
    int GetType() override { return R("Message.GetType").type; }
    int GetVoiceValue() override { return R("Message.GetVoiceValue").voiceValue; }
    int GetTransferFlag() override { return R("Message.GetTransferFlag").transferFlag; }
    int GetDownloadFlag() override { return R("Message.GetDownloadFlag").downloadFlag; }
    int GetE2EState() override { return R("Message.GetE2EState").e2eState; }
    void GetMentionedJids(HostTextList& out) override { out = R("Message.GetMentionedJids").mentionedJids; }
    void GetMentions(std::vector<HostMention>& out) override { out = R("Message.GetMentions").mentions; }
    void GetFontStyles(HostFontStyles& out) override { out = R("Message.GetFontStyles").fontStyles; }
    bool GetEmojiRanges(std::vector<HostEmojiRange>& out) override;
    int GetFileInfo(int32_t& size, HostText& text) override;
    int GetTransferRecord(int32_t (&values)[5]) override;
    bool GetCloudFile(HostCloudFile& out) override;
    int IsFileReady() override { return R("Message.IsFileReady").fileReady; }
    int IsContentAvailable() override { return R("Message.IsContentAvailable").contentAvailable; }
    int HasThreadReplies() override { return R("Message.HasThreadReplies").hasThreadReplies; }
    int IsThreadReply() override { return R("Message.IsThreadReply").isThreadReply; }
    int GetReplyCount() override { return R("Message.GetReplyCount").replyCount; }
    int GetReplyState() override { return R("Message.GetReplyState").replyState; }
    int IsCallLogA() override { return R("Message.IsCallLogA").callLog[0]; }
    int IsCallLogB() override { return R("Message.IsCallLogB").callLog[1]; }
    int HasImageText() override { return R("Message.HasImageText").hasImageText; }
    HostText GetImageText() override { return R("Message.GetImageText").imageText; }
    int IsPlaceholder() override { return R("Message.IsPlaceholder").placeholder; }
    int GetArrivalKind() override { return R("Message.GetArrivalKind").arrivalKind; }
    int IsSoundWanted() override { return R("Message.IsSoundWanted").soundWanted; }
    int IsRestricted() override { return R("Message.IsRestricted").restricted; }
    int IsUnavailable() override { return R("Message.IsUnavailable").unavailable; }
    int NeedsResend() override { return R("Message.NeedsResend").needsResend; }
    void SetRead(int read) override;
    INT_PTR ApplySearchInfo(const HostSearchInfo& info, int value) override;
    void FilterActions(std::vector<HostMessageAction>& actions) override;
    int IsUnsupportedKind() override { return R("Message.IsUnsupportedKind").unsupportedKind; }
    int IsDisplayable() override { return R("Message.IsDisplayable").displayable; }
    int64_t GetThreadServerTimeMs() override { return R("Message.GetThreadServerTimeMs").threadTime; }
    int GetSubType() override { return R("Message.GetSubType").subType; }
    int IsNoPrefix() override { return R("Message.IsNoPrefix").noPrefix; }
    int GetMessageFlag() override { return R("Message.GetMessageFlag").messageFlag; }
    int GetThreadStatus() override { return R("Message.GetThreadStatus").threadStatus; }
    int64_t GetCounterValue() override;
    int IsThreadDeleted() override { return R("Message.IsThreadDeleted").threadDeleted; }
    int IsThreadUnavailable() override { return R("Message.IsThreadUnavailable").threadUnavailable; }
    int SupportsThread() override { return R("Message.SupportsThread").supportsThread; }
    int HasHostInfo() override { return R("Message.HasHostInfo").hostInfo; }
    int IsStarDisabled() override { return R("Message.IsStarDisabled").starDisabled; }
    int IsEditDisabled() override { return R("Message.IsEditDisabled").editDisabled; }
    int IsShareDisabled() override { return R("Message.IsShareDisabled").shareDisabled; }
    IHostAppMessage* GetAppMessage() override {
        R("Message.GetAppMessage");
        return this;
    }
    int IsVisibleToMe() override { return R("AppMessage.IsVisibleToMe").appVisibleToMe; }
    int IsUnsupported() override { return R("AppMessage.IsUnsupported").appUnsupported; }
    int IsUnread() override;
    int MentionsEveryone() override;
    int MentionsMe() override;
    int CanDownload() override;
    int IsDeletedAsMessage() override;
    void FilterFileProviders(std::vector<int32_t>& kinds) override;
    qMessageInfo& Record() const { return m_ref.Get(); }

private:
    const qMessageInfo& R(const char* op) const {
        const qMessageInfo& r = m_ref.Get();
        m_m->Note(op, r.id.c_str());
        return r;
    }
    HostMessenger* m_m;
    HostRecordRef<qMessageInfo> m_ref;
};

// The picture source of the message the messenger was last asked about.
class HostPictureInfoObject : public IHostPictureInfo {
public:
    explicit HostPictureInfoObject(HostMessenger* m) : m_m(m) {}
    void Point(const qMessageInfo* message) { m_message = message; }
    int CanProvidePicture() override {
        m_m->Note("PictureInfo.CanProvidePicture", m_message ? m_message->id.c_str() : L"");
        return m_message ? m_message->pictureProvidable : 0;
    }

private:
    HostMessenger* m_m;
    const qMessageInfo* m_message = nullptr;
};

class HostSessionObject : public IHostChatSession {
public:
    HostSessionObject(HostMessenger* m, std::vector<qSessionInfo>* list, size_t index) : m_m(m), m_ref(list, index) {}
    HostText GetId() override { return R("Session.GetId").id; }
    int IsGroupSession() override { return R("Session.IsGroupSession").isGroup; }
    IHostBuddy* GetBuddy() override;
    int GetMessageCount() override;
    IHostMessage* GetMessageAt(int index) override;
    IHostMessage* GetMessageById(const HostText& id) override;
    IHostMessage* GetLastMessage() override;
    int GetUnreadCount() override { return R("Session.GetUnreadCount").unreadCount; }
    int GetUnreadCountAll() override;
    int GetMentionCount() override { return R("Session.GetMentionCount").mentionCount; }
    int IsMarkedUnread() override { return R("Session.IsMarkedUnread").markedUnread; }
    void MarkAllRead() override;
    void ClearUnreadMark() override;
    int GetMessageMark(const HostText& altMessageId) override;
    INT_PTR QueryMessages(int a, int b, int c) override;
    bool GetEntry(int index, HostSessionEntry& out) override;
    int GetEntryCount() override { return static_cast<int>(R("Session.GetEntryCount").entries.size()); }
    int CheckEntry(const HostText& id) override;
    void BeginEntryEdit() override { R("Session.BeginEntryEdit"); }
    void RemoveEntry(const HostText& id) override;
    int QueryValue(int n) override;
    int GetCounter() override { return R("Session.GetCounter").counter; }
    INT_PTR QueryFlag(int n) override;
    INT_PTR QueryAtTime(int64_t timeMs) override;
    void SetTimeMark(int64_t timeMs) override;
    void ClearTimeMark(int64_t timeMs) override;
    int ResendMessage(const HostText& messageId, const HostText& fallback) override;
    int ResendMessageEx(const HostText& messageId, const HostText& fallback, int n) override;
    int ResendMessageEx2(const HostText& messageId, int n) override;
    void SetText(const HostText& text) override;
    void RunTextCommand(const HostText& a, const HostText& b, const HostText& sessionId) override;
    INT_PTR QueryText(HostText& inOut) override;
    INT_PTR RunCommand(int a, int b, int c) override;
    void SetPendingText(const HostText& text) override;
    void UpdateThreadReplyCount(const HostText& messageId, int n) override;
    int GetActivityCount() override;
    int GetMentionedMeValue() override { return R("Session.GetMentionedMeValue").mentionedMe; }
    int GetMentionedAllValue() override { return R("Session.GetMentionedAllValue").mentionedAll; }
    void GetStoredDraft(HostText& out) override { out = R("Session.GetStoredDraft").pendingText; }
    void GetThreadUnreadMap(HostThreadUnreadMap& out) override { out = R("Session.GetThreadUnreadMap").threadUnread; }
    int AcknowledgeThread(uint32_t keyLow, uint32_t keyHigh) override;
    void SetStoredDraft(const HostText& text) override { R("Session.SetStoredDraft", text.c_str()).pendingText = text; }
    void SetStoredDraftTime(int64_t time) override {
        R("Session.SetStoredDraftTime", std::to_wstring(time)).draftTime = time;
    }
    int64_t GetStoredDraftTime() override { return R("Session.GetStoredDraftTime").draftTime; }
    int64_t GetOwnTimeMs() override { return R("Session.GetOwnTimeMs").ownTimeMs; }
    void Refresh() override { R("Session.Refresh"); }
    IHostMessage* GetMessageByServerTime(int64_t serverTimeMs, int localOnly) override;
    IHostMessage* FindMessageByAltId(const HostText& altMessageId) override;
    int SendCommand(const HostText& command, HostText& output, const HostText& ownerId) override;
    void GetFlaggedMessageIds(HostTextList& out) override;
    bool GetMarkedUnreadRecords(std::vector<HostMarkedUnreadRecord>& out) override;
    bool GetMarkedUnreadTimes(std::vector<int64_t>& out) override;
    int MarkMessageUnread(const HostText& messageId) override;
    int UnmarkMessageUnread(const HostText& messageId) override;
    int RequestPicture(const HostText& messageId, const HostText& path) override;
    int DownloadVoice(const HostText& messageId) override;
    int EditMessage(const HostEditMessageParams& params) override;
    int ResendMessageWithPayload(const HostText& messageId, const HostText& fallback,
                                 const std::vector<uint8_t>& payload) override;
    int ResendGiphyMessage(const HostText& messageId) override;
    qSessionInfo& Record() const { return m_ref.Get(); }

    // The place in the messenger's list of the first message the session
    // holds with that id, alternative id (each compared exactly) or server
    // time; kNoMessage when it holds none (or the id is empty).
    enum class MessageKey { Id, AltId, ServerTime };
    static constexpr size_t kNoMessage = static_cast<size_t>(-1);
    size_t FindHeldMessage(MessageKey kind, const HostText& text, int64_t serverTimeMs);

private:
    int SetMessageMark(const HostText& messageId, int32_t mark);
    // The held messages by key, so a conversation of thousands answers each
    // lookup without a walk. Tests change records in place, so a hit is
    // checked against its record, and a miss is confirmed by a walk that
    // makes the index again when it finds what the index did not.
    struct HeldIndex {
        size_t count = kNoMessage;  // held messages when indexed
        std::unordered_map<std::wstring, size_t> byId, byAltId;
        std::unordered_map<int64_t, size_t> byServerTime;
    };
    void IndexHeldMessages(const std::vector<size_t>& held);
    HeldIndex m_held;

    qSessionInfo& R(const char* op, const std::wstring& more = std::wstring()) const {
        qSessionInfo& r = m_ref.Get();
        if (m_m->Logging())
            m_m->Note(op, more.empty() ? std::wstring(r.id.c_str()) : std::wstring(r.id.c_str()) + L"," + more);
        return r;
    }
    HostMessenger* m_m;
    HostRecordRef<qSessionInfo> m_ref;
};

class HostThreadDataObject : public IHostThreadData {
public:
    explicit HostThreadDataObject(HostMessenger* m) : m_m(m) {}
    int64_t GetMessageThreadTime(const HostText& sessionId, const HostText& messageId) override;
    int IsThreadsEnabled() override;
    void SetThreadsEnabled(int enabled) override;
    bool QueryThreadSetting(int32_t& out) override;
    void Refresh() override;
    int IsKnownThreadStart(const HostText& sessionId, const HostText& messageId) override;
    int MarkThread(const HostText& sessionId, const HostText& messageId) override;
    int UnmarkThread(const HostText& sessionId, const HostText& messageId) override;
    void QueryThreadInfo(const HostText& sessionId, const HostText& threadId, int32_t& first, int32_t& second,
                         HostText& text) override;
    int CanRequestThreadSync(const HostText& sessionId, const HostText& threadId) override;
    void RequestThreadSync(const HostText& sessionId, const HostText& threadId, int64_t fromTimeMs,
                           HostText& requestId) override;
    int HasOlderMessages(const HostText& sessionId, const HostText& messageId) override;
    IHostMessage* FindMessage(const HostText& sessionId, const HostText& messageId) override;
    int IsThreadStateKnown(IHostMessage* message) override;
    int64_t GetSortTimeMs(IHostMessage* message) override;
    int64_t GetThreadTimeMs(const HostText& sessionId, const HostText& messageId) override;
    int IsThreadMarked(const HostText& sessionId, const HostText& messageId) override;
    int SyncThreads(const ThreadSyncParams& params, ThreadSyncResult& answer) override;
    int SyncComments(const CommentSyncParams& params, CommentSyncResult& answer) override;
    int IsThreadWithinEdge(const HostText& sessionId, const HostText& threadId, const HostText& edgeMessageId) override;
    int HasOlderComments(const HostText& sessionId, const HostText& threadId, const HostText& commentId) override;
    int HasNewerComments(const HostText& sessionId, const HostText& threadId, const HostText& commentId) override;
    int NeedsReactionSync(const HostText& sessionId, const HostText& messageId) override;
    int GetReactions(int option, const HostText& sessionId, const HostText& messageId, ReactionMap& out,
                     HostText& text) override;
    int GetReactors(int refresh, const HostText& sessionId, const HostText& messageId, const HostText& emoji,
                    ReactorMap& out, HostText& error) override;
    int AddReaction(const HostText& sessionId, const HostText& messageId, const HostText& emoji,
                    HostText& text) override;
    int RemoveReaction(const HostText& sessionId, const HostText& messageId, const HostText& emoji,
                       HostText& text) override;
    int SyncReactionCounts(const HostText& sessionId, const HostTextList& messageIds, HostText& text) override;
    int IsMessageTimeKnown(const HostText& sessionId, int64_t timeMs) override;
    int RequestMessagesAtTimes(const HostText& sessionId, const std::vector<int64_t>& timesMs,
                               HostText& text) override;
    int GetCommentDraft(const HostText& sessionId, const HostText& threadId, HostText& out) override;
    void SetCommentDraft(const HostText& sessionId, const HostText& threadId, const HostText& text) override;
    int IsMessageValid(IHostMessage* message) override;
    // The threads marked by the user ("session|message").
    std::set<std::wstring> marked;

private:
    HostMessenger* m_m;
    // The session's messages outside threads, or one thread's comments,
    // oldest first.
    std::vector<qMessageInfo*> Ordered(const HostText& sessionId, const HostText& threadId);
    qMessageInfo* Record(IHostMessage* message);
    // Answers the page now or, as scripted, partly now and whole later.
    template <class Params, class Answer>
    int AnswerPage(const char* what, const Params& params, Answer& answer, const std::vector<HostText>& page);
    // The server's echo of the user's change, on the event timer.
    void RaiseReactionsChanged(const HostText& sessionId, const HostText& messageId);
};

// A typed contact group of the sample's "buddyGroups", or (`personal`) one
// of the user's own contact groups ("personalGroups"), which answer type 500.
class HostBuddyGroupObject : public IHostBuddyGroup {
public:
    HostBuddyGroupObject(HostMessenger* m, size_t index, bool personal = false)
        : m_m(m), m_ref(&m->Data().buddyGroups, index), m_personal(&m->Data().personalGroups, index),
          m_isPersonal(personal) {}
    int GetType() override { return m_isPersonal ? 500 : m_ref.Get().type; }
    int GetMemberCount() override;
    HostText GetMemberAt(int index) override;
    int Contains(const HostText& jid) override;
    void GetGroupId(HostText& out) override;
    HostText GetGroupName() override;
    IHostBuddy* GetBuddyAt(int index) override;
    int GetGroupFlags() override;
    void GetGroupJid(HostText& out) override;
    int GetGroupMode() override;
    int GetGroupState() override;

private:
    const std::vector<HostText>& Members() const {
        return m_isPersonal ? m_personal.Get().members : m_ref.Get().members;
    }
    HostText Id() const { return m_isPersonal ? m_personal.Get().id : m_ref.Get().id; }
    HostMessenger* m_m;
    HostRecordRef<HostSampleData::BuddyGroup> m_ref;
    HostRecordRef<HostSampleData::PersonalGroup> m_personal;
    bool m_isPersonal;
};

class HostNoticeObject : public IHostSystemNotification {
public:
    HostNoticeObject(HostMessenger* m, size_t index) : m_m(m), m_ref(&m->Data().systemNotifications, index) {}
    int GetStatus() override;
    int GetDirection() override;
    HostText GetEntryKey() override;
    int IsRead() override;

private:
    HostMessenger* m_m;
    HostRecordRef<HostSampleData::SystemNotification> m_ref;
};

class HostEmojiCollectorObject : public IHostEmojiCollector {
public:
    HostEmojiCollectorObject(HostMessenger* m, std::vector<HostEmojiRange>* all) : m_m(m), m_all(all) {}
    void Add(const HostEmojiRange& range) override;
    const std::vector<HostEmojiRange>& Ranges() const { return m_ranges; }

private:
    HostMessenger* m_m;
    std::vector<HostEmojiRange>* m_all;
    std::vector<HostEmojiRange> m_ranges;
};

class HostBuddyDirectoryObject : public IHostBuddyDirectory {
public:
    explicit HostBuddyDirectoryObject(HostMessenger* m) : m_m(m) {}
    IHostBuddy* FindBuddy(const HostText& jid) override;
    int GetCount() override;
    IHostBuddy* GetAt(int index) override;

private:
    HostMessenger* m_m;
};

class HostContactRequestObject : public IHostContactRequest {
public:
    HostContactRequestObject(HostMessenger* m, size_t index) : m_m(m), m_ref(&m->Data().contactRequests, index) {}
    HostText GetPartyId() override { return R("ContactRequest.GetPartyId").partyId; }
    int64_t GetTime() override { return R("ContactRequest.GetTime").time; }
    int GetState() override { return R("ContactRequest.GetState").state; }
    int GetDirection() override { return R("ContactRequest.GetDirection").direction; }
    HostText GetFallbackName() override { return R("ContactRequest.GetFallbackName").fallbackName; }
    HostText GetSecondPartyId() override { return R("ContactRequest.GetSecondPartyId").secondPartyId; }
    int32_t GetRequestId() override { return R("ContactRequest.GetRequestId").id; }
    HostText GetPartyEmail() override { return R("ContactRequest.GetPartyEmail").email; }

private:
    const HostSampleData::ContactRequest& R(const char* op) const {
        const HostSampleData::ContactRequest& r = m_ref.Get();
        m_m->Note(op, r.partyId.c_str());
        return r;
    }
    HostMessenger* m_m;
    HostRecordRef<HostSampleData::ContactRequest> m_ref;
};

// The last server search's answer; the contacts it holds are the
// messenger's objects.
class HostServerSearchObject : public IHostServerSearchResult {
public:
    explicit HostServerSearchObject(HostMessenger* m) : m_m(m) {}
    HostText GetKeyword() override {
        m_m->Note("ServerSearch.GetKeyword", keyword.c_str());
        return keyword;
    }
    int GetCount() override {
        m_m->Note("ServerSearch.GetCount", keyword.c_str());
        return static_cast<int>(entries.size());
    }
    IHostBuddy* GetEntryAt(int index) override;
    HostText keyword;
    std::vector<IHostBuddy*> entries;

private:
    HostMessenger* m_m;
};
