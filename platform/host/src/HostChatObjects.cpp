#include "HostChatObjects.h"

#include <algorithm>

#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerCallbacks.h"
#include "sinks/MessengerHostRecords.h"

namespace {

std::wstring Num(int64_t n) { return std::to_wstring(n); }

bool ContainsNoCase(const HostText& text, const HostText& part) {
    HostText a(text), b(part);
    a.MakeLower();
    b.MakeLower();
    return std::wstring(a.c_str()).find(b.c_str()) != std::wstring::npos;
}

}  // namespace

// Contacts.

int HostBuddyObject::GetPolicyState(int mode) {
    const qBuddyInfo& r = m_ref.Get();
    m_m->Note("Buddy.GetPolicyState", std::wstring(r.jid.c_str()) + L"," + Num(mode));
    return r.policyState;
}

int HostBuddyObject::MatchesWords(const HostTextList& words) {
    const qBuddyInfo& r = R("Buddy.MatchesWords");
    for (const HostText& word : words) {
        bool found = false;
        for (const HostText* field : {&r.name, &r.altName, &r.email, &r.jid, &r.firstName, &r.lastName})
            found = found || ContainsNoCase(*field, word);
        if (!found) return 0;
    }
    return 1;
}

// Groups.

void HostGroupObject::SetName(const HostText& name) {
    qGroupInfo& r = m_ref.Get();
    m_m->Note("Group.SetName", std::wstring(r.id.c_str()) + L"," + name.c_str());
    r.name = name;
}

int HostGroupObject::AmIOwner() {
    const qGroupInfo& r = R("Group.AmIOwner");
    return !r.ownerJid.IsEmpty() && m_m->IsMyJid(r.ownerJid) ? 1 : 0;
}

int HostGroupObject::AmIAdmin() {
    const qGroupInfo& r = R("Group.AmIAdmin");
    for (const HostText& admin : r.admins)
        if (m_m->IsMyJid(admin)) return 1;
    return 0;
}

HostText HostGroupObject::GetMemberAt(int index) {
    const qGroupInfo& r = R("Group.GetMemberAt");
    return index >= 0 && index < static_cast<int>(r.members.size()) ? r.members[index] : HostText();
}

int HostGroupObject::MatchesFilter(const HostText& filter) {
    const qGroupInfo& r = R("Group.MatchesFilter");
    if (ContainsNoCase(r.name, filter)) return 1;
    for (const HostText& member : r.members)
        if (ContainsNoCase(member, filter)) return 1;
    return 0;
}

bool HostGroupObject::GetDescriptionInfo(HostText& out) {
    const qGroupInfo& r = R("Group.GetDescriptionInfo");
    if (r.description.IsEmpty()) return false;
    out = r.description;
    return true;
}

int HostGroupObject::GetCreatedFromChat(const HostText& jidA, const HostText& jidB) {
    const qGroupInfo& r = m_ref.Get();
    m_m->Note("Group.GetCreatedFromChat", std::wstring(r.id.c_str()) + L"," + jidA.c_str() + L"," + jidB.c_str());
    if (r.createdFrom[0].IsEmpty()) return 0;
    const bool same = r.createdFrom[0].CompareNoCase(jidA) == 0 && r.createdFrom[1].CompareNoCase(jidB) == 0;
    const bool swapped = r.createdFrom[0].CompareNoCase(jidB) == 0 && r.createdFrom[1].CompareNoCase(jidA) == 0;
    return same || swapped ? 1 : 0;
}

// Messages.

int64_t HostMessageObject::GetServerTimeMs() {
    return HostMessenger::ServerTimeMs(R("Message.GetServerTimeMs"));
}

bool HostMessageObject::GetEmojiRanges(std::vector<HostEmojiRange>& out) {
    const qMessageInfo& r = R("Message.GetEmojiRanges");
    if (!r.hasEmojiRanges) return false;
    out = r.emojiRanges;
    return true;
}

int HostMessageObject::GetFileInfo(int32_t& size, HostText& text) {
    const qMessageInfo& r = R("Message.GetFileInfo");
    if (!r.hasFile) return 0;
    size = r.fileSize;
    text = r.fileText;
    return 1;
}

int HostMessageObject::GetTransferRecord(int32_t (&values)[5]) {
    const qMessageInfo& r = R("Message.GetTransferRecord");
    if (!r.hasFile) return 0;
    std::copy(r.transfer, r.transfer + 5, values);
    return 1;
}

