#include "mainframe/home/CHomePagePanel.h"

#include <algorithm>

#include "controls/AccessibilityNames.h"
#include "controls/ControlUtils.h"
#include "mainframe/home/CHomePageEventHandler.h"
#include "mainframe/main/CNotifyBarContainerUI.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UIWindowUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

// The big buttons, each with the label under it.
const wchar_t* const kBigButtons[][2] = {{L"btn_startmeeting", L"lb_startmeeting"},
                                         {L"btn_joinmeeting", L"lb_joinmeeting"},
                                         {L"btn_schedule", L"lb_schedule"},
                                         {L"btn_direct_share", L"lb_direct_share"},
                                         {L"btn_call_room_system", L"lb_call_room_system"}};

const wchar_t* const kClickable[] = {
    L"btn_home_setting", L"btn_startmeeting", L"btn_dropdown_new_meeting", L"btn_joinmeeting", L"btn_schedule",
    L"btn_direct_share", L"btn_dropdown_share", L"btn_call_room_system", L"btn_upgrade", L"btn_upgrade_close",
    L"btn_bar_join", L"btn_bar_view_more"};

WideText Image(const wchar_t* name, const wchar_t* state) {
    WideText text = WideText(L"res='") + name + state + L"' restype='QPIMGRES' dest='16,8,104,96'";
    return text;
}

void SetLabelAndButton(DuiLib::CControlUI* button, DuiLib::CControlUI* label, int id) {
    const WideText text = LoadResString(id);
    if (button) SetAccDisplayName(button, text);
    if (label) label->SetText(text.c_str());
}

void Enable(DuiLib::CControlUI* control, bool enabled) {
    if (control) control->SetEnabled(enabled);
}

void Show(DuiLib::CControlUI* control, bool visible) {
    if (control) control->SetVisible(visible);
}

void ConfigureBar(CNotifyBarContainerUI* bar, int priority, int pageMask, int layoutMask) {
    if (!bar) return;
    bar->SetPriority(priority);
    bar->SetPageMask(pageMask);
    bar->SetLayoutMask(layoutMask);
}

bool ScreenPoint(DuiLib::CControlUI* control, POINT& at, int x, int y) {
    DuiLib::CPaintManagerUI* manager = control ? control->GetManager() : nullptr;
    if (!manager || !manager->GetPaintWindow()) return false;
    at = {x, y};
    return ClientToScreen(manager->GetPaintWindow(), &at) != FALSE;
}

}  // namespace

CHomePagePanel::CHomePagePanel() : CPTUIViewBase(2) {}

CHomePagePanel::~CHomePagePanel() {
    for (DuiLib::CControlUI* control : clickable_)
        control->OnNotify -= DuiLib::MakeDelegate(this, &CHomePagePanel::OnControlNotify);
    for (DuiLib::CControlUI* button : bigButtons_)
        button->OnEvent -= DuiLib::MakeDelegate(this, &CHomePagePanel::OnBigButtonEvent);
    for (const wchar_t* name : {L"lb_startmeeting", L"lb_direct_share"})
        if (DuiLib::CControlUI* label = Find(name))
            label->OnSize -= DuiLib::MakeDelegate(this, &CHomePagePanel::OnLabelSize);
    if (DuiLib::CControlUI* bar = Find(L"upcoming_meeting_bar"))
        bar->OnSize -= DuiLib::MakeDelegate(this, &CHomePagePanel::OnBarSize);
    if (DuiLib::CControlUI* upcoming = Find(L"upcoming_meeting_panel"))
        upcoming->OnSize -= DuiLib::MakeDelegate(this, &CHomePagePanel::OnUpcomingPanelSize);
    if (notifierManager_) notifierManager_->RemoveNotifier(this);
    NotifyDestroy();
}

void CHomePagePanel::AttachNotifier() {
    if (notifierManager_ || !m_pManager) return;
    notifierManager_ = m_pManager;
    notifierManager_->AddNotifier(this);
}

void CHomePagePanel::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != L"dpi_changed" || !bound_) return;
    FitButtonLabel(static_cast<DuiLib::CLabelUI*>(Find(L"lb_startmeeting")));
    FitButtonLabel(static_cast<DuiLib::CLabelUI*>(Find(L"lb_direct_share")));
}

