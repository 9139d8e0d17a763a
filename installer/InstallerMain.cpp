#include <windows.h>

#include "InstallerEntry.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    return RunInstaller(instance, commandLine);
}
