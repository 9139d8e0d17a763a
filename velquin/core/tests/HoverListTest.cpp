// The hover list and the direct-number list in a real window, driven with
// key messages; the direct-number list hands its number to the stand-in
// SIP-call plug-in.
#include "SipcallPluginFixture.h"

#include "list/CCloudPBXDirectNumberListUI.h"
#include "list/CCustomizeHoverListContainerElementUI.h"
#include "list/CCustomizeHoverListUI.h"
#include "toolkit/tests/ToolkitTestSupport.h"

namespace {

using namespace sipcalltest;

// A list of `rows` rows (20 px) in a window; row i is named "row<i>" and
// carries "+1 555 010<i>" as its identifier.
template <class List, class Row>
struct ListWindow {
    explicit ListWindow(int rows) {
        list = new List();
        for (int i = 0; i < rows; ++i) list->Add(MakeRow(i));
        auto* root = new DuiLib::CVerticalLayoutUI();
        root->Add(list);
        host = std::make_unique<tktest::DuiHost>(root, 200, 100);
    }
    static Row* MakeRow(int i) {
        auto* row = new Row();
        row->SetName((L"row" + std::to_wstring(i)).c_str());
        row->SetUserData((L"+1 555 010" + std::to_wstring(i)).c_str());
        row->SetFixedHeight(20);
        return row;
    }
    Row* At(int i) { return static_cast<Row*>(list->GetItemAt(i)); }
    void Key(UINT vk) { host->Key(vk); }
    // Ctrl held for the keys sent meanwhile.
    void Ctrl(bool down) {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = down ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }

    List* list = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
};

using HoverWindow = ListWindow<CCustomizeHoverListUI, CCustomizeHoverListContainerElementUI>;
using NumberWindow = ListWindow<CCloudPBXDirectNumberListUI, DuiLib::CListContainerElementUI>;

TEST(HoverList, ArrowsMoveTheHoverAndEnterPicksIt) {
    HoverWindow w(4);
    w.At(1)->SetEnabled(false);
    // Nothing hovered or selected: Down hovers the first row and focuses the
    // list (which has no focus yet to get the key message through).
    DuiLib::TEventUI down;
    down.Type = DuiLib::UIEVENT_KEYDOWN;
    down.pSender = w.list;
    down.chKey = VK_DOWN;
    down.wParam = VK_DOWN;
    w.list->DoEvent(down);
    EXPECT_EQ(w.list->GetHoveredIndex(), 0);
    EXPECT_TRUE(w.At(0)->IsHot());
    EXPECT_TRUE(w.list->IsFocused());
    EXPECT_EQ(w.list->GetCurSel(), -1);
    // The disabled row is skipped; the hover moves, the selection stays.
    w.Key(VK_DOWN);
    EXPECT_EQ(w.list->GetHoveredIndex(), 2);
    EXPECT_FALSE(w.At(0)->IsHot());
    EXPECT_EQ(w.list->GetCurSel(), -1);
    EXPECT_EQ(DuiLib::CAccProxy::GetLastNotifiedEvent(), DWORD(EVENT_OBJECT_FOCUS));
    w.Key(VK_RETURN);
    EXPECT_EQ(w.list->GetCurSel(), 2);
    EXPECT_TRUE(w.list->IsLatestSelectByKeyboard());
    // Ctrl+Down moves the hover and the selection together.
    w.Ctrl(true);
    w.Key(VK_DOWN);
    w.Ctrl(false);
    EXPECT_EQ(w.list->GetHoveredIndex(), 3);
    EXPECT_EQ(w.list->GetCurSel(), 3);
    w.Key(VK_UP);
    EXPECT_EQ(w.list->GetHoveredIndex(), 2);
    EXPECT_EQ(w.list->GetCurSel(), 3);
}

TEST(HoverList, TheHoveredIndexStaysOnItsRow) {
    HoverWindow w(4);
    w.list->SetFocus();
    w.Key(VK_DOWN);
    w.Key(VK_DOWN);  // row 1
    w.list->SelectItem(3);
    w.list->AddAt(HoverWindow::MakeRow(9), 0);
    EXPECT_EQ(w.list->GetHoveredIndex(), 2);
    w.list->RemoveAt(0);
    EXPECT_EQ(w.list->GetHoveredIndex(), 1);
    w.list->AddAt(HoverWindow::MakeRow(8), 3);
    EXPECT_EQ(w.list->GetHoveredIndex(), 1);
    // Removing the hovered row moves the hover to the selection.
    w.list->RemoveAt(1);
    EXPECT_EQ(w.list->GetHoveredIndex(), w.list->GetCurSel());
    w.list->RemoveAll();
    EXPECT_EQ(w.list->GetHoveredIndex(), -1);
}

TEST(HoverList, ARowsScreenReaderStateFollowsItsRow) {
    HoverWindow w(3);
    struct Case {
        const char* name;
        std::function<void(HoverWindow&)> change;
        DWORD state;
    } cases[] = {
        {"plain", [](HoverWindow&) {}, 0},
        {"selected", [](HoverWindow& h) { h.list->SelectItem(0); }, 6},
        {"hovered", [](HoverWindow& h) { h.At(0)->HoverItem(true); }, 6},
        {"hidden", [](HoverWindow& h) { h.At(0)->SetVisible(false); }, 0x8000},
        {"disabled", [](HoverWindow& h) { h.At(0)->SetEnabled(false); }, 1},
    };
    for (const Case& c : cases) {
        HoverWindow fresh(3);
        c.change(fresh);
        EXPECT_EQ(fresh.At(0)->GetAccProxyObject()->GetControlStatus(), c.state) << c.name;
    }
}

class DirectNumbers : public SipcallPlugin {};

TEST_F(DirectNumbers, TheFocusedNumberGoesToThePlugin) {
    OpenMainWindow();
    SignIn();
    ASSERT_NE(Sip()->Controller(), nullptr);
    NumberWindow w(3);
    // Focus selects the first number; losing it shows no selection.
    w.list->SetFocus();
    EXPECT_EQ(w.list->GetCurSel(), 0);
    w.host->pm.SetFocus(nullptr);
    EXPECT_EQ(w.list->GetCurSel(), -1);
    w.list->SetFocus();
    w.Key(VK_DOWN);
    EXPECT_EQ(w.list->GetCurSel(), 1);
    ClearLog();
    w.Key(VK_RETURN);
    EXPECT_EQ(PluginCalls(), (std::vector<std::string>{"CallNumber(+1 555 0101)"}));
    // The focus comes back to the number it left.
    w.host->pm.SetFocus(nullptr);
    w.list->SetFocus();
    EXPECT_EQ(w.list->GetCurSel(), 1);
}

TEST_F(DirectNumbers, WithoutThePluginNothingIsCalled) {
    NumberWindow w(2);
    w.list->SetFocus();
    w.Key(VK_SPACE);
    EXPECT_TRUE(PluginCalls().empty());
    EXPECT_EQ(w.list->GetCurSel(), 0);
}

}  // namespace
