#pragma once
#include "control/RemoteControl.h"

// Creates the remote-control object of a session; none in this build.
inline IRemoteControl* CreateRemoteControlObject() {
    return nullptr;
}
