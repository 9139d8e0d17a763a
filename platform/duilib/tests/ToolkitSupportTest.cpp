// What the module's toolkit needs of the framework: list scroll and layout
// notices, content selection and hover on list rows, the modeless window,
// colour conversion, label and check-box proxies, tab bars, rounded paths
// and the rich edit's link action.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "CEditStyleLayoutUI.h"
#include "DuiCtlTestWindow.h"
#include "ListScrollCode.h"
#include "TextLineSelection.h"

using namespace DuiLib;
using DuiCtlTest::TestWindow;

namespace {

struct RowsFixture {
    explicit RowsFixture(int rows) {
        auto* root = new CVerticalLayoutUI;
        list = new CListUI(true);
        for (int i = 0; i < rows; ++i) {
            auto* row = new CListLabelElementUI;
            row->SetText(L"alpha beta");
            row->SetFixedHeight(20);
            list->Add(row);
        }
        list->EnableScrollBar();
        root->Add(list);
        window.reset(new TestWindow(root, 200, 100));
    }
    CListLabelElementUI* Row(int i) { return static_cast<CListLabelElementUI*>(list->GetItemAt(i)); }
    CListUI* list;
    std::unique_ptr<TestWindow> window;
};

}  // namespace

TEST(ToolkitSupport, ListsTellOfTheirLayoutAndOfEveryVerticalScroll) {
    RowsFixture f(30);
    EXPECT_GE(f.window->Count(L"listupdated"), 1);
    f.window->Clear();
    f.list->LineDown();
    ASSERT_EQ(f.window->Count(L"listscroll"), 1);
    EXPECT_EQ(f.window->msgs.back().pSender, f.list->GetVerticalScrollBar());
    f.list->SetScrollPos(f.list->GetScrollPos());  // no change: no notice
    EXPECT_EQ(f.window->Count(L"listscroll"), 1);
}

// The notice says where the rows stand: between the ends, at the end, back
// at the top.
TEST(ToolkitSupport, AListScrollNoticeCarriesWhereTheRowsStand) {
    RowsFixture f(30);
    const struct {
        void (CListUI::*scroll)();
        WPARAM code;
    } cases[] = {{&CListUI::LineDown, kListScrolledBetween},
                 {&CListUI::EndDown, kListScrolledToEnd},
                 {&CListUI::LineUp, kListScrolledBetween},
                 {&CListUI::HomeUp, kListScrolledToTop}};
    for (const auto& c : cases) {
        f.window->Clear();
        (f.list->*c.scroll)();
        ASSERT_EQ(f.window->Count(L"listscroll"), 1) << c.code;
        for (const auto& msg : f.window->msgs) {
            if (msg.sType == L"listscroll") EXPECT_EQ(msg.wParam, c.code);
        }
        EXPECT_EQ(static_cast<WPARAM>(GetListScrollCode(*f.list)), c.code);
    }
}

// A flowing grid that scrolls tells the same notices: its end reached
// (code 2) is where a grid of pictures builds its further cells.
TEST(ToolkitSupport, AFlowingGridTellsOfItsScrollsAsAListDoes) {
    auto* root = new CVerticalLayoutUI;
    auto* grid = new CEditStyleLayoutUI;
    grid->SetSpace(4);
    grid->SetLineSpace(4);
    for (int i = 0; i < 40; ++i) {
        auto* cell = new CControlUI;
        cell->SetFixedWidth(40);
        cell->SetFixedHeight(40);
        grid->Add(cell);
    }
    grid->EnableScrollBar();
    root->Add(grid);
    TestWindow window(root, 200, 100);
    window.Clear();
    grid->SetScrollPos(SIZE{0, 10});
    ASSERT_EQ(window.Count(L"listscroll"), 1);
    EXPECT_EQ(window.msgs.back().pSender, grid->GetVerticalScrollBar());
    EXPECT_EQ(window.msgs.back().wParam, static_cast<WPARAM>(kListScrolledBetween));
    grid->SetScrollPos(SIZE{0, grid->GetScrollRange().cy});
    EXPECT_EQ(window.msgs.back().wParam, static_cast<WPARAM>(kListScrolledToEnd));
    grid->SetScrollPos(grid->GetScrollPos());  // no change: no notice
    EXPECT_EQ(window.Count(L"listscroll"), 2);
}