bool CHomePagePanel::Build(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback) {
    DuiLib::CDialogBuilder builder;
    return builder.Create(346, L"xml", callback, manager, this) != nullptr;
}

void CHomePagePanel::DoInit() {
    CContainerUI::DoInit();
    NotifyInit();
}

DuiLib::CControlUI* CHomePagePanel::Find(const wchar_t* name) const {
    return const_cast<CHomePagePanel*>(this)->FindSubControl(name);
}

static DuiLib::CControlUI* CALLBACK FindOwnName(DuiLib::CControlUI* control, LPVOID name) {
    return control->GetName() == static_cast<LPCTSTR>(name) ? control : nullptr;
}

DuiLib::CControlUI* CHomePagePanel::PageCardContainer() const {
    // Each container before its children: the outermost of the name wins.
    return const_cast<CHomePagePanel*>(this)->FindControl(
        &FindOwnName, const_cast<wchar_t*>(L"container_upcoming_meeting"), UIFIND_ALL | UIFIND_ME_FIRST);
}

void CHomePagePanel::BindControls() {
    // During DuiLib's initialisation the controls are not found by name yet;
    // the first layout binds them then.
    if (bound_ || !Find(L"btn_startmeeting")) return;
    bound_ = true;
    if (DuiLib::CControlUI* settings = Find(L"btn_home_setting")) {
        SetAccDisplayName(settings, LoadResString(20344));
        settings->SetToolTip(LoadResString(6012).c_str());
    }
    SetLabelAndButton(Find(L"btn_schedule"), Find(L"lb_schedule"), 6063);
    SetLabelAndButton(Find(L"btn_joinmeeting"), Find(L"lb_joinmeeting"), 6021);
    SetLabelAndButton(Find(L"btn_direct_share"), Find(L"lb_direct_share"), 6610);
    SetLabelAndButton(Find(L"btn_call_room_system"), Find(L"lb_call_room_system"), 64041);
    SetAccDisplayName(Find(L"btn_dropdown_new_meeting"), LoadResString(20030));
    SetAccDisplayName(Find(L"btn_dropdown_share"), LoadResString(32109));
    if (DuiLib::CControlUI* label = Find(L"lb_startmeeting")) label->SetText(LoadResString(20001).c_str());
    SetLabelAndButton(Find(L"lb_upgrade_info"), Find(L"lb_upgrade_info"), 2672);
    // Screen readers read the notice before each of its buttons.
    SetAccPrefixName(Find(L"btn_upgrade"), LoadResString(2672));
    if (DuiLib::CControlUI* upgrade = Find(L"btn_upgrade")) upgrade->SetText(LoadResString(6240).c_str());
    SetAccPrefixName(Find(L"btn_upgrade_close"), LoadResString(2672));
    SetAccDisplayName(Find(L"btn_upgrade_close"), LoadResString(6029));
    if (DuiLib::CControlUI* join = Find(L"btn_bar_join")) join->SetText(LoadResString(20065).c_str());
    SetLabelAndButton(Find(L"btn_bar_view_more"), Find(L"btn_bar_view_more"), 33073);
    // Both bars belong to the Home page; the upgrade notice shows in either
    // layout, the upcoming-meeting bar only in the narrow one, and it wins.
    upgradeBar_ = dynamic_cast<CNotifyBarContainerUI*>(Find(L"notify_bar_upgrade"));
    upcomingBar_ = dynamic_cast<CNotifyBarContainerUI*>(Find(L"notify_bar_upcoming_meeting"));
    ConfigureBar(upgradeBar_, 0, 1, 3);
    ConfigureBar(upcomingBar_, 1, 1, 2);
    for (const wchar_t* name : kClickable) {
        if (DuiLib::CControlUI* control = Find(name)) {
            control->OnNotify += DuiLib::MakeDelegate(this, &CHomePagePanel::OnControlNotify);
            clickable_.push_back(control);
        }
    }
    for (const auto& pair : kBigButtons) {
        if (DuiLib::CControlUI* button = Find(pair[0])) {
            button->OnEvent += DuiLib::MakeDelegate(this, &CHomePagePanel::OnBigButtonEvent);
            bigButtons_.push_back(button);
        }
    }
    for (const wchar_t* name : {L"lb_startmeeting", L"lb_direct_share"})
        if (DuiLib::CControlUI* label = Find(name))
            label->OnSize += DuiLib::MakeDelegate(this, &CHomePagePanel::OnLabelSize);
    if (DuiLib::CControlUI* bar = Find(L"upcoming_meeting_bar"))
        bar->OnSize += DuiLib::MakeDelegate(this, &CHomePagePanel::OnBarSize);
    if (DuiLib::CControlUI* upcoming = Find(L"upcoming_meeting_panel")) {
        upcomingRight_ = upcoming->GetPos().right;
        upcoming->OnSize += DuiLib::MakeDelegate(this, &CHomePagePanel::OnUpcomingPanelSize);
    }
    FitButtonLabel(static_cast<DuiLib::CLabelUI*>(Find(L"lb_startmeeting")));
    FitButtonLabel(static_cast<DuiLib::CLabelUI*>(Find(L"lb_direct_share")));
}

