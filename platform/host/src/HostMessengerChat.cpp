#include <algorithm>

#include "HostChatObjects.h"
#include "sinks/IQumoMessengerUI.h"

namespace {

std::wstring Lower(const HostText& text) {
    HostText copy(text);
    return copy.MakeLower().c_str();
}

// The lower-case key of an id for a lookup, in a buffer the lookups reuse
// (no allocation once it is large enough). UI thread only.
const std::wstring& LookupKey(const HostText& text) {
    static std::wstring key;
    key.assign(text.str());
    for (wchar_t& c : key) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + (L'a' - L'A'));
        else if (c > 0x7F) c = Cmm::detail::ToLower(c);
    }
    return key;
}

std::wstring Num(int64_t n) { return std::to_wstring(n); }

std::wstring Join(const std::vector<HostText>& list) {
    std::wstring out;
    for (const HostText& item : list) out += (out.empty() ? L"" : L";") + std::wstring(item.c_str());
    return out;
}

}  // namespace

// Every buddy look-up comes here: the key is built without allocating.
const ns_qumo_messager::qBuddyInfo* HostMessenger::IndexedContact(const WideText& jid) {
    return ContactByKey(LookupKey(jid));
}

const ns_qumo_messager::qBuddyInfo* HostMessenger::ContactByKey(const std::wstring& key) {
    if (m_indexedCount != m_data->contacts.size()) {
        m_contactIndex.clear();
        for (size_t i = 0; i < m_data->contacts.size(); ++i) m_contactIndex.emplace(Lower(m_data->contacts[i].jid), i);
        m_indexedCount = m_data->contacts.size();
    }
    const auto it = m_contactIndex.find(key);
    return it == m_contactIndex.end() ? nullptr : &m_data->contacts[it->second];
}

const ns_qumo_messager::qBuddyInfo* HostMessenger::IndexedColleague(const WideText& jid) {
    return ColleagueByKey(LookupKey(jid));
}

void HostMessenger::SyncCompanyIndex() {
    if (m_companyIndexedCount == m_data->company.size()) return;
    m_companyIndex.clear();
    m_companyIds.clear();
    for (size_t i = 0; i < m_data->company.size(); ++i) {
        m_companyIndex.emplace(Lower(m_data->company[i].jid), i);
        m_companyIds.insert(m_data->company[i].jid);
    }
    m_companyIndexedCount = m_data->company.size();
}

const ns_qumo_messager::qBuddyInfo* HostMessenger::ColleagueByKey(const std::wstring& key) {
    SyncCompanyIndex();
    const auto it = m_companyIndex.find(key);
    return it == m_companyIndex.end() ? nullptr : &m_data->company[it->second];
}

HostMessenger::HostMessenger(HostCallLog* log, HostSampleData* data)
    : m_log(log), m_data(data), m_threadData(new HostThreadDataObject(this)),
      m_directory(new HostBuddyDirectoryObject(this)) {}

HostMessenger::~HostMessenger() {}

// Indexes. The lists only grow while the messenger lives; a list that got
// shorter (a test replaced the data) is indexed again from scratch.

void HostMessenger::SyncSessions() {
    auto& sessions = m_data->sessions;
    if (m_sessionObjects.size() > sessions.size()) {
        m_sessionObjects.clear();
        m_sessionIndex.clear();
    }
    for (size_t i = m_sessionObjects.size(); i < sessions.size(); ++i) {
        m_sessionObjects.emplace_back(new HostSessionObject(this, &sessions, i));
        m_sessionIndex.emplace(Lower(sessions[i].id), i);
    }
}

void HostMessenger::SyncMessages() {
    auto& messages = m_data->messages;
    if (m_messageObjects.size() > messages.size()) {
        m_messageObjects.clear();
        m_messagesBySession.clear();
    }
    for (size_t i = m_messageObjects.size(); i < messages.size(); ++i) {
        m_messageObjects.emplace_back(new HostMessageObject(this, &messages, i));
        // A message held only by the server joins its session when fetched.
        if (!messages[i].onServer) m_messagesBySession[Lower(messages[i].sessionId)].push_back(i);
    }
}

void HostMessenger::HoldLocally(size_t index) {
    SyncMessages();
    ns_qumo_messager::qMessageInfo& message = m_data->messages[index];
    if (!message.onServer || message.removed) return;
    message.onServer = 0;
    std::vector<size_t>& held = m_messagesBySession[Lower(message.sessionId)];
    held.insert(std::lower_bound(held.begin(), held.end(), index), index);
}

