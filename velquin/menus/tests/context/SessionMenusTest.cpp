// The session context menus against the in-memory host: which items each
// kind of contact gets (by item id), the sub-menus' limits, bad ids and the
// commands whose behaviour is kept on purpose.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "PhonePlugin.h"
#include "SampleContacts.h"
#include "StartedModule.h"
#include "ToolkitTestSupport.h"
#include "host/HostApp.h"
#include "host/HostMessenger.h"
#include "host/HostMeetings.h"
#include "managers/IPTUIPhoneManager.h"
#include "registry/PTUIAccessors.h"
#include "menu/CDrawMenuItem.h"
#include "menus/CSessionMenuHelper.h"
#include "strings/ResourceStrings.h"

namespace sessionmenus_test {

using Text = Cmm::CStringT<wchar_t>;
using Ids = std::vector<int>;
using Buddy = ns_qumo_messager::qBuddyInfo;
using H = CSessionMenuHelper;

constexpr const wchar_t* kAnn = L"ann@menus.test";
constexpr const wchar_t* kStranger = L"nobody@menus.test";

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

Ids IdsOf(CDrawMenu* menu) {
    Ids ids;
    for (CDrawMenuItem* item : menu->Items()) ids.push_back(item->id);
    return ids;
}

bool Has(const Ids& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// A plug-in in direct-number mode that may call: a contact's SIP numbers
// are its numbers; calls are recorded.
class CallingPlugin : public PhonePlugin {
public:
    explicit CallingPlugin(HostCallLog* log) : PhonePlugin(log), log_(log) { phoneFeature = 1; }
    int PassThrough9() override { return 1; }
    int PassThrough15() override { return 1; }
    int CallNumber(const wchar_t* number) override {
        log_->Record("Sip.CallNumber", number ? number : L"");
        return 1;
    }

private:
    HostCallLog* log_;
};

class SessionMenus : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        env.App().EditData().contacts.push_back(samplecontacts::Buddy(kAnn, L"Ann Berg"));
        M().SetConnectionState(2);
        M().chat.online = 1;
        M().chat.callCapability = 1;
        env.App().MeetingInterface().meetingState = 0;
        Helper()->Init(owner.hwnd);
    }
    void TearDown() override {
        Helper()->Reset();
        StartedModule::TearDown();
    }
    H* Helper() { return GetSessionMenuHelper(); }
    HostMessenger& M() { return env.App().Messenger(); }
    Buddy& Ann() { return env.App().EditData().contacts.back(); }
    Text MyId() { return M().GetMyJid(); }
    Ids Shown() { return IdsOf(Helper()->GetMainMenu()); }
    // Shows the chat list's menu of `id` and closes it again (it would open
    // with the owner's next message).
    int ChatList(const Text& id, bool offerClose = false) {
        const int shown = Helper()->ShowChatListMenu({100, 100}, id, offerClose, nullptr);
        Helper()->GetMainMenu()->Close();
        return shown;
    }

    tktest::OwnerWindow owner;
};

