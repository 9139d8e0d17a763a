#pragma once

#include "window/CPlaceholderWindow.h"

// The crash-report window. Its window comes with its own subsystem; until then
// it creates none, and the operations below keep what they are given and do
// nothing more.
class CReportCrashWnd : public CPlaceholderWindow {
public:
};
