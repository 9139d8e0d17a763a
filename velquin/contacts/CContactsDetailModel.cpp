#include "contacts/CContactsDetailModel.h"

#include <algorithm>
#include <set>

#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

struct NamedMember {
    WideText jid;
    WideText name;  // lower case
};

WideText MemberSortName(ns_qumo_messager::IQumoMessenger* messenger, const WideText& jid) {
    IHostBuddy* buddy = messenger->FindBuddy(jid, 0, 0);
    WideText name = buddy ? buddy->GetDisplayName() : WideText();
    if (name.IsEmpty() && buddy) name = buddy->GetEmail();
    if (name.IsEmpty()) name = jid;
    return name.MakeLower();
}

void SortByName(std::vector<NamedMember>& members) {
    if (members.size() < 2) return;
    std::stable_sort(members.begin(), members.end(), [](const NamedMember& a, const NamedMember& b) {
        return wcscmp(a.name.c_str(), b.name.c_str()) < 0;
    });
}

}  // namespace

bool IsChannelManager(IHostGroup* group, const WideText& memberJid, const WideText& myJid) {
    if (!group || memberJid.IsEmpty()) return false;
    // The user also counts by the channel's own owner and administrator flags.
    if (!myJid.IsEmpty() && memberJid.CompareNoCase(myJid) == 0 && (group->AmIOwner() || group->AmIAdmin()))
        return true;
    if (memberJid.CompareNoCase(group->GetOwnerJid()) == 0) return true;
    HostTextList admins;
    group->GetAdmins(admins);
    return std::any_of(admins.begin(), admins.end(),
                       [&](const WideText& admin) { return admin.CompareNoCase(memberJid) == 0; });
}

void CContactsDetailModel::SetContactJid(const WideText& jid) {
    if (jid.CompareNoCase(contactJid) != 0) contactJid = jid;
}

void CContactsDetailModel::SetChannelId(const WideText& id) {
    if (id.CompareNoCase(channelId) == 0) return;
    channelId = id;
    LoadChannelMembers(channelId, channelMemberJids);
}

void CContactsDetailModel::LoadChannelMembers(const WideText& id, std::vector<WideText>& out) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostGroup* group = id.IsEmpty() || !messenger ? nullptr : messenger->GetGroup(id);
    if (!group) return;
    out.clear();
    IHVPTAppAPI* host = GetHostAppAPI();
    if (IHVGroupMemberReader* reader = host ? host->GetGroupMemberReader() : nullptr) reader->LoadMembers(id);
    IHostBuddy* myself = messenger->GetMyself();
    const WideText me = myself ? myself->GetJid() : WideText();
    std::vector<NamedMember> managers, others;
    std::set<std::wstring> seen;
    const int count = group->GetMemberCount();
    for (int i = 0; i < count; ++i) {
        const WideText jid = group->GetMemberAt(i);
        WideText key(jid);
        if (jid.IsEmpty() || !seen.insert(key.MakeLower().c_str()).second) continue;
        NamedMember member{jid, MemberSortName(messenger, jid)};
        (IsChannelManager(group, jid, me) ? managers : others).push_back(member);
    }
    SortByName(managers);
    SortByName(others);
    for (const auto* part : {&managers, &others})
        for (const NamedMember& member : *part) out.push_back(member.jid);
}

IHostBuddy* CContactsDetailModel::GetMemberBuddyAt(const std::vector<WideText>& list, int index) const {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger ? messenger->FindBuddy(list[index], 0, 0) : nullptr;
}

IHostBuddy* CContactsDetailModel::FindShownBuddy() const {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger && !contactJid.IsEmpty() ? messenger->FindBuddy(contactJid, 0, 0) : nullptr;
}

IHostGroup* CContactsDetailModel::FindShownChannel() const {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger && !channelId.IsEmpty() ? messenger->GetGroup(channelId) : nullptr;
}
