#include "contacts/ContactsHostQueries.h"

#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"

int IsHostDirectoryModeA() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->IsDirectoryModeA() : 0;
}

int IsHostCompanyDirectoryEnabled() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->IsCompanyDirectoryEnabled() : 0;
}

int IsHostGroup50Enabled() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->IsGroup50Enabled() : 0;
}
