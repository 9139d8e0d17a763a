#pragma once

// The crash-report window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CReportCrashWnd {
public:
    virtual ~CReportCrashWnd() = default;
};
