// The session service's lookups and tests: contacts through the messenger
// and its directory, display names, members, policies, robots' commands,
// sort orders, and failure values without a messenger.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "ChatServicesFixture.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace chattest;

class ChatSessionService : public ChatServicesFixture {
protected:
    ns_qumo_messager::qBuddyInfo& Contact(const wchar_t* jid) {
        for (auto& c : Data().contacts)
            if (c.jid == jid) return c;
        throw std::runtime_error("no such contact");
    }
    Text DisplayName(const wchar_t* id, int detail) {
        Text out = L"stale";
        S().GetSessionDisplayName(out, id, detail);
        return out;
    }
};

TEST_F(ChatSessionService, ContactsComeFromTheMessengerThenItsDirectory) {
    IHostBuddy* frida = S().GetBuddyByJid(kFrida);
    ASSERT_NE(frida, nullptr);
    EXPECT_EQ(N(frida->GetDisplayName()), "Frida Berg");
    EXPECT_TRUE(S().IsKnownBuddy(kFrida));
    // These tests ask the messenger's own list only.
    env.Log().Clear();
    EXPECT_FALSE(S().IsRobot(kFrida));
    EXPECT_FALSE(S().IsBuddyMarkedC(kFrida));
    EXPECT_FALSE(S().IsBuddyMarkedD(kFrida));
    EXPECT_FALSE(env.Log().WasCalled("Directory.FindBuddy"));
    EXPECT_TRUE(S().IsRobot(kBot));
    EXPECT_TRUE(S().IsBuddyMarkedC(kEmil));
    EXPECT_FALSE(S().IsBuddyMarkedC(L""));
    EXPECT_TRUE(S().IsRoomBuddy(kRoom));
    EXPECT_TRUE(S().IsBuddyMarkedA(kDana));
    EXPECT_EQ(S().IsExternalBuddy(kEmil), 1);
    EXPECT_TRUE(CChatSessionService::IsBuddyType1(kEmil));

    // Restricted (the messenger's chat mark, which the sample's people
    // carry): an unknown contact counts as restricted, and chat with an id
    // that is no contact is allowed.
    EXPECT_TRUE(CChatSessionService::IsBuddyRestricted(L"stranger@x"));
    EXPECT_FALSE(CChatSessionService::IsBuddyRestricted(kRoom));
    EXPECT_TRUE(CChatSessionService::IsChatAllowed(L"stranger@x"));
    EXPECT_FALSE(CChatSessionService::IsChatAllowed(L""));
    EXPECT_TRUE(CChatSessionService::IsBuddyRestricted(kBen));
    EXPECT_TRUE(CChatSessionService::IsChatAllowed(kBen));
    Contact(kBen).restricted = 0;
    EXPECT_FALSE(CChatSessionService::IsChatAllowed(kBen));
    Contact(kBen).restricted = 1;
    Contact(kBen).chatBlocked = 1;
    EXPECT_FALSE(CChatSessionService::IsChatAllowed(kBen));

    EXPECT_TRUE(S().IsContactRequestSession(L"contactrequestsessionid"));
    EXPECT_FALSE(S().IsContactRequestSession(kBen));
    EXPECT_TRUE(S().IsInGroupType61Ex(kRoom));
    EXPECT_FALSE(S().IsInGroupType61Ex(kBen));

    Text name = L"untouched";
    EXPECT_FALSE(S().GetStorageKindName(name, 0));
    EXPECT_FALSE(S().GetStorageKindName(name, 5));
    EXPECT_EQ(N(name), "untouched");
    for (int kind : {1, 2, 3, 4}) EXPECT_TRUE(S().GetStorageKindName(name, kind)) << kind;
    EXPECT_EQ(N(name), N(LoadResString(10881)));
}

