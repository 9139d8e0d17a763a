#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// A tooltip. Its window comes with its own subsystem; until then it creates
// none, and the operations below keep what they are given and do nothing more.
class CNewTooltipWnd : public CPlaceholderWindow {
public:
    // `sizes` holds four values.
    CNewTooltipWnd(const wchar_t* image, RECT insets, const int* sizes, DWORD background, DWORD textColour)
        : image(image), insets(insets), sizes{sizes[0], sizes[1], sizes[2], sizes[3]}, background(background),
          textColour(textColour) {}
    // Shows a text at a control (width, position kind, flag, extra text,
    // option).
    virtual void ShowAt(DuiLib::CControlUI* /*control*/, const Cmm::CStringT<wchar_t>& /*text*/, int /*width*/,
                        int /*positionKind*/, int /*flag*/, const Cmm::CStringT<wchar_t>& /*extra*/, int /*option*/) {}
    virtual void CloseTip() {}

    Cmm::CStringT<wchar_t> image;
    RECT insets = {};
    int sizes[4] = {};
    DWORD background = 0;
    DWORD textColour = 0;
};
