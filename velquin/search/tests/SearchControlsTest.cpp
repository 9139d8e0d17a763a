// The search box and the customizable combo with its drop-down.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "search/CClickableRichEdit.h"
#include "search/CComboDropDownWindow.h"
#include "search/CCustomizableItemComboUI.h"
#include "search/TComboListItemUI.h"
#include "tests/ToolkitTestSupport.h"

namespace {

using tktest::DuiHost;

DuiLib::CControlUI* Factory(const wchar_t* name) {
    const std::wstring n = name;
    if (n == L"ClickableRichEdit") return new CClickableRichEdit();
    return nullptr;
}

}  // namespace

TEST(SearchBox, PressesAndKeysArePostedThenTheEditHandlesThem) {
    DuiHost host(L"<Window size=\"300,60\"><VerticalLayout><ClickableRichEdit name=\"search\" height=\"30\" "
                 L"multiline=\"false\"/><Control/></VerticalLayout></Window>",
                 &Factory, 300, 60);
    auto* edit = static_cast<CClickableRichEdit*>(host.Find(L"search"));
    ASSERT_NE(edit, nullptr);
    const POINT inside = DuiHost::Centre(edit->GetPos());
    host.Click(inside);
    // Posted: nothing yet, then delivered by the window's own loop.
    EXPECT_EQ(host.Count(L"ClickableRichEditClick"), 0);
    tktest::Pump();
    EXPECT_EQ(host.Count(L"ClickableRichEditClick"), 1);
    EXPECT_EQ(host.pm.GetFocus(), edit);
    host.Send(WM_KEYDOWN, 'A', 1);
    host.Send(WM_CHAR, 'a', 1);
    host.Send(WM_KEYUP, 'A', 0xC0000001);
    tktest::Pump();
    ASSERT_EQ(host.Count(L"ClickableRichEditKeydown"), 1);
    for (const auto& msg : host.msgs) {
        if (msg.sType == L"ClickableRichEditKeydown") {
            EXPECT_EQ(msg.wParam, static_cast<WPARAM>('A'));
        }
    }
    EXPECT_EQ(std::wstring(edit->GetText().GetData()), L"a");  // the edit still typed it
}

namespace {

DuiLib::CControlUI* ComboFactory(const wchar_t* name) {
    const std::wstring n = name;
    if (n == L"TCombo") return new CCustomizableItemComboUI();
    return nullptr;
}

const wchar_t* const kCombo =
    L"<Window size=\"300,200\"><VerticalLayout inset=\"10,10,10,10\"><TCombo name=\"combo\" width=\"160\" "
    L"height=\"28\" textpadding=\"8,0,20,0\" dropboxsize=\"0,150\"/><Control/></VerticalLayout></Window>";

struct Provider : ICustomizableItemComboUIDataProvider {
    void OnComboFilterTextChanged(const DuiLib::CDuiString& text, CCustomizableItemComboUI*) override {
        texts.push_back(text.GetData());
    }
    std::vector<std::wstring> texts;
};

class ComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        combo = static_cast<CCustomizableItemComboUI*>(host.Find(L"combo"));
        ASSERT_NE(combo, nullptr);
        for (const wchar_t* text : {L"Anyone", L"Me", L"Team", L"Other"})
            combo->Add(new TComboListItemUI(&host.pm, text));
        host.Layout();
        host.msgs.clear();
    }
    std::vector<std::wstring> Selections() const {
        std::vector<std::wstring> out;
        for (const auto& m : host.msgs)
            if (m.sType == L"itemselect") out.push_back(std::to_wstring(m.wParam) + L"<" + std::to_wstring(m.lParam));
        return out;
    }
    std::vector<std::wstring> DropDownNotes() const {
        std::vector<std::wstring> out;
        for (const auto& n : host.notes)
            if (n.rfind(L"cmb_", 0) == 0) out.push_back(n.substr(0, n.find(L':')));
        return out;
    }
    // Opens the drop-down with a click; the posted messages run in its loop.
    void OpenWith(std::initializer_list<std::pair<UINT, WPARAM>> messages) {
        ::SetForegroundWindow(host.GetHWND());
        host.pm.SetFocus(combo, false);
        for (const auto& m : messages) ::PostMessageW(host.GetHWND(), m.first, m.second, 1);
        host.Click(DuiHost::Centre(combo->GetPos()));
    }

    tktest::ResourceModuleScope resources;
    DuiHost host{kCombo, &ComboFactory, 300, 200};
    CCustomizableItemComboUI* combo = nullptr;
};

}  // namespace

TEST_F(ComboTest, RowsKeepTheirIndicesAndTheSelectionFollowsItsRow) {
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(std::wstring(combo->GetText().GetData()), L"");
    EXPECT_TRUE(combo->SelectItem(2));
    EXPECT_EQ(std::wstring(combo->GetText().GetData()), L"Team");
    combo->AddAt(new TComboListItemUI(&host.pm, L"First"), 0);
    EXPECT_EQ(combo->GetCurSel(), 3);
    for (int i = 0; i < combo->GetCount(); ++i)
        EXPECT_EQ(static_cast<DuiLib::IListItemUI*>(combo->GetItemAt(i)->GetInterface(L"ListItem"))->GetIndex(), i);
    combo->RemoveAt(0);
    EXPECT_EQ(combo->GetCurSel(), 2);
    combo->SetItemIndex(combo->GetItemAt(2), 0);  // the selected row moves
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_EQ(std::wstring(combo->GetText().GetData()), L"Team");
    combo->SetItemIndex(combo->GetItemAt(0), 2);
    // Removing the selected row selects the nearest one before it.
    combo->RemoveAt(2);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(std::wstring(combo->GetText().GetData()), L"Me");
    EXPECT_EQ(Selections(), (std::vector<std::wstring>{L"2<-1", L"1<-1"}));
    // Selecting quietly, by text, and refusing what cannot be selected.
    combo->SelectItemAndMark(0);
    EXPECT_EQ(Selections().size(), 2u);
    combo->SetText(L"Other");
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(Selections().back(), L"2<0");
    combo->GetItemAt(1)->SetEnabled(false);
    EXPECT_FALSE(combo->SelectItem(1));
    EXPECT_FALSE(combo->SelectItem(9));
    combo->RemoveAll();
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_FALSE(combo->Activate());  // nothing to drop down
}

