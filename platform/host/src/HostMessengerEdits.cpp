#include "HostChatObjects.h"

// In-place edits of sent text messages.

int HostSessionObject::EditMessage(const HostEditMessageParams& params) {
    R("Session.EditMessage", std::wstring(params.messageId.c_str()) + L"," + params.body.c_str());
    return 0;
}
