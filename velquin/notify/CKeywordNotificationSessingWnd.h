#pragma once

#include "window/CPlaceholderWindow.h"

// The keyword notification settings. Its window comes with its own subsystem;
// until then it creates none, and the operations below keep what they are
// given and do nothing more.
class CKeywordNotificationSessingWnd : public CPlaceholderWindow {
public:
    virtual void Prepare() {}
    virtual void ShowSettings() {}
};
