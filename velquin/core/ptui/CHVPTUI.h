#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "atl/WtlMessageLoop.h"
#include "notification/INotifcationHandler.h"
#include "sinks/ICmmDeviceUIAPI.h"
#include "sinks/IHVPTAppSink.h"
#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerCallbacks.h"

class CPTUIManager;
class IHVPTAppAPI;
class ICmmConfMgrAPI;
class CNotifyIconMgr;
class IPTUIChatManager;
class IPTUIAccountManager;
class IPTUIMeetingManager;
namespace Cmm {
class ICmmMessageQueueService;
}

// The module's central object: the one implementation of every host sink,
// the holder of the host's interfaces and the owner of start-up, shutdown
// and exit. It is constructed as part of the module client. UI thread only.
class CHVPTUI : public IHVPTAppSink,
                public Cmm::CTimerProc,
                public ICmmDeviceUIAPI,
                public INotifcationHandler,
                public ns_qumo_messager::IQumoMessengerUI,
                public WTL::CMessageFilter,
                public ns_qumo_messager::SearchMgrUICallBack,
                public ns_qumo_messager::AsynReadGroupMemberUICallback,
                public ns_qumo_messager::IQumoPublicRoomSearchSink,
                public qpref::IPolicyUpdateObserver,
                public ns_qumo_messager::ThreadDataUI {
public:
    // Creates the hidden windows of the notification centre and the deferred
    // calls and the UI-manager registry.
    CHVPTUI();
    ~CHVPTUI() override;
    CHVPTUI(const CHVPTUI&) = delete;
    CHVPTUI& operator=(const CHVPTUI&) = delete;

    // The main UI object's own operations that follow the host sink's (the
    // bodies that are empty here are filled with the sinks).
    virtual int GetHostMeetingState() { return 0; }
    virtual int IsSipPluginIdle() { return 0; }
    virtual int GetSipPluginState() { return 0; }
    virtual void OnSignStateChanged(int32_t /*signedOutFlag*/) {}
    virtual void OnSessionValue(int32_t /*value*/) {}
    virtual void OnSignedOut(int32_t /*reason*/) {}
    virtual void OnConnectionLost(int32_t /*value*/) {}
    virtual void OnConnectionValue(int32_t /*value*/) {}
    virtual void OnConnectionData(UINT_PTR /*data*/) {}
    virtual void StoreRoomRequest(const RoomRequestRecord& /*record*/) {}
    virtual void LoadRoomRequest(RoomRequestRecord& /*record*/) {}
    virtual void NotifyRoomRequestStatus(const RoomRequestRecord& /*record*/) {}

    // A user decision taken in a dialog. `value` is pointer-sized: for some
    // codes it carries a pointer. The commands are handled with the sinks;
    // until then nothing happens.
    virtual void OnDlgCommand(int code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text, int option) {
        (void)code, (void)value, (void)text, (void)option;
    }

    // Second-stage start-up, after the UI language is chosen.
    void Init();
    // First stage of shutdown.
    void Uninit();

    // WTL::CMessageFilter: keyboard pre-filter; non-zero when handled.
    BOOL PreTranslateMessage(MSG* message) override;
    // Cmm::CTimerProc: the connection and exit timers.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // INotifcationHandler: codes 19, 70 and 86.
    void RegisterNotifications() override;
    void OnNotification(int code, UINT_PTR data, INT_PTR value) override;
    int OnQueryNotification(int code, UINT_PTR data, INT_PTR value) override;

    // A user or the host asks to quit; `reason` goes to the host as text.
    void RequestQuit(int reason);
    // Exits now, or starts the exit wait when a handler of 260 holds it back.
    void TryExit();
    // True when every handler of 260 answers 0.
    bool CanExit();
    bool IsExitPending() const;
    // 1 when the wait runs (or already ran); 0 when its timer cannot start.
    int StartExitWait();
    void StopExitWait();
    // The final exit: records the end time, sends 18, withdraws, quits.
    void ExitApplication();

    IHVPTAppAPI* GetHostAPI() const { return hostApi_; }
    ICmmConfMgrAPI* GetConfMgrAPI() const { return confApi_; }
    CPTUIManager* GetRegistry() const { return registry_; }
    int GetUILanguage() const { return uiLanguage_; }
    void SetUILanguage(int language) { uiLanguage_ = language; }
    int GetExitState() const { return exitState_; }
    UINT_PTR GetExitTimer() const { return exitTimer_; }
    CNotifyIconMgr* GetNotifyIconMgr() const { return trayManager_; }
    // The named running event (manual reset).
    HANDLE GetRunningEvent() const { return runningEvent_; }

private:
    void ConnectHostApplication(Cmm::ICmmMessageQueueService* service);
    void ConnectMeetingProcess(Cmm::ICmmMessageQueueService* service);
    void SetProcessAppUserModelId();
    void CacheRegistryManagers();
    bool HandleNavigationKeys(MSG* message);
    bool HandleMainFrameTabKeys(MSG* message);
    bool HandleZoomKeys(MSG* message);

    Cmm::CStringT<char> hostTexts_[8];
    CPTUIManager* registry_ = nullptr;
    IPTUIChatManager* chatManager_ = nullptr;
    IPTUIAccountManager* accountManager_ = nullptr;
    IPTUIAccountManager* accountManager2_ = nullptr;
    IPTUIMeetingManager* meetingManager_ = nullptr;
    void* meetingSubManagers_[5] = {};
    IHVPTAppAPI* hostApi_ = nullptr;
    ICmmConfMgrAPI* confApi_ = nullptr;
    CNotifyIconMgr* trayManager_ = nullptr;
    UINT_PTR connectionTimer_ = 0;
    Cmm::CStringT<wchar_t> pendingInviteText_;
    int32_t pendingInviteA_ = 0;
    int32_t pendingInviteB_ = 0;
    int32_t pendingInviteKind_ = 0;
    Cmm::CStringT<wchar_t> pendingProxyText_;
    int32_t pendingProxyValue_ = 0;
    Cmm::CStringT<wchar_t> pendingProxyDetail_;
    Cmm::CStringT<wchar_t> updateText_;
    int32_t updateFlag_ = 0;
    std::vector<FileRecord> fileRecords_;
    int uiLanguage_ = 1033;
    int exitState_ = 0;
    UINT_PTR exitTimer_ = 0;
    uint32_t exitStart_ = 0;
    Cmm::CStringT<wchar_t> publicRoomSearchKey_;
    char* reserved_ = nullptr;
    HANDLE runningEvent_ = nullptr;
    int geographicId_ = -1;
    std::vector<Cmm::CStringT<wchar_t>> networkNames_;
    int64_t networkNamesRefreshed_ = 0;
};

// The one main UI object, null outside its life.
CHVPTUI* GetHVPTUI();
// The message-queue service CHVPTUI::Init found, or null.
Cmm::ICmmMessageQueueService* GetModuleMessageQueueService();
