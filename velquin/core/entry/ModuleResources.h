#pragma once

#include <windows.h>

// The localized resource module ("Palvern.dll") while the module runs: null
// before InitModule succeeds and after TermModule.
HMODULE GetResourceModule();

// Installs (or, with null, clears) the resource module and ATL's resource
// instance with it (an atomic exchange).
void SetResourceModule(HMODULE module);

// ATL's resource instance (where hidden windows and icons are created from).
HINSTANCE GetResourceInstance();
// The module's own instance.
HINSTANCE GetModuleInstance();