void HostMessenger::ForgetHeldMessage(size_t index) {
    SyncMessages();
    if (index >= m_data->messages.size()) return;
    ns_qumo_messager::qMessageInfo& message = m_data->messages[index];
    std::vector<size_t>& held = m_messagesBySession[Lower(message.sessionId)];
    held.erase(std::remove(held.begin(), held.end(), index), held.end());
    message.onServer = 1;
    message.removed = 1;
}

void HostMessenger::SyncGroups() {
    auto& groups = m_data->groups;
    if (m_groupObjects.size() > groups.size()) {
        m_groupObjects.clear();
        m_groupIndex.clear();
    }
    for (size_t i = m_groupObjects.size(); i < groups.size(); ++i) {
        m_groupObjects.emplace_back(new HostGroupObject(this, &groups, i));
        m_groupIndex.emplace(Lower(groups[i].id), i);
    }
}

ns_qumo_messager::qSessionInfo* HostMessenger::SessionRecord(const WideText& id) {
    SyncSessions();
    const auto it = m_sessionIndex.find(LookupKey(id));
    return it == m_sessionIndex.end() ? nullptr : &m_data->sessions[it->second];
}

ns_qumo_messager::qGroupInfo* HostMessenger::GroupRecord(const WideText& id) {
    SyncGroups();
    const auto it = m_groupIndex.find(LookupKey(id));
    return it == m_groupIndex.end() ? nullptr : &m_data->groups[it->second];
}

const std::vector<size_t>& HostMessenger::SessionMessageIndexes(const WideText& sessionId) {
    static const std::vector<size_t> kNone;
    SyncMessages();
    const auto it = m_messagesBySession.find(LookupKey(sessionId));
    return it == m_messagesBySession.end() ? kNone : it->second;
}

ns_qumo_messager::qMessageInfo* HostMessenger::MessageRecord(const WideText& sessionId, const WideText& messageId) {
    if (messageId.IsEmpty()) return nullptr;
    SyncSessions();
    const auto session = m_sessionIndex.find(LookupKey(sessionId));
    if (session != m_sessionIndex.end()) {
        const size_t i = m_sessionObjects[session->second]->FindHeldMessage(HostSessionObject::MessageKey::Id,
                                                                             messageId, 0);
        return i == HostSessionObject::kNoMessage ? nullptr : &m_data->messages[i];
    }
    // Messages of a conversation the messenger does not list.
    for (size_t i : SessionMessageIndexes(sessionId))
        if (m_data->messages[i].id == messageId) return &m_data->messages[i];
    return nullptr;
}

IHostMessage* HostMessenger::MessageObject(size_t index) {
    SyncMessages();
    return index < m_messageObjects.size() ? m_messageObjects[index].get() : nullptr;
}

IHostBuddy* HostMessenger::BuddyObject(std::vector<ns_qumo_messager::qBuddyInfo>* list, size_t index) {
    auto& objects = m_buddyObjects[list];
    if (objects.size() <= index) objects.resize(index + 1);
    auto& object = objects[index];
    if (!object) object.reset(new HostBuddyObject(this, list, index));
    return object.get();
}

size_t HostMessenger::AddIncomingMessage(const ns_qumo_messager::qMessageInfo& message) {
    m_data->messages.push_back(message);
    ns_qumo_messager::qSessionInfo* session = SessionRecord(message.sessionId);
    if (session && !IsMyJid(message.senderJid)) ++session->unreadCount;
    return m_data->messages.size() - 1;
}

IHostBuddy* HostMessenger::DirectoryBuddy(const WideText& jid) {
    if (jid.IsEmpty()) return nullptr;
    // Indexed: a merge of a directory answer looks up hundreds at once.
    const auto known = m_directoryBuddyIndex.find(LookupKey(jid));
    if (known != m_directoryBuddyIndex.end()) return BuddyObject(&m_directoryBuddies, known->second);
    const std::wstring key = LookupKey(jid);
    ns_qumo_messager::qBuddyInfo buddy;
    if (!FindBuddyById(jid, buddy)) return nullptr;
    // Anyone the directory finds may be chatted with.
    buddy.restricted = 1;
    m_directoryBuddies.push_back(buddy);
    m_directoryBuddyIndex.emplace(key, m_directoryBuddies.size() - 1);
    return BuddyObject(&m_directoryBuddies, m_directoryBuddies.size() - 1);
}

