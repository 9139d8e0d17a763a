// What the contacts page asks of the messenger: its contact groups, the
// company directory, the room systems, the directory's loading and the
// contact changes.
#include <algorithm>

#include "HostChatObjects.h"
#include "sinks/IQumoMessengerUI.h"

namespace {
std::wstring Num(int64_t n) { return std::to_wstring(n); }
std::wstring Lower(const HostText& text) {
    HostText copy(text);
    return copy.MakeLower().c_str();
}
std::wstring Join(const std::vector<HostText>& list) {
    std::wstring out;
    for (const HostText& item : list) out += (out.empty() ? L"" : L";") + std::wstring(item.c_str());
    return out;
}
}  // namespace

void HostMessenger::SyncBuddyGroupObjects() {
    for (size_t i = m_buddyGroupObjects.size(); i < m_data->buddyGroups.size(); ++i)
        m_buddyGroupObjects.emplace_back(new HostBuddyGroupObject(this, i));
    for (size_t i = m_personalGroupObjects.size(); i < m_data->personalGroups.size(); ++i)
        m_personalGroupObjects.emplace_back(new HostBuddyGroupObject(this, i, true));
}

int HostMessenger::GetBuddyGroupCount() {
    Note("Messenger.GetBuddyGroupCount");
    return static_cast<int>(m_data->buddyGroups.size() + m_data->personalGroups.size());
}

IHostBuddyGroup* HostMessenger::GetBuddyGroupAt(int index) {
    Note("Messenger.GetBuddyGroupAt", Num(index));
    SyncBuddyGroupObjects();
    if (index < 0) return nullptr;
    const size_t at = static_cast<size_t>(index), typed = m_data->buddyGroups.size();
    if (at < typed) return m_buddyGroupObjects[at].get();
    return at - typed < m_data->personalGroups.size() ? m_personalGroupObjects[at - typed].get() : nullptr;
}

IHostBuddyGroup* HostMessenger::FindBuddyGroup(const WideText& id) {
    Note("Messenger.FindBuddyGroup", id.c_str());
    SyncBuddyGroupObjects();
    if (id.IsEmpty()) return nullptr;
    for (size_t i = 0; i < m_data->buddyGroups.size(); ++i)
        if (m_data->buddyGroups[i].id.CompareNoCase(id) == 0) return m_buddyGroupObjects[i].get();
    for (size_t i = 0; i < m_data->personalGroups.size(); ++i)
        if (m_data->personalGroups[i].id.CompareNoCase(id) == 0) return m_personalGroupObjects[i].get();
    return nullptr;
}

IHostBuddyGroup* HostMessenger::FindCustomGroup(const WideText& id) {
    Note("Messenger.FindCustomGroup", id.c_str());
    SyncBuddyGroupObjects();
    if (id.IsEmpty()) return nullptr;
    for (size_t i = 0; i < m_data->personalGroups.size(); ++i) {
        const auto& group = m_data->personalGroups[i];
        if (group.id.CompareNoCase(id) == 0 || group.jid.CompareNoCase(id) == 0)
            return m_personalGroupObjects[i].get();
    }
    return nullptr;
}

IHostBuddyGroup* HostMessenger::GetDefaultBuddyGroup() {
    Note("Messenger.GetDefaultBuddyGroup");
    SyncBuddyGroupObjects();
    for (size_t i = 0; i < m_data->buddyGroups.size(); ++i)
        if (m_data->buddyGroups[i].type == 0) return m_buddyGroupObjects[i].get();
    return nullptr;
}

int HostMessenger::IsGroupExpanded(const WideText& caption) {
    Note("Messenger.IsGroupExpanded", caption.c_str());
    return !caption.IsEmpty() && m_data->contactsPage.expanded.count(Lower(caption)) ? 1 : 0;
}

void HostMessenger::SetGroupExpanded(const WideText& caption, int expanded) {
    Note("Messenger.SetGroupExpanded", std::wstring(caption.c_str()) + L"," + Num(expanded));
    if (caption.IsEmpty()) return;
    if (expanded) m_data->contactsPage.expanded.insert(Lower(caption));
    else m_data->contactsPage.expanded.erase(Lower(caption));
}

void HostMessenger::GetCompanyBuddyIds(std::set<WideText>& out) {
    Note("Messenger.GetCompanyBuddyIds");
    SyncCompanyIndex();
    out = m_companyIds;
}

