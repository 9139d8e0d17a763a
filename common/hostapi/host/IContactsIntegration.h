#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "host/HostServices.h"

// What the contacts page reaches of the host beyond its messenger: the
// contacts-integration directory (an external contacts source the user
// connects), the host's capabilities and its PBX directory. Every object is
// the host's; getters may return null.

namespace ns_3rd_contacts_integration {

// A contact of the integration source: its id and its directory record
// (the host's, valid during the call).
struct IntegrationContact {
    Cmm::CStringT<wchar_t> id;
    IHVDirectoryContact* record = nullptr;
};
using IntegrationContactList = std::vector<IntegrationContact>;

// Hears the contacts-integration directory's reports.
class IContactsIntegrationEventListener {
public:
    virtual ~IContactsIntegrationEventListener() {}
    // The entries of a requested load arrived (`success` non-zero).
    virtual void OnContactsLoaded(int success, const IntegrationContactList& contacts) = 0;
    // One contact was added or updated in the source.
    virtual void OnContactAdded(int success, const Cmm::CStringT<wchar_t>& context,
                                const IntegrationContact& contact) = 0;
    virtual void OnContactUpdated(int success, const Cmm::CStringT<wchar_t>& context,
                                  const IntegrationContact& contact) = 0;
    // The listener's order of two contacts (true: the first goes before).
    virtual bool IsContactBefore(const IntegrationContact& first, const IntegrationContact& second) = 0;
    // The source was cleared; the listener answers the host's integration
    // capability value.
    virtual int OnContactsCleared() = 0;
};

// The host's contacts-integration directory.
class IContactsIntegrationDirectory {
public:
    virtual ~IContactsIntegrationDirectory() {}
    // Whether the source has entries; whether the directory runs, and
    // starting it (non-zero when it runs).
    virtual int HasEntries() = 0;
    virtual int IsStarted() = 0;
    virtual int Start() = 0;
    // Listeners are not owned; a listener takes itself off before it goes.
    virtual void AddListener(IContactsIntegrationEventListener* listener) = 0;
    virtual void RemoveListener(IContactsIntegrationEventListener* listener) = 0;
    // Asks for the entries of a source (1-3); they arrive as the loaded
    // report. Non-zero when asked.
    virtual int RequestLoad(int source) = 0;
    // Connecting a source: the address where the user connects it (empty:
    // the host connects it itself), the host's own connection, and the
    // integration's switch.
    virtual Cmm::CStringT<wchar_t> GetConnectAddress() = 0;
    virtual int StartConnection() = 0;
    virtual int IsEnabled() = 0;
    virtual void Enable() = 0;
};

}  // namespace ns_3rd_contacts_integration

// The host's capabilities.
class IHostCapabilities {
public:
    virtual ~IHostCapabilities() {}
    // The contacts-integration capability value.
    virtual int GetContactsIntegrationCapability() = 0;
};

// The PBX (cloud phone) directory: the number of an entry, by contact id.
class IHVPbxDirectory {
public:
    virtual ~IHVPbxDirectory() {}
    // True, with the entry's number, when the directory has an entry.
    virtual bool FindNumber(const Cmm::CStringT<wchar_t>& id, Cmm::CStringT<wchar_t>& number) = 0;
};
