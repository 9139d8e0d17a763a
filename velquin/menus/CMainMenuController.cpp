#include "menus/CMainMenuController.h"

#include "CHighDpi.h"
#include "CListUI.h"
#include "CPaintManagerUI.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "custom/CustomizationHooks.h"
#include "custom/HookPoints.h"
#include "host/IHVPTAppAPI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "mainframe/main/MainFramePages.h"
#include "managers/IPTUIAccountManager.h"
#include "menus/CMainSubMenus.h"
#include "menus/list/CMenuListControls.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/WebServiceRequest.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

constexpr int kTellOthersPage = 4;
constexpr int kTryTopFeaturesPage = 18;
constexpr int kUserTypeLinkPage = 19;
// The account-type tooltip: its text and link, width and gap above the button.
constexpr int kUserTypeTooltipText = 41000;
constexpr int kUserTypeTooltipLink = 41001;
constexpr int kUserTypeTooltipWidth = 240;
constexpr int kUserTypeTooltipGap = 3;
constexpr int kSubMenuWidth = 190;
constexpr int kSubMenuLeftGap = 180;

Text Trimmed(Text text) {
    text.Trim();
    return text;
}

Text FormatLogin(int id, const Text& name) {
    Text out;
    out.Format(LoadResString(id).c_str(), name.c_str());
    return out;
}

}  // namespace

CMainMenuController::CMainMenuController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kMainMenuControllerId) {
    RegisterNotifications();
    ReloadPersonalNote();
}

CMainMenuController::~CMainMenuController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    DropMethodInvokes(this);
    KillTimerOf(hoverTimer_);
    KillTimerOf(tooltipTimer_);
    // The sub-menus are owned by this window: they go first.
    DestroyChildren();
    if (window_) {
        if (window_->IsWindow()) window_->DestroyWindow();
        delete window_;
        window_ = nullptr;
    }
}

CPTUIControllerBase* CMainMenuController::GetOrCreateChildController(int32_t id) {
    if (CPTUIControllerBase* child = FindChild(id)) return child;
    CPTUIControllerBase* child = nullptr;
    if (id == kDndSubMenuControllerId) child = new CDndSubMenuController(this);
    else if (id == kHelpSubMenuControllerId) child = new CHelpSubMenuController(this);
    else return nullptr;
    if (!AddChild(child)) {
        delete child;
        return nullptr;
    }
    return child;
}

CSubMenuController* CMainMenuController::GetSubMenu(int32_t id) { return dynamic_cast<CSubMenuController*>(FindChild(id)); }

void* CMainMenuController::CreateView(DuiLib::CPaintManagerUI*) {
    if (!window_) window_ = new CMainMenuWnd();
    window_->Bind(this, this, this);
    return GetMenuView();
}

void* CMainMenuController::GetView() { return GetMenuView(); }

CPTUIViewBase* CMainMenuController::GetMenuView() { return window_ ? static_cast<CPTUIViewBase*>(window_) : nullptr; }

bool CMainMenuController::IsMenuOpen() const { return window_ && window_->IsWindow() && window_->IsWindowVisible(); }

int CMainMenuController::Show(HWND parent, POINT anchor, int selectionMode) {
    if (!window_) CreateView(nullptr);
    if (!window_) return 0;
    if (IsMenuOpen()) return 1;
    OpenMenuWindow(window_, parent, anchor);
    if (!window_->IsWindow()) return 1;
    if (DuiLib::CListUI* list = window_->GetMenuList()) {
        if (selectionMode == 0 || selectionMode == 1) {
            const int row = list->GetNextItem(selectionMode == 0);
            if (row >= 0) list->SelectItem(row, false, true);
        }
    }
    return 1;
}

void CMainMenuController::Close() {
    if (window_ && window_->IsWindow()) window_->Close();
}

// ---- Initialization ----------------------------------------------------------

