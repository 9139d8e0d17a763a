#include "shell/SystemShell.h"

#include <shellapi.h>
#include <shlwapi.h>

namespace {

class WindowsShell : public ISystemShell {
public:
    HINSTANCE Execute(const wchar_t* verb, const wchar_t* file, const wchar_t* parameters, const wchar_t* directory,
                      int show) override {
        return ShellExecuteW(nullptr, verb, file, parameters, directory, show);
    }
    bool IsDangerous(const wchar_t* path) override { return AssocIsDangerous(path) != FALSE; }
};

WindowsShell g_windowsShell;
ISystemShell* g_installed = nullptr;

}  // namespace

ISystemShell& GetSystemShell() { return g_installed ? *g_installed : g_windowsShell; }

ISystemShell* SetSystemShell(ISystemShell* shell) {
    ISystemShell* previous = g_installed;
    g_installed = shell;
    return previous;
}
