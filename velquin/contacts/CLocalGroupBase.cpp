#include "contacts/CLocalGroupBase.h"

#include <algorithm>
#include <cstdint>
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

// Known names sort in code-unit order of their lower-case forms (the order
// of a comparison without case); unknown ids after all of them. The first
// twelve code units of a name (most names, whole) are packed into three
// numbers that compare in the same order, so most comparisons never read
// the text.
constexpr int kHeadParts = 3;
constexpr size_t kHeadUnits = 4 * kHeadParts;

struct SortKey {
    bool known = false;
    uint64_t head[kHeadParts] = {};
    HostText name;  // lower case
};

void PackHead(SortKey& key) {
    const wchar_t* text = key.name.c_str();
    for (uint64_t& part : key.head) {
        for (int i = 0; i < 4; ++i) {
            part = (part << 16) | static_cast<uint16_t>(*text);
            if (*text) ++text;
        }
    }
}

// Below, equal or above zero as `a` sorts before, with or after `b`.
int CompareKeys(const SortKey& a, const SortKey& b) {
    if (!a.known || !b.known) return (b.known ? 1 : 0) - (a.known ? 1 : 0);
    for (int i = 0; i < kHeadParts; ++i)
        if (a.head[i] != b.head[i]) return a.head[i] < b.head[i] ? -1 : 1;
    // Equal heads: a name shorter than the head ends inside it, and so does
    // the other.
    if ((a.head[kHeadParts - 1] & 0xFFFF) == 0) return 0;
    const wchar_t* x = a.name.c_str() + kHeadUnits;
    const wchar_t* y = b.name.c_str() + kHeadUnits;
    while (*x && *x == *y) ++x, ++y;
    return static_cast<int>(static_cast<uint16_t>(*x)) - static_cast<int>(static_cast<uint16_t>(*y));
}

SortKey KeyOf(ns_qumo_messager::IQumoMessenger* messenger, const HostText& id) {
    SortKey key;
    key.known = SortName(messenger, id, key.name);
    if (key.known) PackHead(key);
    return key;
}

bool SortsBefore(const SortKey& a, const SortKey& b) { return CompareKeys(a, b) < 0; }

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

const HostText& IdText(const HostText& id) { return id; }
const HostText& IdText(const HostText* id) { return *id; }

// Sorts a list of ids (texts or references to them) by the name order.
template <typename Id>
void SortByBuddyName(std::vector<Id>& ids) {
    if (ids.size() < 2) return;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    std::vector<SortKey> keys;
    keys.reserve(ids.size());
    for (const Id& id : ids) keys.push_back(KeyOf(messenger, IdText(id)));
    // The heads sort beside their indexes; only equal heads read the keys.
    // Equal names keep their order.
    struct Entry {
        uint64_t head[kHeadParts];
        size_t index;
    };
    std::vector<Entry> order;
    order.reserve(ids.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].known) continue;
        Entry entry{{}, i};
        std::copy(keys[i].head, keys[i].head + kHeadParts, entry.head);
        order.push_back(entry);
    }
    std::sort(order.begin(), order.end(), [&keys](const Entry& a, const Entry& b) {
        for (int i = 0; i < kHeadParts; ++i)
            if (a.head[i] != b.head[i]) return a.head[i] < b.head[i];
        const int byName = CompareKeys(keys[a.index], keys[b.index]);
        return byName ? byName < 0 : a.index < b.index;
    });
    std::vector<Id> sorted;
    sorted.reserve(ids.size());
    for (const Entry& entry : order) sorted.push_back(std::move(ids[entry.index]));
    for (size_t i = 0; i < keys.size(); ++i)
        if (!keys[i].known) sorted.push_back(std::move(ids[i]));
    ids.swap(sorted);
}

IHostBuddy* BuddyOf(const HostText& id) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
}

}  // namespace

void SortIdsByBuddyName(std::vector<HostText>& ids) { SortByBuddyName(ids); }

HostText CLocalGroupBase::GetMemberAt(int index) {
    return index >= 0 && index < static_cast<int>(ids.size()) ? ids[index] : HostText();
}

int CLocalGroupBase::Contains(const HostText& jid) {
    return std::find(ids.begin(), ids.end(), jid) != ids.end() ? 1 : 0;
}

IHostBuddy* CLocalGroupBase::GetBuddyAt(int index) {
    return index >= 0 && index < static_cast<int>(ids.size()) ? BuddyOf(ids[index]) : nullptr;
}

HostText CCompanyGroup::GetMemberAt(int index) {
    if (index < 0 || index >= GetMemberCount()) return HostText();
    Arrange();
    return *order_[static_cast<size_t>(index)];
}

int CCompanyGroup::Contains(const HostText& jid) { return all_.count(jid) ? 1 : 0; }

IHostBuddy* CCompanyGroup::GetBuddyAt(int index) {
    if (index < 0 || index >= GetMemberCount()) return nullptr;
    Arrange();
    return BuddyOf(*order_[static_cast<size_t>(index)]);
}

void CCompanyGroup::Reload(int flag) {
    order_.clear();
    all_.clear();
    listed_ = true;
    sortDue_ = false;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger) return;
    messenger->GetCompanyBuddyIds(all_);
    listed_ = false;
    sortDue_ = flag != 0;
    name = LoadResString(CompanyGroupNameId(messenger));
    mode = messenger->IsLargeDirectory();
}

void CCompanyGroup::Arrange() {
    if (!listed_) {
        // In the set's order: ascending by code units.
        order_.reserve(all_.size());
        for (const HostText& id : all_) order_.push_back(&id);
        listed_ = true;
    }
    if (sortDue_) {
        sortDue_ = false;
        SortByBuddyName(order_);
    }
}

void CCompanyGroup::InsertSorted(const std::vector<HostText>& newIds) {
    Arrange();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    for (const HostText& id : newIds) {
        const auto added = all_.insert(id);
        if (!added.second) continue;
        const SortKey key = KeyOf(messenger, id);
        // After every id whose name does not sort after the new one.
        size_t low = 0, high = order_.size();
        while (low < high) {
            const size_t mid = low + (high - low) / 2;
            if (SortsBefore(key, KeyOf(messenger, *order_[mid]))) high = mid;
            else low = mid + 1;
        }
        order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(low), &*added.first);
    }
}

void CCompanyGroup::RemoveIds(const std::vector<HostText>& gone) {
    if (gone.empty()) return;
    const std::set<HostText> drop(gone.begin(), gone.end());
    order_.erase(std::remove_if(order_.begin(), order_.end(), [&](const HostText* id) { return drop.count(*id) != 0; }),
                 order_.end());
    for (const HostText& id : drop) all_.erase(id);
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