int HostMessenger::IsLargeDirectory() {
    Note("Messenger.IsLargeDirectory");
    return m_data->contactsPage.largeDirectory;
}

// The contacts and the people the messenger knows that are room systems.
void HostMessenger::GetRoomSystems(WideList& out) {
    Note("Messenger.GetRoomSystems");
    out.clear();
    for (const auto* list : {&m_data->contacts, &m_data->people})
        for (const auto& buddy : *list)
            if (buddy.roomSystem) out.push_back(buddy.jid);
}

int HostMessenger::IsMessengerReady() {
    Note("Messenger.IsMessengerReady");
    return m_connectionState == 2 ? 1 : 0;
}

int HostMessenger::RequestDirectory() {
    Note("Messenger.RequestDirectory");
    m_webEvents.Post("DirectoryLoaded", chat.pageAnswerDelayMs, [this]() {
        if (m_sink) m_sink->OnMessengerConnectState(0);
    });
    return contactsAnswer;
}

// The members of a group are loaded on its first request, which announces
// the group as changed (all groups for an empty id); later requests find
// them loaded and announce nothing.
int HostMessenger::RequestGroupMembers(const WideText& groupId) {
    Note("Messenger.RequestGroupMembers", groupId.c_str());
    if (!contactsAnswer) return 0;
    SyncBuddyGroupObjects();
    WideList loaded;
    auto load = [this, &loaded](const WideText& id) {
        if (!id.IsEmpty() && m_loadedGroupMembers.insert(Lower(id)).second) loaded.push_back(id);
    };
    if (groupId.IsEmpty()) {
        for (const auto& group : m_data->buddyGroups) load(group.id);
        for (const auto& group : m_data->personalGroups) load(group.id);
    } else if (IHostBuddyGroup* group = FindBuddyGroup(groupId)) {
        WideText id;
        group->GetGroupId(id);
        load(id);
    }
    if (loaded.empty()) return contactsAnswer;
    m_webEvents.Post("GroupMembersLoaded", chat.pageAnswerDelayMs, [this, loaded]() {
        if (!m_sink) return;
        if (loaded.size() == 1) m_sink->OnBuddyEventE(reinterpret_cast<INT_PTR>(&loaded.front()));
        else m_sink->OnBuddyEventB(reinterpret_cast<INT_PTR>(&loaded));
    });
    return contactsAnswer;
}

// The records of the known ids are fetched again and announced as changed.
int HostMessenger::RefreshBuddies(const WideList& ids) {
    Note("Messenger.RefreshBuddies", Join(ids));
    if (!contactsAnswer) return 0;
    std::set<WideText> known;
    for (const WideText& id : ids)
        if (const ns_qumo_messager::qBuddyInfo* record = KnownRecord(id)) known.insert(record->jid);
    if (known.empty()) return contactsAnswer;
    m_webEvents.Post("BuddiesRefreshed", chat.pageAnswerDelayMs, [this, known]() {
        if (m_sink) m_sink->OnBuddyPairC(0, reinterpret_cast<INT_PTR>(&known));
    });
    return contactsAnswer;
}

int HostMessenger::ResendBuddyRequest(const WideText& id, const WideText& key) {
    Note("Messenger.ResendBuddyRequest", std::wstring(id.c_str()) + L"," + key.c_str());
    return id.IsEmpty() ? 0 : contactsAnswer;
}

int HostMessenger::ResendContactInvitation(const WideText& email) {
    Note("Messenger.ResendContactInvitation", email.c_str());
    return email.IsEmpty() ? 0 : contactsAnswer;
}

int HostMessenger::InviteByEmail(const WideText& email) {
    Note("Messenger.InviteByEmail", email.c_str());
    return email.IsEmpty() ? 0 : inviteByEmailAnswer;
}

HostMessenger::WideText HostMessenger::GetInvitationText() {
    Note("Messenger.GetInvitationText");
    return invitationText;
}

int HostMessenger::AddUnknownBuddy(const ns_qumo_messager::InviteUnknownBuddyRecord& record) {
    Note("Messenger.AddUnknownBuddy", std::wstring(record.id.GetString()) + L"," + std::to_wstring(record.kind) + L"," +
                                          record.firstText.GetString() + L"," + record.secondText.GetString());
    return record.id.IsEmpty() ? 0 : 1;
}

