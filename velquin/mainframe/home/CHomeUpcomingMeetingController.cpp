#include "mainframe/home/CHomeUpcomingMeetingController.h"

#include <commdlg.h>

#include <new>

#include "Cmm/CmmFileName.h"
#include "Cmm/CmmGUID.h"
#include "host/IHVPTAppAPI.h"
#include "images/TPictureData.h"
#include "mainframe/home/CHomeUpcomingMeetingDataModel.h"
#include "mainframe/home/CHomeUpcomingMeetingPanel.h"
#include "mainframe/home/HomeHeaderControls.h"
#include "mainframe/main/MainFramePages.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IMeetingListUIManager.h"
#include "menus/CMeetingMenuHelper.h"
#include "menus/ContextMenuSkin.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr UINT kClockMs = 1000;
constexpr int kRefreshTicks = 5;
constexpr NotifyCode kCodes[] = {
    NotifyCode::UpcomingMeetingsChanged, NotifyCode::CalendarEventsReady, NotifyCode::MainPageChanged,
    NotifyCode::SignInStateChanged, NotifyCode::SignedOut, NotifyCode::MeetingStateChanged,
    NotifyCode::MeetingWindowsClosed, NotifyCode::LayoutModeChanged, NotifyCode::CalendarSyncDone,
    NotifyCode::CalendarErrorChanged};

int MeetingState() {
    IHVMeetingInterface* meeting = GetHostAppAPI() ? GetHostAppAPI()->GetMeetingInterface() : nullptr;
    return meeting ? meeting->GetMeetingState() : 0;
}

// Whether the card shows the host line: the account shows host names, or
// the user turned the option on where it is offered; never for the user's
// own meeting from a calendar.
bool ShowsHost(const UpcomingMeetingEntry& entry) {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVUserProfile* account = GetHostAppAPISlot37();
    if (!host || !account) return false;
    const bool shown = account->ShouldShowHostName() ||
                       (host->IsHostNameOptionAvailable() && account->IsHostNameOptionOn());
    if (!shown) return false;
    return !(!entry.eventId.IsEmpty() && entry.meetingNumber > 0 && IsUserAddress(entry.hostName));
}

}  // namespace

CHomeUpcomingMeetingController::CHomeUpcomingMeetingController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, 7) {
    for (NotifyCode code : kCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

CHomeUpcomingMeetingController::~CHomeUpcomingMeetingController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    StopTimer();
    if (view_) view_->Bind(nullptr, nullptr, nullptr);
    DestroyChildren();
}

void* CHomeUpcomingMeetingController::CreateView(DuiLib::CPaintManagerUI* paintManager) {
    if (!view_) {
        view_ = new (std::nothrow) CHomeUpcomingMeetingPanel();
        if (!view_) return nullptr;
        view_->Bind(this, this, this);
        view_->Build(paintManager, this);
    }
    view_->Bind(this, this, this);
    return static_cast<DuiLib::CControlUI*>(view_);
}

void* CHomeUpcomingMeetingController::GetView() { return view_ ? static_cast<DuiLib::CControlUI*>(view_) : nullptr; }

DuiLib::CControlUI* CHomeUpcomingMeetingController::CreateControl(LPCTSTR className) {
    if (_wcsicmp(className, L"RoundVerticalLayout") == 0) return new (std::nothrow) CRoundVerticalLayout();
    if (_wcsicmp(className, L"WordArt") == 0) return new (std::nothrow) CWordArtUI();
    return nullptr;
}

void CHomeUpcomingMeetingController::OnViewEvent(int event, int32_t, INT_PTR, BOOL*) {
    if (event == 0 && view_) {
        view_->BindControls();
        if (!view_->IsBound()) return;
        view_->SelectPage(CHomeUpcomingMeetingPanel::kPageLoading);
        view_->SetBottomBarVisible(false);
        // The card may first be laid out after Home was already shown (the
        // page change and the sign-in went by before it existed): start its
        // clock and header now.
        if (GetMainFrameModelCurrentPage() == MainFramePage::Home) {
            RestartTimer();
            ReloadHeaderPicture();
        }
    } else if (event == 1) {
        // Nothing is left for the clock to draw on.
        StopTimer();
        view_ = nullptr;
    }
}

bool CHomeUpcomingMeetingController::ViewVisible() const { return view_ && view_->IsVisible(); }

void CHomeUpcomingMeetingController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) {
    // The notification's number (page, layout mode, sign-in result) comes first.
    const INT_PTR value = static_cast<INT_PTR>(data);
    switch (code) {
    case NotifyCode::SignInStateChanged:
        RestartTimer();
        ReloadHeaderPicture();
        RefreshView();
        if (IMeetingListUIManager* list = GetMeetingListUIManager()) list->ReloadCalendarType();
        break;
    case NotifyCode::SignedOut:
        StopTimer();
        if (IPTHomeUpcomingMeetingDataModel* model = GetDataModel4()) model->ClearMeetings();
        RefreshView();
        break;
    case NotifyCode::UpcomingMeetingsChanged: case NotifyCode::CalendarEventsReady: case NotifyCode::CalendarSyncDone:
        RefreshView();
        break;
    case NotifyCode::MeetingWindowsClosed: case NotifyCode::MeetingStateChanged:
        UpdateCountdown();
        break;
    case NotifyCode::CalendarErrorChanged:
        if (view_) view_->SetCalendarErrorVisible(value != 0);
        break;
    case NotifyCode::MainPageChanged:
        // The clock runs only while Home is the current page.
        if (value == 1) OnHomeShown();
        else StopTimer();
        break;
    case NotifyCode::LayoutModeChanged:
        if (ViewVisible()) {
            ReloadHeaderPicture();
            RefreshView();
        }
        break;
    default:
        break;
    }
}

