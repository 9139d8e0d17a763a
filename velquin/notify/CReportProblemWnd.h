#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The report-problem window. Its window comes with its own subsystem; until
// then it creates none, and the operations below keep what they are given and
// do nothing more.
class CReportProblemWnd : public CPlaceholderWindow {
public:
    virtual HWND CreateOwnWindow(HWND /*parent*/) { return nullptr; }

    int source = 0;
    Cmm::CStringT<wchar_t> text;
};
