#include <gtest/gtest.h>

#include <cstdlib>

#include <windows.h>
#include <gdiplus.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <tuple>

#include "ManagerFixture.h"
#include "MeetingTestData.h"
#include "RecordingShell.h"
#include "ToolkitTestSupport.h"
#include "container/CHVWndContainer.h"
#include "host/HostApp.h"
#include "mainframe/home/CHomePageController.h"
#include "mainframe/home/CHomePagePanel.h"
#include "mainframe/home/CHomeUpcomingMeetingController.h"
#include "mainframe/home/CHomeUpcomingMeetingDataModel.h"
#include "mainframe/home/CHomeUpcomingMeetingPanel.h"
#include "mainframe/home/CUpcomingMeetingItem.h"
#include "mainframe/home/HomeHeaderControls.h"
#include "mainframe/main/CNotifyBarContainerUI.h"
#include "mainframe/main/MainFramePages.h"
#include "menu/CSafeDrawMenu.h"
#include "menus/CMeetingMenuHelper.h"
#include "managers/CMeetingListUIManager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

std::string Text(const DuiLib::CDuiString& text) {
    std::string out;
    for (const wchar_t* p = text.GetData(); p && *p; ++p) out += static_cast<char>(*p);
    return out;
}

std::string Text(const WideText& text) { return Text(DuiLib::CDuiString(text.c_str())); }

using mtgtest::IsoTime;

// The Home page built from its layouts in a real window, over the in-memory
// host; time stands still on the fixture's clock.
class HomePageTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        host.MutableData().user.id = L"home-test-user";
        host.MutableData().meetings.reserve(16);
        Build();
    }
    // Builds the page in a new window (again: after the accessibility switch).
    void Build() {
        window.reset();
        controller.reset(new CHomePageController(nullptr));
        window.reset(new tktest::DuiHost(static_cast<DuiLib::CControlUI*>(controller->CreateView(nullptr)), 808, 600));
        card = dynamic_cast<CHomeUpcomingMeetingController*>(controller->GetOrCreateChildController(7));
        CNotificationCenter::GetInstance().Send(NotifyCode::LayoutModeChanged, 1,
                                                0);  // the wide layout: the card is shown
    }
    POINT CentreOf(const wchar_t* name) { return tktest::DuiHost::Centre(Find(name)->GetPos()); }
    std::wstring Wide(const WideText& text) { return std::wstring(text.c_str()); }
    void TearDown() override {
        window.reset();
        controller.reset();
        ManagerFixture::TearDown();
    }
    DuiLib::CControlUI* Find(const wchar_t* name) { return window->pm.FindControl(name); }
    std::string TextOf(const wchar_t* name) { return Find(name) ? Text(Find(name)->GetText()) : "<missing>"; }
    tagHVMeetingItem& AddMeeting(const wchar_t* topic, int64_t minutes, int duration = 60, int64_t number = 0) {
        tagHVMeetingItem& item =
            mtgtest::AddMeeting(host.MutableData().meetings, topic, Now() + minutes * 60, duration, number, 81200000000);
        item.hostName = L"Ada Lind";
        return item;
    }
    void Refresh() {
        GetDataModel4()->RefreshMeetings();
        card->RefreshView();
    }
    void Advance(int minutes) {
        SYSTEMTIME t;
        FileTimeOf(Now() + minutes * 60, t);
        clock.SetLocalTime(t);
    }
    static void FileTimeOf(int64_t seconds, SYSTEMTIME& out) {
        const Cmm::CTime local(seconds);
        out = local.GetSystemTime();
    }

    tktest::ResourceModuleScope resources;
    std::unique_ptr<CHomePageController> controller;
    std::unique_ptr<tktest::DuiHost> window;
    CHomeUpcomingMeetingController* card = nullptr;
};

TEST_F(HomePageTest, BuildsTheBigButtonsAndTheCard) {
    EXPECT_EQ(TextOf(L"lb_startmeeting"), Text(LoadResString(20001)));
    EXPECT_EQ(TextOf(L"lb_joinmeeting"), "Join");
    EXPECT_EQ(TextOf(L"lb_schedule"), "Schedule");
    EXPECT_EQ(TextOf(L"lb_direct_share"), "Share Screen");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->GetPanel(), nullptr);
    // Shown in the wide layout with nothing fetched: the "nothing today" page.
    EXPECT_EQ(card->GetPanel()->GetPage(), CHomeUpcomingMeetingPanel::kPageNothing);
    EXPECT_NE(dynamic_cast<CRoundVerticalLayout*>(Find(L"upcoming_meeting_header")), nullptr);
    EXPECT_NE(dynamic_cast<CWordArtUI*>(Find(L"lb_time")), nullptr);
}

