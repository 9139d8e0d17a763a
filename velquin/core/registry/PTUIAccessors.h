#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// Free accessors that walk a chain of getters from the UI-manager registry.
// Each returns null (or the neutral value named) as soon as a link is
// missing, so callers never test the chain themselves. None creates
// anything. UI thread only.

class IHVPTAppAPI;
class IHVMeetingService;
class IHVMeetingSettings;
class IHVFileObjectProvider;
class IHVSearchService;
class IHVUserProfile;
namespace ns_qumo_messager {
class IQumoMessenger;
}
class IPTUIControllerManager;
class CMainFrameController;
class CPTUIControllerBase;
class CMainMenuController;
class CMainFrameWindow;
class IPTUIDataModelManager;
class CMainFrameDataModel;
class CMeetingOptionDataModel;
class IPTHomeUpcomingMeetingDataModel;
class CShareOptionDataModel;
class IPTUIChatManager;
class IPTUIIMPresenceManager;
class ISessionService;
class IPTUIChatDataManager;
class IPTUIPhoneManager;
class IPTUIMeetingManager;
class IDirectShareUIManager;
class IMeetingControlUIManager;
class IMeetingListUIManager;
class IMeetingScheduleUIManager;
class IRecordControlUIManager;
class IHostMeetingControl;
class IHostMeetingHelper;
class IHostMeetingOptions;
class IPTUIContactsManager;
class IPTUIAccountManager;
class IPTUIDeviceListManager;
class IOutlookPluginUIManager;
class IPTUISearchManager;
class ptui_plugin_manager;
class ptui_sipcall_plugin_manager;

// The host application API the registry holds, and the host services reached
// through it.
IHVPTAppAPI* GetHostAppAPI();
IHVMeetingService* GetHostAppAPISlot10();
// The host's meeting service and its meeting-option settings (the account's
// meeting rules), or null.
IHVMeetingService* GetMeetingService();
IHVMeetingSettings* GetMeetingSettings();
ns_qumo_messager::IQumoMessenger* GetHostMessenger();
IHVFileObjectProvider* GetHostAppAPISlot22();
// The host's file object for an id, or null; give it back with
// ReleaseHostFileObject (null is fine).
void* GetHostFileObjectById(const Cmm::CStringT<wchar_t>& id);
void ReleaseHostFileObject(void* object);
// The host's file object of a message's file (and the file's id), found
// through the messenger's session and message; `out` is null when there is
// none. Give it back with ReleaseHostFileObject.
void FindMessageFileObject(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId,
                           void*& out, Cmm::CStringT<wchar_t>* fileId);
IHVSearchService* GetHostSearchService();
IHVUserProfile* GetHostAppAPISlot37();
// The host application object's meeting interface and its meeting helper
// (calendar and meeting-list requests), or null.
IHostMeetingControl* GetHostMeetingControl();
IHostMeetingHelper* GetHostMeetingHelper();
// The host application object's new-meeting and share options, or null.
IHostMeetingOptions* GetHostMeetingOptions();
// A new string with the signed-in user's id; empty when any link is missing.
Cmm::CStringT<wchar_t> GetCurrentUserId();
// Whether `text` is the signed-in user's e-mail address, ignoring case;
// false without a profile or when the profile has no address.
bool IsUserAddress(const Cmm::CStringT<wchar_t>& text);

IPTUIControllerManager* GetControllerManager();
CMainFrameController* GetMainFrameController();
CPTUIControllerBase* GetMenuController();
// The main-menu controller only when it already exists under the menu root.
CMainMenuController* GetMainMenuController();
CMainFrameWindow* GetMainFrameWindow();
HWND GetMainFrameHwnd();
// The main window's scale factor, -1 when there is none.
int GetMainFrameScaleFactor();

IPTUIDataModelManager* GetDataModelManager();
CMainFrameDataModel* GetDataModel2();
CMeetingOptionDataModel* GetDataModel3();
IPTHomeUpcomingMeetingDataModel* GetDataModel4();
CShareOptionDataModel* GetDataModel5();

IPTUIChatManager* GetChatUIManager();
IPTUIIMPresenceManager* GetChatSubManager1();
ISessionService* GetChatSubManager2();
IPTUIChatDataManager* GetChatSubManager3();

IPTUIPhoneManager* GetPhoneUIManager();
IPTUIMeetingManager* GetMeetingUIManager();
IDirectShareUIManager* GetDirectShareUIManager();
IMeetingControlUIManager* GetMeetingControlUIManager();
IMeetingListUIManager* GetMeetingListUIManager();
IMeetingScheduleUIManager* GetMeetingScheduleUIManager();
IRecordControlUIManager* GetRecordingControlUIManager();
IPTUIContactsManager* GetContactsUIManager();
IPTUIAccountManager* GetAccountUIManager();
IPTUIDeviceListManager* GetDeviceListManager();
IOutlookPluginUIManager* GetOutlookPluginUIManager();
IPTUISearchManager* GetSearchUIManager();
ptui_sipcall_plugin_manager* GetSipcallPluginManager();
// The registry's plug-in manager, or null.
ptui_plugin_manager* GetPluginManager();
