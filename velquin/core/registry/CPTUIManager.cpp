#include "registry/CPTUIManager.h"

#include <new>

#include "bases/CPTUIControllerMgr.h"
#include "bases/CPTUIDataModelMgr.h"
#include "bases/DeleteField.h"
#include "chat/services/CChatUIManager.h"
#include "managers/CAccountUIManager.h"
#include "managers/CCallInvitationManager.h"
#include "managers/CContactsUIManager.h"
#include "managers/CMeetingUIManager.h"
#include "managers/COutlookPluginUIManager.h"
#include "managers/CPhoneUIManager.h"
#include "managers/CSearchUIManager.h"
#include "managers/ptui_plugin_manager_impl.h"
#include "notification/CNotificationCenter.h"

CPTUIManager* g_ptuiManager = nullptr;

CPTUIManager::CPTUIManager() {
    controllerManager_ = new (std::nothrow) CPTUIControllerMgr();
    dataModelManager_ = new (std::nothrow) CPTUIDataModelMgr();
    chatManager_ = new (std::nothrow) CChatUIManager();
    phoneManager_ = new (std::nothrow) CPhoneUIManager();
    meetingManager_ = new (std::nothrow) CMeetingUIManager();
    contactsManager_ = new (std::nothrow) CContactsUIManager();
    accountManager_ = new (std::nothrow) CAccountUIManager();
    outlookManager_ = new (std::nothrow) COutlookPluginUIManager();
    callInvitationManager_ = new (std::nothrow) CCallInvitationManager();
    searchManager_ = new (std::nothrow) CSearchUIManager();
    pluginManager_ = new (std::nothrow) ptui_plugin_manager_impl();
}

CPTUIManager::~CPTUIManager() {
    DeleteField(dataModelManager_);
    DeleteField(controllerManager_);
    DeleteField(meetingManager_);
    DeleteField(phoneManager_);
    DeleteField(chatManager_);
    DeleteField(accountManager_);
    DeleteField(outlookManager_);
    DeleteField(callInvitationManager_);
    DeleteField(searchManager_);
    DeleteField(pluginManager_);
    DeleteField(contactsManager_);
}

int PTUIManagerSendInitNotifications(CPTUIManager* registry) {
    if (!registry || registry->initNotificationsSent_) return 1;
    registry->initNotificationsSent_ = 1;  // set first: a re-entrant call sends nothing
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::ModuleInitBegin, NotifyCode::ModuleInit,
                            NotifyCode::ModuleInitEnd}) centre.Send(code, 0, 0);
    return 1;
}

void PTUIManagerSendUninitNotifications(CPTUIManager* registry) {
    if (!registry || !registry->initNotificationsSent_) return;
    // Cleared first: a handler that withdraws again must not repeat them.
    registry->initNotificationsSent_ = 0;
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::ModuleUninitBegin, NotifyCode::ModuleUninit,
             NotifyCode::ModuleUninitEnd}) centre.Send(code, 0, 0);
}
