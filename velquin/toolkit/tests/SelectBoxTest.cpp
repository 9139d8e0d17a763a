// The buddy select box in a window built from a layout: adding and removing
// elements with their notifications, the keys, single-element mode, the
// attributes and building elements from layout 507.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <set>
#include <string>

#include "ToolkitTestSupport.h"
#include "controls/CBuddySelectBoxUI.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using tktest::DuiHost;

DuiLib::CControlUI* Factory(const wchar_t* name) {
    if (wcscmp(name, L"BuddySelectBox") == 0) return new CBuddySelectBoxUI();
    if (wcscmp(name, L"BuddySelectBoxElement") == 0) return new CBuddySelectBoxElementUI();
    return nullptr;
}

class SelectBox : public ::testing::Test {
protected:
    void Open(const wchar_t* attributes) {
        std::wstring xml = L"<Window size=\"300,200\"><VerticalLayout><BuddySelectBox name=\"box\" ";
        xml += attributes;
        xml += L"/><Control/></VerticalLayout></Window>";
        host = std::make_unique<DuiHost>(xml.c_str(), &Factory, 300, 200);
        box = static_cast<CBuddySelectBoxUI*>(host->Find(L"box"));
        ASSERT_NE(box, nullptr);
    }
    CBuddySelectBoxElementUI* AddElement(const wchar_t* id) {
        auto* element = new CBuddySelectBoxElementUI();
        element->SetText(id);
        element->SetId(id);
        EXPECT_TRUE(box->Add(element));
        return element;
    }
    // A key as the message loop delivers it: the window's filters first.
    void Key(UINT vk) {
        MSG msg = {host->GetHWND(), WM_KEYDOWN, vk, 1, 0, {0, 0}};
        if (!DuiLib::CPaintManagerUI::TranslateMessage(&msg)) ::DispatchMessageW(&msg);
        host->pm.UpdateLayout();
    }
    std::vector<std::wstring> Ids() {
        std::vector<std::wstring> ids;
        for (CBuddySelectBoxElementUI* e : box->Elements()) ids.push_back(e->GetId().c_str());
        return ids;
    }

    tktest::ResourceModuleScope resources;
    std::unique_ptr<DuiHost> host;
    CBuddySelectBoxUI* box = nullptr;
};

TEST_F(SelectBox, AddingAndRemovingReportTheirIds) {
    Open(L"elementheight=\"20\"");
    std::vector<std::wstring> seen;
    host->onNotify = [&](DuiLib::TNotifyUI& msg) {
        if (msg.pSender != box) return;
        std::wstring id = msg.lParam ? reinterpret_cast<Cmm::CStringT<wchar_t>*>(msg.lParam)->c_str() : L"-";
        seen.push_back(std::wstring(msg.sType.GetData()) + L":" + std::to_wstring(msg.wParam) + L":" + id);
    };
    CBuddySelectBoxElementUI* ben = AddElement(L"ben@x");
    AddElement(L"cleo@x");
    DuiLib::CButtonUI plain;
    EXPECT_FALSE(box->Add(&plain));  // only elements in multiple mode
    box->Remove(ben);
    box->RemoveAt(1);  // cleo
    EXPECT_FALSE(box->RemoveAt(0));  // the input stays
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"valuechanged:0:-", L"valuechanged:0:-", L"valuechanged:1:ben@x",
                                               L"click:1:ben@x", L"valuechanged:1:cleo@x"}));
    EXPECT_TRUE(box->IsEmpty());
    AddElement(L"Dee@X");
    box->RemoveElementById(L"dee@x");
    EXPECT_TRUE(Ids().empty());
}

TEST_F(SelectBox, BackspaceEnterAndArrowsWorkOnTheElements) {
    Open(L"elementheight=\"20\"");
    AddElement(L"a");
    AddElement(L"b");
    AddElement(L"c");
    box->GetInput()->SetFocus();
    // Backspace in an empty input removes the last element; with text it edits.
    Key(VK_BACK);
    EXPECT_EQ(Ids(), (std::vector<std::wstring>{L"a", L"b"}));
    AddElement(L"c");
    box->GetInput()->SetText(L"x");
    box->GetInput()->SetSel(1, 1);
    Key(VK_BACK);
    EXPECT_EQ(Ids().size(), 3u);
    box->GetInput()->SetText(L"");
    // Left at the start selects the last element, then the one before; the
    // first stays selected.
    Key(VK_LEFT);
    EXPECT_EQ(box->SelectedPosition(), 3);
    Key(VK_LEFT);
    EXPECT_EQ(box->SelectedPosition(), 2);
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(box->SelectedPosition(), 1);
    // Enter removes the selected element and selects the one in its place.
    Key(VK_RIGHT);
    EXPECT_EQ(box->SelectedPosition(), 2);
    Key(VK_RETURN);
    EXPECT_EQ(Ids(), (std::vector<std::wstring>{L"a", L"c"}));
    EXPECT_EQ(box->SelectedPosition(), 2);
    Key(VK_RIGHT);  // past the last element the selection ends
    EXPECT_EQ(box->SelectedPosition(), -1);
}

