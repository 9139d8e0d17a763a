// Prints the toolkit's figures (not a test), medians of several runs:
//  - the extended list with 10,000 items of mixed heights: add, lay out and
//    paint, beside DuiLib's plain list with the same items in the same run;
//  - its visible range after a scroll (cache cleared), beside a linear scan
//    of the same items;
//  - a layered owner-drawn menu of 40 items: Show to pushed bitmap at 100%
//    and 200%, and one hover change (each also to the return of the call,
//    which includes the system's own work on the pushed bitmap);
//  - 1,000 picture avatars with presence badges repainted from their
//    rendered bitmaps, beside a bare GDI+ draw of the same bitmaps and
//    badges in the same run; a 40-row page of initials avatars with badges;
//  - the share window's search (ShareBench.cpp);
//  - animated chat images (ChatImageBench.cpp).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <gdiplus.h>

#include <string>

#include "../tests/TestImages.h"
#include "../tests/ToolkitTestSupport.h"
#include "TestPaths.h"
#include "controls/CNewAvatarUI.h"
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

constexpr int kAvatarColumns = 40;
constexpr int kAvatars = 1000;
constexpr int kAvatarSize = 36;

DuiLib::CControlUI* AvatarFactory(const wchar_t* name) {
    return std::wstring(name) == L"NewAvatarUI" ? new CNewAvatarUI() : nullptr;
}

// A page of avatars in a tile layout of `columns`, each `size` square.
std::wstring AvatarPage(int count, int columns, int size) {
    std::wstring xml = L"<Window><TileLayout columns=\"" + std::to_wstring(columns) + L"\" itemsize=\"" +
                       std::to_wstring(size) + L"," + std::to_wstring(size) + L"\">";
    for (int i = 0; i < count; ++i)
        xml += L"<NewAvatarUI width=\"" + std::to_wstring(size) + L"\" height=\"" + std::to_wstring(size) + L"\"/>";
    return xml + L"</TileLayout></Window>";
}

template <class F>
double TimePaint(tktest::DuiHost& host, int cx, int cy, F draw) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(host.pm.GetPaintDC(), cx, cy);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const double start = NowMs();
    draw(dc);
    const double elapsed = NowMs() - start;
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return elapsed;
}

