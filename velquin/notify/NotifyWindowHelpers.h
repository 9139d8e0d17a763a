#pragma once

#include "UIlib.h"
#include "chat/services/IPTUIChatManager.h"
#include "registry/PTUIAccessors.h"

class ISessionService;

// What the toast and call windows share: a control of the layout by name
// and class (null without the manager or the control), and the chat
// session service (null before the chat starts).
template <class T>
T* FindNamedControl(DuiLib::CPaintManagerUI* manager, const wchar_t* name) {
    return manager ? static_cast<T*>(manager->FindControl(name)) : nullptr;
}

inline ISessionService* ChatSessionService() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? chat->GetSessionService() : nullptr;
}
