#include "registry/PTUIAccessors.h"

#include "bases/IPTUIControllerManager.h"
#include "bases/IPTUIDataModelManager.h"
#include "chat/services/ChatServiceHelpers.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/IHVPTAppAPI.h"
#include "managers/IPTUIAccountManager.h"
#include "managers/IPTUIMeetingManager.h"
#include "managers/ptui_plugin_manager.h"
#include "mainframe/main/CMainFrameController.h"
#include "menus/CMainMenuController.h"
#include "registry/CPTUIManager.h"
#include "registry/MainFrameScale.h"

namespace {
// Calls `get` on `object` unless it is null.
template <class T, class Get>
auto Walk(T* object, Get get) -> decltype(get(object)) {
    return object ? get(object) : nullptr;
}
}  // namespace

IHVPTAppAPI* GetHostAppAPI() {
    return Walk(g_ptuiManager, [](CPTUIManager* r) { return r->GetHostAppAPI(); });
}
IHVMeetingService* GetHostAppAPISlot10() {
    return Walk(GetHostAppAPI(), [](IHVPTAppAPI* h) { return h->GetMeetingService(); });
}
IHVMeetingService* GetMeetingService() { return GetHostAppAPISlot10(); }
IHVMeetingSettings* GetMeetingSettings() {
    return Walk(GetHostAppAPI(), [](IHVPTAppAPI* h) { return h->GetMeetingSettings(); });
}
ns_qumo_messager::IQumoMessenger* GetHostMessenger() {
    return Walk(GetHostAppAPI(), [](IHVPTAppAPI* h) { return h->GetMessenger(); });
}
IHVFileObjectProvider* GetHostAppAPISlot22() {
    return Walk(GetHostAppAPI(), [](IHVPTAppAPI* h) { return h->GetFileObjectProvider(); });
}
void* GetHostFileObjectById(const Cmm::CStringT<wchar_t>& id) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    return files && !id.IsEmpty() ? files->GetFileObject(id) : nullptr;
}
void ReleaseHostFileObject(void* object) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (files && object) files->ReleaseFileObject(object);
}
void FindMessageFileObject(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId,
                           void*& out, Cmm::CStringT<wchar_t>* fileId) {
    out = nullptr;
    if (fileId) *fileId = Cmm::CStringT<wchar_t>();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    ns_qumo_messager::qSessionInfo session;
    if (!messenger || !files || !messenger->FindSession(sessionId, session)) return;
    for (int i = 0, n = messenger->GetMessageCount(session.id); i < n; ++i) {
        ns_qumo_messager::qMessageInfo message;
        if (!messenger->GetMessageAt(session.id, i, message) || message.id != messageId) continue;
        if (message.fileId.IsEmpty()) return;
        if (fileId) *fileId = message.fileId;
        out = files->GetSessionFileObject(message.fileId, session.id);
        return;
    }
}
IHVSearchService* GetHostSearchService() {
    return Walk(GetHostAppAPI(), [](IHVPTAppAPI* h) { return h->GetSearchService(); });
}
IHVUserProfile* GetHostAppAPISlot37() {
    return Walk(GetHostAppAPI(), [](IHVPTAppAPI* h) { return h->GetCurrentUserProfile(); });
}
IHostMeetingControl* GetHostMeetingControl() { return dynamic_cast<IHostMeetingControl*>(GetHostAppAPI()); }
IHostMeetingOptions* GetHostMeetingOptions() { return dynamic_cast<IHostMeetingOptions*>(GetHostAppAPI()); }
IHostMeetingHelper* GetHostMeetingHelper() {
    IHostMeetingControl* control = GetHostMeetingControl();
    return control ? control->GetMeetingHelper() : nullptr;
}
Cmm::CStringT<wchar_t> GetCurrentUserId() {
    IHVUserProfile* profile = GetHostAppAPISlot37();
    return profile ? profile->GetUserId() : Cmm::CStringT<wchar_t>();
}
bool IsUserAddress(const Cmm::CStringT<wchar_t>& text) {
    IHVUserProfile* profile = GetHostAppAPISlot37();
    const Cmm::CStringT<wchar_t> address = profile ? profile->GetEmail() : Cmm::CStringT<wchar_t>();
    return !address.IsEmpty() && address.CompareNoCase(text) == 0;
}

IPTUIControllerManager* GetControllerManager() {
    return Walk(g_ptuiManager, [](CPTUIManager* r) { return r->GetControllerManager(); });
}
CMainFrameController* GetMainFrameController() {
    return Walk(GetControllerManager(), [](IPTUIControllerManager* m) { return m->GetMainFrameController(); });
}
CPTUIControllerBase* GetMenuController() {
    return Walk(GetControllerManager(), [](IPTUIControllerManager* m) { return m->GetMenuController(); });
}
CMainMenuController* GetMainMenuController() {
    return Walk(GetMenuController(), [](CPTUIControllerBase* menu) {
        return dynamic_cast<CMainMenuController*>(menu->FindChild(10823));
    });
}
CMainFrameWindow* GetMainFrameWindow() {
    return Walk(GetMainFrameController(), [](CMainFrameController* c) { return c->GetMainFrameWindow(); });
}
HWND GetMainFrameHwnd() {
    CMainFrameController* controller = GetMainFrameController();
    return controller ? controller->GetMainFrameHwnd() : nullptr;
}
int GetMainFrameScaleFactor() {
    return MainFrameScaleFactorOf(GetMainFrameWindow());
}

