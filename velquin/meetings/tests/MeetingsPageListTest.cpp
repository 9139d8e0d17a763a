// The meetings page in the real main window on the host stand-in's sample:
// what the lists hold and in which order, the date rows, and the page
// states.
#include "MeetingsPageFixture.h"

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

}  // namespace
}  // namespace meetingspagetest
