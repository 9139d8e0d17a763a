#pragma once

#include "window/CPlaceholderWindow.h"

// The screenshot window. Its window comes with its own subsystem; until then
// it creates none, and the operations below keep what they are given and do
// nothing more.
class CScreenCaptureWnd : public CPlaceholderWindow {
public:
    explicit CScreenCaptureWnd(int mode) : mode(mode) {}
    virtual void StartCapture() {}

    int mode = 0;
};