bool HostMessageObject::GetCloudFile(HostCloudFile& out) {
    const qMessageInfo& r = R("Message.GetCloudFile");
    if (!r.hasFile) return false;
    out = r.cloudFile;
    return true;
}

void HostMessageObject::SetRead(int read) {
    qMessageInfo& r = m_ref.Get();
    m_m->Note("Message.SetRead", std::wstring(r.id.c_str()) + L"," + Num(read));
    r.read = read;
}

INT_PTR HostMessageObject::ApplySearchInfo(const HostSearchInfo& info, int value) {
    const qMessageInfo& r = m_ref.Get();
    m_m->Note("Message.ApplySearchInfo",
              std::wstring(r.id.c_str()) + L"," + info.keyword.c_str() + L"," + Num(info.ranges.size()) + L"," + Num(value));
    return 1;
}

void HostMessageObject::FilterActions(std::vector<HostMessageAction>& actions) {
    const qMessageInfo& r = R("Message.FilterActions");
    // Nothing is offered on a message that is not delivered.
    if (r.state == 4) actions.clear();
}

// Sessions.

IHostBuddy* HostSessionObject::GetBuddy() {
    const qSessionInfo& r = R("Session.GetBuddy");
    if (r.isGroup) return nullptr;
    return m_m->FindBuddy(r.id, 0, 0);
}

int HostSessionObject::GetMessageCount() {
    const qSessionInfo& r = R("Session.GetMessageCount");
    return static_cast<int>(m_m->SessionMessageIndexes(r.id).size());
}

IHostMessage* HostSessionObject::GetMessageAt(int index) {
    const qSessionInfo& r = R("Session.GetMessageAt", Num(index));
    const std::vector<size_t>& indexes = m_m->SessionMessageIndexes(r.id);
    return index >= 0 && index < static_cast<int>(indexes.size()) ? m_m->MessageObject(indexes[index]) : nullptr;
}

IHostMessage* HostSessionObject::GetMessageById(const HostText& id) {
    if (m_m->Logging()) R("Session.GetMessageById", id.c_str());
    const size_t i = FindHeldMessage(MessageKey::Id, id, 0);
    return i == kNoMessage ? nullptr : m_m->MessageObject(i);
}

IHostMessage* HostSessionObject::GetMessageByServerTime(int64_t serverTimeMs, int localOnly) {
    const qSessionInfo& r =
        m_m->Logging() ? R("Session.GetMessageByServerTime", Num(serverTimeMs) + L"," + Num(localOnly)) : Record();
    const size_t held = FindHeldMessage(MessageKey::ServerTime, HostText(), serverTimeMs);
    if (held != kNoMessage) return m_m->MessageObject(held);
    if (localOnly) return nullptr;
    // The server's messages of the session too.
    const auto& messages = m_m->Data().messages;
    for (size_t i = 0; i < messages.size(); ++i)
        if (messages[i].onServer && !messages[i].removed && messages[i].sessionId.CompareNoCase(r.id) == 0 &&
            HostMessenger::ServerTimeMs(messages[i]) == serverTimeMs)
            return m_m->MessageObject(i);
    return nullptr;
}

IHostMessage* HostSessionObject::GetLastMessage() {
    const qSessionInfo& r = R("Session.GetLastMessage");
    const std::vector<size_t>& indexes = m_m->SessionMessageIndexes(r.id);
    return indexes.empty() ? nullptr : m_m->MessageObject(indexes.back());
}

int HostSessionObject::GetUnreadCountAll() {
    const qSessionInfo& r = R("Session.GetUnreadCountAll");
    return r.unreadCount + r.threadUnreadCount;
}

void HostSessionObject::MarkAllRead() {
    qSessionInfo& r = R("Session.MarkAllRead");
    r.unreadCount = r.threadUnreadCount = r.mentionCount = 0;
    r.activityCount = -1;
    r.mentionedMe = r.mentionedAll = 0;
    m_m->ReportSessionCountsChanged();
}

int HostSessionObject::GetActivityCount() {
    const qSessionInfo& r = R("Session.GetActivityCount");
    const int unread = r.unreadCount + r.threadUnreadCount;
    return r.activityCount > unread ? r.activityCount : unread;
}

void HostSessionObject::ClearUnreadMark() { R("Session.ClearUnreadMark").markedUnread = 0; }

