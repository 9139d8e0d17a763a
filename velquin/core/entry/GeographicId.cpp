#include "entry/GeographicId.h"

#include <windows.h>

#include "utils/WindowsVersion.h"

namespace {
int g_geographicId = -1;

// The id of a two-letter region name: 45 and 244 for the two the module
// tells apart, else -1.
int IdOfRegionName(const wchar_t* name) {
    if (wcscmp(name, L"CN") == 0) return 45;
    if (wcscmp(name, L"US") == 0) return 244;
    return -1;
}

// GetUserDefaultGeoName exists from Windows 10 on only: looked up by name.
int IdFromGeoName() {
    HMODULE kernel = LoadLibraryW(L"kernel32.dll");
    if (!kernel) return -1;
    using GeoNameFn = int(WINAPI*)(LPWSTR, int);
    auto geoName = reinterpret_cast<GeoNameFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetUserDefaultGeoName")));
    int id = -1;
    wchar_t name[85] = {};
    if (geoName && geoName(name, 85) > 0) id = IdOfRegionName(name);
    FreeLibrary(kernel);
    return id;
}
}  // namespace

int LookupUserGeographicId() {
    if (g_geographicId != -1) return g_geographicId;
    if (IsWindows10OrGreater()) g_geographicId = IdFromGeoName();
    if (g_geographicId == -1) g_geographicId = static_cast<int>(GetUserGeoID(GEOCLASS_NATION));
    return g_geographicId;
}

int GeographicIdOfRegionName(const wchar_t* name) {
    return name ? IdOfRegionName(name) : -1;
}
