// The kept member order of the info panel: members re-placed one at a time
// must end where a full sort of the same members puts them.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "chat/page/InfoMemberOrder.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
using Member = InfoMemberOrder::Member;

Member M(const wchar_t* id, const wchar_t* key, bool admin = false, bool known = true) {
    Member member;
    member.id = id;
    member.key = key;
    member.admin = admin;
    member.known = known;
    return member;
}

std::vector<std::string> Narrow(const std::vector<Text>& ids) {
    std::vector<std::string> out;
    for (const Text& id : ids) out.emplace_back(id.c_str(), id.c_str() + id.GetLength());
    return out;
}

TEST(InfoMemberOrder, AdminsThenKnownByTextThenUnknownWithTiesById) {
    InfoMemberOrder order;
    order.Reset(L"g", {M(L"d", L"bea"), M(L"B", L"", false, false), M(L"c", L"amy"), M(L"a", L"", false, false),
                       M(L"z", L"zoe", true), M(L"e", L"bea"), M(L"y", L"ann", true), M(L"D", L"dup")});
    EXPECT_EQ(Narrow(order.Ids()), (std::vector<std::string>{"y", "z", "c", "d", "e", "a", "B"}));
    EXPECT_TRUE(order.IsKeptFor(L"g"));
    EXPECT_FALSE(order.IsKeptFor(L"h"));
    order.Forget();
    EXPECT_FALSE(order.IsKeptFor(L"g"));
    EXPECT_TRUE(order.Ids().empty());
}

// Random renames, admin changes, members becoming known or unknown, coming
// and going: after each, the kept order equals a fresh sort of the same
// members.
TEST(InfoMemberOrder, PlacingOneMemberAtATimeMatchesAFullSort) {
    std::mt19937 random(20261215);
    const wchar_t* keys[] = {L"amy", L"bea", L"bea", L"cy", L"dan", L"", L"eve"};
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto randomMember = [&](int number) {
        wchar_t id[32];
        swprintf(id, 32, number % 5 == 0 ? L"M%03d" : L"m%03d", number);
        return M(id, keys[pick(7)], pick(6) == 0, pick(8) != 0);
    };
    std::map<int, Member> facts;
    for (int i = 0; i < 60; ++i) facts[i] = randomMember(i);
    auto all = [&] {
        std::vector<Member> list;
        for (const auto& entry : facts) list.push_back(entry.second);
        return list;
    };
    InfoMemberOrder kept;
    kept.Reset(L"g", all());
    for (int step = 0; step < 400; ++step) {
        const int number = pick(80);
        const int change = pick(5);
        const auto it = facts.find(number);
        if (it == facts.end() || change == 0) {
            facts[number] = randomMember(number);  // joins, or changes wholesale
            kept.Place(facts[number]);
        } else if (change == 1) {
            EXPECT_TRUE(kept.Remove(it->second.id));
            facts.erase(it);
        } else {
            Member& member = it->second;
            if (change == 2) member.key = keys[pick(7)];
            if (change == 3) member.admin = !member.admin;
            if (change == 4) member.known = !member.known;
            kept.Place(member);
        }
        InfoMemberOrder fresh;
        fresh.Reset(L"g", all());
        ASSERT_EQ(Narrow(kept.Ids()), Narrow(fresh.Ids())) << "step " << step;
    }
    EXPECT_FALSE(kept.Remove(L"nobody"));
}

// Checking against the group's list: new ids are read and placed, ids no
// longer listed go, ids whose facts changed are read again, the others are
// left alone (not read).
TEST(InfoMemberOrder, ReconcilingReadsOnlyWhatCameOrChanged) {
    InfoMemberOrder order;
    order.Reset(L"g", {M(L"a", L"amy"), M(L"b", L"bea"), M(L"c", L"cy"), M(L"d", L"dan")});
    std::map<std::wstring, Member> now{{L"a", M(L"a", L"amy")}, {L"c", M(L"c", L"cy", true)},
                                       {L"d", M(L"d", L"dan")}, {L"e", M(L"e", L"al")}};
    std::vector<std::string> read;
    order.Reconcile({L"A", L"c", L"d", L"e", L"e", L""},
                    [&](const Member& kept) { return kept.admin != now.at(kept.id.c_str()).admin; },
                    [&](const Text& id) {
                        read.push_back(Narrow({id})[0]);
                        return now.at(id.c_str());
                    });
    EXPECT_EQ(read, (std::vector<std::string>{"c", "e"}));
    EXPECT_EQ(Narrow(order.Ids()), (std::vector<std::string>{"c", "e", "a", "d"}));
}

// Marks are collected until the next read takes them.
TEST(InfoMemberOrder, ChangesAreMarkedUntilTaken) {
    InfoMemberOrder order;
    order.Reset(L"g", {M(L"Ann", L"ann")});
    order.MarkPersonChanged(L"ANN");
    order.MarkPersonChanged(L"bob");
    order.MarkMembershipChanged();
    EXPECT_TRUE(order.IsMembershipChanged());
    EXPECT_EQ(order.TakeChanges(), (std::set<Text>{L"ann", L"bob"}));
    EXPECT_FALSE(order.IsMembershipChanged());
    EXPECT_TRUE(order.TakeChanges().empty());
    ASSERT_NE(order.Find(L"ANN"), nullptr);
    EXPECT_EQ(std::wstring(order.Find(L"ANN")->id.c_str()), L"Ann");
}

// Members a group change named: those named joined are read and placed,
// those named left taken out (the last change named for an id wins), no
// other member is read; the marks go once applied or forgotten.
TEST(InfoMemberOrder, NamedMembersAreTheOnlyOnesReadAndPlaced) {
    InfoMemberOrder order;
    order.Reset(L"g", {M(L"a", L"amy"), M(L"b", L"bea"), M(L"c", L"cy")});
    std::map<std::wstring, Member> now{{L"d", M(L"d", L"al")}, {L"E", M(L"E", L"zed", true)}, {L"f", M(L"f", L"")}};
    std::vector<std::string> read;
    const InfoMemberOrder::Read reader = [&](const Text& id) {
        read.push_back(Narrow({id})[0]);
        return now.at(id.c_str());
    };
    EXPECT_FALSE(order.ApplyNamedMembers(reader));
    order.MarkMembersJoined({L"d", L"E", L"", L"f"});
    order.MarkMembersLeft({L"B", L"f", L"nobody"});
    EXPECT_TRUE(order.HasNamedMembers());
    EXPECT_TRUE(order.ApplyNamedMembers(reader));
    EXPECT_EQ(read, (std::vector<std::string>{"d", "E"}));
    EXPECT_EQ(Narrow(order.Ids()), (std::vector<std::string>{"E", "d", "a", "c"}));
    EXPECT_FALSE(order.HasNamedMembers());
    order.MarkMembersJoined({L"f"});
    order.Forget();
    EXPECT_FALSE(order.HasNamedMembers());
}

}  // namespace