// On a wide screen (a maximised window) the page's content stands in its
// middle, in the wide and in the narrow layout, with the start button
// drawn there; the settings button keeps to the top right corner.
TEST_F(HomePageTest, TheContentStandsInTheMiddleOfAWidePage) {
    ::SetWindowPos(window->GetHWND(), nullptr, 0, 0, 1280, 900, SWP_NOMOVE | SWP_NOZORDER);
    for (int wide : {1, 0}) {
        SCOPED_TRACE(wide);
        CNotificationCenter::GetInstance().Send(NotifyCode::LayoutModeChanged, wide, 0);
        window->Layout();
        window->Layout();
        const RECT page = Find(L"home_root")->GetPos();
        const RECT column = Find(L"ver_meeting_action_panel")->GetPos();
        const RECT last = wide ? Find(L"container_upcoming_meeting")->GetPos() : column;
        const int before = column.left - page.left;
        const int after = page.right - last.right;
        EXPECT_LE(std::abs(before - after), 2) << before << " " << after;
        const RECT start = Find(L"btn_startmeeting")->GetPos();
        COLORREF seen = 0;
        window->PaintOffscreen(1280, 900, [&](HDC dc) { seen = ::GetPixel(dc, start.left + 4, start.top + 4); });
        EXPECT_EQ(seen, RGB(0xFF, 0x74, 0x2E));
        const RECT settings = Find(L"btn_home_setting")->GetPos();
        EXPECT_EQ(page.right - settings.right, 16);
    }
}

TEST_F(HomePageTest, ButtonStatesFollowTheMeetingAndSharingState) {
    struct Case {
        int meetingState, shareStatus, allowsStart, signedIn;
        bool startEnabled;
        const char* startLabel;
        bool scheduleEnabled, joinEnabled;
        const char* shareLabel;
        bool shareEnabled, roomEnabled;
    };
    const Case cases[] = {
        {0, 0, 1, 1, true, "New Meeting", true, true, "Share Screen", true, true},
        {0, 0, 0, 0, false, "New Meeting", false, true, "Share Screen", true, true},
        {1, 0, 1, 1, false, "New Meeting", true, false, "Share Screen", false, false},
        {1, 3, 1, 1, false, "New Meeting", true, false, "Stop Share", true, false},
        {2, 3, 1, 1, false, "New Meeting", true, false, "Stop Share", true, false},
        {2, 50, 1, 1, true, "Return to Meeting", true, false, "Share Screen", false, false},  // 50: not sharing
    };
    for (const Case& c : cases) {
        host.MeetingInterface().meetingState = c.meetingState;
        host.MeetingInterface().directShareStatus = c.shareStatus;
        host.MeetingInterface().allowsStart = c.allowsStart;
        host.Script().allowsStartMeeting = c.allowsStart;
        host.Script().signedIn = c.signedIn;
        CNotificationCenter::GetInstance().Send(NotifyCode::SignInStateChanged, 0, 0);
        const std::string name = std::to_string(c.meetingState) + "/" + std::to_string(c.shareStatus);
        EXPECT_EQ(Find(L"btn_startmeeting")->IsEnabled(), c.startEnabled) << name;
        EXPECT_EQ(TextOf(L"lb_startmeeting"), c.startLabel) << name;
        EXPECT_EQ(Find(L"btn_schedule")->IsEnabled(), c.scheduleEnabled) << name;
        EXPECT_EQ(Find(L"btn_joinmeeting")->IsEnabled(), c.joinEnabled) << name;
        EXPECT_EQ(TextOf(L"lb_direct_share"), c.shareLabel) << name;
        EXPECT_EQ(Find(L"btn_direct_share")->IsEnabled(), c.shareEnabled) << name;
        EXPECT_EQ(Find(L"btn_call_room_system")->IsEnabled(), c.roomEnabled) << name;
    }
    // The return look's disabled picture has its proper name.
    auto* start = static_cast<DuiLib::CButtonUI*>(Find(L"btn_startmeeting"));
    EXPECT_EQ(Text(DuiLib::CDuiString(start->GetDisabledForeImage())), "res='HOME_RETURN.SVG?disabled' restype='QPIMGRES' dest='16,8,104,96'");
}

TEST_F(HomePageTest, ReturnLookReturnsToTheMeetingAndDoubleClicksStartOneMeeting) {
    host.MeetingInterface().meetingState = 2;
    host.MeetingInterface().directShareStatus = 0;
    CNotificationCenter::GetInstance().Send(NotifyCode::SignInStateChanged, 0, 0);
    clock.Advance(1000);
    window->pm.SendNotify(Find(L"btn_startmeeting"), DUI_MSGTYPE_CLICK);
    EXPECT_TRUE(log.WasCalled("ReturnToMeeting"));
    EXPECT_FALSE(log.WasCalled("StartMeetingWithTopic"));

    host.MeetingInterface().meetingState = 0;
    log.Clear();
    clock.Advance(1000);
    window->pm.SendNotify(Find(L"btn_startmeeting"), DUI_MSGTYPE_CLICK);
    const int started = log.Count("StartMeetingWithTopic");
    EXPECT_EQ(started, 1);
    clock.Advance(300);
    window->pm.SendNotify(Find(L"btn_startmeeting"), DUI_MSGTYPE_CLICK);
    EXPECT_EQ(log.Count("StartMeetingWithTopic"), started);
}

