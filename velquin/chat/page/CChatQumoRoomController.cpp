#include "chat/page/CChatQumoRoomController.h"

#include "chat/services/IPTUIChatManager.h"
#include "registry/PTUIAccessors.h"

int CChatQumoRoomController::OnSessionUpdated(int kind) {
    if (!view) return 0;
    IPTUIChatManager* chat = GetChatUIManager();
    return kind == 1 || kind == 2 || !chat || !chat->GetSessionService() ? 1 : 0;
}
