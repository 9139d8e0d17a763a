#pragma once

// The add-contact confirmation. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CAddContactByJidConfirmWnd {
public:
    virtual ~CAddContactByJidConfirmWnd() = default;
};
