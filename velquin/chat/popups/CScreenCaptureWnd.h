#pragma once

// The screenshot window with annotation. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CScreenCaptureWnd {
public:
    virtual ~CScreenCaptureWnd() = default;
};
