#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The files shared in a session. Its window comes with its own subsystem;
// until then it creates none, and the operations below keep what they are
// given and do nothing more.
class CSessionSharedFilesWindow : public CPlaceholderWindow {
public:
    virtual void SetFilter(int /*filter*/) {}

    Cmm::CStringT<wchar_t> sessionId;
};
