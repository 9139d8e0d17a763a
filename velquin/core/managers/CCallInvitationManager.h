#pragma once

#include "managers/IPTUICallInvitationManager.h"

// The call-invitation manager; it has no operations of its own yet.
class CCallInvitationManager : public IPTUICallInvitationManager {};
