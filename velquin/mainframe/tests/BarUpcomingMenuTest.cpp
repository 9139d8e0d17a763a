#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "ManagerFixture.h"
#include "MeetingTestData.h"
#include "ToolkitTestSupport.h"
#include "host/HostApp.h"
#include "mainframe/home/CUpcomingMeetingItem.h"
#include "mainframe/home/IPTHomeUpcomingMeetingDataModel.h"
#include "mainframe/main/MainFramePages.h"
#include "managers/CMeetingListUIManager.h"
#include "menu/CSafeDrawMenu.h"
#include "menus/CMeetingMenuHelper.h"
#include "menus/CBarUpComingMeetingMenuController.h"
#include "menus/CBarUpComingMeetingMenuWnd.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

namespace {

using BarText = Cmm::CStringT<wchar_t>;

// The bar menu over the in-memory host: meetings are the host's, the menu
// opens under a real owner window at a fixed anchor; time stands still.
class BarUpcomingMenuTest : public ManagerFixture {
protected:
    static constexpr POINT kAnchor = {600, 300};

    void SetUp() override {
        ManagerFixture::SetUp();
        host.MutableData().meetings.reserve(16);
        owner.reset(new tktest::DuiHost(L"<Window><VerticalLayout/></Window>", nullptr, 200, 100));
        controller.reset(new CBarUpComingMeetingMenuController(nullptr));
    }
    void TearDown() override {
        controller.reset();
        owner.reset();
        ManagerFixture::TearDown();
    }
    tagHVMeetingItem& AddMeeting(const wchar_t* topic, int64_t minutes, int64_t number = 0) {
        return mtgtest::AddMeeting(host.MutableData().meetings, topic, Now() + minutes * 60, 60, number, 81300000000);
    }
    // A calendar event without a meeting (an entry of kind 2).
    void AddPlainEvent(const wchar_t* id, int64_t minutes) {
        MeetingInfoRecord event;
        event.eventId = id;
        event.topic = L"Lunch";
        event.startTime = mtgtest::IsoTime(Now() + minutes * 60);
        event.endTime = mtgtest::IsoTime(Now() + (minutes + 30) * 60);
        static_cast<CMeetingListUIManager*>(GetMeetingListUIManager())->Calendar().GetListData()->events.push_back(
            event);
    }
    void RefreshModel() { GetDataModel4()->RefreshMeetings(); }
    int Show() { return controller->Show(owner->GetHWND(), kAnchor); }
    CBarUpComingMeetingMenuWnd* Wnd() { return controller->GetWindow(); }
    bool Open() { return Wnd() && Wnd()->IsWindow(); }
    RECT WindowRect() {
        RECT rc = {};
        Wnd()->GetWindowRect(&rc);
        return rc;
    }
    std::vector<CUpcomingMeetingItem*> Rows() { return Wnd()->GetRows(); }
    // The row whose name button shows `topic` (rows follow the model's order).
    CUpcomingMeetingItem* RowOf(const wchar_t* topic) {
        for (CUpcomingMeetingItem* row : Rows())
            if (std::wstring(row->GetNameButton()->GetText().GetData()) == topic) return row;
        return nullptr;
    }
    void Pump() {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // A real click on a button of the open menu.
    void ClickButton(DuiLib::CButtonUI* button) {
        ASSERT_NE(button, nullptr);
        Wnd()->GetPaintManager()->UpdateLayout();
        RECT rc = button->GetPos();
        const POINT pt = tktest::DuiHost::Centre(rc);
        const LPARAM at = MAKELPARAM(pt.x, pt.y);
        ::SendMessageW(Wnd()->GetHWND(), WM_MOUSEMOVE, 0, at);
        ::SendMessageW(Wnd()->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(Wnd()->GetHWND(), WM_LBUTTONUP, 0, at);
    }

    tktest::ResourceModuleScope resources;
    std::unique_ptr<tktest::DuiHost> owner;
    std::unique_ptr<CBarUpComingMeetingMenuController> controller;
};

// The menu stays only with two or more meetings; its height follows the
// first three rows (51 each) plus 64, and its right edge stands 77 pixels
// right of the anchor.
TEST_F(BarUpcomingMenuTest, OpensWithTwoOrMoreMeetingsAtItsAnchorWithAtMostThreeRowsShown) {
    struct Case {
        int meetings;
        bool open;
        int height;
    };
    for (const Case& c : {Case{0, false, 0}, Case{1, false, 0}, Case{2, true, 166}, Case{3, true, 217},
                          Case{5, true, 217}}) {
        host.MutableData().meetings.clear();
        for (int i = 0; i < c.meetings; ++i) AddMeeting(L"Review", 10);
        RefreshModel();
        EXPECT_EQ(Show(), 1) << c.meetings;
        ASSERT_EQ(Open(), c.open) << c.meetings;
        if (!c.open) continue;
        const RECT rc = WindowRect();
        EXPECT_EQ(rc.bottom - rc.top, c.height) << c.meetings;
        EXPECT_EQ(rc.left, kAnchor.x - (rc.right - rc.left) + 77) << c.meetings;
        EXPECT_EQ(rc.top, kAnchor.y) << c.meetings;
        EXPECT_EQ(static_cast<int>(Rows().size()), c.meetings);
        EXPECT_TRUE(::IsWindowVisible(Wnd()->GetHWND()));
        EXPECT_EQ(Wnd()->GetList()->GetCurSel(), 0);
        wchar_t name[64] = {};
        ::GetClassNameW(Wnd()->GetHWND(), name, 64);
        EXPECT_EQ(std::wstring(name), L"QPPTBarUpComingMeetingMenuWndClass");
        Wnd()->DestroyWindow();
    }
}

// Changes of the meetings refill an open menu (the height follows) and
// close it below two; while the meeting list refreshes the rows stay.
TEST_F(BarUpcomingMenuTest, RefillsWhenTheMeetingsChangeAndClosesBelowTwo) {
    for (int i = 0; i < 3; ++i) AddMeeting(L"Review", 10);
    RefreshModel();
    ASSERT_EQ(Show(), 1);
    ASSERT_TRUE(Open());
    host.MutableData().meetings.pop_back();
    RefreshModel();
    host.MeetingHelper().listRequestPending = 1;
    CNotificationCenter::GetInstance().Send(NotifyCode::UpcomingMeetingsChanged, 0, 0);
    EXPECT_EQ(Rows().size(), 3u);
    host.MeetingHelper().listRequestPending = 0;
    CNotificationCenter::GetInstance().Send(NotifyCode::UpcomingMeetingsChanged, 0, 0);
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(WindowRect().bottom - WindowRect().top, 166);
    host.MutableData().meetings.pop_back();
    RefreshModel();
    CNotificationCenter::GetInstance().Send(NotifyCode::CalendarEventsReady, 0, 0);
    EXPECT_FALSE(Open());
    // Opening again makes a new window on the same object.
    AddMeeting(L"Review", 10);
    RefreshModel();
    EXPECT_EQ(Show(), 1);
    EXPECT_TRUE(Open());
}

// Up and Down go round the rows; only the selected row's buttons take the
// keyboard.
TEST_F(BarUpcomingMenuTest, ArrowKeysWrapAndOnlyTheSelectedRowTakesTheKeyboard) {
    for (int i = 0; i < 3; ++i) AddMeeting(L"Review", 10);
    RefreshModel();
    ASSERT_EQ(Show(), 1);
    ASSERT_TRUE(Open());
    ASSERT_EQ(Rows().size(), 3u);
    struct Step {
        UINT key;
        int selected;
    };
    for (const Step& s : {Step{VK_UP, 2}, Step{VK_UP, 1}, Step{VK_DOWN, 2}, Step{VK_DOWN, 0}, Step{VK_DOWN, 1}}) {
        ::SendMessageW(Wnd()->GetHWND(), WM_KEYDOWN, s.key, 1);
        ASSERT_EQ(Wnd()->GetList()->GetCurSel(), s.selected) << s.key;
        const auto rows = Rows();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rows[i]->GetActionButton()->IsKeyboardEnabled(), i == s.selected) << i;
            EXPECT_EQ(rows[i]->GetMoreButton()->IsKeyboardEnabled(), i == s.selected) << i;
        }
    }
}

// A hundred users one may schedule for, each with a meeting now: every
// meeting gets its row, three show, the keys still go round.
TEST_F(BarUpcomingMenuTest, AHundredScheduledForUsersMeetingsAllGetRows) {
    for (int i = 0; i < 100; ++i) {
        tagHVScheduleForUser user;
        user.hostId = (L"sf-" + std::to_wstring(i)).c_str();
        user.email = (L"sf" + std::to_wstring(i) + L"@kovrano.test").c_str();
        user.permission = 1;
        host.AddScheduleForUser(user);
        AddMeeting(L"For someone", 10).hostId = user.hostId;
    }
    RefreshModel();
    ASSERT_EQ(Show(), 1);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Rows().size(), 100u);
    EXPECT_EQ(WindowRect().bottom - WindowRect().top, 217);
    ::SendMessageW(Wnd()->GetHWND(), WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(Wnd()->GetList()->GetCurSel(), 99);
    ::SendMessageW(Wnd()->GetHWND(), WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(Wnd()->GetList()->GetCurSel(), 0);
}

// Losing the focus empties the list and closes the window.
TEST_F(BarUpcomingMenuTest, LosingTheFocusClosesTheMenu) {
    AddMeeting(L"A", 10);
    AddMeeting(L"B", 10);
    RefreshModel();
    ASSERT_EQ(Show(), 1);
    ::SendMessageW(Wnd()->GetHWND(), WM_KILLFOCUS, reinterpret_cast<WPARAM>(owner->GetHWND()), 0);
    Pump();
    EXPECT_FALSE(Open());
    EXPECT_EQ(Wnd()->GetList(), nullptr);
}

// Rows act through their buttons: start a meeting, show an event and close,
// and nothing for a meeting without a number, an empty key or a meeting
// that left the list.
TEST_F(BarUpcomingMenuTest, RowButtonsStartShowOrDoNothing) {
    AddMeeting(L"Numbered", 10, 81355500001);
    AddMeeting(L"Planning", 10);
    AddPlainEvent(L"ev-lunch", 10);
    RefreshModel();
    ASSERT_EQ(Show(), 1);
    ASSERT_EQ(Rows().size(), 3u);
    ClickButton(RowOf(L"Numbered")->GetActionButton());
    EXPECT_EQ(log.ArgsOf("StartMeetingByNumber"), L"81355500001");

    // Bad keys and numbers: nothing reaches the host, the buttons refresh.
    log.Clear();
    for (UpcomingMeetingEntry* entry : GetDataModel4()->GetMeetings())
        if (entry->kind == 0) entry->meetingNumber = 0;
    controller->OnMeetingAction(RowOf(L"Numbered")->GetKey());
    controller->OnMeetingAction(BarText());
    controller->OnMeetingAction(L"gone_1_0");
    EXPECT_FALSE(log.WasCalled("StartMeetingByNumber"));
    EXPECT_TRUE(Open());

    // The plain event's action shows it on the Meetings page and closes.
    SetMainFrameCurrentPage(MainFramePage::Home);
    ClickButton(RowOf(L"Lunch")->GetActionButton());
    Pump();
    EXPECT_EQ(GetMainFrameModelCurrentPage(), MainFramePage::Meetings);
    EXPECT_FALSE(Open());
}

// A name whose meeting has gone still closes the menu, and the page stays.
TEST_F(BarUpcomingMenuTest, ShowingAMeetingThatHasGoneOnlyClosesTheMenu) {
    AddMeeting(L"A", 10);
    AddMeeting(L"B", 10);
    RefreshModel();
    ASSERT_EQ(Show(), 1);
    SetMainFrameCurrentPage(MainFramePage::Home);
    const BarText key = Rows()[1]->GetKey();
    host.MutableData().meetings.pop_back();
    RefreshModel();
    controller->ShowEntryOnMeetingsPage(key);
    Pump();
    EXPECT_EQ(GetMainFrameModelCurrentPage(), MainFramePage::Home);
    EXPECT_FALSE(Open());
}

// The action buttons: highlighted while the first meeting is near, disabled
// while a meeting runs (a plain event's never) and for a blocked row; the
// minute timer and the meeting-state notices refresh them.
TEST_F(BarUpcomingMenuTest, ActionButtonsFollowTheMeetingStateOnTheMinuteAndOnNotices) {
    AddMeeting(L"Soon", 10);
    AddMeeting(L"Later", 10);
    AddPlainEvent(L"ev-lunch", 10);
    RefreshModel();
    ASSERT_EQ(Show(), 1);
    ASSERT_TRUE(timers.IsRunning(controller->GetTimerId()));
    EXPECT_EQ(timers.ElapseOf(controller->GetTimerId()), 60000u);
    ASSERT_EQ(Rows().size(), 3u);
    std::vector<CUpcomingMeetingItem*> rows = {RowOf(L"Soon"), RowOf(L"Later"), RowOf(L"Lunch")};
    for (CUpcomingMeetingItem* row : rows) ASSERT_NE(row, nullptr);
    for (CUpcomingMeetingItem* row : rows) EXPECT_TRUE(row->GetActionButton()->IsEnabled());
    // The first meeting starts within 30 minutes: every row is highlighted.
    EXPECT_EQ(rows[1]->GetActionButton()->GetTextColor(), 0xFFFFFFFFu);
    clock.SetLocalTime(SYSTEMTIME{2025, 12, 5, 11, 10, 0, 0, 0});  // an hour earlier: not near
    timers.Fire(controller->GetTimerId());
    EXPECT_EQ(rows[1]->GetActionButton()->GetTextColor(), 0xFF232333u);

    host.MeetingInterface().meetingState = 2;
    timers.Fire(controller->GetTimerId());
    EXPECT_FALSE(rows[0]->GetActionButton()->IsEnabled());
    EXPECT_FALSE(rows[1]->GetActionButton()->IsEnabled());
    EXPECT_TRUE(rows[2]->GetActionButton()->IsEnabled());

    host.MeetingInterface().meetingState = 0;
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingStateChanged, 0, 0);
    EXPECT_TRUE(rows[0]->GetActionButton()->IsEnabled());

    // A row the host blocks keeps its action disabled.
    for (UpcomingMeetingEntry* entry : GetDataModel4()->GetMeetings())
        if (entry->topic == L"Later") entry->actionBlocked = 1;
    CNotificationCenter::GetInstance().Send(NotifyCode::UpcomingMeetingsChanged, 0, 0);
    rows = {RowOf(L"Soon"), RowOf(L"Later")};
    EXPECT_TRUE(rows[0]->GetActionButton()->IsEnabled());
    EXPECT_FALSE(rows[1]->GetActionButton()->IsEnabled());
}

// Rows whose meeting number is hidden never start or join from the menu
// (idle or not); a plain event's action stays.
TEST_F(BarUpcomingMenuTest, RowsWithAHiddenNumberKeepTheirActionDisabled) {
    AddMeeting(L"Shown", 10);
    AddMeeting(L"Hidden", 10).numberHidden = 1;
    AddPlainEvent(L"ev-lunch", 10);
    RefreshModel();
    ASSERT_EQ(Show(), 1);
    struct Case {
        int meetingState;
        bool shown, hidden, lunch;
    };
    for (const Case& c : {Case{0, true, false, true}, Case{2, false, false, true}}) {
        host.MeetingInterface().meetingState = c.meetingState;
        timers.Fire(controller->GetTimerId());
        EXPECT_EQ(RowOf(L"Shown")->GetActionButton()->IsEnabled(), c.shown) << c.meetingState;
        EXPECT_EQ(RowOf(L"Hidden")->GetActionButton()->IsEnabled(), c.hidden) << c.meetingState;
        EXPECT_EQ(RowOf(L"Lunch")->GetActionButton()->IsEnabled(), c.lunch) << c.meetingState;
    }
}

// A calendar meeting keeps its "more" button in the bar (its one item joins
// from a room), and "more" opens the meeting menu under the button with the
// event's passcode, not its join link.
TEST_F(BarUpcomingMenuTest, ACalendarMeetingsMoreButtonOpensTheMeetingMenuWithItsPasscode) {
    AddMeeting(L"Review", 10);
    MeetingInfoRecord event;
    event.eventId = L"ev-partner";
    event.topic = L"Partner call";
    event.meetingNumber = 5551234567;
    event.passcode = L"pc-77";
    event.joinLink = L"https://kovrano.test/j/5551234567";
    event.startTime = mtgtest::IsoTime(Now() + 10 * 60);
    event.endTime = mtgtest::IsoTime(Now() + 40 * 60);
    static_cast<CMeetingListUIManager*>(GetMeetingListUIManager())->Calendar().GetListData()->events.push_back(event);
    host.MeetingInterface().roomJoinAvailable = 1;
    RefreshModel();
    ASSERT_EQ(Show(), 1);
    CUpcomingMeetingItem* row = RowOf(L"Partner call");
    ASSERT_NE(row, nullptr);
    DuiLib::CButtonUI* more = row->GetMoreButton();
    EXPECT_TRUE(more->IsVisible());
    EXPECT_TRUE(more->IsEnabled());

    Wnd()->GetPaintManager()->UpdateLayout();
    const RECT rc = more->GetPos();
    POINT expected = {rc.left - 9, rc.bottom};
    ::ClientToScreen(Wnd()->GetHWND(), &expected);
    CMeetingMenuHelper* menu = GetMeetingMenuHelper();
    menu->GetMenu()->Close();
    ClickButton(more);
    ASSERT_EQ(menu->GetMenu()->GetPendingOwner(), Wnd()->GetHWND());
    EXPECT_EQ(menu->GetMenu()->GetPendingPoint().x, expected.x);
    EXPECT_EQ(menu->GetMenu()->GetPendingPoint().y, expected.y);
    EXPECT_EQ(std::wstring(menu->GetMeeting().password.c_str()), L"pc-77");
    menu->GetMenu()->Close();

    // Its row's join goes out as a reminder's does: the number with the
    // event's passcode, never the join link in the passcode's place.
    log.Clear();
    ASSERT_TRUE(row->GetActionButton()->IsEnabled());
    ClickButton(row->GetActionButton());
    EXPECT_NE(log.ArgsOf("OpenMeetingLink").find(L"/join/5551234567?passcode=pc-77"), std::wstring::npos)
        << log.ArgsOf("OpenMeetingLink");
}

}  // namespace