IHostBuddy* HostMessenger::DirectoryAnswerBuddy(int index) {
    if (index < 0 || index >= static_cast<int>(m_directoryAnswer.size())) return nullptr;
    // Kept per answer: a merge walks the whole answer, and its buddies stay
    // what they are (one not found yet is looked up again).
    if (m_directoryAnswerBuddies.size() != m_directoryAnswer.size())
        m_directoryAnswerBuddies.assign(m_directoryAnswer.size(), nullptr);
    IHostBuddy*& buddy = m_directoryAnswerBuddies[index];
    if (!buddy) buddy = DirectoryBuddy(m_directoryAnswer[index]);
    return buddy;
}

// Sessions, contacts and groups.

IHostChatSession* HostMessenger::FindSession(const WideText& id) {
    Note("Messenger.FindSession", id.c_str());
    SyncSessions();
    const auto it = m_sessionIndex.find(LookupKey(id));
    return it == m_sessionIndex.end() ? nullptr : m_sessionObjects[it->second].get();
}

IHostChatSession* HostMessenger::GetSession(const WideText& id) {
    Note("Messenger.GetSession", id.c_str());
    SyncSessions();
    const auto it = m_sessionIndex.find(LookupKey(id));
    if (it != m_sessionIndex.end()) return m_sessionObjects[it->second].get();
    if (id.IsEmpty()) return nullptr;
    // A known contact or group gets its session when first asked; it is not
    // listed until someone lists it.
    const ns_qumo_messager::qBuddyInfo* buddy = IndexedContact(id);
    ns_qumo_messager::qGroupInfo* group = GroupRecord(id);
    if (!buddy && !group && !IsMyJid(id)) return nullptr;
    ns_qumo_messager::qSessionInfo session;
    session.id = buddy ? buddy->jid : group ? group->id : id;
    session.name = buddy ? buddy->name : group ? group->name : m_data->user.displayName;
    session.isGroup = group ? 1 : 0;
    session.listed = 0;
    m_data->sessions.push_back(session);
    SyncSessions();
    return m_sessionObjects.back().get();
}

IHostChatSession* HostMessenger::GetSessionAt(int index) {
    Note("Messenger.GetSessionAt", Num(index));
    SyncSessions();
    return index >= 0 && index < static_cast<int>(m_sessionObjects.size()) ? m_sessionObjects[index].get() : nullptr;
}

IHostBuddy* HostMessenger::FindBuddy(const WideText& jid, int a, int b) {
    if (Logging()) Note("Messenger.FindBuddy", std::wstring(jid.c_str()) + L"," + Num(a) + L"," + Num(b));
    if (jid.IsEmpty()) return nullptr;
    if (IsMyJid(jid)) return GetMyself();
    // One key for both indexes: the company directory may be looked up by
    // the ten thousand.
    const std::wstring& key = LookupKey(jid);
    if (const ns_qumo_messager::qBuddyInfo* contact = ContactByKey(key))
        return BuddyObject(&m_data->contacts, static_cast<size_t>(contact - m_data->contacts.data()));
    return PersonBuddyByKey(key);
}

IHostBuddy* HostMessenger::PersonBuddy(const WideText& jid) { return PersonBuddyByKey(LookupKey(jid)); }

IHostBuddy* HostMessenger::PersonBuddyByKey(const std::wstring& key) {
    if (const ns_qumo_messager::qBuddyInfo* colleague = ColleagueByKey(key))
        return BuddyObject(&m_data->company, static_cast<size_t>(colleague - m_data->company.data()));
    if (m_peopleIndexedCount != m_data->people.size()) {
        // The first of equal ids answers, as a walk from the start would.
        m_peopleIndex.clear();
        for (size_t i = 0; i < m_data->people.size(); ++i) m_peopleIndex.emplace(Lower(m_data->people[i].jid), i);
        m_peopleIndexedCount = m_data->people.size();
    }
    const auto it = m_peopleIndex.find(key);
    return it == m_peopleIndex.end() ? nullptr : BuddyObject(&m_data->people, it->second);
}

IHostBuddyDirectory* HostMessenger::GetBuddyDirectory() {
    Note("Messenger.GetBuddyDirectory");
    return chat.hasDirectory ? m_directory.get() : nullptr;
}

IHostBuddy* HostMessenger::GetMyself() {
    Note("Messenger.GetMyself");
    if (!chat.hasMyself || m_data->user.jid.IsEmpty()) return nullptr;
    if (m_myself.empty()) m_myself.resize(1);
    ns_qumo_messager::qBuddyInfo& me = m_myself[0];
    me.jid = m_data->user.jid;
    me.name = m_data->user.displayName;
    me.email = m_data->user.email;
    me.firstName = m_data->user.firstName;
    me.lastName = m_data->user.lastName;
    me.idA = m_data->user.id;
    me.presence = chat.myPresence;
    me.accountType = chat.myAccountType;
    me.personalNote = chat.myPersonalNote;
    return BuddyObject(&m_myself, 0);
}

