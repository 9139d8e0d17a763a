// The messenger's operations behind the chat page's further pages: starred
// messages fetched from the server, contact requests answered and deleted,
// what profile cards ask, and personal contact groups. Answers that the
// server gives later come on the messenger's event timer.
#include "HostChatObjects.h"
#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerHostRecords.h"

namespace {

std::wstring Num(int64_t n) { return std::to_wstring(n); }

std::wstring Lower(const Cmm::CStringT<wchar_t>& text) {
    Cmm::CStringT<wchar_t> copy(text);
    return copy.MakeLower().c_str();
}

std::wstring Join(const std::vector<Cmm::CStringT<wchar_t>>& ids) {
    std::wstring out;
    for (const auto& id : ids) out += (out.empty() ? L"" : L";") + std::wstring(id.c_str());
    return out;
}

// A contact's switch (0 or 1); 0 for an unknown contact.
int FlagOf(const ns_qumo_messager::qBuddyInfo* contact, int32_t ns_qumo_messager::qBuddyInfo::*flag) {
    return contact && contact->*flag ? 1 : 0;
}

}  // namespace

bool HostMessenger::FetchStarredMessages(const std::map<WideText, std::vector<int64_t>>& times, WideText& requestId) {
    size_t count = 0;
    for (const auto& entry : times) count += entry.second.size();
    Note("Messenger.FetchStarredMessages", Num(static_cast<int64_t>(times.size())) + L"," +
                                               Num(static_cast<int64_t>(count)));
    if (!chat.starredFetchAnswer || count == 0) return false;
    const WideText id((L"starred-fetch-" + Num(++m_nextPageRequest)).c_str());
    const UINT_PTR event =
        m_webEvents.Post("StarredFetch", chat.pageAnswerDelayMs, [this, id, times]() { AnswerStarredFetch(id, times); });
    if (!event) return false;
    m_starredFetches[id.c_str()] = event;
    requestId = id;
    return true;
}

void HostMessenger::AnswerStarredFetch(const WideText& requestId, const std::map<WideText, std::vector<int64_t>>& times) {
    m_starredFetches.erase(requestId.c_str());
    // Signed out: the messenger has nobody to tell.
    if (!m_sink) return;
    const int failed = chat.starredFetchFails ? 1 : 0;
    std::map<WideText, std::vector<WideText>> result;
    if (!failed) {
        // The server's starred messages of those times are now held locally.
        for (const auto& entry : times) {
            for (int64_t time : entry.second) {
                for (size_t i = 0; i < m_data->messages.size(); ++i) {
                    const auto& message = m_data->messages[i];
                    if (!message.starred || message.removed || message.sessionId.CompareNoCase(entry.first) != 0 ||
                        ServerTimeMs(message) != time)
                        continue;
                    HoldLocally(i);
                    result[entry.first].push_back(message.id);
                    break;
                }
            }
        }
    }
    // The event carries the addresses of the id and the map, valid for the call.
    WideText id = requestId;
    Note("Event.StarredFetched", std::wstring(id.c_str()) + L"," + Num(failed));
    m_sink->OnSessionPairIfClear(reinterpret_cast<INT_PTR>(&id), failed, reinterpret_cast<INT_PTR>(&result));
}

int HostMessenger::IsMessageStarred(const WideText& sessionId, int64_t serverTimeMs) {
    Note("Messenger.IsMessageStarred", std::wstring(sessionId.c_str()) + L"," + Num(serverTimeMs));
    for (const auto& message : m_data->messages)
        if (message.sessionId.CompareNoCase(sessionId) == 0 && ServerTimeMs(message) == serverTimeMs)
            return message.starred ? 1 : 0;
    return 0;
}

int HostMessenger::AnswerContactRequest(const WideText& userId, int accept) {
    Note("Messenger.AnswerContactRequest", std::wstring(userId.c_str()) + L"," + Num(accept));
    if (userId.IsEmpty() || !chat.answerRequestResult) return 0;
    for (auto& request : m_data->contactRequests) {
        if (request.deleted || request.direction != 0 || request.state != 0) continue;
        if (request.partyId.CompareNoCase(userId) != 0 && request.secondPartyId.CompareNoCase(userId) != 0) continue;
        request.state = accept ? 1 : 2;
        if (accept) AddAcceptedContact(request.partyId.CompareNoCase(userId) == 0 ? request.partyId : request.secondPartyId);
        return chat.answerRequestResult;
    }
    return 0;
}

