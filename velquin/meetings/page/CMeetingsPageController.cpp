#include "meetings/page/CMeetingsPageController.h"

#include <new>

#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "list/CCustomizeHoverListUI.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IMeetingListUIManager.h"
#include "managers/IMeetingScheduleUIManager.h"
#include "managers/IRecordControlUIManager.h"
#include "meetings/page/CMeetingsPagePanel.h"
#include "meetings/page/detail/CMeetingsPageDetailController.h"
#include "meetings/page/detail/CRecordingDetailController.h"
#include "menus/CMeetingFilterHostMenuHelper.h"
#include "menus/CMeetingMenuHelper.h"
#include "menus/CCheckMarkSafeDrawMenu.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "shell/ExternalOpener.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

constexpr NotifyCode kMeetingsPageCodes[] = {
    NotifyCode::UpcomingMeetingsChanged, NotifyCode::RecordingsChanged,  NotifyCode::MeetingStateChanged,
    NotifyCode::MeetingWindowsClosed,    NotifyCode::MeetingNumberAccepted, NotifyCode::MeetingOperationResult,
    NotifyCode::SignInStateChanged,      NotifyCode::SignedOut,          NotifyCode::CalendarEventsReady,
    NotifyCode::MeetingScheduled,        NotifyCode::MainPageChanged,    NotifyCode::LayoutModeChanged,
    NotifyCode::CalendarSyncDone,        NotifyCode::MeetingOptionChanged, NotifyCode::PersonalMeetingNumberChanged,
    NotifyCode::CalendarErrorChanged};

constexpr int kMeetingsPageId = 4;
constexpr int kOperationDoneText = 33162;
// The customization layer may act when the meeting list changes.
constexpr int kListChangedHook = 20;
constexpr int kListChangedPoint = 36;
// Pending actions the meeting detail controller finishes when the personal
// meeting's details arrive.
constexpr int kPendingAddToOutlook = 10;
constexpr int kPendingAddToGoogle = 11;
// Counts of meeting-list requests: once, or once and four more 15 s apart.
constexpr int kRefreshOnce = 1;
constexpr int kRefreshAfterWebPortal = 5;

struct DetailClass {
    const wchar_t* name;
    int32_t childId;
};
constexpr DetailClass kDetailClasses[] = {{L"MeetingDetailPanel", CMeetingsPageController::kMeetingDetailId},
                                          {L"RecordingDetailPanel", CMeetingsPageController::kRecordingDetailId}};

}  // namespace

CMeetingsPageController::CMeetingsPageController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kControllerId), model(new (std::nothrow) CMeetingsPageDataModel()) {
    ResetState();
    RegisterNotifications();
}

CMeetingsPageController::~CMeetingsPageController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    // Deferred menu commands must not run on a controller that is gone.
    DropMethodInvokes(this);
    CMeetingFilterHostMenuHelper* filter = GetMeetingFilterHostMenuHelper();
    if (filter->listener == static_cast<IMenuFilterHostItemSink*>(this)) filter->listener = nullptr;
    // The view lives on in the main window's tree: it must not report to a
    // controller that is gone.
    if (view) view->Detach();
    view = nullptr;
    delete model;
    model = nullptr;
    DestroyChildren();
}

void CMeetingsPageController::RegisterNotifications() {
    for (NotifyCode code : kMeetingsPageCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void CMeetingsPageController::ResetState() {
    menuKey = -1;
    currentTab = 1;
    meetingsReselect = false;
    recordingsReselect = false;
    if (!model) return;
    model->selectedMeeting.Clear();
    model->hoveredMeeting.Clear();
    model->selectedRecordingId = WideText();
    model->hoveredRecordingId = WideText();
}

DuiLib::CControlUI* CMeetingsPageController::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"CustomizeHoverList") == 0) return new (std::nothrow) CCustomizeHoverListUI();
    return nullptr;
}