IHostGroup* HostMessenger::GetGroup(const WideText& id) {
    Note("Messenger.GetGroup", id.c_str());
    SyncGroups();
    const auto it = m_groupIndex.find(LookupKey(id));
    return it == m_groupIndex.end() ? nullptr : m_groupObjects[it->second].get();
}

int HostMessenger::GetGroupCount() {
    Note("Messenger.GetGroupCount");
    return static_cast<int>(m_data->groups.size());
}

IHostGroup* HostMessenger::GetGroupAt(int index) {
    Note("Messenger.GetGroupAt", Num(index));
    SyncGroups();
    return index >= 0 && index < static_cast<int>(m_groupObjects.size()) ? m_groupObjects[index].get() : nullptr;
}

IHostBuddyGroup* HostMessenger::GetBuddyGroupByType(int type) {
    Note("Messenger.GetBuddyGroupByType", Num(type));
    auto& groups = m_data->buddyGroups;
    for (size_t i = m_buddyGroupObjects.size(); i < groups.size(); ++i)
        m_buddyGroupObjects.emplace_back(new HostBuddyGroupObject(this, i));
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].type == type) return m_buddyGroupObjects[i].get();
    return nullptr;
}

void HostMessenger::GetBuddyGroups(WideList& out) {
    Note("Messenger.GetBuddyGroups");
    out.clear();
    for (const auto& group : m_data->buddyGroups) out.push_back(group.name);
}

int HostMessenger::GetGroupBuddies(int n, std::set<WideText>& found, const WideText& group, int limit) {
    Note("Messenger.GetGroupBuddies", Num(n) + L"," + group.c_str() + L"," + Num(limit));
    int added = 0;
    for (const auto& g : m_data->buddyGroups) {
        if (g.name != group) continue;
        for (const WideText& member : g.members) {
            if (added >= limit) break;
            if (found.insert(member).second) ++added;
        }
    }
    return added;
}

int HostMessenger::GetMessengerMode() {
    Note("Messenger.GetMessengerMode");
    return chat.messengerMode;
}

// Picture messages only (types 1, 5 and 6).
IHostPictureInfo* HostMessenger::GetPictureInfo(const WideText& sessionId, const WideText& messageId) {
    Note("Messenger.GetPictureInfo", std::wstring(sessionId.c_str()) + L"," + messageId.c_str());
    const ns_qumo_messager::qMessageInfo* message = MessageRecord(sessionId, messageId);
    if (!message || (message->type != 1 && message->type != 5 && message->type != 6)) return nullptr;
    if (!m_pictureInfo) m_pictureInfo.reset(new HostPictureInfoObject(this));
    m_pictureInfo->Point(message);
    return m_pictureInfo.get();
}

// A done request leaves the message decrypted (state 7).
int HostMessenger::RequestDecryption(const WideText& sessionId, const WideText& messageId) {
    Note("Messenger.RequestDecryption", std::wstring(sessionId.c_str()) + L"," + messageId.c_str());
    ns_qumo_messager::qMessageInfo* message = MessageRecord(sessionId, messageId);
    if (!message) return 0;
    if (message->decryptResult == 37) message->state = 7;
    return message->decryptResult;
}

void HostMessenger::GetMessageIdsBySession(std::map<WideText, WideList>& out) {
    Note("Messenger.GetMessageIdsBySession");
    out.clear();
    SyncMessages();
    for (const ns_qumo_messager::qMessageInfo& message : m_data->messages)
        if (!message.onServer) out[message.sessionId].push_back(message.id);
}

IHostThreadData* HostMessenger::GetThreadData() {
    Note("Messenger.GetThreadData");
    return chat.hasThreadData ? m_threadData.get() : nullptr;
}

void HostMessenger::GetSessionRobots(std::vector<IHostBuddy*>& out, const WideText& sessionId) {
    Note("Messenger.GetSessionRobots", sessionId.c_str());
    out.clear();
    const auto it = chat.sessionRobots.find(Lower(sessionId));
    if (it == chat.sessionRobots.end()) return;
    for (const WideText& jid : it->second)
        if (IHostBuddy* robot = FindBuddy(jid, 0, 0)) out.push_back(robot);
}

// Scripted answers and tests of ids.

