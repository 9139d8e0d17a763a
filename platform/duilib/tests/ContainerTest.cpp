// Containers scrolled with real wheel messages: every control inside moves
// with its row, as far as a fresh layout would put it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DuiCtlTestWindow.h"
#include "DuiTestSupport.h"

using namespace DuiLib;
using DuiCtlTest::TestWindow;

namespace {

// Every named control's rectangle.
std::map<std::wstring, RECT> NamedRects(CControlUI* root) {
    std::map<std::wstring, RECT> out;
    root->FindControl(
        [](CControlUI* p, LPVOID data) -> CControlUI* {
            if (!p->GetName().IsEmpty()) (*static_cast<std::map<std::wstring, RECT>*>(data))[p->GetName().Str()] = p->GetPos();
            return nullptr;
        },
        &out, UIFIND_ALL);
    return out;
}

void Wheel(TestWindow& window, POINT at, int notches) {
    ::SendMessageW(window.GetHWND(), WM_MOUSEMOVE, 0, TestWindow::At(at));
    POINT screen = at;
    ::ClientToScreen(window.GetHWND(), &screen);
    ::SendMessageW(window.GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA * notches)), TestWindow::At(screen));
}

}  // namespace

TEST(Container, ScrollingMovesNestedControlsWithTheirRowsOnce) {
    // Rows 40 high holding a label, a nested layout with a label of its own,
    // and one row holding a list with a header (its columns move too).
    std::wstring xml = L"<Window><VerticalLayout name=\"body\" vscrollbar=\"true\">";
    for (int i = 0; i < 6; ++i) {
        std::wstring n = std::to_wstring(i);
        xml += L"<HorizontalLayout name=\"row" + n + L"\" height=\"40\"><Label name=\"label" + n +
               L"\" width=\"50\"/><VerticalLayout name=\"inner" + n + L"\" inset=\"2,4,2,4\"><Label name=\"deep" + n +
               L"\" height=\"20\"/></VerticalLayout></HorizontalLayout>";
    }
    xml += L"<List name=\"list\" height=\"60\"><ListHeader name=\"header\"><ListHeaderItem name=\"col\" width=\"70\"/>"
           L"</ListHeader><ListLabelElement name=\"item\" height=\"20\"/></List></VerticalLayout></Window>";
    auto* body = static_cast<CContainerUI*>(DuiCtlTest::BuildLayout(xml.c_str()));
    ASSERT_TRUE(body != nullptr);
    TestWindow window(body, 200, 100);
    window.pm.UpdateLayout();
    Wheel(window, {100, 50}, 1);
    int dy = body->GetScrollPos().cy;
    ASSERT_GT(dy, 0);
    std::map<std::wstring, RECT> scrolled = NamedRects(body);
    for (int i = 0; i < 6; ++i) {
        std::wstring n = std::to_wstring(i);
        RECT row = scrolled[L"row" + n];
        EXPECT_EQ(40 * i - dy, row.top) << i;
        EXPECT_EQ(row.top, scrolled[L"label" + n].top) << i;
        EXPECT_EQ(row.top + 4, scrolled[L"deep" + n].top) << i;
        EXPECT_EQ(row.top, scrolled[L"inner" + n].top) << i;
    }
    auto* list = static_cast<CListUI*>(window.pm.FindControl(L"list")->GetInterface(L"List"));
    EXPECT_EQ(240 - dy, scrolled[L"header"].top);
    EXPECT_EQ(scrolled[L"col"].left, list->GetListInfo()->rcColumn[0].left);
    EXPECT_EQ(scrolled[L"col"].top, list->GetListInfo()->rcColumn[0].top);
    // A fresh layout at the same scroll position puts everything where the
    // scroll did.
    body->NeedUpdate();
    window.pm.UpdateLayout();
    ASSERT_EQ(dy, body->GetScrollPos().cy);
    for (const auto& [name, rc] : NamedRects(body))
        EXPECT_EQ(duitest::RectText(rc), duitest::RectText(scrolled[name])) << std::string(name.begin(), name.end());
}

