#include "menus/CBarUpComingMeetingMenuController.h"

#include <new>

#include "Cmm/CmmTime.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/home/CHomeUpcomingMeetingController.h"
#include "mainframe/home/IPTHomeUpcomingMeetingDataModel.h"
#include "managers/IMeetingListUIManager.h"
#include "menus/CBarUpComingMeetingMenuWnd.h"
#include "menus/CMeetingMenuHelper.h"
#include "menus/ContextMenuSkin.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

namespace {

constexpr DWORD kBarMenuStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kBarMenuExStyle = WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;

int BarMenuMeetingState() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingInterface* meeting = host ? host->GetMeetingInterface() : nullptr;
    return meeting ? meeting->GetMeetingState() : 0;
}

}  // namespace

CBarUpComingMeetingMenuController::CBarUpComingMeetingMenuController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kId) {
    CNotificationCenter& center = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::UpcomingMeetingsChanged, NotifyCode::CalendarEventsReady,
                            NotifyCode::MeetingStateChanged, NotifyCode::MeetingWindowsClosed})
        center.Subscribe(code, this);
}

CBarUpComingMeetingMenuController::~CBarUpComingMeetingMenuController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (timer_) Cmm::KillThreadTimer(timer_);
    timer_ = 0;
    if (WindowExists()) window_->DestroyWindow();
    delete window_;
}

void* CBarUpComingMeetingMenuController::CreateView(DuiLib::CPaintManagerUI*) {
    if (!window_) window_ = new (std::nothrow) CBarUpComingMeetingMenuWnd();
    if (!window_) return nullptr;
    window_->Bind(this, static_cast<CHomeUpcomingMeetingEventHandler*>(this), static_cast<CPTUIDataSourceBase*>(this));
    return static_cast<CPTUIViewBase*>(window_);
}

void* CBarUpComingMeetingMenuController::GetView() {
    return window_ ? static_cast<CPTUIViewBase*>(window_) : nullptr;
}

bool CBarUpComingMeetingMenuController::WindowExists() const { return window_ && window_->IsWindow(); }

int CBarUpComingMeetingMenuController::Show(HWND parent, POINT anchor) {
    if (!window_) CreateView(nullptr);
    if (!window_) return 0;
    if (!window_->IsWindow()) {
        window_->SetScaleFactor(static_cast<UINT>(GetMainFrameScaleFactor()));
        window_->Create(parent, L"BarUpComing meeting list wnd", kBarMenuStyle, kBarMenuExStyle, 0, 0, 0, 0);
    }
    Refresh();
    if (WindowExists()) window_->PlaceAt(anchor);
    return 1;
}

void CBarUpComingMeetingMenuController::Refresh() {
    IPTHomeUpcomingMeetingDataModel* model = GetDataModel4();
    if (!model) return;
    IMeetingListUIManager* list = GetMeetingListUIManager();
    if (list && list->IsMeetingListRequestPending()) return;
    const std::vector<UpcomingMeetingEntry*>& entries = model->GetMeetings();
    if (!WindowExists()) return;
    if (entries.size() >= 2) {
        window_->Fill(entries);
        UpdateItems();
    } else {
        window_->DestroyWindow();
    }
}

void CBarUpComingMeetingMenuController::UpdateItems() {
    IPTHomeUpcomingMeetingDataModel* model = GetDataModel4();
    IMeetingListUIManager* list = GetMeetingListUIManager();
    if (!GetHostAppAPI() || !WindowExists() || !model || !list || model->GetMeetings().empty()) return;
    const UpcomingMeetingEntry* first = model->GetMeetings().front();
    if (!first) return;
    Cmm::CStringT<wchar_t> text;  // the countdown text is the home card's
    int highlight = 0;
    list->GetStartsInText(Cmm::CTime(first->start), Cmm::CTime(first->end),
                          static_cast<int>(model->GetMeetings().size()), text, highlight);
    window_->UpdateRows(highlight != 0, BarMenuMeetingState() == 0);
}

void CBarUpComingMeetingMenuController::OnViewEvent(int event, int32_t, INT_PTR, BOOL*) {
    if (event != kViewEventInit) return;
    if (timer_) Cmm::KillThreadTimer(timer_);
    timer_ = Cmm::SetThreadTimer(kRefreshMs, this);
}

void CBarUpComingMeetingMenuController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == timer_ && WindowExists()) UpdateItems();
}

void CBarUpComingMeetingMenuController::OnNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    switch (code) {
    case NotifyCode::UpcomingMeetingsChanged:
    case NotifyCode::CalendarEventsReady: Refresh(); break;
    case NotifyCode::MeetingStateChanged:
    case NotifyCode::MeetingWindowsClosed:
        if (WindowExists()) UpdateItems();
        break;
    default: break;
    }
}

void CBarUpComingMeetingMenuController::OnMeetingAction(const Cmm::CStringT<wchar_t>& key) {
    if (StartOrJoinUpcomingEntry(key, UpcomingJoin::Reminder) == 2) ShowEntryOnMeetingsPage(key);
    UpdateItems();
}

void CBarUpComingMeetingMenuController::ShowMeetingMoreMenu(int64_t number, int64_t second,
                                                            const Cmm::CStringT<wchar_t>& idText,
                                                            const Cmm::CStringT<wchar_t>& password, int isMeeting,
                                                            POINT at) {
    CMeetingMenuHelper* menu = GetMeetingMenuHelper();
    if (!window_ || !menu) return;
    // Rows give their anchor in screen pixels; the meeting menu takes it in
    // the owner's client coordinates, logical units.
    at = ContextMenuScreenPixelsToClient(window_->GetHWND(), at, window_);
    menu->ShowMenu(number, second, idText, password, isMeeting, window_->GetHWND(), at, window_);
}

void CBarUpComingMeetingMenuController::ShowEntryOnMeetingsPage(const Cmm::CStringT<wchar_t>& key) {
    ShowUpcomingEntryOnMeetingsPage(key);
    if (WindowExists()) window_->Close();
}