TEST(ToolkitSupport, LabelRowsSelectTheirTextByPointsWordsAndWhole) {
    RowsFixture f(3);
    CListLabelElementUI* row = f.Row(0);
    const RECT r = row->GetPos();
    tagContentSelect select;
    select.bWhole = true;
    row->SelectContent(select);
    int start = 0, end = 0;
    row->GetContentSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 10);
    tagContentSelect word;
    word.bDoubleClick = true;
    word.ptEnd = {r.left + 2, (r.top + r.bottom) / 2};
    row->SelectContent(word);
    row->GetContentSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);  // "alpha"
    tagSelectedContent content;
    row->GetSelectedContent(content);
    f.Row(1)->SelectContent(select);
    f.Row(1)->GetSelectedContent(content);
    EXPECT_EQ(std::wstring(content.sText.GetData()), L"alpha\r\nalpha beta");
    tagContentSelect clear;
    clear.bClear = true;
    row->SelectContent(clear);
    row->GetContentSelection(start, end);
    EXPECT_EQ(start, -1);
    // A row's hover reaches its owner through the list interfaces.
    IListItemUI* item = static_cast<IListItemUI*>(f.Row(2)->GetInterface(L"ListItem"));
    item->HoverItem(true);
    EXPECT_TRUE(f.Row(2)->IsHot());
}

// One line of text takes what a request names in reading order: a point
// above the item or left of the text on its line stands for the start, one
// below the item or right of the text for the end.
TEST(ToolkitSupport, ALineOfTextTakesTheCharactersARequestNames) {
    const CDuiString text(L"alpha beta");
    const RECT item = {100, 10, 300, 30};
    const RECT textRect = {104, 10, 296, 30};
    struct Case {
        POINT from, to;
        bool clear, whole;
        int start, end;
    } const cases[] = {
        {{0, 0}, {0, 50}, false, false, 0, 10},       // from above to below
        {{50, 20}, {400, 20}, false, false, 0, 10},   // from the left of the text to its right
        {{400, 20}, {50, 20}, false, false, 0, 10},   // either direction
        {{0, 0}, {50, 20}, false, false, -1, -1},     // above, then left of the text: nothing
        {{400, 20}, {0, 50}, false, false, -1, -1},   // right of the text, then below: nothing
        {{0, 0}, {0, 50}, true, false, -1, -1},       // a clear request
        {{0, 0}, {0, 0}, false, true, 0, 10},         // a whole request
    };
    for (const Case& c : cases) {
        tagContentSelect select;
        select.ptStart = c.from;
        select.ptEnd = c.to;
        select.bClear = c.clear;
        select.bWhole = c.whole;
        int start = 0, end = 0;
        SelectTextLine(nullptr, text, item, textRect, select, start, end);
        EXPECT_EQ(c.start, start) << c.from.x << "," << c.from.y << " " << c.to.x << "," << c.to.y;
        EXPECT_EQ(c.end, end) << c.from.x << "," << c.from.y << " " << c.to.x << "," << c.to.y;
    }
}

TEST(ToolkitSupport, OneModelessWindowShowsAtATime) {
    class Popup : public CModelessWindow {
    protected:
        LPCTSTR GetWindowClassName() const override { return L"DuiModelessTest"; }
    };
    Popup first, second;
    first.Create(nullptr, L"first", WS_POPUP, 0, 0, 0, 10, 10);
    second.Create(nullptr, L"second", WS_POPUP, 0, 0, 0, 10, 10);
    first.ShowModeless();
    EXPECT_EQ(CModelessWindow::GetShowingInstance(), &first);
    second.ShowModeless();
    EXPECT_FALSE(::IsWindowVisible(first.GetHWND()));
    CModelessWindow::HideShowingInstance();
    EXPECT_FALSE(::IsWindowVisible(second.GetHWND()));
    EXPECT_EQ(CModelessWindow::GetShowingInstance(), nullptr);
    CModelessWindow::HideShowingInstance();  // none showing: nothing
    ::DestroyWindow(first.GetHWND());
    ::DestroyWindow(second.GetHWND());
}

