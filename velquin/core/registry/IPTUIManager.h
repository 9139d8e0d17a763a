#pragma once

class IPTUIControllerManager;
class IPTUIDataModelManager;
class IPTUIChatManager;
class IPTUIPhoneManager;
class IPTUIMeetingManager;
class IPTUIContactsManager;
class IPTUIAccountManager;
class IOutlookPluginUIManager;
class IPTUICallInvitationManager;
class IPTUISearchManager;
class ptui_plugin_manager;
class IHVPTAppAPI;

// The UI-manager registry: the one place from which the module reaches the
// shared managers and the host application API. Every getter returns the
// current value, possibly null.
class IPTUIManager {
public:
    // Deletes the owned managers.
    virtual ~IPTUIManager() = default;
    virtual IPTUIControllerManager* GetControllerManager() = 0;
    virtual IPTUIDataModelManager* GetDataModelManager() = 0;
    virtual IPTUIChatManager* GetChatUIManager() = 0;
    virtual IPTUIPhoneManager* GetPhoneUIManager() = 0;
    virtual IPTUIMeetingManager* GetMeetingUIManager() = 0;
    virtual IPTUIContactsManager* GetContactsUIManager() = 0;
    virtual IPTUIAccountManager* GetAccountUIManager() = 0;
    virtual IOutlookPluginUIManager* GetOutlookPluginUIManager() = 0;
    virtual IPTUICallInvitationManager* GetCallInvitationManager() = 0;
    virtual IPTUISearchManager* GetSearchUIManager() = 0;
    virtual ptui_plugin_manager* GetPluginManager() = 0;
    // The host application API; not owned, null before CHVPTUI::Init and
    // after CHVPTUI::Uninit.
    virtual IHVPTAppAPI* GetHostAppAPI() = 0;
};
