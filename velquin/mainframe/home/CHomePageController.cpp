#include "mainframe/home/CHomePageController.h"

#include <new>

#include "Cmm/CmmConvert.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "mainframe/home/CHomePagePanel.h"
#include "mainframe/home/CHomeUpcomingMeetingController.h"
#include "mainframe/home/CUpcomingMeetingItem.h"
#include "mainframe/home/IPTHomeUpcomingMeetingDataModel.h"
#include "mainframe/main/CNotifyBarContainerUI.h"
#include "mainframe/main/MainFramePages.h"
#include "managers/IDirectShareUIManager.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IMeetingListUIManager.h"
#include "managers/IMeetingScheduleUIManager.h"
#include "menus/CMeetingOptionDataModel.h"
#include "menus/CPTMenuController.h"
#include "notification/CNotificationCenter.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr UINT kBarMs = 10000;
constexpr NotifyCode kCodes[] = {
    NotifyCode::LayoutModeChanged, NotifyCode::MeetingStateChanged, NotifyCode::MeetingWindowsClosed,
    NotifyCode::SignInStateChanged, NotifyCode::SignedOut, NotifyCode::UpdateFlagChanged,
    NotifyCode::UpgradeNoticeChanged, NotifyCode::MainPageChanged, NotifyCode::UpcomingMeetingsChanged,
    NotifyCode::CalendarEventsReady, NotifyCode::MeetingOptionChanged};

// A drop-down's anchor (screen pixels) as the menus take it: logical units
// of the page's scale. False without the page's window.
bool MenuAnchor(CHomePagePanel* page, POINT& at) {
    DuiLib::CPaintManagerUI* manager = page->GetManager();
    if (!manager || !manager->GetPaintWindow()) return false;
    at.x = DuiLib::CHighDpi::ToLogicByFactor(at.x, manager->GetScaleFactor());
    at.y = DuiLib::CHighDpi::ToLogicByFactor(at.y, manager->GetScaleFactor());
    return true;
}

IHVMeetingInterface* MeetingInterface() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->GetMeetingInterface() : nullptr;
}

int LayoutMode() { return GetMainFrameLayoutMode(); }

}  // namespace

CHomePageController::CHomePageController(CPTUIControllerBase* parent) : CPTUIControllerBase(parent, 2) {
    for (NotifyCode code : kCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

CHomePageController::~CHomePageController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    StopBarTimer();
    if (view_) view_->Bind(nullptr, nullptr, nullptr);
    DestroyChildren();
}

CPTUIControllerBase* CHomePageController::GetOrCreateChildController(int32_t id) {
    if (CPTUIControllerBase* child = FindChild(id)) return child;
    if (id != 7) return nullptr;
    auto* child = new (std::nothrow) CHomeUpcomingMeetingController(this);
    if (child && !AddChild(child)) {
        delete child;
        return nullptr;
    }
    return child;
}

void* CHomePageController::CreateView(DuiLib::CPaintManagerUI* paintManager) {
    if (!view_) {
        view_ = new (std::nothrow) CHomePagePanel();
        if (!view_) return nullptr;
        view_->Bind(this, this, this);
        view_->Build(paintManager, this);
    }
    view_->Bind(this, this, this);
    return static_cast<DuiLib::CControlUI*>(view_);
}

void* CHomePageController::GetView() { return view_ ? static_cast<DuiLib::CControlUI*>(view_) : nullptr; }

DuiLib::CControlUI* CHomePageController::CreateControlEx(LPCTSTR className, DuiLib::CMarkupNode*) {
    if (_wcsicmp(className, L"UpcomingMeetingPanel") == 0) {
        CPTUIControllerBase* child = GetOrCreateChildController(7);
        DuiLib::CPaintManagerUI* manager = nullptr;  // the panel takes the page's manager when it is added
        return child ? static_cast<DuiLib::CControlUI*>(child->CreateView(manager)) : nullptr;
    }
    if (_wcsicmp(className, L"NotifyBarContainer") == 0) return new (std::nothrow) CNotifyBarContainerUI();
    return nullptr;
}

void CHomePageController::OnViewEvent(int event, int32_t, INT_PTR, BOOL*) {
    if (event == 0 && view_) {
        view_->AttachNotifier();
        view_->BindControls();
        if (!view_->IsBound()) return;
        view_->SetLayoutMode(LayoutMode() != 0);
    } else if (event == 1) {
        view_ = nullptr;
    }
}

bool CHomePageController::ViewVisible() const { return view_ && view_->IsVisible(); }

void CHomePageController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) {
    // The notification's number (page, layout mode, sign-in result) comes first.
    const INT_PTR value = static_cast<INT_PTR>(data);
    switch (code) {
    case NotifyCode::SignInStateChanged:
        if (value != 0) break;
        RefreshButtons();
        RefreshUpgradeNotice();
        if (ViewVisible() && LayoutMode() == 0) StartBarTimer();
        break;
    case NotifyCode::SignedOut:
        RefreshButtons();
        StopBarTimer();
        break;
    case NotifyCode::UpcomingMeetingsChanged: case NotifyCode::CalendarEventsReady:
        UpdateUpcomingBar();
        break;
    case NotifyCode::MeetingWindowsClosed: case NotifyCode::MeetingStateChanged:
        RefreshButtons();
        RefreshBarJoinButton();
        break;
    case NotifyCode::UpdateFlagChanged: case NotifyCode::UpgradeNoticeChanged:
        RefreshUpgradeNotice();
        break;
    case NotifyCode::MainPageChanged:
        RefreshButtons();
        RefreshUpgradeNotice();
        if (value == 1 && LayoutMode() == 0) {
            UpdateUpcomingBar();
            StartBarTimer();
        } else {
            StopBarTimer();
        }
        break;
    case NotifyCode::LayoutModeChanged:
        if (!view_) break;
        view_->SetLayoutMode(value != 0);
        if (value != 0) {
            StopBarTimer();
            view_->ShowUpcomingBar(WideText(), WideText(), false, false, false, 0);
        } else if (ViewVisible()) {
            StartBarTimer();
            UpdateUpcomingBar();
        }
        break;
    case NotifyCode::MeetingOptionChanged:
        if (CMeetingOptionDataModel* options = GetDataModel3(); view_ && options)
            view_->SetStartButtonLook(options->GetStartWithVideo() != 0, true, true);
        break;
    default:
        break;
    }
}

