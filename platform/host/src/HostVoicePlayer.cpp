#include "HostChatObjects.h"

// Voice messages: downloading the sound.

int HostSessionObject::DownloadVoice(const HostText& messageId) {
    R("Session.DownloadVoice", messageId.c_str());
    return 0;
}