#define HOST_ANSWER(name, value)          \
    int HostMessenger::name() {           \
        Note("Messenger." #name);         \
        return value;                     \
    }
HOST_ANSWER(GetChatMode, mode)
HOST_ANSWER(GetChatPermission, chat.chatPermission)
HOST_ANSWER(GetPolicyMode, chat.policyMode)
HOST_ANSWER(GetCallCapability, chat.callCapability)
HOST_ANSWER(GetListMode, chat.listMode)
HOST_ANSWER(IsSortByName, chat.sortByName)
HOST_ANSWER(IsOnline, chat.online)
HOST_ANSWER(GetIdleSignOutMinutes, chat.idleSignOutMinutes)
HOST_ANSWER(IsIdleSignOutExempt, chat.idleSignOutExempt)

Cmm::CStringT<wchar_t> HostMessenger::GetEmojiVersionInfo() {
    Note("Messenger.GetEmojiVersionInfo");
    return chat.emojiVersionInfo;
}
HOST_ANSWER(GetMyPresence, chat.myPresence)
HOST_ANSWER(GetMyStatus, chat.myStatus)
HOST_ANSWER(GetCounterA, chat.counters[0])
HOST_ANSWER(GetCounterB, chat.counters[1])
HOST_ANSWER(GetThreadReplyCapability, chat.threadReplyCapability)
HOST_ANSWER(GetReactionCapability, chat.reactionCapability)
HOST_ANSWER(IsEmojiExtrasEnabled, chat.emojiExtrasEnabled)
HOST_ANSWER(IsCustomEmojiDisabled, chat.customEmojiDisabled)
HOST_ANSWER(IsGiphyEnabled, chat.giphyEnabled)
HOST_ANSWER(GetPendingChatNotice, chat.pendingChatNotice)
HOST_ANSWER(GetUnreadSystemNotificationCount, chat.unreadSystemNotifications)
HOST_ANSWER(GetSystemNotificationCount, static_cast<int>(m_data->systemNotifications.size()))
#undef HOST_ANSWER

int HostMessenger::IsBlocked(const WideText& jid, int a, int b) {
    Note("Messenger.IsBlocked", std::wstring(jid.c_str()) + L"," + Num(a) + L"," + Num(b));
    const ns_qumo_messager::qBuddyInfo* buddy = IndexedContact(jid);
    return buddy && buddy->blocked ? 1 : 0;
}

int HostMessenger::IsChatBlocked(const WideText& id) {
    Note("Messenger.IsChatBlocked", id.c_str());
    const ns_qumo_messager::qBuddyInfo* buddy = IndexedContact(id);
    return buddy && buddy->chatBlocked ? 1 : 0;
}

int HostMessenger::IsPolicyBlocked(const WideText& jid) {
    Note("Messenger.IsPolicyBlocked", jid.c_str());
    const ns_qumo_messager::qBuddyInfo* buddy = IndexedContact(jid);
    return buddy && buddy->policyBlocked ? 1 : 0;
}

int HostMessenger::IsGroupUsable(const WideText& id) {
    Note("Messenger.IsGroupUsable", id.c_str());
    const ns_qumo_messager::qGroupInfo* group = GroupRecord(id);
    return group ? group->usable : 0;
}

int HostMessenger::HideDetailFor(const WideText& id) {
    Note("Messenger.HideDetailFor", id.c_str());
    const ns_qumo_messager::qBuddyInfo* buddy = IndexedContact(id);
    return buddy && buddy->external ? 1 : 0;
}

void HostMessenger::ForwardValue(int which, int a, int b) {
    Note("Messenger.ForwardValue", Num(which) + L"," + Num(a) + L"," + Num(b));
}

int HostMessenger::QueryState(int a, int b, int c, int& out, int d, int e) {
    Note("Messenger.QueryState", Num(a) + L"," + Num(b) + L"," + Num(c) + L"," + Num(d) + L"," + Num(e));
    out = chat.queryStateOut;
    return chat.queryStateAnswer;
}

INT_PTR HostMessenger::RunMessengerCommand(int which, int a, int b, int c, const WideText& text) {
    Note("Messenger.RunMessengerCommand",
         Num(which) + L"," + Num(a) + L"," + Num(b) + L"," + Num(c) + L"," + text.c_str());
    return chat.messengerCommandAnswer;
}

INT_PTR HostMessenger::RunQuery(int a, int b, int c, const WideText& text, WideText& outSessionId, int d) {
    Note("Messenger.RunQuery", Num(a) + L"," + Num(b) + L"," + Num(c) + L"," + text.c_str() + L"," + Num(d));
    outSessionId = chat.runQuerySessionId;
    return chat.runQueryAnswer;
}

INT_PTR HostMessenger::RequestBuddyInfo(int n, const WideList& jids) {
    Note("Messenger.RequestBuddyInfo", Num(n) + L"," + Join(jids));
    return chat.requestBuddyInfoAnswer;
}

void HostMessenger::EndMemberQuery() { Note("Messenger.EndMemberQuery"); }

void HostMessenger::AddLocalMatches(const WideText& filter, const WideList& words, WideList& out) {
    Note("Messenger.AddLocalMatches", std::wstring(filter.c_str()) + L"," + Join(words));
    for (const auto& c : m_data->contacts) {
        if (std::find(out.begin(), out.end(), c.jid) != out.end()) continue;
        bool all = !words.empty();
        for (const WideText& word : words) all = all && Lower(c.name).find(word.c_str()) != std::wstring::npos;
        if (all) out.push_back(c.jid);
    }
}

void HostMessenger::AddDirectoryMatches(const WideList& ids, int option) {
    Note("Messenger.AddDirectoryMatches", Join(ids) + L"," + Num(option));
}

// Directory search and presence.

int HostMessenger::SearchDirectory(const WideText& text) {
    Note("Messenger.SearchDirectory", text.c_str());
    // The answer is ready at once; the module hears of it through the
    // directory-search notice, which tests and the demo raise.
    m_directoryAnswer.clear();
    m_directoryAnswerBuddies.clear();
    AddDirectoryIdsMatching(Lower(text), m_directoryAnswer);
    return 0;
}

void HostMessenger::AddDirectoryIdsMatching(const std::wstring& lower, WideList& out) const {
    if (lower.empty()) return;
    for (const auto& contact : m_data->directory) {
        for (const HostText* field : {&contact.id, &contact.firstName, &contact.lastName, &contact.email}) {
            if (Lower(*field).find(lower) == std::wstring::npos) continue;
            out.push_back(contact.id);
            break;
        }
    }
}

void HostMessenger::WatchDirectoryMatches(const WideList& ids) { Note("Messenger.WatchDirectoryMatches", Join(ids)); }

INT_PTR HostMessenger::SubscribePresence(const WideList& ids, int option) {
    Note("Messenger.SubscribePresence", Join(ids) + L"," + Num(option));
    m_presenceSubscription = ids;
    return 1;
}

void HostMessenger::AddLocalMatches(const WideText& text, const std::set<WideText>& candidates, WideList& out) {
    if (Logging())
        Note("Messenger.AddLocalMatches", std::wstring(text.c_str()) + L"," + Join(WideList(candidates.begin(), candidates.end())));
    // Names that begin with the text first, then by name, then by id.
    struct Entry {
        bool prefix;
        std::wstring name;
        const WideText* id;
    };
    const std::wstring lower = Lower(text);
    std::vector<Entry> entries;
    entries.reserve(candidates.size());
    for (const WideText& id : candidates) {
        const ns_qumo_messager::qBuddyInfo* buddy = IndexedContact(id);
        const ns_qumo_messager::qGroupInfo* group = buddy ? nullptr : GroupRecord(id);
        std::wstring name = Lower(buddy ? buddy->name : group ? group->name : id);
        const bool prefix = !lower.empty() && name.compare(0, lower.size(), lower) == 0;
        entries.push_back({prefix, std::move(name), &id});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return a.prefix;
        return a.name < b.name;
    });
    for (const Entry& e : entries) out.push_back(*e.id);
}

