// Prints the toolkit's figures (not a test), medians of several runs:
//  - the extended list with 10,000 items of mixed heights: add, lay out and
//    paint, beside DuiLib's plain list with the same items in the same run;
//  - its visible range after a scroll (cache cleared), beside a linear scan
//    of the same items;
//  - a layered owner-drawn menu of 40 items: Show to pushed bitmap at 100%
//    and 200%, and one hover change (each also to the return of the call,
//    which includes the system's own work on the pushed bitmap).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "../tests/ToolkitTestSupport.h"
#include "BenchFigures.h"
#include "list/CListUIEx.h"
#include "menu/CDrawMenu.h"
#include "utils/LayeredWindowPush.h"

namespace {

using vqtest::Median;
using vqtest::NowMs;

constexpr int kItems = 10000;
const int kHeights[] = {20, 32, 48, 26};

// One run: a list of 10,000 rows added, laid out and painted in a window.
double ListRun(bool extended) {
    const double start = NowMs();
    auto* root = new DuiLib::CVerticalLayoutUI();
    DuiLib::CListUI* list = extended ? new CListUIEx() : new DuiLib::CListUI(true);
    list->EnableScrollBar();
    for (int i = 0; i < kItems; ++i) {
        auto* row = new DuiLib::CListLabelElementUI();
        row->SetText(L"row of the list");
        row->SetFixedHeight(kHeights[i % 4]);
        list->Add(row);
    }
    root->Add(list);
    tktest::DuiHost host(root, 400, 600, false);
    host.pm.UpdateLayout();
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(host.pm.GetPaintDC(), 400, 600);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, 400, 600};
    host.pm.PaintTo(dc, all);
    const double elapsed = NowMs() - start;
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return elapsed;
}

void ListFigures() {
    std::vector<double> plain, extended;
    ListRun(false);  // warm the fonts and classes
    for (int run = 0; run < 7; ++run) {
        plain.push_back(ListRun(false));
        extended.push_back(ListRun(true));
    }
    const double p = Median(plain), e = Median(extended);
    std::printf("list, 10,000 items of mixed heights: add + layout + paint\n");
    std::printf("  DuiLib CListUI    %8.1f ms\n", p);
    std::printf("  CListUIEx         %8.1f ms   (%.2fx the plain list)\n", e, e / p);

    auto* root = new DuiLib::CVerticalLayoutUI();
    auto* list = new CListUIEx();
    list->EnableScrollBar();
    for (int i = 0; i < kItems; ++i) {
        auto* row = new DuiLib::CListLabelElementUI();
        row->SetFixedHeight(kHeights[i % 4]);
        list->Add(row);
    }
    root->Add(list);
    tktest::DuiHost host(root, 400, 600, false);
    host.pm.UpdateLayout();
    const int range = list->GetScrollRange().cy;
    std::vector<double> cached, linear;
    int checksum = 0;
    for (int step = 0; step < 201; ++step) {
        list->SetScrollPos({0, static_cast<int>((static_cast<long long>(step) * 7919 * 131) % (range + 1))});
        int first = 0, last = 0;
        double t = NowMs();
        list->GetVisibleRange(first, last);
        cached.push_back((NowMs() - t) * 1000.0);
        t = NowMs();
        int walkFirst = -1, walkLast = -1;
        const RECT body = list->GetPos();
        for (int i = 0; i < list->GetCount(); ++i) {
            const RECT& r = list->GetItemAt(i)->GetPos();
            if (r.bottom <= body.top || r.top >= body.bottom) continue;
            if (walkFirst < 0) walkFirst = i;
            walkLast = i;
        }
        linear.push_back((NowMs() - t) * 1000.0);
        checksum += (first == walkFirst && last == walkLast) ? 0 : 1;
    }
    const double c = Median(cached), l = Median(linear);
    std::printf("visible range after a scroll, 10,000 items (cache cleared by the scroll)\n");
    std::printf("  GetVisibleRange   %8.2f us\n", c);
    std::printf("  linear scan       %8.2f us   (%.0fx slower)%s\n", l, l / c,
                checksum ? "   MISMATCHES FOUND" : "");
}

class NullSink : public IDrawMenuSink {
public:
    void OnMenuCommand(int) override {}
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}
};

void MenuFigures() {
    tktest::ResourceModuleScope resources;
    tktest::OwnerWindow owner;
    NullSink sink;
    int pushes = 0;
    double pushedAt = 0;
    SetLayeredPushObserver([&](const LayeredPush&) {
        ++pushes;
        pushedAt = NowMs();
    });
    std::printf("layered menu of 40 items (to the bitmap handed to UpdateLayeredWindow; Wine's upload of it to\n"
                "the X server follows before the call returns)\n");
    for (UINT scale : {100u, 200u}) {
        DuiLib::CScalable scalable;
        scalable.SetScaleFactor(scale);
        scalable.SetDpi(96 * scale / 100);
        CDrawMenu menu;
        menu.Init(owner.hwnd, &sink, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
                  MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4),
                  MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MenuSkinImage(), 9, 13, 9, 13, true);
        menu.SetLeftMargin(24);
        menu.SetRightMargin(24);
        for (int i = 0; i < 40; ++i) {
            if (i % 10 == 9) menu.AddItem(1000 + i, L"", L"", -1, -1, true, 9, 0, nullptr, nullptr);
            else menu.AddItem(i + 1, L"Menu item text", L"", -1, -1, false, 32, 0, nullptr, L"Ctrl+K");
        }
        std::vector<double> show, hover, drawn, hoverDrawn;
        for (int run = 0; run < 9; ++run) {
            const int before = pushes;
            const double t = NowMs();
            menu.Show(owner.hwnd, {50, 20}, false, false, 0, false, false, &scalable);
            const double shown = NowMs() - t;
            if (pushes > before && run > 0) {
                show.push_back(shown);
                drawn.push_back(pushedAt - t);
            }
            for (int move = 0; move < 10; ++move) {
                const int y = DuiLib::CHighDpi::ToPixel(13 + 16 + 32 * (move % 2), &scalable);
                const double h = NowMs();
                ::SendMessageW(menu.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(DuiLib::CHighDpi::ToPixel(40, &scalable), y));
                hover.push_back(NowMs() - h);
                hoverDrawn.push_back(pushedAt - h);
            }
            menu.Close();
        }
        std::printf("  %3u%%: Show to pushed bitmap %6.2f ms (Show returns after %6.2f ms)\n", scale, Median(drawn),
                    Median(show));
        std::printf("        one hover change to pushed bitmap %5.2f ms (returns after %5.2f ms)\n", Median(hoverDrawn),
                    Median(hover));
        menu.Destroy();
    }
    SetLayeredPushObserver(nullptr);
}

}  // namespace

int wmain() {
    ListFigures();
    MenuFigures();
    return 0;
}
