#include "contacts/CLocalGroupBase.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "chat/services/ContactRequestParty.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

// An id as a key that ignores case: the messenger knows ids without regard
// to it, so ids differing only in case name one member.
HostText IdKey(const HostText& id) {
    HostText key(id);
    key.MakeLower();
    return key;
}

// The name a buddy sorts by, lower-cased: display name, else e-mail, else
// jid. False when the messenger does not know the id.
bool SortName(ns_qumo_messager::IQumoMessenger* messenger, const HostText& id, HostText& out) {
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
    if (!buddy) return false;
    out = buddy->GetDisplayName();
    if (out.IsEmpty()) out = buddy->GetEmail();
    if (out.IsEmpty()) out = buddy->GetJid();
    out.MakeLower();
    return true;
}

struct SortKey {
    bool known = false;
    HostText name;  // lower case
};

// Known names in code-unit order of their lower-case forms (the order of a
// comparison without case); unknown ids after all of them.
bool SortsBefore(const SortKey& a, const SortKey& b) {
    if (!a.known || !b.known) return a.known && !b.known;
    return wcscmp(a.name.c_str(), b.name.c_str()) < 0;
}

SortKey KeyOf(ns_qumo_messager::IQumoMessenger* messenger, const HostText& id) {
    SortKey key;
    key.known = SortName(messenger, id, key.name);
    return key;
}

bool HasMembers(IHostBuddyGroup* group) { return group && group->GetMemberCount() > 0; }

// The company group's name, from which kinds of contacts the messenger's
// groups hold: A type 1 or 2, B type 0, C type 5.
int CompanyGroupNameId(ns_qumo_messager::IQumoMessenger* messenger) {
    bool a = false, b = false, c = false;
    const int count = messenger->GetBuddyGroupCount();
    for (int i = 0; i < count; ++i) {
        IHostBuddyGroup* group = messenger->GetBuddyGroupAt(i);
        if (!HasMembers(group)) continue;
        const int type = group->GetType();
        a = a || type == 1 || type == 2;
        b = b || type == 0;
        c = c || type == 5;
    }
    if (a) return b ? (c ? 2709 : 2708) : (c ? 2715 : 2708);
    return b ? (c ? 2718 : 1074) : (c ? 2713 : 1074);
}

}  // namespace

void SortIdsByBuddyName(std::vector<HostText>& ids) {
    if (ids.size() < 2) return;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    std::vector<SortKey> keys;
    keys.reserve(ids.size());
    for (const HostText& id : ids) keys.push_back(KeyOf(messenger, id));
    std::vector<size_t> order(ids.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return SortsBefore(keys[a], keys[b]); });
    std::vector<HostText> sorted;
    sorted.reserve(ids.size());
    for (size_t i : order) sorted.push_back(std::move(ids[i]));
    ids.swap(sorted);
}

HostText CLocalGroupBase::GetMemberAt(int index) {
    return index >= 0 && index < static_cast<int>(ids.size()) ? ids[index] : HostText();
}

int CLocalGroupBase::Contains(const HostText& jid) {
    return std::find(ids.begin(), ids.end(), jid) != ids.end() ? 1 : 0;
}

IHostBuddy* CLocalGroupBase::GetBuddyAt(int index) {
    if (index < 0 || index >= static_cast<int>(ids.size())) return nullptr;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger ? messenger->FindBuddy(ids[index], 0, 0) : nullptr;
}

void CCompanyGroup::Reload(int flag) {
    ids.clear();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger) return;
    std::set<HostText> all;
    messenger->GetCompanyBuddyIds(all);
    // The ids move out of the messenger's set: 50,000 copies would cost
    // more than the rest of a reload.
    ids.reserve(all.size());
    while (!all.empty()) ids.push_back(std::move(all.extract(all.begin()).value()));
    if (flag) SortIdsByBuddyName(ids);
    name = LoadResString(CompanyGroupNameId(messenger));
    mode = messenger->IsLargeDirectory();
}

void CCompanyGroup::InsertSorted(const std::vector<HostText>& newIds) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    for (const HostText& id : newIds) {
        const SortKey key = KeyOf(messenger, id);
        // After every id whose name does not sort after the new one.
        size_t low = 0, high = ids.size();
        while (low < high) {
            const size_t mid = low + (high - low) / 2;
            if (SortsBefore(key, KeyOf(messenger, ids[mid]))) high = mid;
            else low = mid + 1;
        }
        ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(low), id);
    }
}

void CCompanyGroup::RemoveIds(const std::vector<HostText>& gone) {
    if (gone.empty()) return;
    const std::set<HostText> drop(gone.begin(), gone.end());
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&](const HostText& id) { return drop.count(id) != 0; }),
              ids.end());
}

CBuddyRequestGroup::CBuddyRequestGroup() { name = LoadResString(20373); }

void CBuddyRequestGroup::Reload(int /*flag*/) {
    ids.clear();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger) return;
    std::set<HostText> added;  // keys without case
    const int count = messenger->GetContactRequestCount();
    for (int i = 0; i < count; ++i) {
        IHostContactRequest* request = messenger->GetContactRequestAt(i);
        // Received (type 0) and still waiting (status 0).
        if (!request || request->GetDirection() != 0 || request->GetState() != 0) continue;
        // The party by its first id, or its second when the first is empty
        // or unknown to the messenger.
        HostText id;
        if (!FindRequestParty(messenger, request, &id) || added.count(IdKey(id))) continue;
        added.insert(IdKey(id));
        ids.push_back(id);
    }
}

CStarredGroup::CStarredGroup() { name = LoadResString(33101); }

void CStarredGroup::Reload(int /*flag*/) {
    ids.clear();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger) return;
    std::vector<HostText> starred;
    if (!messenger->GetStarredList(starred) || starred.empty()) return;
    IHostBuddy* myself = messenger->GetMyself();
    const HostText me = myself ? myself->GetJid() : HostText();
    // An id the messenger lists twice, in any case, is one member.
    std::set<HostText> added;
    for (const HostText& id : starred) {
        if (!me.IsEmpty() && id.CompareNoCase(me) == 0) continue;
        if (!added.count(IdKey(id)) && messenger->FindBuddy(id, 0, 0)) {
            added.insert(IdKey(id));
            ids.push_back(id);
        }
    }
    SortIdsByBuddyName(ids);
}

CRoomSystemFakeGroup::CRoomSystemFakeGroup() { name = LoadResString(64111); }

void CRoomSystemFakeGroup::Reload(int /*flag*/) {
    ids.clear();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (messenger) messenger->GetRoomSystems(ids);
}
