#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "controls/SipRoomDeviceItem.h"
#include "data/RoomSystemFilter.h"
#include "windows/CSipRoomListPopWnd.h"

// The room-system list under the call window's address: which rooms a typed
// text lists and completes, and the popup that shows them.

namespace {

using W = Cmm::CStringT<wchar_t>;
using tktest::Pump;

const std::vector<RoomSystemRecord>& Rooms() {
    static const std::vector<RoomSystemRecord> rooms = {
        RoomSystemRecord{L"Harbour Room", L"harbour@rooms.test", L"", 2},  // 0
        RoomSystemRecord{L"Hangar Boardroom", L"10.20.0.12", L"", 1},      // 1
        RoomSystemRecord{L"North Harbour", L"north@rooms.test", L"", 2},   // 2
        RoomSystemRecord{L"", L"lab@rooms.test", L"", 2},                  // 3: no name
        RoomSystemRecord{L"", L"", L"10.20.0.40", 1},                      // 4: only a second address
        RoomSystemRecord{L"Harbour Room", L"harbour-h323", L"", 1},        // 5: same name, H.323
    };
    return rooms;
}

// Rows as "index" or "index*" for the selected one.
std::string Rows(const RoomFilterResult& result) {
    std::string text;
    for (const RoomFilterRow& row : result.rows)
        text += (text.empty() ? "" : " ") + std::to_string(row.room) + (row.selected ? "*" : "");
    return text;
}

TEST(RoomFilter, TypedTextListsCompletesOrHidesAsTheRulesSay) {
    struct Case {
        const char* what;
        const wchar_t* text;
        bool growing;
        const wchar_t* picked;
        int type;
        bool force;
        bool show;
        const char* rows;
        int from, to;
    } cases[] = {
        {"first letters: all that contain them, the first that starts with them completes", L"HA", true, L"", 1, false,
         true, "0* 1 2 5", 2, 12},
        {"deleting never completes", L"HA", false, L"", 1, false, true, "0 1 2 5", -1, -1},
        {"a longer start picks the other room", L"HAN", true, L"", 1, false, true, "1*", 3, 16},
        {"contained but nowhere at the start: listed, none completes", L"ROOM", true, L"", 2, false, true, "0 1 3 5", -1,
         -1},
        {"a room without a name completes with its address", L"LAB", true, L"", 2, false, true, "3*", 3, 14},
        {"with neither, the second address", L"10.20.0.4", true, L"", 1, false, true, "4*", 9, 10},
        {"no match: no list", L"ZZZ", true, L"", 1, false, false, "", -1, -1},
        {"no match, forced: every room", L"ZZZ", true, L"", 1, true, true, "0 1 2 3 4 5", -1, -1},
        {"the picked room again: only it, of the current type", L"HARBOUR ROOM", false, L"Harbour Room", 2, false,
         true, "0*", -1, -1},
        {"the picked room with H.323 selected", L"HARBOUR ROOM", false, L"Harbour Room", 1, false, true, "5*", -1, -1},
        {"the picked room, forced: all, it selected", L"HARBOUR ROOM", false, L"Harbour Room", 2, true, true,
         "0* 1 2 3 4 5", -1, -1},
        {"the picked room of a type no room has, forced: all, none selected", L"LAB@ROOMS.TEST", false,
         L"lab@rooms.test", 1, true, true, "0 1 2 3 4 5", -1, -1},
        {"empty text: every room", L"", false, L"", 1, false, true, "0 1 2 3 4 5", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RoomFilterResult result = FilterRoomSystems(Rooms(), c.text, c.growing, c.picked, c.type, c.force);
        EXPECT_EQ(result.show, c.show);
        EXPECT_EQ(Rows(result), c.rows);
        EXPECT_EQ(result.completeFrom, c.from);
        EXPECT_EQ(result.completeTo, c.to);
    }
    EXPECT_TRUE(FilterRoomSystems({}, L"", false, L"", 1, false).show);  // an empty list still opens
}

TEST(RoomFilter, GrowingAndDisplayText) {
    struct Case {
        const wchar_t* last;
        const wchar_t* text;
        bool growing;
    } cases[] = {{L"", L"A", true},      {L"HAR", L"HA", false}, {L"HA", L"HAR", true},
                 {L"HBX", L"HA", true},  {L"HA", L"HA", false},  {L"", L"", false}};
    for (const Case& c : cases) EXPECT_EQ(IsFilterTextGrowing(c.last, c.text), c.growing) << W(c.last).GetString();
    EXPECT_EQ(RoomDisplayText(Rooms()[0]), L"Harbour Room");
    EXPECT_EQ(RoomDisplayText(Rooms()[3]), L"lab@rooms.test");
    EXPECT_EQ(RoomDisplayText(Rooms()[4]), L"10.20.0.40");
    EXPECT_EQ(RoomDisplayText(RoomSystemRecord()), L"");
}

// ---- The popup ----------------------------------------------------------

class Picks : public ISipRoomListPopWndHandler {
public:
    void OnSipRoomPicked(const RoomSystemRecord& room) override { picked.push_back(RoomDisplayText(room)); }
    std::vector<W> picked;
};

class RoomListPopup : public ::testing::Test {
protected:
    void TearDown() override {
        if (popup.IsWindow()) popup.DestroyWindow();
        DuiLib::CHighDpi::SetInitalDpiForTest(0);
    }
    // A popup of `scale` % under the owner, with `rooms` in it, placed.
    void Open(const std::vector<RoomSystemRecord>& rooms, UINT scale = 100) {
        DuiLib::CHighDpi::SetInitalDpiForTest(MulDiv(96, static_cast<int>(scale), 100));
        ASSERT_TRUE(popup.Create(owner.hwnd, L"SipRoomPopWnd", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                 WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, 0, 0, 0, 0));
        popup.AddSipRoomDevices(rooms);
        popup.PlaceBelowAnchor(POINT{300, 200});
        popup.GetPaintManager()->UpdateLayout();
    }
    int Key(UINT vk) {
        int handled = -1;
        popup.OnOwnerKeyDown(WM_KEYDOWN, vk, 1, &handled);
        return handled;
    }

    tktest::ResourceModuleScope resources;
    tktest::OwnerWindow owner{WS_OVERLAPPEDWINDOW | WS_VISIBLE};
    Picks picks;
    CSipRoomListPopWnd popup{&picks};
};

TEST_F(RoomListPopup, RowsShowTheirRoomAndThePopupGrowsWithThemUpToItsCap) {
    for (UINT scale : {100u, 150u}) {
        SCOPED_TRACE(scale);
        Open(Rooms(), scale);
        DuiLib::CListUI* list = popup.GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 6);
        EXPECT_EQ(std::wstring(list->GetItemAt(3)->GetText().GetData()), L"lab@rooms.test");
        EXPECT_EQ(std::wstring(list->GetItemAt(4)->GetText().GetData()), L"10.20.0.40");
        EXPECT_EQ(list->GetCurSel(), -1);
        EXPECT_TRUE(popup.IsWindowVisible());
        EXPECT_NE(::GetForegroundWindow(), popup.GetHWND());
        EXPECT_EQ(popup.SendMessage(WM_MOUSEACTIVATE), MA_NOACTIVATE);
        RECT r = {};
        popup.GetWindowRectHdpi(&r);
        auto* tip = static_cast<DuiLib::CLabelUI*>(popup.GetPaintManager()->FindControl(L"lb_tip"));
        const RECT tp = tip->GetPadding(), lp = list->GetPadding();
        const int expected = 6 * 32 + lp.top + lp.bottom + tp.top + tp.bottom + tip->GetFixedHeight();
        EXPECT_EQ(r.bottom - r.top, expected);
        EXPECT_EQ(r.top, 200);
        EXPECT_EQ(r.left, 300 - (r.right - r.left) / 2);
        popup.DestroyWindow();
    }
    // Twelve rows (384) and ten thousand both stop at 360.
    for (size_t count : {size_t(12), size_t(10000)}) {
        std::vector<RoomSystemRecord> many(count, Rooms()[0]);
        Open(many);
        RECT r = {};
        popup.GetWindowRectHdpi(&r);
        EXPECT_EQ(r.bottom - r.top, CSipRoomListPopWnd::kMaxHeight) << count;
        EXPECT_EQ(popup.GetList()->GetCount(), static_cast<int>(count));
        popup.DestroyWindow();
    }
}

TEST_F(RoomListPopup, OwnerKeysMoveTheHighlightReportItAndClose) {
    Open(Rooms());
    DuiLib::CListUI* list = popup.GetList();
    popup.AddSipRoomDevice(RoomSystemRecord{L"Tower", L"tower@rooms.test", L"", 2}, true);
    ASSERT_EQ(list->GetCurSel(), 6);
    ASSERT_EQ(picks.picked.size(), 1u);  // selecting as it is added reports it
    EXPECT_EQ(picks.picked.back(), L"Tower");
    // The last row of a list that does not wrap: nothing moves, the key is
    // still the popup's.
    EXPECT_EQ(Key(VK_DOWN), 1);
    EXPECT_EQ(list->GetCurSel(), 6);
    EXPECT_EQ(picks.picked.size(), 1u);
    EXPECT_EQ(Key(VK_UP), 1);
    EXPECT_EQ(list->GetCurSel(), 5);
    EXPECT_EQ(picks.picked.back(), L"Harbour Room");
    EXPECT_EQ(Key('A'), 0);  // typing stays the owner's
    popup.ShowWindowCmd(SW_HIDE);
    for (UINT vk : {VK_RETURN, VK_ESCAPE, VK_DOWN}) EXPECT_EQ(Key(vk), 0) << vk;  // hidden: the owner's keys
    EXPECT_EQ(list->GetCurSel(), 5);
    Pump();
    EXPECT_TRUE(popup.IsWindow());
    popup.ShowWindowCmd(SW_SHOWNOACTIVATE);
    EXPECT_EQ(Key(VK_RETURN), 1);
    Pump();
    EXPECT_FALSE(popup.IsWindow());
    EXPECT_EQ(picks.picked.size(), 2u);  // Enter reports nothing more

    Open(Rooms());
    EXPECT_EQ(Key(VK_ESCAPE), 1);
    Pump();
    EXPECT_FALSE(popup.IsWindow());
    // Without its list (no window) the popup leaves every key alone.
    int handled = -1;
    popup.OnOwnerKeyDown(WM_KEYDOWN, VK_ESCAPE, 1, &handled);
    EXPECT_EQ(handled, -1);
}

TEST_F(RoomListPopup, ClickingARowReportsItAndClosesEvenWhenItWasHighlighted) {
    for (bool highlighted : {false, true}) {
        SCOPED_TRACE(highlighted);
        picks.picked.clear();
        Open(Rooms());
        DuiLib::CListUI* list = popup.GetList();
        if (highlighted) list->SelectItem(2, false, false);
        const RECT row = list->GetItemAt(2)->GetPos();
        const LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
        ::SendMessageW(popup.GetHWND(), WM_MOUSEMOVE, 0, at);
        ::SendMessageW(popup.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(popup.GetHWND(), WM_LBUTTONUP, 0, at);
        Pump();
        EXPECT_FALSE(popup.IsWindow());
        ASSERT_FALSE(picks.picked.empty());
        EXPECT_EQ(picks.picked.back(), L"North Harbour");
    }
}

TEST_F(RoomListPopup, ClosesWhenItLosesTheFocus) {
    Open(Rooms());
    popup.SendMessage(WM_KILLFOCUS);
    Pump();
    EXPECT_FALSE(popup.IsWindow());
}

}  // namespace
