// The meetings list's rows as a user and a screen reader meet them: joining
// calendar events from their rows, the rows' names, where the keyboard focus
// goes after a selection, and which calendar events and offer the list shows.
#include "MeetingsPageFixture.h"

#include "CAccProxy.h"
#include "IAccListItemContainerImpl.h"
#include "mainframe/phone/CPhonePageController.h"
#include "managers/CMeetingListUIManager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace meetingspagetest {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// An ISO-8601 time in UTC, as the host's calendar gives it.
Text IsoUtc(int64_t seconds) {
    struct tm parts = {};
    const __time64_t t = seconds;
    if (_gmtime64_s(&parts, &t) != 0) return Text();
    wchar_t text[32];
    swprintf(text, 32, L"%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
             parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

class MeetingRowsTest : public MeetingsPageTest {
protected:
    CMeetingListUIManager* Meetings() { return dynamic_cast<CMeetingListUIManager*>(GetMeetingListUIManager()); }
    // Adds a calendar event an hour from now (or from `offsetMinutes`) to
    // the calendar's last fetch.
    MeetingInfoRecord& AddEvent(const wchar_t* id, const wchar_t* topic, int64_t offsetMinutes = 60) {
        MeetingInfoRecord event;
        event.eventId = id;
        event.topic = topic;
        const int64_t start = Cmm::Time::Now().ToTimeT() + offsetMinutes * 60;
        event.startTime = IsoUtc(start);
        event.endTime = IsoUtc(start + 1800);
        std::vector<MeetingInfoRecord>& events = Meetings()->Calendar().GetListData()->events;
        events.push_back(event);
        return events.back();
    }
    void Refill() {
        RaiseAppEvent(HostEvent::MeetingsChanged);
        LayOut();
    }
    CMeetingItem* Row(const char* topic) {
        const int index = IndexOf(topic);
        return index < 0 ? nullptr : dynamic_cast<CMeetingItem*>(List()->GetItemAt(index));
    }
    // Clicks the row's start button, shown while the row is hovered in the
    // narrow layout.
    void ClickStart(CMeetingItem* row) {
        ASSERT_NE(row, nullptr);
        List()->EnsureVisibleEx(List()->GetItemIndex(row));
        LayOut();
        row->HoverItem(true);
        row->UpdateState();
        LayOut();
        ASSERT_TRUE(row->GetStartButton()->IsVisible());
        ASSERT_TRUE(row->GetStartButton()->IsEnabled());
        drivenwnd::Click(Main(), row->GetStartButton());
        drivenwnd::Pump();
    }
    std::string FocusedName() {
        DuiLib::CControlUI* focus = Pm() ? Pm()->GetFocus() : nullptr;
        return focus ? N(focus->GetName()) : std::string();
    }
    bool FocusInDetailPane() {
        const std::string name = FocusedName();
        return name == "detail_meeting_topic" || name == "detail_pmi_topic";
    }
};

// A calendar event with a number joins through its join address with its
// passcode; one with only a join link joins by its link, its id text being
// the link when it has none of its own.
TEST_F(MeetingRowsTest, CalendarRowsJoinWithTheirPasscodeOrByTheirLink) {
    AddEvent(L"ev-num", L"Partner sync").meetingNumber = 84400000001;
    Meetings()->Calendar().GetListData()->events.back().passcode = L"p&1";
    AddEvent(L"ev-link", L"Board call", 90).joinLink = L"https://meet.example.test/j/9";
    Meetings()->Calendar().GetListData()->events.back().passcode = L"x";
    SetMainFrameLayoutMode(0);
    Refill();

    ClickStart(Row("Partner sync"));
    const std::vector<std::string> opened = Calls("OpenMeetingLink");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Contains(opened[0], "/join/84400000001?passcode=p%261,")) << opened[0];
    EXPECT_TRUE(Calls("MeetingControl.JoinMeetingByNumber").empty());

    ClickStart(Row("Board call"));
    EXPECT_EQ(Calls("MeetingControl.JoinMeetingByLink"),
              (std::vector<std::string>{"https://meet.example.test/j/9,https://meet.example.test/j/9,x"}));
}

// The rows answer the accessibility interface: their proxy speaks the text
// they compose, line by line.
TEST_F(MeetingRowsTest, RowsNameThemselvesToScreenReadersWithTheirAccessibleText) {
    struct ScreenReader {
        bool was = DuiLib::CAccProxy::IsAccessibilityEnabled();
        ScreenReader() { DuiLib::CAccProxy::EnableAccessibility(true); }
        ~ScreenReader() { DuiLib::CAccProxy::EnableAccessibility(was); }
    } reader;
    CMeetingItem* meeting = Row("Design review");
    ASSERT_NE(meeting, nullptr);
    auto* acc = static_cast<DuiLib::IAccListItemContainerImpl*>(meeting->GetInterface(L"AccListItemContainer"));
    ASSERT_NE(acc, nullptr);
    ASSERT_NE(meeting->GetAccProxyObject(), nullptr);
    const std::string spoken = N(meeting->GetAccProxyObject()->GetAccFullName());
    EXPECT_TRUE(Contains(spoken, "Design review")) << spoken;
    EXPECT_TRUE(Contains(spoken, N(meeting->GetIdLabel()->GetText()))) << spoken;
    EXPECT_EQ(N(acc->GetAccDisplayName()), N(meeting->GetAccessibleText()));

    auto* personal = dynamic_cast<CPMIItem*>(List()->GetItemAt(0));
    ASSERT_NE(personal, nullptr);
    ASSERT_NE(personal->GetAccProxyObject(), nullptr);
    const std::string personalName = N(personal->GetAccProxyObject()->GetAccFullName());
    EXPECT_TRUE(Contains(personalName, N(personal->GetNumberLabel()->GetText()))) << personalName;
    EXPECT_TRUE(Contains(personalName, N(LoadResString(11021)))) << personalName;
}

// Only a selection the user made with the keys moves the focus to the detail
// pane: a later click, or the selection a refill restores, leaves it where
// it is.
TEST_F(MeetingRowsTest, OnlyAKeyboardSelectionMovesTheFocusToTheDetailPane) {
    const int dentist = IndexOf("Dentist");
    ASSERT_GT(dentist, 0);
    ClickRow(dentist);
    EXPECT_FALSE(FocusInDetailPane()) << FocusedName();
    // End selects the last row by keyboard: the pane takes the focus.
    drivenwnd::Key(Main(), VK_END);
    LayOut();
    ASSERT_EQ(List()->GetCurSel(), List()->GetCount() - 1);
    ASSERT_TRUE(FocusInDetailPane()) << FocusedName();

    ClickRow(dentist);
    EXPECT_EQ(List()->GetCurSel(), dentist);
    EXPECT_FALSE(FocusInDetailPane()) << FocusedName();
    Refill();
    EXPECT_GE(List()->GetCurSel(), 0);
    EXPECT_FALSE(FocusInDetailPane()) << FocusedName();
}

// The list holds the calendar's events while a calendar is connected, also
// those that have ended; without a connected calendar it offers one.
TEST_F(MeetingRowsTest, CalendarEventsAndTheOfferFollowTheCalendarConnection) {
    AddEvent(L"ev-ended", L"Early standup", -90);
    Refill();
    EXPECT_GT(IndexOf("Early standup"), 0);
    DuiLib::CControlUI* offer = Control<DuiLib::CControlUI>(L"vl_add_calendar");
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->IsVisible());

    // Integration on, no calendar connected.
    HostSampleData::User& user = env.App().EditData().user;
    user.calendarEnabled = 0;
    user.calendarFlags[0] = 1;
    user.calendarFlags[1] = 0;
    // The account's own offer is Home's: the page does not follow it.
    env.App().UserProfile().canOfferCalendar = 0;
    Refill();
    EXPECT_EQ(IndexOf("Dentist"), -1);
    EXPECT_EQ(IndexOf("Early standup"), -1);
    EXPECT_TRUE(offer->IsVisible());

    user.calendarFlags[1] = 1;
    env.App().UserProfile().canOfferCalendar = 1;
    Refill();
    EXPECT_GT(IndexOf("Dentist"), 0);
    EXPECT_FALSE(offer->IsVisible());
}