TEST_F(SessionMenus, ChatListVariantsByItemId) {
    const struct {
        const char* name;
        void (*change)(Buddy&);
        Ids present;
        Ids absent;
    } cases[] = {
        {"an ordinary contact", nullptr, {H::kMeetVideo, H::kMeetAudio, H::kAddMember, H::kProfile, H::kStar, H::kCall,
                                          H::kBlock, H::kRemoveContact},
         {H::kUnblock, H::kUnstar}},
        {"a blocked contact keeps only the block item of its kind",
         [](Buddy& b) { b.blocked = 1; },
         {H::kUnblock, H::kProfile},
         {H::kMeetVideo, H::kAddMember, H::kCustomGroups, H::kBlock, H::kMarkRead, H::kMarkUnread}},
        {"an app", [](Buddy& b) { b.appBuddy = 1; }, {H::kProfile}, {}},
        {"a contact one may not chat with",
         [](Buddy& b) { b.restricted = 0; },
         {H::kProfile},
         {H::kMeetVideo, H::kStar, H::kBlock, H::kAutoAcceptOn}},
        {"a contact not in the contacts", [](Buddy& b) { b.inContacts = 0; }, {H::kMeetVideo}, {H::kRemoveContact}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ann() = samplecontacts::Buddy(kAnn, L"Ann Berg");
        if (c.change) c.change(Ann());
        ASSERT_EQ(ChatList(kAnn), 1);
        const Ids ids = Shown();
        for (int id : c.present) EXPECT_TRUE(Has(ids, id)) << id;
        for (int id : c.absent) EXPECT_FALSE(Has(ids, id)) << id;
        // Never a trailing separator.
        ASSERT_FALSE(ids.empty());
        EXPECT_FALSE(Helper()->GetMainMenu()->Items().back()->separator);
        EXPECT_EQ(N(Helper()->GetMainMenu()->GetName()), N(kAnn));
    }
}

TEST_F(SessionMenus, TheMeetItemsFollowTheMeeting) {
    const struct {
        int state, subState;
        bool inMeeting;
        Ids expected;       // of 35-38
        Ids disabled;
    } cases[] = {
        {0, 0, false, {35, 36}, {}},
        {1, 0, false, {35, 36}, {35, 36}},
        {2, 0, false, {38}, {}},
        {2, 16, false, {38}, {38}},
        {2, 0, true, {37}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state * 100 + c.subState + (c.inMeeting ? 1000 : 0));
        env.App().Meetings().acceptsContacts = c.inMeeting ? 1 : 0;
        env.App().MeetingInterface().meetingState = c.state;
        env.App().MeetingInterface().meetingSubState = c.subState;
        ASSERT_EQ(ChatList(kAnn), 1);
        Ids meet;
        for (int id : Shown())
            if (id >= 35 && id <= 38) meet.push_back(id);
        EXPECT_EQ(meet, c.expected);
        for (int id : meet)
            EXPECT_EQ(!Helper()->GetMainMenu()->IsItemEnabled(id), Has(c.disabled, id)) << id;
    }
}

TEST_F(SessionMenus, BadIdsGiveADefinedMenu) {
    // An unknown id: the chat list shows nothing.
    EXPECT_EQ(ChatList(kStranger), 0);
    EXPECT_EQ(Helper()->GetLastShown().kind, H::kNone);
    // My own id: only the delete-chat item (no room) besides the close item.
    ASSERT_EQ(ChatList(MyId()), 1);
    for (int id : Shown()) EXPECT_TRUE(id == H::kDeleteChat || id == H::kCloseChat) << id;
    // The contacts directory: my own id opens an empty menu; an unknown id
    // nothing unless it is a pending request, which offers removing it alone.
    EXPECT_EQ(Helper()->ShowContactMenu({1, 1}, MyId(), true, false, true, Text(), nullptr), 1);
    EXPECT_TRUE(Shown().empty());
    Helper()->GetMainMenu()->Close();
    EXPECT_EQ(Helper()->ShowContactMenu({1, 1}, kStranger, true, false, true, Text(), nullptr), 0);
    M().chat.pendingContacts.insert(kStranger);
    EXPECT_EQ(Helper()->ShowContactMenu({1, 1}, kStranger, true, false, true, Text(), nullptr), 1);
    EXPECT_EQ(Shown(), Ids{H::kRemoveContact});
    Helper()->GetMainMenu()->Close();
    // A group menu needs the group; the phone numbers need two of them.
    EXPECT_EQ(Helper()->ShowSessionSubMenu({1, 1}, kStranger, false, true, false, nullptr), 0);
    EXPECT_EQ(Helper()->TrackMenu({1, 1}, kStranger, nullptr), 0);
    // Without a ready messenger nothing opens.
    M().SetConnectionState(1);
    EXPECT_EQ(ChatList(kAnn), 0);
}

// An unknown buddy counts as restricted (kept as designed); removing a
// contact happens at once, only a pending request is confirmed.
TEST_F(SessionMenus, RemovingAContactIsNotConfirmedButAPendingRequestIs) {
    ASSERT_EQ(ChatList(kAnn), 1);
    env.Log().Clear();
    Helper()->OnMenuCommand(H::kRemoveContact);
    EXPECT_EQ(env.Log().Count("Messenger.RemoveBuddy"), 1);

    M().chat.pendingContacts.insert(kStranger);
    ASSERT_EQ(Helper()->ShowContactMenu({1, 1}, kStranger, true, false, true, Text(), nullptr), 1);
    Helper()->GetMainMenu()->Close();
    env.Log().Clear();
    Helper()->OnMenuCommand(H::kRemoveContact);
    EXPECT_EQ(env.Log().Count("Messenger.RemoveBuddy"), 0) << "a pending request is confirmed first";
}

TEST_F(SessionMenus, TheCustomGroupMenuListsAtMostTwentyGroupsWithoutTheOnesHoldingTheSession) {
    auto& groups = env.App().EditData().personalGroups;
    groups.clear();
    for (int i = 0; i < 22; ++i) {
        HostSampleData::PersonalGroup group;
        group.id = (L"cg-" + std::to_wstring(i)).c_str();
        group.name = i == 3 ? Text(std::wstring(1000, L'G').c_str()) : Text((L"Group " + std::to_wstring(i)).c_str());
        if (i == 0) group.members.push_back(Text(L"ANN@menus.test"));  // any case
        groups.push_back(group);
    }
    env.App().EditData().contactsPage.customGroups = 1;
    ASSERT_EQ(ChatList(kAnn), 1);
    ASSERT_TRUE(Has(Shown(), H::kCustomGroups));
    CSafeDrawMenu* sub = Helper()->GetCustomGroupMenu();
    Ids ids = IdsOf(sub);
    ASSERT_EQ(ids.size(), 22u) << "20 groups, the separator and the new-group item";
    EXPECT_EQ(ids.front(), 8001);
    EXPECT_EQ(ids[19], 8020);
    EXPECT_EQ(ids[20], 5010);
    EXPECT_EQ(ids[21], H::kNewCustomGroup);
    EXPECT_EQ(N(sub->FindItem(8001)->userText), "cg-1") << "the group holding Ann is left out";
    EXPECT_EQ(sub->FindItem(8003)->text.GetLength(), 1000);
    // A long name is measured whole, then cut by the width limit.
    EXPECT_GT(sub->MeasureItem(sub->FindItem(8003)), 300);
    const HWND subOwner = ::GetWindow(sub->m_hWnd, GW_OWNER);
    ASSERT_NE(subOwner, nullptr);
    sub->CDrawMenu::Show(subOwner, {10, 10}, false, false, 0, false, true, nullptr);
    EXPECT_LE(sub->GetContentWidth(), 300);
    sub->Close();

    // Choosing a group adds Ann to it (menu opened from item 47).
    Helper()->OnMenuItemHover(H::kCustomGroups);
    env.Log().Clear();
    Helper()->OnMenuCommand(8002);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.AddContactsToGroup"), L"cg-2," + std::wstring(kAnn));
}

TEST_F(SessionMenus, TheNumberMenuListsAtMostTwentyEightNumbersAndCallsTheOneShown) {
    CallingPlugin plugin(&env.Log());
    Ann().hasSipRecord = 1;
    for (int i = 0; i < 40; ++i) Ann().sipNumbers.push_back((L"+1 555 01" + std::to_wstring(10 + i)).c_str());
    ASSERT_EQ(Helper()->TrackMenu({1, 1}, kAnn, nullptr), 1);
    const Ids ids = Shown();
    ASSERT_EQ(ids.size(), 28u);
    EXPECT_EQ(ids.front(), H::kFirstTrackedNumber);
    EXPECT_EQ(ids.back(), H::kLastTrackedNumber);
    const Text shown = Helper()->GetMainMenu()->FindItem(8073)->text;
    Helper()->GetMainMenu()->Close();
    env.Log().Clear();
    Helper()->OnMenuCommand(8073);
    EXPECT_EQ(env.Log().ArgsOf("Sip.CallNumber"), std::wstring(shown.c_str()));
}

// A listed entry that is no phone number is shown but cannot be chosen.
TEST_F(SessionMenus, NumbersThatCannotBeCalledAreListedDisabled) {
    CallingPlugin plugin(&env.Log());
    Ann().hasSipRecord = 1;
    Ann().sipNumbers = {L"+1 555 0110", L"front desk", L"+1 555 0111"};
    ASSERT_EQ(Helper()->TrackMenu({1, 1}, kAnn, nullptr), 1);
    const struct {
        int id;
        bool disabled;
    } rows[] = {{8072, false}, {8073, true}, {8074, false}};
    for (const auto& row : rows) {
        CDrawMenuItem* item = Helper()->GetMainMenu()->FindItem(row.id);
        ASSERT_NE(item, nullptr) << row.id;
        EXPECT_EQ(item->disabled, row.disabled) << row.id;
    }
    Helper()->GetMainMenu()->Close();
}

// The phone action is offered while the plug-in may call the contact's
// number, and calls that number.
TEST_F(SessionMenus, ThePhoneActionIsOfferedWhileTheContactCanBeCalledAndCallsIt) {
    {
        CallingPlugin plugin(&env.Log());
        // The user's own contact (a call needs it) ahead of Ann's.
        auto& contacts = env.App().EditData().contacts;
        contacts.insert(contacts.begin(), samplecontacts::Buddy(MyId(), L"Me"));
        Ann().phone = L"+1 555 0199";
        PhoneActionRecord action;
        ASSERT_EQ(GetPhoneUIManager()->GetPhoneAction(action, kAnn), 1);
        EXPECT_EQ(N(action.number), "+1 555 0199");
        ASSERT_EQ(ChatList(kAnn), 1);
        EXPECT_TRUE(Has(Shown(), H::kPhoneAction));
        env.Log().Clear();
        Helper()->OnMenuCommand(H::kPhoneAction);
        EXPECT_EQ(env.Log().ArgsOf("Sip.CallNumber"), std::wstring(action.number.c_str()));
    }
    // Without a plug-in that may call: no item, and the command calls nobody.
    ASSERT_EQ(ChatList(kAnn), 1);
    EXPECT_FALSE(Has(Shown(), H::kPhoneAction));
    env.Log().Clear();
    Helper()->OnMenuCommand(H::kPhoneAction);
    EXPECT_EQ(env.Log().Count("Sip.CallNumber"), 0);
}

// "Mark unread" marks the session from its last message through the
// messenger when no conversation shows it; a refused mark changes nothing.
TEST_F(SessionMenus, MarkUnreadMarksTheSessionFromItsLastMessage) {
    ns_qumo_messager::qSessionInfo session;
    session.id = kAnn;
    env.App().EditData().sessions.push_back(session);
    for (const wchar_t* id : {L"m-first", L"m-last"}) {
        ns_qumo_messager::qMessageInfo message;
        message.id = id;
        message.altId = Text(L"alt-") + id;
        message.sessionId = kAnn;
        message.senderJid = kAnn;
        message.time = 1900000000;
        env.App().EditData().messages.push_back(message);
    }
    for (int answer : {0, 1}) {
        M().chat.messageMarkAnswer = answer;
        ASSERT_EQ(ChatList(kAnn), 1);
        env.Log().Clear();
        Helper()->OnMenuCommand(H::kMarkUnread);
        EXPECT_EQ(env.Log().ArgsOf("Session.MarkMessageUnread"), std::wstring(kAnn) + L",m-last") << answer;
        IHostChatSession* held = M().FindSession(kAnn);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->GetMessageMark(L"alt-m-last") != 0, answer == 1) << answer;
    }
}