// Presence and its subscriptions.

int HostMessenger::SetMyPresence(int presence) {
    Note("Messenger.SetMyPresence", Num(presence));
    if (chat.setPresenceAnswer) chat.myPresence = presence;
    return chat.setPresenceAnswer;
}

int HostMessenger::GetMyBusyDetail() {
    Note("Messenger.GetMyBusyDetail");
    return chat.myBusyDetail;
}

int HostMessenger::PrefersListSubscription() {
    Note("Messenger.PrefersListSubscription");
    return chat.prefersListSubscription;
}

int HostMessenger::IsContactBlocked(const WideText& id) {
    Note("Messenger.IsContactBlocked", id.c_str());
    const ns_qumo_messager::qBuddyInfo* buddy = IndexedContact(id);
    return buddy && buddy->blocked ? 1 : 0;
}

INT_PTR HostMessenger::SubscribeOrReleaseList(const WideList& ids) {
    Note("Messenger.SubscribeOrReleaseList", Join(ids));
    return 1;
}

void HostMessenger::GetSubscribedIds(WideList& out) {
    Note("Messenger.GetSubscribedIds");
    out = m_subscribed;
}

int HostMessenger::IsReportedSubscribed(const WideText& id) {
    Note("Messenger.IsReportedSubscribed", id.c_str());
    const ns_qumo_messager::qBuddyInfo* buddy = IndexedContact(id);
    return buddy && buddy->subscribed ? 1 : 0;
}

