#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// A window with an error title and message. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CErrorMessageWnd : public CPlaceholderWindow {
public:
    // Shows the two texts (only when both labels exist).
    virtual void SetTexts(const Cmm::CStringT<wchar_t>& /*title*/, const Cmm::CStringT<wchar_t>& /*message*/) {}
};