TEST_F(ComboTest, TheDropDownOpensUnderTheComboArrowsSelectAndEnterCloses) {
    combo->SelectItem(0);
    host.msgs.clear();
    host.notes.clear();
    RECT dropRect = {};
    bool searchEdit = false;
    host.onNotify = [&](DuiLib::TNotifyUI& msg) {
        if (msg.sType == L"cmb_after_dropdown" && combo->GetDropDown()) {
            ::GetWindowRect(combo->GetDropDown()->GetHWND(), &dropRect);
            searchEdit = combo->GetDropDown()->GetSearchEdit() != nullptr;
            EXPECT_TRUE(::IsWindowVisible(combo->GetDropDown()->GetHWND()));
            EXPECT_EQ(combo->GetButtonState() & 0x10, 0x10u);
        }
    };
    OpenWith({{WM_KEYDOWN, VK_DOWN}, {WM_KEYDOWN, VK_DOWN}, {WM_KEYDOWN, VK_RETURN}});
    EXPECT_EQ(DropDownNotes(),
              (std::vector<std::wstring>{L"cmb_before_dropdown", L"cmb_after_dropdown", L"cmb_dropdown_closed"}));
    EXPECT_EQ(Selections(), (std::vector<std::wstring>{L"1<0", L"2<1"}));
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_FALSE(combo->IsDropDownOpen());
    EXPECT_EQ(combo->GetDropDown(), nullptr);
    EXPECT_EQ(combo->GetButtonState() & 0x10, 0u);
    // One below the combo, as wide, rows plus the search edit's room.
    POINT below = {combo->GetPos().left, combo->GetPos().bottom + 1};
    ::ClientToScreen(host.GetHWND(), &below);
    EXPECT_TRUE(searchEdit);
    EXPECT_EQ(dropRect.left, below.x);
    EXPECT_EQ(dropRect.top, below.y);
    EXPECT_EQ(dropRect.right - dropRect.left, 160);
    EXPECT_EQ(dropRect.bottom - dropRect.top, 150);  // 4 x 32 + 64, capped
    // The rows are the combo's again, hidden until the next opening.
    EXPECT_EQ(combo->GetItemAt(0)->GetManager(), &host.pm);
    EXPECT_TRUE(::IsRectEmpty(&combo->GetItemAt(0)->GetPos()));
}

TEST_F(ComboTest, EscapeSelectsBackTypingFiltersAndAClickElsewhereCloses) {
    Provider provider;
    combo->m_pDataProvider = &provider;
    combo->SelectItem(1);
    host.msgs.clear();
    OpenWith({{WM_KEYDOWN, VK_DOWN}, {WM_CHAR, L'T'}, {WM_KEYDOWN, VK_ESCAPE}});
    EXPECT_EQ(Selections(), (std::vector<std::wstring>{L"2<1", L"1<2"}));
    EXPECT_EQ(provider.texts, (std::vector<std::wstring>{L"T"}));
    EXPECT_EQ(std::wstring(combo->GetFilterText().GetData()), L"T");
    EXPECT_FALSE(combo->IsDropDownOpen());
    combo->ClearFilterText();
    EXPECT_EQ(std::wstring(combo->GetFilterText().GetData()), L"");

    tktest::OwnerWindow other(WS_POPUP | WS_VISIBLE, nullptr, RECT{500, 500, 600, 600});
    ::PostMessageW(other.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    host.msgs.clear();
    OpenWith({});
    EXPECT_TRUE(Selections().empty());
    EXPECT_FALSE(combo->IsDropDownOpen());
}

TEST_F(ComboTest, SizesAreKeptInPixelsAndGivenBackLogical) {
    combo->SetAttribute(L"dropboxsize", L"220,300");
    SIZE logical = {};
    combo->GetDropBoxLogicSize(logical);
    EXPECT_EQ(logical.cx, 220);
    EXPECT_EQ(logical.cy, 300);
    RECT padding = {};
    combo->GetTextPaddingLogic(padding);
    EXPECT_EQ(padding.left, 8);
    EXPECT_EQ(padding.right, 20);
    host.pm.SetScaleFactor(150);
    combo->ReLayout();
    EXPECT_EQ(combo->GetDropBoxPixelSize().cx, 330);
    combo->GetDropBoxLogicSize(logical);
    EXPECT_EQ(logical.cx, 220);
    // The footer shows only where the combo enables it.
    combo->SetFooterVisible(true);
    EXPECT_FALSE(combo->IsFooterVisible());
    combo->m_bFooterEnabled = true;
    combo->SetFooterVisible(true);
    combo->SetFooterText(L"No more");
    EXPECT_TRUE(combo->IsFooterVisible());
    EXPECT_EQ(std::wstring(combo->GetFooterText().GetData()), L"No more");
}