void CHomeUpcomingMeetingController::OnHomeShown() {
    RestartTimer();
    ReloadHeaderPicture();
    RefreshView();
    if (IMeetingListUIManager* list = GetMeetingListUIManager()) {
        list->PollMeetingList(1);
        if (GetMainFrameModelCurrentPage() == MainFramePage::Home) list->RequestMeetingList(1);
    }
}

void CHomeUpcomingMeetingController::RestartTimer() {
    StopTimer();
    if (GetMainFrameModelCurrentPage() == MainFramePage::Home) timer_ = Cmm::SetThreadTimer(kClockMs, this);
}

void CHomeUpcomingMeetingController::StopTimer() {
    if (timer_) Cmm::KillThreadTimer(timer_);
    timer_ = 0;
}

void CHomeUpcomingMeetingController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != timer_ || !timer_) return;
    if (view_) view_->UpdateClock();
    if (++ticks_ >= kRefreshTicks) {
        ticks_ = 0;
        IPTHomeUpcomingMeetingDataModel* model = GetDataModel4();
        if (model) {
            const size_t entries = model->GetMeetings().size();
            const int remaining = model->GetFetchedCount() - static_cast<int>(entries);
            model->RefreshMeetings();
            if (entries != model->GetMeetings().size() ||
                remaining != model->GetFetchedCount() - static_cast<int>(model->GetMeetings().size())) {
                RefreshView();
                return;
            }
        }
    }
    UpdateCountdown();
}

void CHomeUpcomingMeetingController::ReloadHeaderPicture() {
    if (!ViewVisible()) return;
    view_->UpdateClock();
    IPTHomeUpcomingMeetingDataModel* model = GetDataModel4();
    WideText path;
    if (model && model->GetHeaderImagePath(path)) {
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
            view_->SetHeaderPicture(path);
            return;
        }
        model->SetHeaderImagePath(WideText());
    }
    view_->ShowDefaultHeaderPicture();
}