int HostSessionObject::GetMessageMark(const HostText& altMessageId) {
    if (m_m->Logging()) R("Session.GetMessageMark", altMessageId.c_str());
    const size_t i = FindHeldMessage(MessageKey::AltId, altMessageId, 0);
    return i == kNoMessage ? 0 : m_m->Data().messages[i].mark;
}

namespace {

bool HasKey(const qMessageInfo& m, HostSessionObject::MessageKey kind, const HostText& text, int64_t serverTimeMs) {
    switch (kind) {
    case HostSessionObject::MessageKey::Id: return m.id == text;
    case HostSessionObject::MessageKey::AltId: return m.altId == text;
    default: return HostMessenger::ServerTimeMs(m) == serverTimeMs;
    }
}

}  // namespace

void HostSessionObject::IndexHeldMessages(const std::vector<size_t>& held) {
    const auto& messages = m_m->Data().messages;
    m_held.byId.clear();
    m_held.byAltId.clear();
    m_held.byServerTime.clear();
    // The first message with a key keeps it, as a walk would find it.
    for (size_t i : held) {
        const qMessageInfo& m = messages[i];
        if (!m.id.IsEmpty()) m_held.byId.emplace(m.id.str(), i);
        if (!m.altId.IsEmpty()) m_held.byAltId.emplace(m.altId.str(), i);
        m_held.byServerTime.emplace(HostMessenger::ServerTimeMs(m), i);
    }
    m_held.count = held.size();
}

size_t HostSessionObject::FindHeldMessage(MessageKey kind, const HostText& text, int64_t serverTimeMs) {
    if (kind != MessageKey::ServerTime && text.IsEmpty()) return kNoMessage;
    const std::vector<size_t>& held = m_m->SessionMessageIndexes(Record().id);
    const auto& messages = m_m->Data().messages;
    if (m_held.count != held.size()) IndexHeldMessages(held);
    size_t found = kNoMessage;
    if (kind == MessageKey::ServerTime) {
        const auto it = m_held.byServerTime.find(serverTimeMs);
        if (it != m_held.byServerTime.end()) found = it->second;
    } else {
        const auto& map = kind == MessageKey::Id ? m_held.byId : m_held.byAltId;
        const auto it = map.find(text.str());
        if (it != map.end()) found = it->second;
    }
    if (found < messages.size() && !messages[found].removed && HasKey(messages[found], kind, text, serverTimeMs))
        return found;
    for (size_t i : held) {
        if (!HasKey(messages[i], kind, text, serverTimeMs)) continue;
        IndexHeldMessages(held);
        return i;
    }
    if (found != kNoMessage) IndexHeldMessages(held);
    return kNoMessage;
}

INT_PTR HostSessionObject::QueryMessages(int a, int b, int c) {
    R("Session.QueryMessages", Num(a) + L"," + Num(b) + L"," + Num(c));
    return 1;
}

bool HostSessionObject::GetEntry(int index, HostSessionEntry& out) {
    const qSessionInfo& r = R("Session.GetEntry", Num(index));
    if (index < 0 || index >= static_cast<int>(r.entries.size())) return false;
    out = r.entries[index];
    return true;
}

int HostSessionObject::CheckEntry(const HostText& id) {
    const qSessionInfo& r = R("Session.CheckEntry", id.c_str());
    return r.entries.size() <= 1 ? 1 : 0;
}

void HostSessionObject::RemoveEntry(const HostText& id) {
    qSessionInfo& r = R("Session.RemoveEntry", id.c_str());
    r.entries.erase(std::remove_if(r.entries.begin(), r.entries.end(),
                                   [&](const HostSessionEntry& e) { return e.id == id; }),
                    r.entries.end());
}

int HostSessionObject::QueryValue(int n) {
    R("Session.QueryValue", Num(n));
    return n;
}

INT_PTR HostSessionObject::QueryFlag(int n) {
    const qSessionInfo& r = R("Session.QueryFlag", Num(n));
    return r.option;
}

INT_PTR HostSessionObject::QueryAtTime(int64_t timeMs) {
    R("Session.QueryAtTime", Num(timeMs)).ownTimeMs = timeMs;
    return 1;
}

void HostSessionObject::SetTimeMark(int64_t timeMs) { R("Session.SetTimeMark", Num(timeMs)).timeMarks.insert(timeMs); }

void HostSessionObject::ClearTimeMark(int64_t timeMs) { R("Session.ClearTimeMark", Num(timeMs)).timeMarks.erase(timeMs); }

