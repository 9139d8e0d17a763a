#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The feedback window. Its window comes with its own subsystem; until then it
// creates none, and the operations below keep what they are given and do
// nothing more.
class CFeedbackWnd : public CPlaceholderWindow {
public:
    Cmm::CStringT<wchar_t> text;
};
