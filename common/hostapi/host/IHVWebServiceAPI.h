#pragma once

#include <map>

#include "Cmm/CmmMessageQueue.h"
#include "Cmm/CmmString.h"

// The host's web-service module, registered with the message-queue service
// as "com.Hivora.module.WebService": requests of four numbers and a list of
// (key, text) entries, usage events among them (0, 3, 9, event).
class IHVWebServiceAPI : public Cmm::ICmmMessageQueueClient {
public:
    // Non-zero when the module took the request.
    virtual int SendWebServiceRequest(int a, int b, int c, int d,
                                      const std::map<int, Cmm::CStringT<wchar_t>>& entries) = 0;
};
