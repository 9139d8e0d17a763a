#pragma once

// The bad-experience window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CBadExperienceWnd {
public:
    virtual ~CBadExperienceWnd() = default;
};