// A layout with "autocalcheight" is as high as its shown children need: none
// shown takes no room from its stretching siblings; a shown one takes its own.
TEST(Container, AutoCalcHeightTakesWhatTheShownChildrenNeed) {
    const wchar_t* xml =
        L"<Window><VerticalLayout name=\"body\">"
        L"<VerticalLayout name=\"notices\" height=\"0\" autocalcheight=\"true\" inset=\"0,2,0,2\">"
        L"<HorizontalLayout name=\"notice\" height=\"36\" visible=\"false\"/></VerticalLayout>"
        L"<HorizontalLayout name=\"rest\"/></VerticalLayout></Window>";
    auto* body = static_cast<CContainerUI*>(DuiCtlTest::BuildLayout(xml));
    ASSERT_TRUE(body != nullptr);
    TestWindow window(body, 200, 300);
    window.pm.UpdateLayout();
    std::map<std::wstring, RECT> rects = NamedRects(body);
    EXPECT_EQ(rects[L"notices"].bottom - rects[L"notices"].top, 4);  // the inset alone
    EXPECT_EQ(rects[L"rest"].top, 4);
    EXPECT_EQ(rects[L"rest"].bottom, 300);

    window.pm.FindControl(L"notice")->SetVisible(true);
    body->NeedUpdate();
    window.pm.UpdateLayout();
    rects = NamedRects(body);
    EXPECT_EQ(rects[L"notices"].bottom - rects[L"notices"].top, 40);
    EXPECT_EQ(rects[L"notice"].top, 2);
    EXPECT_EQ(rects[L"rest"].top, 40);
}

// A list scrolled by one wheel step moves every control of its rows (nested
// layouts, a floating badge, a rich edit) by the step once: each sits where
// a fresh layout at that scroll position puts it.
TEST(Container, WheelStepMovesListRowsAndTheirNestedControlsOnce) {
    std::wstring xml = L"<Window><List name=\"list\" vscrollbar=\"true\">";
    for (int i = 0; i < 12; ++i) {
        std::wstring n = std::to_wstring(i);
        xml += L"<ListContainerElement name=\"row" + n + L"\" height=\"60\"><HorizontalLayout name=\"main" + n +
               L"\" inset=\"4,2,4,2\"><VerticalLayout name=\"col" + n + L"\"><Label name=\"sender" + n +
               L"\" height=\"18\"/><HorizontalLayout name=\"bubble" + n + L"\" inset=\"6,3,6,3\"><RichEdit name=\"body" +
               n + L"\" readonly=\"true\"/></HorizontalLayout></VerticalLayout><Label name=\"badge" + n +
               L"\" float=\"true\" pos=\"2,2,12,12\"/></HorizontalLayout></ListContainerElement>";
    }
    xml += L"</List></Window>";
    auto* list = static_cast<CContainerUI*>(DuiCtlTest::BuildLayout(xml.c_str()));
    ASSERT_TRUE(list != nullptr);
    TestWindow window(list, 240, 200);
    window.pm.UpdateLayout();
    const std::map<std::wstring, RECT> before = NamedRects(list);
    Wheel(window, {100, 100}, 1);
    const int dy = list->GetScrollPos().cy;
    ASSERT_GT(dy, 0);
    const std::map<std::wstring, RECT> scrolled = NamedRects(list);
    for (const auto& [name, rc] : before) {
        if (name == L"list") continue;
        RECT expected = rc;
        ::OffsetRect(&expected, 0, -dy);
        EXPECT_EQ(duitest::RectText(expected), duitest::RectText(scrolled.at(name)))
            << std::string(name.begin(), name.end());
    }
    list->NeedUpdate();
    window.pm.UpdateLayout();
    ASSERT_EQ(dy, list->GetScrollPos().cy);
    for (const auto& [name, rc] : NamedRects(list))
        EXPECT_EQ(duitest::RectText(rc), duitest::RectText(scrolled.at(name))) << std::string(name.begin(), name.end());
}

namespace {

// A control that invalidates itself when it moves (as a rich edit does),
// and may have the window painted first.
struct SelfInvalidating : CControlUI {
    void Move(SIZE offset, bool invalidate) override {
        if (paintFirst) ::UpdateWindow(GetManager()->GetPaintWindow());
        CControlUI::Move(offset, invalidate);
        Invalidate();
    }
    bool paintFirst = false;
};

}  // namespace