int HostMessenger::SessionRecordSuppressFlag(const WideText& sessionId) {
    Note("Messenger.SessionRecordSuppressFlag", sessionId.c_str());
    ns_qumo_messager::qSessionInfo session;
    return FindSession(sessionId, session) ? session.suppressOpen : 0;
}

int HostMessenger::GetAliasList(const WideText& id, IdList& out) {
    Note("Messenger.GetAliasList", id.c_str());
    WideText key(id);
    const auto found = m_data->aliases.find(key.MakeLower().c_str());
    if (found == m_data->aliases.end()) return 0;
    out.insert(out.end(), found->second.begin(), found->second.end());
    return static_cast<int>(found->second.size());
}

int HostMessenger::RecordCallInChat(int meetingState, int64_t meetingNumber, const WideText& callerId) {
    Note("Messenger.RecordCallInChat",
         std::to_wstring(meetingState) + L"," + std::to_wstring(meetingNumber) + L"," + callerId.c_str());
    return callerId.IsEmpty() ? 0 : 1;
}

ns_qumo_messager::qBuddyInfo* HostMessenger::KnownRecord(const WideText& id) {
    if (id.IsEmpty()) return nullptr;
    if (ns_qumo_messager::qBuddyInfo* contact = MutableContact(id)) return contact;
    if (const ns_qumo_messager::qBuddyInfo* colleague = IndexedColleague(id))
        return &m_data->company[static_cast<size_t>(colleague - m_data->company.data())];
    for (auto& person : m_data->people)
        if (person.jid.CompareNoCase(id) == 0) return &person;
    return nullptr;
}

int HostMessenger::RemoveBuddy(const WideText& id, WideText& out) {
    Note("Messenger.RemoveBuddy", id.c_str());
    out = WideText();
    ns_qumo_messager::qBuddyInfo* contact = MutableContact(id);
    if (!contact || !contact->inContacts || !contactsAnswer) return 0;
    contact->inContacts = 0;
    // Out of the contact list: out of the contacts group (type 0) as well.
    for (auto& group : m_data->buddyGroups) {
        if (group.type != 0) continue;
        auto& members = group.members;
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [&](const HostText& member) { return member.CompareNoCase(contact->jid) == 0; }),
                      members.end());
    }
    if (m_sink) m_sink->OnSessionRemoved(contact->jid, 0);
    return contactsAnswer;
}

int HostMessenger::RemoveBuddyEntry(const WideText& id) {
    Note("Messenger.RemoveBuddyEntry", id.c_str());
    ns_qumo_messager::qBuddyInfo* contact = MutableContact(id);
    if (!contact) return 0;
    contact->inContacts = 0;
    return contactsAnswer;
}

int HostMessenger::IsInContactList(const WideText& id, int a, int b) {
    Note("Messenger.IsInContactList", std::wstring(id.c_str()) + L"," + Num(a) + L"," + Num(b));
    const ns_qumo_messager::qBuddyInfo* contact = id.IsEmpty() ? nullptr : IndexedContact(id);
    return contact && contact->inContacts && !contact->pending ? 1 : 0;
}

int HostMessenger::IsInExtendedGroup(const WideText& id) {
    Note("Messenger.IsInExtendedGroup", id.c_str());
    for (const auto& group : m_data->buddyGroups) {
        if (group.type != 50) continue;
        for (const auto& member : group.members)
            if (!id.IsEmpty() && member.CompareNoCase(id) == 0) return 1;
    }
    return 0;
}

int HostMessenger::IsRemovableContact(const WideText& id) {
    Note("Messenger.IsRemovableContact", id.c_str());
    const ns_qumo_messager::qBuddyInfo* contact = id.IsEmpty() ? nullptr : IndexedContact(id);
    return contact && contact->inContacts && !contact->robot && !contact->roomSystem ? 1 : 0;
}

bool HostMessenger::ChangePresence(const WideText& jid, int presence) {
    ns_qumo_messager::qBuddyInfo* record = KnownRecord(jid);
    if (!record) return false;
    record->presence = presence;
    Note("Event.PresenceChanged", std::wstring(jid.c_str()) + L"," + Num(presence));
    if (m_sink) {
        const WideList changed{record->jid};
        m_sink->OnBuddyEventA(reinterpret_cast<INT_PTR>(&changed));
        const WideText id = record->jid;
        m_sink->OnBuddyEventC(reinterpret_cast<INT_PTR>(&id));
    }
    return true;
}