DuiLib::CControlUI* CMeetingsPageController::CreateControlEx(LPCTSTR className, DuiLib::CMarkupNode*) {
    if (!className) return nullptr;
    for (const DetailClass& detail : kDetailClasses) {
        if (wcscmp(className, detail.name) != 0) continue;
        CPTUIControllerBase* child = paintManager ? GetOrCreateChildController(detail.childId) : nullptr;
        return child ? static_cast<DuiLib::CControlUI*>(child->CreateView(paintManager)) : nullptr;
    }
    return CreateControl(className);
}

CPTUIControllerBase* CMeetingsPageController::GetOrCreateChildController(int32_t id) {
    if (CPTUIControllerBase* child = FindChild(id)) return child;
    CPTUIControllerBase* child = nullptr;
    if (id == kMeetingDetailId) child = new (std::nothrow) CMeetingsPageDetailController(this);
    else if (id == kRecordingDetailId) child = new (std::nothrow) CRecordingDetailController(this);
    if (!child) return nullptr;
    if (!AddChild(child)) {
        delete child;
        return nullptr;
    }
    return child;
}

void* CMeetingsPageController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!paintManager) paintManager = manager;
    if (!view) view = new (std::nothrow) CMeetingsPagePanel(paintManager, this);
    if (!view) return nullptr;
    view->Bind(this, static_cast<CPTUIEventHandlerBase*>(this), nullptr);
    return static_cast<DuiLib::CControlUI*>(view);
}

void* CMeetingsPageController::GetView() { return view ? static_cast<DuiLib::CControlUI*>(view) : nullptr; }

bool CMeetingsPageController::IsWideLayout() const {
    IPTMainFrameDataModel* frame = GetDataModel2();
    return frame && frame->GetLayoutMode() != 0;
}

void CMeetingsPageController::ShowDetailForLayout(int kind) {
    if (view) view->ShowDetail(IsWideLayout() ? kind : 0);
}

// ---- operations other code calls ----

void CMeetingsPageController::SelectMeeting(int64_t number, int64_t altNumber, const WideText& eventId) {
    if (!view || !model) return;
    view->SelectTab(1);
    view->SelectMeetingByKey(number, altNumber, eventId);
    model->selectedMeeting.number = number;
    model->selectedMeeting.altNumber = altNumber;
    model->selectedMeeting.eventId = eventId;
}

void CMeetingsPageController::ClearMeetingSelection() {
    if (!model) return;
    model->selectedMeeting.Clear();
    model->hoveredMeeting.Clear();
}

void CMeetingsPageController::RefreshRowLooks() {
    IPTMainFrameDataModel* frame = GetDataModel2();
    if (!view || !frame || frame->GetLayoutMode() != 0) return;
    if (currentTab == 1) view->RefreshMeetingItems();
    else if (currentTab == 2) view->RefreshRecordingItems();
}

void CMeetingsPageController::SelectTab(int tab) {
    if (view) view->SelectTab(tab);
}

void CMeetingsPageController::TrackRecordingMenu(POINT point) {
    if (view) view->TrackRecordingMenu(point);
}

// ---- view reports ----

void CMeetingsPageController::OnViewEvent(int event, int32_t, INT_PTR, BOOL*) {
    switch (event) {
    case kViewEventInit:
        if (!view) return;
        view->InitMenus(static_cast<IDrawMenuSink*>(this));
        // The host-filter row shows the stored host from the first fill on.
        view->RefreshFilterHostTitle();
        view->SelectTab(currentTab);
        UpdatePageState(currentTab);
        view->ApplyLayoutMode(IsWideLayout());
        break;
    case kViewEventDestroy: view = nullptr; break;
    default: break;
    }
}

void CMeetingsPageController::OnListItemHoverChanged(int index, bool hovered) {
    if (!view || !model) return;
    if (currentTab == 1) {
        view->RefreshMeetingItemAt(index);
        if (!hovered) {
            model->hoveredMeeting.Clear();
        } else if (view->IsPMIItemAt(index)) {
            model->hoveredMeeting.Clear();
            model->hoveredMeeting.number = view->GetPMINumber();
        } else {
            view->GetMeetingKeyAt(index, model->hoveredMeeting);
        }
    } else if (currentTab == 2) {
        view->RefreshRecordingItemAt(index);
        model->hoveredRecordingId = hovered ? view->GetRecordingIdAt(index) : WideText();
    }
}