// An event without a fixed time counts as today's while the events are
// merged with the meetings: it comes before today's first meeting, whatever
// start its record carries.
TEST_F(MeetingRowsTest, AnEventWithoutFixedTimeIsListedFirstAmongTheDatedRows) {
    AddEvent(L"ev-free", L"Focus block", 3 * 24 * 60).noFixedTime = 1;
    Refill();
    const int free = IndexOf("Focus block");
    ASSERT_GT(free, 2);
    EXPECT_LT(free, IndexOf("Design review"));
    EXPECT_LT(free, IndexOf("Dentist"));
    auto* row = dynamic_cast<CMeetingItem*>(List()->GetItemAt(free));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(N(row->GetTimeLabel()->GetText()), N(LoadResString(64116)));
}

// A calendar row whose event a fetch has replaced since the fill shows
// nothing: the selection stays the one the pane shows.
TEST_F(MeetingRowsTest, ARowWhoseEventIsGoneShowsNothing) {
    const MeetingRowKey before = Page()->GetModel()->selectedMeeting;
    ASSERT_EQ(before.number, 81234567890);
    const int dentist = IndexOf("Dentist");
    ASSERT_GT(dentist, 0);
    Meetings()->Calendar().GetListData()->events.clear();
    ClickRow(dentist);
    EXPECT_EQ(List()->GetCurSel(), dentist);
    EXPECT_EQ(Page()->GetModel()->selectedMeeting.number, before.number);
    EXPECT_EQ(N(Page()->GetModel()->selectedMeeting.eventId), N(before.eventId));
}

// The phone page's view and controller do not point at each other once one
// of them is gone, whichever goes first.
TEST(PhonePage, ViewAndControllerForgetEachOtherWhicheverGoesFirst) {
    auto* controller = new CPhonePageController(nullptr);
    auto* view = static_cast<CPhonePagePanel*>(static_cast<DuiLib::CControlUI*>(controller->CreateView(nullptr)));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetController(), controller);
    delete controller;
    EXPECT_EQ(view->GetController(), nullptr);
    EXPECT_EQ(view->GetEventHandler(), nullptr);
    delete view;

    CPhonePageController owner(nullptr);
    auto* panel = static_cast<CPhonePagePanel*>(static_cast<DuiLib::CControlUI*>(owner.CreateView(nullptr)));
    ASSERT_EQ(owner.GetPluginContainer(), panel);
    delete panel;
    EXPECT_EQ(owner.GetPluginContainer(), nullptr);
    EXPECT_EQ(owner.GetView(), nullptr);
}

}  // namespace
}  // namespace meetingspagetest
