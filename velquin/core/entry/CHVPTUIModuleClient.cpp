#include "entry/CHVPTUIModuleClient.h"

#include <cstring>

#include "Cmm/HVMBMessages.h"
#include "host/IHVPTAppAPI.h"
#include "entry/GeographicId.h"

namespace {

template <class Message>
bool Parses(const char* body) {
    Message message;
    return message.ParseMsg(body) != 0;
}

}  // namespace

int CHVPTUIModuleClient::OnMessage(const char* name, UINT_PTR, const char* message, UINT_PTR) {
    if (!name) return 4;
    if (std::strcmp(name, HVMB_MSG_NOTIFY_CLIENT_REGISTRY) == 0) {
        return Parses<CHVMBMessage_NotifyClientRegistry>(message) ? 0 : 7;
    }
    if (std::strcmp(name, HVMB_MSG_NOTIFY_CLIENT_UNREGISTRY) == 0) {
        return Parses<CHVMBMessage_NotifyClientUnRegistry>(message) ? 0 : 7;
    }
    if (std::strcmp(name, HVMB_MSG_NOTIFY_BEFORE_TERM) == 0) {
        return Parses<CHVMBMessage_NotifyBeforeTerm>(message) ? 0 : 7;
    }
    if (std::strcmp(name, HVMB_MSG_NOTIFY_AFTER_INIT) == 0) {
        if (!Parses<CHVMBMessage_NotifyAfterInit>(message)) return 7;
        RunAfterInitReport();
    }
    return 0;
}

void CHVPTUIModuleClient::RunAfterInitReport() {
    IHVPTAppAPI* host = GetHostAPI();
    IHVRegionOptions* region = host ? host->GetRegionOptions() : nullptr;
    if (region) region->SetInSpecialRegion(LookupUserGeographicId() == 45);
}