TEST_F(ChatSessionService, DisplayNamesOfGroupsContactsAndTheUser) {
    EXPECT_EQ(N(DisplayName(kLaunch, 1)), "Launch team");
    Data().groups[0].name = L"";
    EXPECT_EQ(N(DisplayName(kLaunch, 1)), "");  // never the id
    EXPECT_EQ(N(DisplayName(kChen, 0)), "Chen Wei");
    EXPECT_EQ(N(DisplayName(kChen, 1)), "Chen Wei(Wei Chen)");
    Contact(kChen).external = 1;  // the messenger hides the detail of this one
    EXPECT_EQ(N(DisplayName(kChen, 1)), "Chen Wei");
    EXPECT_EQ(N(DisplayName(kFrida, 1)), "Frida Berg");
    EXPECT_EQ(N(DisplayName(L"stranger@x", 1)), "");
    Text me;
    S().GetMyJid(me);
    EXPECT_EQ(N(me), "ada.lind@chat.kovrano.test");
    EXPECT_EQ(N(S().GetSessionName(kBen)), "Ben Ortiz");
    EXPECT_EQ(N(S().GetContactName(kAda)), "Ada Lind");

    uint8_t isMe = 9;
    Text name;
    EXPECT_TRUE(S().GetBuddyNameByJid(L"ADA.LIND@chat.kovrano.test", name, isMe));
    EXPECT_EQ(isMe, 1);
    EXPECT_TRUE(S().GetBuddyNameByJid(kDana, name, isMe));
    EXPECT_EQ(isMe, 0);
    EXPECT_FALSE(S().GetBuddyNameByJid(L"stranger@x", name, isMe));

    Text joined;
    S().JoinMemberNames(joined, {kBen, L"", kChen, kDana});
    EXPECT_EQ(N(joined), "Ben Ortiz, Chen Wei" + N(LoadResString(10597)));
    S().JoinMemberNames(joined, {kBen, L"", kChen});
    EXPECT_EQ(N(joined), "Ben Ortiz, Chen Wei");
    S().JoinMemberNames(joined, {kBen, kChen, kDana});
    EXPECT_EQ(N(joined), "Ben Ortiz, Chen Wei, Dana Kim");

    // Account type 1 carries its mark; a list's name falls back in turn to
    // the alternative name, the second name and the JID.
    Text detailed;
    FormatBuddyNameWithDetail(&S(), kEmil, detailed);
    EXPECT_EQ(N(detailed), N(Contact(kEmil).name) + " (" + N(LoadResString(15292)) + ")");
    FormatBuddyNameWithDetail(&S(), kBen, detailed);
    EXPECT_EQ(N(detailed), "Ben Ortiz");
    FormatBuddyNameWithDetail(&S(), L"stranger@x", detailed);
    EXPECT_EQ(N(detailed), "");
    ns_qumo_messager::qBuddyInfo& dana = Contact(kDana);
    dana.name = L"";
    dana.altName = L"Kim D.";
    dana.secondName = L"Dana";
    std::vector<IHostBuddy*> list{S().GetBuddyByJid(kDana), nullptr};
    struct NameCase {
        const wchar_t* altName;
        const wchar_t* secondName;
        std::string expected;
    };
    for (const NameCase& c : {NameCase{L"Kim D.", L"Dana", "Kim D."}, NameCase{L"", L"Dana", "Dana"},
                              NameCase{L"", L"", N(kDana)}}) {
        dana.altName = c.altName;
        dana.secondName = c.secondName;
        Text at = L"stale";
        GetBuddyNameAt(list, at, 0);
        EXPECT_EQ(N(at), c.expected);
    }
    Text at = L"stale";
    GetBuddyNameAt(list, at, 1);
    EXPECT_EQ(N(at), "");
    GetBuddyNameAt(list, at, 2);
    EXPECT_EQ(N(at), "");
    dana.name = L"Dana Kim";

    BuddyProfileRecord profile;
    ASSERT_TRUE(S().FillBuddyProfile(kChen, profile));
    EXPECT_EQ(N(profile.name), "Chen Wei");
    EXPECT_EQ(N(profile.sortName), "Wei Chen");
    EXPECT_EQ(N(profile.title), "Release manager");
    ASSERT_TRUE(S().FillBuddyProfile(kAda, profile));
    EXPECT_EQ(N(profile.name), "Ada Lind");
    EXPECT_EQ(N(profile.email), "ada.lind@kovrano.test");
    EXPECT_FALSE(S().FillBuddyProfile(L"stranger@x", profile));
    EXPECT_EQ(N(profile.name), "");
}

