#include "utils/WebServiceRequest.h"

#include "Cmm/CmmMessageQueue.h"

bool SendWebServiceRequest(int, int, int, int, const std::map<int, Cmm::CStringT<wchar_t>>&) {
    // The host of this system registers no web-service module, so there is
    // no interface to hand the request to.
    Cmm::ICmmMessageQueueService* service = CmmMQ_GetService();
    if (!service || !service->FindClient("com.Hivora.module.WebService")) return false;
    return false;
}

bool SendWebServiceEvent(std::map<int, Cmm::CStringT<wchar_t>> entries, int event) {
    if (entries.find(12) == entries.end()) entries[12] = L"yes";
    return SendWebServiceRequest(0, 3, 9, event, entries);
}