void CHomeUpcomingMeetingController::RefreshView() {
    IPTHomeUpcomingMeetingDataModel* model = GetDataModel4();
    IMeetingListUIManager* list = GetMeetingListUIManager();
    if (!ViewVisible() || !model || !list) return;
    if (list->IsMeetingListRequestPending()) return;
    const bool canOffer = list->CanOfferCalendarIntegration() != 0;
    const int fetched = model->GetFetchedCount();
    const std::vector<UpcomingMeetingEntry*>& entries = model->GetMeetings();
    if (fetched == 0) {
        view_->ShowEmptyPage(canOffer);
        return;
    }
    if (entries.size() == 1) {
        view_->SelectPage(CHomeUpcomingMeetingPanel::kPageSingle);
        view_->ShowSingleMeeting(*entries[0], ShowsHost(*entries[0]));
    } else {
        view_->SelectPage(CHomeUpcomingMeetingPanel::kPageList);
        view_->FillMeetingList(entries);
    }
    UpdateCountdown();
    const int remaining = fetched - static_cast<int>(entries.size());
    if (remaining > 0 || canOffer) {
        view_->SetBottomBarVisible(true);
        view_->SetBottomAddCalendarVisible(canOffer);
        view_->SetViewMoreState(remaining, canOffer);
    } else {
        view_->SetBottomBarVisible(false);
    }
}

void CHomeUpcomingMeetingController::UpdateCountdown() {
    IPTHomeUpcomingMeetingDataModel* model = GetDataModel4();
    IMeetingListUIManager* list = GetMeetingListUIManager();
    CMeetingMenuHelper* menu = GetMeetingMenuHelper();
    if (!ViewVisible() || !model || !list || !menu || model->GetMeetings().empty()) return;
    const std::vector<UpcomingMeetingEntry*>& entries = model->GetMeetings();
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    const int state = MeetingState();
    const int64_t current = control ? control->GetCurrentMeetingNumber() : 0;
    const UpcomingMeetingEntry& first = *entries[0];
    WideText text;
    int flag = 0;
    list->GetStartsInText(Cmm::CTime(first.start), Cmm::CTime(first.end), static_cast<int>(entries.size()), text, flag);
    if (entries.size() == 1) {
        if (first.meetingNumber != 0 && first.meetingNumber == current) {
            if (state == 1) text = LoadResString(20023);
            else if (state == 2) text = LoadResString(20024);
        }
        const bool action = (first.kind == 2 || state == 0) && !first.actionBlocked;
        const bool more = menu->HasMeetingMenuItems(first.meetingNumber, first.secondNumber, first.isMeeting);
        view_->SetCardCountdown(text, flag != 0, action, more);
        return;
    }
    std::vector<bool> actions, mores;
    for (const UpcomingMeetingEntry* entry : entries) {
        actions.push_back((state == 0 || entry->kind == 2) && !entry->actionBlocked);
        mores.push_back(menu->HasMeetingMenuItems(entry->meetingNumber, entry->secondNumber, entry->isMeeting));
    }
    view_->SetListCountdown(text, flag != 0, actions, mores);
}

void CHomeUpcomingMeetingController::OnAddCalendar() {
    IMeetingListUIManager* list = GetMeetingListUIManager();
    if (!list) return;
    list->OpenCalendarIntegrationPage();
    list->PollMeetingList(5);
}

int StartOrJoinUpcomingEntry(const WideText& key, UpcomingJoin how) {
    IPTHomeUpcomingMeetingDataModel* model = GetDataModel4();
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    // An empty key names no row (a row without a key must not act as the
    // first keyless entry of the list).
    const UpcomingMeetingEntry* entry = model && !key.IsEmpty() ? model->FindMeetingById(key) : nullptr;
    if (!entry) return -1;
    if (entry->kind == 2 || !control) return entry->kind;
    if (entry->kind == 0 && entry->meetingNumber) {
        control->StartMeetingByNumber(entry->meetingNumber);
    } else if (how == UpcomingJoin::Reminder) {
        if (entry->kind == 1 && entry->meetingNumber) {
            control->JoinMeetingFromReminder(entry->meetingNumber, entry->password);
        } else if (entry->kind == 1 && !entry->meetingIdText.IsEmpty()) {
            control->JoinPersonalRoomFromReminder(entry->meetingIdText, entry->password);
        }
    } else if (entry->kind == 1 && entry->meetingNumber) {
        control->JoinMeetingByNumber(entry->meetingNumber, entry->joinLink);
    } else if (entry->kind == 1 && !entry->meetingIdText.IsEmpty()) {
        control->JoinMeetingByLink(entry->meetingIdText, entry->joinLink, Cmm::CStringT<wchar_t>());
    }
    return entry->kind;
}

