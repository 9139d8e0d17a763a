#pragma once
#include <windows.h>
#include <rpc.h>

#include <map>

#include "host/ClientChannel.h"
#include "host/SharingSession.h"

// Sessions and their client channels, changed on the main thread only; the
// count and a session's client may be read from any thread.
class SessionRegistry {
public:
    ~SessionRegistry();
    void Insert(ISharingSession* session, ClientChannel* channel);
    // The channel of `session` (removed from the map), or null.
    ClientChannel* Remove(ISharingSession* session);
    bool Contains(ISharingSession* session) const;
    LONG Count() const { return count_; }
    // The process that opened `session`; 0 when it is not registered.
    DWORD ClientPidOf(ISharingSession* session) const;
    // Stops the capture of every session still open, on the main thread as
    // the host ends: nothing may go on writing frames while the process's
    // objects are torn down.
    void StopAllSharing();

private:
    std::map<ISharingSession*, ClientChannel*> map_;
    volatile LONG count_ = 0;
    mutable SRWLOCK lock_ = SRWLOCK_INIT;  // the main thread writes; readers elsewhere
};

SessionRegistry& GetSessionRegistry();

// Handler of the open-session message for the admitted caller `clientPid`:
// binds its callback channel, creates and announces the frame section
// (event 1000), then creates and registers the session. Returns the
// session, or null when it is refused.
ISharingSession* CreateSharingSession(DWORD clientPid, long cookie);
// Handler of the close-session message: 1 when the session was found.
int DestroySharingSession(ISharingSession* session);

// Tests: replace the session factory (null restores the product's).
typedef ISharingSession* (*SessionFactory)();
void SetSessionFactory(SessionFactory factory);