int HostSessionObject::ResendMessage(const HostText& messageId, const HostText& fallback) {
    R("Session.ResendMessage", std::wstring(messageId.c_str()) + L"," + fallback.c_str());
    return m_m->chat.sendResult;
}

int HostSessionObject::ResendMessageEx(const HostText& messageId, const HostText& fallback, int n) {
    R("Session.ResendMessageEx", std::wstring(messageId.c_str()) + L"," + fallback.c_str() + L"," + Num(n));
    return m_m->chat.sendResult;
}

// With 1: the local removal of an unsent message. The caller tells its
// lists, so no event follows.
int HostSessionObject::ResendMessageEx2(const HostText& messageId, int n) {
    R("Session.ResendMessageEx2", std::wstring(messageId.c_str()) + L"," + Num(n));
    if (n != 1 || !m_m->chat.removeLocalAnswer) return 0;
    const size_t i = FindHeldMessage(MessageKey::Id, messageId, 0);
    if (i == kNoMessage) return 0;
    m_m->ForgetHeldMessage(i);
    return 1;
}

void HostSessionObject::SetText(const HostText& text) { R("Session.SetText", text.c_str()); }

void HostSessionObject::RunTextCommand(const HostText& a, const HostText& b, const HostText& sessionId) {
    R("Session.RunTextCommand", std::wstring(a.c_str()) + L"," + b.c_str() + L"," + sessionId.c_str());
}

int HostSessionObject::SendCommand(const HostText& command, HostText& output, const HostText& ownerId) {
    R("Session.SendCommand", std::wstring(command.c_str()) + L"," + ownerId.c_str());
    output.Empty();
    return m_m->chat.commandAnswer;
}

int HostSessionObject::MarkMessageUnread(const HostText& messageId) {
    R("Session.MarkMessageUnread", messageId.c_str());
    return SetMessageMark(messageId, 1);
}

int HostSessionObject::UnmarkMessageUnread(const HostText& messageId) {
    R("Session.UnmarkMessageUnread", messageId.c_str());
    return SetMessageMark(messageId, 0);
}

// A held message's mark, as scripted: a refusal changes nothing.
int HostSessionObject::SetMessageMark(const HostText& messageId, int32_t mark) {
    const size_t i = FindHeldMessage(MessageKey::Id, messageId, 0);
    if (i == kNoMessage || !m_m->chat.messageMarkAnswer) return 0;
    m_m->Data().messages[i].mark = mark;
    return m_m->chat.messageMarkAnswer;
}

INT_PTR HostSessionObject::QueryText(HostText& inOut) {
    const qSessionInfo& r = R("Session.QueryText");
    inOut = r.pendingText;
    return 1;
}

INT_PTR HostSessionObject::RunCommand(int a, int b, int c) {
    R("Session.RunCommand", Num(a) + L"," + Num(b) + L"," + Num(c));
    return 1;
}

void HostSessionObject::SetPendingText(const HostText& text) { R("Session.SetPendingText", text.c_str()).pendingText = text; }

// With 0: the deletion of a delivered message by its alternate id. The
// server's answer comes later as the messenger's deletion event (the user
// as the one who deleted), after which the message is gone.
void HostSessionObject::UpdateThreadReplyCount(const HostText& messageId, int n) {
    R("Session.UpdateThreadReplyCount", std::wstring(messageId.c_str()) + L"," + Num(n));
    if (n != 0 || !m_m->chat.deleteMessageAnswer) return;
    const size_t held = FindHeldMessage(MessageKey::AltId, messageId, 0);
    if (held == kNoMessage) return;
    HostMessenger* m = m_m;
    const HostText sessionId = Record().id;
    const HostText id = m->Data().messages[held].id;
    m->m_mediaEvents.Post("MessageDeleted", m->chat.deleteEventDelayMs, [m, sessionId, id]() {
        const qMessageInfo* record = m->MessageRecord(sessionId, id);
        if (!record) return;
        const qMessageInfo message = *record;
        const size_t i = static_cast<size_t>(record - m->Data().messages.data());
        if (m->UISink()) {
            ns_qumo_messager::qMessageChangeRecord change;
            change.first = m->GetMyJid();
            change.second = message.id;
            change.third = sessionId;
            change.senderJid = message.senderJid;
            change.messageType = message.type;
            change.timeMs = HostMessenger::ServerTimeMs(message);
            change.threadTimeMs = message.threadTime;
            m->UISink()->OnMessageEdited(&change, 1);
        }
        m->ForgetHeldMessage(i);
    });
}

