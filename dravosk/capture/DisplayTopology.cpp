#include "capture/DisplayTopology.h"

#include <d3d9.h>

#include <cwchar>

#include "support/SystemUtils.h"

namespace {
typedef IDirect3D9*(WINAPI* Create9Fn)(UINT);
typedef LONG(WINAPI* GetBufferSizesFn)(UINT32, UINT32*, UINT32*);
typedef LONG(WINAPI* QueryConfigFn)(UINT32, UINT32*, DISPLAYCONFIG_PATH_INFO*, UINT32*, DISPLAYCONFIG_MODE_INFO*,
                                    DISPLAYCONFIG_TOPOLOGY_ID*);
typedef LONG(WINAPI* DeviceInfoFn)(DISPLAYCONFIG_DEVICE_INFO_HEADER*);

void CopyName(wchar_t* out, size_t chars, const wchar_t* in) {
    wcsncpy(out, in, chars - 1);
    out[chars - 1] = 0;
}
}  // namespace

DisplayTopology& DisplayTopology::Get() {
    static DisplayTopology topology;
    return topology;
}

int DisplayTopology::Refresh() {
    ReadAdapters();
    ReadDisplays();
    ApplyMonitorNames();
    return static_cast<int>(displays_.size());
}

void DisplayTopology::ReadAdapters() {
    adapterDescriptions_.clear();
    // Only desktop duplication (Windows 8 and later) asks for the adapters;
    // starting Direct3D 9 on older systems buys nothing.
    if (GetOsVersionCode() < 62) return;
    HMODULE d3d9 = LoadLibraryW(L"d3d9.dll");
    if (!d3d9) return;
    Create9Fn create = reinterpret_cast<Create9Fn>(GetProcAddress(d3d9, "Direct3DCreate9"));
    IDirect3D9* d3d = create ? create(D3D_SDK_VERSION) : nullptr;
    if (d3d) {
        D3DADAPTER_IDENTIFIER9 id;
        for (UINT i = 0; d3d->GetAdapterIdentifier(i, 0, &id) == D3D_OK; ++i)
            adapterDescriptions_[id.DeviceName] = id.Description;
        d3d->Release();
    }
    FreeLibrary(d3d9);
}

void DisplayTopology::ReadDisplays() {
    displays_.clear();
    primaryName_.clear();
    for (DWORD i = 0; i < 16; ++i) {
        DISPLAY_DEVICEW device = {};
        device.cb = sizeof(device);
        if (!EnumDisplayDevicesW(nullptr, i, &device, 0)) continue;
        if ((device.StateFlags & DISPLAY_DEVICE_MIRRORING_DRIVER) ||
            !(device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP))
            continue;
        DisplayRecord record;
        DEVMODEW mode = {};
        mode.dmSize = sizeof(mode);
        if (EnumDisplaySettingsW(device.DeviceName, ENUM_CURRENT_SETTINGS, &mode)) {
            CopyName(record.deviceName, 32, device.DeviceName);
            CopyName(record.adapterName, 128, device.DeviceString);
            record.rect = RECT{mode.dmPosition.x, mode.dmPosition.y,
                               mode.dmPosition.x + static_cast<LONG>(mode.dmPelsWidth),
                               mode.dmPosition.y + static_cast<LONG>(mode.dmPelsHeight)};
            record.bitsPerPixel = static_cast<uint8_t>(mode.dmBitsPerPel);
            record.flags = (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) ? 1 : 0;
        }
        if (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) primaryName_ = device.DeviceName;
        for (DWORD m = 0; m < 6; ++m) {
            DISPLAY_DEVICEW monitor = {};
            monitor.cb = sizeof(monitor);
            if (!EnumDisplayDevicesW(device.DeviceName, m, &monitor, EDD_GET_DEVICE_INTERFACE_NAME)) break;
            CopyName(record.monitorName, 128, monitor.DeviceString);
            CopyName(record.monitorId, 128, monitor.DeviceID);
            if (monitor.StateFlags & DISPLAY_DEVICE_ACTIVE) break;
        }
        displays_[device.DeviceName] = record;
    }
}

