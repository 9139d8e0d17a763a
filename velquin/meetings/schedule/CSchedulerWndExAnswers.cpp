// The answers to the schedule-meeting window's requests: the result of a
// schedule or edit (88, 89) with the hand-off to the chosen calendar, the
// Outlook worker's outcome (34), and the personal and schedule-for meetings
// the window asks the host for (32).
#include "meetings/schedule/CSchedulerWndEx.h"
#include "meetings/schedule/SchedulerFormUtils.h"

#include <cstdio>

#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "meetings/calendar/OutlookHandOff.h"
#include "meetings/schedule/CSchedulerMeetingInfoWndEx.h"
#include "meetings/schedule/CSchedulerWaitingWndEx.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using WideText = CSchedulerWndEx::WideText;
using namespace schedform;

namespace {

// The meeting-info window: an owned pop-up of the main frame.
constexpr DWORD kInfoStyle = 0x86C80000;
constexpr DWORD kInfoExStyle = 0x100;
constexpr int kInfoNewCaption = 2558;
constexpr int kInfoEditCaption = 3023;

bool Checked(const DuiLib::CCheckBoxUI* box) { return box && const_cast<DuiLib::CCheckBoxUI*>(box)->GetCheck(); }

WideText NumberText(int64_t number) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%lld", static_cast<long long>(number));
    return text;
}

WideText Format(int stringId, const WideText& a) {
    WideText out;
    out.Format(LoadResString(stringId).GetString(), a.GetString());
    return out;
}

WideText Format(int stringId, const WideText& a, const WideText& b) {
    WideText out;
    out.Format(LoadResString(stringId).GetString(), a.GetString(), b.GetString());
    return out;
}

// String 5342, then the part before "#" of each rejected entry.
WideText RejectedEntriesText(const WideText& rejected) {
    WideText out = LoadResString(5342);
    out.TrimRight();
    out += L" ";
    int start = 0;
    while (start <= rejected.GetLength()) {
        int end = rejected.FindIndex(L",", start);
        if (end < 0) end = rejected.GetLength();
        WideText entry = rejected.Mid(start, end - start);
        const int hash = entry.FindIndex(L"#", 0);
        if (hash >= 0) entry = entry.Left(hash);
        out += entry + L" ";
        start = end + 1;
    }
    out.TrimRight();
    return out;
}

}  // namespace

void CSchedulerWndEx::OnScheduleResult(UINT_PTR result, INT_PTR record) { OnRequestResult(false, result, record); }

void CSchedulerWndEx::OnEditResult(UINT_PTR result, INT_PTR record) { OnRequestResult(true, result, record); }

void CSchedulerWndEx::OnRequestResult(bool edit, UINT_PTR result, INT_PTR record) {
    if (!IsWindow()) return;
    // Only the answer to this window's own request counts: a late or a
    // stray answer (another window's meeting) changes nothing.
    const int code = static_cast<int>(edit ? NotifyCode::MeetingEdited : NotifyCode::MeetingScheduled);
    if (pendingRequest_ != code) return;
    pendingRequest_ = 0;
    const auto* answer = reinterpret_cast<const MeetingRequestResult*>(record);
    const int status = static_cast<int>(result);
    if (status == 0 && answer && answer->item) {
        HandOffToCalendar(answer->item);
        return;
    }
    // Closed while the request ran: the form is gone, but a waiting window
    // still up tells why the request failed rather than turn for ever.
    if (!waitingWnd_) return;
    if (!IsWindowVisible() && !(waitingWnd_->IsWindow() && waitingWnd_->IsWindowVisible())) return;
    if (!waitingWnd_->IsWindow()) ShowWaitingWindow(true, false);
    if (!waitingWnd_->IsWindow()) return;
    waitingWnd_->ShowErrorText(ResultMessage(status, answer));
}

WideText CSchedulerWndEx::ResultMessage(int code, const MeetingRequestResult* result) const {
    switch (code) {
    case 5003: return LoadResString(2013);
    case 3070: return LoadResString(2101);
    case 3001: return LoadResString(2104);
    case 3068: return LoadResString(2102);
    case 3402: return LoadResString(2111);
    case 3105: {
        const WideText option = c_.optNewMeetingId ? WideText(c_.optNewMeetingId->GetText().GetData()) : WideText();
        const WideText name = GetScheduleForUserName();
        return name.IsEmpty() ? Format(2149, option) : Format(2152, name, option);
    }
    case 1113:
    case 1114:
    case 1115:
        if (result) return RejectedEntriesText(result->rejected);
        break;
    default: break;
    }
    WideText out;
    out.Format(LoadResString(2012).GetString(), code);
    return out;
}

WideText CSchedulerWndEx::GetScheduleForUserName() const {
    if (!Checked(c_.chkScheduleFor)) return WideText();
    const WideText id = ChosenScheduleForUserId();
    tagHVScheduleForUser user;
    if (id.IsEmpty() || !FindScheduleForUser(id, user)) return WideText();
    WideText first = user.firstName, last = user.lastName;
    first.Trim();
    last.Trim();
    WideText name = first.IsEmpty() ? last : last.IsEmpty() ? first : first + L" " + last;
    if (name.IsEmpty()) {
        name = user.email;
        name.Trim();
    }
    return name;
}