int HostSessionObject::AcknowledgeThread(uint32_t keyLow, uint32_t keyHigh) {
    const int64_t key = static_cast<int64_t>((static_cast<uint64_t>(keyHigh) << 32) | keyLow);
    qSessionInfo& r = R("Session.AcknowledgeThread", std::to_wstring(key));
    r.threadUnread.erase(key);
    return r.acknowledgeResult;
}

// Thread data.

int64_t HostThreadDataObject::GetMessageThreadTime(const HostText& sessionId, const HostText& messageId) {
    if (m_m->Logging())
        m_m->Note("ThreadData.GetMessageThreadTime", std::wstring(sessionId.c_str()) + L"," + messageId.c_str());
    const qMessageInfo* m = m_m->MessageRecord(sessionId, messageId);
    return m ? m->threadTime : 0;
}

int HostThreadDataObject::IsThreadsEnabled() {
    m_m->Note("ThreadData.IsThreadsEnabled");
    return m_m->chat.threadsEnabled;
}

void HostThreadDataObject::SetThreadsEnabled(int enabled) {
    m_m->Note("ThreadData.SetThreadsEnabled", Num(enabled));
    m_m->chat.threadsEnabled = enabled;
}

bool HostThreadDataObject::QueryThreadSetting(int32_t& out) {
    m_m->Note("ThreadData.QueryThreadSetting");
    if (!m_m->chat.hasThreadSetting) return false;
    out = m_m->chat.threadSetting;
    return true;
}

void HostThreadDataObject::Refresh() { m_m->Note("ThreadData.Refresh"); }

int HostThreadDataObject::IsKnownThreadStart(const HostText& sessionId, const HostText& messageId) {
    m_m->Note("ThreadData.IsKnownThreadStart", std::wstring(sessionId.c_str()) + L"," + messageId.c_str());
    const qMessageInfo* m = m_m->MessageRecord(sessionId, messageId);
    return m && m->hasThreadReplies ? 1 : 0;
}

int HostThreadDataObject::MarkThread(const HostText& sessionId, const HostText& messageId) {
    const std::wstring key = std::wstring(sessionId.c_str()) + L"|" + messageId.c_str();
    m_m->Note("ThreadData.MarkThread", std::wstring(sessionId.c_str()) + L"," + messageId.c_str());
    if (!m_m->chat.threadMarkAnswer) return 0;
    marked.insert(key);
    return m_m->chat.threadMarkAnswer;
}

int HostThreadDataObject::UnmarkThread(const HostText& sessionId, const HostText& messageId) {
    const std::wstring key = std::wstring(sessionId.c_str()) + L"|" + messageId.c_str();
    m_m->Note("ThreadData.UnmarkThread", std::wstring(sessionId.c_str()) + L"," + messageId.c_str());
    if (!m_m->chat.threadMarkAnswer) return 0;
    marked.erase(key);
    return m_m->chat.threadMarkAnswer;
}

// Contact groups, notices, collectors, the directory.

int HostBuddyGroupObject::GetMemberCount() {
    m_m->Note("BuddyGroup.GetMemberCount", Id().c_str());
    return static_cast<int>(Members().size());
}

HostText HostBuddyGroupObject::GetMemberAt(int index) {
    m_m->Note("BuddyGroup.GetMemberAt", std::wstring(Id().c_str()) + L"," + Num(index));
    const auto& members = Members();
    return index >= 0 && index < static_cast<int>(members.size()) ? members[index] : HostText();
}

int HostBuddyGroupObject::Contains(const HostText& jid) {
    m_m->Note("BuddyGroup.Contains", std::wstring(Id().c_str()) + L"," + jid.c_str());
    for (const HostText& member : Members())
        if (!jid.IsEmpty() && member.CompareNoCase(jid) == 0) return 1;
    return 0;
}

void HostBuddyGroupObject::GetGroupId(HostText& out) {
    m_m->Note("BuddyGroup.GetGroupId", Id().c_str());
    out = Id();
}

HostText HostBuddyGroupObject::GetGroupName() {
    m_m->Note("BuddyGroup.GetGroupName", Id().c_str());
    return m_isPersonal ? m_personal.Get().name : m_ref.Get().name;
}

