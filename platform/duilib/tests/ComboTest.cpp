// Combos driven with real window messages: the drop list opens in its own
// popup window, a click there selects and closes it, the rows come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CComboWnd.h"
#include "DuiCtlTestWindow.h"

using namespace DuiLib;
using DuiCtlTest::TestWindow;

namespace {

struct ComboFixture {
    ComboFixture() {
        auto* root = new CVerticalLayoutUI;
        combo = new CComboUI;
        combo->SetFixedHeight(24);
        combo->SetFixedWidth(150);
        for (int i = 0; i < 5; ++i) {
            auto* row = new CListLabelElementUI;
            row->SetText((L"choice " + std::to_wstring(i)).c_str());
            row->SetFixedHeight(20);
            combo->Add(row);
        }
        root->Add(combo);
        window.reset(new TestWindow(root, 300, 200));
    }
    HWND DropWindow() const { return combo->GetDropWindow() ? combo->GetDropWindow()->GetHWND() : nullptr; }
    POINT RowCentre(int i) const { return TestWindow::Centre(combo->GetItemAt(i)->GetPos()); }

    CComboUI* combo;
    std::unique_ptr<TestWindow> window;
};

}  // namespace

TEST(Combo, ClickDropsTheListAndAClickOnARowSelectsAndCloses) {
    ComboFixture f;
    f.window->Clear();
    f.window->Click(TestWindow::Centre(f.combo->GetPos()));
    ASSERT_TRUE(f.combo->IsDropped());
    HWND drop = f.DropWindow();
    ASSERT_TRUE(IsWindow(drop));
    auto& t = f.window->types;
    auto before = std::find(t.begin(), t.end(), L"cmb_before_dropdown");
    auto dropped = std::find(t.begin(), t.end(), L"dropdown");
    ASSERT_TRUE(before != t.end() && dropped != t.end());
    EXPECT_LT(before - t.begin(), dropped - t.begin());
    // The popup sits under the combo and shows the rows.
    RECT dropRect, comboRect = f.combo->GetPos();
    GetWindowRect(drop, &dropRect);
    POINT comboBottom = {comboRect.left, comboRect.bottom};
    ClientToScreen(f.window->GetHWND(), &comboBottom);
    EXPECT_EQ(comboBottom.y, dropRect.top);
    EXPECT_EQ(&f.combo->GetDropWindow()->GetManager(), f.combo->GetItemAt(3)->GetManager());
    f.window->Clear();
    TestWindow::Click(drop, f.RowCentre(3));
    TestWindow::Pump();
    EXPECT_FALSE(IsWindow(drop));
    EXPECT_FALSE(f.combo->IsDropped());
    EXPECT_EQ(3, f.combo->GetCurSel());
    EXPECT_EQ(L"choice 3", std::wstring(f.combo->GetText()));
    auto select = std::find(t.begin(), t.end(), L"itemselect");
    auto closed = std::find(t.begin(), t.end(), L"cmb_dropdown_closed");
    ASSERT_TRUE(select != t.end() && closed != t.end());
    EXPECT_LT(select - t.begin(), closed - t.begin());
    EXPECT_EQ(3u, f.window->msgs[select - t.begin()].wParam);
    EXPECT_EQ(1, f.window->Count(L"itemselect"));
    // The rows are the combo's again.
    EXPECT_EQ(&f.window->pm, f.combo->GetItemAt(3)->GetManager());
    EXPECT_EQ(5, f.combo->GetCount());
}

TEST(Combo, EscapeClosesWithoutChangingTheSelection) {
    ComboFixture f;
    f.combo->SelectItem(1, false, false);
    ASSERT_TRUE(f.combo->Activate());
    HWND drop = f.DropWindow();
    ::SendMessageW(drop, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(2, f.combo->GetCurSel());  // arrows move the selection while open
    ::SendMessageW(drop, WM_KEYDOWN, VK_ESCAPE, 0);
    TestWindow::Pump();
    EXPECT_FALSE(IsWindow(drop));
    EXPECT_EQ(2, f.combo->GetCurSel());
    EXPECT_EQ(1, f.window->Count(L"cmb_dropdown_closed"));
    // A closed combo changes its selection with the arrow keys too.
    f.combo->SetFocus();
    EXPECT_TRUE(f.combo->IsFocused());
    f.window->Clear();
    f.window->Key(VK_DOWN);
    EXPECT_EQ(3, f.combo->GetCurSel());
    EXPECT_EQ(1, f.window->Count(L"itemselect"));
    f.window->Key(VK_HOME);
    EXPECT_EQ(0, f.combo->GetCurSel());
}

TEST(Combo, EditableComboTakesTypedText) {
    ComboFixture f;
    f.combo->SetEditable(true);
    f.window->pm.UpdateLayout();
    ASSERT_TRUE(f.combo->GetEdit() != nullptr);
    f.combo->SelectItem(4, false, false);
    EXPECT_EQ(L"choice 4", std::wstring(f.combo->GetEdit()->GetText()));
    f.combo->GetEdit()->SetFocus();
    ::SendMessageW(f.window->GetHWND(), WM_CHAR, L'!', 0);
    EXPECT_EQ(L"choice 4!", std::wstring(f.combo->GetText()).substr(0, 9));
    EXPECT_GE(f.window->Count(L"textchanged"), 1);
}

// An editable combo's edit carries a floating label, as the rich edit does:
// kept through typing, padded like the edit's text.
TEST(Combo, EditableComboCarriesAFloatingLabelOnItsEdit) {
    ComboFixture f;
    f.combo->SetEditable(true);
    f.window->pm.UpdateLayout();
    CEditUI* edit = f.combo->GetEdit();
    ASSERT_TRUE(edit != nullptr);
    EXPECT_EQ(L"", std::wstring(edit->GetFloatLabel()));
    edit->SetFloatLabel(L"Address");
    edit->SetTextPadding(RECT{6, 0, 2, 0});
    edit->SetFocus();
    ::SendMessageW(f.window->GetHWND(), WM_CHAR, L'a', 0);
    EXPECT_EQ(L"Address", std::wstring(edit->GetFloatLabel()));
    EXPECT_EQ(6, edit->GetFloatLabelPadding());
}

TEST(Combo, RemovingRowsKeepsTheSelectionAndDestroyingAnOpenComboIsSafe) {
    ComboFixture f;
    f.combo->SetItemFont(3);
    EXPECT_EQ(3, f.combo->GetListInfo()->nFont);
    f.combo->SelectItem(3, false, false);
    f.combo->RemoveAt(0);
    EXPECT_EQ(2, f.combo->GetCurSel());
    EXPECT_FALSE(f.combo->SelectItem(9));
    ASSERT_TRUE(f.combo->Activate());
    HWND drop = f.DropWindow();
    f.window.reset();  // the window, its manager and the combo go while open
    TestWindow::Pump();
    EXPECT_FALSE(IsWindow(drop));
}
