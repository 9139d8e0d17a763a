// The filter view over the customizable combo, and the combo's drop-down
// letting go of rows and of a quit message.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "search/CCustomizableItemComboUI.h"
#include "search/CFilterViewUI.h"
#include "search/TComboListItemUI.h"
#include "tests/ToolkitTestSupport.h"

namespace {

using tktest::DuiHost;
using Text = Cmm::CStringT<wchar_t>;
std::wstring Str(const Text& text) { return text.c_str(); }

class Builder : public DuiLib::IDialogBuilderCallback {
public:
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override {
        if (std::wstring(className) == L"TCombo") return new CCustomizableItemComboUI();
        return nullptr;
    }
};

class FilterView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(resources.Module(), nullptr);
        root = new DuiLib::CVerticalLayoutUI();
        root->SetInset(RECT{10, 10, 10, 10});
        host = std::make_unique<DuiHost>(root, 320, 240);
        filter = new CFilterViewUI(&host->pm, &builder);
        filter->SetAttribute(L"height", L"60");
        filter->SetAttribute(L"info", L"From");
        filter->SetAttribute(L"lastitemisFooter", L"true");
        root->Add(filter);
        root->Add(new DuiLib::CControlUI());
        host->Layout();
        ASSERT_NE(filter->GetCombo(), nullptr);
        combo = filter->GetCombo();
        host->msgs.clear();
    }
    void TearDown() override { host.reset(); }
    std::vector<std::wstring> Selections() const {
        std::vector<std::wstring> out;
        for (const auto& m : host->msgs)
            if (m.sType == L"itemselect") out.push_back(std::to_wstring(m.wParam) + L"<" + std::to_wstring(m.lParam));
        return out;
    }
    // Opens the drop-down with a click; `inside` runs once it is open, the
    // posted messages then run in its loop.
    void OpenWith(std::initializer_list<std::pair<UINT, WPARAM>> messages, std::function<void()> inside) {
        host->onNotify = [inside](DuiLib::TNotifyUI& msg) {
            if (msg.sType == L"cmb_after_dropdown" && inside) inside();
        };
        ::SetForegroundWindow(host->GetHWND());
        for (const auto& m : messages) ::PostMessageW(host->GetHWND(), m.first, m.second, 1);
        host->Click(DuiHost::Centre(combo->GetPos()));
        host->onNotify = nullptr;
    }

    tktest::ResourceModuleScope resources;
    Builder builder;
    std::unique_ptr<DuiHost> host;
    DuiLib::CVerticalLayoutUI* root = nullptr;
    CFilterViewUI* filter = nullptr;
    CCustomizableItemComboUI* combo = nullptr;
};

TEST_F(FilterView, TheCaptionFlagsAndEntries) {
    EXPECT_EQ(std::wstring(filter->GetCaption()->GetText().GetData()), L"From");
    EXPECT_TRUE(filter->IsFirstItemEdit());
    EXPECT_TRUE(filter->IsLastItemFooter());
    EXPECT_TRUE(combo->m_bFooterEnabled);
    EXPECT_TRUE(combo->HasSearchEdit());
    // An empty caption leaves the label without text.
    filter->SetAccessibilityPrefix(L"Filter ");
    filter->SetInfo(L"");
    EXPECT_EQ(std::wstring(filter->GetCaption()->GetText().GetData()), L"");
    // Names and keys must pair up.
    filter->SetItems({L"Anyone", L"Ana", L"Ben"}, {L"", L"ana@x.test"});
    EXPECT_EQ(combo->GetCount(), 0);
    filter->SetItems({L"Anyone", L"Ana", L"Ben"}, {L"", L"ana@x.test", L"ben@x.test"});
    EXPECT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(filter->GetSelectedIndex(), 0);
    EXPECT_TRUE(combo->IsVisible());
    EXPECT_TRUE(Selections().empty());  // rebuilt quietly
    // By key: an unknown key keeps the selection; a known one notifies.
    filter->SelectByKey(L"nobody@x.test");
    EXPECT_EQ(filter->GetSelectedIndex(), 0);
    filter->SelectByKey(L"ben@x.test");
    EXPECT_EQ(Str(filter->GetSelectedKey()), L"ben@x.test");
    EXPECT_EQ(Selections(), (std::vector<std::wstring>{L"2<0"}));
    filter->SelectIndex(1);
    EXPECT_EQ(Str(filter->GetSelectedKey()), L"ana@x.test");
    filter->SelectFirst();
    EXPECT_EQ(filter->GetSelectedIndex(), 0);
    EXPECT_EQ(Selections().size(), 1u);
    // A plain list: an empty one changes nothing.
    filter->SetListStrings({});
    EXPECT_EQ(combo->GetCount(), 3);
    filter->SetListStrings({L"All files", L"Images"});
    EXPECT_EQ(combo->GetCount(), 2);
    // Disabling reaches the combo and the caption.
    filter->SetEnabled(false);
    EXPECT_FALSE(combo->IsEnabled());
    EXPECT_FALSE(filter->GetCaption()->IsEnabled());
}

TEST_F(FilterView, RowsRemovedWhileTheDropDownIsOpenAreFreedWhenItCloses) {
    filter->SetItems({L"Anyone", L"Ana", L"Ben"}, {L"", L"ana@x.test", L"ben@x.test"});
    host->Layout();
    std::vector<std::weak_ptr<int>> first;
    for (int i = 0; i < combo->GetCount(); ++i) first.push_back(combo->GetItemAt(i)->GetLifeToken());
    int pendingWhileOpen = -1;
    bool windowShown = false;
    OpenWith({{WM_KEYDOWN, VK_ESCAPE}}, [&] {
        // A typed filter word rebuilds the entries while the list shows.
        filter->SetItems({L"Anyone", L"Ben"}, {L"", L"ben@x.test"});
        pendingWhileOpen = combo->GetRemovedRowsPending();
        windowShown = combo->GetDropDown() && ::IsWindowVisible(combo->GetDropDown()->GetHWND());
    });
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(pendingWhileOpen, 3);
    EXPECT_FALSE(combo->IsDropDownOpen());
    EXPECT_EQ(combo->GetRemovedRowsPending(), 0);
    for (const auto& life : first) EXPECT_TRUE(life.expired());
    EXPECT_EQ(combo->GetCount(), 2);
}

TEST_F(FilterView, AQuitMessageClosesTheDropDownAndIsPostedAgain) {
    filter->SetItems({L"Anyone", L"Ana"}, {L"", L"ana@x.test"});
    host->Layout();
    OpenWith({{WM_QUIT, 7}}, nullptr);
    EXPECT_FALSE(combo->IsDropDownOpen());
    EXPECT_EQ(combo->GetDropDown(), nullptr);
    MSG msg = {};
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

}  // namespace
