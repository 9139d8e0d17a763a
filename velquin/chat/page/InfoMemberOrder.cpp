#include "chat/page/InfoMemberOrder.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace {

bool BeforeByPointer(const InfoMemberOrder::Member* a, const InfoMemberOrder::Member* b) {
    return InfoMemberOrder::Before(*a, *b);
}

}  // namespace

bool InfoMemberOrder::Before(const Member& a, const Member& b) {
    if (a.admin != b.admin) return a.admin;
    if (a.known != b.known) return a.known;
    if (a.known) {
        const int byKey = wcscmp(a.key.c_str(), b.key.c_str());
        if (byKey != 0) return byKey < 0;
    }
    return a.id.CompareNoCase(b.id) < 0;
}

InfoMemberOrder::Text InfoMemberOrder::LowerId(const Text& id) {
    Text lower(id);
    lower.MakeLower();
    return lower;
}

void InfoMemberOrder::Reset(const Text& groupId, std::vector<Member> list) {
    Forget();
    group = groupId;
    kept = true;
    order.reserve(list.size());
    members.reserve(list.size());
    for (Member& member : list) {
        if (member.id.IsEmpty()) continue;
        const auto added = members.emplace(LowerId(member.id), std::move(member));
        if (added.second) order.push_back(&added.first->second);
    }
    std::sort(order.begin(), order.end(), BeforeByPointer);
    ids.reserve(order.size());
    for (const Member* member : order) ids.push_back(member->id);
}

void InfoMemberOrder::Forget() {
    kept = false;
    group = Text();
    members.clear();
    order.clear();
    ids.clear();
    changedPeople.clear();
    namedMembers.clear();
    membershipChanged = false;
}

size_t InfoMemberOrder::PositionOf(const Member& member) const {
    return static_cast<size_t>(std::lower_bound(order.begin(), order.end(), &member, BeforeByPointer) - order.begin());
}

bool InfoMemberOrder::Remove(const Text& id) {
    const auto it = members.find(LowerId(id));
    if (it == members.end()) return false;
    const size_t at = PositionOf(it->second);
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(at));
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
    members.erase(it);
    return true;
}

void InfoMemberOrder::Place(const Member& member) {
    if (member.id.IsEmpty()) return;
    Remove(member.id);
    const auto added = members.emplace(LowerId(member.id), member);
    added.first->second.checked = check;
    const size_t at = PositionOf(added.first->second);
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), &added.first->second);
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at), member.id);
}

void InfoMemberOrder::Reconcile(const std::vector<Text>& listed, const std::function<bool(const Member&)>& changed,
                                const Read& read) {
    ++check;
    for (const Text& id : listed) {
        if (id.IsEmpty()) continue;
        const auto it = members.find(LowerId(id));
        if (it == members.end() || changed(it->second))
            Place(read(id));
        else
            it->second.checked = check;
    }
    std::vector<Text> gone;
    for (const Member* member : order)
        if (member->checked != check) gone.push_back(member->id);
    for (const Text& id : gone) Remove(id);
}

const InfoMemberOrder::Member* InfoMemberOrder::Find(const Text& id) const {
    const auto it = members.find(LowerId(id));
    return it == members.end() ? nullptr : &it->second;
}

std::set<InfoMemberOrder::Text> InfoMemberOrder::TakeChanges() {
    std::set<Text> changes;
    changes.swap(changedPeople);
    membershipChanged = false;
    return changes;
}

void InfoMemberOrder::MarkNamed(const std::vector<Text>& named, bool joined) {
    for (const Text& id : named)
        if (!id.IsEmpty()) namedMembers[LowerId(id)] = {id, joined};
}

bool InfoMemberOrder::ApplyNamedMembers(const Read& read) {
    if (namedMembers.empty()) return false;
    std::map<Text, std::pair<Text, bool>> named;
    named.swap(namedMembers);
    for (const auto& entry : named) {
        if (entry.second.second)
            Place(read(entry.second.first));
        else
            Remove(entry.second.first);
    }
    return true;
}