TEST_F(ChatSessionService, MembersFiltersAndGroupRoles) {
    ISessionService::TextList out{L"old"};
    ASSERT_TRUE(S().CollectSessionMembers(kLaunch, out, L"", 0));
    EXPECT_EQ(out, (ISessionService::TextList{kChen, kDana, kAda}));  // the user comes last
    ASSERT_TRUE(S().CollectSessionMembers(kLaunch, out, L"  KIM ", 1));
    EXPECT_EQ(out, (ISessionService::TextList{kDana}));
    EXPECT_TRUE(env.Log().WasCalled("Messenger.EndMemberQuery"));
    EXPECT_EQ(env.Log().ArgsOf("Messenger.AddLocalMatches"), L"  KIM ,kim");
    out = {L"kept"};
    ASSERT_TRUE(S().CollectSessionMembers(kBen, out, L"", 0));
    EXPECT_EQ(out, (ISessionService::TextList{L"kept", kBen}));
    EXPECT_FALSE(S().CollectSessionMembers(L"stranger@x", out, L"", 0));

    EXPECT_TRUE(S().AmIGroupOwner(kLaunch));
    EXPECT_FALSE(S().AmIGroupOwner(kGuild));
    EXPECT_TRUE(S().CanManageGroup(kLaunch));
    EXPECT_FALSE(S().CanManageGroup(kGuild));
    EXPECT_TRUE(S().IsGroupAdminJid(kChen, kGuild));
    EXPECT_TRUE(S().IsGroupAdminJid(L"CHEN.WEI@chat.kovrano.test", kGuild));  // the owner, ignoring case
    EXPECT_FALSE(S().IsGroupAdminJid(kBen, kGuild));
    EXPECT_TRUE(S().IsChannel(kGuild));
    EXPECT_EQ(S().GetGroupMemberCount(kLaunch), 3);
    EXPECT_TRUE(S().IsSessionMember(kBen, L""));
    EXPECT_TRUE(S().IsSessionMember(kLaunch, L""));
    EXPECT_FALSE(S().IsSessionMember(L"stranger@x", L""));
}

// A plain group chat is a group the messenger knows that is no channel: a
// channel, a person and an id the messenger has no group for are not.
TEST_F(ChatSessionService, APlainGroupChatIsAKnownGroupThatIsNoChannel) {
    const struct {
        const wchar_t* id;
        bool plain;
    } cases[] = {{kLaunch, true}, {kGuild, false}, {kBen, false}, {L"gone@conference.kovrano.test", false}};
    for (const auto& c : cases) EXPECT_EQ(S().IsPlainGroupChat(c.id), c.plain) << N(c.id);
}

