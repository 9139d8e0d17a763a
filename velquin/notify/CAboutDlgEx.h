#pragma once

// The about dialog. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CAboutDlgEx {
public:
    virtual ~CAboutDlgEx() = default;
};
