// The calendar: month arithmetic, and picking a day on the drop-down page
// with window messages.
#include <gtest/gtest.h>

#include <memory>

#include "CCalendarMonth.h"
#include "CCalendarWnd.h"
#include "DuiCtlTestWindow.h"

using namespace DuiLib;
using DuiCtlTest::TestWindow;

TEST(CalendarMonth, DaysAndCellsOfAPage) {
    EXPECT_EQ(29, CCalendarMonth::DaysInMonth(2024, 2));
    EXPECT_EQ(28, CCalendarMonth::DaysInMonth(1900, 2));
    EXPECT_EQ(29, CCalendarMonth::DaysInMonth(2000, 2));
    EXPECT_EQ(4, CCalendarMonth::DayOfWeek(2026, 1, 1));  // a Thursday
    CCalendarMonth jan(2026, 1, 0);
    EXPECT_EQ(0, jan.DayAt(0, 3));
    EXPECT_EQ(1, jan.DayAt(0, 4));
    EXPECT_EQ(31, jan.DayAt(4, 6));
    EXPECT_EQ(0, jan.DayAt(5, 0));
    int week = -1, column = -1;
    ASSERT_TRUE(jan.CellOf(15, &week, &column));
    EXPECT_EQ(2, week);
    EXPECT_EQ(4, column);
    EXPECT_FALSE(jan.CellOf(32, &week, &column));
    CCalendarMonth monday(2026, 1, 1);
    EXPECT_EQ(1, monday.DayAt(0, 3));
    EXPECT_EQ(12, jan.Previous().Month());
    EXPECT_EQ(2025, jan.Previous().Year());
    SYSTEMTIME endOfJanuary = {2024, 1, 0, 31};
    SYSTEMTIME feb = CCalendarMonth::AddMonths(endOfJanuary, 1);
    EXPECT_EQ(2, feb.wMonth);
    EXPECT_EQ(29, feb.wDay);
    SYSTEMTIME bad = {2024, 2, 0, 30};
    EXPECT_FALSE(CCalendarMonth::IsValidDate(bad));
}

TEST(Calendar, ClickOpensThePageAndADayIsPicked) {
    struct Observer : CCalendarUIObserver {
        int opened = 0, closed = 0;
        void OnCalendarDropDown(CCalendarUI*) override { ++opened; }
        void OnCalendarDropDownClosed(CCalendarUI*) override { ++closed; }
    } observer;
    auto* root = new CVerticalLayoutUI;
    auto* calendar = new CCalendarUI;
    calendar->SetFixedHeight(24);
    calendar->SetObserver(&observer);
    calendar->SetAttribute(L"icon_prefix_day", L"Day");
    SYSTEMTIME start = {2026, 1, 0, 10};
    ASSERT_TRUE(calendar->SetDate(start));
    root->Add(calendar);
    TestWindow window(root, 300, 200);
    EXPECT_EQ(L"Day", std::wstring(calendar->GetCalendarAttribute(L"icon_prefix_day")));
    window.Click(TestWindow::Centre(calendar->GetPos()));
    ASSERT_TRUE(calendar->IsDropped());
    EXPECT_EQ(1, observer.opened);
    HWND page = calendar->GetDropWindow()->GetHWND();
    // Next month, then the 3rd.
    TestWindow::Click(page, TestWindow::Centre(calendar->GetDropWindow()->GetNextRect()));
    EXPECT_EQ(2, calendar->GetDropWindow()->GetPage().Month());
    TestWindow::Click(page, TestWindow::Centre(calendar->GetDropWindow()->GetDayRect(3)));
    TestWindow::Pump();
    EXPECT_FALSE(IsWindow(page));
    EXPECT_EQ(1, observer.closed);
    EXPECT_EQ(2, calendar->GetDate().wMonth);
    EXPECT_EQ(3, calendar->GetDate().wDay);
    EXPECT_EQ(1, window.Count(L"valuechanged"));
    SYSTEMTIME invalid = {2026, 13, 0, 1};
    EXPECT_FALSE(calendar->SetDate(invalid));
}

TEST(Calendar, ThePageOffersOnlyTheDaysOfItsRange) {
    auto* root = new CVerticalLayoutUI;
    auto* calendar = new CCalendarUI;
    calendar->SetFixedHeight(24);
    SYSTEMTIME start = {2026, 3, 0, 20};
    ASSERT_TRUE(calendar->SetDate(start));
    SYSTEMTIME first = {2026, 3, 0, 17}, last = {2026, 4, 0, 2};
    calendar->SetRange(first, last);
    const struct {
        int year, month, day;
        bool in;
    } days[] = {{2026, 3, 16, false}, {2026, 3, 17, true}, {2026, 4, 2, true}, {2026, 4, 3, false},
                {2025, 12, 31, false}, {2027, 1, 1, false}};
    for (const auto& d : days) EXPECT_EQ(d.in, calendar->IsInRange(d.year, d.month, d.day)) << d.month << "/" << d.day;
    root->Add(calendar);
    TestWindow window(root, 300, 200);
    window.Click(TestWindow::Centre(calendar->GetPos()));
    ASSERT_TRUE(calendar->IsDropped());
    CCalendarWnd* drop = calendar->GetDropWindow();
    HWND page = drop->GetHWND();
    // A day before the range does nothing; the page stays open.
    TestWindow::Click(page, TestWindow::Centre(drop->GetDayRect(16)));
    TestWindow::Pump();
    ASSERT_TRUE(IsWindow(page));
    EXPECT_EQ(20, calendar->GetDate().wDay);
    EXPECT_EQ(0, window.Count(L"valuechanged"));
    // No page before the range's first month; April, then no page after it.
    TestWindow::Click(page, TestWindow::Centre(drop->GetPrevRect()));
    EXPECT_EQ(3, drop->GetPage().Month());
    TestWindow::Click(page, TestWindow::Centre(drop->GetNextRect()));
    EXPECT_EQ(4, drop->GetPage().Month());
    TestWindow::Click(page, TestWindow::Centre(drop->GetNextRect()));
    EXPECT_EQ(4, drop->GetPage().Month());
    TestWindow::Click(page, TestWindow::Centre(drop->GetDayRect(3)));  // past the last day
    TestWindow::Pump();
    ASSERT_TRUE(IsWindow(page));
    TestWindow::Click(page, TestWindow::Centre(drop->GetDayRect(2)));
    TestWindow::Pump();
    EXPECT_FALSE(IsWindow(page));
    EXPECT_EQ(4, calendar->GetDate().wMonth);
    EXPECT_EQ(2, calendar->GetDate().wDay);
    // Open bounds: any valid day.
    calendar->SetRange(SYSTEMTIME{}, SYSTEMTIME{});
    EXPECT_TRUE(calendar->IsInRange(1601, 1, 1));
    EXPECT_TRUE(calendar->IsInRange(2999, 12, 31));
}
