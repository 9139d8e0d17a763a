// What the contacts page asks of the host API.
#include "host/HostApp.h"

int HostApp::IsDirectoryModeA() {
    Record("IsDirectoryModeA");
    return m_data.contactsPage.directoryModeA;
}

int HostApp::IsCompanyDirectoryEnabled() {
    Record("IsCompanyDirectoryEnabled");
    return m_data.contactsPage.companyDirectory;
}

int HostApp::IsGroup50Enabled() {
    Record("IsGroup50Enabled");
    return m_data.contactsPage.group50;
}

IHostCapabilities* HostApp::GetHostCapabilities() {
    Record("GetHostCapabilities");
    return Available<IHostCapabilities>(HostService::Capabilities, m_contactsServices.get());
}

ns_3rd_contacts_integration::IContactsIntegrationDirectory* HostApp::GetContactsIntegrationDirectory() {
    Record("GetContactsIntegrationDirectory");
    return Available<ns_3rd_contacts_integration::IContactsIntegrationDirectory>(HostService::ContactsIntegration,
                                                                                  m_contactsServices.get());
}

IHVPbxDirectory* HostApp::GetPbxDirectory() {
    Record("GetPbxDirectory");
    return Available<IHVPbxDirectory>(HostService::PbxDirectory, m_contactsServices.get());
}

int HostApp::QueryContactsIntegrationSource(int which) {
    Record("QueryContactsIntegrationSource", std::to_wstring(which));
    return which >= 1 && which <= 3 ? m_contactsServices->sources[which - 1] : 0;
}
