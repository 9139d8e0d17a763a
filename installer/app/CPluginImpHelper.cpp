#include "CPluginImpHelper.h"

// Seam: the launch helper is built separately; see the header.
void CPluginImpHelper::SetParameter(const char*, const char*) {}

int CPluginImpHelper::LaunchPTApp(const char*) { return 1; }

CPluginImpHelper* GetPluginImpHelper() {
    static CPluginImpHelper helper;
    return &helper;
}
