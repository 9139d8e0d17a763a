#pragma once

#include "host/IHostInvite.h"

// The host's invite services and their two meeting objects; null when the
// host API or the object is missing.
IHostInvite* GetInviteHost();
IHostInviteMeeting* GetInviteHostMeeting();
IHostCurrentMeeting* GetInviteCurrentMeeting();
