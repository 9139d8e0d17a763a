#include "mainframe/main/CMainFrameController.h"

#include <new>

#include "CTabBarUI.h"
#include "UIlib.h"
#include "chat/page/CChatPageController.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "container/CHVWndContainer.h"
#include "contacts/CContactsPageController.h"
#include "controls/CNewAvatarUI.h"
#include "custom/CustomizationHooks.h"
#include "host/IHVPTAppAPI.h"
#include "managers/IPTUIAccountManager.h"
#include "managers/IPTUIContactsManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "mainframe/phone/CPhonePageController.h"
#include "mainframe/main/MainFramePages.h"
#include "mainframe/main/MainFrameSystem.h"
#include "mainframe/home/CHomePageController.h"
#include "meetings/page/CMeetingsPageController.h"
#include "menus/CMainMenuController.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchDetailController.h"
#include "search/CSearchWindowController.h"
#include "CRichEditUI.h"
#include "search/quick/CSearchWindow.h"
#include "bases/IPTUIControllerManager.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "utils/UIWindowUtils.h"
#include "utils/WebServiceRequest.h"
#include "utils/WindowsVersion.h"
#include "windows/CNewTipXWndMgr.h"
#include "managers/ptui_plugin_manager.h"
#include "chat/services/CChatUIManager.h"
#include "notify/CToasterManager.h"

DuiLib::CControlUI* CreateMainFrameCommonControl(LPCTSTR className);

namespace {

using Text = Cmm::CStringT<wchar_t>;

constexpr NotifyCode kSubscribedCodes[] = {
    NotifyCode::LayoutModeChanged, NotifyCode::ModuleUninitBegin, NotifyCode::MyAvatarChanged,
    NotifyCode::AccountInfoChanged, NotifyCode::SignInStateChanged, NotifyCode::SignedOut,
    NotifyCode::MessengerDisconnected, NotifyCode::MessengerConnectionChanged, NotifyCode::MyPresenceChanged,
    NotifyCode::MainPageChanged, NotifyCode::MeetingStateChanged, NotifyCode::MeetingWindowsClosed,
    NotifyCode::UnreadChanged, NotifyCode::UnreadRefreshRequested, NotifyCode::SessionReloaded,
    NotifyCode::UserDataLoaded, NotifyCode::MinimizeRequested, NotifyCode::MeetingControlsSettingChanged,
    NotifyCode::SessionError, NotifyCode::SettingsLoaded, NotifyCode::ApplicationExit,
    NotifyCode::ShowMainPage, NotifyCode::SearchDetailShown, NotifyCode::SipPluginViewAttached,
    NotifyCode::AccountLimitsChanged, NotifyCode::AccountLimitsRenewed, NotifyCode::ChatScaleChanged};
constexpr int kWideMinWidth = 651;
constexpr int kSearchDetailWidth = 900;
constexpr int kSearchDetailMinWidth = 655;

struct PageClass {
    const wchar_t* className;
    int32_t id;
};
constexpr PageClass kPageClasses[] = {{L"HomePanel", 2},     {L"ChatPanel", 3},     {L"PhonePanel", 4},
                                      {L"MettingsPanel", 5}, {L"ContactsPanel", 6}, {L"SearchDetailView", 10833}};

bool IsPage(INT_PTR page) { return page >= 1 && page <= 5; }

// Whether the forced-narrow hook (hook 20, point 167) lets the wide layout be
// used: it answers 0 to keep the frame narrow.
bool HookAllowsWide() {
    int value = 1;
    RunHook(Hooks::ChatEnabled, &value);
    return value != 0;
}

int LogicalClientWidth(CMainFrameWindow* window) {
    RECT client = {};
    ::GetClientRect(window->GetHWND(), &client);
    return DuiLib::CHighDpi::ToLogic(client.right - client.left, window);
}

ptui_sipcall_plugin_manager* PhonePlugin() { return GetSipcallPluginManager(); }

bool IsPhoneFeatureAvailable() {
    ptui_sipcall_plugin_manager* plugin = PhonePlugin();
    return plugin && plugin->IsSipPhoneUsable() != 0;
}

}  // namespace

