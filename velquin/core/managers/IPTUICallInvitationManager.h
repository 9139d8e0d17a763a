#pragma once

// Reports a pending call invitation of the host as notification 64.
class IPTUICallInvitationManager {
public:
    virtual ~IPTUICallInvitationManager() = default;
    // True when the host had a pending invitation (and 64 was sent).
    virtual bool ReportPendingInvitation() = 0;
};
