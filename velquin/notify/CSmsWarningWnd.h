#pragma once

// The SMS warning window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CSmsWarningWnd {
public:
    virtual ~CSmsWarningWnd() = default;
};
