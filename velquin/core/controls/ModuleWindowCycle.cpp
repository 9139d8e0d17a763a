#include "controls/ModuleWindowCycle.h"

// The module's windows are not registered in a cycle yet: there is no next one.
HWND FindNextModuleWindow(HWND, bool) {
    return nullptr;
}
