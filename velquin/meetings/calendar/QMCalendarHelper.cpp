#include "meetings/calendar/QMCalendarHelper.h"

#include <algorithm>
#include <new>

#include "Cmm/CmmTime.h"
#include "host/IHVPTAppAPI.h"
#include "meetings/calendar/CalendarTime.h"
#include "registry/PTUIAccessors.h"

namespace {

// Whether the event must be left out: it has no times, or it is the user's
// own scheduled meeting (listed from the meeting list already), unless that
// meeting is of type 3.
bool SkipEvent(IHostMeetingHelper* helper, const MeetingInfoRecord& event) {
    if (event.startTime.IsEmpty() || event.endTime.IsEmpty()) return true;
    if (event.meetingNumber == 0 || !helper) return false;
    int match = 0;
    IHVMeetingItem* item = helper->FindMeetingForCalendarEvent(event, match);
    if (!item) return false;
    const bool own =
        event.organizer.IsEmpty() || IsUserAddress(event.organizer) || helper->IsOwnCalendarEvent(event) != 0;
    return own && item->GetMeetingType() != 3;
}

}  // namespace

bool QMQumoCalendarType::FetchEvents() {
    if (busy_) return false;
    busy_ = 1;
    // A refused request leaves the source idle so the next fetch asks again.
    if (Request() != 1) busy_ = 0;
    return true;
}

void QMQumoCalendarType::OnCalendarEvent(int code, int result, int) {
    if (code != CompletionCode() || !sink_) return;
    std::vector<MeetingInfoRecord> events;
    Collect(events);
    sink_->OnCalendarEventsReady(result, &events);
    if (busy_ == 1) busy_ = 0;
}

void QMQumoCalendarType::Collect(std::vector<MeetingInfoRecord>& out) {
    IHostMeetingHelper* helper = GetHostMeetingHelper();
    if (!helper || helper->ShouldReportNoCalendarEvents()) return;
    std::vector<MeetingInfoRecord> all;
    if (!Query(all)) return;
    std::stable_sort(all.begin(), all.end(), [](const MeetingInfoRecord& a, const MeetingInfoRecord& b) {
        return a.sortKey.Compare(b.sortKey) < 0;
    });
    for (const MeetingInfoRecord& event : all)
        if (!SkipEvent(helper, event)) out.push_back(event);
}

int QMQumoGoogleCalendar::Request() {
    IHostMeetingHelper* helper = GetHostMeetingHelper();
    return helper ? helper->RequestGoogleCalendarEvents() : 0;
}

bool QMQumoGoogleCalendar::Query(std::vector<MeetingInfoRecord>& out) {
    IHostMeetingHelper* helper = GetHostMeetingHelper();
    return helper && helper->GetGoogleCalendarEvents(out) == 1;
}

int QMQumoOutlookCalendar::Request() {
    IHostMeetingHelper* helper = GetHostMeetingHelper();
    return helper ? helper->RequestOutlookCalendarEvents() : 0;
}

bool QMQumoOutlookCalendar::Query(std::vector<MeetingInfoRecord>& out) {
    IHostMeetingHelper* helper = GetHostMeetingHelper();
    return helper && helper->GetOutlookCalendarEvents(out) != 0;
}

QMCalendarHelper::~QMCalendarHelper() {
    delete source_;
    source_ = nullptr;
    outer_ = nullptr;
}

IQumoCalendarInterface* QMCalendarHelper::SetCalendarType(int type) {
    delete source_;
    source_ = nullptr;
    listData_.events.clear();
    if (type == 1) source_ = new (std::nothrow) QMQumoGoogleCalendar(this);
    else if (type == 2 || type == 3) source_ = new (std::nothrow) QMQumoOutlookCalendar(this);
    return source_;
}

void QMCalendarHelper::OnCalendarEventsReady(int result, const std::vector<MeetingInfoRecord>* events) {
    if (result == 0 && events) listData_.events = *events;
    if (outer_) outer_->OnCalendarEventsReady(result, events);
}

bool IsEventToday(const MeetingInfoRecord& event) {
    Cmm::CTime start;
    if (!ParseIso8601Time(start, event.startTime)) return false;
    const Cmm::CTime now = Cmm::CTime::GetTickCount();
    const Cmm::CTime tomorrowNow(now.GetTime() + 86400);
    const int64_t today = Cmm::CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0).GetTime();
    const int64_t tomorrow =
        Cmm::CTime(tomorrowNow.GetYear(), tomorrowNow.GetMonth(), tomorrowNow.GetDay(), 0, 0, 0).GetTime();
    return today <= start.GetTime() && start.GetTime() <= tomorrow;
}