// An accepted requester becomes a contact in the messenger's type-0 group;
// the buddy list's change is announced after `pageAnswerDelayMs`.
void HostMessenger::AddAcceptedContact(const WideText& id) {
    ns_qumo_messager::qBuddyInfo* known = KnownRecord(id);
    if (!known) return;
    const WideText jid = known->jid;
    if (ns_qumo_messager::qBuddyInfo* contact = MutableContact(jid)) {
        contact->inContacts = 1;
        contact->pending = 0;
    } else {
        ns_qumo_messager::qBuddyInfo added = *known;
        added.inContacts = 1;
        added.pending = 0;
        m_data->contacts.push_back(added);
    }
    for (auto& group : m_data->buddyGroups) {
        if (group.type != 0) continue;
        bool listed = false;
        for (const auto& member : group.members) listed = listed || member.CompareNoCase(jid) == 0;
        if (!listed) group.members.push_back(jid);
        break;
    }
    m_webEvents.Post("ContactAdded", chat.pageAnswerDelayMs, [this]() {
        if (m_sink) m_sink->OnSessionListLoaded();
    });
}

int HostMessenger::DeleteContactRequest(int32_t requestId) {
    Note("Messenger.DeleteContactRequest", Num(requestId));
    if (!chat.deleteRequestResult) return 0;
    for (auto& request : m_data->contactRequests) {
        if (request.deleted || request.id != requestId) continue;
        request.deleted = 1;
        return chat.deleteRequestResult;
    }
    return 0;
}

int HostMessenger::CanOpenChatWith(const WideText& userId) {
    Note("Messenger.CanOpenChatWith", userId.c_str());
    if (!chat.canOpenChat || userId.IsEmpty()) return 0;
    return FindBuddy(userId, 0, 0) || DirectoryBuddy(userId) ? 1 : 0;
}

int HostMessenger::HasUnreadContactRequests() {
    Note("Messenger.HasUnreadContactRequests");
    if (chat.contactRequestsRead) return 0;
    for (const auto& request : m_data->contactRequests)
        if (!request.deleted && request.direction == 0 && request.state == 0) return 1;
    return 0;
}

void HostMessenger::MarkContactRequestsRead() {
    Note("Messenger.MarkContactRequestsRead");
    chat.contactRequestsRead = 1;
}

int HostMessenger::GetAddContactCapability() {
    Note("Messenger.GetAddContactCapability");
    return chat.addContactCapability;
}

void HostMessenger::FetchBuddyPicture(const WideText& id) { Note("Messenger.FetchBuddyPicture", id.c_str()); }

HostMessenger::WideText HostMessenger::GetLastSlashCommand() {
    Note("Messenger.GetLastSlashCommand");
    return m_data->lastSlashCommand;
}

int HostMessenger::CreatePersonalGroup(const WideText& name, const WideList& ids, WideText& requestId,
                                       WideText& groupId) {
    Note("Messenger.CreatePersonalGroup", std::wstring(name.c_str()) + L"," + Join(ids));
    Cmm::CStringT<wchar_t> trimmed(name);
    trimmed.Trim();
    // The messenger takes no group without a name or without contacts.
    if (!chat.createPersonalGroupAnswer || trimmed.IsEmpty() || ids.empty()) return 0;
    const WideText request((L"personal-group-request-" + Num(++m_nextPageRequest)).c_str());
    const WideText group((L"personal-group-" + Num(static_cast<int64_t>(m_data->personalGroups.size()) +
                                                    m_nextPageRequest))
                             .c_str());
    const UINT_PTR event = m_webEvents.Post("PersonalGroupCreated", chat.pageAnswerDelayMs,
                                            [this, request, group, name, ids]() {
                                                AnswerGroupCreation(request, group, name, ids);
                                            });
    if (!event) return 0;
    m_groupCreations[request.c_str()] = event;
    requestId = request;
    groupId = group;
    return chat.createPersonalGroupAnswer;
}

