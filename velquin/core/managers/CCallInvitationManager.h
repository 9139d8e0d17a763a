#pragma once

#include "managers/IPTUICallInvitationManager.h"

// Reports the host's pending call invitation.
class CCallInvitationManager : public IPTUICallInvitationManager {
public:
    bool ReportPendingInvitation() override;
};