TEST_F(HomePageTest, TheNarrowLayoutHidesTheCardAndShowsTheBarOnItsTimer) {
    AddMeeting(L"Design review", 20);
    GetDataModel4()->RefreshMeetings();
    SetMainFrameLayoutMode(0);  // the main-frame model tells the page (LayoutModeChanged)
    EXPECT_FALSE(Find(L"container_upcoming_meeting")->IsVisible());
    EXPECT_TRUE(Find(L"symmetry_left_padding")->IsVisible());
    ASSERT_TRUE(timers.IsRunning(controller->GetBarTimerId()));
    EXPECT_EQ(timers.ElapseOf(controller->GetBarTimerId()), 10000u);
    EXPECT_TRUE(Find(L"notify_bar_upcoming_meeting")->IsVisible());
    EXPECT_NE(TextOf(L"lb_upcoming_meeting_info").find("Design review"), std::string::npos);
    EXPECT_TRUE(Find(L"btn_bar_join")->IsVisible());
    EXPECT_TRUE(Find(L"btn_bar_join")->IsEnabled());
    // The settings button stands under the bar, clear of its buttons.
    window->Layout();
    EXPECT_GE(Find(L"btn_home_setting")->GetPos().top, Find(L"notify_bar_upcoming_meeting")->GetPos().bottom);
    // The text gets the bar's width less the join button and its padding.
    window->Layout();
    EXPECT_EQ(Find(L"lb_upcoming_meeting_info")->GetMaxWidth(true), Find(L"upcoming_meeting_bar")->GetWidth() - 72 - 8);
    host.MeetingInterface().meetingState = 1;  // in a meeting: no second join
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingStateChanged, 0, 0);
    EXPECT_FALSE(Find(L"btn_bar_join")->IsEnabled());

    SetMainFrameLayoutMode(1);
    EXPECT_FALSE(Find(L"notify_bar_upcoming_meeting")->IsVisible());
    EXPECT_EQ(controller->GetBarTimerId(), 0u);
    EXPECT_TRUE(Find(L"container_upcoming_meeting")->IsVisible());
}

TEST_F(HomePageTest, HomeBarsAreNotificationBarsChosenByPageAndLayout) {
    auto* upgrade = dynamic_cast<CNotifyBarContainerUI*>(Find(L"notify_bar_upgrade"));
    auto* upcoming = dynamic_cast<CNotifyBarContainerUI*>(Find(L"notify_bar_upcoming_meeting"));
    ASSERT_NE(upgrade, nullptr);
    ASSERT_NE(upcoming, nullptr);
    EXPECT_EQ(upgrade->GetPriority(), 0);
    EXPECT_EQ(upgrade->GetPageMask(), 1);
    EXPECT_EQ(upgrade->GetLayoutMask(), 3);
    EXPECT_EQ(upcoming->GetPriority(), 1);
    EXPECT_EQ(upcoming->GetPageMask(), 1);
    EXPECT_EQ(upcoming->GetLayoutMask(), 2);

    host.MutableData().host.availableVersion = L"9.9.9";
    AddMeeting(L"Design review", 20);
    GetDataModel4()->RefreshMeetings();
    CNotificationCenter::GetInstance().Send(NotifyCode::UpdateFlagChanged, 0, 0);
    struct Step {
        const char* name;
        int page, layout;
        bool upgrade, upcoming;
    };
    const Step steps[] = {
        {"wide Home: the notice", 1, 1, true, false},
        {"narrow Home: the bar wins", 1, 0, false, true},
        {"narrow Chats: neither", 2, 0, false, false},
        {"narrow Home again", 1, 0, false, true},
        {"wide Home again", 1, 1, true, false},
    };
    for (const Step& step : steps) {
        SetMainFrameLayoutMode(step.layout);
        SetMainFrameCurrentPage(step.page);
        EXPECT_EQ(upgrade->IsVisible(), step.upgrade) << step.name;
        EXPECT_EQ(upcoming->IsVisible(), step.upcoming) << step.name;
    }
}

TEST_F(HomePageTest, SettingsArePreparedBeforeTheyAreShown) {
    clock.Advance(1000);
    window->pm.SendNotify(Find(L"btn_home_setting"), DUI_MSGTYPE_CLICK);
    ASSERT_TRUE(log.WasCalled("PrepareSettings"));
    EXPECT_LT(log.IndexOf("PrepareSettings"), log.IndexOf("ShowSettingsWindow"));
}

TEST_F(HomePageTest, ScreenReadersHearTheNoticeAndTheBarBeforeTheirButtons) {
    const bool accessibility = DuiLib::CAccProxy::IsAccessibilityEnabled();
    DuiLib::CAccProxy::EnableAccessibility(true);
    Build();
    auto prefix = [&](const wchar_t* name) { return std::wstring(Find(name)->GetAccProxyObject()->GetAccPrefixName()); };
    auto display = [&](const wchar_t* name) { return std::wstring(Find(name)->GetAccProxyObject()->GetAccDisplayName()); };
    EXPECT_EQ(prefix(L"btn_upgrade"), Wide(LoadResString(2672)));
    EXPECT_EQ(prefix(L"btn_upgrade_close"), Wide(LoadResString(2672)));
    EXPECT_EQ(display(L"btn_upgrade_close"), Wide(LoadResString(6029)));
    AddMeeting(L"Design review", 20);
    GetDataModel4()->RefreshMeetings();
    SetMainFrameLayoutMode(0);
    EXPECT_EQ(prefix(L"btn_bar_join"), std::wstring(static_cast<DuiLib::CLabelUI*>(Find(L"lb_upcoming_meeting_info"))->GetText()));
    window.reset();
    controller.reset();
    DuiLib::CAccProxy::EnableAccessibility(accessibility);
}