IHostBuddy* HostBuddyGroupObject::GetBuddyAt(int index) {
    m_m->Note("BuddyGroup.GetBuddyAt", std::wstring(Id().c_str()) + L"," + Num(index));
    const auto& members = Members();
    if (index < 0 || index >= static_cast<int>(members.size())) return nullptr;
    return m_m->FindBuddy(members[index], 0, 0);
}

int HostBuddyGroupObject::GetGroupFlags() {
    m_m->Note("BuddyGroup.GetGroupFlags", Id().c_str());
    return m_isPersonal ? 0 : m_ref.Get().flags;
}

void HostBuddyGroupObject::GetGroupJid(HostText& out) {
    m_m->Note("BuddyGroup.GetGroupJid", Id().c_str());
    out = m_isPersonal ? m_personal.Get().jid : m_ref.Get().jid;
}

int HostBuddyGroupObject::GetGroupMode() {
    m_m->Note("BuddyGroup.GetGroupMode", Id().c_str());
    return m_isPersonal ? 0 : m_ref.Get().mode;
}

int HostBuddyGroupObject::GetGroupState() {
    m_m->Note("BuddyGroup.GetGroupState", Id().c_str());
    return m_isPersonal ? 0 : m_ref.Get().state;
}

int HostNoticeObject::GetStatus() {
    m_m->Note("SystemNotification.GetStatus", m_ref.Get().key.c_str());
    return m_ref.Get().status;
}

int HostNoticeObject::GetDirection() {
    m_m->Note("SystemNotification.GetDirection", m_ref.Get().key.c_str());
    return m_ref.Get().direction;
}

HostText HostNoticeObject::GetEntryKey() {
    m_m->Note("SystemNotification.GetEntryKey", m_ref.Get().key.c_str());
    return m_ref.Get().key;
}

int HostNoticeObject::IsRead() {
    m_m->Note("SystemNotification.IsRead", m_ref.Get().key.c_str());
    return m_ref.Get().read;
}

void HostEmojiCollectorObject::Add(const HostEmojiRange& range) {
    m_m->Note("EmojiCollector.Add", std::wstring(range.code.c_str()) + L"," + Num(range.start) + L"," + Num(range.end));
    m_ranges.push_back(range);
    m_all->push_back(range);
}

IHostBuddy* HostBuddyDirectoryObject::FindBuddy(const HostText& jid) {
    m_m->Note("Directory.FindBuddy", jid.c_str());
    return m_m->DirectoryBuddy(jid);
}

int HostBuddyDirectoryObject::GetCount() {
    m_m->Note("Directory.GetCount");
    return static_cast<int>(m_m->DirectoryAnswer().size());
}

IHostBuddy* HostBuddyDirectoryObject::GetAt(int index) {
    if (m_m->Logging()) m_m->Note("Directory.GetAt", Num(index));
    return m_m->DirectoryAnswerBuddy(index);
}

void HostThreadDataObject::QueryThreadInfo(const HostText& sessionId, const HostText& threadId, int32_t& first,
                                           int32_t& second, HostText& text) {
    const std::wstring key = std::wstring(sessionId.c_str()) + L"|" + threadId.c_str();
    m_m->Note("ThreadData.QueryThreadInfo", std::wstring(sessionId.c_str()) + L"," + threadId.c_str());
    const auto it = m_m->chat.threadInfo.find(key);
    const HostChatScript::ThreadInfo info = it != m_m->chat.threadInfo.end() ? it->second : HostChatScript::ThreadInfo();
    first = info.first;
    second = info.second;
    text = info.text;
}

int HostThreadDataObject::CanRequestThreadSync(const HostText& sessionId, const HostText& threadId) {
    m_m->Note("ThreadData.CanRequestThreadSync", std::wstring(sessionId.c_str()) + L"," + threadId.c_str());
    return m_m->chat.threadSyncAllowed;
}

int HostThreadDataObject::HasOlderMessages(const HostText& sessionId, const HostText& messageId) {
    m_m->Note("ThreadData.HasOlderMessages", std::wstring(sessionId.c_str()) + L"," + messageId.c_str());
    if (m_m->chat.olderMessagesIn.count(sessionId.c_str())) return 1;
    // The conversation's own messages (not thread replies) older than the
    // one named: the page served below it.
    if (messageId.IsEmpty()) return 0;
    const std::vector<qMessageInfo*> ordered = Ordered(sessionId, HostText());
    const auto it = std::find_if(ordered.begin(), ordered.end(), [&](const qMessageInfo* m) { return m->id == messageId; });
    return it != ordered.end() && it != ordered.begin() ? 1 : 0;
}

