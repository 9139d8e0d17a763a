#pragma once

// The first-run sign-in and join window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CFTEWindowEx {
public:
    virtual ~CFTEWindowEx() = default;
};
