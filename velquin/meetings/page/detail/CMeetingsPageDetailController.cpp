#include "meetings/page/detail/CMeetingsPageDetailController.h"

#include <new>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTime.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "host/MeetingRecords.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IMeetingListUIManager.h"
#include "meetings/calendar/CalendarTime.h"
#include "meetings/calendar/MeetingInfoRecord.h"
#include "meetings/calendar/OutlookHandOff.h"
#include "meetings/page/detail/CMeetingsPageDetailPanel.h"
#include "menus/CMeetingOptionDataModel.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "richedit/CLabelRichEditUI.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "windows/CPTAccNotifyWnd.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

// The order the pane subscribes in.
const NotifyCode kMeetingDetailCodes[] = {NotifyCode::MeetingStateChanged,     NotifyCode::MeetingWindowsClosed,
                                          NotifyCode::MeetingOptionChanged,    NotifyCode::MeetingDetailsAnswer,
                                          NotifyCode::MeetingDetailsQuietAnswer, NotifyCode::SignedOut};

// The request the schedule window sends for a user one schedules for: its
// answer (also 32) is the schedule window's.
const wchar_t kDetailScheduleForRequest[] = L"RequestType_ScheduleFor";

constexpr int kNoFixedTimeType = 3;
constexpr int kPlainMeetingIdString = 20054;
constexpr int kHostEditedMeetingIdString = 64023;
constexpr int kShowInvitationString = 20060;
constexpr int kHideInvitationString = 20234;

Text DetailFormat(int id, const Text& value) {
    Text text = LoadResString(id);
    text.Replace(L"%s", value.GetString());
    return text;
}

IHVMeetingInterface* DetailMeetingInterface() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->GetMeetingInterface() : nullptr;
}

IHVMeetingService* DetailMeetingService() { return GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr; }

// The service's meeting an action key names: by meeting number first, else
// the meeting held on that alternative number.
IHVMeetingItem* FindMeetingByActionKey(int64_t key) {
    IHVMeetingService* service = DetailMeetingService();
    if (!service || key == 0) return nullptr;
    if (IHVMeetingItem* item = service->FindItemByNumber(key)) return item;
    for (int i = 0, n = service->GetItemCount(); i < n; ++i) {
        IHVMeetingItem* item = service->GetItemAt(i);
        if (item && item->GetAltMeetingNumber() == key) return item;
    }
    return nullptr;
}

Text InvitationOfItem(IHVMeetingItem* item) {
    if (!item) return Text();
    Text text = item->GetInvitationText();
    return text.IsEmpty() ? item->GetJoinLink() : text;
}

int64_t ItemKey(IHVMeetingItem* item) {
    const int64_t alt = item->GetAltMeetingNumber();
    return alt != 0 ? alt : item->GetMeetingNumber();
}

}  // namespace

CMeetingsPageDetailController::CMeetingsPageDetailController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kControllerId) {
    RegisterNotifications();
}

CMeetingsPageDetailController::~CMeetingsPageDetailController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    // An action of this pane still waiting for its answer ends with it, so
    // no other pane is left with a code it never finishes.
    IMeetingControlUIManager* control = ownPending_ ? GetMeetingControlUIManager() : nullptr;
    const int pending = control ? control->GetPendingFlag() : 0;
    if (pending == kPendingShowInvitation || pending == kPendingCopyWithTip || pending == kPendingEdit)
        control->ResetPending();
    KillRefreshTimer();
    if (view_) view_->Bind(nullptr, nullptr, nullptr);
}

DuiLib::CControlUI* CMeetingsPageDetailController::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"LabelRichEdit") == 0) return new (std::nothrow) CLabelRichEditUI();
    return nullptr;
}

void* CMeetingsPageDetailController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!view_) {
        if (!manager) return nullptr;
        view_ = new (std::nothrow) CMeetingsPageDetailPanel(manager, this);
        if (!view_) return nullptr;
    }
    view_->Bind(this, static_cast<CMeetingsPageDetailEventHandler*>(this), nullptr);
    return static_cast<DuiLib::CControlUI*>(view_);
}

