#include "SessionRegistry.h"

#include <string>
#include <vector>

#include "host/FrameSharedMemory.h"

namespace {
SessionFactory g_factory = CreateSharingSessionObject;
}

SessionRegistry::~SessionRegistry() {
    // Sessions still open at exit are not destroyed; their channels go.
    for (auto& entry : map_) delete entry.second;
}

SessionRegistry& GetSessionRegistry() {
    static SessionRegistry registry;
    return registry;
}

void SessionRegistry::Insert(ISharingSession* session, ClientChannel* channel) {
    AcquireSRWLockExclusive(&lock_);
    map_[session] = channel;
    InterlockedExchange(&count_, static_cast<LONG>(map_.size()));
    ReleaseSRWLockExclusive(&lock_);
}

ClientChannel* SessionRegistry::Remove(ISharingSession* session) {
    AcquireSRWLockExclusive(&lock_);
    ClientChannel* channel = nullptr;
    auto it = map_.find(session);
    if (it != map_.end()) {
        channel = it->second;
        map_.erase(it);
        InterlockedExchange(&count_, static_cast<LONG>(map_.size()));
    }
    ReleaseSRWLockExclusive(&lock_);
    return channel;
}

DWORD SessionRegistry::ClientPidOf(ISharingSession* session) const {
    AcquireSRWLockShared(&lock_);
    auto it = map_.find(session);
    DWORD pid = it != map_.end() && it->second ? it->second->ClientPid() : 0;
    ReleaseSRWLockShared(&lock_);
    return pid;
}

void SessionRegistry::StopAllSharing() {
    AcquireSRWLockShared(&lock_);
    std::vector<ISharingSession*> open;
    for (auto& entry : map_) open.push_back(entry.first);
    ReleaseSRWLockShared(&lock_);
    for (ISharingSession* session : open) session->StopSharing();
}

bool SessionRegistry::Contains(ISharingSession* session) const {
    return map_.find(session) != map_.end();
}

void SetSessionFactory(SessionFactory factory) {
    g_factory = factory ? factory : CreateSharingSessionObject;
}

ISharingSession* CreateSharingSession(DWORD clientPid, long cookie) {
    ClientChannel* channel = new ClientChannel(clientPid);
    channel->SetCookie(cookie);
    DWORD hostPid = GetCurrentProcessId();
    std::wstring name = FrameSharedMemory::SectionName(hostPid);
    GetFrameSharedMemory().Create(name.c_str());
    unsigned long bytes = static_cast<unsigned long>((name.size() + 1) * sizeof(wchar_t));
    long announced = channel->SinkEvent(1000, static_cast<long>(hostPid),
                                        reinterpret_cast<const unsigned char*>(name.c_str()), bytes);
    ISharingSession* session = announced == kSinkRaised ? nullptr : g_factory();
    if (!session) {
        delete channel;
        return nullptr;
    }
    session->Attach(channel);
    GetSessionRegistry().Insert(session, channel);
    return session;
}

int DestroySharingSession(ISharingSession* session) {
    SessionRegistry& registry = GetSessionRegistry();
    if (!session || !registry.Contains(session)) return 0;
    session->Detach();
    session->Release();
    delete registry.Remove(session);
    // The section serves every session of the host: it goes with the last.
    if (registry.Count() == 0) GetFrameSharedMemory().Close();
    return 1;
}
