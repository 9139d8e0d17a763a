#pragma once

#include <windows.h>

#include "UIlib.h"

class CDrawMenu;
class IDrawMenu;
class IDrawMenuSink;

// The look the context menus of sessions and meetings share: the default
// menu background (nine-grid 14), the selected-item picture (insets 0, 4,
// 0, 4), the separator picture, margins 9, 13, 9, 13, a layered window and
// black text that turns white on the hot item. Nothing for a null menu or
// a non-window owner.
void InitContextMenuSkin(IDrawMenu* menu, HWND owner, IDrawMenuSink* sink);

// Gives the menu the scale of `scale` (nothing for null), so its items and
// the logical point it is shown at match the window that asked.
void ApplyContextMenuScale(CDrawMenu* menu, DuiLib::IScalable* scale);

// Shows `menu` for `sink` at a screen point in logical pixels of `scale`,
// owned by `owner`; the show is posted to the owner (the menu opens when
// the owner's loop takes it), so this returns first.
void ShowContextMenuDeferred(CDrawMenu* menu, HWND owner, IDrawMenuSink* sink, POINT screenPoint,
                             DuiLib::IScalable* scale);

// `point` in the client coordinates of `owner` (logical pixels of `scale`)
// as a screen point in the same logical pixels.
POINT ContextMenuClientToScreen(HWND owner, POINT point, DuiLib::IScalable* scale);

// A screen point in device pixels (where a button's corner lands after
// ClientToScreen) as the client point of `owner` in logical pixels of
// `scale`: what the meeting and session menus take as their anchor.
POINT ContextMenuScreenPixelsToClient(HWND owner, POINT screenPixels, DuiLib::IScalable* scale);

// The scale of `manager`'s window as the menus take it (the default scale
// without a manager).
DuiLib::CScalable ContextMenuScaleOf(DuiLib::CPaintManagerUI* manager);
