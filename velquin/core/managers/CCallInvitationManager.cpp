#include "managers/CCallInvitationManager.h"

bool CCallInvitationManager::ReportPendingInvitation() { return false; }