// A scroll invalidates the container as a whole; what its moving children
// invalidate inside it asks nothing more of the window, until the window is
// painted in the middle of the scroll: from then on their invalidations
// count again.
TEST(Container, ChildrenMovedByAScrollAreRepaintedAlsoWhenTheWindowPaintsMidway) {
    for (int paintsAt : {-1, 2}) {
        auto* body = new CVerticalLayoutUI;
        body->EnableScrollBar();
        std::vector<SelfInvalidating*> children;
        for (int i = 0; i < 8; ++i) {
            auto* child = new SelfInvalidating;
            child->SetFixedHeight(30);
            child->paintFirst = i == paintsAt;
            body->Add(child);
            children.push_back(child);
        }
        TestWindow window(body, 200, 100);
        HWND wnd = window.GetHWND();
        ::ShowWindow(wnd, SW_SHOWNOACTIVATE);  // a hidden window keeps no update region
        window.pm.UpdateLayout();
        ::ValidateRect(wnd, nullptr);
        body->SetScrollPos(SIZE{0, 10});
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(wnd, region, FALSE);
        const RECT content = {0, 0, body->GetVerticalScrollBar()->GetPos().left, 100};
        for (int i = 0; i < 8; ++i) {
            RECT shown;
            if (!::IntersectRect(&shown, &children[i]->GetPos(), &content)) continue;
            // Before the paint the window painted them; after it they wait.
            const bool waits = paintsAt < 0 || i >= paintsAt;
            EXPECT_EQ(waits, ::RectInRegion(region, &shown) != FALSE) << paintsAt << " child " << i;
        }
        if (paintsAt < 0) {
            RECT box;
            ::GetRgnBox(region, &box);
            EXPECT_EQ(duitest::RectText(body->GetPos()), duitest::RectText(box));
        }
        ::DeleteObject(region);
    }
}

// A control that asks not to be destroyed by its container outlives both a
// removal and the container's own end; the others go with the container.
TEST(Container, AControlKeptByItsMakerOutlivesItsContainer) {
    struct Kept : CControlUI {
        bool DoNotAutoDestroyMe() const override { return true; }
    };
    Kept kept;
    std::weak_ptr<int> keptLife = kept.GetLifeToken();
    auto* container = new CContainerUI;
    auto* other = new CControlUI;
    std::weak_ptr<int> otherLife = other->GetLifeToken();
    ASSERT_TRUE(container->Add(&kept));
    ASSERT_TRUE(container->Remove(&kept));
    EXPECT_FALSE(keptLife.expired());
    ASSERT_TRUE(container->Add(&kept));
    container->Add(other);
    delete container;
    EXPECT_FALSE(keptLife.expired());
    EXPECT_TRUE(otherLife.expired());
}

