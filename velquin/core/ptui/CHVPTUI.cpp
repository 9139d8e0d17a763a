#include "ptui/CHVPTUI.h"

#include <new>

#include "Cmm/CmmCommandLine.h"
#include "Cmm/CmmMessageQueue.h"
#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "menus/CAcceleratorMgr.h"
#include "entry/ModuleResources.h"
#include "host/ICmmConfMgrAPI.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "managers/IPTUIMeetingManager.h"
#include "menu/CMenuMgr.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "notify/CNotificationSettingsHelper.h"
#include "notify/CNotifyIconMgr.h"
#include "notify/InComingCallMgr.h"
#include "ptui/JumpList.h"
#include "ptui/ScreenReaderTexts.h"
#include "registry/CPTUIManager.h"
#include "services/MainUIServices.h"
#include "utils/WindowsVersion.h"

namespace {
CHVPTUI* g_hvptui = nullptr;
Cmm::ICmmMessageQueueService* g_messageQueue = nullptr;
}  // namespace

CHVPTUI* GetHVPTUI() {
    return g_hvptui;
}

Cmm::ICmmMessageQueueService* GetModuleMessageQueueService() {
    return g_messageQueue;
}

CHVPTUI::CHVPTUI() {
    g_hvptui = this;
    reserved_ = new (std::nothrow) char;
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.SetWindow(CNotificationCenter::CreateNotifyWindow(GetModuleInstance()));
    RegisterNotifications();
    CMethodInvokeManager invokeWindow(GetModuleInstance());
    GetMethodInvokeWnd() = invokeWindow.Window();
    if (!g_ptuiManager) g_ptuiManager = new (std::nothrow) CPTUIManager();
    CacheRegistryManagers();
    runningEvent_ = CreateEventW(nullptr, TRUE, FALSE, kPtuiRunningEventName);
}

int CHVPTUI::CacheRegistryManagers() {
    registry_ = g_ptuiManager;
    if (!registry_) return 0;
    // The reading stops at the first manager that is missing.
    if (!(chatManager_ = registry_->GetChatUIManager())) return 0;
    if (!(accountManager_ = registry_->GetAccountUIManager())) return 0;
    accountManager2_ = accountManager_;
    if (!(meetingManager_ = registry_->GetMeetingUIManager())) return 0;
    void* subManagers[5] = {meetingManager_->GetMeetingControlUIManager(), meetingManager_->GetMeetingListUIManager(),
                            meetingManager_->GetMeetingScheduleUIManager(), meetingManager_->GetDirectShareUIManager(),
                            meetingManager_->GetRecordingControlUIManager()};
    for (int i = 0; i < 5; ++i) {
        if (!(meetingSubManagers_[i] = subManagers[i])) return 0;
    }
    return 1;
}

CHVPTUI::~CHVPTUI() {
    hostApi_ = nullptr;
    confApi_ = nullptr;
    chatManager_ = nullptr;
    accountManager_ = accountManager2_ = nullptr;
    meetingManager_ = nullptr;
    for (void*& p : meetingSubManagers_) p = nullptr;
    registry_ = nullptr;
    delete g_ptuiManager;
    g_ptuiManager = nullptr;
    g_hvptui = nullptr;
    ForgetShortcuts();
    DestroyMethodInvokeWnd(GetMethodInvokeWnd());
    CNotificationCenter::GetInstance().Unsubscribe(this);
    CNotificationCenter::GetInstance().Shutdown();
    fileRecords_.clear();
    delete reserved_;
    reserved_ = nullptr;
    if (IsWindows7OrGreater() && !StartedWithActionArgument()) DeleteJumpList();
    if (runningEvent_) {
        ResetEvent(runningEvent_);
        CloseHandle(runningEvent_);
        runningEvent_ = nullptr;
    }
    KillTimerOf(exitTimer_);
    KillTimerOf(connectionTimer_);
}

void CHVPTUI::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::InvitationArrived, NotifyCode::ProxySettingsRequested,
             NotifyCode::CloseSessionWindows}) centre.Subscribe(code, this);
}