void CHomePagePanel::FitButtonLabel(DuiLib::CLabelUI* label) {
    if (!label) return;
    const int width = MeasureLabelTextWidth(WideText(label->GetText().GetData()), label, false);
    if (width >= 120) {
        label->SetFixedWidth(120);
        label->SetAttribute(L"align", L"multiline");
    } else {
        const RECT padding = label->GetTextPadding();
        label->SetFixedWidth(width + padding.left + padding.right);
        label->SetAttribute(L"align", L"singleline");
    }
}

int CHomePagePanel::GapFor(int panelWidth, int cardWidth, int columnWidth, int cardRightPadding) {
    return std::clamp(panelWidth - cardRightPadding - cardWidth - columnWidth, 0, 51);
}

void CHomePagePanel::SetPos(RECT rc, bool needInvalidate) {
    CContainerUI::SetPos(rc, needInvalidate);
    if (!bound_) NotifyInit();
    AdjustGap();
}

void CHomePagePanel::AdjustGap() {
    DuiLib::CControlUI* column = Find(L"ver_meeting_action_panel");
    DuiLib::CControlUI* card = PageCardContainer();
    if (!column || !card || !card->IsVisible()) return;
    DuiLib::CControlUI* area = Find(L"button_area");
    const RECT inset = area ? static_cast<DuiLib::CContainerUI*>(area)->GetInset() : RECT{0, 0, 0, 0};
    RECT padding = card->GetPadding();
    padding.left = GapFor(GetWidth() - inset.left - inset.right, card->GetFixedWidth(), column->GetFixedWidth(),
                          padding.right);
    card->SetPadding(padding);
}

bool CHomePagePanel::OnLabelSize(void* param) {
    auto* label = static_cast<DuiLib::CControlUI*>(param);
    if (!label) return true;
    const bool start = label->GetName() == L"lb_startmeeting";
    DuiLib::CControlUI* dropDown = Find(start ? L"btn_dropdown_new_meeting" : L"btn_dropdown_share");
    if (!dropDown) return true;
    const RECT rc = label->GetPos();
    const RECT parent = label->GetParent() ? label->GetParent()->GetPos() : RECT{0, 0, 0, 0};
    dropDown->SetFixedXY({rc.right + 2 - parent.left, rc.top - 2 - parent.top});
    dropDown->SetFixedWidth(24);
    dropDown->SetFixedHeight(24);
    return true;
}

bool CHomePagePanel::OnBigButtonEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || (event->Type != DuiLib::UIEVENT_MOUSEENTER && event->Type != DuiLib::UIEVENT_MOUSELEAVE))
        return true;
    // The label under a big button belongs to it: it follows the hot look.
    for (const auto& pair : kBigButtons) {
        if (event->pSender && event->pSender->GetName() == pair[0]) {
            if (DuiLib::CControlUI* label = Find(pair[1])) label->Invalidate();
            break;
        }
    }
    return true;
}

bool CHomePagePanel::OnBarSize(void*) {
    FitBarText();
    return true;
}