void DisplayTopology::ApplyMonitorNames() {
    HMODULE user = GetModuleHandleW(L"user32.dll");
    QueryConfigFn query = reinterpret_cast<QueryConfigFn>(GetProcAddress(user, "QueryDisplayConfig"));
    DeviceInfoFn info = reinterpret_cast<DeviceInfoFn>(GetProcAddress(user, "DisplayConfigGetDeviceInfo"));
    if (!query || !info || GetOsVersionCode() <= 60) return;  // SetupAPI path of old systems not needed here
    UINT32 paths = 16, modes = 16;
    DISPLAYCONFIG_PATH_INFO path[16];
    DISPLAYCONFIG_MODE_INFO mode[16];
    if (query(QDC_ONLY_ACTIVE_PATHS, &paths, path, &modes, mode, nullptr) != ERROR_SUCCESS) return;
    for (UINT32 i = 0; i < paths; ++i) {
        DISPLAYCONFIG_TARGET_DEVICE_NAME target = {};
        target.header.type = DISPLAYCONFIG_DEVICE_INFO_GET_TARGET_NAME;
        target.header.size = sizeof(target);
        target.header.adapterId = path[i].targetInfo.adapterId;
        target.header.id = path[i].targetInfo.id;
        if (info(&target.header) != ERROR_SUCCESS) continue;
        for (auto& entry : displays_) {
            DisplayRecord& r = entry.second;
            if (wcscmp(r.monitorId, target.monitorDevicePath) != 0) continue;
            if (target.monitorFriendlyDeviceName[0]) CopyName(r.monitorName, 128, target.monitorFriendlyDeviceName);
            CopyName(r.vendorName, 17, VendorFor(target.edidManufactureId));
        }
    }
}

bool DisplayTopology::FindDisplay(const std::wstring& deviceName, DisplayRecord* out) const {
    auto it = displays_.find(deviceName);
    if (it == displays_.end()) return false;
    *out = it->second;
    return true;
}

bool DisplayTopology::IsOnKnownAdapter(const std::wstring& deviceName) const {
    auto record = displays_.find(deviceName);
    if (record == displays_.end()) return false;
    char narrow[64] = {};
    WideCharToMultiByte(CP_THREAD_ACP, 0, deviceName.c_str(), -1, narrow, sizeof(narrow), nullptr, nullptr);
    auto adapter = adapterDescriptions_.find(narrow);
    if (adapter == adapterDescriptions_.end()) return false;
    wchar_t description[512] = {};
    MultiByteToWideChar(CP_THREAD_ACP, 0, adapter->second.c_str(), -1, description, 512);
    return CompareStringNoCase(record->second.adapterName, description);
}

bool DisplayTopology::ParseEdidName(const unsigned char* edid, size_t bytes, std::wstring* name) {
    static const unsigned char header[8] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
    if (bytes < 128 || memcmp(edid, header, 8) != 0) return false;
    unsigned sum = 0;
    for (int i = 0; i < 128; ++i) sum += edid[i];
    if (sum % 256) return false;
    for (int offset = 54; offset <= 108; offset += 18) {
        const unsigned char* d = edid + offset;
        if (d[0] || d[1] || d[3] != 0xFC) continue;
        name->clear();
        for (int i = 0; i < 13 && d[5 + i] != '\n'; ++i) name->push_back(static_cast<wchar_t>(d[5 + i]));
        return true;
    }
    return false;
}

std::string DisplayTopology::ManufacturerCode(uint16_t v) {
    std::string code(3, ' ');
    code[0] = static_cast<char>(((v >> 2) & 0x3F) + 0x60);
    code[1] = static_cast<char>(((v << 3) & 0x1F) | ((v >> 13) & 7) | 0x60);
    code[2] = static_cast<char>(((v >> 8) & 0x1F) | 0x60);
    return code;
}

const wchar_t* DisplayTopology::VendorFor(uint16_t value) {
    std::string code = ManufacturerCode(value);
    if (_stricmp(code.c_str(), "len") == 0) return L"LENOVO";
    if (_stricmp(code.c_str(), "aci") == 0) return L"ASUS";
    return L"";
}
