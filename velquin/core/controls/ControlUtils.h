#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

namespace DuiLib {
class CControlUI;
class CContainerUI;
class CLabelUI;
}  // namespace DuiLib

// Dressing DuiLib controls. Every function does nothing for a null control.

// Texts and tooltips from localized strings of the resource module.
void SetResText(DuiLib::CControlUI* control, int stringId);
// `format` holds one %s, which the localized string fills.
void SetResTextFormatted(const Cmm::CStringT<wchar_t>& format, DuiLib::CControlUI* control, int stringId);
void SetControlText(const Cmm::CStringT<wchar_t>& text, DuiLib::CControlUI* control);
void SetResToolTip(DuiLib::CControlUI* control, int stringId);
void SetControlVisible(DuiLib::CControlUI* control, bool visible);

// The screen point at which a pop-up for the control opens: the cursor when
// it lies on the control (unless `useBottomCentre`), else the middle of the
// control's bottom edge. 1 with the point, 0 when the control has no paint
// manager or its window is gone.
int GetControlAnchorPoint(POINT* out, DuiLib::CControlUI* control, bool useBottomCentre);
// The same for a context menu of the control: the cursor when it lies on the
// control, else the control's bottom-right corner.
int GetControlMenuPoint(POINT* out, DuiLib::CControlUI* control);
// A point of the control's window (client pixels) as a pop-up takes it: on
// the screen, in logical units of the window's scale. 0 as above.
int GetControlScreenPoint(POINT* out, DuiLib::CControlUI* control, POINT client);
// The cursor as a pop-up of the control's window takes it (see above).
int GetCursorScreenPoint(POINT* out, DuiLib::CControlUI* control);
// Width of `text` in the label's font and style plus its text padding
// (pixels); 0 for an empty text or a label without paint manager.
int MeasureLabelTextWidth(const Cmm::CStringT<wchar_t>& text, DuiLib::CLabelUI* label, bool flag);
// Scrolls the container just enough to show the child's bottom, or else
// its top.
void ScrollChildIntoView(DuiLib::CControlUI* child, DuiLib::CContainerUI* container);
// Whether a row of `row`'s parent list, visible, at `rc` (not empty) meets
// the list's rectangle grown by its height above and below: the band in
// which the rows of long lists hold their controls.
bool IsRowNearListView(const DuiLib::CControlUI* row, const RECT& rc);
