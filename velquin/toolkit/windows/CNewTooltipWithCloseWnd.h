#pragma once

// The tooltip with close button. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CNewTooltipWithCloseWnd {
public:
    virtual ~CNewTooltipWithCloseWnd() = default;
};