void AvatarFigures() {
    tktest::ResourceModuleScope resources;
    const std::wstring dir = vqtest::MakeTempDir(L"avatarbench");
    std::vector<std::wstring> photos;
    for (int i = 0; i < 20; ++i)
        photos.push_back(tktest::WriteImage(dir + L"\\p" + std::to_wstring(i) + L".png", 64, 64, [i](int x, int y) {
            return 0xFF000000u | static_cast<uint32_t>((x * 4 + i * 12) & 0xFF) << 16 |
                   static_cast<uint32_t>((y * 4) & 0xFF) << 8 | 0x80u;
        }));
    const int cx = kAvatarColumns * kAvatarSize, cy = (kAvatars / kAvatarColumns) * kAvatarSize;
    tktest::DuiHost host(AvatarPage(kAvatars, kAvatarColumns, kAvatarSize).c_str(), &AvatarFactory, cx, cy, false);
    host.pm.UpdateLayout();
    std::vector<CNewAvatarUI*> avatars;
    auto* tiles = static_cast<DuiLib::CContainerUI*>(host.pm.GetRoot());
    for (int i = 0; i < tiles->GetCount(); ++i) {
        auto* avatar = static_cast<CNewAvatarUI*>(tiles->GetItemAt(i));
        avatar->SetImagePath(photos[static_cast<size_t>(i) % photos.size()].c_str());
        avatar->SetPresence(i % 2 ? 4 : 1, false, true, false);
        avatars.push_back(avatar);
    }
    // The badge as the bare draw uses it: one GDI+ bitmap of the same image.
    const DuiLib::TImageInfo* badge = host.pm.GetImageEx(L"PRESENCE_ACTIVE_MIDDLE_NORMAL_LIGHT.svg", L"QPIMGRES");
    std::unique_ptr<Gdiplus::Bitmap> badgeBitmap(DuiLib::CRenderEngine::PixelBitsToGpBits(badge));
    const RECT all = {0, 0, cx, cy};
    auto control = [&](HDC dc) { host.pm.PaintTo(dc, all); };
    auto bare = [&](HDC dc) {
        Gdiplus::Graphics graphics(dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        Gdiplus::SolidBrush ring(Gdiplus::Color(0xFFFFFFFF));
        for (CNewAvatarUI* avatar : avatars) {
            const RECT r = avatar->GetAvatarRect(), pos = avatar->GetPos();
            graphics.DrawImage(avatar->GetRenderedBitmap(), static_cast<INT>(r.left), static_cast<INT>(r.top),
                               static_cast<INT>(r.right - r.left), static_cast<INT>(r.bottom - r.top));
            const float right = static_cast<float>(pos.right), top = static_cast<float>(pos.top);
            graphics.FillEllipse(&ring, right - 12, top - 2, 13.0f, 13.0f);
            if (badgeBitmap) graphics.DrawImage(badgeBitmap.get(), static_cast<INT>(pos.right - 10), static_cast<INT>(pos.top), 10, 10);
        }
    };
    TimePaint(host, cx, cy, control);  // warm
    std::vector<double> controlRuns, bareRuns;
    for (int run = 0; run < 7; ++run) {
        controlRuns.push_back(TimePaint(host, cx, cy, control));
        bareRuns.push_back(TimePaint(host, cx, cy, bare));
    }
    const double c = Median(controlRuns), b = Median(bareRuns);
    std::printf("avatars, 1,000 pictures with presence badges, repainted from their rendered bitmaps\n");
    std::printf("  bare GDI+ draw    %8.1f ms\n", b);
    std::printf("  CNewAvatarUI      %8.1f ms   (%.2fx the bare draw; goal at most 1.5x)\n", c, c / b);

    // One screen of a member list: 40 rows of initials avatars with badges.
    static const wchar_t* const kNames[] = {L"Ada Lind", L"Ben Ortiz", L"Chen Wei", L"Dana Scully", L"Eve"};
    tktest::DuiHost page(AvatarPage(40, 1, 40).c_str(), &AvatarFactory, 40, 40 * 40, false);
    page.pm.UpdateLayout();
    auto* rows = static_cast<DuiLib::CContainerUI*>(page.pm.GetRoot());
    for (int i = 0; i < rows->GetCount(); ++i) {
        auto* avatar = static_cast<CNewAvatarUI*>(rows->GetItemAt(i));
        avatar->SetDisplayName(kNames[i % 5]);
        avatar->SetBkColor(0xFF000000u | static_cast<DWORD>(0x203040 * (i % 7 + 1)));
        avatar->SetPresence(i % 13, false, true, false);
    }
    const RECT screen = {0, 0, 40, 1600};
    auto paintPage = [&](HDC dc) { page.pm.PaintTo(dc, screen); };
    TimePaint(page, 40, 1600, paintPage);
    std::vector<double> pageRuns;
    for (int run = 0; run < 9; ++run) pageRuns.push_back(TimePaint(page, 40, 1600, paintPage));
    std::printf("avatars, a 40-row page of initials with badges: paint\n");
    std::printf("  CNewAvatarUI      %8.2f ms   (goal under 16 ms)\n", Median(pageRuns));
}

void ShareWindowFigures();
void ChatImageFigures();

// "share" prints the share window's figures only, "gif" the chat images'.
int wmain(int argc, wchar_t** argv) {
    if (argc > 1 && wcscmp(argv[1], L"share") == 0) {
        ShareWindowFigures();
        return 0;
    }
    if (argc > 1 && wcscmp(argv[1], L"gif") == 0) {
        ChatImageFigures();
        return 0;
    }
    ListFigures();
    MenuFigures();
    AvatarFigures();
    ShareWindowFigures();
    ChatImageFigures();
    return 0;
}
