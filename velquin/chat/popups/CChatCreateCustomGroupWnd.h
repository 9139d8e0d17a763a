#pragma once

#include "window/CPlaceholderWindow.h"

// The create-group window. Its window comes with its own subsystem; until then
// it creates none, and the operations below keep what they are given and do
// nothing more.
class CChatCreateCustomGroupWnd : public CPlaceholderWindow {
public:
    explicit CChatCreateCustomGroupWnd(HWND owner) : owner(owner) {}
    // Shows the window for a kind of group with two values.
    virtual void ShowWithValues(int /*kind*/, int /*a*/, int /*b*/) {}

    HWND owner = nullptr;
};