TEST(ToolkitSupport, ColoursProxiesImagesAndPaths) {
    EXPECT_EQ(CHighContrast::RgbFromAbgr(0xFF112233), RGB(0x11, 0x22, 0x33));
    CAccProxy::EnableAccessibility(true);
    CLabelUI label;
    auto* proxy = dynamic_cast<CAccLabelProxy*>(label.GetAccProxyObject());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->GetLabelProxyType(), 0);
    proxy->SetLabelProxyType(2);
    EXPECT_EQ(proxy->GetLabelProxyType(), 2);
    CButtonUI button;
    EXPECT_EQ(dynamic_cast<CAccLabelProxy*>(button.GetAccProxyObject()), nullptr);
    CCheckBoxUI check;
    CAccCheckBoxProxy checkProxy(&check);
    EXPECT_FALSE(checkProxy.GetControlStatus() & 0x10);
    check.SetCheck(true, false);
    EXPECT_TRUE(checkProxy.GetControlStatus() & 0x10);
    CAccProxy::EnableAccessibility(false);

    button.Set4StateImage(L"n", L"h", L"p", L"d");
    EXPECT_EQ(std::wstring(button.GetHotImage()), L"h");
    EXPECT_EQ(std::wstring(button.GetDisabledImage()), L"d");

    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    {
        Gdiplus::GraphicsPath path;
        CRenderEngine::SetupRoundRectPath(path, 2, 2, 40, 20, 0.25f);
        Gdiplus::RectF bounds;
        path.GetBounds(&bounds);
        EXPECT_NEAR(bounds.Width, 40, 0.5);
        // Filled: the corner is cut off, the middle is covered.
        Gdiplus::Bitmap bitmap(50, 30, PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(&bitmap);
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 255, 0, 0));
        graphics.FillPath(&brush, &path);
        Gdiplus::Color corner, middle;
        bitmap.GetPixel(2, 2, &corner);
        bitmap.GetPixel(22, 12, &middle);
        EXPECT_LT(corner.GetA(), 128);
        EXPECT_EQ(middle.GetA(), 255);
    }
    Gdiplus::GdiplusShutdown(token);
}

TEST(ToolkitSupport, TabBarsMoveTheirSelectionWithOrWithoutWrapping) {
    CHorizontalTabBarUI bar;
    std::vector<CTabBarSimpleItemUI*> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(new CTabBarSimpleItemUI);
        bar.Add(items.back());
    }
    items[2]->SetEnabled(false);
    EXPECT_EQ(bar.GetSelectedIndex(), -1);
    EXPECT_EQ(bar.SwitchToNextTabItem(true, false), items[0]);
    EXPECT_EQ(bar.SwitchToNextTabItem(true, false), items[1]);
    EXPECT_EQ(bar.SwitchToNextTabItem(true, false), items[3]);  // the disabled one is skipped
    EXPECT_EQ(bar.SwitchToNextTabItem(true, false), nullptr);
    EXPECT_EQ(bar.GetSelectedIndex(), 3);
    EXPECT_EQ(bar.SwitchToNextTabItem(true, true), items[0]);
    EXPECT_FALSE(items[3]->IsSelected());
    EXPECT_EQ(bar.SwitchToNextTabItem(false, true), items[3]);
    bar.SetAttribute(L"wraparound", L"true");
    EXPECT_TRUE(bar.IsWrapAround());
}

namespace {
std::vector<std::wstring> g_links;
bool Capture(LPCTSTR address) {
    g_links.push_back(address);
    return true;
}
}  // namespace

TEST(ToolkitSupport, TheLinkActionOpensTheStoredAddressOnTheNextTurn) {
    auto* root = new CVerticalLayoutUI;
    auto* edit = new CRichEditUI;
    root->Add(edit);
    TestWindow window(root, 200, 100);
    CRichEditUI::SetLinkOpener(&Capture);
    g_links.clear();
    edit->SetLinkAddress(L"https://kovrano.test/a");
    edit->PostLinkAction();
    EXPECT_TRUE(g_links.empty());  // posted, not run
    TestWindow::Pump();
    EXPECT_EQ(g_links, std::vector<std::wstring>{L"https://kovrano.test/a"});
    edit->PostLinkAction(L"file:///C:/x.exe");  // refused when it comes
    TestWindow::Pump();
    EXPECT_EQ(g_links.size(), 1u);
    edit->PostLinkAction(L"www.kovrano.test");
    root->SetDelayedDestroy(false);
    root->Remove(edit);  // gone before the next turn: nothing opens
    TestWindow::Pump();
    EXPECT_EQ(g_links.size(), 1u);
    CRichEditUI::SetLinkOpener(nullptr);
}
