// The host's contacts-integration directory: reloaded on request, its
// reports handed on to the SIP-call plug-in.
#include "contacts/CContactsDirectoryController.h"

#include "contacts/CContactsDirectoryModel.h"
#include "controls/DirectoryContactTexts.h"
#include "host/IHVPTAppAPI.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "registry/PTUIAccessors.h"

namespace {

// The plug-in's operations of an integration report.
enum IntegrationOperation : int { kIntegrationReloaded = 0, kIntegrationUpdated = 1, kIntegrationAdded = 2, kIntegrationCleared = 3 };

void TellSipPlugin(int success, int operation, const wchar_t* context, const wchar_t* id) {
    if (ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager()) {
        sip->NotifyContactsIntegration(success, operation, context, id);
    }
}

// The account's integration source: 2, 1 or 3 by the first of its three
// queries that holds; 0 for none.
int IntegrationSource(IHVPTAppAPI* host) {
    if (host->QueryContactsIntegrationSource(1)) return 2;
    if (host->QueryContactsIntegrationSource(2)) return 1;
    if (host->QueryContactsIntegrationSource(3)) return 3;
    return 0;
}

}  // namespace

void CContactsDirectoryController::ReloadContactsIntegration() {
    TellSipPlugin(1, kIntegrationReloaded, L"", L"");
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!model || !host) return;
    auto* state = static_cast<ContactsIntegrationSectionState*>(model->GetSectionState(model->GetIntegrationKey()));
    ns_3rd_contacts_integration::IContactsIntegrationDirectory* directory = host->GetContactsIntegrationDirectory();
    const int source = IntegrationSource(host);
    if (directory && directory->HasEntries() && source) {
        if (!directory->IsStarted()) directory->Start();
        if (integration != directory) {
            StopContactsIntegration();
            directory->AddListener(this);
            integration = directory;
        }
        directory->RequestLoad(source);
    } else if (state) {
        state->shown = 0;
        state->total = 0;
        state->loadMoreRequested = 0;
    }
}

void CContactsDirectoryController::StopContactsIntegration() {
    if (integration) integration->RemoveListener(this);
    integration = nullptr;
}

using ns_3rd_contacts_integration::IntegrationContact;

void CContactsDirectoryController::OnContactsLoaded(int, const ns_3rd_contacts_integration::IntegrationContactList&) {}

void CContactsDirectoryController::OnContactAdded(int success, const Text& context, const IntegrationContact& contact) {
    TellSipPlugin(success, kIntegrationAdded, context.c_str(), contact.id.c_str());
}

void CContactsDirectoryController::OnContactUpdated(int success, const Text& context,
                                                    const IntegrationContact& contact) {
    TellSipPlugin(success, kIntegrationUpdated, context.c_str(), contact.id.c_str());
}

bool CContactsDirectoryController::IsContactBefore(const IntegrationContact& first, const IntegrationContact& second) {
    Text a = GetDirectoryContactDisplayName(first.record, true);
    Text b = GetDirectoryContactDisplayName(second.record, true);
    a.MakeLower();
    b.MakeLower();
    return a < b;
}

int CContactsDirectoryController::OnContactsCleared() {
    TellSipPlugin(1, kIntegrationCleared, L"", L"");
    IHVPTAppAPI* host = GetHostAppAPI();
    IHostCapabilities* capabilities = host ? host->GetHostCapabilities() : nullptr;
    return capabilities ? capabilities->GetContactsIntegrationCapability() : 0;
}