void* CMeetingsPageDetailController::GetView() { return view_ ? static_cast<DuiLib::CControlUI*>(view_) : nullptr; }

// ---- showing ----

void CMeetingsPageDetailController::ShowMeeting(IHVMeetingItem* item) {
    if (!item) {
        ResetShown();
        return;
    }
    eventId_.Empty();
    password_.Empty();
    joinLink_.Empty();
    meetingIdText_.Empty();
    number_ = item->GetMeetingNumber();
    altNumber_ = item->GetAltMeetingNumber();
    personal_ = item->IsPersonalMeeting() ? 1 : 0;
    hostEdited_ = item->IsHostEdited() ? 1 : 0;
    invitationAllowed_ = item->IsInvitationAllowed() ? 1 : 0;
    calendarWithMeeting_ = 0;
    calendarWithoutMeeting_ = 0;
    noFixedTime_ = item->GetMeetingType() == kNoFixedTimeType ? 1 : 0;
    inMyList_ = 1;
    organizer_ = 1;
    pmiPane_ = false;
    TakeMeetingTimes(item);
    if (!view_) return;
    view_->ShowContent(true, false, false);
    view_->SetTopic(item->GetTopic());
    view_->HideLocation();
    RefreshTimeLine();
    ShowMeetingIdLine();
    ShowHostLine(item->GetHostName());
    UpdateButtonVisibility();
    UpdateButtonEnablement();
    RestartRefreshTimer();
}

void CMeetingsPageDetailController::ShowCalendarEvent(const MeetingInfoRecord& record) {
    eventId_ = record.eventId;
    number_ = record.meetingNumber;
    altNumber_ = 0;
    password_ = record.passcode;
    joinLink_ = record.joinLink;
    meetingIdText_ = record.meetingIdText;
    personal_ = 0;
    calendarWithMeeting_ = (number_ != 0 || !joinLink_.IsEmpty()) ? 1 : 0;
    calendarWithoutMeeting_ = calendarWithMeeting_ ? 0 : 1;
    hostEdited_ = 0;
    invitationAllowed_ = 0;
    noFixedTime_ = 0;
    inMyList_ = 1;
    organizer_ = 1;
    if (IMeetingListUIManager* list = calendarWithMeeting_ ? GetMeetingListUIManager() : nullptr) {
        inMyList_ = list->HasMeetingItem(number_) ? 1 : 0;
        organizer_ = list->IsCurrentUserEmail(record.organizer) ? 1 : 0;
    }
    pmiPane_ = false;
    TakeEventTimes(record);
    if (!view_) return;
    view_->ShowContent(true, false, false);
    view_->SetTopic(record.topic);
    view_->SetLocation(record.location);
    RefreshTimeLine();
    ShowMeetingIdLine();
    ShowHostLine(record.hostName.IsEmpty() ? record.organizer : record.hostName);
    UpdateButtonVisibility();
    UpdateButtonEnablement();
    RestartRefreshTimer();
}

void CMeetingsPageDetailController::ShowPersonalMeeting(int64_t number, const Text& link, bool hideStart) {
    KillRefreshTimer();
    number_ = number;
    altNumber_ = 0;
    eventId_.Empty();
    password_.Empty();
    joinLink_.Empty();
    meetingIdText_.Empty();
    hostEdited_ = invitationAllowed_ = calendarWithMeeting_ = noFixedTime_ = calendarWithoutMeeting_ = 0;
    inMyList_ = organizer_ = 0;
    hasFixedTime_ = false;
    start_ = end_ = 0;
    personal_ = 1;
    pmiPane_ = true;
    if (!view_) return;
    view_->ShowContent(true, true, false);
    view_->SetPMINumber(FormatMeetingNumber(number, L"-"));
    view_->SetPMILink(link);
    if (hideStart) view_->SetButtonVisible(CMeetingsPageDetailPanel::kButtonPmiStart, false);
    UpdateButtonEnablement();
    UpdateButtonVisibility();
}

