#pragma once

// The outdated-messages tip. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class COutdatedMessagesTipsWnd {
public:
    virtual ~COutdatedMessagesTipsWnd() = default;
};
