#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The window shown while a meeting is being scheduled. Its window comes with
// its own subsystem; until then it creates none, and the operations below keep
// what they are given and do nothing more.
class CSchedulerWaitingWndEx : public CPlaceholderWindow {
public:
    explicit CSchedulerWaitingWndEx(HWND owner = nullptr) : owner(owner) {}
    virtual void SetProgressText(const Cmm::CStringT<wchar_t>& /*text*/) {}
    virtual void ShowErrorText(const Cmm::CStringT<wchar_t>& /*text*/) {}

    HWND owner = nullptr;
};
