// Managing a channel's members: adding, assigning administrators, handing
// the channel over, choosing a contact group's members, the member list and
// removal. A taken request changes the sample data and raises the group
// event a real service sends every member a moment later.
#include <algorithm>
#include <cwctype>

#include "host/HostMessenger.h"
#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerHostRecords.h"

namespace {

std::wstring JoinGroupIds(const std::vector<Cmm::CStringT<wchar_t>>& ids) {
    std::wstring out;
    for (const auto& id : ids) {
        if (!out.empty()) out += L";";
        out += id.c_str();
    }
    return out;
}

std::wstring LowerGroupText(const Cmm::CStringT<wchar_t>& text) {
    std::wstring out = text.c_str();
    for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(c));
    return out;
}

bool HoldsId(const std::vector<Cmm::CStringT<wchar_t>>& list, const Cmm::CStringT<wchar_t>& id) {
    return std::any_of(list.begin(), list.end(), [&id](const Cmm::CStringT<wchar_t>& one) {
        return one.CompareNoCase(id) == 0;
    });
}

}  // namespace

void HostMessenger::PostGroupMembersEvent(const char* event, int slot, const WideText& groupId, const WideList& ids) {
    m_mediaEvents.Post(event, chat.groupMembersDelayMs, [this, slot, groupId, ids]() {
        if (!UISink()) return;
        ns_qumo_messager::qGroupRecord record;
        record.texts[0] = m_data->user.jid;
        record.texts[1] = m_data->user.displayName;
        record.texts[2] = groupId;
        if (const ns_qumo_messager::qGroupInfo* group = GroupRecord(groupId)) record.texts[3] = group->name;
        for (const WideText& id : ids) {
            ns_qumo_messager::qGroupMember member;
            member.id = id;
            ns_qumo_messager::qBuddyInfo buddy;
            if (FindBuddy(id, buddy)) member.name = buddy.name;
            record.members.push_back(member);
        }
        switch (slot) {
        case 0: UISink()->OnGroupMembersRemoved(&record); break;  // members added (122)
        case 1: UISink()->OnGroupMembersChanged(&record); break;  // members removed (123)
        case 2: UISink()->OnGroupMemberChange(0, record.texts[0], groupId, 0, 0, 0, 0, 0, 0, 0); break;  // 119
        default: UISink()->OnGroupMembersListed(&record); break;  // owner changed (128)
        }
    });
}

INT_PTR HostMessenger::AddGroupMembers(const WideText& groupId, const WideList& ids) {
    Note("Messenger.AddGroupMembers", std::wstring(groupId.c_str()) + L"," + JoinGroupIds(ids));
    ns_qumo_messager::qGroupInfo* group = GroupRecord(groupId);
    if (!group || ids.empty() || !chat.groupMembersAnswer) return 0;
    WideList added;
    for (const WideText& id : ids) {
        if (id.IsEmpty() || HoldsId(group->members, id)) continue;
        group->members.push_back(id);
        added.push_back(id);
    }
    PostGroupMembersEvent("GroupMembersAdded", 0, group->id, added);
    return chat.groupMembersAnswer;
}

INT_PTR HostMessenger::AssignGroupMembers(const WideText& groupId, const WideList& ids) {
    Note("Messenger.AssignGroupMembers", std::wstring(groupId.c_str()) + L"," + JoinGroupIds(ids));
    ns_qumo_messager::qGroupInfo* group = GroupRecord(groupId);
    if (!group || ids.empty() || !chat.groupMembersAnswer) return 0;
    for (const WideText& id : ids)
        if (HoldsId(group->members, id) && !HoldsId(group->admins, id)) group->admins.push_back(id);
    PostGroupMembersEvent("GroupAdminsAssigned", 2, group->id, ids);
    return chat.groupMembersAnswer;
}

INT_PTR HostMessenger::HandOverGroup(const WideText& groupId, const WideList& ids) {
    Note("Messenger.HandOverGroup", std::wstring(groupId.c_str()) + L"," + JoinGroupIds(ids));
    ns_qumo_messager::qGroupInfo* group = GroupRecord(groupId);
    if (!group || ids.empty() || !chat.groupMembersAnswer) return 0;
    // The first chosen member owns the channel; all of them administer it.
    group->ownerJid = ids.front();
    for (const WideText& id : ids)
        if (HoldsId(group->members, id) && !HoldsId(group->admins, id)) group->admins.push_back(id);
    PostGroupMembersEvent("GroupHandedOver", 3, group->id, ids);
    return chat.groupMembersAnswer;
}

INT_PTR HostMessenger::SetChosenGroupMembers(const WideList& ids, const WideText& groupId, WideText& out) {
    Note("Messenger.SetChosenGroupMembers", std::wstring(groupId.c_str()) + L"," + JoinGroupIds(ids));
    out = WideText();
    if (ids.empty() || !chat.groupMembersAnswer) return 0;
    for (auto& group : m_data->personalGroups) {
        if (group.id.CompareNoCase(groupId) != 0 && group.jid.CompareNoCase(groupId) != 0) continue;
        WideList added;
        for (const WideText& id : ids) {
            if (id.IsEmpty() || HoldsId(group.members, id)) continue;
            group.members.push_back(id);
            added.push_back(id);
        }
        out = group.id;
        PostGroupMembersEvent("GroupMembersChosen", 0, groupId, added);
        return chat.groupMembersAnswer;
    }
    return 0;
}

bool HostMessenger::GetGroupMemberList(const WideText& groupId, WideText& name, WideList& ids) {
    ids.clear();
    if (const ns_qumo_messager::qGroupInfo* group = GroupRecord(groupId)) {
        name = group->name;
        ids = group->members;
        return true;
    }
    for (const auto& group : m_data->personalGroups) {
        if (group.id.CompareNoCase(groupId) != 0 && group.jid.CompareNoCase(groupId) != 0) continue;
        name = group.name;
        ids = group.members;
        return true;
    }
    return false;
}

int HostMessenger::IsBuddyExcluded(const WideText& jid) {
    return chat.excludedBuddies.count(LowerGroupText(jid)) ? 1 : 0;
}
