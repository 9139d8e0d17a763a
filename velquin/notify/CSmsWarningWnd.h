#pragma once

#include "window/CPlaceholderWindow.h"

// The warning before a text message is sent. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CSmsWarningWnd : public CPlaceholderWindow {
public:
    virtual void Fill(int /*a*/, int /*b*/) {}
};
