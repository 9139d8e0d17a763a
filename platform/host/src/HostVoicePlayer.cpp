#include <windows.h>

#include "HostChatObjects.h"

// Voice messages: downloading the sound. The stand-in keeps the sound at the
// message's local path already; a download finds it there (the message then
// counts as fetched) or fails when the file is gone.

int HostSessionObject::DownloadVoice(const HostText& messageId) {
    const ns_qumo_messager::qSessionInfo& session = R("Session.DownloadVoice", messageId.c_str());
    ns_qumo_messager::qMessageInfo* message = m_m->MessageRecord(session.id, messageId);
    if (!message || message->type != 2) return 0;
    const DWORD attributes = ::GetFileAttributesW(message->localPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
    message->transferFlag = 1;
    return 1;
}
