#pragma once
#include <windows.h>

#include "Cmm/MoravikApi.h"

namespace Cmm {

class ICmmMessageQueueService;

// A party of the process-wide message queue: the host program, its services
// and the UI module register one each, under a unique narrow name.
class ICmmMessageQueueClient {
public:
    virtual ~ICmmMessageQueueClient() {}
    // Told when the client joins (`service` non-null) or leaves (null) the
    // queue. Default: nothing.
    virtual void OnQueueAttach(ICmmMessageQueueService* service, UINT_PTR reserved1, UINT_PTR reserved2) {
        (void)service; (void)reserved1; (void)reserved2;
    }
    // A message for this client: its name and its body (an XML text, may be
    // null). Returns a result code, 0 when handled or ignored.
    virtual int OnMessage(const char* name, UINT_PTR reserved1, const char* message, UINT_PTR reserved2) = 0;
    // The client's name; never null while registered.
    virtual const char* GetName() = 0;
    // Further operations of the queue protocol; default answers 0.
    virtual int OnRequest(const char* name, const char* body, char* reply, UINT_PTR replySize, UINT_PTR reserved) {
        (void)name; (void)body; (void)reply; (void)replySize; (void)reserved;
        return 0;
    }
    virtual int OnQuery(const char* name, UINT_PTR key, UINT_PTR* value, UINT_PTR reserved) {
        (void)name; (void)key; (void)value; (void)reserved;
        return 0;
    }
    virtual int OnIdle(UINT_PTR reserved) {
        (void)reserved;
        return 0;
    }
};

// The process's message-queue service: a name -> client directory plus
// synchronous delivery on the caller's thread.
class ICmmMessageQueueService {
public:
    virtual ~ICmmMessageQueueService() {}
    // Adds a client (not owned) under its GetName(). Fails (false) for null,
    // a null/empty name, or a name already taken by another client.
    virtual bool RegisterClient(ICmmMessageQueueClient* client) = 0;
    // Removes a client; false when it was not registered.
    virtual bool UnregisterClient(ICmmMessageQueueClient* client) = 0;
    // The client registered under `name`, or null.
    virtual ICmmMessageQueueClient* FindClient(const char* name) = 0;
    // Delivers a message to the named client; returns its result, or -1 when
    // no such client is registered.
    virtual int SendTo(const char* client, const char* name, const char* message) = 0;
    // Delivers a message to every registered client except `from` (may be
    // null), in registration order; returns how many received it.
    virtual int Broadcast(ICmmMessageQueueClient* from, const char* name, const char* message) = 0;
    virtual int GetClientCount() = 0;
};

}  // namespace Cmm

// The process-wide message-queue service (never null once Moravik.dll is
// loaded).
extern "C" MORAVIK_API Cmm::ICmmMessageQueueService* CmmMQ_GetService();
