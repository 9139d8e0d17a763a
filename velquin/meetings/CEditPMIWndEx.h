#pragma once

#include <vector>

namespace DuiLib {
class CControlUI;
}

// The personal-meeting-ID window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CEditPMIWndEx {
public:
    virtual ~CEditPMIWndEx() = default;

    // The controls of the option rows the window adds below its fixed ones
    // (hook 9 point 92 counts the visible ones).
    std::vector<DuiLib::CControlUI*> extraOptionRows;
};
