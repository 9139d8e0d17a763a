#include "menu/CMenuMgr.h"

#include <shellapi.h>

#include <algorithm>

#include "Sendrel.h"
#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/IDirectShareUIManager.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IPTUIAccountManager.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "utils/WebAddress.h"

namespace {

bool g_created = false;

IHVPTAppAPI* HostApi() {
    CHVPTUI* ui = GetHVPTUI();
    return ui ? ui->GetHostAPI() : nullptr;
}

// The host hears of the action before it runs.
void ReportAction(IHVPTAppAPI* host, int action) {
    host->ReportUiAction(action, Cmm::CStringT<wchar_t>());
}

void GreyCommand(HMENU menu, UINT id) {
    ::EnableMenuItem(menu, id, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
}

bool DirectShareAllowed() {
    IDirectShareUIManager* share = GetDirectShareUIManager();
    return share && share->IsDirectShareAllowed();
}

// The language sub-menu is the customization layer's to fill.
void HandLanguageMenu(HMENU menu, int position) {
    HMENU languages = ::GetSubMenu(menu, position);
    if (languages) RunHook(Hooks::LanguageMenu, &languages);
}

int LanguageOf(UINT id) {
    switch (id) {
    case 40073: return 1033;
    case 40075: return 2052;
    case 40102: return 3076;
    case 40103: return 1041;
    case 40104: return 3082;
    case 40105: return 1036;
    case 40106: return 1031;
    case 40107: return 2070;
    case 40200: return 1049;
    case 40201: return 1042;
    default: return 0;
    }
}

void ShowSettings(IHVPTAppAPI* host) {
    ReportAction(host, 5);
    if (HWND owner = GetTrayOwnerHwnd()) host->ShowSettingsWindow(owner, 0, 0);
}

void OpenHelpLink(IHVPTAppAPI* host) {
    ReportAction(host, 10);
    IHVTrayLinkSource* source = host->GetTrayLinkSource();
    IHVTrayLink* link = source ? source->GetLink() : nullptr;
    if (link) host->OpenWebPage(1, link->GetText());
}

}  // namespace

// ---- the hidden window -------------------------------------------------------------------

bool CMenuHandlerWnd::CreateHidden() {
    RECT place = ATL::CWindow::rcDefault;
    if (DuiLib::CHighDpi::IsPerMonitorDpiAwareness()) {
        const UINT dpi = DuiLib::CHighDpi::GetDpiFromRect(place);
        SetDpi(dpi);
        SetScaleFactor(DuiLib::CHighDpi::CalculateScaleFactor(dpi));
    }
    return Create(nullptr, &place, nullptr, WS_POPUP, WS_EX_TOOLWINDOW) != nullptr;
}

LRESULT CMenuHandlerWnd::OnClose(UINT, WPARAM, LPARAM, BOOL& handled) {
    ::SendMessageW(m_hWnd, WM_CANCELMODE, 0, 0);
    handled = TRUE;
    return 0;
}

LRESULT CMenuHandlerWnd::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    ::SendMessageW(m_hWnd, WM_CANCELMODE, 0, 0);
    handled = FALSE;
    return 0;
}

// ---- the manager ----------------------------------------------------------------------------

CMenuMgr::CMenuMgr() {
    EnsureWindow();
}

void CMenuMgr::EnsureWindow() {
    if (window_ && ::IsWindow(window_->m_hWnd)) return;
    delete window_;
    window_ = new CMenuHandlerWnd();
    if (!window_->CreateHidden()) {
        delete window_;
        window_ = nullptr;
    }
}

CMenuMgr::~CMenuMgr() {
    Uninit();
}

CMenuMgr& CMenuMgr::Manager() {
    static CMenuMgr manager;
    g_created = true;
    return manager;
}

CMenuMgr& CMenuMgr::GetInstance() {
    CMenuMgr& manager = Manager();
    // A module started again after Uninit gets its window back.
    manager.EnsureWindow();
    return manager;
}

CMenuMgr* CMenuMgr::Existing() {
    return g_created ? &Manager() : nullptr;
}

CMenuMgr& GetMenuMgr() {
    return CMenuMgr::GetInstance();
}

bool CMenuMgr::WasCreated() {
    return g_created;
}

HWND CMenuMgr::GetMenuWindow() const {
    return window_ && ::IsWindow(window_->m_hWnd) ? window_->m_hWnd : nullptr;
}

void CMenuMgr::CancelTrayMenu() {
    if (HWND window = GetMenuWindow()) ::SendMessageW(window, WM_CANCELMODE, 0, 0);
}

void CMenuMgr::Uninit() {
    CancelTrayMenu();
    if (!window_) return;
    if (::IsWindow(window_->m_hWnd)) window_->DestroyWindow();
    delete window_;
    window_ = nullptr;
}

void CMenuMgr::ShowTrayMenu() {
    IHVPTAppAPI* host = HostApi();
    if (!GetMenuWindow() || !host || !host->GetMyProfile()) return;
    const bool signedIn = CHVWndContainer::GetInstance().GetTopWindowState() == 1;
    HMENU menu = Sendrel::LoadMenuW(kTrayMenu);
    if (!menu) return;
    HMENU popup = signedIn ? PrepareSignedInMenu(menu) : PrepareSignedOutMenu(menu);
    const UINT chosen = popup ? Track(popup) : 0;
    if (popup) ::PostMessageW(GetMenuWindow(), WM_NULL, 0, 0);
    ::DestroyMenu(menu);
    if (popup) ExecuteTrayCommand(chosen);
}

