#pragma once

// The join-option dialog. Its window comes with the sign-in windows; until
// then the container keeps the object and finds no window on it.
class CJoinOptionWindow {
public:
    virtual ~CJoinOptionWindow() = default;
    // Set when the module closes the dialog itself (sign-in completed), so
    // that its closing is not taken for the user's choice.
    int closedBySystem = 0;
};
