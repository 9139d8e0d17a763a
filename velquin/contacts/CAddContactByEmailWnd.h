#pragma once

// The add-contact-by-e-mail window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CAddContactByEmailWnd {
public:
    virtual ~CAddContactByEmailWnd() = default;
};