void CHomePageController::StartBarTimer() {
    StopBarTimer();
    barTimer_ = Cmm::SetThreadTimer(kBarMs, this);
}

void CHomePageController::StopBarTimer() {
    if (barTimer_) Cmm::KillThreadTimer(barTimer_);
    barTimer_ = 0;
}

void CHomePageController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != barTimer_ || !barTimer_) return;
    UpdateUpcomingBar();
    // The bar's menu (its own window) refreshes with the menus.
}

void CHomePageController::RefreshButtons() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IDirectShareUIManager* share = GetDirectShareUIManager();
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    CMeetingOptionDataModel* options = GetDataModel3();
    IHVMeetingInterface* meeting = MeetingInterface();
    if (!ViewVisible() || !host || !share || !control || !options || !meeting) return;
    const int shareStatus = meeting->GetDirectShareStatus();
    const bool sharing = shareStatus != 0 && shareStatus != 50;
    const bool canSchedule = host->IsSignedIn() != 0;
    const bool canStart = control->CanStartMeeting() != 0;
    int state = meeting->GetMeetingState();
    if (CHVWndContainer::GetInstance().IsDirectShareWindowVisible()) state = 1;
    const bool shareBlocked = share->IsDirectShareAllowed() != 0;
    const bool video = options->GetStartWithVideo() != 0;
    view_->SetCallRoomVisible(host->IsRoomSystemCallEnabled() != 0);

    switch (state) {
    case 0:
        view_->SetStartButtonLook(video, true, canStart);
        view_->SetScheduleEnabled(canSchedule);
        view_->SetJoinEnabled(true);
        view_->SetShareButtonLook(true, true);
        view_->SetCallRoomEnabled(true);
        break;
    case 1:
        view_->SetStartButtonLook(video, true, false);
        view_->SetScheduleEnabled(canSchedule);
        view_->SetJoinEnabled(false);
        view_->SetShareButtonLook(!sharing, sharing);
        view_->SetCallRoomEnabled(false);
        break;
    case 2:
        view_->SetStartButtonLook(video, sharing, !sharing);
        view_->SetScheduleEnabled(canSchedule);
        view_->SetJoinEnabled(false);
        view_->SetShareButtonLook(!sharing, sharing);
        view_->SetCallRoomEnabled(false);
        break;
    default:
        break;
    }
    if (shareBlocked) {
        view_->SetShareButtonLook(true, false);
        view_->SetDirectShareTooltip(LoadResString(64126));
    } else {
        view_->SetDirectShareTooltip(WideText());
    }
}

void CHomePageController::RefreshUpgradeNotice() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!ViewVisible()) return;
    if (model_.upgradeNoticeDismissed) {
        view_->SetUpgradeNoticeVisible(false);
        return;
    }
    if (!host) return;
    const WideText version = host->GetAvailableVersion();
    view_->SetUpgradeNoticeVisible(!version.IsEmpty() && Cmm::IsNewerVersion(version, WideText()));
}