void CMainMenuController::OnInitMenu() {
    if (!window_ || !window_->IsWindow()) return;
    IHVPTAppAPI* host = GetHostAppAPI();
    window_->InitMenuControls();
    window_->SetPaidLook(host && host->IsPaidAccount());
    const CMainFrameDataModel* model = dynamic_cast<CMainFrameDataModel*>(GetDataModel2());
    CMainFrameDataModel* data = const_cast<CMainFrameDataModel*>(model);
    window_->SetSwitchViewText(LoadResString(!data || data->GetLayoutMode() != 0 ? 20003 : 20002),
                               data ? data->GetText() : Text());
    RunHook(Hooks::MainMenuBuilt, static_cast<CMenuWndBase*>(window_));
    RefreshUserInfo();
    RefreshDndStatus();
    RefreshOptOut();
    const int helpState = host ? host->GetHelpPolicyState() : 0;
    if (DuiLib::CControlUI* help = window_->Find(L"ele_help")) help->SetVisible(helpState != 1);
    RunHook(Hooks::MainMenuHelpRow, static_cast<CMenuWndBase*>(window_));
    DuiLib::CControlUI* profile = window_->Find(L"ele_my_profile");
    DuiLib::CControlUI* help = window_->Find(L"ele_help");
    if (helpState == 1) {
        if (profile) profile->SetVisible(false);
        if (help) help->SetBorderSize(RECT{0, 1, 0, 0});
    } else {
        if (profile) {
            profile->SetVisible(true);
            profile->SetBorderSize(RECT{0, 1, 0, 0});
        }
        if (help) help->SetBorderSize(RECT{0, 0, 0, 0});
        if (DuiLib::CControlUI* upgrade = window_->Find(L"ele_upgrade_to_pro"))
            upgrade->SetVisible(!(host && host->IsPaidAccount()));
        CMainFrameController* frame = GetMainFrameController();
        const Text text = LoadResString(frame && frame->HasAvatarDisplayName() ? 6146 : 6161);
        if (DuiLib::CControlUI* label = window_->Find(L"lb_my_profile")) label->SetText(text.c_str());
        if (profile) SetAccDisplayName(profile, text);
    }
    RunHook(Hooks::MainMenuEntries, static_cast<CMenuWndBase*>(window_));
    if (DuiLib::CControlUI* tell = window_->Find(L"ele_tell_others")) tell->SetVisible(host && host->GetLoginType() == 0);
    window_->UpdateSize();
}

void CMainMenuController::RefreshUserInfo() {
    if (!window_) return;
    IHVPTAppAPI* host = GetHostAppAPI();
    if (host) {
        window_->SetUserName(host->GetMyDisplayName(), host->IsPaidAccount() != 0, host->HasSecondAccountFlag() != 0);
        const int login = host->GetLoginType();
        if (login >= 21 && login <= 23) {
            const Text name = host->GetAccountLoginName();
            window_->SetUserMail(name.IsEmpty() ? LoadResString(20185 + (login - 21))
                                                : FormatLogin(20191 + (login - 21), name));
        } else {
            const Text mail = host->GetAccountEmail();
            if (!mail.IsEmpty()) window_->SetUserMail(mail);
        }
    }
    if (host && host->IsMessengerEnabled()) {
        window_->ShowImEntries(true);
        if (GetHostMessenger() && !cachedNote_.IsEmpty()) window_->ShowPersonalNote(cachedNote_);
    } else {
        window_->ShowImEntries(false);
    }
    if (IPTUIIMPresenceManager* presence = GetChatSubManager1()) {
        ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
        window_->SetOwnPresenceState(messenger ? presence->GetPresenceState(messenger->GetMyself()) : 0);
    }
}

void CMainMenuController::RefreshDndStatus() {
    if (!window_) return;
    ISessionService* settings = GetChatSubManager2();
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    const bool active = settings && (settings->IsSnoozeActive() || settings->IsInDndPeriod());
    const Text time = active && presence ? presence->GetSnoozeRemainingText() : Text();
    const Text period = settings && settings->IsDndScheduleOn() && presence ? presence->GetDndPeriodText() : Text();
    window_->SetDndTexts(period, time, active);
}