void CMeetingsPageController::OnRefreshClicked() {
    if (!model) return;
    if (currentTab == 1) {
        if (IMeetingListUIManager* list = GetMeetingListUIManager()) {
            list->PollMeetingList(kRefreshOnce);
            list->RequestMeetingList(1);
            UpdatePageState(1);
        }
        ClearMeetingSelection();
    } else if (currentTab == 2) {
        if (IHVMeetingService* service = GetMeetingService()) service->RequestRecordingList();
        UpdatePageState(2);
        model->selectedRecordingId = WideText();
        model->hoveredRecordingId = WideText();
    }
}

void CMeetingsPageController::OnAddClicked() {
    if (!view) return;
    POINT at = {};
    if (view->GetAddButtonScreenCentre(at)) view->ShowAddMenu(at, true);
}

void CMeetingsPageController::OnOpenWebPortal() {
    // Only a web address leaves through the shell's one opener.
    if (IHVMeetingSettings* settings = GetMeetingSettings()) OpenWebAddress(settings->GetWebPortalUrl());
    if (IMeetingListUIManager* list = GetMeetingListUIManager()) list->PollMeetingList(kRefreshAfterWebPortal);
}

void CMeetingsPageController::OnMeetingsTabSelected() { OnTabChosen(1); }
void CMeetingsPageController::OnRecordingsTabSelected() { OnTabChosen(2); }

void CMeetingsPageController::OnTabChosen(int tab) {
    currentTab = tab;
    UpdatePageState(tab);
    if (view) {
        IHVMeetingService* service = GetMeetingService();
        view->ShowRefreshButton(tab == 1 || (service && service->IsCloudRecordingEnabled()));
    }
    UpdateCalendarOffer();
}

bool CMeetingsPageController::IsCalendarOfferHolding() const {
    IMeetingListUIManager* list = GetMeetingListUIManager();
    // Calendar integration is on, no calendar is connected and the profile's
    // calendar-enabled query does not hold.
    return list && list->NeedsCalendarSignIn() && currentTab == 1;
}

void CMeetingsPageController::UpdateCalendarOffer() {
    if (!view || currentTab == 0) return;
    const bool offer = IsCalendarOfferHolding();
    view->ShowCalendarOffer(offer);
    view->ShowAddCalendarLayout(offer);
}

void CMeetingsPageController::UpdatePageState(int tab) {
    if (!view || !model || currentTab == 0 || currentTab != tab) return;
    IHVMeetingService* service = GetMeetingService();
    IPTMainFrameDataModel* frame = GetDataModel2();
    if (!service || !frame) return;
    const bool wide = frame->GetLayoutMode() != 0;
    if (tab == 1) {
        if (service->IsMeetingListLoading()) {
            view->ShowPage(CMeetingsPagePanel::kPageWaiting);
            view->ShowDetail(0);
        } else if (view->GetMeetingCount() > 0) {
            view->ShowPage(CMeetingsPagePanel::kPageList);
            view->ShowListOfTab(1);
            meetingsReselect = true;
        } else {
            view->ShowPage(wide && !IsCalendarOfferHolding() ? CMeetingsPagePanel::kPageNone
                                                             : CMeetingsPagePanel::kPageNoMeeting);
            view->ShowDetail(CMeetingsPagePanel::kDetailMeeting);
        }
        return;
    }
    if (tab != 2) return;
    if (service->IsRecordingListLoading()) {
        view->ShowPage(CMeetingsPagePanel::kPageWaiting);
        view->ShowDetail(0);
    } else if (view->GetRecordingCount() == 0) {
        view->ShowPage(wide ? CMeetingsPagePanel::kPageNone : CMeetingsPagePanel::kPageNoRecording);
        view->ShowDetail(CMeetingsPagePanel::kDetailRecording);
    } else {
        view->ShowPage(CMeetingsPagePanel::kPageList);
        view->ShowListOfTab(2);
        if (view->GetRecordingSelection() >= 0) {
            ShowDetailForLayout(CMeetingsPagePanel::kDetailRecording);
        } else if (model->selectedRecordingId.IsEmpty() || !view->SelectRecordingById(model->selectedRecordingId)) {
            // The first recording sits below the first date row.
            view->SelectListItem(2, 1);
        }
        recordingsReselect = true;
    }
}