void HostMessenger::AnswerGroupCreation(const WideText& requestId, const WideText& groupId, const WideText& name,
                                        const WideList& ids) {
    m_groupCreations.erase(requestId.c_str());
    if (!m_sink) return;
    HostPersonalGroupAnswer answer;
    answer.done = 1;
    answer.resultKind = 1;
    answer.errorCode = chat.personalGroupError;
    answer.countA = chat.personalGroupNumbers[0];
    answer.countB = chat.personalGroupNumbers[1];
    answer.limitA = chat.personalGroupNumbers[2];
    answer.limitB = chat.personalGroupNumbers[3];
    answer.requestId = requestId;
    answer.groupId = groupId;
    answer.name = name;
    answer.memberIds = ids;
    HostSampleData::PersonalGroup group{groupId, name, {}, PersonalGroupJid(groupId)};
    for (const auto& id : ids) {
        const int32_t notAdded = chat.personalGroupRefused.count(Lower(id)) ? 1 : 0;
        answer.members.push_back({id, notAdded});
        if (!notAdded) group.members.push_back(id);
    }
    if (!answer.errorCode) m_data->personalGroups.push_back(group);
    Note("Event.PersonalGroupCreated", std::wstring(requestId.c_str()) + L"," + Num(answer.errorCode));
    m_sink->OnSessionMembersRaw(&answer);
}

// The group is named by its id or its jid. The change (`out`, the group's
// id) is answered after `pageAnswerDelayMs` as a members-removed answer
// (kind 4) carrying it as the request id, each removed member marked 1.
void HostMessenger::MoveContactsFromGroup(const WideList& ids, const WideText& groupId, WideText& out) {
    Note("Messenger.MoveContactsFromGroup", std::wstring(groupId.c_str()) + L"," + Join(ids));
    out = WideText();
    for (auto& group : m_data->personalGroups) {
        if (group.id.CompareNoCase(groupId) != 0 && group.jid.CompareNoCase(groupId) != 0) continue;
        WideList removed;
        for (const auto& id : ids)
            for (size_t i = group.members.size(); i-- > 0;)
                if (group.members[i].CompareNoCase(id) == 0) {
                    removed.push_back(group.members[i]);
                    group.members.erase(group.members.begin() + i);
                }
        if (removed.empty()) continue;
        out = group.id;
        const WideText request = group.id, id = group.id;
        m_webEvents.Post("PersonalGroupMembersRemoved", chat.pageAnswerDelayMs, [this, request, id, ids, removed]() {
            if (!m_sink) return;
            HostPersonalGroupAnswer answer;
            answer.done = 1;
            answer.resultKind = 4;
            answer.requestId = request;
            answer.groupId = id;
            answer.memberIds = ids;
            for (const WideText& member : removed) answer.members.push_back({member, 1});
            m_sink->OnSessionMembersRaw(&answer);
        });
    }
}

// Mention and contact candidates.

int HostMessenger::IsKnownId(const WideText& id, int a, int b) {
    Note("Messenger.IsKnownId", std::wstring(id.c_str()) + L"," + Num(a) + L"," + Num(b));
    if (id.IsEmpty()) return 0;
    return IsMyJid(id) || IndexedContact(id) || PersonBuddy(id) ? 1 : 0;
}

void HostMessenger::SearchChannels(const WideText& text, WideList& out) {
    Note("Messenger.SearchChannels", text.c_str());
    WideText wanted(text);
    wanted.MakeLower();
    for (int i = 0, n = GetGroupCount(); i < n; ++i) {
        IHostGroup* group = GetGroupAt(i);
        if (!group || !group->IsChannel()) continue;
        WideText name = group->GetName();
        name.MakeLower();
        if (wanted.IsEmpty() || name.str().find(wanted.str()) != std::wstring::npos) out.push_back(group->GetId());
    }
}

bool HostMessenger::SearchGroups(const WideText& text, WideList& out) {
    Note("Messenger.SearchGroups", text.c_str());
    if (!chat.searchesGroups) return false;
    WideText wanted(text);
    wanted.MakeLower();
    for (int i = 0, n = GetGroupCount(); i < n; ++i) {
        IHostGroup* group = GetGroupAt(i);
        if (!group) continue;
        WideText name = group->GetName();
        name.MakeLower();
        if (name.str().find(wanted.str()) != std::wstring::npos) out.push_back(group->GetId());
    }
    return true;
}

int HostMessenger::ResolveSessionPeer(const WideText& sessionId) {
    Note("Messenger.ResolveSessionPeer", sessionId.c_str());
    if (sessionId.IsEmpty() || GroupRecord(sessionId)) return 0;
    return chat.resolvePeerAnswer;
}

// A conversation's info panel.

