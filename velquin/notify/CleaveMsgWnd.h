#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The leave-message window. Its window comes with its own subsystem; until
// then it creates none, and the operations below keep what they are given and
// do nothing more.
class CleaveMsgWnd : public CPlaceholderWindow {
public:
    virtual void FocusInput() {}
    virtual void Refresh() {}

    Cmm::CStringT<wchar_t> text;
};
