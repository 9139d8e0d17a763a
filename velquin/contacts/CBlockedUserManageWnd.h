#pragma once

// The blocked-users window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CBlockedUserManageWnd {
public:
    virtual ~CBlockedUserManageWnd() = default;
};
