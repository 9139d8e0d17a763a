#pragma once

#include <cstdint>

#include "window/CPlaceholderWindow.h"

// The emoji picker. Its window comes with its own subsystem; until then it
// creates none, and the operations below keep what they are given and do
// nothing more.
class CEmojiSelectWnd : public CPlaceholderWindow {
public:
    explicit CEmojiSelectWnd(DuiLib::CPaintManagerUI* paintManager = nullptr) : paintManager(paintManager) {}
    // Creates the picker's window (flags 0 and -1).
    virtual HWND CreatePicker(HWND /*parent*/, int /*flags*/, int /*dpi*/) { return nullptr; }
    // The paint manager of the conversation the picker serves.
    virtual void Rebind(DuiLib::CPaintManagerUI* manager) { paintManager = manager; }
    // Shows the picker at (x, y) with an alignment and an offset.
    virtual void ShowAt(int /*x*/, int /*y*/, int /*alignment*/, int /*offset*/) {}

    DuiLib::CPaintManagerUI* paintManager = nullptr;
    uint8_t flag = 0;
    int shownByRequest = 0;
};
