// The SIP-call plug-in manager: availability, download, install, load,
// attach and the pass-throughs to the plug-in's controller.
#include "managers/ptui_sipcall_plugin_manager_impl.h"
#include "chat/services/ChatPayloads.h"

#include "Cmm/CmmFileName.h"
#include "Cmm/QumoAppPropData.h"
#include "UIlib.h"
#include "entry/SafeLoadLibrary.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/phone/CPhonePageController.h"
#include "mainframe/main/MainFramePages.h"
#include "managers/IPTUIAccountManager.h"
#include "managers/SipcallPackage.h"
#include "notification/CNotificationCenter.h"
#include "sinks/MessengerRecords.h"
#include "registry/PTUIAccessors.h"
#include "utils/WindowsVersion.h"

namespace {

const NotifyCode kSubscribed[] = {
    NotifyCode::ModuleInit, NotifyCode::ModuleUninitEnd, NotifyCode::SignInStateChanged, NotifyCode::SignedOut,
    NotifyCode::MainWindowCreated, NotifyCode::SipPluginDetach, NotifyCode::MainPageChanged,
    NotifyCode::LayoutModeChanged, NotifyCode::BuddyDetailsChanged, NotifyCode::MyPresenceChanged,
    NotifyCode::BuddyChanged, NotifyCode::CollectVisibleContacts, NotifyCode::EmojiSetLoaded,
    NotifyCode::ApplicationExit};

std::wstring PluginFolder() { return GetExeDirectory().c_str(); }

// The host's SIP phone: the SIP-call service's phone says it is enabled.
bool IsHostSipPhoneEnabled(IHVPTAppAPI* api) {
    IHVSipCallService* service = api ? api->GetSipCallService() : nullptr;
    IHVSipPhone* phone = service ? service->GetSipPhone() : nullptr;
    return phone && phone->IsSipPhoneEnabled() != 0;
}

void WriteLaunchedProperty(const wchar_t* value) {
    if (IQumoAppPropData* store = Cmm::GetQumoAppPropData())
        store->WriteValue(L"com.qumo.launched.sipcall", value, L"Update", 0);
}

bool SameId(const wchar_t* answer, const Cmm::CStringT<wchar_t>& pending) {
    return answer && !pending.IsEmpty() && pending == answer;
}

}  // namespace

ptui_sipcall_plugin_manager_impl::ptui_sipcall_plugin_manager_impl() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : kSubscribed) centre.Subscribe(code, this);
}

ptui_sipcall_plugin_manager_impl::~ptui_sipcall_plugin_manager_impl() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    Detach();
    // The controller is released before its code goes away.
    ReleaseController();
    // A download still on its way ends with the module.
    if (!download_.cabinetPath.IsEmpty()) DeleteFileW(download_.cabinetPath.c_str());
    if (library_) FreeLibrary(library_);
    library_ = nullptr;
}

bool ptui_sipcall_plugin_manager_impl::IsDownloadNeeded() {
    const std::wstring folder = PluginFolder();
    if (IsUnderProgramFilesX86(folder)) return false;
    return !AreSipcallFilesPresent(folder);
}

int ptui_sipcall_plugin_manager_impl::IsPluginUIPresent() {
    return IsSipcallFilePresent(PluginFolder() + kSipcallUILibrary) ? 1 : 0;
}

int ptui_sipcall_plugin_manager_impl::IsSipPhoneUsable() {
    IHVPTAppAPI* api = ::GetHostAppAPI();
    const bool usable = ReadyController() && IsHostSipPhoneEnabled(api);
    int answer = usable ? 1 : 0;
    if (PassThrough5()) {
        IHVSipCallService* service = api ? api->GetSipCallService() : nullptr;
        IHVSipPhone* phone = service ? service->GetSipPhone() : nullptr;
        answer = usable && phone && phone->GetAccountState() == 4 ? 1 : 0;
    }
    if (!answer && api) {
        IHVSipCallService* service = api->GetSipCallService();
        answer = service ? service->QueryProvisioning(1) : 0;
    }
    return answer;
}

void ptui_sipcall_plugin_manager_impl::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    ptui_plugin_sipcall_controller* ready = ReadyController();
    switch (code) {
    case NotifyCode::SignInStateChanged:
        if (data == 0) CheckAvailability();
        else if (controller_) controller_->OnAccountChanged(0, 0);
        break;
    case NotifyCode::SignedOut:
        if (controller_) controller_->OnAccountChanged(0, 0);
        download_.sink = nullptr;
        Detach();
        break;
    case NotifyCode::SipPluginDetach: Detach(); break;
    case NotifyCode::ApplicationExit:
        if (controller_) controller_->OnExit();
        break;
    case NotifyCode::MyPresenceChanged:
        if (ready) ready->OnNotice103();
        break;
    case NotifyCode::BuddyDetailsChanged: {
        const auto* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value);
        if (ready && record && !record->first.IsEmpty()) ready->OnNoticeText(record->first.c_str());
        break;
    }
    case NotifyCode::BuddyChanged:
        if (const auto* id = ReadRecord<NotifyCode::BuddyChanged>(data, value); ready && id) ready->OnNoticeData(id);
        break;
    case NotifyCode::EmojiSetLoaded:
        if (ready) ready->OnEmojiSetLoaded();
        break;
    case NotifyCode::CollectVisibleContacts: {
        auto* list = ReadRecordToFill<NotifyCode::CollectVisibleContacts>(data);
        if (!controller_ || !list) break;
        for (int i = 0; const wchar_t* entry = controller_->GetEntry(i); ++i) {
            Cmm::CStringT<wchar_t> text(entry);
            bool known = false;
            for (const auto& have : *list) known = known || have == text;
            if (!known) list->push_back(text);
        }
        break;
    }
    case NotifyCode::MainPageChanged:
        if (controller_) controller_->OnPageChanged(GetCurrentPage(), GetPreviousPage());
        break;
    case NotifyCode::LayoutModeChanged:
        if (controller_) controller_->OnLayoutModeChanged(IsDefaultLayoutMode());
        break;
    default: break;  // 262, 266, 272
    }
}

