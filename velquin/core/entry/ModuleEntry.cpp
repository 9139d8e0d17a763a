#include "entry/ModuleEntry.h"

#include <new>

#include "images/PictureCache.h"
#include "UIlib.h"
#include "Cmm/CmmFileName.h"
#include "Sendrel.h"
#include "chat/page/CFileShareChannelMenu.h"
#include "contacts/CContactsMenuHelper.h"
#include "container/CHVWndContainer.h"
#include "controls/RichEditStyles.h"
#include "custom/SkinOverrideRegistry.h"
#include "entry/CHVPTUIModuleClient.h"
#include "entry/ModuleResources.h"
#include "entry/ModuleWindows.h"
#include "entry/SafeLoadLibrary.h"
#include "strings/ResourceStrings.h"

namespace {
// The one client the module has handed out, null when none lives. The
// module's registry, container and resources are one per module, so a
// second client at the same time would share (and later free) them.
Cmm::ICmmMessageQueueClient* g_liveClient = nullptr;
}  // namespace

extern "C" {

void* InitModule() {
    if (g_liveClient) {
        OutputDebugStringW(L"InitModule - refused: a module client is still alive\n");
        SetLastError(ERROR_ALREADY_INITIALIZED);
        return nullptr;
    }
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
    InstallRichEditLinkOpener();
    CFileShareChannelMenu::StartModuleInstance();
    auto* client = new (std::nothrow) CHVPTUIModuleClient();
    g_liveClient = client;
    return client ? static_cast<Cmm::ICmmMessageQueueClient*>(client) : nullptr;
}

int TermModule(void* client) {
    // Only the live client is deleted, once; any other pointer (a client
    // already terminated, or null while one lives) leaves everything as it is.
    if (client != g_liveClient) {
        OutputDebugStringW(client ? L"TermModule - ignored: not the live module client\n"
                                  : L"TermModule - ignored: a module client is still alive\n");
        return -1;
    }
    // The module's own static objects go first, while the windows they
    // may have open still belong to a running module.
    CFileShareChannelMenu::EndModuleInstance();
    EndContactsMenuHelpers();
    if (client) {
        g_liveClient = nullptr;
        delete static_cast<Cmm::ICmmMessageQueueClient*>(client);
    }
    // Whatever window of the module is still open goes now: after the host
    // frees the module its next message would run freed code. The container
    // closes its own first (the host may have skipped Uninit).
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!container.IsClosed()) container.Uninit();
    DestroyModuleWindows(GetModuleInstance());
    container.Reset();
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
