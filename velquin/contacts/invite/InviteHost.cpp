#include "contacts/invite/InviteHost.h"

#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"

IHostInvite* GetInviteHost() {
    auto* provider = dynamic_cast<IHostInviteProvider*>(GetHostAppAPI());
    return provider ? provider->GetInviteServices() : nullptr;
}

IHostInviteMeeting* GetInviteHostMeeting() {
    IHostInvite* host = GetInviteHost();
    return host ? host->GetHostMeeting() : nullptr;
}

IHostCurrentMeeting* GetInviteCurrentMeeting() {
    IHostInvite* host = GetInviteHost();
    return host ? host->GetCurrentMeeting() : nullptr;
}