void ptui_sipcall_plugin_manager_impl::CheckAvailability() {
    IHVPTAppAPI* api = ::GetHostAppAPI();
    if (!api || !api->IsMessengerEnabled()) return;
    if (!IsHostSipPhoneEnabled(api)) {
        WriteLaunchedProperty(L"0");
        return;
    }
    download_.sink = this;
    if (!IsDownloadNeeded() && IsPluginUIPresent()) {
        TryStartPlugin();
        return;
    }
    // An install under the 32-bit program-files folder is never patched by
    // download, not even when the UI library is missing.
    if (!IsDownloadNeeded()) return;
    if (download_.sink && !download_.packageRequested && download_.downloadRequestId.IsEmpty() &&
        RequestPackageAddress())
        download_.packageRequested = 1;
}

int ptui_sipcall_plugin_manager_impl::RequestPackageAddress() {
    IHVPTAppAPI* api = ::GetHostAppAPI();
    IHVWebService* web = api ? api->GetWebService() : nullptr;
    Cmm::CStringT<wchar_t> id;
    if (!web || !web->RequestWebData(4, id)) return 0;
    packageRequestId_ = id;
    return 1;
}

int ptui_sipcall_plugin_manager_impl::OnPackageAddress(INT_PTR, const wchar_t* address, INT_PTR,
                                                       const wchar_t* requestId, INT_PTR failed) {
    if (!SameId(requestId, packageRequestId_)) return 0;
    packageRequestId_.Empty();
    download_.packageRequested = 0;
    // After the module's Uninit (no host API) nothing more is fetched.
    if (!::GetHostAppAPI()) return 0;
    if (failed || !address || !*address) {
        if (download_.sink) download_.sink->OnDownloadResult(0, 0, 0);
        return 0;
    }
    if (!download_.sink || !download_.downloadRequestId.IsEmpty()) return 0;
    WriteLaunchedProperty(L"1");
    Cmm::CFileName cabinet;
    if (!cabinet.MakeTemp(L"qSipCab")) return 0;
    download_.cabinetPath = cabinet;
    download_.ResetProgress();
    Cmm::CStringT<wchar_t> id;
    if (!download_.sink->StartDownload(address, download_.cabinetPath, &download_, id)) {
        DeleteFileW(download_.cabinetPath.c_str());
        return 0;
    }
    download_.downloadRequestId = id;
    downloadRequestId_ = id;
    return 1;
}

int ptui_sipcall_plugin_manager_impl::StartDownload(const Cmm::CStringT<wchar_t>& address,
                                                    const Cmm::CStringT<wchar_t>& path,
                                                    HV_webservice::IQPAdvDownloadingProgress* progress,
                                                    Cmm::CStringT<wchar_t>& requestId) {
    IHVPTAppAPI* api = ::GetHostAppAPI();
    IHVWebService* web = api ? api->GetWebService() : nullptr;
    return web ? web->DownloadFile(address, path, 1, progress, requestId, 0) : 0;
}

int ptui_sipcall_plugin_manager_impl::OnPackageDownloaded(const wchar_t* requestId, INT_PTR, INT_PTR failed) {
    if (!SameId(requestId, downloadRequestId_)) return 0;
    downloadRequestId_.Empty();
    download_.downloadRequestId.Empty();
    const Cmm::CStringT<wchar_t> cabinet = download_.cabinetPath;
    download_.cabinetPath.Empty();
    // Installed only from a verified package; the cabinet never stays.
    // After the module's Uninit (no host API) nothing is installed.
    const bool ok = !failed && ::GetHostAppAPI() && InstallPackage(cabinet);
    if (!ok) DeleteFileW(cabinet.c_str());
    if (download_.sink) download_.sink->OnDownloadResult(0, ok ? 1 : 0, 0);
    return ok ? 1 : 0;
}

bool ptui_sipcall_plugin_manager_impl::InstallPackage(const Cmm::CStringT<wchar_t>& cabinet) {
    if (cabinet.IsEmpty()) return false;
    return InstallSipcallPackage(cabinet.c_str(), PluginFolder(), VQ_PUBLISHER_NAME);
}