TEST_F(SessionMenus, TheNotificationMenuShowsTheSessionsLevelOrTheGlobalOne) {
    const Text group = L"group-menus@conference.menus.test";
    ns_qumo_messager::qGroupInfo info;
    info.id = group;
    info.name = L"Menus";
    info.members = {Text(kAnn), MyId()};
    env.App().EditData().groups.push_back(info);
    ASSERT_NE(GetChatSessionService()->GetGroupById(group), nullptr);
    ASSERT_EQ(Helper()->ShowSessionSubMenu({1, 1}, group, false, true, false, nullptr), 1);
    Helper()->GetMainMenu()->Close();
    CSessionDrawMenu* menu = Helper()->GetNotificationMenu();
    EXPECT_EQ(IdsOf(menu), (Ids{58, 59, 54, 55, 56, 57}));
    int checked = 0;
    for (int id : {55, 56, 57}) checked += menu->IsItemChecked(id) ? 1 : 0;
    EXPECT_EQ(checked, 1);
    // Item 59's name for screen readers has no "%s".
    CDrawMenuItem* badge = menu->FindItem(59);
    EXPECT_NE(badge->text.Find(L"%s"), nullptr) << "the text keeps its %s: the row draws the tip there";
    EXPECT_EQ(badge->GetName().Find(L"%s"), nullptr);
}

}  // namespace sessionmenus_test