void CHomePagePanel::FitBarText() {
    DuiLib::CControlUI* bar = Find(L"upcoming_meeting_bar");
    DuiLib::CControlUI* info = Find(L"lb_upcoming_meeting_info");
    if (!bar || !info) return;
    DuiLib::CControlUI* button = Find(L"btn_bar_join");
    if (!button || !button->IsVisible()) button = Find(L"btn_bar_view_more");
    // In pixels: the bar's width is one.
    const RECT labelPadding = info->GetPadding(true);
    int width = bar->GetWidth() - labelPadding.left - labelPadding.right;
    if (button) {
        const RECT padding = button->GetPadding(true);
        width -= padding.left + padding.right + button->GetFixedWidth(true);
    }
    info->SetMaxWidth(std::max(width, 0), false);
}

void CHomePagePanel::SetStartButtonLook(bool video, bool normal, bool enabled) {
    auto* button = static_cast<DuiLib::CButtonUI*>(Find(L"btn_startmeeting"));
    auto* label = static_cast<DuiLib::CLabelUI*>(Find(L"lb_startmeeting"));
    const wchar_t* name = normal ? (video ? L"HOME_MEETING.SVG" : L"HOME_MEETING_WITHOUT_VIDEO.SVG") : L"HOME_RETURN.SVG";
    if (button) {
        button->SetForeImage(Image(name, L"").c_str());
        button->SetHotForeImage(Image(name, L"?hover").c_str());
        button->SetPushedForeImage(Image(name, L"?press").c_str());
        // One disabled form for the three pictures (the variant name is "?disabled").
        button->SetDisabledForeImage(Image(name, L"?disabled").c_str());
        SetAccDisplayName(button, LoadResString(normal ? (video ? 20412 : 20413) : 6511));
        button->SetEnabled(enabled);
    }
    if (label) {
        label->SetText(LoadResString(normal ? 20001 : 6511).c_str());
        label->SetEnabled(enabled);
    }
    if (DuiLib::CControlUI* dropDown = Find(L"btn_dropdown_new_meeting")) {
        dropDown->SetEnabled(enabled);
        dropDown->SetVisible(normal);
    }
    FitButtonLabel(label);
}

void CHomePagePanel::SetShareButtonLook(bool shareLook, bool enabled) {
    auto* button = static_cast<DuiLib::CButtonUI*>(Find(L"btn_direct_share"));
    auto* label = static_cast<DuiLib::CLabelUI*>(Find(L"lb_direct_share"));
    const wchar_t* name = shareLook ? L"HOME_SHARE.SVG" : L"HOME_STOP_SHARE.SVG";
    const WideText text = LoadResString(shareLook ? 6610 : 6611);
    if (button) {
        button->SetForeImage(Image(name, L"").c_str());
        button->SetHotForeImage(Image(name, L"?hover").c_str());
        button->SetPushedForeImage(Image(name, L"?press").c_str());
        button->SetDisabledForeImage(Image(name, L"?disabled").c_str());
        SetAccDisplayName(button, text);
        button->SetEnabled(enabled);
    }
    if (label) {
        label->SetText(text.c_str());
        label->SetEnabled(enabled);
    }
    Enable(Find(L"btn_dropdown_share"), enabled);
    FitButtonLabel(label);
}

void CHomePagePanel::SetScheduleEnabled(bool enabled) {
    for (const wchar_t* name : {L"btn_schedule", L"lb_schedule"}) {
        Enable(Find(name), enabled);
        Show(Find(name), true);
    }
}

void CHomePagePanel::SetJoinEnabled(bool enabled) {
    Enable(Find(L"btn_joinmeeting"), enabled);
    Enable(Find(L"lb_joinmeeting"), enabled);
}

void CHomePagePanel::SetCallRoomEnabled(bool enabled) {
    Enable(Find(L"btn_call_room_system"), enabled);
    Enable(Find(L"lb_call_room_system"), enabled);
}

void CHomePagePanel::SetCallRoomVisible(bool visible) { Show(Find(L"layout_call_room_system"), visible); }

