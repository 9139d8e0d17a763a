#pragma once

// The call-invitation manager held by the UI-manager registry.
class IPTUICallInvitationManager {
public:
    virtual ~IPTUICallInvitationManager() = default;
};
