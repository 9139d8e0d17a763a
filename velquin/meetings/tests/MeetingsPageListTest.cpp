// The meetings page in the real main window on the host stand-in's sample:
// what the lists hold and in which order, the date rows, and the page
// states.
#include "MeetingsPageFixture.h"
#include "managers/CMeetingListUIManager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace meetingspagetest {
namespace {

TEST_F(MeetingsPageTest, TheListAnswerFillsTheMeetingsListInTimeOrderUnderDateRows) {
    const std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[0], "PMI 5551234567");
    EXPECT_EQ(rows[1].rfind("FILTER ", 0), 0u) << rows[1];
    // The first header follows the personal and filter rows: no line.
    EXPECT_EQ(rows[2], "# Today");
    // Today's meeting, then today's event that starts later.
    const int meeting = IndexOf("Design review");
    ASSERT_GT(meeting, 2);
    EXPECT_EQ(rows[meeting + 1], "  Dentist");
    // Later days get their own rows with a line; meetings without a fixed
    // time come last under their own header.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "  Roadmap sync"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "  Vendor demo"), rows.end());
    EXPECT_EQ(rows[rows.size() - 2], "-# Recurring meeting");
    EXPECT_EQ(rows.back(), "  Office hours");
    for (size_t i = 3; i < rows.size(); ++i) {
        if (rows[i][0] != ' ') {
            EXPECT_EQ(rows[i].rfind("-# ", 0), 0u) << rows[i];
        }
    }
}

TEST_F(MeetingsPageTest, ShowingThePageAgainKeepsTheCalendarEventsUntilTheFetchAnswers) {
    const size_t held = GetMeetingListUIManager()->GetCalendarEventCache().size();
    ASSERT_GT(held, 0u);
    SetMainFrameCurrentPage(MainFramePage::Home);
    LayOut();
    SetMainFrameCurrentPage(MainFramePage::Meetings);
    LayOut();
    EXPECT_EQ(GetMeetingListUIManager()->GetCalendarEventCache().size(), held);
    EXPECT_GT(IndexOf("Dentist"), 0);
    RunTimers();
    LayOut();
    EXPECT_EQ(GetMeetingListUIManager()->GetCalendarEventCache().size(), held);
    EXPECT_GT(IndexOf("Dentist"), 0);
}

TEST_F(MeetingsPageTest, TheFirstUnfinishedMeetingIsSelectedAndShownInTheDetailPane) {
    DuiLib::CListUI* list = List();
    ASSERT_NE(list, nullptr);
    const int selected = list->GetCurSel();
    ASSERT_GE(selected, 0);
    auto* row = dynamic_cast<CMeetingItem*>(list->GetItemAt(selected));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(N(row->GetTopicLabel()->GetText()), "Design review");
    EXPECT_EQ(Page()->GetModel()->selectedMeeting.number, 81234567890);
}

// A refill fills the meeting rows of the last fill again: a row that held a
// calendar event without a meeting holds the meeting now in its place, with
// nothing of the event left (id line, buttons, tooltip).
TEST_F(MeetingsPageTest, ARefillFillsTheRowsItReusesWholeWithTheNewData) {
    const int dentist = IndexOf("Dentist");
    ASSERT_GT(dentist, 0);
    auto* eventRow = dynamic_cast<CMeetingItem*>(List()->GetItemAt(dentist));
    ASSERT_NE(eventRow, nullptr);
    ASSERT_TRUE(eventRow->IsCalendarWithoutMeeting());
    const std::string noMeetingId = N(eventRow->GetIdLabel()->GetText());

    env.App().EditData().calendarEvents.clear();
    auto* meetings = dynamic_cast<CMeetingListUIManager*>(GetMeetingListUIManager());
    ASSERT_NE(meetings, nullptr);
    meetings->Calendar().GetListData()->events.clear();
    RaiseAppEvent(HostEvent::MeetingsChanged);
    LayOut();

    EXPECT_EQ(IndexOf("Dentist"), -1);
    ASSERT_GT(List()->GetItemIndex(eventRow), 0) << "the event's row is filled again";
    EXPECT_NE(N(eventRow->GetTopicLabel()->GetText()), "Dentist");
    EXPECT_FALSE(eventRow->IsCalendarWithoutMeeting());
    EXPECT_FALSE(eventRow->IsCalendarWithMeeting());
    EXPECT_TRUE(eventRow->GetEventId().IsEmpty());
    EXPECT_NE(eventRow->GetMeetingNumber(), 0);
    EXPECT_NE(N(eventRow->GetIdLabel()->GetText()), noMeetingId);
    // The buttons' column shows on hover only; the meeting has both buttons.
    EXPECT_FALSE(eventRow->GetButtonColumn()->IsVisible());
    EXPECT_EQ(N(eventRow->GetStartButton()->GetText()), N(LoadResString(20056)));
    const std::string tip = N(eventRow->GetTopicLabel()->GetToolTip());
    EXPECT_TRUE(tip.empty() || tip == N(eventRow->GetTopicLabel()->GetText())) << tip;
}

}  // namespace
}  // namespace meetingspagetest
