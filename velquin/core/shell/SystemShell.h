#pragma once

#include <windows.h>

// The two shell calls through which the module opens anything outside
// itself. The system's serve unless a test installs its own, which records
// the calls and scripts the answers. UI thread only.
class ISystemShell {
public:
    virtual ~ISystemShell() = default;
    // ShellExecuteW: a result greater than 32 means success.
    virtual HINSTANCE Execute(const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                              const wchar_t* directory, int show) = 0;
    // AssocIsDangerous: true when the system lists the file's type as one
    // that can run code.
    virtual bool IsDangerous(const wchar_t* path) = 0;
};

// The shell in use (the system's unless a test installed one).
ISystemShell& GetSystemShell();
// Installs `shell` (not owned; null restores the system's) and returns the
// one it replaces (null for the system's).
ISystemShell* SetSystemShell(ISystemShell* shell);

// Installs a shell for the life of this object.
class ScopedSystemShell {
public:
    explicit ScopedSystemShell(ISystemShell* shell) : previous_(SetSystemShell(shell)) {}
    ~ScopedSystemShell() { SetSystemShell(previous_); }
    ScopedSystemShell(const ScopedSystemShell&) = delete;
    ScopedSystemShell& operator=(const ScopedSystemShell&) = delete;

private:
    ISystemShell* previous_;
};