// ---- notifications ----

void CMeetingsPageController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::SignInStateChanged:
        if (view) view->RefreshFilterHostTitle();
        break;
    case NotifyCode::SignedOut:
        ResetFilterHostMenu();
        if (view) view->Reset();
        ResetState();
        break;
    case NotifyCode::UpcomingMeetingsChanged:
        RunHook(kListChangedHook, kListChangedPoint, 1, this);
        RefreshMeetingList();
        UpdatePageState(1);
        UpdateCalendarOffer();
        break;
    case NotifyCode::RecordingsChanged:
        BuildRecordingList();
        UpdatePageState(2);
        break;
    case NotifyCode::MeetingWindowsClosed:
    case NotifyCode::MeetingStateChanged:
        if (view && currentTab == 1) view->RefreshMeetingItems();
        break;
    case NotifyCode::MeetingScheduled:
        if (view) OnMeetingScheduled(value);
        break;
    case NotifyCode::MeetingOperationResult:
        if (!view) break;
        if (data != 0) CHVWndContainer::GetInstance().ShowMessageBox2021(GetMainFrameHwnd(), static_cast<int>(data));
        else AnnounceText(LoadResString(kOperationDoneText).GetString());
        break;
    case NotifyCode::PersonalMeetingNumberChanged:
        if (view) OnPersonalNumberChanged(data, value);
        break;
    case NotifyCode::CalendarErrorChanged:
        if (view) view->ShowCalendarError(data != 0);
        break;
    case NotifyCode::MainPageChanged:
        if (static_cast<int>(data) != kMeetingsPageId) break;
        UpdatePageState(currentTab);
        if (IMeetingListUIManager* list = GetMeetingListUIManager()) {
            list->PollMeetingList(kRefreshOnce);
            // The events of later days come with a fresh fetch from the
            // account's calendar (answered by 276); the events held stay
            // until it answers.
            list->RefreshCalendar();
        }
        if (IHVMeetingService* service = GetMeetingService()) service->RefreshOnPageShown();
        break;
    case NotifyCode::LayoutModeChanged:
        if (!view) break;
        view->ApplyLayoutMode(data != 0);
        if (currentTab == 1) view->RefreshMeetingItems();
        else if (currentTab == 2) view->RefreshRecordingItems();
        UpdatePageState(currentTab);
        break;
    case NotifyCode::CalendarEventsReady:
        RefreshMeetingList();
        UpdatePageState(1);
        break;
    case NotifyCode::MeetingOptionChanged:
        if (view) view->RefreshPMIOptions();
        break;
    case NotifyCode::CalendarSyncDone: UpdatePageState(1); break;
    default: break;
    }
}

void CMeetingsPageController::OnMeetingScheduled(INT_PTR record) {
    view->SelectTab(1);
    const auto* result = reinterpret_cast<const MeetingRequestResult*>(record);
    if (!model || !result || !result->item) return;
    model->selectedMeeting.number = result->item->GetMeetingNumber();
    model->selectedMeeting.altNumber = result->item->GetAltMeetingNumber();
    model->selectedMeeting.eventId = WideText();
}

void CMeetingsPageController::OnPersonalNumberChanged(UINT_PTR code, INT_PTR record) {
    const auto* result = reinterpret_cast<const MeetingRequestResult*>(record);
    if (!model || code != 0 || !result || result->status != 0 || !result->item) return;
    const int64_t current = view->GetPMINumber();
    if (current == -1) return;
    const int64_t changed = result->item->GetMeetingNumber();
    if (model->selectedMeeting.IsPersonal(current)) model->selectedMeeting.number = changed;
    if (model->hoveredMeeting.IsPersonal(current)) model->hoveredMeeting.number = changed;
}

// ---- menus ----