void CMeetingsPageDetailController::TakeMeetingTimes(IHVMeetingItem* item) {
    hasFixedTime_ = !noFixedTime_ && !item->HasNoFixedTime();
    start_ = hasFixedTime_ ? item->GetStartTime() : 0;
    end_ = hasFixedTime_ ? start_ + static_cast<int64_t>(item->GetDuration()) * 60 : 0;
}

void CMeetingsPageDetailController::TakeEventTimes(const MeetingInfoRecord& record) {
    // A start or end that does not parse leaves the event without fixed time.
    Cmm::CTime start(static_cast<int64_t>(0)), end(static_cast<int64_t>(0));
    hasFixedTime_ = !record.noFixedTime && ParseIso8601Time(start, record.startTime) &&
                    ParseIso8601Time(end, record.endTime);
    start_ = hasFixedTime_ ? start.GetTime() : 0;
    end_ = hasFixedTime_ ? end.GetTime() : 0;
}

void CMeetingsPageDetailController::SetInvitationShown(bool shown) {
    if (!view_) return;
    const bool pmi = pmiPane_;
    view_->SetInvitationLinkText(shown ? kHideInvitationString : kShowInvitationString, pmi);
    view_->ShowInvitation(shown, pmi);
}

void CMeetingsPageDetailController::StopWaiting() {
    if (view_) view_->ShowWaiting(pmiPane_, false);
}

void CMeetingsPageDetailController::ResetShown() {
    if (view_) view_->ShowNoMeeting();
    number_ = altNumber_ = 0;
    hostEdited_ = invitationAllowed_ = calendarWithMeeting_ = noFixedTime_ = calendarWithoutMeeting_ = 0;
    inMyList_ = organizer_ = 0;
    personal_ = 0;
    pmiPane_ = false;
    hasFixedTime_ = false;
    start_ = end_ = 0;
    KillRefreshTimer();
}

// ---- lines ----

Text CMeetingsPageDetailController::GetInMeetingText() const {
    IHVMeetingInterface* meeting = DetailMeetingInterface();
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    if (!meeting || !control || number_ == 0) return Text();
    const int state = meeting->GetMeetingState();
    if ((state != 1 && state != 2) || control->GetCurrentMeetingNumber() != number_) return Text();
    return LoadResString(state == 1 ? 20023 : 20024);
}

Text CMeetingsPageDetailController::StartStatusText(int64_t start, int64_t end) const {
    if (end < start) return Text();
    Text inMeeting = GetInMeetingText();
    if (!inMeeting.IsEmpty()) return inMeeting;
    IMeetingListUIManager* list = GetMeetingListUIManager();
    Text text;
    int shown = 0;
    if (list) list->GetStartsInText(Cmm::CTime(start), Cmm::CTime(end), 1, text, shown);
    return text;
}

void CMeetingsPageDetailController::SetTimeLine(const Text& time, const Text& status) {
    if (view_) view_->SetTime(time, status, !status.IsEmpty());
}

void CMeetingsPageDetailController::RefreshTimeLine() {
    if (!view_ || pmiPane_ || (number_ == 0 && eventId_.IsEmpty())) return;
    if (noFixedTime_) {
        SetTimeLine(LoadResString(5125), GetInMeetingText());
        return;
    }
    if (!hasFixedTime_) {
        SetTimeLine(LoadResString(64116), GetInMeetingText());
        return;
    }
    Text range;
    if (IMeetingListUIManager* list = GetMeetingListUIManager())
        list->FormatTimeRange(Cmm::CTime(start_), Cmm::CTime(end_), range);
    SetTimeLine(range, StartStatusText(start_, end_));
}

