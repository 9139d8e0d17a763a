#pragma once

#include "window/CPlaceholderWindow.h"

// The about dialog. Its window comes with its own subsystem; until then it
// creates none, and the operations below keep what they are given and do
// nothing more.
class CAboutDlgEx : public CPlaceholderWindow {
public:
};
