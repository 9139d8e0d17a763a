#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/HostCallLog.h"
#include "host/IContactsIntegration.h"

// The host's contacts services besides the messenger: the
// contacts-integration directory, the capabilities and the PBX directory.
// Calls are recorded ("ContactsIntegration.<Operation>", ...); the answers
// are scripted by the fields below, and the integration's reports are
// raised by the Raise... operations on the listeners registered then.
class HostContactsServices : public ns_3rd_contacts_integration::IContactsIntegrationDirectory,
                             public IHostCapabilities,
                             public IHVPbxDirectory {
public:
    explicit HostContactsServices(HostCallLog* log) : m_log(log) {}

    int HasEntries() override;
    int IsStarted() override;
    int Start() override;
    void AddListener(ns_3rd_contacts_integration::IContactsIntegrationEventListener* listener) override;
    void RemoveListener(ns_3rd_contacts_integration::IContactsIntegrationEventListener* listener) override;
    int RequestLoad(int source) override;
    Cmm::CStringT<wchar_t> GetConnectAddress() override;
    int StartConnection() override;
    int IsEnabled() override;
    void Enable() override;

    int GetContactsIntegrationCapability() override;

    bool FindNumber(const Cmm::CStringT<wchar_t>& id, Cmm::CStringT<wchar_t>& number) override;

    // The listeners' reports, to each listener registered now; the cleared
    // report gives the answers in order.
    void RaiseLoaded(int success, const ns_3rd_contacts_integration::IntegrationContactList& contacts);
    void RaiseAdded(int success, const Cmm::CStringT<wchar_t>& context,
                    const ns_3rd_contacts_integration::IntegrationContact& contact);
    void RaiseUpdated(int success, const Cmm::CStringT<wchar_t>& context,
                      const ns_3rd_contacts_integration::IntegrationContact& contact);
    std::vector<int> RaiseCleared();
    size_t ListenerCount() const { return m_listeners.size(); }

    int hasEntries = 0;
    int started = 0;
    int enabled = 0;
    int loadAnswer = 1;
    int capability = 0;
    // Where the user connects a source (empty: the host connects it).
    Cmm::CStringT<wchar_t> connectAddress;
    // The account's source queries 1-3.
    int sources[3] = {0, 0, 0};
    // The PBX directory: number by lower-case contact id.
    std::map<std::wstring, Cmm::CStringT<wchar_t>> pbxNumbers;

private:
    HostCallLog* m_log;
    std::vector<ns_3rd_contacts_integration::IContactsIntegrationEventListener*> m_listeners;
};