int HostMessenger::RequestSubscriptions(const std::vector<ns_qumo_messager::SubscribeRequest>& requests) {
    std::wstring args;
    for (const auto& r : requests) args += (args.empty() ? L"" : L";") + std::wstring(r.id.c_str()) + L":" + Num(r.flag);
    Note("Messenger.RequestSubscriptions", args);
    int answer = 0;
    if (!chat.subscriptionAnswers.empty()) {
        answer = chat.subscriptionAnswers.front();
        chat.subscriptionAnswers.erase(chat.subscriptionAnswers.begin());
    }
    if (answer != 0) return answer;
    for (const auto& r : requests) {
        WideText lower = r.id;
        lower.MakeLower();
        if (std::find(m_subscribed.begin(), m_subscribed.end(), lower) == m_subscribed.end()) m_subscribed.push_back(lower);
    }
    return 0;
}

void HostMessenger::HandOverContactIds(const WideList& ids) { Note("Messenger.HandOverContactIds", Join(ids)); }

// The chat list.

IHostBuddy* HostServerSearchObject::GetEntryAt(int index) {
    m_m->Note("ServerSearch.GetEntryAt", std::to_wstring(index));
    return index >= 0 && static_cast<size_t>(index) < entries.size() ? entries[static_cast<size_t>(index)] : nullptr;
}

int HostMessenger::StartServerSearch(const WideText& keyword) {
    Note("Messenger.StartServerSearch", keyword.c_str());
    if (chat.serverSearchAnswer != 0) return chat.serverSearchAnswer;
    // The server knows the messenger's contacts and the company directory;
    // an empty keyword finds nobody.
    if (!m_serverSearch) m_serverSearch.reset(new HostServerSearchObject(this));
    m_serverSearch->keyword = keyword;
    m_serverSearch->entries.clear();
    const std::wstring lower = Lower(keyword);
    if (!lower.empty()) {
        for (size_t i = 0; i < m_data->contacts.size(); ++i)
            if (Matches(m_data->contacts[i], WideText(lower.c_str())))
                m_serverSearch->entries.push_back(BuddyObject(&m_data->contacts, i));
        WideList found;
        AddDirectoryIdsMatching(lower, found);
        for (const WideText& id : found) {
            if (IndexedContact(id)) continue;  // listed once, as the contact
            if (IHostBuddy* buddy = DirectoryBuddy(id)) m_serverSearch->entries.push_back(buddy);
        }
    }
    if (chat.serverSearchAnswers) {
        const int32_t error = chat.serverSearchError;
        m_webEvents.Post("ServerSearchAnswer", chat.pageAnswerDelayMs, [this, keyword, error]() {
            // Signed out: the messenger has nobody to tell.
            if (!m_sink) return;
            Note("Event.ServerSearchAnswered", std::wstring(keyword.c_str()) + L"," + Num(error));
            m_sink->OnSessionNoticeD(keyword, error);
        });
    }
    return 0;
}

void HostMessenger::ReportSessionCountsChanged() {
    m_webEvents.Post("SessionCountsChanged", chat.pageAnswerDelayMs, [this]() {
        if (!m_sink) return;
        Note("Event.SessionCountsChanged");
        m_sink->OnSessionStarred(1);
    });
}

IHostServerSearchResult* HostMessenger::GetServerSearchResult() {
    Note("Messenger.GetServerSearchResult");
    return m_serverSearch.get();
}

void HostMessenger::FetchBuddyData(const WideText& id, int option) {
    Note("Messenger.FetchBuddyData", std::wstring(id.c_str()) + L"," + Num(option));
    if (!id.IsEmpty()) m_fetchedBuddyIds.push_back(id);
}

// Newest first: the order is taken at each call, so requests added by a
// test are seen at once.
std::vector<size_t> HostMessenger::ContactRequestOrder() const {
    std::vector<size_t> order;
    for (size_t i = 0; i < m_data->contactRequests.size(); ++i)
        if (!m_data->contactRequests[i].deleted) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return m_data->contactRequests[a].time > m_data->contactRequests[b].time;
    });
    return order;
}

int HostMessenger::GetContactRequestCount() {
    Note("Messenger.GetContactRequestCount");
    return static_cast<int>(ContactRequestOrder().size());
}

