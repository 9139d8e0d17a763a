#include "host/SharingSession.h"

// The capture session (engine, capturer, targets, frame windows) is not part
// of this build yet: no session can be set up, so opening one is refused
// after the frame section has been announced.
ISharingSession* CreateSharingSessionObject() {
    return nullptr;
}
