#pragma once
#include <windows.h>
#include <rpc.h>

#include <map>

#include "host/ClientChannel.h"
#include "host/SharingSession.h"

// Sessions and their client channels, changed on the main thread only; the
// count may be read from any thread.
class SessionRegistry {
public:
    ~SessionRegistry();
    void Insert(ISharingSession* session, ClientChannel* channel);
    // The channel of `session` (removed from the map), or null.
    ClientChannel* Remove(ISharingSession* session);
    bool Contains(ISharingSession* session) const;
    LONG Count() const { return count_; }

private:
    std::map<ISharingSession*, ClientChannel*> map_;
    volatile LONG count_ = 0;
};

SessionRegistry& GetSessionRegistry();

// Handler of the open-session message: binds the caller's callback channel,
// creates and announces the frame section (event 1000), then creates and
// registers the session. Returns the session, or null when it is refused.
ISharingSession* CreateSharingSession(RPC_BINDING_HANDLE binding, long cookie);
// Handler of the close-session message: 1 when the session was found.
int DestroySharingSession(ISharingSession* session);

// Tests: replace the session factory (null restores the product's).
typedef ISharingSession* (*SessionFactory)();
void SetSessionFactory(SessionFactory factory);