ns_qumo_messager::qBuddyInfo* HostMessenger::MutableContact(const WideText& id) {
    const ns_qumo_messager::qBuddyInfo* c = id.IsEmpty() ? nullptr : IndexedContact(id);
    return c ? &m_data->contacts[c - m_data->contacts.data()] : nullptr;
}

int HostMessenger::CanAlertWhenAvailable(const WideText& id) {
    Note("Messenger.CanAlertWhenAvailable", id.c_str());
    return FlagOf(MutableContact(id), &ns_qumo_messager::qBuddyInfo::alertable);
}

int HostMessenger::SetContactSwitch(const WideText& id, const WideText& text, const WideText& key,
                                    const ns_qumo_messager::qBuddyInfo& record) {
    Note("Messenger.SetContactSwitch", std::wstring(id.c_str()) + L"," + text.c_str() + L"," + key.c_str() + L"," +
                                           record.jid.c_str());
    ns_qumo_messager::qBuddyInfo* c = MutableContact(id);
    // Adding a person (known but not a contact) with auto-accept puts them
    // into the messenger's type-50 group, announced as members added.
    ns_qumo_messager::qBuddyInfo* person = c ? nullptr : KnownRecord(id);
    if ((!c && !(person && key == L"AutoAccept")) || !chat.contactSwitchAnswer) return 0;
    if (key == L"AutoAccept") {
        if (c) c->autoAccept = 1;
        const WideText jid = c ? c->jid : person->jid;
        HostSampleData::BuddyGroup* group = ExtendedGroup(true);
        bool listed = false;
        for (const auto& member : group->members) listed = listed || member.CompareNoCase(jid) == 0;
        if (!listed) {
            group->members.push_back(jid);
            const WideText groupId = group->id;
            m_webEvents.Post("ExtendedGroupMembersAdded", chat.pageAnswerDelayMs, [this, groupId, jid]() {
                const WideList ids{jid};
                if (m_sink) m_sink->OnBuddyPairA(reinterpret_cast<INT_PTR>(&groupId), reinterpret_cast<INT_PTR>(&ids));
            });
        }
    }
    return chat.contactSwitchAnswer;
}

int HostMessenger::ClearContactSwitch(const WideText& id, const WideText& key) {
    Note("Messenger.ClearContactSwitch", std::wstring(id.c_str()) + L"," + key.c_str());
    ns_qumo_messager::qBuddyInfo* c = MutableContact(id);
    if (!c || !chat.contactSwitchAnswer) return 0;
    if (key == L"AutoAccept") {
        c->autoAccept = 0;
        if (HostSampleData::BuddyGroup* group = ExtendedGroup(false)) {
            auto& members = group->members;
            for (size_t i = members.size(); i-- > 0;)
                if (members[i].CompareNoCase(c->jid) == 0) members.erase(members.begin() + static_cast<long>(i));
        }
    }
    return chat.contactSwitchAnswer;
}

int HostMessenger::IsAutoAccepting(const WideText& id) {
    Note("Messenger.IsAutoAccepting", id.c_str());
    return FlagOf(MutableContact(id), &ns_qumo_messager::qBuddyInfo::autoAccept);
}

int HostMessenger::UnblockContacts(const WideList& ids) {
    Note("Messenger.UnblockContacts", Join(ids));
    if (ids.empty() || !chat.unblockAnswer) return 0;
    for (const WideText& id : ids) {
        if (ns_qumo_messager::qBuddyInfo* c = MutableContact(id)) c->blocked = 0;
        auto& loose = chat.blockedWithoutContact;
        for (size_t i = loose.size(); i-- > 0;)
            if (loose[i].CompareNoCase(id) == 0) loose.erase(loose.begin() + static_cast<long>(i));
    }
    return chat.unblockAnswer;
}

void HostMessenger::GetBlockedBuddyJids(WideList& out) {
    if (Logging()) Note("Messenger.GetBlockedBuddyJids");
    out.clear();
    for (const ns_qumo_messager::qBuddyInfo& c : m_data->contacts)
        if (c.blocked) out.push_back(c.jid);
    out.insert(out.end(), chat.blockedWithoutContact.begin(), chat.blockedWithoutContact.end());
}

int HostMessenger::CanFlagSession(const WideText& id) {
    Note("Messenger.CanFlagSession", id.c_str());
    return FlagOf(MutableContact(id), &ns_qumo_messager::qBuddyInfo::flaggable);
}