TEST_F(HomePageTest, BigButtonLabelsRepaintWithTheirButtonsAndFitAgainOnANewDpi) {
    window->Layout();
    const HWND hwnd = window->GetHWND();
    // The first row of buttons (the second lies below this window's client area).
    const wchar_t* const pairs[][2] = {{L"btn_joinmeeting", L"lb_joinmeeting"}, {L"btn_startmeeting", L"lb_startmeeting"}};
    for (const auto& pair : pairs) {
        ::ValidateRect(hwnd, nullptr);
        window->MouseMove(CentreOf(pair[0]));
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(hwnd, region, FALSE);
        const POINT label = CentreOf(pair[1]);
        EXPECT_TRUE(::PtInRegion(region, label.x, label.y)) << Text(DuiLib::CDuiString(pair[1]));
        ::DeleteObject(region);
    }
    auto* share = static_cast<DuiLib::CLabelUI*>(Find(L"lb_direct_share"));
    share->SetText(L"Share a screen, a window or a whiteboard");
    window->pm.SendNotify(window->pm.GetRoot(), L"dpi_changed");
    EXPECT_EQ(share->GetFixedWidth(), 120);
}

TEST_F(HomePageTest, UpgradeNoticeStaysHiddenOnceClosed) {
    host.MutableData().host.availableVersion = L"9.9.9";
    CNotificationCenter::GetInstance().Send(NotifyCode::UpdateFlagChanged, 0, 0);
    EXPECT_TRUE(Find(L"notify_bar_upgrade")->IsVisible());
    window->pm.SendNotify(Find(L"btn_upgrade_close"), DUI_MSGTYPE_CLICK);
    EXPECT_FALSE(Find(L"notify_bar_upgrade")->IsVisible());
    CNotificationCenter::GetInstance().Send(NotifyCode::UpgradeNoticeChanged, 0, 0);
    EXPECT_FALSE(Find(L"notify_bar_upgrade")->IsVisible());
}

TEST_F(HomePageTest, CardCountsDownOnTheClockAndShowsTheRunningMeeting) {
    AddMeeting(L"Design review", 20, 60, 81234567890);
    Refresh();
    CHomeUpcomingMeetingPanel* panel = card->GetPanel();
    ASSERT_EQ(panel->GetPage(), CHomeUpcomingMeetingPanel::kPageSingle);
    EXPECT_EQ(TextOf(L"btn_meeting_topic"), "Design review");
    EXPECT_EQ(TextOf(L"lb_meeting_id"), "Meeting ID: " + Text(FormatMeetingNumber(81234567890, L"-")));
    EXPECT_EQ(TextOf(L"btn_meeting_action"), "Start");
    EXPECT_TRUE(Find(L"lb_meeting_countdown")->IsVisible());
    EXPECT_EQ(TextOf(L"lb_meeting_countdown"), "Starts in 20 minutes");
    EXPECT_FALSE(Find(L"hor_bottom_bar")->IsVisible());

    struct Step {
        int minutes;
        const char* countdown;
        bool visible;
        DWORD colour;
    };
    for (const Step& s : {Step{19, "Starts in 1 minute", true, 0xFF0E71EB}, Step{1, "Now", true, 0xFFBF5726}}) {
        Advance(s.minutes);
        card->UpdateCountdown();
        EXPECT_EQ(TextOf(L"lb_meeting_countdown"), s.countdown);
        EXPECT_EQ(Find(L"lb_meeting_countdown")->IsVisible(), s.visible);
        EXPECT_EQ(static_cast<DuiLib::CLabelUI*>(Find(L"lb_meeting_countdown"))->GetTextColor(), s.colour);
    }
    EXPECT_TRUE(Find(L"btn_meeting_action")->IsEnabled());

    // In that very meeting: "In progress", and no second start.
    host.MeetingInterface().meetingState = 2;
    host.Script().meetingNumber = 81234567890;
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingWindowsClosed, 0, 0);
    EXPECT_EQ(TextOf(L"lb_meeting_countdown"), "In progress");
    EXPECT_FALSE(Find(L"btn_meeting_action")->IsEnabled());
    // The running meeting's menu still copies its invitation: the more
    // button stays enabled.
    EXPECT_TRUE(Find(L"btn_meeting_op_more")->IsEnabled());
}