void CMainMenuController::RefreshOptOut() {
    if (!window_ || !window_->IsWindow() || !GetSipcallPluginManager()) return;
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return;
    const int flags = host->GetOptOutFlags();
    CHVPTUI* ui = GetHVPTUI();
    const bool visible = (flags & 2) && host->IsOptOutAllowed() && ui && ui->GetSipPluginState() != 0;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    window_->SetOptOutRow(visible, (flags & 1) != 0, messenger && messenger->IsMessengerReady());
}

bool CMainMenuController::SetOptOut(bool state) {
    IHVPTAppAPI* host = GetHostAppAPI();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!host || !messenger || !messenger->IsMessengerReady() || !host->IsOptOutAllowed()) return false;
    if (((host->GetOptOutFlags() & 1) != 0) == state) return false;
    return host->SetOptOutOption(1, 0, state ? 1 : 0, 0, 0) == 0;
}

int CMainMenuController::OnPluginOperation(const int* record) {
    if (!record || record[0] != 1 || record[1] != 0) return 0;
    RefreshOptOut();
    if (window_ && window_->IsWindow()) window_->UpdateSize();
    return 1;
}

// ---- Personal note -----------------------------------------------------------

void CMainMenuController::ReloadPersonalNote() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostBuddy* me = messenger ? messenger->GetMyself() : nullptr;
    if (me) cachedNote_ = me->GetPersonalNote();
}

void CMainMenuController::OnPersonalNoteFocus(bool gotFocus) {
    if (!window_) return;
    if (gotFocus) {
        noteAtFocus_ = Trimmed(window_->GetPersonalNoteText());
        return;
    }
    if (!GetHostAppAPI()) return;
    const Text text = Trimmed(window_->GetPersonalNoteText());
    if (text == noteAtFocus_) return;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger) return;
    noteAtFocus_ = text;
    if (messenger->SetPersonalNote(text, noteRequest_)) {
        window_->ShowPersonalNote(text);
        cachedNote_ = text;
    }
}

void CMainMenuController::ClearPersonalNote() {
    cachedNote_ = Text();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (messenger && messenger->SetPersonalNote(cachedNote_, noteRequest_) && window_) {
        window_->ShowPersonalNote(cachedNote_);
        noteAtFocus_ = Text();
    }
    if (window_) window_->FocusPersonalNote(true);
}

// ---- View events -------------------------------------------------------------

void CMainMenuController::OnViewEvent(int kind, int32_t code, INT_PTR value, BOOL* result) {
    switch (kind) {
    case kViewEventInit: OnInitMenu(); return;
    case kViewEventValueChanged:
        if (code == 22) {
            const bool done = SetOptOut(value != 0);
            if (result) *result = done ? TRUE : FALSE;
        }
        return;
    case kViewEventMouseEnter:
    case kViewEventMouseLeave:
        pointerInside_ = kind == kViewEventMouseEnter;
        if (pointerInside_) ShowUserTypeTooltip();
        SetTimerOn(tooltipTimer_, kTooltipDelayMs, this);
        return;
    case kViewEventCommand: break;
    default: return;
    }
    if (code != 19 && code != 76 && code != 90) Close();
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    void (CMainMenuController::*action)() = nullptr;
    switch (code) {
    case 16:
    case 17:
        if (presence) {
            presence->EndDoNotDisturb();
            presence->SetMyPresence(code == 16 ? 3 : 1);
        }
        return;
    case 19: OnPersonalNoteFocus(value != 0); return;
    case 76: ClearPersonalNote(); return;
    case 90: KillTimerOf(tooltipTimer_); return;
    case 2: action = &CMainMenuController::DoSettings; break;
    case 3: action = &CMainMenuController::DoSwitchView; break;
    case 4:
    case 20: action = &CMainMenuController::DoMyProfile; break;
    case 5: action = &CMainMenuController::DoTryTopFeatures; break;
    case 7: action = &CMainMenuController::DoCheckUpdates; break;
    case 9: action = &CMainMenuController::DoSignOut; break;
    case 18: action = &CMainMenuController::DoSwitchAccount; break;
    case 21: action = &CMainMenuController::DoTellOthers; break;
    default: return;
    }
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, action));
}

