#pragma once

// The direct-share toolbar. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CDirectShareToolbar {
public:
    virtual ~CDirectShareToolbar() = default;
};