// The card's and the rows' "more" buttons open the meeting menu under the
// button wherever the window stands, and the menu carries the meeting's
// passcode (what "Join from a room" sends), never its join link.
TEST_F(HomePageTest, MoreButtonsOpenTheMeetingMenuUnderThemWithTheMeetingsPasscode) {
    struct Case {
        const char* name;
        int meetings;
    };
    for (const Case& c : {Case{"the card", 1}, Case{"a row of the list", 2}}) {
        SCOPED_TRACE(c.name);
        host.MutableData().meetings.clear();
        for (int i = 0; i < c.meetings; ++i) {
            tagHVMeetingItem& item = AddMeeting(L"Design review", 20, 60, 81234567890 + i);
            item.details.passcode = L"Xy12";
            item.joinUrl = L"https://kovrano.test/j/81234567890";
        }
        Refresh();
        // Away from the screen's corner: a point converted twice would land
        // this far off again.
        ::SetWindowPos(window->GetHWND(), nullptr, 137, 91, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        window->Layout();
        DuiLib::CControlUI* more = c.meetings == 1 ? Find(L"btn_meeting_op_more")
                                                   : card->GetPanel()->GetItems().at(0)->GetMoreButton();
        ASSERT_NE(more, nullptr);
        ASSERT_TRUE(more->IsVisible());
        const RECT rc = more->GetPos();
        POINT expected = {rc.left - 9, rc.bottom};
        ::ClientToScreen(window->GetHWND(), &expected);
        CMeetingMenuHelper* menu = GetMeetingMenuHelper();
        menu->GetMenu()->Close();
        window->Click(tktest::DuiHost::Centre(rc));
        ASSERT_EQ(menu->GetMenu()->GetPendingOwner(), window->GetHWND());
        EXPECT_EQ(menu->GetMenu()->GetPendingPoint().x, expected.x);
        EXPECT_EQ(menu->GetMenu()->GetPendingPoint().y, expected.y);
        EXPECT_EQ(Text(menu->GetMeeting().password), "Xy12");
        menu->GetMenu()->Close();
    }
}

TEST_F(HomePageTest, CardPagesFollowWhatWasFetched) {
    Refresh();
    EXPECT_EQ(card->GetPanel()->GetPage(), CHomeUpcomingMeetingPanel::kPageNothing);
    EXPECT_TRUE(Find(L"lb_tip")->IsVisible());
    EXPECT_FALSE(Find(L"btn_add_calendar")->IsVisible());
    host.UserProfile().canOfferCalendar = 1;
    Refresh();
    EXPECT_FALSE(Find(L"lb_tip")->IsVisible());
    EXPECT_TRUE(Find(L"btn_add_calendar")->IsVisible());

    host.UserProfile().canOfferCalendar = 0;
    AddMeeting(L"b", 10);
    AddMeeting(L"a", 10);
    AddMeeting(L"later", 120);
    Refresh();
    ASSERT_EQ(card->GetPanel()->GetPage(), CHomeUpcomingMeetingPanel::kPageList);
    const auto items = card->GetPanel()->GetItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Text(items[0]->GetNameButton()->GetText()), "a");
    EXPECT_EQ(TextOf(L"lb_upcoming_meetings_time"), "2 meetings start in 10 minutes");
    EXPECT_TRUE(Find(L"hor_bottom_bar")->IsVisible());
    EXPECT_EQ(TextOf(L"btn_view_more_meetings"), "View 1 more meetings");
    EXPECT_TRUE(items[0]->GetActionButton()->IsEnabled());

    host.MeetingInterface().meetingState = 1;
    card->UpdateCountdown();
    EXPECT_FALSE(items[0]->GetActionButton()->IsEnabled());

    // The row's action starts that meeting.
    log.Clear();
    clock.Advance(1000);
    window->pm.SendNotify(items[1]->GetActionButton(), DUI_MSGTYPE_CLICK);
    EXPECT_EQ(log.ArgsOf("StartMeetingByNumber"), std::to_wstring(host.Data().meetings[0].meetingNumber));
}

TEST_F(HomePageTest, CardShowsTheHostLineByTheAccountButNotForTheUsersOwnCalendarMeeting) {
    host.MutableData().user.email = L"me@kovrano.test";
    auto& events = static_cast<CMeetingListUIManager*>(GetMeetingListUIManager())->Calendar().GetListData()->events;
    struct Case {
        const char* name;
        int showHostName, optionAvailable, optionOn;
        const wchar_t* eventHost;  // null: a scheduled meeting hosted by "Ada Lind"
        bool shown;
    };
    const Case cases[] = {
        {"account shows host names", 1, 0, 0, nullptr, true},
        {"option offered but off", 0, 1, 0, nullptr, false},
        {"option offered and on", 0, 1, 1, nullptr, true},
        {"calendar meeting of someone else", 1, 0, 0, L"Bo Berg", true},
        {"calendar meeting the user hosts", 1, 0, 0, L"ME@kovrano.test", false},
    };
    for (const Case& c : cases) {
        host.UserProfile().showHostName = c.showHostName;
        host.Script().hostNameOptionAvailable = c.optionAvailable;
        host.UserProfile().hostNameOptionOn = c.optionOn;
        host.MutableData().meetings.clear();
        events.clear();
        if (c.eventHost) {
            MeetingInfoRecord event;
            event.eventId = L"ev-1";
            event.topic = L"Partner call";
            event.meetingNumber = 555;
            event.hostName = c.eventHost;
            event.startTime = IsoTime(Now() + 20 * 60);
            event.endTime = IsoTime(Now() + 50 * 60);
            events.push_back(event);
        } else {
            AddMeeting(L"Design review", 20);
        }
        Refresh();
        ASSERT_EQ(card->GetPanel()->GetPage(), CHomeUpcomingMeetingPanel::kPageSingle) << c.name;
        EXPECT_EQ(Find(L"lb_meeting_host")->IsVisible(), c.shown) << c.name;
    }
}

