#pragma once

#include <windows.h>

class CSafeDrawMenu;
class IDrawMenuSink;
namespace DuiLib {
class CControlUI;
}  // namespace DuiLib

// The look every contacts menu shares: the default menu background with its
// 14-pixel corners, margins 9, 13, 9, 13, a layered window, black text
// (white on the selected item) and item metrics 24 and 24. The selected
// item's picture and the check mark differ per menu (`checkMark` null:
// none). Nothing for a null menu.
void InitContactsMenuSkin(CSafeDrawMenu* menu, HWND owner, IDrawMenuSink* sink, const wchar_t* selectedItem,
                          const wchar_t* checkMark);

// Appends a text item of height 32 (the contacts menus' item) with a
// localized text; disabled when `enabled` is false.
void AddDrawMenuTextItem(CSafeDrawMenu* menu, int id, int stringId, bool enabled = true);

// The menu takes the scale of `anchor`'s window (nothing without anchor or
// paint manager), so its items and the logical point match that window.
void ScaleContactsMenuTo(CSafeDrawMenu* menu, DuiLib::CControlUI* anchor);

// Shows `menu` for `sink` at a screen point in logical pixels of `anchor`'s
// window (see ScaleContactsMenuTo), owned by `owner`; the show is posted to
// the owner, so this returns first.
void TrackContactsMenu(CSafeDrawMenu* menu, HWND owner, IDrawMenuSink* sink, POINT point,
                       DuiLib::CControlUI* anchor);
