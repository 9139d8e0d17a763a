#pragma once

#include <windows.h>

#include "menu/CSafeDrawMenu.h"

// The one owner-drawn menu that all app-template messages share: the item's
// selection and link menus and the button bar's More menu. Its items are
// drawn in the symbol font, so the arrows and marks template texts carry
// show. UI thread only.
class CMarkdownSafeDrawMenu : public CSafeDrawMenu {
public:
    CMarkdownSafeDrawMenu() = default;
    ~CMarkdownSafeDrawMenu() override;

    void DrawItem(CDrawMenuItem* item, HDC dc) override;

protected:
    Cmm::CStringT<wchar_t> ItemFontFace() override;
};

// Counts a user of the shared menu in: nothing when `holder` is already 1;
// the first user makes the menu for `owner`. `holder` becomes 1.
void AcquireMarkdownMenu(int& holder, HWND owner);
// Counts a user out: nothing when `holder` is 0; else the menu closes and
// answers to nobody, and the last user destroys it. `holder` becomes 0.
void ReleaseMarkdownMenu(int& holder);
// The shared menu, null while nobody holds it.
CMarkdownSafeDrawMenu* GetMarkdownMenu();
// How many users hold it.
int GetMarkdownMenuUsers();