void CHVPTUI::Init() {
    Cmm::ICmmMessageQueueService* service = CmmMQ_GetService();
    g_messageQueue = service;
    if (!service) return;
    exitState_ = 0;
    ConnectHostApplication(service);
    ConnectMeetingProcess(service);
    if (registry_) {
        registry_->SetHostAppAPI(hostApi_);
        PTUIManagerSendInitNotifications(registry_);
    }
    if (Cmm::CommandLine::ForCurrentProcess()->GetSwitchValueASCII("action") == "uploadCrashDump") return;
    trayManager_ = new (std::nothrow) CNotifyIconMgr();
    if (trayManager_) trayManager_->Init();
    RunHook(Hooks::ModuleInit, this);
    // A manager an earlier main UI object left behind (its shutdown never
    // ran) would still list that run's calls, and a headset button would
    // answer them: every start begins with a manager of its own.
    DeleteInComingCallMgr();
    if (InComingCallMgr* calls = CreateInComingCallMgr()) calls->CreateDeviceHost();
    CHVWndContainer::GetInstance().Init();
    GetNotificationSettingsHelper();
    SetScreenReaderTexts();
    if (IsWindows7OrGreater()) {
        SetProcessAppUserModelId();
        if (!StartedWithActionArgument()) BuildJumpList();
    }
}

void CHVPTUI::ConnectHostApplication(Cmm::ICmmMessageQueueService* service) {
    hostApi_ = dynamic_cast<IHVPTAppAPI*>(service->FindClient(HV_CLIENT_PTAPP));
    if (!hostApi_) return;
    hostApi_->SetSink(this);
    hostApi_->SetUILanguage(GetLocaleNameFromLangId(uiLanguage_));
    if (WTL::CMessageLoop* loop = hostApi_->GetMessageLoop()) loop->AddMessageFilter(this);
}

void CHVPTUI::ConnectMeetingProcess(Cmm::ICmmMessageQueueService* service) {
    confApi_ = dynamic_cast<ICmmConfMgrAPI*>(service->FindClient(HV_CLIENT_CONFAPP));
    if (confApi_) confApi_->SetDeviceSink(this);
}

void CHVPTUI::SetProcessAppUserModelId() {
    using SetAppIdFn = HRESULT(WINAPI*)(PCWSTR);
    HMODULE shell = LoadLibraryW(L"Shell32.dll");
    if (!shell) return;
    auto setAppId = reinterpret_cast<SetAppIdFn>(
        reinterpret_cast<void*>(GetProcAddress(shell, "SetCurrentProcessExplicitAppUserModelID")));
    if (setAppId) setAppId(kAppUserModelId);
    FreeLibrary(shell);
}

void CHVPTUI::ForgetShortcuts() {
    CAcceleratorMgr& shortcuts = GetAcceleratorMgr();
    if (shortcuts.GetObserver() == static_cast<qpref::IPolicyUpdateObserver*>(this)) shortcuts.Stop();
}

void CHVPTUI::Uninit() {
    StopExitWait();
    // The shortcuts' hot keys belong to the main window, and the policy
    // store must not keep this object as the shortcuts' observer.
    ForgetShortcuts();
    CHVWndContainer::GetInstance().Uninit();
    if (trayManager_) {
        trayManager_->Uninit();
        delete trayManager_;
        trayManager_ = nullptr;
    }
    if (CMenuMgr* menus = CMenuMgr::Existing()) menus->Uninit();
    if (InComingCallMgr* calls = GetInComingCallMgr()) calls->DestroyDeviceHost();
    DeleteInComingCallMgr();
    if (registry_) {
        PTUIManagerSendUninitNotifications(registry_);
        registry_->SetHostAppAPI(nullptr);
    }
    if (hostApi_) {
        if (WTL::CMessageLoop* loop = hostApi_->GetMessageLoop()) loop->RemoveMessageFilter(this);
    }
}

void CHVPTUI::OnNotification(NotifyCode code, UINT_PTR, INT_PTR value) {
    switch (code) {
    case NotifyCode::CloseSessionWindows: CHVWndContainer::GetInstance().CloseSessionWindows(); break;
    case NotifyCode::InvitationArrived: ShowInviteFromPending(value); break;
    case NotifyCode::ProxySettingsRequested: ShowProxySettingsFromPending(); break;
    default: break;
    }
}

int CHVPTUI::OnQueryNotification(NotifyCode, UINT_PTR, INT_PTR) {
    return 0;
}
