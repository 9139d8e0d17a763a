// The contacts page's menus: which items the member, add and custom-group
// menus hold for the member and the account, what a chosen item reports,
// and the requests they refuse.
#include <functional>
#include <vector>

#include "SampleContacts.h"
#include "StartedModule.h"
#include "ToolkitTestSupport.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "contacts/CContactsMenuHelper.h"
#include "contacts/CCustomGroupOptionMenuHelper.h"
#include "contacts/CSimpleContactsMenuHelper.h"
#include "host/HostMessenger.h"
#include "menu/CSafeDrawMenu.h"
#include "MenuPicture.h"
#include "PhonePlugin.h"

namespace contactsmenus_test {

using Text = Cmm::CStringT<wchar_t>;
using Buddy = ns_qumo_messager::qBuddyInfo;
constexpr const wchar_t* kAnn = L"ann@contacts.test";

// The reports a helper hands on: (kind, command, text value when given).
class RecordingHandler : public CPTUIEventHandlerBase {
public:
    struct Report {
        int kind;
        int command;
        Text value;
    };
    void OnViewEvent(int kind, int32_t command, INT_PTR value, BOOL*) override {
        reports.push_back({kind, command, value ? *reinterpret_cast<const Text*>(value) : Text()});
    }
    std::vector<Report> reports;
};

// Item ids in order, a disabled one negated.
std::vector<int> ItemsOf(CSafeDrawMenu* menu) {
    std::vector<int> ids;
    for (CDrawMenuItem* item : menu->Items()) ids.push_back(item->disabled ? -item->id : item->id);
    return ids;
}

class ContactsMenus : public StartedModule {
public:
    void SetUp() override {
        StartedModule::SetUp();
        HostSampleData& data = env.App().EditData();
        data.contacts.push_back(samplecontacts::Buddy(kAnn, L"Ann Berg"));
        ns_qumo_messager::qSessionInfo session;
        session.id = kAnn;
        session.name = L"Ann Berg";
        data.sessions.push_back(session);
        // The messenger's extended group (type 50), empty.
        data.buddyGroups.emplace_back();
        data.buddyGroups.back().type = 50;
        data.buddyGroups.back().id = L"extended";
        GetContactsMenuHelper()->Attach(owner.hwnd, &handler);
        GetCustomGroupOptionMenuHelper()->Attach(owner.hwnd, &handler);
    }
    HostEnvironment& Env() { return env; }
    HostSampleData& Data() { return env.App().EditData(); }
    Buddy& Ann() { return env.App().EditData().contacts.back(); }
    ns_qumo_messager::qSessionInfo& AnnSession() { return env.App().EditData().sessions.back(); }
    HostMessenger& M() { return env.App().Messenger(); }
    CSafeDrawMenu* Menu() { return GetContactsMenuHelper()->GetMenu(); }
    // Shows the member menu and reads its items; the menu is closed again.
    std::vector<int> MemberMenu(bool full) {
        EXPECT_TRUE(GetContactsMenuHelper()->ShowMemberMenu({100, 100}, kAnn, full, nullptr));
        EXPECT_EQ(Menu()->GetPendingOwner(), owner.hwnd);
        std::vector<int> ids = ItemsOf(Menu());
        Menu()->Close();
        return ids;
    }