IPTUIDataModelManager* GetDataModelManager() {
    return Walk(g_ptuiManager, [](CPTUIManager* r) { return r->GetDataModelManager(); });
}
CMainFrameDataModel* GetDataModel2() {
    return Walk(GetDataModelManager(), [](IPTUIDataModelManager* m) { return m->GetMainFrameDataModel(); });
}
CMeetingOptionDataModel* GetDataModel3() {
    return Walk(GetDataModelManager(), [](IPTUIDataModelManager* m) { return m->GetMeetingOptionDataModel(); });
}
IPTHomeUpcomingMeetingDataModel* GetDataModel4() {
    return Walk(GetDataModelManager(), [](IPTUIDataModelManager* m) { return m->GetUpcomingMeetingDataModel(); });
}
CShareOptionDataModel* GetDataModel5() {
    return Walk(GetDataModelManager(), [](IPTUIDataModelManager* m) { return m->GetShareOptionDataModel(); });
}

IPTUIChatManager* GetChatUIManager() {
    return Walk(g_ptuiManager, [](CPTUIManager* r) { return r->GetChatUIManager(); });
}
IPTUIIMPresenceManager* GetChatSubManager1() {
    return Walk(GetChatUIManager(),
                [](IPTUIChatManager* m) -> IPTUIIMPresenceManager* { return m->GetPresenceManager(); });
}
ISessionService* GetChatSubManager2() {
    return Walk(GetChatUIManager(), [](IPTUIChatManager* m) { return m->GetSessionService(); });
}
IPTUIChatDataManager* GetChatSubManager3() {
    return Walk(GetChatUIManager(), [](IPTUIChatManager* m) { return m->GetDataManager(); });
}

IPTUIPhoneManager* GetPhoneUIManager() {
    return Walk(g_ptuiManager, [](CPTUIManager* r) { return r->GetPhoneUIManager(); });
}
IPTUIMeetingManager* GetMeetingUIManager() {
    return Walk(g_ptuiManager, [](CPTUIManager* r) { return r->GetMeetingUIManager(); });
}
IDirectShareUIManager* GetDirectShareUIManager() {
    return Walk(GetMeetingUIManager(), [](IPTUIMeetingManager* m) { return m->GetDirectShareUIManager(); });
}
IMeetingControlUIManager* GetMeetingControlUIManager() {
    return Walk(GetMeetingUIManager(), [](IPTUIMeetingManager* m) { return m->GetMeetingControlUIManager(); });
}
IMeetingListUIManager* GetMeetingListUIManager() {
    return Walk(GetMeetingUIManager(), [](IPTUIMeetingManager* m) { return m->GetMeetingListUIManager(); });
}
IMeetingScheduleUIManager* GetMeetingScheduleUIManager() {
    return Walk(GetMeetingUIManager(), [](IPTUIMeetingManager* m) { return m->GetMeetingScheduleUIManager(); });
}
IRecordControlUIManager* GetRecordingControlUIManager() {
    return Walk(GetMeetingUIManager(), [](IPTUIMeetingManager* m) { return m->GetRecordingControlUIManager(); });
}
IPTUIContactsManager* GetContactsUIManager() {
    return Walk(g_ptuiManager, [](CPTUIManager* r) { return r->GetContactsUIManager(); });
}
IPTUIAccountManager* GetAccountUIManager() {
    return Walk(g_ptuiManager, [](CPTUIManager* r) { return r->GetAccountUIManager(); });
}
IPTUIDeviceListManager* GetDeviceListManager() {
    return Walk(GetAccountUIManager(), [](IPTUIAccountManager* m) { return m->GetDeviceListManager(); });
}
IOutlookPluginUIManager* GetOutlookPluginUIManager() {
    return Walk(g_ptuiManager, [](CPTUIManager* r) { return r->GetOutlookPluginUIManager(); });
}
IPTUISearchManager* GetSearchUIManager() {
    return Walk(g_ptuiManager, [](CPTUIManager* r) { return r->GetSearchUIManager(); });
}
ptui_plugin_manager* GetPluginManager() {
    return Walk(g_ptuiManager, [](CPTUIManager* r) { return r->GetPluginManager(); });
}
ptui_sipcall_plugin_manager* GetSipcallPluginManager() {
    return Walk(GetPluginManager(), [](ptui_plugin_manager* p) { return p->GetSipcallManager(); });
}