IHostContactRequest* HostMessenger::GetContactRequestAt(int index) {
    Note("Messenger.GetContactRequestAt", Num(index));
    const std::vector<size_t> order = ContactRequestOrder();
    if (index < 0 || static_cast<size_t>(index) >= order.size()) return nullptr;
    const size_t at = order[static_cast<size_t>(index)];
    if (m_requestObjects.size() < m_data->contactRequests.size()) m_requestObjects.resize(m_data->contactRequests.size());
    auto& object = m_requestObjects[at];
    if (!object) object.reset(new HostContactRequestObject(this, at));
    return object.get();
}

int64_t HostMessenger::GetNewestContactRequestTime() {
    Note("Messenger.GetNewestContactRequestTime");
    const std::vector<size_t> order = ContactRequestOrder();
    return order.empty() ? 0 : m_data->contactRequests[order.front()].time;
}

bool HostMessenger::GetChangedMessages(std::map<WideText, std::vector<WideText>>& out) {
    Note("Messenger.GetChangedMessages");
    out.clear();
    if (chat.changedUnknownCalls > 0) {
        --chat.changedUnknownCalls;
        return false;
    }
    out = chat.changedMessages;
    return true;
}

void HostMessenger::SetContactRequestsViewState(int state) {
    Note("Messenger.SetContactRequestsViewState", std::to_wstring(state));
    chat.contactRequestsViewState = state;
}

int HostMessenger::IsStarredMessagesEnabled() {
    Note("Messenger.IsStarredMessagesEnabled");
    return m_data->chat.starredMessages;
}

bool HostMessenger::GetStarredMessages(std::map<WideText, std::vector<int64_t>>& out) {
    Note("Messenger.GetStarredMessages");
    out.clear();
    if (chat.starredReadFails > 0) {
        --chat.starredReadFails;
        return false;
    }
    for (const auto& message : m_data->messages)
        if (message.starred) out[message.sessionId].push_back(ServerTimeMs(message));
    return true;
}

int HostMessenger::KeepsPendingRequestCount() {
    Note("Messenger.KeepsPendingRequestCount");
    return chat.keepsPendingRequestCount;
}

int HostMessenger::GetPendingRequestCount() {
    Note("Messenger.GetPendingRequestCount");
    int count = 0;
    for (const auto& request : m_data->contactRequests)
        count += request.direction == 0 && request.state == 0 && !request.deleted;
    return count;
}

bool HostMessenger::GetUnsentSessions(std::map<WideText, int32_t>& out) {
    Note("Messenger.GetUnsentSessions");
    out.clear();
    if (chat.unsentUnknownCalls > 0) {
        --chat.unsentUnknownCalls;
        return false;
    }
    for (const auto& session : m_data->sessions)
        if (session.unsentCount > 0) out[session.id] = session.unsentCount;
    return true;
}

void HostMessenger::AcknowledgeSession(const WideText& sessionId) { Note("Messenger.AcknowledgeSession", sessionId.c_str()); }

void HostMessenger::RefreshPostingState() { Note("Messenger.RefreshPostingState"); }

void HostMessenger::LoadSessionPostingRules(const WideText& sessionId) {
    Note("Messenger.LoadSessionPostingRules", sessionId.c_str());
}

bool HostMessenger::GetNewGroupSizeCap(int32_t& cap) {
    if (chat.newGroupSizeCap < 0) return false;
    cap = chat.newGroupSizeCap;
    return true;
}

bool HostMessenger::GetGroupMemberLimit(int32_t& limit) {
    if (chat.groupMemberLimit < 0) return false;
    limit = chat.groupMemberLimit;
    return true;
}

void HostMessenger::ReportTypingState(const WideText& sessionId, int state) {
    Note("Messenger.ReportTypingState", std::wstring(sessionId.c_str()) + L"," + std::to_wstring(state));
}

int HostMessenger::SetPersonalNote(const WideText& text, WideText& requestId) {
    Note("Messenger.SetPersonalNote", text.c_str());
    if (!chat.setPersonalNoteAnswer) return 0;
    requestId = (L"note-request-" + std::to_wstring(++chat.personalNoteRequests)).c_str();
    chat.myPersonalNote = text;
    // The messenger's answer comes later, as the notice of that request.
    const WideText id = requestId;
    const int failed = chat.personalNoteAnswerFails;
    m_noteEvents.Post("PersonalNoteAnswer", chat.personalNoteAnswerMs, [this, id, failed]() {
        if (m_sink) m_sink->OnPersonalNoteResult(id, failed);
    });
    return chat.setPersonalNoteAnswer;
}