TEST_F(ChatSessionService, ChatPolicyByContactStateAndGroupKind) {
    struct Case {
        const wchar_t* id;
        int mode, state;
        bool expected;
    };
    const Case cases[] = {
        {kBen, 0, 1, true}, {kBen, 0, 2, true}, {kBen, 0, 0, false}, {kBen, 2, 0, true},
        {kLaunch, 0, 0, false}, {kLaunch, 2, 0, true}, {kAda, 2, 1, false},  // never the user
        {L"stranger@x", 2, 1, false},
    };
    for (const Case& c : cases) {
        M().chat.policyMode = c.mode;
        Contact(kBen).policyState = c.state;
        EXPECT_EQ(S().MatchesChatPolicy(c.id), c.expected) << N(c.id) << " mode " << c.mode << " state " << c.state;
    }
    Data().groups[1].pending = 1;
    M().chat.policyMode = 0;
    EXPECT_TRUE(S().MatchesChatPolicy(kGuild));

    // A call is offered to an ordinary contact only, one without the
    // messenger's restriction mark.
    Contact(kBen).restricted = 0;
    EXPECT_TRUE(CanOfferBuddyCall(&S(), kBen));
    EXPECT_FALSE(CanOfferBuddyCall(&S(), kRoom));
    EXPECT_FALSE(CanOfferBuddyCall(&S(), kEmil));
    EXPECT_FALSE(CanOfferBuddyCall(&S(), kDana));
    Contact(kBen).restricted = 1;
    EXPECT_FALSE(CanOfferBuddyCall(&S(), kBen));
    Contact(kBen).restricted = 0;
    M().chat.callCapability = 0;
    EXPECT_FALSE(CanOfferBuddyCall(&S(), kBen));
    Contact(kBen).blocked = 1;
    EXPECT_TRUE(IsPolicyRestrictedSession(&S(), kBen));
    Contact(kBen).blockExempt = 1;
    EXPECT_FALSE(IsPolicyRestrictedSession(&S(), kBen));
}

TEST_F(ChatSessionService, RobotCommandsMatchByPrefixAndExactly) {
    std::vector<HostRobotCommand> found;
    EXPECT_TRUE(S().MatchRobotCommands(kBot, found, L"PO", 0));
    EXPECT_EQ(found.size(), 2u);
    found.clear();
    EXPECT_TRUE(S().MatchRobotCommands(kBot, found, L"poll CLOSE", 1));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(N(found[0].name), "close");
    found.clear();
    EXPECT_FALSE(S().MatchRobotCommands(kBen, found, L"po", 0));  // no robot serves Ben's chat
    M().chat.sessionRobots[L"group-launch@conference.kovrano.test"] = {kBot};
    EXPECT_TRUE(S().MatchRobotCommands(kLaunch, found, L"poll n", 0));
    ASSERT_EQ(found.size(), 1u);
    HostRobotCommand command;
    EXPECT_TRUE(S().FindRobotCommand(kLaunch, L"/poll new", command));
    EXPECT_EQ(N(command.usage), "/poll new <question>");
    EXPECT_FALSE(S().FindRobotCommand(kLaunch, L"/poll", command));
}

// A robot's command goes through the session of the conversation; an empty
// command, an unknown session or the messenger's refusal send nothing.
TEST_F(ChatSessionService, RobotCommandsAreSentThroughTheSessionUnlessRefused) {
    Text out = L"stale";
    EXPECT_TRUE(S().SendRobotCommand(kBen, L"/poll new Lunch?", out, kBot));
    EXPECT_EQ(env.Log().ArgsOf("Session.SendCommand"), std::wstring(kBen) + L",/poll new Lunch?," + kBot);
    EXPECT_EQ(N(out), "");
    EXPECT_FALSE(S().SendRobotCommand(kBen, L"", out, kBen));
    EXPECT_FALSE(S().SendRobotCommand(L"stranger@x", L"/poll", out, kBen));
    M().chat.commandAnswer = 0;
    EXPECT_FALSE(S().SendRobotCommand(kBen, L"/poll close", out, kBen));
    EXPECT_EQ(env.Log().Count("Session.SendCommand"), 2);
}

// Opening a conversation leaves its info panel closed unless it is a group
// whose panel the messenger was last told was shown.
TEST_F(ChatSessionService, TheInfoPanelRuleFollowsTheGroup) {
    EXPECT_TRUE(CChatSessionService::GroupInfoTest(kBen));
    EXPECT_TRUE(CChatSessionService::GroupInfoTest(L"stranger@x"));
    EXPECT_TRUE(CChatSessionService::GroupInfoTest(kLaunch));
    M().SetInfoPanelHidden(kLaunch, 0);
    EXPECT_FALSE(CChatSessionService::GroupInfoTest(kLaunch));
    EXPECT_TRUE(CChatSessionService::GroupInfoTest(kGuild));
}

