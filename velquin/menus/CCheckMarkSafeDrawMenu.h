#pragma once

#include <windows.h>

#include "menu/CSafeDrawMenu.h"

// A deferred owner-drawn menu that marks its checked rows: a light
// background behind the row and a check mark near its right edge. It draws
// no icons; everything but the row drawing is the base menu's.
class CCheckMarkSafeDrawMenu : public CSafeDrawMenu {
public:
    // ARGB colours, fixed at construction.
    static constexpr DWORD kCheckedBackground = 0xFFE0F0FEu;
    static constexpr DWORD kCheckMarkColour = 0xFF0E71EBu;

    CCheckMarkSafeDrawMenu() = default;

    void DrawItem(CDrawMenuItem* item, HDC dc) override;

    // The three points of the check mark (start, middle, end) of a row whose
    // pixel rectangle is `row`: with height H and e = 4 * (H / 5) / 3 (integer
    // divisions), (R - H/2 - e, T + H/2), (start x + e/3, T + 3H/5) and
    // (R - H/2, T + 2H/5).
    static void CheckMarkPoints(const RECT& row, POINT out[3]);
};