// Each answer comes from the host object that owns it: room calls and the
// host-name option from the host API, the calendar page from the account,
// the calendar meetings' menu from the meeting state.
TEST_F(HomePageTest, HostAnswersComeFromTheObjectsThatOwnThem) {
    for (int enabled : {1, 0}) {
        host.Script().roomCallEnabled = enabled;
        CNotificationCenter::GetInstance().Send(NotifyCode::SignInStateChanged, 0, 0);
        EXPECT_EQ(Find(L"layout_call_room_system")->IsVisible(), enabled != 0);
    }
    EXPECT_TRUE(log.WasCalled("IsRoomSystemCallEnabled"));

    auto& events = static_cast<CMeetingListUIManager*>(GetMeetingListUIManager())->Calendar().GetListData()->events;
    MeetingInfoRecord event;
    event.eventId = L"ev-1";
    event.topic = L"Partner call";
    event.meetingNumber = 555;
    event.startTime = IsoTime(Now() + 20 * 60);
    event.endTime = IsoTime(Now() + 50 * 60);
    events.push_back(event);
    for (int enabled : {1, 0}) {
        host.MeetingInterface().calendarMenuEnabled = enabled;
        Refresh();
        ASSERT_EQ(card->GetPanel()->GetPage(), CHomeUpcomingMeetingPanel::kPageSingle);
        EXPECT_EQ(Find(L"btn_meeting_op_more")->IsVisible(), enabled != 0);
    }

    events.clear();
    host.UserProfile().canOfferCalendar = 1;
    host.UserProfile().calendarAddress = L"https://kovrano.test/calendar/connect";
    Refresh();
    RecordingShell shell;
    window->pm.SendNotify(Find(L"btn_add_calendar"), DUI_MSGTYPE_CLICK);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|https://kovrano.test/calendar/connect|");
}

TEST_F(HomePageTest, AddCalendarButtonsShowOneTooltipForTheMouseAndTheFocus) {
    host.UserProfile().canOfferCalendar = 1;
    Refresh();
    window->Layout();
    DuiLib::CControlUI* add = Find(L"btn_add_calendar");
    ASSERT_TRUE(add->IsVisible());
    const bool accessibility = DuiLib::CAccProxy::IsAccessibilityEnabled();
    DuiLib::CAccProxy::EnableAccessibility(true);
    ASSERT_TRUE(EnsureAnnouncerWindow(GetAnnouncerHolder()));
    DuiLib::CLabelUI* alert = GetAnnouncerHolder().window->GetAlertLabel();
    ASSERT_NE(alert, nullptr);
    alert->SetText(L"");
    CHomeUpcomingMeetingPanel* panel = card->GetPanel();
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    const std::wstring tip = Wide(LoadResString(33134));

    window->MouseMove(CentreOf(L"btn_add_calendar"));
    EXPECT_TRUE(panel->IsCalendarTipShownByHover(add));
    EXPECT_TRUE(container.IsTooltipVisible());
    EXPECT_EQ(std::wstring(alert->GetText()), tip);
    // The focus comes too: no second tooltip, no second announcement.
    alert->SetText(L"");
    window->pm.SetFocus(add);
    EXPECT_TRUE(panel->IsCalendarTipShownByFocus(add));
    EXPECT_EQ(std::wstring(alert->GetText()), L"");
    // The mouse leaves; the focus holds the tooltip until it goes as well.
    window->MouseMove(CentreOf(L"btn_joinmeeting"));
    EXPECT_FALSE(panel->IsCalendarTipShownByHover(add));
    EXPECT_TRUE(container.IsTooltipVisible());
    window->pm.SetFocus(nullptr);
    EXPECT_FALSE(panel->IsCalendarTipShownByFocus(add));
    EXPECT_FALSE(container.IsTooltipVisible());
    DuiLib::CAccProxy::EnableAccessibility(accessibility);
}