void HostMessenger::RaiseContactRequestsChanged() {
    Note("Event.ContactRequestsChanged");
    if (m_sink) m_sink->OnMessageTextEvent(WideText(), 0);
}

int HostMessenger::SetChannelOption(const WideText& id, int value) {
    const ns_qumo_messager::qGroupInfo* group = GroupRecord(id);
    if (!group || !group->isChannel) return 0;
    if (value) m_data->contactsPage.starredChannels.insert(Lower(group->id));
    else m_data->contactsPage.starredChannels.erase(Lower(group->id));
    return 1;
}

int HostMessenger::GetCustomGroupsState() {
    Note("Messenger.GetCustomGroupsState");
    return m_data->contactsPage.customGroups;
}

// ---- custom groups ----

int HostMessenger::PersonalGroupIndex(const WideText& jid) const {
    if (jid.IsEmpty()) return -1;
    for (size_t i = 0; i < m_data->personalGroups.size(); ++i)
        if (m_data->personalGroups[i].jid.CompareNoCase(jid) == 0) return static_cast<int>(i);
    return -1;
}

// The change is made when the answer comes, as the messenger's server
// answers it; a group gone by then is answered all the same.
void HostMessenger::PostPersonalGroupAnswer(const char* event, int kind, const WideText& requestId,
                                            const WideText& groupId, const WideText& name) {
    m_webEvents.Post(event, chat.pageAnswerDelayMs, [this, kind, requestId, groupId, name]() {
        if (!chat.personalGroupError) {
            for (size_t i = 0; i < m_data->personalGroups.size(); ++i) {
                auto& group = m_data->personalGroups[i];
                if (group.id.CompareNoCase(groupId) != 0) continue;
                if (kind == 2) {
                    group.name = name;
                } else {
                    // The expand flag stays: the directory collapses the
                    // section by it before it takes the caption away.
                    m_data->personalGroups.erase(m_data->personalGroups.begin() + static_cast<long>(i));
                }
                break;
            }
        }
        if (!m_sink) return;
        HostPersonalGroupAnswer answer;
        answer.done = 1;
        answer.resultKind = kind;
        answer.errorCode = chat.personalGroupError;
        answer.requestId = requestId;
        answer.groupId = groupId;
        answer.name = name;
        Note(kind == 2 ? "Event.PersonalGroupRenamed" : "Event.PersonalGroupDeleted",
             std::wstring(requestId.c_str()) + L"," + Num(answer.errorCode));
        m_sink->OnSessionMembersRaw(&answer);
    });
}

// A name the messenger takes: trimmed, not empty, at most 40 characters.
int HostMessenger::RenamePersonalGroup(const WideText& jid, const WideText& name, WideText& requestId) {
    const int at = PersonalGroupIndex(jid);
    WideText trimmed(name);
    trimmed.Trim();
    requestId = WideText();
    if (at < 0 || trimmed.IsEmpty() || trimmed.GetLength() > 40 || !contactsAnswer) return 0;
    const auto& group = m_data->personalGroups[static_cast<size_t>(at)];
    requestId = WideText((L"personal-group-request-" + Num(++m_nextPageRequest)).c_str());
    PostPersonalGroupAnswer("PersonalGroupRenamed", 2, requestId, group.id, trimmed);
    return contactsAnswer;
}

int HostMessenger::DeletePersonalGroup(const WideText& jid, WideText& requestId) {
    const int at = PersonalGroupIndex(jid);
    requestId = WideText();
    if (at < 0 || !contactsAnswer) return 0;
    const auto& group = m_data->personalGroups[static_cast<size_t>(at)];
    requestId = WideText((L"personal-group-request-" + Num(++m_nextPageRequest)).c_str());
    PostPersonalGroupAnswer("PersonalGroupDeleted", 3, requestId, group.id, group.name);
    return contactsAnswer;
}

HostSampleData::BuddyGroup* HostMessenger::ExtendedGroup(bool create) {
    for (auto& group : m_data->buddyGroups)
        if (group.type == 50) return &group;
    if (!create) return nullptr;
    HostSampleData::BuddyGroup group;
    group.name = L"Requested";
    group.type = 50;
    group.id = L"buddygroup-50";
    m_data->buddyGroups.push_back(group);
    SyncBuddyGroupObjects();
    return &m_data->buddyGroups.back();
}
