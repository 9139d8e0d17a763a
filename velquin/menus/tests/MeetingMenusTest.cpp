// The context menu of a meeting and the meetings page's host-filter menu,
// against the in-memory host: which commands a meeting gets, what each does,
// which host rows are listed and checked, and the check mark as drawn.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "StartedModule.h"
#include "ToolkitTestSupport.h"
#include "host/HostApp.h"
#include "host/HostMeetings.h"
#include "managers/IMeetingControlUIManager.h"
#include "meetings/page/MeetingsPageSinks.h"
#include "menu/CDrawMenuItem.h"
#include "menu/CSafeDrawMenu.h"
#include "menus/CCheckMarkSafeDrawMenu.h"
#include "menus/CMeetingFilterHostMenuHelper.h"
#include "menus/CMeetingMenuHelper.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/LayeredWindowPush.h"

namespace meetingmenus_test {

using Text = Cmm::CStringT<wchar_t>;
using Ids = std::vector<int>;

constexpr int64_t kPlain = 81234567890;
constexpr int64_t kPersonal = 5550001111;
constexpr int64_t kRecurring = 83300000000;
constexpr int64_t kOccurrence = 1700000000000;
constexpr int kSep = CMeetingMenuHelper::kSeparator;

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

tagHVMeetingItem Meeting(int64_t number, int64_t occurrence = 0, int personal = 0) {
    tagHVMeetingItem item;
    item.id = number;
    item.meetingNumber = number;
    item.occurrenceId = occurrence;
    item.personal = personal;
    item.topic = L"Menu meeting";
    item.startTime = 1900000000;
    item.durationMinutes = 30;
    return item;
}

// The ids of a menu's items, in order.
Ids MenuIds(CDrawMenu* menu) {
    Ids ids;
    for (CDrawMenuItem* item : menu->Items()) ids.push_back(item->id);
    return ids;
}

class MeetingMenus : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        std::vector<tagHVMeetingItem>& meetings = env.App().EditData().meetings;
        meetings.clear();
        meetings.push_back(Meeting(kPlain));
        meetings.push_back(Meeting(kPersonal, 0, 1));
        meetings.push_back(Meeting(kRecurring, kOccurrence));
        Meet().meetingState = 0;
        Meet().roomJoinAvailable = 1;
        env.App().Script().meetingNumber = 0;
    }
    void TearDown() override {
        GetMeetingMenuHelper()->GetMenu()->Close();
        GetMeetingFilterHostMenuHelper()->GetMenu()->Close();
        StartedModule::TearDown();
    }
    HostMeetingInterface& Meet() { return env.App().MeetingInterface(); }
    tagHVMeetingItem& Item(int index) { return env.App().EditData().meetings[index]; }

    tktest::OwnerWindow owner;
};