TEST_F(HomePageTest, TheHeaderAndThePagesAnswerTheMouse) {
    host.UserProfile().canOfferCalendar = 1;
    Refresh();
    window->Layout();
    auto* add = static_cast<DuiLib::CButtonUI*>(Find(L"btn_add_calendar"));
    DuiLib::CControlUI* change = Find(L"btn_change_image");
    const RECT pages = Find(L"tab_panel")->GetPos();
    window->MouseMove(POINT{pages.left + 2, pages.top + 2});
    EXPECT_EQ(std::wstring(add->GetNormalImage()),
              L"res='ADD_CALENDAR.SVG?hover' restype='QPIMGRES' dest='0,2,16,18' highcontrast_coloradaptive='true'");
    EXPECT_EQ(add->GetTextColor(), 0xFF0E71EBu);
    EXPECT_FALSE(change->IsVisible());
    window->MouseMove(CentreOf(L"lb_date"));
    EXPECT_TRUE(change->IsVisible());
    window->Send(WM_MOUSELEAVE);
    EXPECT_FALSE(change->IsVisible());
    EXPECT_EQ(std::wstring(add->GetNormalImage()),
              L"res='ADD_CALENDAR.SVG' restype='QPIMGRES' dest='0,2,16,18' highcontrast_coloradaptive='true'");
    EXPECT_EQ(add->GetTextColor(), 0xFF232333u);
    // With the header focused the change button stays after the mouse has gone.
    window->pm.SetFocus(Find(L"upcoming_meeting_header"));
    EXPECT_TRUE(change->IsVisible());
    window->MouseMove(CentreOf(L"lb_date"));
    window->Send(WM_MOUSELEAVE);
    EXPECT_TRUE(change->IsVisible());
}

TEST_F(HomePageTest, TheSelectedRowShowsTheFocusFrameWhileTheListHasTheFocus) {
    AddMeeting(L"a", 10);
    AddMeeting(L"b", 10);
    Refresh();
    window->Layout();
    const auto items = card->GetPanel()->GetItems();
    ASSERT_EQ(items.size(), 2u);
    auto* list = static_cast<DuiLib::CListUI*>(Find(L"list_upcoming_meetings"));
    list->SelectItem(1);
    window->pm.SetFocusIndicatorVisible(true);
    const RECT row = items[1]->GetPos();
    wchar_t frame[64];
    swprintf(frame, 64, L"focus %ld,%ld,%ld,%ld", row.left, row.top, row.right, row.bottom);
    struct Case {
        bool listFocused;
        bool framed;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        window->pm.SetFocus(c.listFocused ? list : nullptr);
        DuiLib::CRenderRecorder recorder;
        window->PaintOffscreen(808, 600);
        EXPECT_EQ(recorder.Contains(frame), c.framed) << c.listFocused;
    }
}

TEST_F(HomePageTest, TheClockRunsOnlyOnTheHomePage) {
    SetMainFrameCurrentPage(MainFramePage::Chat);
    SetMainFrameCurrentPage(MainFramePage::Home);
    ASSERT_TRUE(timers.IsRunning(card->GetTimerId()));
    SetMainFrameCurrentPage(MainFramePage::Meetings);
    EXPECT_EQ(card->GetTimerId(), 0u);
}

TEST_F(HomePageTest, ViewMoreAndCalendarButtonsFollowTheRemainingCount) {
    CHomeUpcomingMeetingPanel* panel = card->GetPanel();
    struct Case {
        bool canOffer;
        int remaining;
        bool more, rightBottom, bottom, separator;
    };
    const Case cases[] = {
        {true, 0, false, false, true, true},
        {true, 2, true, true, false, false},
        {false, 3, true, false, false, false},
    };
    panel->SetBottomBarVisible(true);
    for (const Case& c : cases) {
        panel->SetViewMoreState(c.remaining, c.canOffer);
        EXPECT_EQ(Find(L"btn_view_more_meetings")->IsVisible(), c.more);
        EXPECT_EQ(Find(L"btn_add_calendar_right_bottom")->IsVisible(), c.rightBottom);
        EXPECT_EQ(Find(L"btn_add_calendar_bottom")->IsVisible(), c.bottom);
        EXPECT_EQ(Find(L"control_sep")->IsVisible(), c.separator);
    }
    panel->SetViewMoreState(0, false);  // nothing more and nothing to offer: unchanged
    EXPECT_TRUE(Find(L"btn_view_more_meetings")->IsVisible());
}

TEST_F(HomePageTest, UpcomingCardWidthFollowsTheRoomAtItsRightEdge) {
    // Logical units; run at 100% and 150% (every length scaled).
    struct Case {
        const char* name;
        int oldRight, newRight, width, inset;
        int fitWidth, shift;  // 0: unchanged
    } cases[] = {
        {"room gained widens a narrow card", 700, 720, 340, 2, 346, 0},
        {"widening stops at 356", 700, 760, 350, 2, 356, 0},
        {"room lost narrows a wide card", 700, 704, 356, 2, 346, 0},
        {"narrowing stops at 336", 700, 680, 350, 2, 336, 0},
        {"a card of exactly 336 moves instead", 700, 704, 336, 2, 0, -10},
        {"room gained by a card at its widest does nothing", 700, 720, 356, 2, 0, 0},
        {"room equal to the margin does nothing", 700, 714, 346, 2, 0, 0},
        {"no old right edge does nothing", 0, 704, 346, 2, 0, 0},
        {"no new right edge does nothing", 700, 0, 346, 2, 0, 0},
    };
    for (UINT scale : {100u, 150u}) {
        auto px = [scale](int logical) { return DuiLib::CHighDpi::ToPixelByFactor(logical, scale); };
        for (const Case& c : cases) {
            const CHomePagePanel::UpcomingFit fit =
                CHomePagePanel::FitUpcomingPanel(px(c.oldRight), px(c.newRight), px(c.width), px(c.inset), scale);
            EXPECT_EQ(fit.width, px(c.fitWidth)) << c.name << " at " << scale;
            EXPECT_EQ(fit.shift, px(c.shift)) << c.name << " at " << scale;
        }
    }
}

