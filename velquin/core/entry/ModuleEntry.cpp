#include "entry/ModuleEntry.h"

#include <new>

#include "images/PictureCache.h"
#include "UIlib.h"
#include "Cmm/CmmFileName.h"
#include "Sendrel.h"
#include "custom/SkinOverrideRegistry.h"
#include "entry/CHVPTUIModuleClient.h"
#include "entry/ModuleResources.h"
#include "entry/SafeLoadLibrary.h"
#include "strings/ResourceStrings.h"

extern "C" {

void* InitModule() {
    Cmm::CFileName path;
    path.GetModuleFilePath(nullptr);
    path.MakeSlash();
    path += L"Palvern.dll";
    HMODULE resources = SafeLoadLibrary(path.c_str());
    if (!resources) return nullptr;  // the last error says why
    SetResourceModule(resources);
    GetDefaultUIFontFace();  // fixes the UI face before any window exists
    SendrelStartup(resources, 0);
    DuiLib::CPaintManagerUI::SetInstance(GetModuleInstance());
    DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath());
    DuiLib::CPaintManagerUI::SetResourceDll(resources);
    auto* client = new (std::nothrow) CHVPTUIModuleClient();
    return client ? static_cast<Cmm::ICmmMessageQueueClient*>(client) : nullptr;
}

int TermModule(void* client) {
    delete static_cast<Cmm::ICmmMessageQueueClient*>(client);
    // Cached pictures hold resources of the module about to be freed.
    FreeAllPictures();
    SendrelShutdown();
    if (HMODULE resources = GetResourceModule()) {
        SetResourceModule(nullptr);
        FreeLibrary(resources);
    }
    return -1;
}

void PsoInitModuleEx(void* root, unsigned int key, void* paintManager) {
    ApplySkinOverrides(static_cast<DuiLib::CControlUI*>(root), key,
                       static_cast<DuiLib::CPaintManagerUI*>(paintManager));
}
}
