#pragma once
#include "Cmm/CmmMessageQueue.h"

// The stand-in plug-in of platform/sipcall reports every controller call to,
// and takes its answers from, the client registered under this name with the
// process's message-queue service (the host stand-in registers one). Without
// it the stand-in records nothing and answers its defaults.
#define SIPCALL_STANDIN_SCRIPT_CLIENT "com.zovura.test.SipcallScript"

class ISipcallStandInScript : public Cmm::ICmmMessageQueueClient {
public:
    // One controller call, e.g. ("Init", L"") or ("SetCallState", L"1").
    virtual void RecordPluginCall(const char* name, const wchar_t* args) = 0;
    // The scripted answer to `name` ("Init", "AttachView", "IsReady",
    // "IsInCall", "CreateController", "Forward5", ...), else `fallback`.
    virtual int PluginAnswer(const char* name, int fallback) = 0;
};