void CMainMenuController::DoSettings() {
    if (IHVPTAppAPI* host = GetHostAppAPI()) {
        host->PrepareSettings();
        host->ShowSettingsWindow(GetTrayOwnerHwnd(), 0, 0);
    }
}

void CMainMenuController::DoSwitchView() {
    if (CMainFrameController* frame = GetMainFrameController()) SetMainFrameLayoutMode(frame->GetLayoutMode() ? 0 : 1);
}

void CMainMenuController::DoMyProfile() {
    if (IPTUIAccountManager* account = GetAccountUIManager()) account->ShowMyProfile();
}

void CMainMenuController::DoTryTopFeatures() {
    if (IHVPTAppAPI* host = GetHostAppAPI()) host->OpenWebPage(kTryTopFeaturesPage, Text());
    SendWebServiceRequest(1, 8, 4, 62, {});
}

void CMainMenuController::DoCheckUpdates() {
    if (IPTUIAccountManager* account = GetAccountUIManager()) account->CheckForUpdates();
}

void CMainMenuController::DoSignOut() {
    if (IPTUIAccountManager* account = GetAccountUIManager()) account->SignOut(Text());
}

void CMainMenuController::DoSwitchAccount() {
    if (IPTUIAccountManager* account = GetAccountUIManager()) account->SwitchAccount();
}

void CMainMenuController::DoTellOthers() {
    if (IHVPTAppAPI* host = GetHostAppAPI()) host->OpenWebPage(kTellOthersPage, Text());
}

// ---- Sub-menus ---------------------------------------------------------------

bool CMainMenuController::IsSubMenuVisible(int32_t id) {
    CSubMenuController* sub = GetSubMenu(id);
    return sub && sub->IsMenuVisible();
}

void CMainMenuController::CloseSubMenu(int32_t id) {
    if (CSubMenuController* sub = GetSubMenu(id)) sub->Close();
}

POINT CMainMenuController::SubMenuPosition(POINT anchor) {
    RECT rect = {};
    window_->GetWindowRectHdpi(&rect);
    const int width = rect.right - rect.left;
    MONITORINFO info = {sizeof(info)};
    HMONITOR monitor = ::MonitorFromWindow(window_->GetHWND(), MONITOR_DEFAULTTONEAREST);
    if (!monitor || !::GetMonitorInfoW(monitor, &info)) return anchor;
    RECT screen = info.rcMonitor;
    DuiLib::CHighDpi::ToLogic(screen, window_);
    if (anchor.x + kSubMenuWidth < screen.right) return anchor;
    POINT left = {anchor.x - width - kSubMenuLeftGap, anchor.y};
    if (left.x < screen.left) left.x = screen.left;
    return left;
}

void CMainMenuController::ShowSubMenu(int32_t id, POINT anchor) {
    auto* sub = dynamic_cast<CSubMenuController*>(GetOrCreateChildController(id));
    if (!sub || !window_ || !window_->IsWindow() || !window_->GetPaintManager()) return;
    KillTimerOf(hoverTimer_);
    sub->Show(window_->GetPaintManager()->GetPaintWindow(), SubMenuPosition(anchor), this);
}

void CMainMenuController::CloseAllSubMenus() {
    CloseSubMenu(kDndSubMenuControllerId);
    CloseSubMenu(kHelpSubMenuControllerId);
}

HWND CMainMenuController::GetSubMenuHwnd(int32_t id) {
    CSubMenuController* sub = GetSubMenu(id);
    return sub ? sub->GetMenuHwnd() : nullptr;
}

