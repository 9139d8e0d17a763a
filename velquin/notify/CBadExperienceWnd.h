#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The window asking about a bad meeting experience. Its window comes with its
// own subsystem; until then it creates none, and the operations below keep
// what they are given and do nothing more.
class CBadExperienceWnd : public CPlaceholderWindow {
public:
    Cmm::CStringT<wchar_t> text;
};