void ptui_sipcall_plugin_manager_impl::OnDownloadResult(int, int succeeded, int) {
    if (succeeded) TryStartPlugin();
}

void ptui_sipcall_plugin_manager_impl::TryStartPlugin() {
    if (controller_ && controller_->IsReady()) return;
    if (IsDownloadNeeded() || !IsPluginUIPresent()) return;
    IHVPTAppAPI* api = ::GetHostAppAPI();
    if (!IsHostSipPhoneEnabled(api) || api->GetSipAccountText().IsEmpty() || !IsSignedIn()) return;
    AttachView();
    if (controller_) controller_->OnAccountChanged(IsSignedIn(), 0);
}

ptui_plugin_sipcall_controller* ptui_sipcall_plugin_manager_impl::GetOrCreateController() {
    if (controller_) return controller_;
    if (!library_) library_ = SafeLoadLibrary((PluginFolder() + kSipcallUILibrary).c_str());
    if (!library_) return nullptr;
    auto create = reinterpret_cast<PFN_CreateController>(GetProcAddress(library_, "CreateController"));
    if (!create) return nullptr;
    controller_ = create();
    if (!controller_) return nullptr;
    controller_->SetSink(this);
    if (!controller_->Init()) {
        controller_->SetSink(nullptr);
        auto destroy = reinterpret_cast<PFN_DestroyController>(GetProcAddress(library_, "DestroyController"));
        if (destroy) destroy(&controller_);
        controller_ = nullptr;
    }
    return controller_;
}

DuiLib::CContainerUI* ptui_sipcall_plugin_manager_impl::PhonePageContainer() const {
    HWND window = GetMainFrameHwnd();
    CMainFrameController* frame = GetMainFrameController();
    if (!window || !::IsWindow(window) || !frame) return nullptr;
    auto* page = dynamic_cast<CPhonePageController*>(frame->FindChild(4));
    return page ? page->GetPluginContainer() : nullptr;
}

bool ptui_sipcall_plugin_manager_impl::AttachView() {
    DuiLib::CPaintManagerUI* paint = GetMainPaintManager();
    DuiLib::CContainerUI* container = PhonePageContainer();
    if (!paint || !container || container->GetCount() > 0) return false;
    ptui_plugin_sipcall_controller* controller = GetOrCreateController();
    if (!controller) return false;
    DuiLib::CControlUI* view = controller->CreateView(paint);
    if (!controller->AttachView(view)) {
        if (view) controller->DestroyView(view);
        ReleaseController();
        return false;
    }
    container->Add(view);
    view_ = view;
    controller->OnViewAttached(view);
    paint->NeedUpdate();
    CNotificationCenter::GetInstance().Post(NotifyCode::SipPluginViewAttached, 1, 0);
    return true;
}

void ptui_sipcall_plugin_manager_impl::Detach() {
    DuiLib::CContainerUI* container = PhonePageContainer();
    if (view_ && container && container->GetItemIndex(view_) >= 0) {
        if (controller_) controller_->OnViewDetaching(view_);
        container->Remove(view_, true);
        if (controller_) {
            controller_->OnViewDetached(view_);
            controller_->DestroyView(view_);
        }
        CNotificationCenter::GetInstance().Post(NotifyCode::SipPluginViewAttached, 0, 0);
    }
    // Without the page the view went with the main window.
    view_ = nullptr;
    ReleaseController();
}

void ptui_sipcall_plugin_manager_impl::ReleaseController() {
    if (!controller_) return;
    controller_->Uninit();
    controller_->SetSink(nullptr);
    auto destroy = library_ ? reinterpret_cast<PFN_DestroyController>(GetProcAddress(library_, "DestroyController"))
                            : nullptr;
    if (destroy) destroy(&controller_);
    controller_ = nullptr;
}

ptui_plugin_sipcall_controller* ptui_sipcall_plugin_manager_impl::ReadyController() const {
    return controller_ && controller_->IsReady() ? controller_ : nullptr;
}

int ptui_sipcall_plugin_manager_impl::OnSipRecord(UINT_PTR value, const void* record) {
    auto* sip = static_cast<const tagHVSipPluginRecord*>(record);
    if (sip && !sip->text.IsEmpty()) TryStartPlugin();
    ptui_plugin_sipcall_controller* ready = ReadyController();
    return ready ? ready->OnSipRecord(value, record) : 0;
}

int ptui_sipcall_plugin_manager_impl::SetCallState(int type) {
    static const unsigned char kStates[] = {1, 0, 2, 3, 4, 5};
    if (type < 0 || type > 5) return 0;
    ptui_plugin_sipcall_controller* ready = ReadyController();
    return ready ? ready->SetCallState(kStates[type]) : 0;
}

void ptui_sipcall_plugin_manager_impl::ForwardHostEvent(int a, int b, int c, int d) {
    if (controller_) controller_->OnHostEvent(a, b, c, d);
}

void ptui_sipcall_plugin_manager_impl::ForwardMainFrameMessage(HWND window, UINT message, WPARAM wParam,
                                                               LPARAM lParam) {
    if (controller_) controller_->OnMainFrameMessage(window, message, wParam, lParam);
}
