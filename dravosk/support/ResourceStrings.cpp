#include "ResourceStrings.h"

#include <shlobj.h>

#include <algorithm>
#include <string>

#include "support/HostSettings.h"
#include "support/IniFile.h"
#include "support/SystemUtils.h"

namespace {
struct ResourceLibrary {
    bool tried = false;
    HMODULE palvern = nullptr;
    HMODULE sendrel = nullptr;
    SendrelShutdownFn shutdown = nullptr;
    LoadStringFromResFn load = nullptr;
};

ResourceLibrary& Library() {
    static ResourceLibrary lib;
    return lib;
}

template <typename T>
T Bind(HMODULE m, const char* name) {
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

void LoadResourceLibrary() {
    ResourceLibrary& lib = Library();
    if (lib.tried) return;
    lib.tried = true;
    HMODULE palvern = LoadTrustedLibrary(L"Palvern.dll");
    HMODULE sendrel = palvern ? LoadTrustedLibrary(L"Sendrel.dll") : nullptr;
    if (!palvern || !sendrel) return;
    SendrelStartupExFn startup = Bind<SendrelStartupExFn>(sendrel, "SendrelStartupEx");
    SendrelShutdownFn shutdown = Bind<SendrelShutdownFn>(sendrel, "SendrelShutdown");
    LoadStringFromResFn load = Bind<LoadStringFromResFn>(sendrel, "LoadStringFromRes");
    if (!startup || !shutdown || !load) return;
    if (!startup(palvern, ReadResourceLanguage()) && !startup(palvern, 1033)) return;
    lib.palvern = palvern;
    lib.sendrel = sendrel;
    lib.shutdown = shutdown;
    lib.load = load;
}
}  // namespace

LANGID ReadResourceLanguage() {
    std::wstring folder = GetHostSettings().UserFolder();
    if (folder.empty()) {
        wchar_t appData[MAX_PATH] = {};
        if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData)) && appData[0])
            folder = std::wstring(appData) + L"\\Kovrano";
    }
    if (folder.empty()) return 1033;
    IniFile ini(folder + L"\\data\\Kovrano.ini");
    return static_cast<LANGID>(ini.ReadInt(L"KovranoChat", L"com.client.langid", GetUserDefaultUILanguage()));
}

int LoadResourceString(UINT id, wchar_t* buffer, int chars) {
    if (!buffer || chars <= 0) return 0;
    buffer[0] = 0;
    int limit = std::min(chars, 128);
    LoadResourceLibrary();
    ResourceLibrary& lib = Library();
    int n = 0;
    if (lib.load) n = lib.load(id, buffer, limit);
    if (n <= 0) n = LoadStringW(GetModuleHandleW(nullptr), id, buffer, limit);
    if (n < 0) n = 0;
    if (n >= limit) n = limit - 1;
    buffer[n] = 0;
    return n;
}

bool IsResourceLibraryLoaded() {
    return Library().load != nullptr;
}

void ShutdownResourceLibrary() {
    ResourceLibrary& lib = Library();
    if (lib.shutdown) lib.shutdown();
    lib.shutdown = nullptr;
    lib.load = nullptr;
}