namespace {
std::wstring MessageKey(const HostText& sessionId, const HostText& messageId) {
    return std::wstring(sessionId.c_str()) + L"|" + messageId.c_str();
}
std::wstring Args(const HostText& sessionId, const HostText& messageId, const HostText& more = HostText()) {
    std::wstring args = std::wstring(sessionId.c_str()) + L"," + messageId.c_str();
    if (!more.IsEmpty()) args += std::wstring(L",") + more.c_str();
    return args;
}
}  // namespace

int HostThreadDataObject::NeedsReactionSync(const HostText& sessionId, const HostText& messageId) {
    m_m->Note("ThreadData.NeedsReactionSync", Args(sessionId, messageId));
    return m_m->chat.reactionSyncNeeded.count(MessageKey(sessionId, messageId)) ? 1 : 0;
}

int HostThreadDataObject::GetReactions(int option, const HostText& sessionId, const HostText& messageId,
                                       ReactionMap& out, HostText& text) {
    m_m->Note("ThreadData.GetReactions", Num(option) + L"," + Args(sessionId, messageId));
    text.Empty();
    const auto it = m_m->chat.reactions.find(MessageKey(sessionId, messageId));
    out = it != m_m->chat.reactions.end() ? it->second : ReactionMap();
    return 1;
}

// A list the scripted count of questions finds not ready answers an error
// text now and comes with the reactors event later.
int HostThreadDataObject::GetReactors(int refresh, const HostText& sessionId, const HostText& messageId,
                                      const HostText& emoji, ReactorMap& out, HostText& error) {
    m_m->Note("ThreadData.GetReactors", Num(refresh) + L"," + Args(sessionId, messageId, emoji));
    out.clear();
    error.Empty();
    if (m_m->chat.reactorsPending > 0) {
        --m_m->chat.reactorsPending;
        error = L"pending";
        m_m->PostThreadDataEvent("Reactors", m_m->chat.reactionEventDelayMs,
                                 [sessionId, messageId, emoji](ns_qumo_messager::ThreadDataUI& ui) {
                                     ui.OnThreadTexts(sessionId, messageId, emoji, HostText(), 1);
                                 });
        return 0;
    }
    const auto message = m_m->chat.reactors.find(MessageKey(sessionId, messageId));
    if (message == m_m->chat.reactors.end()) return 1;
    const auto it = message->second.find(emoji);
    if (it != message->second.end()) out[emoji] = it->second;
    return 1;
}

void HostThreadDataObject::RaiseReactionsChanged(const HostText& sessionId, const HostText& messageId) {
    m_m->PostThreadDataEvent("ReactionsChanged", m_m->chat.reactionEventDelayMs,
                             [sessionId, messageId](ns_qumo_messager::ThreadDataUI& ui) {
                                 HostText session = sessionId;
                                 ui.OnThreadStringList(0, reinterpret_cast<UINT_PTR>(&session), HostTextList{messageId}, 1);
                             });
}

// The user's own reaction: the count follows, a new emoji starts now, the
// user joins its reactors; a change comes back as the reactions event.
int HostThreadDataObject::AddReaction(const HostText& sessionId, const HostText& messageId, const HostText& emoji,
                                      HostText& text) {
    m_m->Note("ThreadData.AddReaction", Args(sessionId, messageId, emoji));
    text.Empty();
    if (emoji.IsEmpty()) return 0;
    const std::wstring key = MessageKey(sessionId, messageId);
    ReactionInfo& info = m_m->chat.reactions[key][emoji];
    if (info.own) return 1;
    const int64_t now = Cmm::Time::MM_Now();
    if (info.emoji.IsEmpty()) {
        info.emoji = emoji;
        info.firstTimeMs = now;
    }
    info.own = 1;
    info.count = std::max<int64_t>(info.count, 0) + 1;
    m_m->chat.reactors[key][emoji].push_back(ReactorEntry{m_m->Data().user.displayName, now, m_m->Data().user.jid});
    RaiseReactionsChanged(sessionId, messageId);
    return 1;
}