TEST_F(ChatSessionService, MessagesTheListCannotShowAndSortOrders) {
    IHostChatSession* launch = M().FindSession(kLaunch);
    EXPECT_TRUE(IsUnrenderableMessage(nullptr, &S()));
    EXPECT_FALSE(IsUnrenderableMessage(launch->GetMessageById(L"m-12"), &S()));  // its thread start is there
    Msg(kLaunch, L"m-12").threadParentId = L"gone";
    EXPECT_TRUE(IsUnrenderableMessage(launch->GetMessageById(L"m-12"), &S()));
    Msg(kLaunch, L"m-12").replyCount = 1;
    Msg(kLaunch, L"m-12").replyState = 1;
    EXPECT_FALSE(IsUnrenderableMessage(launch->GetMessageById(L"m-12"), &S()));
    Msg(kLaunch, L"m-13").placeholder = 1;
    EXPECT_TRUE(IsUnrenderableMessage(launch->GetMessageById(L"m-13"), &S()));
    Msg(kLaunch, L"m-13").callLog[1] = 1;
    EXPECT_FALSE(IsUnrenderableMessage(launch->GetMessageById(L"m-13"), &S()));
    EXPECT_TRUE(CChatSessionService::QueryMessageSlot65(kLaunch, L"m-12"));
    Text parent;
    GetMessageThreadParentText(parent, kLaunch, L"m-12");
    EXPECT_EQ(N(parent), "gone");

    std::vector<IHostBuddy*> buddies{M().FindBuddy(kDana, 0, 0), M().FindBuddy(kBen, 0, 0), M().FindBuddy(kChen, 0, 0)};
    std::sort(buddies.begin(), buddies.end(), CompareBuddiesByName);
    EXPECT_EQ(N(buddies[0]->GetJid()), N(kBen));
    EXPECT_EQ(N(buddies[2]->GetJid()), N(kDana));
    // Ben's chat has the newest message, Chen's the next.
    std::sort(buddies.begin(), buddies.end(), CompareSessionsByRecency);
    EXPECT_EQ(N(buddies[0]->GetJid()), N(kBen));
    EXPECT_EQ(N(buddies[1]->GetJid()), N(kChen));
    std::vector<Text> sessions{kLaunch, kChen, kBen, kGuild};
    MoveLatestSessionFirst(sessions);
    EXPECT_EQ(sessions, (std::vector<Text>{kBen, kLaunch, kChen, kGuild}));
}

TEST_F(ChatSessionService, AQueryThatNamesAConversationOpensIt) {
    SignIn();
    EXPECT_EQ(S().RunMessengerQuery(1, 2, 3, L"find"), 1);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.RunQuery"), L"3,2,1,find,0");
    EXPECT_TRUE(page->views.empty());
    M().chat.runQuerySessionId = kChen;
    S().RunMessengerQuery(1, 2, 3, L"find");
    ASSERT_NE(page->View(kChen), nullptr);
    EXPECT_EQ(page->active, page->View(kChen));
}