int CMainFrameDataSource::GetLayoutMode() {
    CMainFrameDataModel* model = GetDataModel2();
    return model ? model->GetLayoutMode() : 0;
}

bool CMainFrameDataSource::GetSavedFrameRect(int wide, RECT& rect) {
    CMainFrameDataModel* model = GetDataModel2();
    return model && model->GetFrameRect(rect, wide);
}

CMainFrameController::CMainFrameController() : CPTUIControllerBase(nullptr, 1) { RegisterNotifications(); }

CMainFrameController::~CMainFrameController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    KillTimer(idleTimer_);
    KillTimer(lockTimer_);
    KillTimer(secondTimer_);
    KillTimer(unreadTimer_);
    DestroyMainFrame();
}

void CMainFrameController::RegisterNotifications() {
    for (NotifyCode code : kSubscribedCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void CMainFrameController::KillTimer(UINT_PTR& timer) {
    if (timer) Cmm::KillThreadTimer(timer);
    timer = 0;
}

CPTUIControllerBase* CMainFrameController::GetOrCreateChildController(int32_t id) {
    if (CPTUIControllerBase* child = FindChild(id)) return child;
    CPTUIControllerBase* child = nullptr;
    switch (id) {
    case kHomePageChildId: child = new (std::nothrow) CHomePageController(this); break;
    case kChatPageChildId: child = new (std::nothrow) CChatPageController(this); break;
    case kPhonePageChildId: child = new (std::nothrow) CPhonePageController(this); break;
    case kMeetingsPageChildId: child = new (std::nothrow) CMeetingsPageController(this); break;
    case kContactsPageChildId: child = new (std::nothrow) CContactsPageController(this); break;
    case kSearchDetailChildId: child = new (std::nothrow) CSearchDetailController(this); break;
    default: return nullptr;
    }
    if (!child) return nullptr;
    if (!AddChild(child)) {
        delete child;
        return nullptr;
    }
    return child;
}

void* CMainFrameController::CreateView(DuiLib::CPaintManagerUI*) {
    if (!window_) {
        window_ = new (std::nothrow) CMainFrameWindow();
        ownsWindow_ = window_ != nullptr;
    }
    if (window_) window_->BindController(this, this, this);
    return window_;
}

void CMainFrameController::SetMainFrameWindow(CMainFrameWindow* window) {
    if (ownsWindow_ && window_ && window_ != window) DestroyMainFrame();
    window_ = window;
    ownsWindow_ = false;
}

DuiLib::CControlUI* CMainFrameController::CreateControlEx(LPCTSTR className, DuiLib::CMarkupNode*) {
    if (!className) return nullptr;
    for (const PageClass& page : kPageClasses) {
        if (wcscmp(className, page.className) != 0) continue;
        CPTUIControllerBase* child = GetOrCreateChildController(page.id);
        if (!child || !window_) return nullptr;
        return static_cast<DuiLib::CControlUI*>(child->CreateView(window_->GetPaintManager()));
    }
    return CreateMainFrameCommonControl(className);
}

void CMainFrameController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) {
    switch (code) {
    case NotifyCode::SignInStateChanged:
        if (data == 0) OnSignedIn();
        break;
    case NotifyCode::UserDataLoaded: OnChatReset(); break;
    case NotifyCode::SignedOut: OnSignedOut(); break;
    case NotifyCode::ApplicationExit: SaveFrameState(); break;
    case NotifyCode::AccountInfoChanged: RefreshAccountView(); break;
    case NotifyCode::MyAvatarChanged: RefreshAvatarPicture(); break;
    case NotifyCode::UnreadChanged:
    case NotifyCode::SessionReloaded:
    case NotifyCode::UnreadRefreshRequested: ScheduleUnreadRefresh(); break;
    case NotifyCode::MeetingWindowsClosed: CloseReminderToasts(GetToasterList()); break;
    case NotifyCode::MeetingStateChanged: OnMeetingStateChanged(); break;
    case NotifyCode::MessengerDisconnected: OnMessengerDisconnected(); break;
    case NotifyCode::MessengerConnectionChanged: OnMessengerConnected(data); break;
    case NotifyCode::MyPresenceChanged: RefreshPresence(); break;
    case NotifyCode::AccountLimitsChanged:
    case NotifyCode::AccountLimitsRenewed:
        KillTimer(idleTimer_);
        RestartIdleCheck();
        break;
    case NotifyCode::MinimizeRequested:
        if (window_) MinimizeForRequest(data);
        break;
    case NotifyCode::SessionError: OnSessionError(data); break;
    case NotifyCode::SipPluginViewAttached:
        RefreshAvatar();
        UpdateTabs();
        if (data && IsPhoneFeatureAvailable()) CNotificationCenter::GetInstance().Post(NotifyCode::UnreadChanged, 0, 0);
        break;
    case NotifyCode::ModuleUninitBegin:
        shutDown_ = true;
        DestroyMainFrame();
        break;
    case NotifyCode::SettingsLoaded: ApplyLoadedSettings(); break;
    case NotifyCode::MainPageChanged: OnCurrentPageChanged(static_cast<int>(data)); break;
    case NotifyCode::LayoutModeChanged:
        if (window_) OnLayoutModeChanged(static_cast<int>(data));
        break;
    case NotifyCode::ShowMainPage: ShowOnPage(static_cast<int>(static_cast<INT_PTR>(data))); break;
    case NotifyCode::SearchDetailShown: EnsureSearchDetailWidth(); break;
    case NotifyCode::MeetingControlsSettingChanged: RefreshMeetingsPage(); break;
    case NotifyCode::ChatScaleChanged:
        // The docked-out conversations re-apply the chat font scale; the
        // conversation panel's own controls come with the conversation view.
        if (auto* chat = dynamic_cast<CChatUIManager*>(GetChatUIManager())) chat->RefreshDockedWindows();
        break;
    default: break;
    }
}

// ---- Pages and layout ------------------------------------------------------

void CMainFrameController::OnTabSelected(int index) {
    if (index == -1 || !window_ || index < 0 || index > 4) return;
    const int page = index + 1;
    SetMainFrameCurrentPage(page);
    if (page == MainFramePage::Meetings) SendWebServiceRequest(0, 9, 38, 61, {});
}

void CMainFrameController::OnCurrentPageChanged(int page) {
    if (window_ && window_->IsWindow()) {
        CMainFrameDataModel* model = GetDataModel2();
        if (model && model->GetPreviousPage() == MainFramePage::Chat) window_->RememberChatInputFocus(false);
        window_->SelectPageContainer(page);
        window_->SelectPageTab(page);
        window_->RestoreChatInputFocus();
        UpdatePhoneTip(page);
    }
}

void CMainFrameController::UpdatePhoneTip(int page) {
    IPTUIContactsManager* contacts = GetContactsUIManager();
    ptui_sipcall_plugin_manager* plugin = PhonePlugin();
    if (contacts && plugin) contacts->ShowContactsTip(page == MainFramePage::Phone && plugin->IsPhoneSetUp() == 0 ? 1 : 0);
}

void CMainFrameController::RefreshMeetingsPage() {
    if (!window_ || !window_->IsWindow()) return;
    if (CMeetingsPageController* meetings = GetMeetingsPageController()) meetings->RefreshRowLooks();
    // The direct-share UI manager's refresh comes with that manager.
}

void CMainFrameController::ShowOnPage(int page) {
    if (!IsPage(page)) return;
    ShowMainFrame();
    if (GetMainFrameModelCurrentPage() != page) SetMainFrameCurrentPage(page);
}

void CMainFrameController::OnLayoutModeChanged(int mode) {
    RECT restored = {};
    CMainFrameDataModel* model = GetDataModel2();
    if (saveRectOnLayoutChange_ && model && window_->GetRestoredRect(restored)) model->SetFrameRect(restored, !mode);
    if (!window_->IsWindow()) return;
    window_->ApplyLayoutStyle(mode != 0);
    window_->ApplyLayoutTabBar(mode != 0);
    window_->LayoutSearchBox();
    window_->MoveToSavedLayoutRect();
    ::UpdateWindow(window_->GetHWND());
}

void CMainFrameController::UpdateLayoutModeFromSize() {
    CMainFrameDataModel* model = GetDataModel2();
    if (!window_ || !window_->IsWindow() || !model) return;
    int wide = LogicalClientWidth(window_) >= kWideMinWidth ? 1 : 0;
    if (!HookAllowsWide()) wide = 0;
    if (wide == model->GetLayoutMode()) return;
    RECT dragged = {};
    ::GetWindowRect(window_->GetHWND(), &dragged);
    saveRectOnLayoutChange_ = 0;
    model->SetFrameRect(dragged, wide);
    model->SetLayoutMode(wide);
    saveRectOnLayoutChange_ = 1;
}

void CMainFrameController::ApplyLoadedSettings() {
    if (CMainFrameDataModel* model = GetDataModel2()) model->LoadSettings();
    if (!HookAllowsWide()) SetMainFrameLayoutMode(0);
}

void CMainFrameController::EnsureSearchDetailWidth() {
    if (!window_ || !window_->IsWindow() || GetMainFrameLayoutMode() == 0) return;
    if (LogicalClientWidth(window_) > kSearchDetailWidth - 1) return;
    RECT client = {};
    ::GetClientRect(window_->GetHWND(), &client);
    const SIZE size = window_->ClientToWindowSize(DuiLib::CHighDpi::ToPixel(kSearchDetailWidth, window_),
                                                   client.bottom - client.top, false);
    window_->SetWindowPos(0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMainFrameController::SaveFrameState() {
    CMainFrameDataModel* model = GetDataModel2();
    RECT restored = {};
    if (model && window_ && window_->GetRestoredRect(restored)) model->SetFrameRect(restored, model->GetLayoutMode());
    if (model) model->SaveSettings();
    if (IPTUIContactsManager* contacts = GetContactsUIManager()) contacts->ShowContactsTip(0);
}

// ---- Showing and hiding -----------------------------------------------------

bool CMainFrameController::ShowMainFrame() {
    if (!window_ || !window_->IsWindow()) return false;
    HWND hwnd = window_->GetHWND();
    if (!window_->IsPlaced()) {
        RECT saved = {};
        const int layout = GetMainFrameLayoutMode();
        if (!GetSavedFrameRect(layout, saved)) saved = RECT{};
        window_->PlaceWindow(saved, layout);
    }
    if (!::IsWindowVisible(hwnd)) ::ShowWindow(hwnd, SW_SHOW);
    else if (::IsIconic(hwnd)) ::ShowWindow(hwnd, SW_RESTORE);
    ::SetForegroundWindow(hwnd);
    ForceForegroundWindow(hwnd, true);
    return true;
}

bool CMainFrameController::HideMainFrame() {
    HWND hwnd = GetMainFrameHwnd();
    if (!hwnd || !::IsWindowVisible(hwnd)) return false;
    ::ShowWindow(hwnd, SW_HIDE);
    return true;
}

bool CMainFrameController::MinimizeMainFrame() {
    HWND hwnd = GetMainFrameHwnd();
    if (!hwnd || !::IsWindowVisible(hwnd)) return false;
    ::ShowWindow(hwnd, SW_MINIMIZE);
    return true;
}

bool CMainFrameController::RestoreMainFrame() {
    HWND hwnd = GetMainFrameHwnd();
    if (!hwnd || !::IsWindowVisible(hwnd)) return false;
    if (::IsIconic(hwnd)) ::ShowWindow(hwnd, SW_RESTORE);
    ForceForegroundWindow(hwnd, true);
    return true;
}

bool CMainFrameController::ShowMainFrameMinimized() {
    HWND hwnd = GetMainFrameHwnd();
    if (!hwnd || ::IsWindowVisible(hwnd)) return false;
    ::ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    return true;
}

bool CMainFrameController::CreateMainFrameWindow() {
    // After the registry's shutdown (264) a late sign-in event opens nothing.
    if (shutDown_) return false;
    if (!window_) CreateView(nullptr);
    if (!window_) return false;
    if (!window_->IsWindow()) {
        window_->Create(nullptr, LoadResString(8015).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0, 0, 0);
    }
    return window_->IsWindow() != FALSE;
}

bool CMainFrameController::OpenMainFrame() {
    if (!CreateMainFrameWindow()) return false;
    ApplyMeetingLayeredStyle();
    if (!GetHostAppAPI()) return false;
    const int layout = GetMainFrameLayoutMode();
    if (!window_->IsPlaced()) {
        RECT saved = {};
        if (!GetSavedFrameRect(layout, saved)) saved = RECT{};
        window_->PlaceWindow(saved, layout);
    }
    if (skipFirstLayout_) {
        skipFirstLayout_ = 0;
    } else {
        saveRectOnLayoutChange_ = 0;
        CNotificationCenter::GetInstance().Send(NotifyCode::LayoutModeChanged, static_cast<UINT_PTR>(layout), 0);
        saveRectOnLayoutChange_ = 1;
    }
    if (stayHidden_) return false;
    HWND hwnd = window_->GetHWND();
    if (!::IsWindowVisible(hwnd)) ::ShowWindow(hwnd, SW_SHOW);
    else if (::IsIconic(hwnd)) ::ShowWindow(hwnd, SW_RESTORE);
    IHVMeetingInterface* meeting = GetHostAppAPI()->GetMeetingInterface();
    if (meeting && meeting->GetMeetingState() != 0) ::ShowWindow(hwnd, SW_SHOWMINIMIZED);
    else ForceForegroundWindow(hwnd, false);
    CheckPendingRecordingPrompt();
    return true;
}

void CMainFrameController::MinimizeForRequest(UINT_PTR data) {
    HWND hwnd = GetMainFrameHwnd();
    if (!hwnd) return;
    if (data == 1) {
        if (!::IsIconic(hwnd)) restoreAfterMinimise_ = 1;
        ::SendMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else {
        if (restoreAfterMinimise_) ::SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        restoreAfterMinimise_ = 0;
    }
}

void CMainFrameController::DestroyMainFrame() {
    if (window_ && ownsWindow_) {
        if (window_->IsWindow()) window_->DestroyWindow();
        delete window_;
    }
    window_ = nullptr;
    ownsWindow_ = false;
    // The phone page's container went with the window; a new window makes
    // a new page.
    RemoveChild(4);
    KillTimer(idleTimer_);
    sessionStartMs_ = 0;
    KillTimer(lockTimer_);
}

bool CMainFrameController::IsSearchDetailViewVisible() const { return window_ && window_->IsSearchDetailVisible(); }

void CMainFrameController::ClearMainFrameSearchBox() {
    if (window_) window_->ClearSearchBox();
}

bool CMainFrameController::HasAvatarDisplayName() const {
    CNewAvatarUI* avatar = window_ ? window_->GetAvatar() : nullptr;
    return avatar && !avatar->GetDisplayName().IsEmpty();
}

void CMainFrameController::ShowSearchDetail(bool show, int mode, const Text& text) {
    if (window_ && window_->IsWindow()) {
        if (show) SetMainFrameLayoutMode(1);
        window_->SetSearchDetailVisible(text, show, mode);
    }
    ptui_sipcall_plugin_manager* plugin = PhonePlugin();
    if (plugin && GetMainFrameModelCurrentPage() == MainFramePage::Phone) plugin->SetSearchDetailShown(show);
}

void CMainFrameController::SwitchTab(bool forward) {
    if (window_ && window_->IsWindow()) window_->MoveTabFocus(forward);
}

// ---- Window messages ---------------------------------------------------------

bool CMainFrameController::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    bool consumed = false;
    switch (message) {
    case WM_CREATE:
    case WM_DESTROY: inSizeMove_ = 0; break;
    case WM_ENTERSIZEMOVE: inSizeMove_ = 1; break;
    case WM_EXITSIZEMOVE: inSizeMove_ = 0; break;
    case WM_SIZE:
        if (inSizeMove_) UpdateLayoutModeFromSize();
        if (wParam == SIZE_RESTORED) CNotificationCenter::GetInstance().Send(NotifyCode::MainWindowShown, 0, 0);
        break;
    case WM_SIZING:
        result = window_ ? ClampSizingRect(wParam, reinterpret_cast<RECT*>(lParam)) : 0;
        break;
    case WM_CLOSE:
        OnCloseRequested();
        result = 0;
        consumed = true;
        break;
    case WM_NCACTIVATE:
        if (wParam == 1) CNotificationCenter::GetInstance().Send(NotifyCode::MainWindowShown, 0, 0);
        break;
    case WM_SHOWWINDOW:
        CNotificationCenter::GetInstance().Send(wParam ? NotifyCode::MainWindowShown : NotifyCode::MainWindowHidden,
                                                0, 0);
        break;
    default: break;
    }
    // The SIP-call plug-in sees every main-frame message.
    if (ptui_plugin_manager* plugins = GetPluginManager()) {
        plugins->ForwardMainFrameMessage(GetMainFrameHwnd(), message, wParam, lParam);
    }
    return consumed;
}

void CMainFrameController::OnCloseRequested() {
    IHVPTAppAPI* api = GetHostAppAPI();
    if (api && window_) {
        auto* options = dynamic_cast<IHostMainFrameOptions*>(api);
        if (options && options->IsHideOnCloseEnabled()) HideMainFrame();
        else MinimizeMainFrame();
    }
    CNotificationCenter::GetInstance().Send(NotifyCode::MainWindowHidden, 0, 0);
}

LRESULT CMainFrameController::ClampSizingRect(WPARAM edge, RECT* rect) {
    if (!window_ || !rect || !window_->IsSearchDetailVisible()) return 0;
    const SIZE minimum = window_->ClientToWindowSize(kSearchDetailMinWidth, 0, true);
    if (rect->right - rect->left >= minimum.cx) return 0;
    switch (edge) {
    case WMSZ_LEFT: case WMSZ_TOPLEFT: case WMSZ_BOTTOMLEFT: rect->left = rect->right - minimum.cx; break;
    case WMSZ_RIGHT: case WMSZ_TOPRIGHT: case WMSZ_BOTTOMRIGHT: rect->right = rect->left + minimum.cx; break;
    default: break;
    }
    return 0;
}

// ---- Event-handler operations -----------------------------------------------

void CMainFrameController::ShowAvatarMenu(int x) {
    POINT anchor = {};
    if (!window_ || !window_->GetAvatarMenuAnchor(anchor)) return;
    ShowMainMenu(GetMenuController(), GetMainFrameHwnd(), anchor, x);
}

void CMainFrameController::OnSearchBoxTextChanged(const Text& text) {
    EnsureQuickSearchPopup();
    if (CSearchWindowController* search = GetSearchWindowController()) search->OnSearchTextChanged(text);
}

CSearchWindow* CMainFrameController::EnsureQuickSearchPopup() {
    CSearchWindowController* search = GetSearchWindowController();
    auto* edit = window_ ? dynamic_cast<DuiLib::CRichEditUI*>(window_->GetSearchBox()) : nullptr;
    if (!search || !edit || !window_->IsWindow()) return nullptr;
    search->CreateView(nullptr);
    CSearchWindow* popup = search->GetPopup();
    if (!popup || !CSearchWindow::CreateBelowEdit(edit, popup, window_->GetHWND())) return nullptr;
    return popup;
}

void CMainFrameController::ShowQuickSearchPopup() {
    CSearchWindow* popup = EnsureQuickSearchPopup();
    if (popup && !popup->IsShown()) popup->ShowBelowEdit();
}

void CMainFrameController::OpenMeetingsPageItem(INT_PTR x, INT_PTR y) {
    if (CMeetingsPageController* meetings = GetMeetingsPageController())
        meetings->TrackRecordingMenu({static_cast<LONG>(x), static_cast<LONG>(y)});
}

void CMainFrameController::RelayoutFloatingWindows() {
    CNewTipXWndMgr::GetInstance().RelayoutTips(true);
    CHVWndContainer::GetInstance().RepositionProfileCard(Text(), true);
}

CSearchWindowController* GetSearchWindowController() {
    IPTUIControllerManager* manager = GetControllerManager();
    return manager ? manager->GetSearchWindowController() : nullptr;
}

CMeetingsPageController* GetMeetingsPageController() {
    CMainFrameController* frame = GetMainFrameController();
    return frame ? dynamic_cast<CMeetingsPageController*>(frame->FindChild(kMeetingsPageChildId)) : nullptr;
}
