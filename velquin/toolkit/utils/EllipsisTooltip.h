#pragma once

#include "Cmm/CmmString.h"

namespace DuiLib {
class CContainerUI;
class CLabelUI;
class CPaintManagerUI;
}

// A label whose text does not fit shows its whole text as its tooltip;
// one whose text fits has none. With `roomForDots` the text must fit beside
// a "..." as well. Nothing for a null label.
void ApplyEllipsisTooltip(DuiLib::CLabelUI* label, bool roomForDots = false);
// The same, measuring `text` (the label's own text when empty); the tooltip
// is always the label's own text. Nothing without a paint manager.
void ApplyEllipsisTooltipWithText(const Cmm::CStringT<wchar_t>& text, DuiLib::CLabelUI* label,
                                  bool roomForDots = false);
// ApplyEllipsisTooltip for every visible label within `container`, at any
// depth (check boxes and buttons are labels too), when the labels belong to
// `manager`. Nothing for a container narrower than 10 or lower than 5 pixels.
void ApplyEllipsisTooltipsInContainer(DuiLib::CContainerUI* container, DuiLib::CPaintManagerUI* manager,
                                      bool roomForDots);
// DuiLib event listener applying ApplyEllipsisTooltip to the event's
// sender; answers false, as label listeners do.
bool EllipsisTooltipOnEvent(void* event);
// A visible multi-line label takes the height its text needs within its
// width (at least its minimum height when `atLeastMinHeight`), up to its
// maximum height; a text that needs more than that shows whole as tooltip.
// True when the label's fixed height changed (its container then needs a
// layout). Nothing for a null, hidden or too narrow label.
bool FitLabelHeightToText(DuiLib::CLabelUI* label, bool atLeastMinHeight);
