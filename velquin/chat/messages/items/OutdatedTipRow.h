#pragma once

#include "UIlib.h"

// What the two outdated-messages tip rows (the message list's and the info
// panel's) share: the label fitted beside the info button, and the tip
// window that the button's hover opens and closes.

// Fits `label` into `row` beside `button`: as wide as its text (automatic
// width) while the row leaves room for it, else a fixed width of the room
// there is (the row's width less 88 and the button with its padding).
// Returns the width the text is laid out in, in pixels (at least 1).
int FitOutdatedTipLabel(DuiLib::CControlUI& row, DuiLib::CLabelUI& label, DuiLib::CControlUI& button);

// Opens the tip window at the top-left corner of `button` (on screen), with
// the row's scale; `keyboard` when a key rather than the pointer asked.
// The tip shows after its show timer; its close timer stops.
void OpenOutdatedTip(DuiLib::CControlUI& row, DuiLib::CControlUI& button, bool keyboard);

// The pointer left the info button: a tip still waiting to show does not
// show, and a shown one closes after its close timer.
void LeaveOutdatedTip();