bool ShowUpcomingEntryOnMeetingsPage(const WideText& key) {
    IPTHomeUpcomingMeetingDataModel* model = GetDataModel4();
    IMeetingListUIManager* list = GetMeetingListUIManager();
    const UpcomingMeetingEntry* entry = model && !key.IsEmpty() ? model->FindMeetingById(key) : nullptr;
    if (!entry || !list) return false;
    const uint64_t number = static_cast<uint64_t>(entry->meetingNumber);
    const uint64_t second = static_cast<uint64_t>(entry->secondNumber);
    list->ShowMeetingInMeetingsPage(static_cast<int32_t>(number & 0xFFFFFFFFu), static_cast<int32_t>(number >> 32),
                                    static_cast<int32_t>(second & 0xFFFFFFFFu), static_cast<int32_t>(second >> 32),
                                    entry->eventId);
    return true;
}

void CHomeUpcomingMeetingController::OnMeetingAction(const WideText& key) {
    if (StartOrJoinUpcomingEntry(key) == 2) ShowEntryOnMeetingsPage(key);
}

void CHomeUpcomingMeetingController::ShowMeetingMoreMenu(int64_t number, int64_t second, const WideText& idText,
                                                         const WideText& password, int isMeeting, POINT at) {
    CMeetingMenuHelper* menu = GetMeetingMenuHelper();
    if (!ViewVisible() || !menu) return;
    DuiLib::CPaintManagerUI* manager = view_->GetManager();
    DuiLib::CScalable scale = ContextMenuScaleOf(manager);
    const HWND owner = manager ? manager->GetPaintWindow() : nullptr;
    // The card and the rows give their anchor in screen pixels; the meeting
    // menu takes it in the owner's client coordinates, logical units.
    menu->ShowMenu(number, second, idText, password, isMeeting, owner,
                   ContextMenuScreenPixelsToClient(owner, at, &scale), &scale);
}

void CHomeUpcomingMeetingController::ViewMoreMeetings() {
    if (IMeetingListUIManager* list = GetMeetingListUIManager()) list->ShowMeetingsPage();
}

void CHomeUpcomingMeetingController::ShowEntryOnMeetingsPage(const WideText& key) {
    ShowUpcomingEntryOnMeetingsPage(key);
}

bool CHomeUpcomingMeetingController::IsCalendarMeetingMenuEnabled() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingInterface* meeting = host ? host->GetMeetingInterface() : nullptr;
    return meeting && meeting->IsCalendarMeetingMenuEnabled(0) != 0;
}

void CHomeUpcomingMeetingController::ChooseHeaderPicture() {
    static const wchar_t kPatterns[] = L"\0*.bmp;*.png;*.jpg;*.jpe;*.jpeg\0PNG(*.png)\0*.png\0"
                                       L"JPEG(*.jpg;*.jpe;*.jpeg)\0*.jpg;*.jpe;*.jpeg\0BMP(*.bmp)\0*.bmp\0";
    WideText filter = LoadResString(20235);
    filter += WideText(kPatterns, static_cast<int>(sizeof(kPatterns) / sizeof(wchar_t)));
    wchar_t file[MAX_PATH] = {};
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = L"*.*";
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_PATHMUSTEXIST;
    if (!GetOpenFileNameW(&dialog)) return;
    const WideText folder = CHomeUpcomingMeetingDataModel::GetHeaderFolder();
    if (folder.IsEmpty()) return;
    const WideText target = folder + Cmm::CmmGUID().GetStr();
    DeleteFileW(target.c_str());
    bool saved = false;
    TPictureData picture;
    if (picture.LoadFromFile(file) && (picture.GetWidth() > 1920 || picture.GetHeight() > 1080))
        saved = picture.FitTo16By9() == 0 && picture.SaveAsPng(target.c_str());
    if (!view_) return;
    if (!saved && !CopyFileW(file, target.c_str(), TRUE)) return;
    view_->SetHeaderPicture(target);
    if (IPTHomeUpcomingMeetingDataModel* model = GetDataModel4()) model->SetHeaderImagePath(target);
}
