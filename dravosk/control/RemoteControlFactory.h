#pragma once
#include "control/RemoteControl.h"

// Creates the remote-control object of a session (stopped; the caller
// starts it and deletes it after Stop). Null when none can be made.
IRemoteControl* CreateRemoteControlObject();
