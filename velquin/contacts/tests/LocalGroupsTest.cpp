// The client's own contact groups over the in-memory messenger: what each
// lists, in which order, and what it answers as a group.
#include "ContactsModelFixture.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>
#include <utility>

#include "contacts/CLocalGroupBase.h"

namespace {

using namespace contactstest;

class LocalGroups : public ContactsModelFixture {};

TEST_F(LocalGroups, TheCompanyGroupIsNamedAfterTheKindsOfContactsTheMessengerHolds) {
    // Kinds: A a type 1 or 2 group with members, B type 0, C type 5. A group
    // without members does not count.
    struct Case {
        std::vector<int> filled, empty;
        int name;
    } cases[] = {
        {{1, 0, 5}, {}, 2709}, {{2, 0}, {}, 2708}, {{1, 5}, {}, 2715}, {{2}, {}, 2708},
        {{0, 5}, {}, 2718},    {{0}, {5}, 1074},   {{5}, {}, 2713},    {{}, {1, 0, 5}, 1074},
        {{61, 500}, {}, 1074},
    };
    for (const Case& c : cases) {
        Data().buddyGroups.clear();
        for (int type : c.filled) AddBuddyGroup(std::to_wstring(type).c_str(), type, Texts({L"a@x"}));
        for (int type : c.empty) AddBuddyGroup(L"empty", type, {});
        CCompanyGroup group;
        group.Reload(0);
        ASSERT_FALSE(LoadResString(c.name).IsEmpty()) << c.name;
        EXPECT_EQ(group.GetGroupName(), LoadResString(c.name)) << c.name;
    }
}

TEST_F(LocalGroups, TheCompanyGroupSortsByNameWithoutCaseAndTakesTheDirectoryMode) {
    AddColleague(L"b@x", L"bea");
    AddColleague(L"a@x", L"", L"Zed@x");  // no name: its e-mail
    AddColleague(L"c@x", L"Adam");
    AddColleague(L"d@x", L"");  // neither: its jid
    Data().contactsPage.largeDirectory = 1;
    CCompanyGroup group;
    group.Reload(0);
    // Unsorted: the set's order, by code units.
    EXPECT_EQ(Ids(&group), Texts({L"a@x", L"b@x", L"c@x", L"d@x"}));
    group.Reload(1);
    EXPECT_EQ(Ids(&group), Texts({L"c@x", L"b@x", L"d@x", L"a@x"}));
    EXPECT_EQ(group.GetType(), 100);
    EXPECT_EQ(group.GetGroupMode(), 1);
    Text id;
    group.GetGroupId(id);
    EXPECT_EQ(id, Text(L"company.qumo.201612.largegroup"));
}

TEST_F(LocalGroups, LongNamesAndIdsDifferingInCaseSortWithoutTrouble) {
    const std::wstring longName(10000, L'b');
    AddColleague(L"long@x", longName.c_str());
    AddColleague(L"a@x", L"A");
    AddColleague(L"A@x", L"c");
    AddColleague(L"e@x", L"");
    CCompanyGroup group;
    group.Reload(1);
    // The messenger knows ids without regard to case: both ids are listed,
    // each under the name of the one record it finds.
    EXPECT_EQ(Ids(&group), Texts({L"A@x", L"a@x", L"long@x", L"e@x"}));
}

TEST_F(LocalGroups, InsertedColleaguesGoAfterEqualNamesAndRemovalsKeepTheOrder) {
    AddColleague(L"a@x", L"Ann");
    AddColleague(L"c@x", L"Cid");
    CCompanyGroup group;
    group.Reload(1);
    AddColleague(L"a2@x", L"ANN");
    AddColleague(L"b@x", L"Bo");
    AddColleague(L"z@x", L"Zoe");
    // An id already listed, or given twice, is listed once.
    group.InsertSorted(Texts({L"a2@x", L"z@x", L"b@x", L"a@x", L"z@x"}));
    EXPECT_EQ(Ids(&group), Texts({L"a@x", L"a2@x", L"b@x", L"c@x", L"z@x"}));
    EXPECT_EQ(group.GetMemberCount(), 5);
    group.RemoveIds(Texts({L"B@x", L"c@x", L"missing@x", L"a@x"}));
    // Exact ids only: "B@x" is not "b@x".
    EXPECT_EQ(Ids(&group), Texts({L"a2@x", L"b@x", L"z@x"}));
}

TEST_F(LocalGroups, NamesSortByEveryCodeUnitOfTheirLowerCaseForms) {
    // Names around twelve code units (where one name may end and the other
    // go on), names equal up to a late unit, and units above 0x7FFF.
    const wchar_t* const names[] = {
        L"abcdefghijklm",   L"ABCDEFGHIJKL", L"abcdefghijklmnoq", L"abcdefghijklmnop", L"abcdefghijkl\u4E00",
        L"abcdefghijk",     L"\uE000",      L"\u4E00",          L"Zed",              L"abcdefghijklmnopqrstuvwxyz0",
        L"abcdefghijklmnopqrstuvwxyz",       L"\uAC00x",         L"b",                L"abcdefghijklZ",
    };
    std::vector<std::pair<std::wstring, Text>> expected;
    for (size_t i = 0; i < std::size(names); ++i) {
        wchar_t jid[32];
        swprintf(jid, 32, L"id%02zu@x", i);
        AddColleague(jid, names[i]);
        std::wstring lower(names[i]);
        for (wchar_t& c : lower) c = c < 0x80 ? static_cast<wchar_t>(towlower(c)) : c;
        expected.emplace_back(lower, Text(jid));
    }
    std::sort(expected.begin(), expected.end());
    TextList sorted;
    for (const auto& entry : expected) sorted.push_back(entry.second);
    CCompanyGroup group;
    group.Reload(1);
    EXPECT_EQ(Ids(&group), sorted);
}

TEST_F(LocalGroups, EveryUseAfterASortedReloadSeesTheSortedList) {
    AddColleague(L"a@x", L"Cid");
    AddColleague(L"b@x", L"Ann");
    AddColleague(L"c@x", L"Bo");
    CCompanyGroup group;
    group.Reload(1);
    // Count and membership first, then a buddy by position.
    EXPECT_EQ(group.GetMemberCount(), 3);
    EXPECT_EQ(group.Contains(L"c@x"), 1);
    EXPECT_EQ(group.Contains(L"C@x"), 0);
    ASSERT_NE(group.GetBuddyAt(0), nullptr);
    EXPECT_EQ(group.GetBuddyAt(0)->GetJid(), Text(L"b@x"));
    // Insertions and removals straight after a sorted reload.
    AddColleague(L"d@x", L"Al");
    group.Reload(1);
    group.InsertSorted(Texts({L"e@x"}));  // unknown: last
    EXPECT_EQ(Ids(&group), Texts({L"d@x", L"b@x", L"c@x", L"a@x", L"e@x"}));
    group.Reload(1);
    group.RemoveIds(Texts({L"b@x"}));
    EXPECT_EQ(Ids(&group), Texts({L"d@x", L"c@x", L"a@x"}));
    EXPECT_EQ(group.GetMemberCount(), 3);
    EXPECT_EQ(group.Contains(L"b@x"), 0);
    // Unsorted: the set's order.
    group.Reload(0);
    EXPECT_EQ(Ids(&group), Texts({L"a@x", L"b@x", L"c@x", L"d@x"}));
    EXPECT_EQ(group.GetMemberAt(4), Text());
    EXPECT_EQ(group.GetBuddyAt(-1), nullptr);
}

TEST_F(LocalGroups, TheRequestGroupListsWaitingReceivedRequestsOfKnownBuddiesOnce) {
    AddContact(L"lee@x", L"Lee");
    AddContact(L"mia@x", L"Mia");
    AddContact(L"sol@x", L"Sol");
    AddContact(L"kai@x", L"Kai");
    AddRequest(L"lee@x", 0, 0, 400);
    AddRequest(L"mia@x", 1, 0, 300);      // sent by the user
    AddRequest(L"sol@x", 0, 2, 200);      // declined
    AddRequest(L"ghost@x", 0, 0, 150);    // unknown to the messenger
    AddRequest(L"lee@x", 0, 0, 100);      // the same party again
    AddRequest(L"LEE@X", 0, 0, 75);       // and in capitals
    AddRequest(L"kai@x", 0, 0, 50);
    // Known only by the second id: listed by that id.
    AddContact(L"ivy@x", L"Ivy");
    AddRequest(L"", 0, 0, 40);
    Data().contactRequests.back().secondPartyId = L"ivy@x";
    AddRequest(L"old-id@elsewhere", 0, 0, 30);
    Data().contactRequests.back().secondPartyId = L"ivy@x";  // the same party again
    CBuddyRequestGroup group;
    group.Reload(1);
    EXPECT_EQ(Ids(&group), Texts({L"lee@x", L"kai@x", L"ivy@x"}));
    EXPECT_EQ(group.GetType(), 101);
    EXPECT_EQ(group.GetGroupName(), LoadResString(20373));
}

TEST_F(LocalGroups, TheStarredGroupLeavesOutTheUserInAnyCaseAndUnknownIds) {
    Data().user.jid = L"me@x";
    AddContact(L"me@x", L"Me");
    AddContact(L"zoe@x", L"zoe");
    AddContact(L"al@x", L"Al");
    Messenger().SetStarredForTest(Texts({L"zoe@x", L"ME@X", L"nobody@x", L"al@x", L"zoe@x", L"ZOE@X"}));
    CStarredGroup group;
    group.Reload(1);
    EXPECT_EQ(Ids(&group), Texts({L"al@x", L"zoe@x"}));
    EXPECT_EQ(group.GetType(), 4);
    // Without an own jid nothing is left out for being the user.
    Data().user.jid = L"";
    group.Reload(1);
    EXPECT_EQ(Ids(&group), Texts({L"al@x", L"ME@X", L"zoe@x"}));
}

TEST_F(LocalGroups, TheRoomSystemGroupListsTheMessengersRoomsInItsOrder) {
    AddContact(L"ben@x", L"Ben");
    AddContact(L"room-b@x", L"B room").roomSystem = 1;
    AddContact(L"room-a@x", L"A room").roomSystem = 1;
    CRoomSystemFakeGroup group;
    group.Reload(1);
    EXPECT_EQ(Ids(&group), Texts({L"room-b@x", L"room-a@x"}));
    EXPECT_EQ(group.GetType(), 102);
}

TEST_F(LocalGroups, AGroupAnswersItsMembersExactlyAndWithinItsCount) {
    AddContact(L"al@x", L"Al");
    Messenger().SetStarredForTest(Texts({L"al@x"}));
    CStarredGroup group;
    group.Reload(1);
    ASSERT_EQ(group.GetMemberCount(), 1);
    EXPECT_EQ(group.GetBuddyAt(0)->GetJid(), Text(L"al@x"));
    EXPECT_EQ(group.GetBuddyAt(1), nullptr);
    EXPECT_EQ(group.GetBuddyAt(-1), nullptr);
    EXPECT_EQ(group.GetMemberAt(1), Text());
    EXPECT_EQ(group.Contains(L"al@x"), 1);
    EXPECT_EQ(group.Contains(L"AL@x"), 0);
    Text jid;
    group.GetGroupJid(jid);
    EXPECT_TRUE(jid.IsEmpty());
    EXPECT_EQ(group.GetGroupFlags() + group.GetGroupState(), 0);
}

TEST_F(LocalGroups, WithoutMessengerEveryGroupIsEmpty) {
    AddContact(L"al@x", L"Al").roomSystem = 1;
    AddColleague(L"c@x", L"Cid");
    AddRequest(L"al@x", 0, 0, 1);
    Messenger().SetStarredForTest(Texts({L"al@x"}));
    host.SetServiceAvailable(HostService::Messenger, false);
    CCompanyGroup company;
    CBuddyRequestGroup requests;
    CStarredGroup starred;
    CRoomSystemFakeGroup rooms;
    for (CLocalGroupBase* group : std::initializer_list<CLocalGroupBase*>{&company, &requests, &starred, &rooms}) {
        group->Reload(1);
        EXPECT_EQ(group->GetMemberCount(), 0) << group->GetType();
    }
}

}  // namespace
