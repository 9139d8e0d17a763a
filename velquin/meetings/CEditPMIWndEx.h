#pragma once

// The personal-meeting-ID window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CEditPMIWndEx {
public:
    virtual ~CEditPMIWndEx() = default;
};
