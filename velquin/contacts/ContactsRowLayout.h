#pragma once

#include <windows.h>

#include "UIlib.h"
#include "controls/ControlUtils.h"

// Colours the contacts rows switch between.
constexpr DWORD kContactsTextWhite = 0xFFFFFFFF;
constexpr DWORD kContactsTextDark = 0xFF232333;
constexpr DWORD kContactsTextGrey = 0xFF747487;

// The margin of a row avatar's face inside its control (logical pixels):
// wider than the avatar's default, so the presence badge in the control's
// corner stays clear of the initials (a do-not-disturb pill is wider than
// the round badges).
constexpr int kContactsAvatarFaceInset = 4;

// The room a control takes in its row: a label that sizes to its text, that
// text's width in its font; another control its fixed width (or, without
// one, its laid-out width); with its left and right padding. 0 while it is
// hidden or missing. Pixels. A label just made or shown has no laid-out
// width yet: its text is measured.
inline int OuterControlWidth(DuiLib::CControlUI* control) {
    if (!control || !control->IsVisible()) return 0;
    const RECT padding = control->GetPadding(true);
    int width = control->GetFixedWidth(true);
    auto* label = dynamic_cast<DuiLib::CLabelUI*>(control);
    if (label && label->IsAutoCalcWidth())
        width = MeasureLabelTextWidth(Cmm::CStringT<wchar_t>(label->GetText().GetData()), label, false);
    else if (width <= 0)
        width = control->GetPos().right - control->GetPos().left;
    return width + padding.left + padding.right;
}

// The first control named `name` in `root`'s subtree (`root` included),
// found by walking the tree: it works before the row joins a window, while
// the paint manager's name lookup does not.
inline DuiLib::CControlUI* FindNamedInRow(DuiLib::CControlUI* root, const wchar_t* name) {
    if (!root || !name) return nullptr;
    if (root->HasName(name)) return root;
    auto* container = dynamic_cast<DuiLib::CContainerUI*>(root);
    for (int i = 0; container && i < container->GetCount(); ++i)
        if (DuiLib::CControlUI* found = FindNamedInRow(container->GetItemAt(i), name)) return found;
    return nullptr;
}

// A control to find by name and where to put it.
struct NamedInRow {
    const wchar_t* name;
    DuiLib::CControlUI** found;
};

// The first control of each name in `root`'s subtree, as FindNamedInRow
// finds it, in one walk of the tree; names not found stay as they were.
inline void FindNamedInRow(DuiLib::CControlUI* root, NamedInRow* wanted, int count) {
    if (!root) return;
    for (int i = 0; i < count; ++i)
        if (!*wanted[i].found && wanted[i].name && root->HasName(wanted[i].name)) *wanted[i].found = root;
    auto* container = dynamic_cast<DuiLib::CContainerUI*>(root);
    for (int i = 0; container && i < container->GetCount(); ++i) FindNamedInRow(container->GetItemAt(i), wanted, count);
}

// A text too big for its place is shown less 3, 6, 9 ... characters and
// "...", keeping more than 2 characters. The fewest cuts with which
// `fits(cuts)` holds (the last possible cut when none does), found by
// halving: a long text would take thousands of measurements one by one.
// 0 when the text cannot be cut at all.
template <class Fits>
int FewestCutsThatFit(int length, Fits fits) {
    int high = (length - 3) / 3;
    while (high > 0 && length - 3 * high <= 2) --high;
    if (high < 1) return 0;
    int low = 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (fits(middle)) high = middle;
        else low = middle + 1;
    }
    return low;
}