TEST_F(SelectBox, ASelectedElementIsAnnounced) {
    Open(L"elementheight=\"20\"");
    DuiLib::CPaintManagerUI::SetResourceDll(resources.Module());
    DuiLib::CAccProxy::EnableAccessibility(true);
    ASSERT_TRUE(EnsureAnnouncerWindow(GetAnnouncerHolder()));
    CBuddySelectBoxElementUI* element = AddElement(L"Ben");
    element->SetSelected(true);
    EXPECT_EQ(std::wstring(GetAnnouncerHolder().window->GetAlertLabel()->GetText()), L"Ben selected");
    EXPECT_NE(std::wstring(element->GetBkImage()).find(L"dockvideoframe_selected.png"), std::wstring::npos);
    element->SetSelected(false);
    EXPECT_EQ(std::wstring(element->GetBkImage()), L"");
    CloseAnnouncerWindow(GetAnnouncerHolder());
    DuiLib::CAccProxy::EnableAccessibility(false);
    DuiLib::CPaintManagerUI::SetResourceDll(nullptr);
}

TEST_F(SelectBox, SingleElementModeSwapsTheInputForItsElement) {
    Open(L"multielements=\"false\"");
    auto* element = new CBuddySelectBoxElementUI();
    element->SetId(L"room-1");
    ASSERT_TRUE(box->Add(element));
    EXPECT_FALSE(box->GetInput()->IsVisible());
    auto* another = new CBuddySelectBoxElementUI();
    another->SetId(L"room-2");
    ASSERT_TRUE(box->Add(another));
    tktest::Pump();
    EXPECT_EQ(Ids(), std::vector<std::wstring>{L"room-2"});  // the earlier one went
    box->Remove(another);
    EXPECT_TRUE(box->GetInput()->IsVisible());
    EXPECT_TRUE(box->GetInput()->IsFocused());
}

TEST_F(SelectBox, AttributesAndTheirMalformedValues) {
    host.reset();
    struct Case {
        const wchar_t* padding;
        RECT expected;
    } cases[] = {{L"4,2,4,2", {4, 2, 4, 2}}, {L"4,2", {0, 0, 0, 0}}, {L"a,b,c,d", {0, 0, 0, 0}}, {L"", {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        CBuddySelectBoxUI fresh;
        fresh.SetAttribute(L"elementpadding", c.padding);
        const RECT p = fresh.GetElementPadding();
        EXPECT_TRUE(p.left == c.expected.left && p.top == c.expected.top && p.bottom == c.expected.bottom) << c.padding;
    }
    Open(L"elementheight=\"20\" elementpadding=\"4,2,4,2\" richeditfont=\"1\" richedit=\"x\" singleline=\"true\"");
    EXPECT_EQ(box->GetInput()->GetFont(), 1);  // "richeditfont" reached the input as "font"
    EXPECT_TRUE(box->IsSingleLine());
    host->pm.SetScaleFactor(200);
    CBuddySelectBoxElementUI* element = AddElement(L"ben");
    host->Layout();
    const RECT padding = element->GetPadding(true);
    EXPECT_EQ(padding.left, 8);  // 4 logical pixels at 200 percent
    EXPECT_EQ(padding.top, 4);
    EXPECT_EQ(element->GetPos().bottom - element->GetPos().top, 40);
}

TEST_F(SelectBox, ElementsFromIdsAreBuiltFromTheirLayoutAndClicksRemoveThem) {
    Open(L"elementheight=\"20\"");
    DuiLib::CPaintManagerUI::SetResourceDll(resources.Module());
    box->SetElementsFromIds({L"ben@x", L"", L"cleo@x"}, host.get(), &host->pm);
    EXPECT_EQ(Ids(), (std::vector<std::wstring>{L"ben@x", L"cleo@x"}));
    // Without a messenger the ids are the names and the addresses.
    EXPECT_EQ(std::wstring(box->Elements()[0]->GetText()), L"ben@x");
    std::set<Cmm::CStringT<wchar_t>> emails;
    box->GetSelectedEmails(emails);
    EXPECT_EQ(emails.size(), 2u);
    host->Layout();
    host->Click(DuiHost::Centre(box->Elements()[0]->GetPos()));
    tktest::Pump();
    EXPECT_EQ(Ids(), std::vector<std::wstring>{L"cleo@x"});
    DuiLib::CPaintManagerUI::SetResourceDll(nullptr);
}

TEST_F(SelectBox, ElementsWrapIntoRowsAndTheHintShowsOnlyWhileEmpty) {
    Open(L"elementheight=\"20\" height=\"60\"");
    box->SetHintText(L"Type a name");
    host->Layout();
    EXPECT_EQ(std::wstring(box->GetInput()->GetPromptText()), L"Type a name");
    for (int i = 0; i < 12; ++i) AddElement((L"someone-" + std::to_wstring(i)).c_str());
    host->Layout();
    EXPECT_EQ(std::wstring(box->GetInput()->GetPromptText()), L"");
    EXPECT_GT(box->GetRowCount(), 1);
    const auto elements = box->Elements();
    EXPECT_GT(elements.back()->GetPos().top, elements.front()->GetPos().top);
}

}  // namespace