void CMeetingsPageController::OnMenuCommand(int id) {
    IRecordControlUIManager* recordings = GetRecordingControlUIManager();
    switch (id) {
    case kCmdPlayRecording:
    case kCmdConvertAndPlay:
        if (recordings) recordings->LaunchTranscoder(menuKey, 1);
        break;
    case kCmdPlayAudio:
        if (recordings) recordings->OpenRecordingAudio(menuKey);
        break;
    case kCmdDeleteRecording:
        if (recordings) recordings->DeleteRecording(menuKey);
        break;
    case kCmdScheduleMeeting: PostDeferred(&CMeetingsPageController::OpenScheduleWindow); break;
    case kCmdAddPersonalToOutlook: PostDeferred(&CMeetingsPageController::AddPersonalMeetingToOutlook); break;
    case kCmdAddPersonalToGoogle: PostDeferred(&CMeetingsPageController::AddPersonalMeetingToGoogle); break;
    default: break;
    }
}

void CMeetingsPageController::OnMenuClosed() {
    if (view && menuKey != -1) view->RefreshRecordingItems();
}

void CMeetingsPageController::PostDeferred(void (CMeetingsPageController::*member)()) {
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, member));
}

void CMeetingsPageController::OpenScheduleWindow() {
    if (IMeetingScheduleUIManager* schedule = GetMeetingScheduleUIManager()) schedule->OpenScheduleWindow();
}

void CMeetingsPageController::AddPersonalMeetingToOutlook() { FetchPersonalMeetingFor(kPendingAddToOutlook); }
void CMeetingsPageController::AddPersonalMeetingToGoogle() { FetchPersonalMeetingFor(kPendingAddToGoogle); }

void CMeetingsPageController::FetchPersonalMeetingFor(int pendingAction) {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    if (!view || !control) return;
    // A request the host did not take leaves nothing pending.
    control->SetPendingFlag(pendingAction);
    if (!control->RequestPersonalMeetingInfo()) control->ResetPending();
}

void CMeetingsPageController::ShowMeetingMenu(POINT point, int64_t number, int64_t altNumber, const WideText& idText,
                                              const WideText& /*joinLink*/, const WideText& passcode,
                                              bool calendarWithMeeting) {
    menuKey = -1;
    HWND window = view ? view->GetHostWindow() : nullptr;
    DuiLib::CScalable scale;
    ScaleOfPage(scale);
    GetMeetingMenuHelper()->ShowMenu(number, altNumber, idText, passcode, calendarWithMeeting ? 1 : 0, window, point,
                                     &scale);
}

void CMeetingsPageController::ScaleOfPage(DuiLib::CScalable& scale) {
    if (!paintManager || !paintManager->GetScaleFactor()) return;
    scale.SetScaleFactor(paintManager->GetScaleFactor());
    scale.SetDpi(static_cast<UINT>(::MulDiv(96, static_cast<int>(paintManager->GetScaleFactor()), 100)));
}

void CMeetingsPageController::ShowRecordingMenu(POINT point, const std::vector<int>& commands, int64_t key) {
    if (!view) return;
    menuKey = key;
    view->BuildRecordingMenu(point, commands);
}

bool CMeetingsPageController::IsRecordingMenuVisible() { return view && view->IsRecordingMenuVisible(); }

void CMeetingsPageController::ShowFilterHostMenu(POINT point) {
    // The menu belongs to the page's window: nothing without the view.
    if (!view) return;
    CMeetingFilterHostMenuHelper* helper = GetMeetingFilterHostMenuHelper();
    helper->listener = this;
    if (!helper->initialized) {
        helper->initialized = true;
        helper->Init(view->GetHostWindow());
    }
    DuiLib::CScalable scale;
    ScaleOfPage(scale);
    helper->Show(view->GetHostWindow(), point, &scale);
}

void CMeetingsPageController::ResetFilterHostMenu() {
    // The rows are listed again at the next opening (users one may schedule
    // for may have changed); the chosen host stays.
    CMeetingFilterHostMenuHelper* helper = GetMeetingFilterHostMenuHelper();
    helper->GetMenu()->sink = nullptr;
    helper->GetMenu()->Destroy();
    helper->initialized = false;
}

void CMeetingsPageController::OnFilterHostChosen(const WideText& text, int /*index*/) {
    if (view) view->SetFilterHost(text);
}