void CHomePagePanel::SetDirectShareTooltip(const WideText& text) {
    if (DuiLib::CControlUI* button = Find(L"btn_direct_share")) button->SetToolTip(text.c_str());
}

void CHomePagePanel::SetUpgradeNoticeVisible(bool visible) { SetNotifyBarWanted(upgradeBar_, visible); }

void CHomePagePanel::ShowUpcomingBar(const WideText& text, const WideText& action, bool show, bool multiple,
                                     bool inProgress, int count) {
    SetNotifyBarWanted(upcomingBar_, show);
    if (!show) return;
    if (DuiLib::CControlUI* join = Find(L"btn_bar_join")) {
        join->SetText(action.c_str());
        join->SetVisible(!multiple);
        SetAccPrefixName(join, text);
    }
    if (DuiLib::CControlUI* more = Find(L"btn_bar_view_more")) {
        more->SetVisible(multiple);
        WideText name;
        if (count < 2) {
            name = WideText(more->GetText().GetData()) + L" " + text;
        } else {
            name.Format(LoadResString(inProgress ? 33195 : 33196).GetString(), count);
        }
        SetAccDisplayName(more, name);
    }
    if (auto* info = static_cast<DuiLib::CLabelUI*>(Find(L"lb_upcoming_meeting_info"))) {
        info->SetText(text.c_str());
        ApplyEllipsisTooltip(info);
    }
}

void CHomePagePanel::SetBarJoinEnabled(bool enabled) { Enable(Find(L"btn_bar_join"), enabled); }

void CHomePagePanel::SetLayoutMode(bool wide) {
    Show(PageCardContainer(), wide);
    Show(Find(L"upcoming_meeting_panel"), wide);
    Show(Find(L"symmetry_left_padding"), !wide);
    // The wide content is centred as the narrow column is.
    Show(Find(L"wide_left_padding"), wide);
    AdjustGap();
}

bool CHomePagePanel::GetNewMeetingMenuPoint(POINT& at) {
    DuiLib::CControlUI* button = Find(L"btn_dropdown_new_meeting");
    if (!button) return false;
    const RECT rc = button->GetPos();
    return ScreenPoint(button, at, (rc.left + rc.right) / 2, rc.bottom);
}

bool CHomePagePanel::GetShareMenuPoint(POINT& at) {
    DuiLib::CControlUI* button = Find(L"btn_dropdown_share");
    if (!button) return false;
    const RECT rc = button->GetPos();
    return ScreenPoint(button, at, (rc.left + rc.right) / 2, rc.bottom);
}

bool CHomePagePanel::GetBarMenuPoint(POINT& at) {
    DuiLib::CControlUI* button = Find(L"btn_bar_view_more");
    if (!button) return false;
    const RECT rc = button->GetPos();
    return ScreenPoint(button, at, rc.right - 6, rc.bottom);
}

bool CHomePagePanel::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    auto* handler = dynamic_cast<CHomePageEventHandler*>(GetEventHandler());
    if (!msg || !msg->pSender || !handler || msg->sType != DUI_MSGTYPE_CLICK) return true;
    if (IsDoubleClickTooFast()) return true;
    const DuiLib::CDuiString name = msg->pSender->GetName();
    if (name == L"btn_home_setting") handler->OnSettings();
    else if (name == L"btn_startmeeting") handler->StartMeetingFromHome();
    else if (name == L"btn_dropdown_new_meeting") handler->ShowNewMeetingMenu();
    else if (name == L"btn_joinmeeting") handler->OnJoinMeeting();
    else if (name == L"btn_schedule") handler->OnScheduleMeeting();
    else if (name == L"btn_direct_share") handler->OnDirectShare();
    else if (name == L"btn_dropdown_share") handler->ShowShareMenu();
    else if (name == L"btn_call_room_system") handler->OnCallRoomSystem();
    else if (name == L"btn_upgrade") handler->OnUpgradeNotice(false);
    else if (name == L"btn_upgrade_close") handler->OnUpgradeNotice(true);
    else if (name == L"btn_bar_join") handler->OnUpcomingBarJoin(barKey_);
    else if (name == L"btn_bar_view_more") handler->ShowUpcomingBarMenu();
    return true;
}
