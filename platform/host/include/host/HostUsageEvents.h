#pragma once
#include <map>
#include <string>

#include "host/HostCallLog.h"
#include "host/IHVWebServiceAPI.h"

// The host's web-service module: records each request as
// "WebService.Request" with "a,b,c,d|key=text;key=text" (keys ascending).
class HostUsageEvents : public IHVWebServiceAPI {
public:
    explicit HostUsageEvents(HostCallLog* log) : m_log(log) {}
    int OnMessage(const char*, UINT_PTR, const char*, UINT_PTR) override { return 0; }
    const char* GetName() override { return "com.Hivora.module.WebService"; }
    int SendWebServiceRequest(int a, int b, int c, int d,
                              const std::map<int, Cmm::CStringT<wchar_t>>& entries) override;

private:
    HostCallLog* m_log;
};