void CMeetingsPageDetailController::ShowMeetingIdLine() {
    if (!view_) return;
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    const bool blocked = control && control->IsMeetingActionBlocked(GetActionKey());
    if (calendarWithoutMeeting_ || (number_ == 0 && eventId_.IsEmpty())) return;
    if (number_ == 0) {
        view_->SetMeetingId(DetailFormat(64118, joinLink_));
        return;
    }
    if (blocked) {
        view_->SetMeetingId(LoadResString(2151));
        return;
    }
    const int id = hostEdited_ && !invitationAllowed_ ? kHostEditedMeetingIdString : kPlainMeetingIdString;
    view_->SetMeetingId(DetailFormat(id, FormatMeetingNumber(number_, L"-")));
}

void CMeetingsPageDetailController::ShowHostLine(const Text& name) {
    if (!view_) return;
    view_->SetHost(DetailFormat(20055, name));
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingSettings* settings = host ? GetMeetingSettings() : nullptr;
    bool shown = settings && (settings->IsCalendarConnected() ||
                              (host->GetScheduleForCount() > 0 && settings->CanScheduleForOthers()));
    if (calendarWithMeeting_ && organizer_) shown = false;
    view_->ShowHost(shown);
}

// ---- buttons ----

void CMeetingsPageDetailController::UpdateButtonVisibility() {
    if (!view_) return;
    using P = CMeetingsPageDetailPanel;
    IHVMeetingInterface* meeting = DetailMeetingInterface();
    const bool roomJoin = meeting && meeting->IsRoomJoinAvailable();
    bool start = true, edit = true, del = true, copy = true, link = true, room = roomJoin, id = true, desc = false;
    if (calendarWithMeeting_) {
        edit = del = copy = link = false;
    } else if (calendarWithoutMeeting_) {
        start = edit = del = copy = link = room = id = false;
        desc = true;
    } else if (hostEdited_) {
        edit = del = false;
        copy = link = invitationAllowed_ != 0;
    }
    view_->SetButtonVisible(P::kButtonStart, start);
    view_->SetButtonVisible(P::kButtonEdit, edit);
    view_->SetButtonVisible(P::kButtonDelete, del);
    view_->SetButtonVisible(P::kButtonCopy, copy);
    view_->SetButtonVisible(P::kButtonJoinFromRoom, room);
    view_->SetButtonVisible(P::kButtonPmiJoinFromRoom, room);
    view_->ShowInvitationLink(link);
    view_->HideLocation();
    view_->ShowMeetingId(id);
    view_->ShowDescription(desc);
    if (link) view_->SyncInvitationVisibility();
    else view_->ShowInvitation(false, false);
    // A calendar event the host does not list is joined, not started.
    view_->SetStartButtonText(LoadResString(calendarWithMeeting_ && !inMyList_ ? 20065 : 20056));
    if (pmiPane_) {
        const bool pmiOpen = !view_->IsInvitationLinkShowText(true);
        view_->ShowInvitation(pmiOpen, true);
    }
}

void CMeetingsPageDetailController::UpdateButtonEnablement() {
    if (!view_) return;
    using P = CMeetingsPageDetailPanel;
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    IHVMeetingInterface* meeting = DetailMeetingInterface();
    const int state = meeting ? meeting->GetMeetingState() : 0;
    const bool inMeeting = state == 1 || state == 2;
    const bool thisMeeting = inMeeting && number_ != 0 && control && control->GetCurrentMeetingNumber() == number_;
    const bool blocked = control && control->IsMeetingActionBlocked(GetActionKey());
    auto set = [this](int button, bool on) { view_->SetButtonEnabled(button, on); };
    if (calendarWithMeeting_) {
        const bool on = !inMeeting && !blocked;
        set(P::kButtonStart, on);
        set(P::kButtonJoinFromRoom, on);
        set(P::kButtonPmiJoinFromRoom, on);
        return;
    }
    if (!inMeeting) {
        set(P::kButtonStart, !blocked);
        set(P::kButtonJoinFromRoom, !blocked);
        set(P::kButtonPmiJoinFromRoom, true);
        set(P::kButtonCopy, !blocked);
        set(P::kButtonEdit, true);
        set(P::kButtonDelete, true);
        set(P::kButtonPmiStart, true);
        set(P::kButtonPmiEdit, true);
        return;
    }
    // In a meeting: nothing starts or joins.
    for (int button : {P::kButtonStart, P::kButtonJoinFromRoom, P::kButtonPmiJoinFromRoom, P::kButtonPmiStart})
        set(button, false);
    if (thisMeeting) {
        set(P::kButtonEdit, false);
        set(P::kButtonPmiEdit, false);
        if (hostEdited_) {
            set(P::kButtonCopy, invitationAllowed_ != 0);
        } else {
            set(P::kButtonCopy, true);
            set(P::kButtonDelete, false);
        }
        return;
    }
    set(P::kButtonEdit, true);
    set(P::kButtonPmiEdit, true);
    if (!(hostEdited_ && !invitationAllowed_)) {
        set(P::kButtonCopy, true);
        set(P::kButtonDelete, true);
    }
}

