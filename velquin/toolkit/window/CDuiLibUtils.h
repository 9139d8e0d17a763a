#pragma once

namespace DuiLib {
class CContainerUI;
}

// Content widths of layouts in logical units; invisible and floating
// children are skipped, and so is a null, invisible, floating or empty layout
// (width 0).
class CDuiLibUtils {
public:
    virtual ~CDuiLibUtils() = default;
    // The widest child plus the layout's own outer margins (and its visible
    // vertical scroll bar).
    int GetVerticalLayoutWidth(DuiLib::CContainerUI* layout);
    // The sum of the children plus the container's own outer margins.
    int GetHorizontalContainerWidth(DuiLib::CContainerUI* container);
};
