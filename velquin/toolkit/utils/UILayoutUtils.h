#pragma once

#include <windows.h>

namespace DuiLib {
class CContainerUI;
class CLabelUI;
class CPaintManagerUI;
}  // namespace DuiLib

// Layout helpers over DuiLib controls (pixels unless stated).

// Wraps every visible, non-floating label child that does not fit, using the
// container's rectangle (or each label's own).
void WrapLabelsToFit(DuiLib::CContainerUI* container, DuiLib::CPaintManagerUI* manager, bool useContainerRect);
// Switches a label to word-wrapping and fixes its width and height when its
// text does not fit `rect` on one line (or holds a line feed after its start).
void WrapLabelToFit(DuiLib::CLabelUI* label, DuiLib::CPaintManagerUI* manager, const RECT& rect);
// Sets the container's fixed height to the sum of its children's heights.
void FitContainerHeightToContent(DuiLib::CContainerUI* container);