// ---- the refresh timer ----

void CMeetingsPageDetailController::RestartRefreshTimer() {
    KillRefreshTimer();
    if (noFixedTime_ || pmiPane_ || (number_ == 0 && eventId_.IsEmpty())) return;
    SetTimerOn(refreshTimer_, kRefreshMs, this);
}

void CMeetingsPageDetailController::KillRefreshTimer() { KillTimerOf(refreshTimer_); }

void CMeetingsPageDetailController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != refreshTimer_) return;
    // The meeting or event again, as the host now lists it: it may have moved.
    if (IMeetingListUIManager* list = GetMeetingListUIManager()) {
        if (eventId_.IsEmpty()) {
            if (IHVMeetingItem* item = list->FindMeetingByKey(number_, altNumber_)) TakeMeetingTimes(item);
        } else if (const MeetingInfoRecord* event = list->FindCalendarEvent(number_, eventId_)) {
            TakeEventTimes(*event);
        }
    }
    RefreshTimeLine();
}

// ---- actions ----

void CMeetingsPageDetailController::OnViewEvent(int event, int32_t, INT_PTR, BOOL*) {
    if (event == kViewEventDestroy) view_ = nullptr;
}

void CMeetingsPageDetailController::OnStartClicked() {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    if (!control) return;
    if (calendarWithMeeting_) {
        control->JoinCalendarMeeting(number_, meetingIdText_, joinLink_, password_);
        return;
    }
    if (number_ != 0) control->StartMeetingByNumber(number_);
}

void CMeetingsPageDetailController::OnEditClicked() {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    const int64_t key = GetActionKey();
    if (!control || key == 0) return;
    // A meeting another program manages goes to that program's editor at
    // once: the details request would delete it.
    IHVMeetingItem* item = FindMeetingByActionKey(key);
    if (item && item->IsManagedOutside()) {
        control->EditMeeting(key);
        return;
    }
    SetOwnPending(control, kPendingEdit);
    if (!control->DeleteMeeting(key)) control->ResetPending();
}

void CMeetingsPageDetailController::OnCopyInvitationClicked() {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    const int64_t key = GetActionKey();
    IHVMeetingService* service = DetailMeetingService();
    if (!control || !service || key == 0) return;
    IHVMeetingItem* item = FindMeetingByActionKey(key);
    if (!item) return;
    if (!item->GetInvitationText().IsEmpty()) {
        // The tip follows only a copy that reached the clipboard.
        if (control->CopyMeetingInvitation(key)) ShowCopiedTip();
        return;
    }
    SetOwnPending(control, kPendingCopyWithTip);
    if (!control->RequestMeetingInfo(key)) control->ResetPending();
}

void CMeetingsPageDetailController::OnDeleteClicked() {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    if (control && GetActionKey() != 0) control->ConfirmDeleteMeeting(GetActionKey());
}

