#pragma once

#include <cstdint>

#include "registry/IPTUIManager.h"

// The registry object. Its constructor creates the managers in a fixed order
// (their constructors subscribe to notifications); its destructor deletes
// them in the order the managers' dependencies need.
class CPTUIManager : public IPTUIManager {
public:
    CPTUIManager();
    ~CPTUIManager() override;
    CPTUIManager(const CPTUIManager&) = delete;
    CPTUIManager& operator=(const CPTUIManager&) = delete;

    IPTUIControllerManager* GetControllerManager() override { return controllerManager_; }
    IPTUIDataModelManager* GetDataModelManager() override { return dataModelManager_; }
    IPTUIChatManager* GetChatUIManager() override { return chatManager_; }
    IPTUIPhoneManager* GetPhoneUIManager() override { return phoneManager_; }
    IPTUIMeetingManager* GetMeetingUIManager() override { return meetingManager_; }
    IPTUIContactsManager* GetContactsUIManager() override { return contactsManager_; }
    IPTUIAccountManager* GetAccountUIManager() override { return accountManager_; }
    IOutlookPluginUIManager* GetOutlookPluginUIManager() override { return outlookManager_; }
    IPTUICallInvitationManager* GetCallInvitationManager() override { return callInvitationManager_; }
    IPTUISearchManager* GetSearchUIManager() override { return searchManager_; }
    ptui_plugin_manager* GetPluginManager() override { return pluginManager_; }
    IHVPTAppAPI* GetHostAppAPI() override { return hostApi_; }

    // Written directly by CHVPTUI (the interface has no setter).
    void SetHostAppAPI(IHVPTAppAPI* api) { hostApi_ = api; }
    // Puts another chat UI manager in place and returns the one held, which
    // the caller owns until it puts it back (tests use a recording one; the
    // main UI object keeps the one it cached at construction).
    IPTUIChatManager* ReplaceChatUIManager(IPTUIChatManager* manager) {
        IPTUIChatManager* previous = chatManager_;
        chatManager_ = manager;
        return previous;
    }
    // The same for the plug-in manager.
    ptui_plugin_manager* ReplacePluginManager(ptui_plugin_manager* manager) {
        ptui_plugin_manager* previous = pluginManager_;
        pluginManager_ = manager;
        return previous;
    }
    // The same for the phone, meeting and search UI managers.
    IPTUIPhoneManager* ReplacePhoneUIManager(IPTUIPhoneManager* manager) {
        IPTUIPhoneManager* previous = phoneManager_;
        phoneManager_ = manager;
        return previous;
    }
    IPTUIMeetingManager* ReplaceMeetingUIManager(IPTUIMeetingManager* manager) {
        IPTUIMeetingManager* previous = meetingManager_;
        meetingManager_ = manager;
        return previous;
    }
    IPTUISearchManager* ReplaceSearchUIManager(IPTUISearchManager* manager) {
        IPTUISearchManager* previous = searchManager_;
        searchManager_ = manager;
        return previous;
    }
    // Whether 261-263 were sent and 264-266 are still due.
    bool InitNotificationsSent() const { return initNotificationsSent_ != 0; }

private:
    friend int PTUIManagerSendInitNotifications(CPTUIManager* registry);
    friend void PTUIManagerSendUninitNotifications(CPTUIManager* registry);

    IPTUIControllerManager* controllerManager_ = nullptr;
    IPTUIDataModelManager* dataModelManager_ = nullptr;
    IPTUIChatManager* chatManager_ = nullptr;
    IPTUIPhoneManager* phoneManager_ = nullptr;
    IPTUIMeetingManager* meetingManager_ = nullptr;
    IPTUIContactsManager* contactsManager_ = nullptr;
    IPTUIAccountManager* accountManager_ = nullptr;
    IOutlookPluginUIManager* outlookManager_ = nullptr;
    IPTUICallInvitationManager* callInvitationManager_ = nullptr;
    IPTUISearchManager* searchManager_ = nullptr;
    ptui_plugin_manager* pluginManager_ = nullptr;
    IHVPTAppAPI* hostApi_ = nullptr;
    int32_t initNotificationsSent_ = 0;
};

// The one registry, null outside CHVPTUI's life.
extern CPTUIManager* g_ptuiManager;

// Sends 261, 262, 263 once (until the uninit ones are sent); returns 1.
int PTUIManagerSendInitNotifications(CPTUIManager* registry);
// Sends 264, 265, 266 when the init ones were sent, then clears the flag.
void PTUIManagerSendUninitNotifications(CPTUIManager* registry);