void CMainMenuController::SelectSubMenuItem(int32_t id, bool forward) {
    if (CSubMenuController* sub = GetSubMenu(id)) {
        sub->ClearItemHover();
        sub->SelectItem(forward);
    }
}

void CMainMenuController::ActivateSubMenuSelection(int32_t id) {
    if (CSubMenuController* sub = GetSubMenu(id)) sub->ActivateSelectedItem();
}

bool CMainMenuController::IsMenuTooltipWindow(HWND window) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    const HWND tooltip = container.GetTooltipHwnd();
    if (!tooltip || !container.IsTooltipVisible() || !window_ || !window_->GetPaintManager()) return false;
    return ::GetParent(tooltip) == window_->GetPaintManager()->GetPaintWindow() && tooltip == window;
}

void CMainMenuController::SetSubMenuHoverTimer(bool on) {
    KillTimerOf(hoverTimer_);
    if (on) SetTimerOn(hoverTimer_, kHoverDelayMs, this);
}

bool CMainMenuController::OnListKey(UINT key, int row) {
    if (!window_) return true;
    const bool onDnd = window_->IsRowNamed(row, L"ele_dnd");
    const bool onHelp = window_->IsRowNamed(row, L"ele_help");
    const int32_t sub = onDnd ? kDndSubMenuControllerId : kHelpSubMenuControllerId;
    const bool onOptOut = window_->IsRowNamed(row, L"ele_opt_out");
    POINT anchor = {};
    switch (key) {
    case VK_RETURN:
    case VK_SPACE:
        if (onDnd || onHelp) {
            if (IsSubMenuVisible(sub)) {
                ActivateSubMenuSelection(sub);
            } else if (window_->GetRowAnchor(anchor)) {
                ShowSubMenu(sub, anchor);
                SelectSubMenuItem(sub, true);
            }
        } else if (window_->IsRowNamed(row, L"ele_personal_note")) {
            window_->FocusPersonalNote(true);
        } else if (onOptOut && key == VK_SPACE) {
            // Space applies the option as a click does.
            return SetOptOut(!window_->IsOptOutChecked());
        }
        return true;
    case VK_ESCAPE:
        window_->OnDialogCancel();
        return true;
    case VK_LEFT:
        if (IsSubMenuVisible(kDndSubMenuControllerId) || IsSubMenuVisible(kHelpSubMenuControllerId)) {
            CloseAllSubMenus();
            return true;
        }
        if (onOptOut) return SetOptOut(false);
        return true;
    case VK_RIGHT:
        if (onDnd || onHelp) {
            if (!IsSubMenuVisible(sub) && window_->GetRowAnchor(anchor)) {
                ShowSubMenu(sub, anchor);
                SelectSubMenuItem(sub, true);
            }
            return false;
        }
        if (onOptOut) return SetOptOut(true);
        return true;
    case VK_UP:
    case VK_DOWN:
        window_->ClearItemHover();
        if ((onDnd || onHelp) && IsSubMenuVisible(sub)) {
            SelectSubMenuItem(sub, key == VK_DOWN);
            return false;
        }
        return true;
    default: return true;
    }
}

LRESULT CMainMenuController::PreHandleMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
    if (message == WM_KILLFOCUS) {
        handled = TRUE;
        const HWND next = reinterpret_cast<HWND>(wParam);
        const bool keep = next && window_ &&
                          (next == window_->GetHWND() || next == GetSubMenuHwnd(kDndSubMenuControllerId) ||
                           next == GetSubMenuHwnd(kHelpSubMenuControllerId));
        if (!keep) Close();
        return 0;
    }
    if (message == WM_KEYDOWN) {
        handled = TRUE;
        if (window_) OnListKey(static_cast<UINT>(wParam), window_->GetCurSel());
        return 0;
    }
    return 0;
}

// ---- Timers and tooltip --------------------------------------------------------