int HostThreadDataObject::RemoveReaction(const HostText& sessionId, const HostText& messageId, const HostText& emoji,
                                         HostText& text) {
    m_m->Note("ThreadData.RemoveReaction", Args(sessionId, messageId, emoji));
    text.Empty();
    const std::wstring key = MessageKey(sessionId, messageId);
    const auto it = m_m->chat.reactions.find(key);
    if (it == m_m->chat.reactions.end()) return 0;
    const auto entry = it->second.find(emoji);
    if (entry == it->second.end() || !entry->second.own) return 0;
    entry->second.own = 0;
    if (--entry->second.count <= 0) it->second.erase(entry);
    const auto message = m_m->chat.reactors.find(key);
    if (message != m_m->chat.reactors.end() && message->second.count(emoji)) {
        std::vector<ReactorEntry>& list = message->second[emoji];
        const HostText me = m_m->Data().user.jid;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const ReactorEntry& r) { return r.buddyId == me; }),
                   list.end());
    }
    RaiseReactionsChanged(sessionId, messageId);
    return 1;
}

int HostThreadDataObject::SyncReactionCounts(const HostText& sessionId, const HostTextList& messageIds,
                                             HostText& text) {
    std::wstring ids;
    for (const HostText& id : messageIds) ids += (ids.empty() ? L"" : L";") + std::wstring(id.c_str());
    m_m->Note("ThreadData.SyncReactionCounts", std::wstring(sessionId.c_str()) + L"," + ids);
    text.Empty();
    for (const HostText& id : messageIds) m_m->chat.reactionSyncNeeded.erase(MessageKey(sessionId, id));
    return 1;
}

void HostThreadDataObject::RequestThreadSync(const HostText& sessionId, const HostText& threadId, int64_t fromTimeMs,
                                             HostText& requestId) {
    m_m->Note("ThreadData.RequestThreadSync",
              std::wstring(sessionId.c_str()) + L"," + threadId.c_str() + L"," + std::to_wstring(fromTimeMs));
    requestId.Empty();
    if (m_m->chat.threadSyncStarts) requestId.Format(L"thread-sync-%d", ++m_m->chat.threadSyncRequests);
}

// What the unread and jump buttons ask of messages and sessions.

namespace {

bool MentionsKind(HostMessenger& m, const qMessageInfo& r, bool everyone) {
    for (const HostMention& mention : r.mentions) {
        if (everyone ? mention.kind == 2 : (mention.kind == 1 && m.IsMyJid(mention.jid))) return true;
    }
    return false;
}

}  // namespace

// The user's own messages are never unread.
int HostMessageObject::IsUnread() {
    const qMessageInfo& r = R("Message.IsUnread");
    return !r.read && !m_m->IsMyJid(r.senderJid) ? 1 : 0;
}

int HostMessageObject::MentionsEveryone() { return MentionsKind(*m_m, R("Message.MentionsEveryone"), true) ? 1 : 0; }

int HostMessageObject::MentionsMe() { return MentionsKind(*m_m, R("Message.MentionsMe"), false) ? 1 : 0; }

void HostSessionObject::GetFlaggedMessageIds(HostTextList& out) {
    const qSessionInfo& r = R("Session.GetFlaggedMessageIds");
    out.clear();
    for (size_t i : m_m->SessionMessageIndexes(r.id)) {
        const qMessageInfo& message = m_m->Data().messages[i];
        if (!message.read && !m_m->IsMyJid(message.senderJid) && (MentionsKind(*m_m, message, true) || MentionsKind(*m_m, message, false)))
            out.push_back(message.id);
    }
}

bool HostSessionObject::GetMarkedUnreadRecords(std::vector<HostMarkedUnreadRecord>& out) {
    const qSessionInfo& r = R("Session.GetMarkedUnreadRecords");
    out.clear();
    for (size_t i : m_m->SessionMessageIndexes(r.id)) {
        const qMessageInfo& message = m_m->Data().messages[i];
        if (!message.mark) continue;
        HostMarkedUnreadRecord record;
        record.messageId = message.id;
        record.altMessageId = message.altId;
        record.threadId = message.threadParentId;
        record.serverTimeMs = HostMessenger::ServerTimeMs(message);
        record.sendTimeMs = message.localTimeMs ? message.localTimeMs : record.serverTimeMs;
        record.isComment = message.isThreadReply;
        out.push_back(record);
    }
    return true;
}

bool HostSessionObject::GetMarkedUnreadTimes(std::vector<int64_t>& out) {
    const qSessionInfo& r = R("Session.GetMarkedUnreadTimes");
    out.clear();
    for (size_t i : m_m->SessionMessageIndexes(r.id)) {
        const qMessageInfo& message = m_m->Data().messages[i];
        if (message.mark) out.push_back(HostMessenger::ServerTimeMs(message));
    }
    return true;
}