void CHomePageController::UpdateUpcomingBar() {
    if (!view_ || LayoutMode() != 0) return;
    if (CMeetingOptionDataModel* options = GetDataModel3()) options->LoadStartWithVideo();
    IPTHomeUpcomingMeetingDataModel* model = GetDataModel4();
    IMeetingListUIManager* list = GetMeetingListUIManager();
    view_->SetBarKey(WideText());
    const std::vector<UpcomingMeetingEntry*> empty;
    const std::vector<UpcomingMeetingEntry*>& entries = model ? model->GetMeetings() : empty;
    if (entries.empty()) {
        view_->ShowUpcomingBar(WideText(), WideText(), false, false, false, 0);
        return;
    }
    const UpcomingMeetingEntry& first = *entries[0];
    const WideText action = UpcomingActionText(first.kind);
    if (entries.size() == 1) {
        view_->ShowUpcomingBar(first.timeText + L" " + first.topic, action, true, false, false, 1);
        view_->SetBarKey(first.key);
        RefreshBarJoinButton();
        return;
    }
    WideText text;
    int flag = 0;
    const int state = list ? list->GetStartsInText(Cmm::CTime(first.start), Cmm::CTime(first.end),
                                                   static_cast<int>(entries.size()), text, flag)
                           : 0;
    view_->ShowUpcomingBar(text, action, true, true, state == 2, static_cast<int>(entries.size()));
}

void CHomePageController::RefreshBarJoinButton() {
    if (!view_) return;
    IPTHomeUpcomingMeetingDataModel* model = GetDataModel4();
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    IHVMeetingInterface* meeting = MeetingInterface();
    const UpcomingMeetingEntry* entry = model ? model->FindMeetingById(view_->GetBarKey()) : nullptr;
    if (!entry) {
        view_->SetBarJoinEnabled(false);
        return;
    }
    const int state = meeting ? meeting->GetMeetingState() : 0;
    const int64_t number = entry->secondNumber ? entry->secondNumber : entry->meetingNumber;
    const bool blocked = control && control->IsMeetingActionBlocked(number);
    view_->SetBarJoinEnabled((entry->kind == 2 || state == 0) && !blocked);
}

void CHomePageController::OnSettings() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return;
    host->PrepareSettings();
    host->ShowSettingsWindow(GetTrayOwnerHwnd(), 0, 0);
}

void CHomePageController::StartMeetingFromHome() {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    CMeetingOptionDataModel* options = GetDataModel3();
    IHVMeetingInterface* meeting = MeetingInterface();
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host || !control || !options) return;
    if (meeting && meeting->GetMeetingState() == 2) {
        host->ReturnToMeeting(WideText(), L"Return to conference from MainFrame Big button OnStartCall");
        return;
    }
    control->StartMeetingWithVideoChoice(options->GetStartWithVideo());
}

void CHomePageController::ShowNewMeetingMenu() {
    POINT at;
    if (view_ && view_->GetNewMeetingMenuPoint(at) && MenuAnchor(view_, at))
        ::ShowNewMeetingMenu(GetMenuController(), view_->GetManager()->GetPaintWindow(), at);
}

void CHomePageController::OnJoinMeeting() {
    if (IMeetingControlUIManager* control = GetMeetingControlUIManager()) control->OpenJoinMeeting();
}

void CHomePageController::OnScheduleMeeting() {
    if (IMeetingScheduleUIManager* schedule = GetMeetingScheduleUIManager()) schedule->OpenScheduleWindow();
}

void CHomePageController::OnDirectShare() {
    if (IDirectShareUIManager* share = GetDirectShareUIManager()) share->ToggleDirectShare(1);
}

void CHomePageController::ShowShareMenu() {
    POINT at;
    if (view_ && view_->GetShareMenuPoint(at) && MenuAnchor(view_, at))
        ::ShowShareMenu(GetMenuController(), view_->GetManager()->GetPaintWindow(), at);
}

void CHomePageController::OnUpgradeNotice(bool close) {
    if (close) {
        model_.upgradeNoticeDismissed = 1;
    } else if (CHVPTUI* ui = GetHVPTUI()) {
        PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(ui, &CHVPTUI::StartUpdateFlow));
    }
    if (view_) view_->SetUpgradeNoticeVisible(false);
}

void CHomePageController::OnCallRoomSystem() { CHVWndContainer::GetInstance().ShowCallSipWindow(); }

void CHomePageController::OnUpcomingBarJoin(const WideText& key) {
    // The bar acts as the card does: start, join, or show the event.
    if (auto* card = dynamic_cast<CHomeUpcomingMeetingController*>(GetOrCreateChildController(7)))
        card->OnMeetingAction(key);
    RefreshBarJoinButton();
}

void CHomePageController::ShowUpcomingBarMenu() {
    POINT at;
    if (view_ && view_->GetBarMenuPoint(at) && MenuAnchor(view_, at))
        ::ShowUpcomingBarMenu(GetMenuController(), view_->GetManager()->GetPaintWindow(), at);
}
