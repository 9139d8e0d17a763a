#include "menus/CMainSubMenus.h"

#include "CLabelUI.h"
#include "CListUI.h"
#include "UIlib.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "custom/HookPoints.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/IPTUIAccountManager.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"

namespace {

const SubMenuEntry kDndEntries[] = {
    {L"ele_turn_off", L"lb_turn_off", 10786, 13, 0},
    {L"ele_20_minutes", L"lb_20_minute", 10787, 14, 1},
    {L"ele_1_hour", L"lb_1_hour", 10788, 14, 2},
    {L"ele_2_hours", L"lb_2_hour", 10789, 14, 3},
    {L"ele_4_hours", L"lb_4_hour", 10790, 14, 4},
    {L"ele_8_hours", L"lb_8_hour", 10791, 14, 5},
    {L"ele_24_hours", L"lb_24_hour", 20006, 14, 6},
    {L"ele_dnd_period", L"lb_dnd_period_title", 10792, 15, 0},
};

const SubMenuEntry kHelpEntries[] = {
    {L"ele_about_qumo", L"lb_about_qumo", 33140, 8, 0},
    {L"ele_help_center", L"lb_help_center", 20151, 88, 0},
    {L"ele_report_a_problem", L"lb_report_a_problem", 20152, 89, 0},
};

constexpr int kSnoozeMinutes[] = {20, 60, 120, 240, 480, 1440};
constexpr int kDndSettingsPage = 13;

}  // namespace

// ---- CEntrySubMenuWnd -------------------------------------------------------

void CEntrySubMenuWnd::OnInitWindow() {
    if (auto* handler = GetEventHandler()) handler->OnViewEvent(kViewEventInit, 0, 0, nullptr);
}

void CEntrySubMenuWnd::SetUpControls() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm) return;
    for (int i = 0; i < count_ && i < kMaxEntries; ++i) {
        rows_[i] = pm->FindControl(entries_[i].element);
        labels_[i] = pm->FindControl(entries_[i].label);
        if (labels_[i]) labels_[i]->SetText(LoadResString(entries_[i].textId).c_str());
    }
    if (!menuList_)
        if (auto* list = dynamic_cast<DuiLib::CListUI*>(pm->FindControl(listName_))) RegisterAccList(list);
}

void CEntrySubMenuWnd::OnUninit() {
    for (auto& row : rows_) row = nullptr;
    for (auto& label : labels_) label = nullptr;
}

void CEntrySubMenuWnd::BuildAccItems() {
    DeleteAccItems();
    for (int i = 0; i < count_; ++i)
        accItems_.push_back(new CListMenuItem(labels_[i] ? Cmm::CStringT<wchar_t>(labels_[i]->GetText().GetData())
                                                         : Cmm::CStringT<wchar_t>()));
    const int row = GetCurSel();
    if (row >= 0 && row < static_cast<int>(accItems_.size())) accItems_[row]->focused = 1;
}

void CEntrySubMenuWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"itemselect" && msg.pSender == menuList_) {
        SetAccFocusItem(static_cast<int>(msg.wParam), count_ - 1);
        return;
    }
    if (msg.sType != L"listmenuclick" && msg.sType != L"itemactivate") return;
    for (int i = 0; i < count_; ++i) {
        if (!rows_[i] || msg.pSender != rows_[i]) continue;
        if (auto* handler = GetEventHandler())
            handler->OnViewEvent(kViewEventCommand, entries_[i].code, entries_[i].value, nullptr);
        return;
    }
}

CDndSubMenuWnd::CDndSubMenuWnd()
    : CEntrySubMenuWnd(kDndSubMenuControllerId, kDndEntries, static_cast<int>(std::size(kDndEntries)), L"list_menu") {}

bool CDndSubMenuWnd::OnPeriodTitleSize(void* param) {
    if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(static_cast<DuiLib::CControlUI*>(param)))
        ApplyEllipsisTooltip(label);
    return true;
}

void CDndSubMenuWnd::OnUninit() {
    if (DuiLib::CControlUI* title = labels_[7]) title->OnSize -= DuiLib::MakeDelegate(this, &CDndSubMenuWnd::OnPeriodTitleSize);
    CEntrySubMenuWnd::OnUninit();
}

CHelpSubMenuWnd::CHelpSubMenuWnd()
    : CEntrySubMenuWnd(kHelpSubMenuControllerId, kHelpEntries, static_cast<int>(std::size(kHelpEntries)),
                       L"list_menu_help") {}