void CMainMenuController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == hoverTimer_ && hoverTimer_) {
        KillTimerOf(hoverTimer_);
        if (!window_ || !window_->IsWindow()) return;
        const int row = window_->GetCurSel();
        int32_t id = 0;
        if (window_->IsRowNamed(row, L"ele_dnd") && !IsSubMenuVisible(kDndSubMenuControllerId))
            id = kDndSubMenuControllerId;
        else if (window_->IsRowNamed(row, L"ele_help") && !IsSubMenuVisible(kHelpSubMenuControllerId))
            id = kHelpSubMenuControllerId;
        POINT anchor = {};
        if (id && window_->GetRowAnchor(anchor)) ShowSubMenu(id, anchor);
        return;
    }
    if (timerId == tooltipTimer_ && tooltipTimer_) {
        KillTimerOf(tooltipTimer_);
        if (pointerInside_) return;
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        const HWND tooltip = container.GetTooltipHwnd();
        if (!IsMenuTooltipWindow(tooltip)) return;
        RECT rect = {};
        POINT cursor = {};
        ::GetWindowRect(tooltip, &rect);
        if (::GetCursorPos(&cursor) && ::PtInRect(&rect, cursor)) {
            SetTimerOn(tooltipTimer_, kTooltipDelayMs, this);
            return;
        }
        if (::GetFocus() == tooltip && window_) ::SetFocus(window_->GetHWND());
        container.CloseTooltip();
    }
}

void CMainMenuController::ShowUserTypeTooltip() {
    if (!window_ || !window_->IsWindow() || !window_->IsWindowVisible()) return;
    DuiLib::CControlUI* button = window_->UserTypeButton();
    if (!button || !button->IsVisible()) return;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    // Already up for this menu: the pointer came back from the tooltip.
    if (IsMenuTooltipWindow(container.GetTooltipHwnd())) return;
    container.ShowTooltip(button, LoadResString(kUserTypeTooltipText), kUserTypeTooltipWidth, kUserTypeTooltipGap, 1,
                          LoadResString(kUserTypeTooltipLink), 0, this);
}

void CMainMenuController::OnTooltipLinkClicked() {
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, &CMainMenuController::DoTooltipLink));
}

void CMainMenuController::DoTooltipLink() {
    Close();
    if (IHVPTAppAPI* host = GetHostAppAPI()) host->OpenWebPage(kUserTypeLinkPage, Text());
}

void CMainMenuController::OnTooltipFocusLost(HWND window) {
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke<HWND>(this, &CMainMenuController::DoCloseUnless, window));
}

void CMainMenuController::DoCloseUnless(HWND window) {
    if (!window_ || !window_->IsWindow()) return;
    if (window == window_->GetHWND() || window == GetSubMenuHwnd(kDndSubMenuControllerId) ||
        window == GetSubMenuHwnd(kHelpSubMenuControllerId))
        return;
    Close();
}

// ---- Notifications -------------------------------------------------------------

void CMainMenuController::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::PersonalNoteAnswer, NotifyCode::AccountInfoChanged,
                            NotifyCode::MyPresenceChanged, NotifyCode::MessengerConnectionChanged})
        centre.Subscribe(code, this);
}

void CMainMenuController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::AccountInfoChanged:
    case NotifyCode::MyPresenceChanged: ReloadPersonalNote(); break;
    case NotifyCode::MessengerConnectionChanged: RefreshOptOut(); break;
    case NotifyCode::PersonalNoteAnswer: {
        const auto* text = ReadRecord<NotifyCode::PersonalNoteAnswer>(data, value);
        if (!text || noteRequest_.IsEmpty() || noteRequest_.CompareNoCase(text->GetString()) != 0) break;
        noteRequest_ = Text();
        if (ReadNumber<NotifyCode::PersonalNoteAnswer>(data, value) != 0) cachedNote_ = Text();
        break;
    }
    default: break;
    }
}
