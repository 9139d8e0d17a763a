#include "host/HostUsageEvents.h"

int HostUsageEvents::SendWebServiceRequest(int a, int b, int c, int d,
                                           const std::map<int, Cmm::CStringT<wchar_t>>& entries) {
    std::wstring args = std::to_wstring(a) + L"," + std::to_wstring(b) + L"," + std::to_wstring(c) + L"," +
                        std::to_wstring(d) + L"|";
    bool first = true;
    for (const auto& entry : entries) {
        if (!first) args += L";";
        first = false;
        args += std::to_wstring(entry.first) + L"=" + entry.second.GetString();
    }
    m_log->Record("WebService.Request", args);
    return 1;
}