TEST_F(MeetingMenus, TheCommandsFollowTheMeetingAndWhatIsRunning) {
    const struct {
        const char* name;
        int64_t number, occurrence;
        int calendar;
        int state;            // host meeting state
        int64_t running;      // the running meeting's number
        int roomJoin;
        int restricted, details;
        Ids expected;
    } cases[] = {
        {"no meeting running", kPlain, 0, 0, 0, 0, 1, 0, 1, {27, 24, 26, 28}},
        {"no room joining", kPlain, 0, 0, 0, 0, 0, 0, 1, {27, 24, 26}},
        {"personal meeting", kPersonal, 0, 0, 0, 0, 1, 0, 1, {27, 25, 28}},
        {"occurrence of a recurring meeting", kRecurring, kOccurrence, 0, 0, 0, 1, 0, 1, {27, 24, 26, 28}},
        {"another meeting runs", kPlain, 0, 0, 2, 999, 1, 0, 1, {27, 24, 26}},
        {"personal while another runs", kPersonal, 0, 0, 2, 999, 1, 0, 1, {27, 25}},
        {"the running meeting", kPlain, 0, 0, 2, kPlain, 1, 0, 1, {27}},
        {"the running meeting, restricted without details", kPlain, 0, 0, 2, kPlain, 1, 1, 0, {}},
        {"restricted with details, idle", kPlain, 0, 0, 0, 0, 1, 1, 1, {27, 28}},
        {"restricted without details, idle", kPlain, 0, 0, 0, 0, 1, 1, 0, {28}},
        {"restricted while another runs", kPlain, 0, 0, 2, 999, 1, 1, 1, {27}},
        {"calendar entry, idle", 42, 0, 1, 0, 0, 1, 0, 1, {28}},
        {"calendar entry while a meeting runs", 42, 0, 1, 2, 999, 1, 0, 1, {}},
        {"a meeting gone from the list", 123, 0, 0, 0, 0, 1, 0, 1, {}},
        {"the right number with the wrong occurrence", kRecurring, 5, 0, 0, 0, 1, 0, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Meet().meetingState = c.state;
        Meet().roomJoinAvailable = c.roomJoin;
        env.App().Script().meetingNumber = c.running;
        for (tagHVMeetingItem& item : env.App().EditData().meetings) {
            item.restricted = c.restricted;
            item.showsDetails = c.details;
        }
        CMeetingMenuHelper* helper = GetMeetingMenuHelper();
        EXPECT_EQ(helper->BuildItemIds(c.number, c.occurrence, c.calendar), c.expected);
        EXPECT_EQ(helper->HasMeetingMenuItems(c.number, c.occurrence, c.calendar), !c.expected.empty());
    }
}

TEST_F(MeetingMenus, TheShownMenuSeparatesJoinFromRoomAndDisablesWhatAHiddenNumberNeeds) {
    CMeetingMenuHelper* helper = GetMeetingMenuHelper();
    const struct {
        const char* name;
        int64_t number;
        int calendar;
        int hidden;
        Ids expected;
    } cases[] = {
        {"a meeting", kPlain, 0, 0, {27, 24, 26, kSep, 28}},
        {"the personal meeting", kPersonal, 0, 0, {27, 25, kSep, 28}},
        {"a calendar entry", 42, 1, 0, {28}},
        {"a hidden number", kPlain, 0, 1, {27, 24, 26, kSep, 28}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (tagHVMeetingItem& item : env.App().EditData().meetings) item.numberHidden = c.hidden;
        helper->GetMenu()->Close();
        helper->ShowMenu(c.number, 0, L"room-7", L"pw", c.calendar, owner.hwnd, {10, 10}, nullptr);
        CSafeDrawMenu* menu = helper->GetMenu();
        EXPECT_EQ(MenuIds(menu), c.expected);
        EXPECT_EQ(menu->GetPendingOwner(), owner.hwnd) << "the menu waits for its owner's loop";
        for (CDrawMenuItem* item : menu->Items()) {
            SCOPED_TRACE(item->id);
            const bool needsNumber = item->id == 27 || item->id == 28;
            EXPECT_EQ(item->disabled, c.hidden && needsNumber);
            EXPECT_EQ(item->separator, item->id == kSep);
            EXPECT_EQ(item->height, item->id == kSep ? 9 : 32);
            if (item->id != kSep) {
                EXPECT_FALSE(item->text.IsEmpty());
            }
        }
        if (CDrawMenuItem* copy = menu->FindItem(27)) EXPECT_EQ(N(copy->text), N(LoadResString(20057)));
    }
    EXPECT_EQ(N(helper->GetMeeting().roomText), "room-7");
    EXPECT_EQ(N(helper->GetMeeting().password), "pw");

    // A meeting gone from the list shows nothing (and keeps no old items on screen).
    helper->GetMenu()->Close();
    helper->ShowMenu(123, 0, L"", L"", 0, owner.hwnd, {10, 10}, nullptr);
    EXPECT_EQ(helper->GetMenu()->GetPendingOwner(), nullptr);
    // Nor for an owner that is no window.
    helper->ShowMenu(kPlain, 0, L"", L"", 0, nullptr, {10, 10}, nullptr);
    EXPECT_EQ(helper->GetMenu()->GetPendingOwner(), nullptr);
}

TEST_F(MeetingMenus, CommandsReachTheMeetingControlAndTheHost) {
    CMeetingMenuHelper* helper = GetMeetingMenuHelper();
    helper->ShowMenu(kRecurring, kOccurrence, L"", L"secret", 0, owner.hwnd, {10, 10}, nullptr);
    helper->GetMenu()->Close();
    ASSERT_NE(helper->GetActionHandler(), nullptr);
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    ASSERT_NE(control, nullptr);

    // Copy invitation asks for the occurrence's details, to copy them when
    // they come.
    env.Log().Clear();
    helper->OnMenuCommand(27);
    EXPECT_EQ(env.Log().ArgsOf("MeetingService.SendInfoRequest"), std::to_wstring(kOccurrence) + L",");
    EXPECT_EQ(control->GetPendingFlag(), 3);
    control->ResetPending();

    // Join from a room: number, password and room text.
    env.Log().Clear();
    helper->OnMenuCommand(28);
    EXPECT_EQ(env.Log().Count("MeetingInterface.JoinFromRoom"), 1);
    EXPECT_NE(env.Log().ArgsOf("MeetingInterface.JoinFromRoom").find(std::to_wstring(kRecurring)), std::wstring::npos);
    EXPECT_NE(env.Log().ArgsOf("MeetingInterface.JoinFromRoom").find(L"secret"), std::wstring::npos);

    // Number 0 and no room text: nothing to join.
    helper->ShowMenu(0, 0, L"", L"", 1, owner.hwnd, {10, 10}, nullptr);
    helper->GetMenu()->Close();
    env.Log().Clear();
    helper->OnMenuCommand(28);
    EXPECT_EQ(env.Log().Count("MeetingInterface.JoinFromRoom"), 0);
    // A room text alone is enough.
    helper->ShowMenu(0, 0, L"room-9", L"", 1, owner.hwnd, {10, 10}, nullptr);
    helper->GetMenu()->Close();
    helper->OnMenuCommand(28);
    EXPECT_EQ(env.Log().Count("MeetingInterface.JoinFromRoom"), 1);

    // The handler takes only commands with a record.
    env.Log().Clear();
    MeetingMenuRecord record;
    record.number = kPlain;
    helper->GetActionHandler()->OnViewEvent(2, 28, reinterpret_cast<INT_PTR>(&record), nullptr);
    helper->GetActionHandler()->OnViewEvent(kViewEventCommand, 28, 0, nullptr);
    helper->GetActionHandler()->OnViewEvent(kViewEventCommand, 99, reinterpret_cast<INT_PTR>(&record), nullptr);
    EXPECT_EQ(env.Log().Count("MeetingInterface.JoinFromRoom"), 0);
    EXPECT_EQ(env.Log().Count("MeetingService.SendInfoRequest"), 0);
}

// ---- host filter ----

class ChosenHosts : public IMenuFilterHostItemSink {
public:
    void ShowFilterHostMenu(POINT) override {}
    void OnFilterHostChosen(const Text& text, int index) override {
        texts.push_back(N(text));
        indexes.push_back(index);
    }
    std::vector<std::string> texts;
    std::vector<int> indexes;
};

tagHVScheduleForUser ScheduleFor(const wchar_t* first, const wchar_t* last, const wchar_t* email, const wchar_t* id) {
    tagHVScheduleForUser user;
    user.firstName = first;
    user.lastName = last;
    user.email = email;
    user.hostId = id;
    user.permission = 1;
    return user;
}

class HostFilterMenu : public MeetingMenus {
protected:
    void SetUp() override {
        MeetingMenus::SetUp();
        env.App().ClearScheduleForUsers();
        CMeetingFilterHostMenuHelper* helper = Helper();
        helper->GetMenu()->sink = nullptr;
        helper->GetMenu()->Destroy();
        helper->initialized = false;
        helper->currentFilterHostId = Text();
        helper->listener = &chosen;
    }
    void TearDown() override {
        Helper()->listener = nullptr;
        MeetingMenus::TearDown();
    }
    CMeetingFilterHostMenuHelper* Helper() { return GetMeetingFilterHostMenuHelper(); }
    Text MyId() { return GetHostAppAPI()->GetCurrentUserProfile()->GetUserId(); }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (CDrawMenuItem* item : Helper()->GetMenu()->Items()) texts.push_back(N(item->text));
        return texts;
    }
    std::vector<int> Checked() {
        std::vector<int> ids;
        for (CDrawMenuItem* item : Helper()->GetMenu()->Items())
            if (item->checked) ids.push_back(item->id);
        return ids;
    }
    ChosenHosts chosen;
};

TEST_F(HostFilterMenu, WithNobodyToScheduleForThereAreNoRowsAndNothingOpens) {
    Helper()->Init(owner.hwnd);
    EXPECT_TRUE(Helper()->GetMenu()->Items().empty());
    Helper()->Show(owner.hwnd, {5, 5}, nullptr);
    EXPECT_EQ(Helper()->GetMenu()->GetPendingOwner(), nullptr);
}

TEST_F(HostFilterMenu, RowsNameTheUsersAndTheCurrentHostIsChecked) {
    env.App().AddScheduleForUser(ScheduleFor(L" Chen ", L" Wei ", L"chen@x.test", L"host-chen"));
    env.App().AddScheduleForUser(ScheduleFor(L"", L"Okafor", L"ok@x.test", L"host-ok"));
    env.App().AddScheduleForUser(ScheduleFor(L"  ", L"", L"  nameless@x.test ", L"host-nameless"));
    Helper()->Init(owner.hwnd);
    EXPECT_EQ(MenuIds(Helper()->GetMenu()), (Ids{8030, 8031, 8032, 8033, 8034}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{N(LoadResString(20141)), N(LoadResString(20140)), "Chen Wei", "Okafor",
                                                 "nameless@x.test"}));

    const struct {
        const char* name;
        Text current;
        std::vector<int> checked;
    } cases[] = {
        {"all hosts", L"", {8030}},
        {"my own", MyId(), {8031}},
        {"a user", L"host-ok", {8033}},
        {"an id no row carries", L"host-gone", {}},
        {"another case", L"HOST-OK", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Helper()->GetMenu()->Close();
        Helper()->currentFilterHostId = c.current;
        Helper()->Show(owner.hwnd, {5, 5}, nullptr);
        EXPECT_EQ(Helper()->GetMenu()->GetPendingOwner(), owner.hwnd);
        EXPECT_EQ(Checked(), c.checked);
    }
}

TEST_F(HostFilterMenu, EveryRowAppliesItsHostEvenPastTheFortiethUser) {
    for (int i = 0; i < 45; ++i) {
        const std::wstring id = L"host-" + std::to_wstring(i);
        env.App().AddScheduleForUser(ScheduleFor(L"User", std::to_wstring(i).c_str(), L"u@x.test", id.c_str()));
    }
    Helper()->Init(owner.hwnd);
    ASSERT_EQ(Helper()->GetMenu()->Items().size(), 47u);
    const struct {
        int id;
        Text host;
        std::string text;
    } cases[] = {
        {8030, L"", N(LoadResString(20141))},
        {8031, MyId(), N(LoadResString(20140))},
        {8032, L"host-0", "User 0"},
        {8070, L"host-38", "User 38"},
        // Listed rows beyond 8070 filter as well (they used to do nothing).
        {8071, L"host-39", "User 39"},
        {8076, L"host-44", "User 44"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        chosen.texts.clear();
        chosen.indexes.clear();
        Helper()->OnMenuCommand(c.id);
        EXPECT_EQ(N(env.App().Meetings().HostFilter()), N(c.host));
        EXPECT_EQ(N(Helper()->currentFilterHostId), N(c.host));
        EXPECT_EQ(chosen.indexes, std::vector<int>{c.id - 8030});
        EXPECT_EQ(chosen.texts, std::vector<std::string>{c.text});
    }
    // Ids without a row change nothing.
    for (int id : {8029, 8077, 999999}) {
        SCOPED_TRACE(id);
        Helper()->OnMenuCommand(id);
        EXPECT_EQ(N(Helper()->currentFilterHostId), "host-44");
    }
    EXPECT_EQ(chosen.indexes.size(), 1u);
}

TEST(CheckMark, PointsOfARowFollowItsHeight) {
    POINT p[3];
    CCheckMarkSafeDrawMenu::CheckMarkPoints({100, 50, 300, 82}, p);
    EXPECT_EQ(p[0].x, 300 - 24);
    EXPECT_EQ(p[0].y, 50 + 16);
    EXPECT_EQ(p[1].x, 300 - 22);
    EXPECT_EQ(p[1].y, 50 + 19);
    EXPECT_EQ(p[2].x, 300 - 16);
    EXPECT_EQ(p[2].y, 50 + 12);
}

// The chosen row is drawn on the light background with the blue mark; the
// others are not.
TEST_F(HostFilterMenu, TheCheckedRowIsDrawnWithItsMark) {
    env.App().AddScheduleForUser(ScheduleFor(L"Chen", L"Wei", L"chen@x.test", L"host-chen"));
    Helper()->Init(owner.hwnd);
    Helper()->currentFilterHostId = L"host-chen";
    Helper()->Show(owner.hwnd, {5, 5}, nullptr);
    CCheckMarkSafeDrawMenu* menu = Helper()->GetMenu();
    menu->Close();
    std::vector<uint32_t> pixels;
    SIZE size = {0, 0};
    SetLayeredPushObserver([&](const LayeredPush& push) {
        if (push.window != menu->m_hWnd) return;
        pixels.assign(push.pixels, push.pixels + push.size.cx * push.size.cy);
        size = push.size;
    });
    menu->CDrawMenu::Show(owner.hwnd, {300, 300}, false, false, 0, false, false, nullptr);
    SetLayeredPushObserver(nullptr);
    ASSERT_FALSE(pixels.empty());
    const std::vector<RECT> rows = menu->ItemRects();
    ASSERT_EQ(rows.size(), 3u);
    auto at = [&](int x, int y) { return pixels[y * size.cx + x]; };
    auto blueish = [](uint32_t p) { return (p & 0xFF) > 0xA0 && ((p >> 16) & 0xFF) < 0x80; };
    const RECT& checked = rows[2];
    const RECT& other = rows[0];
    POINT mark[3];
    CCheckMarkSafeDrawMenu::CheckMarkPoints(checked, mark);
    // A vertex lies on a pixel corner: one of the four pixels around it
    // carries the line's colour.
    auto markNear = [&](const POINT& p) {
        for (int dy = -1; dy <= 0; ++dy)
            for (int dx = -1; dx <= 0; ++dx)
                if (blueish(at(p.x + dx, p.y + dy))) return true;
        return false;
    };
    for (const POINT& p : mark) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_TRUE(markNear(p)) << std::hex << at(p.x, p.y);
    }
    // The row's background is the light blue, away from text and mark.
    const uint32_t back = at(checked.right - 4, checked.top + 3);
    EXPECT_EQ(back & 0xFFFFFF, 0xE0F0FEu) << std::hex << back;
    // The unchecked row has no mark.
    POINT none[3];
    CCheckMarkSafeDrawMenu::CheckMarkPoints(other, none);
    for (const POINT& p : none) EXPECT_FALSE(markNear(p)) << std::hex << at(p.x, p.y);
    menu->Close();
}

}  // namespace meetingmenus_test
