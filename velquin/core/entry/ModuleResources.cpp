#include "entry/ModuleResources.h"

#include "atl/AtlModule.h"

namespace {
HMODULE g_resourceModule = nullptr;
}

HMODULE GetResourceModule() {
    return g_resourceModule;
}

void SetResourceModule(HMODULE module) {
    g_resourceModule = module;
    ATL::_AtlBaseModule.SetResourceInstance(static_cast<HINSTANCE>(module));
}

HINSTANCE GetResourceInstance() {
    // Before InitModule (and after TermModule) windows fall back to our own instance.
    HINSTANCE resources = ATL::_AtlBaseModule.GetResourceInstance();
    return resources ? resources : ATL::_AtlBaseModule.GetModuleInstance();
}

HINSTANCE GetModuleInstance() {
    return ATL::_AtlBaseModule.GetModuleInstance();
}
