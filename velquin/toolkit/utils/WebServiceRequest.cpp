#include "utils/WebServiceRequest.h"

#include "Cmm/CmmMessageQueue.h"
#include "host/IHVWebServiceAPI.h"

bool SendWebServiceRequest(int a, int b, int c, int d, const std::map<int, Cmm::CStringT<wchar_t>>& entries) {
    Cmm::ICmmMessageQueueService* service = CmmMQ_GetService();
    auto* module = service ? dynamic_cast<IHVWebServiceAPI*>(service->FindClient("com.Hivora.module.WebService")) : nullptr;
    return module && module->SendWebServiceRequest(a, b, c, d, entries) != 0;
}

bool SendWebServiceEvent(std::map<int, Cmm::CStringT<wchar_t>> entries, int event) {
    if (entries.find(12) == entries.end()) entries[12] = L"yes";
    return SendWebServiceRequest(0, 3, 9, event, entries);
}
