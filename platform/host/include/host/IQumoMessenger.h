#pragma once
#include <cstdint>

#include "Cmm/CmmString.h"
#include "host/HostSinks.h"

namespace ns_qumo_messager {

// A contact as the messenger knows it.
struct qBuddyInfo {
    Cmm::CStringT<wchar_t> jid;
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> email;
    Cmm::CStringT<wchar_t> phone;
    int32_t presence = 0;  // 0 offline, 1 available, 2 away, 3 busy, 4 do not disturb
};

// A chat session (one-to-one or group).
struct qSessionInfo {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> name;
    int32_t isGroup = 0;
    int32_t unreadCount = 0;
};

// One message of a session.
struct qMessageInfo {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> senderJid;
    Cmm::CStringT<wchar_t> body;
    int64_t time = 0;  // seconds since 1970, UTC
};

// The messenger's thread-data service.
class IThreadDataService {
public:
    virtual ~IThreadDataService() {}
    // Registers the UI (null clears it).
    virtual void SetThreadDataUI(ThreadDataUI* ui) = 0;
};

// The host's messenger. Owned by the host; the UI sink is not owned.
class IQumoMessenger {
public:
    virtual ~IQumoMessenger() {}
    // Registers the UI sink (null clears it).
    virtual void SetUISink(IQumoMessengerUI* sink) = 0;
    virtual IThreadDataService* GetThreadDataService() = 0;
    // The signed-in user's own contact id; empty when signed out.
    virtual Cmm::CStringT<wchar_t> GetMyJid() = 0;
    // 0 disconnected, 1 connecting, 2 connected.
    virtual int GetConnectionState() = 0;

    virtual int GetBuddyCount() = 0;
    virtual bool GetBuddyAt(int index, qBuddyInfo& out) = 0;
    virtual bool FindBuddy(const Cmm::CStringT<wchar_t>& jid, qBuddyInfo& out) = 0;
    virtual int GetSessionCount() = 0;
    virtual bool GetSessionAt(int index, qSessionInfo& out) = 0;
    virtual bool FindSession(const Cmm::CStringT<wchar_t>& id, qSessionInfo& out) = 0;
    virtual int GetMessageCount(const Cmm::CStringT<wchar_t>& sessionId) = 0;
    virtual bool GetMessageAt(const Cmm::CStringT<wchar_t>& sessionId, int index, qMessageInfo& out) = 0;
};

}  // namespace ns_qumo_messager
