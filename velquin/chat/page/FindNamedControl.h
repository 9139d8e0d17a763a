#pragma once

namespace DuiLib {
class CControlUI;
}
class CQUIWindowBaseImpl;

// Finds a control by name in the window's paint manager. When the window has
// no paint manager or no such control, `out` becomes null and the failure is
// written to the debugger output. True when found.
bool FindNamedControl(CQUIWindowBaseImpl* window, DuiLib::CControlUI*& out, const wchar_t* name);

// The same for a typed control pointer; a control of another class counts as
// missing.
template <class T>
bool FindNamedControl(CQUIWindowBaseImpl* window, T*& out, const wchar_t* name) {
    DuiLib::CControlUI* found = nullptr;
    FindNamedControl(window, found, name);
    out = dynamic_cast<T*>(found);
    return out != nullptr;
}
