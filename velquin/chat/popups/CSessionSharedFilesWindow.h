#pragma once

// The session shared-files window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CSessionSharedFilesWindow {
public:
    virtual ~CSessionSharedFilesWindow() = default;
};