HMENU CMenuMgr::PrepareSignedInMenu(HMENU menu) {
    HMENU popup = ::GetSubMenu(menu, 0);
    if (!popup) return nullptr;
    HandLanguageMenu(popup, 7);
    IHVPTAppAPI* host = HostApi();
    if (host->IsInMeeting()) {
        if (!host->AllowsStartDuringActivity()) GreyCommand(popup, 40015);
        GreyCommand(popup, 40108);
    }
    if (DirectShareAllowed()) GreyCommand(popup, 40108);
    ::DeleteMenu(popup, 40119, MF_BYCOMMAND);
    ::DeleteMenu(popup, 15, MF_BYPOSITION);
    ::DeleteMenu(popup, 14, MF_BYPOSITION);
    ::DeleteMenu(popup, 40032, MF_BYCOMMAND);
    ::DeleteMenu(popup, 2, MF_BYPOSITION);
    for (UINT id : {40025u, 40030u, 40005u}) ::DeleteMenu(popup, id, MF_BYCOMMAND);
    return popup;
}

HMENU CMenuMgr::PrepareSignedOutMenu(HMENU menu) {
    HMENU popup = ::GetSubMenu(menu, 1);
    if (!popup) return nullptr;
    HandLanguageMenu(popup, 6);
    IHVPTAppAPI* host = HostApi();
    ::DeleteMenu(popup, 40120, MF_BYCOMMAND);
    ::DeleteMenu(popup, 11, MF_BYPOSITION);
    IHVMyProfile* profile = host->GetMyProfile();
    if (profile && profile->RestrictsSignedOutCommand()) GreyCommand(popup, 40009);
    if (host->IsInMeeting()) {
        GreyCommand(popup, 40015);
        GreyCommand(popup, 40108);
    }
    if (DirectShareAllowed()) GreyCommand(popup, 40108);
    ::DeleteMenu(popup, 40011, MF_BYCOMMAND);
    return popup;
}

UINT CMenuMgr::Track(HMENU popup) {
    HWND window = GetMenuWindow();
    ::SetForegroundWindow(window);
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    if (!::MonitorFromPoint(cursor, MONITOR_DEFAULTTONULL)) {
        MONITORINFO info = {sizeof(info)};
        if (::GetMonitorInfoW(::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &info))
            cursor.x = std::max(info.rcWork.left, std::min(cursor.x, info.rcWork.right - 1));
    }
    return static_cast<UINT>(::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, cursor.x,
                                              cursor.y, 0, window, nullptr));
}

void CMenuMgr::ExecuteTrayCommand(UINT id) {
    IHVPTAppAPI* host = HostApi();
    if (!GetMenuWindow() || !host) return;
    IPTUIAccountManager* account = GetAccountUIManager();
    CHVPTUI* ui = GetHVPTUI();
    switch (id) {
    case 40001:
        ReportAction(host, 4);
        CHVWndContainer::GetInstance().ShowCurrentTopWindow();
        break;
    case 40004:
    case 40060: ShowSettings(host); break;
    case 40005:
    case 40011:
        if (account) account->RequestAccountTextPlain();
        break;
    case 40006:
    case 40010: CHVWndContainer::GetInstance().ShowAboutDialog(GetMainFrameHwnd()); break;
    case 40007:
    case 40017:
        if (account) account->SignOut(Cmm::CStringT<wchar_t>());
        break;
    case 40008:
    case 40012:
        ReportAction(host, 9);
        ui->RequestQuit(3);
        break;
    case 40009:
        if (account) account->BringFirstRunWindowForward();
        break;
    case 40015:
        if (IMeetingControlUIManager* meetings = GetMeetingControlUIManager()) meetings->StartMeetingDefault();
        break;
    case 40025: OpenHelpLink(host); break;
    case 40030:
        ReportAction(host, 11);
        host->OpenWebPage(2, Cmm::CStringT<wchar_t>());
        break;
    case 40032:
        ReportAction(host, 15);
        host->OpenWebPage(4, Cmm::CStringT<wchar_t>());
        break;
    case 40108:
        if (IDirectShareUIManager* share = GetDirectShareUIManager()) share->ToggleDirectShare(0);
        break;
    case 40119:
    case 40120:
        // After the menu has closed: the browser takes the foreground.
        PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, &CMenuMgr::OpenTrayLink));
        break;
    case 40121:
    case 40122:
        if (account) account->OnSignInExpired();
        break;
    default:
        if (const int language = LanguageOf(id)) ui->SwitchUILanguage(language);
        break;
    }
}

void CMenuMgr::OpenTrayLink() {
    IHVPTAppAPI* host = HostApi();
    if (!host) return;
    const Cmm::CStringT<wchar_t> link = host->GetLinkUrl();
    // The address comes from outside: only a web page is opened.
    if (link.IsEmpty() || !IsHttpAddress(link)) return;
    ::ShellExecuteW(nullptr, L"open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