TEST_F(HomePageTest, UpcomingCardNarrowsThenMovesWhenItsPanelLosesRoom) {
    for (UINT scale : {100u, 150u}) {
        DuiLib::CHighDpi::SetInitalDpiForTest(MulDiv(96, static_cast<int>(scale), 100));
        Build();
        DuiLib::CHighDpi::SetInitalDpiForTest(0);
        auto px = [scale](int logical) { return DuiLib::CHighDpi::ToPixelByFactor(logical, scale); };
        DuiLib::CControlUI* panel = Find(L"upcoming_meeting_panel");
        DuiLib::CControlUI* cardBox = controller->GetPanel()->PageCardContainer();
        ASSERT_TRUE(panel && cardBox);
        ASSERT_EQ(panel->GetWidth(), px(356)) << scale;
        // The card's own container is inset by 1 on the right (its layout).
        const int inset = px(1);
        const int margin = px(16);

        // The panel's right edge comes 10 in: the card narrows (to 336 at
        // least), both keep their left edges.
        const RECT before = panel->GetPos();
        const LONG boxLeft = cardBox->GetPos().left;
        RECT moved = before;
        ::OffsetRect(&moved, -px(10), 0);
        panel->SetPos(moved);
        EXPECT_EQ(panel->GetWidth(), px(336)) << scale;
        EXPECT_EQ(cardBox->GetWidth(), px(336)) << scale;
        EXPECT_EQ(cardBox->GetFixedWidth(true), px(336)) << scale;
        EXPECT_EQ(panel->GetPos().left, moved.left) << scale;
        EXPECT_EQ(cardBox->GetPos().left, boxLeft) << scale;

        // At 336 the next loss moves the card and its panel instead.
        const RECT narrow = panel->GetPos();
        RECT again = narrow;
        ::OffsetRect(&again, -px(2), 0);
        panel->SetPos(again);
        const int shift = -px(2) + inset - margin;
        EXPECT_EQ(panel->GetWidth(), px(336)) << scale;
        EXPECT_EQ(cardBox->GetPos().left, boxLeft + shift) << scale;
        EXPECT_EQ(panel->GetPos().left, again.left + shift) << scale;
    }
}

TEST_F(HomePageTest, HeaderCornersAreClearAndTheRestOpaque) {
    CRoundVerticalLayout header;
    header.SetImage(L"HOME_UPCOMING_MEETING_HEADER.png", true);
    header.SetPos(RECT{0, 0, 300, 100});
    Gdiplus::Bitmap* rendered = header.GetRendered();
    ASSERT_NE(rendered, nullptr);
    auto alpha = [rendered](int x, int y) {
        Gdiplus::Color color;
        rendered->GetPixel(x, y, &color);
        return static_cast<int>(color.GetA());
    };
    // Outside the radius-12 arcs: clear; on and inside the edge: opaque.
    const std::tuple<int, int, int> cases[] = {{0, 0, 0},     {299, 0, 0},    {2, 2, 0},      {297, 2, 0},
                                               {6, 6, 255},   {150, 0, 255},  {0, 12, 255},   {299, 13, 255},
                                               {150, 50, 255}, {0, 99, 255},  {299, 99, 255}};
    for (const auto& [x, y, a] : cases) EXPECT_EQ(alpha(x, y), a) << x << "," << y;
}

TEST_F(HomePageTest, LayoutHelpersFitLabelsAndGaps) {
    EXPECT_EQ(CHomePagePanel::GapFor(40 + 300 + 356, 356, 300, 0), 40);
    EXPECT_EQ(CHomePagePanel::GapFor(90 + 300 + 356, 356, 300, 0), 51);
    EXPECT_EQ(CHomePagePanel::GapFor(300, 356, 300, 0), 0);
    const RECT wide = CRoundVerticalLayout::CenteredSource(1000, 500, 300, 300);
    EXPECT_TRUE(tktest::SameRect(wide, RECT{250, 0, 750, 500})) << tktest::Show(wide);
    const RECT tall = CRoundVerticalLayout::CenteredSource(300, 900, 300, 300);
    EXPECT_TRUE(tktest::SameRect(tall, RECT{0, 300, 300, 600})) << tktest::Show(tall);
    const auto rings = CWordArtUI::HaloRings(10);
    ASSERT_EQ(rings.size(), 4u);
    for (size_t i = 0; i < rings.size(); ++i) {
        EXPECT_EQ(rings[i].width, 2 * static_cast<int>(i + 1));
        EXPECT_EQ(rings[i].alpha, 90 - 10 * i);
    }
    EXPECT_TRUE(CWordArtUI::HaloRings(0).empty());
}

}  // namespace