TEST_F(ChatSessionService, WithoutTheMessengerEveryLookupAnswersItsFailureValue) {
    env.App().SetServiceAvailable(HostService::Messenger, false);
    Text out = L"x";
    ISessionService::TextList list;
    ChatMessageItem item;
    EXPECT_EQ(S().GetMessenger(), nullptr);
    EXPECT_FALSE(S().IsChatEnabled());
    EXPECT_EQ(S().GetBuddyByJid(kBen), nullptr);
    EXPECT_EQ(S().GetSession(kBen, 1), nullptr);
    EXPECT_FALSE(S().MatchesChatPolicy(kBen));
    EXPECT_FALSE(S().CollectSessionMembers(kLaunch, list, L"", 0));
    EXPECT_EQ(S().GetMessageItem(kBen, L"m-1", item), 0);
    S().GetSessionDisplayName(out, kBen, 0);
    EXPECT_EQ(N(out), "");
    EXPECT_EQ(S().QueryMessengerPair(1, 2, 3), 0);
    EXPECT_EQ(S().CollectUnreadSessions(list, 0), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(IsGroupUsable(&S(), kLaunch));
    EXPECT_TRUE(CChatSessionService::IsBuddyRestricted(kBen));
    EXPECT_FALSE(CChatSessionService::IsChatAllowed(kBen));
}

// The service's table is a binary interface the host and plug-ins build
// against: its operations keep their slots (the destructor counts as one
// and takes the first two entries), and later additions come after the
// last numbered one. g++ gives a virtual member pointer the byte offset of
// its entry plus one.
template <typename F>
int TableSlot(F op) {
    struct { uintptr_t ptr; ptrdiff_t adjust; } raw;
    static_assert(sizeof(op) == sizeof(raw), "a member pointer is two words");
    std::memcpy(&raw, &op, sizeof(raw));
    return static_cast<int>((raw.ptr - 1) / sizeof(void*));
}

TEST(SessionServiceTable, OperationsKeepTheirSlots) {
    struct Row { int slot; int expected; const char* name; };
    using S = ISessionService;
#define SLOT(op, n) Row{TableSlot(&S::op), n, #op}
    const Row rows[] = {
        SLOT(GetMessenger, 2), SLOT(GetSessionMessageRange, 10), SLOT(FindFirstSpecialGroup, 11),
        SLOT(IsBuddyMarkedA, 20), SLOT(IsBuddyMarkedB, 21), SLOT(EnableSessionOption, 30),
        SLOT(DisableSessionOption, 31), SLOT(GetBuddyTitle, 40), SLOT(GetIdleMilliseconds, 41),
        SLOT(IsBuddyBlocked, 50), SLOT(IsRobot, 51), SLOT(GetSessionDisplayName, 60),
        SLOT(QueryMessengerPair, 61), SLOT(RequestBuddyInfo, 70), SLOT(IsCloudFileMessage, 71),
        SLOT(QuerySessionValue, 76), SLOT(SendTextMessage, 77), SLOT(SessionCommandB, 80),
        SLOT(SessionCommandC, 81), SLOT(SendCloudFileMessage, 90), SLOT(GetMessageFileInfo, 91),
        SLOT(PrepareMessageEdit, 99), SLOT(SetDndSchedule, 100), SLOT(IsInDndPeriod, 101),
        SLOT(HasSessionNotifyLevel, 110), SLOT(SetNotifyMode, 111), SLOT(SetKeywordList, 120),
        SLOT(IsKeyword, 121), SLOT(ApplySearchRanges, 128), SLOT(SetSettingF, 131),
        SLOT(SetSettingH, 134), SLOT(NotifyCode63, 135), SLOT(StartInstantMeeting, 140),
        SLOT(ReportMeetingStartResult, 141), SLOT(CallSession, 146), SLOT(FindRobotCommand, 149),
        SLOT(CreateGroup, 151), SLOT(JoinMemberNames, 156), SLOT(GetAppRecordValueB, 160),
    };
#undef SLOT
    for (const Row& r : rows) EXPECT_EQ(r.slot, r.expected) << r.name;
    for (int slot : {TableSlot(&S::CanFlagSession), TableSlot(&S::GetAllContacts), TableSlot(&S::SearchContacts),
                     TableSlot(&S::RemoveSessionMember), TableSlot(&S::SetSessionExtraNotifyOption),
                     TableSlot(&S::AcceptsMessageLink), TableSlot(&S::ResolveSessionPeer)})
        EXPECT_GT(slot, 160);
}

}  // namespace
