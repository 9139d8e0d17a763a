#include "chat/services/CChatFileTransferManager.h"

#include "chat/services/IPTUIChatManager.h"
#include "registry/PTUIAccessors.h"

CChatFileTransferManager::CChatFileTransferManager() { downloads.RegisterNotifications(); }

CChatFileTransferManager* GetChatFileTransferManager() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? chat->GetFileTransferManager() : nullptr;
}