    tktest::OwnerWindow owner;
    RecordingHandler handler;
};

TEST_F(ContactsMenus, TheMemberMenuFollowsTheMemberAndTheMeeting) {
    const struct {
        const char* name;
        bool full;
        int meetingState;
        std::function<void(ContactsMenus&)> setup;
        std::vector<int> items;
    } cases[] = {
        {"full, no meeting", true, 0, nullptr, {33, 5002, 35, 36, 5001, 40, 51}},
        {"short", false, 0, nullptr, {35, 36, 5001, 40, 51}},
        {"a meeting starting", false, 1, nullptr, {-35, -36, 5001, 40, 51}},
        {"in a meeting that takes the contact", false, 2, nullptr, {37, 5001, 40, 51}},
        {"in a meeting that does not", false, 2,
         [](ContactsMenus& t) { t.Env().App().Meetings().acceptsContacts = 0; }, {38, 5001, 40, 51}},
        {"starred", false, 0, [](ContactsMenus& t) { t.AnnSession().option = 1; }, {35, 36, 5001, 41, 51}},
        {"a room has no chat", true, 0, [](ContactsMenus& t) { t.Ann().room = 1; }, {35, 36, 5001, 40, 51}},
        {"chat off", true, 0, [](ContactsMenus& t) { t.M().mode = 2; }, {35, 36, 5001, 40, 51}},
        {"not removable", false, 0, [](ContactsMenus& t) { t.Ann().inContacts = 0; }, {35, 36, 5001, 40}},
        {"extended group in use", false, 0, [](ContactsMenus& t) { t.Data().contactsPage.group50 = 1; },
         {35, 36, 5001, 40, 42, 51}},
        {"in the extended group", false, 0,
         [](ContactsMenus& t) {
             t.Data().contactsPage.group50 = 1;
             t.Data().buddyGroups.back().members.push_back(kAnn);
         },
         {35, 36, 5001, 40, 43, 51}},
        {"a robot: chat at most", true, 0, [](ContactsMenus& t) { t.Ann().robot = 1; }, {33, 5002}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ann() = samplecontacts::Buddy(kAnn, L"Ann Berg");
        AnnSession().option = 0;
        M().mode = 1;
        env.App().Meetings().acceptsContacts = 1;
        Data().contactsPage.group50 = 0;
        Data().buddyGroups.back().members.clear();
        env.App().MeetingInterface().meetingState = c.meetingState;
        if (c.setup) c.setup(*this);
        EXPECT_EQ(MemberMenu(c.full), c.items);
    }
}

// The phone-call item (34) needs a plug-in that can call and a number: a
// plug-in that can only text offers none.
TEST_F(ContactsMenus, ThePhoneCallItemNeedsAPluginThatCalls) {
    PhonePlugin plugin(&env.Log());
    const struct {
        const char* name;
        int calling, texting;
        const wchar_t* phone;
        std::vector<int> items;
    } cases[] = {
        {"calls", 1, 0, L"555 0100", {33, 34, 5002, 35, 36, 5001, 40, 51}},
        {"calls and texts", 1, 1, L"555 0100", {33, 34, 5002, 35, 36, 5001, 40, 51}},
        {"texts only", 0, 1, L"555 0100", {33, 5002, 35, 36, 5001, 40, 51}},
        {"neither", 0, 0, L"555 0100", {33, 5002, 35, 36, 5001, 40, 51}},
        {"no number", 1, 0, L"", {33, 5002, 35, 36, 5001, 40, 51}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ann() = samplecontacts::Buddy(kAnn, L"Ann Berg");
        Ann().phone = c.phone;
        plugin.calling = c.calling;
        plugin.texting = c.texting;
        EXPECT_EQ(MemberMenu(true), c.items);
    }
}

TEST_F(ContactsMenus, TheAddMenuNeverEndsWithASeparator) {
    const struct {
        const char* name;
        int addPolicy, customGroups, messengerMode;
        const wchar_t* link;
        std::vector<int> items;
    } cases[] = {
        {"everything", 1, 1, 1, L"https://kovrano.test/contacts", {60, 5004, 61, 5005, 62, 63, 5003, 64}},
        {"no web page", 1, 1, 1, L"", {60, 5004, 61, 5005, 62, 63}},
        {"adding and custom groups off", 0, 2, 1, L"", {62, 63}},
        {"chat disabled", 1, 1, 2, L"https://kovrano.test/contacts", {60, 5004, 61}},
        {"chat disabled, custom groups off", 1, 2, 2, L"", {60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        M().chat.addContactCapability = c.addPolicy;
        Data().contactsPage.customGroups = c.customGroups;
        M().mode = c.messengerMode;
        env.App().EditData().host.linkUrl = c.link;
        ASSERT_TRUE(GetContactsMenuHelper()->ShowAddMenu({100, 100}, nullptr));
        EXPECT_EQ(ItemsOf(Menu()), c.items);
        // Every item reads its text; every separator shows its line.
        tktest::ExpectMenuShowsEveryItem(*Menu(), owner.hwnd, 6);
        tktest::ExpectMenuDrawsEverySeparator(*Menu(), owner.hwnd);
        Menu()->Close();
    }
}

// A chosen item goes to the attached handler as a command; the custom-group
// menu's commands carry the group id.
TEST_F(ContactsMenus, ChosenItemsReachTheHandler) {
    ASSERT_TRUE(GetContactsMenuHelper()->ShowAddMenu({100, 100}, nullptr));
    Menu()->Close();
    GetContactsMenuHelper()->OnMenuCommand(62);
    CCustomGroupOptionMenuHelper* options = GetCustomGroupOptionMenuHelper();
    ASSERT_TRUE(options->ShowOptions({120, 120}, L"custom-group-1", nullptr));
    EXPECT_EQ(ItemsOf(options->GetMenu()), (std::vector<int>{84, 85, 5000, 86}));
    EXPECT_EQ(options->GetMenu()->GetPendingOwner(), owner.hwnd);
    tktest::ExpectMenuShowsEveryItem(*options->GetMenu(), owner.hwnd, 6);
    tktest::ExpectMenuDrawsEverySeparator(*options->GetMenu(), owner.hwnd);
    options->GetMenu()->Close();
    options->OnMenuCommand(85);
    ASSERT_EQ(handler.reports.size(), 2u);
    EXPECT_EQ(handler.reports[0].kind, kViewEventCommand);
    EXPECT_EQ(handler.reports[0].command, 62);
    EXPECT_TRUE(handler.reports[0].value.IsEmpty());
    EXPECT_EQ(handler.reports[1].command, 85);
    EXPECT_EQ(handler.reports[1].value, Text(L"custom-group-1"));
}

// Refused: a dead owner, an unknown member, a messenger that is not ready,
// and a second request while the menu is open.
TEST_F(ContactsMenus, RequestsTheMenusCannotServeAreRefused) {
    CContactsMenuHelper* menus = GetContactsMenuHelper();
    EXPECT_FALSE(menus->ShowMemberMenu({100, 100}, L"nobody@contacts.test", true, nullptr));
    M().SetConnectionState(1);
    EXPECT_FALSE(menus->ShowAddMenu({100, 100}, nullptr));
    M().SetConnectionState(2);
    bool secondShown = true;
    // The second hop runs inside the menu's own loop.
    owner.Later([&] {
        owner.Later([&] {
            EXPECT_TRUE(Menu()->IsVisible());
            secondShown = menus->ShowAddMenu({140, 140}, nullptr) ||
                          menus->ShowMemberMenu({140, 140}, kAnn, true, nullptr);
            Menu()->Close();
        });
    });
    ASSERT_TRUE(menus->ShowAddMenu({100, 100}, nullptr));
    vqtest::PumpFor(200);
    EXPECT_FALSE(secondShown);
    {
        tktest::OwnerWindow gone;
        menus->Attach(gone.hwnd, &handler);
        GetCustomGroupOptionMenuHelper()->Attach(gone.hwnd, &handler);
    }
    EXPECT_FALSE(menus->ShowAddMenu({100, 100}, nullptr));
    EXPECT_FALSE(GetCustomGroupOptionMenuHelper()->ShowOptions({100, 100}, L"g", nullptr));
}

}  // namespace contactsmenus_test
