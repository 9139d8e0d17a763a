#pragma once

#include "chat/services/IPTUIChatManager.h"

// The chat UI manager. Until the chat services exist it holds no
// sub-managers and owns no chat windows.
class CChatUIManager : public IPTUIChatManager {
public:
    IPTUIIMPresenceManager* GetIMPresenceManager() override { return nullptr; }
    ISessionService* GetSessionService() override { return nullptr; }
    IPTUIChatDataManager* GetChatDataManager() override { return nullptr; }
    int IsMessengerUnavailable() override { return 1; }
    // Runs the Ctrl+plus (49287) or Ctrl+minus (49288) shortcut when the
    // foreground window is one of its chat windows; true when it did.
    bool RunShortcutOnChatWindow(int /*command*/) { return false; }
};