void CMeetingsPageDetailController::OnJoinFromRoomClicked() {
    IHVMeetingInterface* meeting = DetailMeetingInterface();
    if (!meeting) return;
    meeting->JoinFromRoom(0, number_, calendarWithMeeting_ ? password_ : Text(), joinLink_);
}

void CMeetingsPageDetailController::OnToggleInvitation() {
    if (!view_) return;
    const bool pmi = pmiPane_;
    if (view_->IsInvitationShown(pmi)) {
        view_->ShowWaiting(pmi, false);
        view_->ShowInvitation(false, pmi);
        view_->SetInvitationLinkText(kShowInvitationString, pmi);
        return;
    }
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    if (!control) return;
    view_->SetInvitationLinkText(kHideInvitationString, pmi);
    const int64_t key = GetActionKey();
    IHVMeetingItem* item = FindMeetingByActionKey(key);
    const Text known = item ? item->GetInvitationText() : Text();
    if (!known.IsEmpty()) {
        control->CopyMeetingInvitation(key);
        view_->ShowWaiting(pmi, false);
        view_->SetInvitationText(known, pmi);
        view_->ShowInvitation(true, pmi);
        return;
    }
    // Open and waiting: a second click closes it; the answer fills it.
    view_->ShowWaiting(pmi, true);
    view_->SetInvitationText(Text(), pmi);
    view_->ShowInvitation(true, pmi);
    SetOwnPending(control, kPendingShowInvitation);
    const int sent = pmi ? control->RequestPersonalMeetingInfo() : control->RequestMeetingInfo(key);
    if (!sent) {
        control->ResetPending();
        view_->ShowWaiting(pmi, false);
        view_->ShowInvitation(false, pmi);
        view_->SetInvitationLinkText(kShowInvitationString, pmi);
    }
}

void CMeetingsPageDetailController::OnStartPersonalMeetingClicked() {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    CMeetingOptionDataModel* options = GetDataModel3();
    if (!control || !options || !control->CanStartMeeting()) return;
    const int64_t number = options->GetPersonalMeetingNumber();
    if (number != 0) control->StartMeetingByNumber(number);
}

bool CMeetingsPageDetailController::OnCopyPersonalInvitationClicked() {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    IHVMeetingService* service = DetailMeetingService();
    if (!control || !service) return false;
    const int64_t number = service->GetPersonalMeetingNumber();
    IHVMeetingItem* item = number ? service->FindItemByNumber(number) : nullptr;
    if (!item) return false;
    if (!item->GetInvitationText().IsEmpty()) {
        if (control->CopyMeetingInvitation(number)) ShowCopiedTip();
        return true;
    }
    SetOwnPending(control, kPendingCopyWithTip);
    if (!control->RequestPersonalMeetingInfo()) {
        control->ResetPending();
        return false;
    }
    return true;
}

void CMeetingsPageDetailController::OnEditPersonalMeetingClicked() {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    if (!control) return;
    SetOwnPending(control, kPendingEdit);
    if (!control->EditPersonalMeeting()) control->ResetPending();
}

void CMeetingsPageDetailController::SetOwnPending(IMeetingControlUIManager* control, int code) {
    control->SetPendingFlag(code);
    ownPending_ = true;
}

void CMeetingsPageDetailController::ShowCopiedTip() {
    if (view_) view_->ShowCopiedTooltip(pmiPane_);
}

// ---- notifications ----

void CMeetingsPageDetailController::RegisterNotifications() {
    for (NotifyCode code : kMeetingDetailCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void CMeetingsPageDetailController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::SignedOut: ResetShown(); break;
    case NotifyCode::MeetingDetailsAnswer:
    case NotifyCode::MeetingDetailsQuietAnswer: FinishPendingAction(code, data, value); break;
    case NotifyCode::MeetingStateChanged:
    case NotifyCode::MeetingWindowsClosed:
        UpdateButtonEnablement();
        RefreshTimeLine();
        break;
    case NotifyCode::MeetingOptionChanged:
        if (view_) {
            CMeetingOptionDataModel* options = GetDataModel3();
            view_->SetButtonVisible(CMeetingsPageDetailPanel::kButtonPmiStart,
                                    !(options && options->GetPersonalMeetingFlag()));
        }
        break;
    default: break;
    }
}

