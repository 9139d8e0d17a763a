#include "meetings/calendar/OutlookPolicy.h"

namespace {

class RegistryPolicySource : public IOutlookPolicySource {
public:
    bool ReadAllowAccess(DWORD& value) override {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Qumo\\MSI", 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) !=
            ERROR_SUCCESS)
            return false;
        DWORD data = 0;
        DWORD size = sizeof(data);
        const LONG result = RegQueryValueExW(key, L"AllowAccessOutlookProperty", nullptr, nullptr,
                                             reinterpret_cast<BYTE*>(&data), &size);
        RegCloseKey(key);
        if (result != ERROR_SUCCESS) return false;
        value = data;
        return true;
    }
};

RegistryPolicySource& RegistrySource() {
    static RegistryPolicySource source;
    return source;
}

IOutlookPolicySource* g_installed = nullptr;

}  // namespace

IOutlookPolicySource& GetOutlookPolicySource() { return g_installed ? *g_installed : RegistrySource(); }

IOutlookPolicySource* SetOutlookPolicySource(IOutlookPolicySource* source) {
    IOutlookPolicySource* previous = g_installed;
    g_installed = source;
    return previous;
}

bool IsOutlookPropertyAccessAllowed() {
    DWORD value = 0;
    return GetOutlookPolicySource().ReadAllowAccess(value) && value != 0;
}
