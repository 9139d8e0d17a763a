#include <gtest/gtest.h>
#include <windows.h>

#include "monitor/CMonitorList.h"

namespace {

MonitorRecord Monitor(const wchar_t* name, RECT rect, int primary) {
    MonitorRecord r;
    r.deviceName = name;
    r.monitorRect = rect;
    r.workRect = rect;
    r.primary = primary;
    return r;
}

TEST(MonitorList, NumbersLeftToRightThenTopToBottom) {
    CMonitorList& list = CMonitorList::GetInstance();
    EXPECT_EQ(list.Assign({Monitor(L"B", {1920, 0, 3840, 1080}, 1), Monitor(L"A", {0, 0, 1920, 1080}, 0)}), 2);
    ASSERT_EQ(list.Sorted().size(), 2u);
    EXPECT_EQ(list.Sorted()[0]->deviceName, L"A");
    EXPECT_EQ(list.Sorted()[0]->number, 1);
    EXPECT_EQ(list.Sorted()[1]->number, 2);
    RECT primary = list.GetPrimaryMonitorRectPhysical();
    EXPECT_EQ(primary.left, 1920);

    list.Assign({Monitor(L"Low", {0, 1080, 1920, 2160}, 0), Monitor(L"High", {0, 0, 1920, 1080}, 1)});
    EXPECT_EQ(list.Sorted()[0]->deviceName, L"High");

    list.Assign({});
    RECT empty = list.GetPrimaryMonitorRectPhysical();
    EXPECT_TRUE(IsRectEmpty(&empty));
    EXPECT_GE(list.Refresh(), 1);  // the virtual display has one monitor
}

TEST(MonitorList, SameDeviceNameKeepsBothInTheSortedList) {
    CMonitorList& list = CMonitorList::GetInstance();
    EXPECT_EQ(list.Assign({Monitor(L"X", {0, 0, 10, 10}, 0), Monitor(L"X", {10, 0, 20, 10}, 1)}), 1);
    EXPECT_EQ(list.Sorted().size(), 2u);
    list.Assign({});
}

TEST(FitRect, MovesOntoTheArea) {
    const RECT area = {0, 0, 1000, 800};
    struct Case {
        RECT in;
        bool keepBottomRight;
        RECT out;
    } cases[] = {
        {{900, 700, 1100, 900}, true, {800, 600, 1000, 800}},
        {{-50, -20, 150, 80}, true, {0, 0, 200, 100}},
        {{-1200, 0, 1200, 100}, true, {0, 0, 2400, 100}},  // wider than the area: left edge wins
        {{900, 700, 1100, 900}, false, {800, 600, 1000, 800}},
        {{-3000, -3000, -2800, -2900}, false, {0, 0, 200, 100}},  // entirely off: onto the area
        {{100, 100, 300, 200}, false, {100, 100, 300, 200}},
    };
    for (const Case& c : cases) {
        RECT r = c.in;
        FitRectIntoAreas(&r, c.keepBottomRight, area, area, area);
        EXPECT_EQ(r.left, c.out.left);
        EXPECT_EQ(r.top, c.out.top);
        EXPECT_EQ(r.right, c.out.right);
        EXPECT_EQ(r.bottom, c.out.bottom);
    }
    RECT onScreen = {-5000, -5000, -4800, -4900};
    FitRectIntoMonitor(&onScreen, false, nullptr);
    EXPECT_GE(onScreen.left, 0);
    EXPECT_GE(onScreen.top, 0);
}

}  // namespace
