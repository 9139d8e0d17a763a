#pragma once
// What an owner-drawn menu draws when it shows as its builder left it: the
// window's size and, per item, how much text ink its row holds and where that
// ink starts and ends. Tests of the module's menus check against it that a
// menu opens as tall as its items and shows every item's words inside its
// frame.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "menu/CDrawMenu.h"
#include "utils/LayeredWindowPush.h"

namespace tktest {

struct MenuRowPicture {
    int id = 0;
    bool separator = false;
    RECT rect = {0, 0, 0, 0};  // the item's row, window pixels
    int ink = 0;               // text pixels (black or the grey of a disabled item) in the row
    int inkLeft = INT_MAX;     // first and last column holding ink
    int inkRight = -1;
    int shade = 0;             // pixels darker than the white background (ink or a line)
};

struct MenuPicture {
    SIZE window = {0, 0};
    std::vector<MenuRowPicture> rows;
    bool pushed = false;  // a picture was taken
};

// Shows `menu` without its modal loop at `screenPoint`, reads the bitmap a
// layered menu pushes to its window (or draws a plain one's picture) and
// closes it again. No message is handled meanwhile, so no row is hovered.
inline MenuPicture PaintMenu(CDrawMenu& menu, HWND owner, POINT screenPoint = {300, 300}) {
    MenuPicture picture;
    std::vector<uint32_t> pixels;
    SetLayeredPushObserver([&](const LayeredPush& push) {
        if (push.window != menu.m_hWnd) return;
        pixels.assign(push.pixels, push.pixels + push.size.cx * push.size.cy);
        picture.window = push.size;
        picture.pushed = true;
    });
    menu.CDrawMenu::Show(owner, screenPoint, false, false, 0, false, false, nullptr);
    SetLayeredPushObserver(nullptr);
    if (!picture.pushed && ::IsWindow(menu.m_hWnd)) {
        // A menu that is not layered paints its window: the same drawing,
        // into a picture of the window's size.
        RECT window = {};
        ::GetWindowRect(menu.m_hWnd, &window);
        picture.window = {window.right - window.left, window.bottom - window.top};
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), picture.window.cx, -picture.window.cy, 1, 32, BI_RGB};
        void* bits = nullptr;
        HDC dc = ::CreateCompatibleDC(nullptr);
        HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap) {
            HGDIOBJ old = ::SelectObject(dc, bitmap);
            RECT all = {0, 0, picture.window.cx, picture.window.cy};
            ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            menu.DrawAll(dc);
            ::GdiFlush();
            const auto* drawn = static_cast<const uint32_t*>(bits);
            pixels.assign(drawn, drawn + picture.window.cx * picture.window.cy);
            for (uint32_t& p : pixels) p |= 0xFF000000u;  // GDI leaves the alpha at 0
            ::SelectObject(dc, old);
            ::DeleteObject(bitmap);
            picture.pushed = true;
        }
        ::DeleteDC(dc);
    }
    const std::vector<RECT> rects = menu.ItemRects();
    const UINT scale = menu.GetScaleFactor();
    for (size_t i = 0; i < rects.size() && i < menu.Items().size(); ++i) {
        MenuRowPicture row;
        row.id = menu.Items()[i]->id;
        row.separator = menu.Items()[i]->separator;
        row.rect = {MulDiv(rects[i].left, scale, 100), MulDiv(rects[i].top, scale, 100),
                    MulDiv(rects[i].right, scale, 100), MulDiv(rects[i].bottom, scale, 100)};
        for (int y = std::max<int>(0, row.rect.top); y < std::min<int>(picture.window.cy, row.rect.bottom); ++y) {
            // The outermost columns belong to the frame.
            for (int x = 2; x < picture.window.cx - 2; ++x) {
                const uint32_t p = pixels.empty() ? 0xFFFFFFFFu : pixels[y * picture.window.cx + x];
                const uint32_t darkest = std::min({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF});
                if ((p >> 24) >= 0x80 && darkest < 0xF0) ++row.shade;
                if ((p >> 24) < 0x80 || darkest >= 0xB0) continue;  // background, frame or nothing
                ++row.ink;
                row.inkLeft = std::min(row.inkLeft, x);
                row.inkRight = std::max(row.inkRight, x);
            }
        }
        picture.rows.push_back(row);
    }
    menu.Close();
    return picture;
}

// The menu as its builder left it opens at least 22 pixels a plain item
// (at its scale), draws text ink in every plain item's row and keeps that
// ink `inset` pixels or more off the row's ends.
inline void ExpectMenuShowsEveryItem(CDrawMenu& menu, HWND owner, int inset) {
    const MenuPicture picture = PaintMenu(menu, owner);
    ASSERT_TRUE(picture.pushed) << "the menu painted nothing";
    int plain = 0;
    for (const MenuRowPicture& row : picture.rows) {
        if (row.separator) continue;
        ++plain;
        SCOPED_TRACE(row.id);
        EXPECT_GE(row.rect.bottom - row.rect.top, MulDiv(22, menu.GetScaleFactor(), 100));
        EXPECT_GT(row.ink, 10) << "no text in the row";
        if (row.ink == 0) continue;
        EXPECT_GE(row.inkLeft - row.rect.left, inset) << "the text touches the frame";
        EXPECT_GE(row.rect.right - 1 - row.inkRight, inset) << "the text runs into the frame";
    }
    EXPECT_GE(picture.window.cy, plain * MulDiv(22, menu.GetScaleFactor(), 100));
}

// Every separator of the menu draws its line, whatever its height.
inline void ExpectMenuDrawsEverySeparator(CDrawMenu& menu, HWND owner) {
    const MenuPicture picture = PaintMenu(menu, owner);
    ASSERT_TRUE(picture.pushed) << "the menu painted nothing";
    for (const MenuRowPicture& row : picture.rows) {
        if (row.separator) {
            EXPECT_GT(row.shade, 0) << "separator " << row.id << " draws no line";
        }
    }
}

}  // namespace tktest
