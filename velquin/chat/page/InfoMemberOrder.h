#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"

// The order the info panel lists a group's members in: admins first, then
// the others; within each part members the messenger knows before those it
// does not, known ones by their sort text (display name, else e-mail
// address, else id) without case; members with equal texts (and the unknown
// ones) by id without case, so the order is total and does not depend on the
// order the host listed them in.
//
// A channel holds thousands of members, so the order is kept between builds:
// when a person changes, only that member is re-placed, and when the group's
// membership changes, only the members that came or went are. Changes are
// marked as they are reported and applied at the next read. UI thread only.
class InfoMemberOrder {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // What the order knows of one member.
    struct Member {
        Text id;
        Text key;  // the sort text, lower case (empty when not known)
        bool admin = false;
        bool known = false;
        uint32_t checked = 0;  // the membership check that last saw it
    };
    using Read = std::function<Member(const Text& id)>;

    // Whether `a` is listed before `b`.
    static bool Before(const Member& a, const Member& b);

    // Whether an order is kept for that group.
    bool IsKeptFor(const Text& groupId) const { return kept && groupId == group; }
    // Replaces the order by `members` of `groupId`, sorted (ids repeated
    // without case are kept once).
    void Reset(const Text& groupId, std::vector<Member> members);
    // Nothing kept: the next read sorts every member again.
    void Forget();

    // Puts a member in its place from what it is now (adds it when new).
    void Place(const Member& member);
    // Takes a member out; false when it was not in the order.
    bool Remove(const Text& id);
    // Checks the kept members against the group's list of ids: listed ids
    // that are new, or whose kept facts `changed` says are out of date, are
    // read and placed; kept members no longer listed are taken out.
    void Reconcile(const std::vector<Text>& listed, const std::function<bool(const Member&)>& changed,
                   const Read& read);
    bool Contains(const Text& id) const { return members.count(LowerId(id)) != 0; }
    // The kept facts of a member, or null.
    const Member* Find(const Text& id) const;

    // The member ids in order.
    const std::vector<Text>& Ids() const { return ids; }

    // Changes reported since the last read: one person (by id), or the
    // group's membership or admins (every member's place is then checked).
    void MarkPersonChanged(const Text& id) { changedPeople.insert(LowerId(id)); }
    void MarkMembershipChanged() { membershipChanged = true; }
    bool IsMembershipChanged() const { return membershipChanged; }
    // The people marked changed (lower-case ids), and the marks cleared.
    std::set<Text> TakeChanges();

    // Members a group change named as joined or left. A reload caused by
    // such a change checks only them (the caller checks the whole list when
    // the group's count then disagrees with the order's).
    void MarkMembersJoined(const std::vector<Text>& ids) { MarkNamed(ids, true); }
    void MarkMembersLeft(const std::vector<Text>& ids) { MarkNamed(ids, false); }
    bool HasNamedMembers() const { return !namedMembers.empty(); }
    // Places the members named joined and takes out those named left;
    // false when none were named. The marks are cleared.
    bool ApplyNamedMembers(const Read& read);

private:
    static Text LowerId(const Text& id);
    void MarkNamed(const std::vector<Text>& ids, bool joined);
    // The position of a kept member in `order`.
    size_t PositionOf(const Member& member) const;

    Text group;
    bool kept = false;
    struct Hash {
        size_t operator()(const Text& text) const {
            return std::hash<std::wstring_view>()(std::wstring_view(text.c_str(), static_cast<size_t>(text.GetLength())));
        }
    };
    // Facts by lower-case id; `order` points into it (its elements stay put).
    std::unordered_map<Text, Member, Hash> members;
    uint32_t check = 0;
    std::vector<const Member*> order;
    std::vector<Text> ids;
    std::set<Text> changedPeople;
    // Named members by lower-case id: the id as named, and whether it joined
    // (the last change named wins).
    std::map<Text, std::pair<Text, bool>> namedMembers;
    bool membershipChanged = false;
};