// A container that keeps its shown children apart lays out, paints, finds
// and orders exactly as one that visits every child, whatever order its
// children are shown, hidden, added or removed in.
TEST(Container, SparseChildrenBehaveAsWhenEveryChildIsVisited) {
    struct Built {
        CContainerUI* area;
        std::vector<CControlUI*> pages;
    };
    auto build = [](bool sparse) {
        Built b;
        b.area = new CContainerUI();
        b.area->SetSparseChildren(sparse);
        for (int i = 0; i < 40; ++i) {
            auto* page = new CControlUI();
            page->SetBkColor(0xFF000000 | static_cast<DWORD>(i * 5));
            page->SetVisible(false);
            // Two pages float at their own places, the others fill the area.
            if (i == 12 || i == 13) {
                page->SetFloat(true);
                page->SetFixedXY({10 + i, 10});
                page->SetFixedWidth(20);
                page->SetFixedHeight(20);
            }
            b.area->Add(page);
            b.pages.push_back(page);
        }
        return b;
    };
    Built all = build(false), sparse = build(true);
    ASSERT_FALSE(all.area->IsSparseChildren());
    ASSERT_TRUE(sparse.area->IsSparseChildren());
    TestWindow allWindow(all.area, 120, 80), sparseWindow(sparse.area, 120, 80);
    // What the two must agree on: each page's place, the control at a few
    // points and the painted pixel there, and the order of the shown pages.
    auto same = [&](const char* step) {
        allWindow.pm.UpdateLayout();
        sparseWindow.pm.UpdateLayout();
        for (size_t i = 0; i < sparse.pages.size(); ++i) {
            if (!sparse.pages[i]->IsVisible()) continue;
            const RECT a = all.pages[i]->GetPos(), s = sparse.pages[i]->GetPos();
            EXPECT_TRUE(::EqualRect(&a, &s)) << step << ": page " << i;
        }
        for (POINT at : {POINT{5, 5}, POINT{30, 20}, POINT{100, 70}}) {
            CControlUI* a = all.area->FindControl(
                [](CControlUI* p, LPVOID d) -> CControlUI* { return ::PtInRect(&p->GetPos(), *static_cast<POINT*>(d)) ? p : nullptr; },
                &at, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
            CControlUI* s = sparse.area->FindControl(
                [](CControlUI* p, LPVOID d) -> CControlUI* { return ::PtInRect(&p->GetPos(), *static_cast<POINT*>(d)) ? p : nullptr; },
                &at, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
            const int ai = a == all.area ? -1 : all.area->GetItemIndex(a);
            const int si = s == sparse.area ? -1 : sparse.area->GetItemIndex(s);
            EXPECT_EQ(ai, si) << step << ": at " << at.x << "," << at.y;
            EXPECT_EQ(allWindow.PaintedPixel(at.x, at.y), sparseWindow.PaintedPixel(at.x, at.y)) << step;
        }
        std::vector<int> allShown, sparseShown;
        for (CControlUI* p : all.area->ChildrenToVisit())
            if (p->IsVisible()) allShown.push_back(all.area->GetItemIndex(p));
        for (CControlUI* p : sparse.area->ChildrenToVisit()) {
            // A sparse container visits its shown children alone.
            if (sparse.area->IsSparseChildren()) EXPECT_TRUE(p->IsVisible()) << step;
            if (p->IsVisible()) sparseShown.push_back(sparse.area->GetItemIndex(p));
        }
        EXPECT_EQ(allShown, sparseShown) << step;
    };
    auto both = [&](auto change) {
        change(all);
        change(sparse);
    };
    both([](Built& b) { b.pages[30]->SetVisible(true); });
    same("one shown");
    both([](Built& b) { b.pages[13]->SetVisible(true), b.pages[7]->SetVisible(true); });
    same("shown out of order");
    both([](Built& b) { b.pages[30]->SetVisible(false); });
    same("one hidden again");
    both([](Built& b) { b.area->Remove(b.pages[7]), b.pages.erase(b.pages.begin() + 7); });
    same("a shown page removed");
    both([](Built& b) {
        auto* page = new CControlUI();
        page->SetBkColor(0xFF00FF00);
        b.area->AddAt(page, 0);
        b.pages.insert(b.pages.begin(), page);
    });
    same("a shown page added first");
    sparse.area->SetSparseChildren(false);
    same("sparse no more");
}

// A wheel notch moves about three lines of the window's text, as users
// expect of any scrolled view (not a few pixels); two notches in one
// message move twice as far, towards the top as well. A layout and a list
// (the list's own wheel handling) alike.
TEST(Container, AWheelNotchMovesThreeLinesOfText) {
    for (const wchar_t* kind : {L"VerticalLayout", L"List"}) {
        std::wstring xml = std::wstring(L"<Window><") + kind + L" name=\"body\" vscrollbar=\"true\">";
        for (int i = 0; i < 60; ++i) xml += L"<ListLabelElement height=\"20\"/>";
        xml += std::wstring(L"</") + kind + L"></Window>";
        auto* body = static_cast<CContainerUI*>(DuiCtlTest::BuildLayout(xml.c_str()));
        ASSERT_TRUE(body != nullptr);
        TestWindow window(body, 200, 300);
        window.pm.UpdateLayout();
        // The text line as the window draws it.
        HDC dc = ::GetDC(window.GetHWND());
        HGDIOBJ old = ::SelectObject(dc, window.pm.GetDefaultFontInfo()->hFont);
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(window.GetHWND(), dc);
        const int line = tm.tmHeight + tm.tmExternalLeading;
        ASSERT_GE(line, 10);
        Wheel(window, {100, 150}, 1);
        EXPECT_EQ(body->GetScrollPos().cy, 3 * line) << kind;
        Wheel(window, {100, 150}, 2);
        EXPECT_EQ(body->GetScrollPos().cy, 9 * line) << kind;
        Wheel(window, {100, 150}, -1);
        EXPECT_EQ(body->GetScrollPos().cy, 6 * line) << kind;
        // Over the scroll bar the same.
        Wheel(window, {197, 150}, 1);
        EXPECT_EQ(body->GetScrollPos().cy, 9 * line) << kind;
    }
}

// The caret of a message text clicked into follows its row when the list
// scrolls, and is not drawn while the row is out of the list's view: it
// never blinks at the old spot over other content.
TEST(Container, TheCaretOfAClickedTextMovesWithItsRowAndHidesOutOfView) {
    std::wstring xml = L"<Window><VerticalLayout><List name=\"list\" vscrollbar=\"true\">";
    for (int i = 0; i < 30; ++i) {
        xml += L"<ListContainerElement height=\"60\"><RichEdit name=\"text" + std::to_wstring(i) +
               L"\" readonly=\"true\" text=\"Message text number " + std::to_wstring(i) +
               L"\"/></ListContainerElement>";
    }
    xml += L"</List><Label name=\"below\" height=\"60\"/></VerticalLayout></Window>";
    auto* root = static_cast<CContainerUI*>(DuiCtlTest::BuildLayout(xml.c_str()));
    ASSERT_TRUE(root != nullptr);
    TestWindow window(root, 240, 300);
    window.pm.UpdateLayout();
    auto* list = static_cast<CContainerUI*>(window.pm.FindControl(L"list"));
    CControlUI* text = window.pm.FindControl(L"text1");
    const RECT before = text->GetPos();
    TestWindow::Click(window.GetHWND(), {before.left + 30, before.top + 8});
    auto caret = [&](RECT& at) {
        GUITHREADINFO info = {sizeof(info)};
        if (!::GetGUIThreadInfo(::GetCurrentThreadId(), &info) || info.hwndCaret != window.GetHWND()) return false;
        at = info.rcCaret;
        return (info.flags & GUI_CARETBLINKING) != 0;
    };
    RECT first = {};
    ASSERT_TRUE(caret(first));
    ASSERT_TRUE(::PtInRect(&before, {first.left, first.top}));
    Wheel(window, {120, 150}, 1);
    const int dy = list->GetScrollPos().cy;
    ASSERT_GT(dy, 0);
    RECT moved = {};
    EXPECT_TRUE(caret(moved));
    EXPECT_EQ(moved.top, first.top - dy);
    EXPECT_EQ(moved.left, first.left);
    // Scrolled out of view: no caret over the rows now there; back in
    // view, it is where the text is.
    Wheel(window, {120, 150}, 4);
    RECT hidden = {};
    EXPECT_FALSE(caret(hidden));
    list->SetScrollPos({0, 0});
    RECT back = {};
    EXPECT_TRUE(caret(back));
    EXPECT_EQ(back.top, first.top);
}

// A message that makes the text services move, hide, show and make their
// caret anew several times leaves the system caret where the last request
// put it, shown: the requests are handed on once the message returns.
TEST(Container, TheCaretStandsWhereTheLastRequestOfAMessagePutIt) {
    auto* root = static_cast<CContainerUI*>(DuiCtlTest::BuildLayout(
        L"<Window><VerticalLayout><RichEdit name=\"box\" multiline=\"true\" height=\"120\"/></VerticalLayout></Window>"));
    ASSERT_TRUE(root != nullptr);
    TestWindow window(root, 240, 200);
    window.pm.UpdateLayout();
    auto* box = static_cast<CRichEditUI*>(window.pm.FindControl(L"box"));
    const RECT pos = box->GetPos();
    TestWindow::Click(window.GetHWND(), {pos.left + 10, pos.top + 8});
    auto caret = [&](RECT& at) {
        GUITHREADINFO info = {sizeof(info)};
        if (!::GetGUIThreadInfo(::GetCurrentThreadId(), &info) || info.hwndCaret != window.GetHWND()) return false;
        at = info.rcCaret;
        return (info.flags & GUI_CARETBLINKING) != 0;
    };
    // Three lines typed in one message: the caret ends after the last.
    box->TxSendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"one\rtwo\rthree"), nullptr);
    RECT after = {};
    ASSERT_TRUE(caret(after));
    POINTL end = {};
    box->TxSendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&end), box->GetTextLength(), nullptr);
    EXPECT_EQ(after.left, end.x);
    EXPECT_EQ(after.top, end.y);
    // Emptied: back at the text's start, still shown.
    box->TxSendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), nullptr);
    RECT start = {};
    ASSERT_TRUE(caret(start));
    POINTL first = {};
    box->TxSendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first), 0, nullptr);
    EXPECT_EQ(start.left, first.x);
    EXPECT_EQ(start.top, first.y);
    EXPECT_LT(start.top, after.top);
}
