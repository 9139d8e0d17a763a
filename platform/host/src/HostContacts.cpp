#include "host/HostContacts.h"

#include <algorithm>

using ns_3rd_contacts_integration::IContactsIntegrationEventListener;

namespace {
std::wstring IntegrationText(const Cmm::CStringT<wchar_t>& text) { return text.c_str(); }
std::wstring IntegrationKey(const Cmm::CStringT<wchar_t>& text) {
    Cmm::CStringT<wchar_t> copy(text);
    return copy.MakeLower().c_str();
}
}  // namespace

int HostContactsServices::HasEntries() {
    m_log->Record("ContactsIntegration.HasEntries");
    return hasEntries;
}

int HostContactsServices::IsStarted() {
    m_log->Record("ContactsIntegration.IsStarted");
    return started;
}

int HostContactsServices::Start() {
    m_log->Record("ContactsIntegration.Start");
    started = 1;
    return 1;
}

void HostContactsServices::AddListener(IContactsIntegrationEventListener* listener) {
    m_log->Record("ContactsIntegration.AddListener", HostCallLog::PointerText(listener));
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void HostContactsServices::RemoveListener(IContactsIntegrationEventListener* listener) {
    m_log->Record("ContactsIntegration.RemoveListener", HostCallLog::PointerText(listener));
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

int HostContactsServices::RequestLoad(int source) {
    m_log->Record("ContactsIntegration.RequestLoad", std::to_wstring(source));
    return loadAnswer;
}

Cmm::CStringT<wchar_t> HostContactsServices::GetConnectAddress() {
    m_log->Record("ContactsIntegration.GetConnectAddress");
    return connectAddress;
}

int HostContactsServices::StartConnection() {
    m_log->Record("ContactsIntegration.StartConnection");
    return 1;
}

int HostContactsServices::IsEnabled() {
    m_log->Record("ContactsIntegration.IsEnabled");
    return enabled;
}

void HostContactsServices::Enable() {
    m_log->Record("ContactsIntegration.Enable");
    enabled = 1;
}

int HostContactsServices::GetContactsIntegrationCapability() {
    m_log->Record("Capabilities.GetContactsIntegrationCapability");
    return capability;
}

bool HostContactsServices::FindNumber(const Cmm::CStringT<wchar_t>& id, Cmm::CStringT<wchar_t>& number) {
    m_log->Record("PbxDirectory.FindNumber", IntegrationText(id));
    const auto it = pbxNumbers.find(IntegrationKey(id));
    if (it == pbxNumbers.end()) return false;
    number = it->second;
    return true;
}

// A listener may take itself off while it hears a report: each report goes
// to a copy of the list.
void HostContactsServices::RaiseLoaded(int success, const ns_3rd_contacts_integration::IntegrationContactList& contacts) {
    m_log->Record("Event.ContactsLoaded", std::to_wstring(success) + L"," + std::to_wstring(contacts.size()));
    for (IContactsIntegrationEventListener* l : std::vector<IContactsIntegrationEventListener*>(m_listeners))
        l->OnContactsLoaded(success, contacts);
}

void HostContactsServices::RaiseAdded(int success, const Cmm::CStringT<wchar_t>& context,
                                      const ns_3rd_contacts_integration::IntegrationContact& contact) {
    m_log->Record("Event.ContactAdded",
                  std::to_wstring(success) + L"," + IntegrationText(context) + L"," + IntegrationText(contact.id));
    for (IContactsIntegrationEventListener* l : std::vector<IContactsIntegrationEventListener*>(m_listeners))
        l->OnContactAdded(success, context, contact);
}

void HostContactsServices::RaiseUpdated(int success, const Cmm::CStringT<wchar_t>& context,
                                        const ns_3rd_contacts_integration::IntegrationContact& contact) {
    m_log->Record("Event.ContactUpdated",
                  std::to_wstring(success) + L"," + IntegrationText(context) + L"," + IntegrationText(contact.id));
    for (IContactsIntegrationEventListener* l : std::vector<IContactsIntegrationEventListener*>(m_listeners))
        l->OnContactUpdated(success, context, contact);
}

std::vector<int> HostContactsServices::RaiseCleared() {
    m_log->Record("Event.ContactsCleared");
    std::vector<int> answers;
    for (IContactsIntegrationEventListener* l : std::vector<IContactsIntegrationEventListener*>(m_listeners))
        answers.push_back(l->OnContactsCleared());
    return answers;
}
