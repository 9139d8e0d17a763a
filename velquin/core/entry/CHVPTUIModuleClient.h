#pragma once

#include "Cmm/CmmMessageQueue.h"
#include "entry/CPTUIController.h"
#include "ptui/CHVPTUIPso.h"

// Message-queue client name of the module.
#define PTUI_CLIENT_NAME "com.Hivora.module.PTUI"

// The one object InitModule hands the host: its message-queue client, its
// provider interface and the main UI object in one. Deleting it (through any
// face) tears the UI core down. It has no fields of its own.
class CHVPTUIModuleClient : public Cmm::ICmmMessageQueueClient, public CPTUIController, public CHVPTUIPso {
public:
    CHVPTUIModuleClient() = default;
    ~CHVPTUIModuleClient() override = default;

    // 4 for a null name; 7 when a host message's body does not parse; else 0.
    int OnMessage(const char* name, UINT_PTR reserved1, const char* message, UINT_PTR reserved2) override;
    // "com.Hivora.module.PTUI".
    const char* GetName() override { return PTUI_CLIENT_NAME; }
    // Joining or leaving the queue needs nothing from the module.
    void OnQueueAttach(Cmm::ICmmMessageQueueService*, UINT_PTR, UINT_PTR) override {}

    // Sets the host's region option from the user's geographic id.
    void RunAfterInitReport();
};