void CMeetingsPageDetailController::FinishPendingAction(NotifyCode code, UINT_PTR error, INT_PTR value) {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    const auto* result = reinterpret_cast<const MeetingRequestResult*>(value);
    const bool quiet = code == NotifyCode::MeetingDetailsQuietAnswer;
    if (!control) return;
    // Answers nobody here waits for (the schedule window's, or one that
    // came after the action was finished) are not this pane's.
    if (result && result->requestType == kDetailScheduleForRequest) return;
    const int pending = control->GetPendingFlag();
    if (pending == 0) {
        if (quiet) StopWaiting();
        return;
    }
    // Showing, copying and editing are finished by the pane that began
    // them (another pane answering first would drop them); the others'
    // codes by any pane.
    const bool ownCode = pending == kPendingShowInvitation || pending == kPendingCopyWithTip || pending == kPendingEdit;
    if (ownCode && !ownPending_) return;
    ownPending_ = false;
    const int64_t remembered = control->GetPendingMeetingNumber();
    const int errorCode = static_cast<int>(error);
    Text errorText;
    if (errorCode == 5003) errorText = LoadResString(2013);
    else if (errorCode == 3001) errorText = LoadResString(2104);
    else if (errorCode != 0) {
        errorText = LoadResString(2012);
        errorText.Replace(L"%d", std::to_wstring(errorCode).c_str());
    }
    IHVMeetingItem* item = errorCode == 0 && result ? result->item : nullptr;
    IHVMeetingService* service = DetailMeetingService();
    if (item && ItemKey(item) == remembered) {
        const bool personalItem = item->GetMeetingNumber() != 0 && item->GetAltMeetingNumber() == 0 && service &&
                                  item->GetMeetingNumber() == service->GetPersonalMeetingNumber();
        const bool needsPersonal = pending == kPendingCopyAnnounced2 || pending == kPendingCopyAnnounced3 ||
                                   (pending >= kPendingEditPersonal1 && pending <= kPendingAddToGoogle);
        const int64_t key = ItemKey(item);
        if (!needsPersonal || personalItem) {
            // Adding to a calendar needs only the details, whichever request
            // brought them.
            if (pending == kPendingAddToOutlook) {
                OpenMeetingIcsInOutlook(item);
            } else if (pending == kPendingAddToGoogle) {
                if (service) service->AddToGoogleCalendar(item);
            } else if (!quiet) {
                if (pending == kPendingEdit || (pending >= kPendingEditPersonal1 && pending <= kPendingEditPersonal3)) {
                    if (item->GetMeetingNumber() == 0 || item->GetAltMeetingNumber() != 0 ||
                        item->UsesAltMeetingNumber())
                        control->EditMeeting(key);
                    else
                        control->EditMeetingItem(item->GetMeetingNumber());
                }
            } else if (pending == kPendingShowInvitation) {
                StopWaiting();
                if (view_ && key == GetActionKey()) {
                    const bool pmi = pmiPane_;
                    view_->SetInvitationText(InvitationOfItem(item), pmi);
                    view_->ShowInvitation(true, pmi);
                    view_->SetInvitationLinkText(kHideInvitationString, pmi);
                }
            } else if (pending == kPendingCopyWithTip) {
                if (control->CopyMeetingInvitation(key)) ShowCopiedTip();
            } else if (pending >= kPendingCopyAnnounced1 && pending <= kPendingCopyAnnounced3) {
                if (control->CopyMeetingInvitation(key)) AnnounceText(LoadResString(33161).GetString());
            }
        }
    }
    control->ResetPending();
    if (quiet) StopWaiting();
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!errorText.IsEmpty()) container.ShowSchedulerWaiting(LoadResString(8015), errorText, -1);
    else if (!quiet) container.CloseSchedulerWaiting();
}