void CSchedulerWndEx::HandOffToCalendar(IHVMeetingItem* item) {
    IHVMeetingService* service = MeetingService();
    if (!item || !GetHostAppAPI() || !service) return;
    SaveAlternativeHostsCache();
    if (Selected(c_.optOutlook)) {
        if (!Checked(c_.chkScheduleFor)) {
            // From now on the window edits this meeting.
            const int64_t alt = item->GetAltMeetingNumber();
            meetingNumber_ = alt != 0 ? alt : item->GetMeetingNumber();
            // The waiting window stays up until the worker reports (34). The
            // host stores no calendar event id that the window could pass.
            if (StartOutlookHandOff(item, WideText())) {
                awaitingWorker_ = true;
                return;
            }
        }
        OpenMeetingIcsInOutlook(item);
    } else if (Selected(c_.optGoogle)) {
        service->AddToGoogleCalendar(item);
    } else if (Selected(c_.optOther)) {
        ShowMeetingInfoWindow(item);
    }
    if (waitingWnd_ && waitingWnd_->IsWindow()) waitingWnd_->ShowWindowCmd(SW_HIDE);
    ShowWindowCmd(SW_HIDE);
}

void CSchedulerWndEx::ExportIcsToOutlook(UINT_PTR success) {
    if (success == 0) {
        IHVMeetingService* service = MeetingService();
        if (IHVMeetingItem* item = service ? service->FindMeetingItem(meetingNumber_) : nullptr)
            OpenMeetingIcsInOutlook(item);
    }
    PostCloseToSatellites();
    ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

void CSchedulerWndEx::ShowMeetingInfoWindow(IHVMeetingItem* item) {
    if (!meetingInfoWnd_) meetingInfoWnd_ = new (std::nothrow) CSchedulerMeetingInfoWndEx();
    if (!meetingInfoWnd_) return;
    const bool editing = meetingNumber_ != 0;
    HWND frame = GetMainFrameHwnd();
    if (!meetingInfoWnd_->IsWindow() &&
        !meetingInfoWnd_->Create(frame, LoadResString(editing ? kInfoEditCaption : kInfoNewCaption).GetString(),
                                 kInfoStyle, kInfoExStyle, 0, 0, 0, 0))
        return;
    meetingInfoWnd_->CenterWindow(frame && ::IsWindow(frame) ? frame : m_hWnd);
    meetingInfoWnd_->SetMeeting(item);
    meetingInfoWnd_->SetTitle(editing, Checked(c_.chkRecurring));
    meetingInfoWnd_->ShowWindowCmd(SW_SHOW);
    ::PostMessageW(meetingInfoWnd_->GetHWND(), WM_SCHEDULE_INFO_ACTIVATE, 0, 0);
    ForceForegroundWindow(meetingInfoWnd_->GetHWND(), false);
}

void CSchedulerWndEx::RequestScheduleForList() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host || host->GetScheduleForCount() < 1 || SchedulingFlag()) return;
    WideText request;
    host->RequestScheduleForList(request);
}

void CSchedulerWndEx::RequestScheduleForUsers() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingService* service = MeetingService();
    if (!host || !service) return;
    const int count = host->GetScheduleForCount();
    if (count <= 0 || service->GetUserInfoRequestCount() >= 1) return;
    // Only the first ten users' meetings are asked for.
    for (int i = 0; i < count && i < 10; ++i) {
        tagHVScheduleForUser user;
        if (host->GetScheduleForUser(i, user) && user.personalMeetingNumber != 0)
            service->RequestMeetingByNumber(NumberText(user.personalMeetingNumber), L"RequestType_ScheduleFor");
    }
}

void CSchedulerWndEx::RefreshPersonalMeetingItem() {
    IHVMeetingService* service = MeetingService();
    const int64_t number = service ? service->GetPersonalMeetingNumber() : 0;
    if (number == 0) return;
    IHVMeetingItem* item = service->FindMeetingItem(number);
    DialInCountrySelection countries;
    if (item) item->GetDialInCountries(countries);
    if (!item || countries.selected.empty()) {
        service->RequestMeetingByNumber(NumberText(number), WideText());
        return;
    }
    if (personalItem_) service->ReleaseMeetingItem(personalItem_);
    personalItem_ = service->CloneMeetingItem(item);
}

void CSchedulerWndEx::OnScheduleForUserInfo(UINT_PTR errorFlag, INT_PTR record) {
    if (!IsWindow()) return;
    ShowScheduleForSpinner(false);
    IHVMeetingService* service = MeetingService();
    IHVMeetingSettings* settings = Settings();
    const auto* answer = reinterpret_cast<const MeetingRequestResult*>(record);
    if (!GetHostAppAPI() || !service || !settings || errorFlag != 0 || !answer || !answer->item) return;
    IHVMeetingItem* item = answer->item;
    // The chosen schedule-for user's personal meeting, asked for when the
    // service lacked it: the form takes it while that user stays chosen.
    if (scheduleForFetch_ != 0 && item->GetMeetingNumber() == scheduleForFetch_ &&
        answer->requestType == WideText(L"RequestType_ScheduleFor")) {
        scheduleForFetch_ = 0;
        tagHVScheduleForUser user;
        if (Selected(c_.optPersonalMeetingId) && Checked(c_.chkScheduleFor) &&
            FindScheduleForUser(ChosenScheduleForUserId(), user) && user.personalMeetingNumber == item->GetMeetingNumber()) {
            FillFromMeetingItem(item, settings);
            ValidateForm();
        }
        return;
    }
    // Only the user's own personal meeting, not a meeting held on that ID.
    if (item->GetMeetingNumber() != service->GetPersonalMeetingNumber() || item->UsesAltMeetingNumber()) return;
    if (personalItem_) service->ReleaseMeetingItem(personalItem_);
    personalItem_ = service->CloneMeetingItem(item);
    if (!Selected(c_.optPersonalMeetingId) || Checked(c_.chkScheduleFor)) return;
    FillFromMeetingItem(personalItem_, settings);
    ValidateForm();
    if (c_.btnMore && c_.btnMore->IsVisible()) ShowAdvancedOptions(false);
}