void CHelpSubMenuWnd::OnInitWindow() {
    CEntrySubMenuWnd::OnInitWindow();
    // The handler set the window up; the same setup runs once more here.
    SetUpControls();
}

// ---- CDndSubMenuController -------------------------------------------------

CDndSubMenuController::~CDndSubMenuController() {
    DropMethodInvokes(this);
    window_ = nullptr;
    delete dnd_;
    dnd_ = nullptr;
}

void* CDndSubMenuController::CreateView(DuiLib::CPaintManagerUI*) {
    if (!dnd_) dnd_ = new CDndSubMenuWnd();
    dnd_->Bind(this, this, this);
    window_ = dnd_;
    return static_cast<CPTUIViewBase*>(dnd_);
}

int CDndSubMenuController::SnoozeMinutes(INT_PTR value) {
    return value >= 1 && value <= 6 ? kSnoozeMinutes[value - 1] : 0;
}

void CDndSubMenuController::OnViewEvent(int kind, int32_t code, INT_PTR value, BOOL*) {
    if (kind == kViewEventInit) {
        if (!dnd_ || !dnd_->IsWindow()) return;
        dnd_->SetUpControls();
        if (DuiLib::CControlUI* title = dnd_->GetPaintManager()->FindControl(L"lb_dnd_period_title"))
            title->OnSize += DuiLib::MakeDelegate(dnd_, &CDndSubMenuWnd::OnPeriodTitleSize);
        ISessionService* settings = GetChatSubManager2();
        const bool active = settings && (settings->IsSnoozeActive() || settings->IsInDndPeriod());
        if (DuiLib::CControlUI* turnOff = dnd_->Row(0)) turnOff->SetVisible(active);
        if (DuiLib::CControlUI* first = dnd_->Row(1)) first->SetBorderSize(RECT{0, active ? 1 : 0, 0, 0});
        dnd_->FitSize();
        return;
    }
    if (kind != kViewEventCommand) return;
    CloseMainMenu(GetMenuController());
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    switch (code) {
    case 13:
        if (presence) presence->EndDoNotDisturb();
        break;
    case 14:
        if (const int minutes = SnoozeMinutes(value))
            if (presence) presence->Snooze(minutes);
        break;
    case 15:
        if (IHVPTAppAPI* host = GetHostAppAPI()) {
            host->PrepareSettings();
            host->ShowSettingsWindow(GetTrayOwnerHwnd(), kDndSettingsPage, 0);
        }
        break;
    default: break;
    }
}

// ---- CHelpSubMenuController ------------------------------------------------

CHelpSubMenuController::~CHelpSubMenuController() {
    DropMethodInvokes(this);
    window_ = nullptr;
    delete help_;
    help_ = nullptr;
}

void* CHelpSubMenuController::CreateView(DuiLib::CPaintManagerUI*) {
    if (!help_) help_ = new CHelpSubMenuWnd();
    help_->Bind(this, this, this);
    window_ = help_;
    return static_cast<CPTUIViewBase*>(help_);
}

void CHelpSubMenuController::OnViewEvent(int kind, int32_t code, INT_PTR, BOOL*) {
    if (kind == kViewEventInit) {
        if (!help_ || !help_->IsWindow()) return;
        help_->SetUpControls();
        RunHook(Hooks::MainMenuPersonalNote, static_cast<CMenuWndBase*>(help_));
        help_->FitSize();
        return;
    }
    if (kind != kViewEventCommand) return;
    CloseMainMenu(GetMenuController());
    void (CHelpSubMenuController::*action)() = nullptr;
    switch (code) {
    case 8: action = &CHelpSubMenuController::ShowAbout; break;
    case 88: action = &CHelpSubMenuController::OpenHelpCenter; break;
    case 89: action = &CHelpSubMenuController::ShowReportProblem; break;
    default: return;
    }
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, action));
}

void CHelpSubMenuController::ShowAbout() { CHVWndContainer::GetInstance().ShowAboutDialog(GetMainFrameHwnd()); }

void CHelpSubMenuController::OpenHelpCenter() {
    if (IPTUIAccountManager* account = GetAccountUIManager()) account->OpenHelpCenter();
}

void CHelpSubMenuController::ShowReportProblem() {
    CHVWndContainer::GetInstance().ShowReportProblemWindow(0, Cmm::CStringT<wchar_t>());
}