INT_PTR HostMessenger::RequestBuddyDetails(const WideText& id, WideText& requestId) {
    Note("Messenger.RequestBuddyDetails", id.c_str());
    if (id.IsEmpty() || !chat.buddyDetailsAnswer) return 0;
    const WideText request((L"buddy-details-" + Num(++m_nextPageRequest)).c_str());
    const WideText buddy = id;
    if (!m_webEvents.Post("BuddyDetails", chat.pageAnswerDelayMs, [this, request, buddy]() {
            AnswerBuddyDetails(request, buddy);
        }))
        return 0;
    requestId = request;
    return 1;
}

void HostMessenger::AnswerBuddyDetails(const WideText& requestId, const WideText& id) {
    if (!m_sink) return;
    ns_qumo_messager::qFileShareRecord answer;
    FileShareRecord& details = answer.share;
    // The result, then request id, contact id, name, phone, title, e-mail.
    const ns_qumo_messager::qBuddyInfo* c = MutableContact(id);
    details.kind = c ? 0 : 1;
    details.texts[0] = requestId;
    details.texts[1] = id;
    if (c) {
        details.texts[2] = c->name;
        details.texts[3] = c->phone;
        details.texts[4] = c->title;
        details.texts[5] = c->email;
    }
    Note("Event.BuddyDetails", std::wstring(requestId.c_str()) + L"," + id.c_str());
    m_sink->OnFileShareRecord(&answer);
}

INT_PTR HostMessenger::RemoveSessionMembers(const WideText& sessionId, const WideList& ids) {
    Note("Messenger.RemoveSessionMembers", std::wstring(sessionId.c_str()) + L"," + Join(ids));
    ns_qumo_messager::qGroupInfo* group = GroupRecord(sessionId);
    if (!group || ids.empty() || !chat.removeMembersAnswer) return 0;
    auto& members = group->members;
    for (const WideText& id : ids)
        for (auto it = members.begin(); it != members.end();)
            it = it->CompareNoCase(id) == 0 ? members.erase(it) : it + 1;
    // Every member hears of the removal (notification 123).
    PostGroupMembersEvent("GroupMembersRemoved", 1, group->id, ids);
    return chat.removeMembersAnswer;
}

// Adds the ids a personal group (by id or jid) does not hold yet; `out` is
// the group's id when one was added. Groups in `chat.customGroupRefused`
// (by lower-case id) refuse.
int HostMessenger::AddContactsToGroup(const WideList& ids, const WideText& groupId, WideText& out) {
    Note("Messenger.AddContactsToGroup", std::wstring(groupId.c_str()) + L"," + Join(ids));
    out = WideText();
    if (chat.customGroupRefused.count(Lower(groupId))) return 0;
    for (auto& group : m_data->personalGroups) {
        if (group.id.CompareNoCase(groupId) != 0 && group.jid.CompareNoCase(groupId) != 0) continue;
        for (const auto& id : ids) {
            bool held = false;
            for (const auto& member : group.members) held = held || member.CompareNoCase(id) == 0;
            if (held) continue;
            group.members.push_back(id);
            out = group.id;
        }
        return 1;
    }
    return 0;
}

int HostMessenger::MoveContactsBetweenGroups(const WideList& ids, const WideText& fromGroupId,
                                             const WideText& toGroupId) {
    Note("Messenger.MoveContactsBetweenGroups",
         std::wstring(fromGroupId.c_str()) + L"," + toGroupId.c_str() + L"," + Join(ids));
    if (chat.customGroupRefused.count(Lower(toGroupId))) return 0;
    HostSampleData::PersonalGroup* from = nullptr;
    HostSampleData::PersonalGroup* to = nullptr;
    for (auto& group : m_data->personalGroups) {
        if (group.id.CompareNoCase(fromGroupId) == 0 || group.jid.CompareNoCase(fromGroupId) == 0) from = &group;
        if (group.id.CompareNoCase(toGroupId) == 0 || group.jid.CompareNoCase(toGroupId) == 0) to = &group;
    }
    if (!from || !to) return 0;
    for (const auto& id : ids) {
        for (size_t i = from->members.size(); i-- > 0;)
            if (from->members[i].CompareNoCase(id) == 0) from->members.erase(from->members.begin() + i);
        bool held = false;
        for (const auto& member : to->members) held = held || member.CompareNoCase(id) == 0;
        if (!held) to->members.push_back(id);
    }
    return 1;
}
