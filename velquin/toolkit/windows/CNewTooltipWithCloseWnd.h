#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// A tooltip with a close button. Its window comes with its own subsystem;
// until then it creates none, and the operations below keep what they are
// given and do nothing more.
class CNewTooltipWithCloseWnd : public CPlaceholderWindow {
public:
    // `sizes` holds four values.
    CNewTooltipWithCloseWnd(const wchar_t* image, RECT insets, const int* sizes)
        : image(image), insets(insets), sizes{sizes[0], sizes[1], sizes[2], sizes[3]} {}
    // Shows the text next to a control.
    virtual void ShowAt(DuiLib::CControlUI* /*control*/, const Cmm::CStringT<wchar_t>& /*text*/, int /*value*/) {}

    Cmm::CStringT<wchar_t> image;
    RECT insets = {};
    int sizes[4] = {};
};
