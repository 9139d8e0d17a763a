#pragma once

#include "Cmm/CmmString.h"

namespace DuiLib {
class CLabelUI;
}

// A label whose text does not fit shows its whole text as its tooltip;
// one whose text fits has none. Nothing for a null label.
void ApplyEllipsisTooltip(DuiLib::CLabelUI* label);
// The same, measuring `text` (the label's own text when empty); the tooltip
// is always the label's own text. Nothing without a paint manager.
void ApplyEllipsisTooltipWithText(const Cmm::CStringT<wchar_t>& text, DuiLib::CLabelUI* label);
// DuiLib event listener applying ApplyEllipsisTooltip to the event's
// sender; answers false, as label listeners do.
bool EllipsisTooltipOnEvent(void* event);
