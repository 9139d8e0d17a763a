#include "mainframe/home/CHomeUpcomingMeetingDataModel.h"

#include <algorithm>
#include <cwchar>
#include <new>

#include "Cmm/CmmFileName.h"
#include "Cmm/CmmTime.h"
#include "host/IHVPTAppAPI.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IMeetingListUIManager.h"
#include "meetings/calendar/CalendarTime.h"
#include "meetings/calendar/MeetingInfoRecord.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "shell/SafeDelete.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr wchar_t kHeaderKey[] = L"upcoming_meeting_header_image";

int64_t EventTime(const WideText& text) {
    Cmm::CTime time;
    return ParseIso8601Time(time, text) ? time.GetTime() : -1;
}

WideText MakeKey(const WideText& eventId, int64_t number, int64_t second) {
    WideText key;
    key.Format(L"%s_%lld_%lld", eventId.c_str(), static_cast<long long>(number), static_cast<long long>(second));
    return key;
}

WideText TimeRange(IMeetingListUIManager* list, int64_t start, int64_t end) {
    WideText text;
    list->FormatTimeRange(Cmm::CTime(start), Cmm::CTime(end), text);
    return text;
}

int Blocked(int64_t number) {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    return control && number ? control->IsMeetingActionBlocked(number) : 0;
}

int NumberHidden(int64_t key) {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    return control && key ? control->IsMeetingNumberHidden(key) : 0;
}

}  // namespace

CHomeUpcomingMeetingDataModel::CHomeUpcomingMeetingDataModel() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::ModuleUninit, NotifyCode::SettingsLoaded,
                            NotifyCode::SignedOut}) centre.Subscribe(code, this);
}

CHomeUpcomingMeetingDataModel::~CHomeUpcomingMeetingDataModel() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    ClearMeetings();
}

bool CHomeUpcomingMeetingDataModel::GetHeaderImagePath(WideText& path) {
    path = headerPath_;
    return !headerPath_.IsEmpty();
}

void CHomeUpcomingMeetingDataModel::SetHeaderImagePath(const WideText& path) {
    if (path == headerPath_) return;
    // The stored path is read back from the settings file, which anyone with
    // the user's rights can edit: only a picture of the header folder goes.
    WideText old;
    if (!headerPath_.IsEmpty() && IsInHeaderFolder(headerPath_, &old)) DeleteFileIfSafePath(old);
    headerPath_ = path;
    WriteValue(kHeaderKey, headerPath_);
}

WideText CHomeUpcomingMeetingDataModel::GetHeaderFolder() {
    WideText config = GetClientConfigPath();
    const int slash = config.ReverseFind(L'\\');
    if (slash < 0) return WideText();
    WideText folder = config.Left(slash + 1) + L"UpcomingMeetingHeader\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

bool CHomeUpcomingMeetingDataModel::IsInHeaderFolder(const WideText& path, WideText* fullPath) {
    // Made absolute first: "..", "/" and all.
    const WideText folder = GetHeaderFolder();
    if (folder.IsEmpty() || path.IsEmpty()) return false;
    wchar_t full[MAX_PATH * 2] = {};
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 2, full, nullptr);
    if (length == 0 || length >= MAX_PATH * 2) return false;
    WideText target(full);
    if (target.GetLength() <= folder.GetLength() || target.Left(folder.GetLength()).CompareNoCase(folder) != 0)
        return false;
    if (wcspbrk(target.c_str() + folder.GetLength(), L"\\/:")) return false;
    if (fullPath) *fullPath = target;
    return true;
}

const UpcomingMeetingEntry* CHomeUpcomingMeetingDataModel::FindMeetingById(const WideText& id) {
    for (const UpcomingMeetingEntry* entry : entries_)
        if (entry->key.CompareNoCase(id) == 0) return entry;
    return nullptr;
}

void CHomeUpcomingMeetingDataModel::ClearMeetings() {
    for (UpcomingMeetingEntry* entry : entries_) delete entry;
    entries_.clear();
    fetched_ = 0;
}

void CHomeUpcomingMeetingDataModel::OnNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    if (code == NotifyCode::SignedOut) {
        ClearMeetings();
    } else if (code == NotifyCode::SettingsLoaded) {
        headerPath_.Empty();
        ReadValue(kHeaderKey, headerPath_);
    }
}

void CHomeUpcomingMeetingDataModel::RefreshMeetings() {
    ClearMeetings();
    IMeetingListUIManager* list = GetMeetingListUIManager();
    if (!list) return;
    IMeetingListUIManager::MeetingList meetings;
    IMeetingListUIManager::CalendarList events;
    list->GetUpcomingMeetings(meetings);
    list->GetCalendarEvents(events);
    fetched_ = static_cast<int32_t>(meetings.size() + events.size());
    if (fetched_ == 0) return;

    auto meetingStart = [](IHVMeetingItem* item) { return item->GetStartTime(); };
    auto eventStart = [](const MeetingInfoRecord& event) { return EventTime(event.startTime); };
    int64_t anchor;
    if (meetings.empty()) anchor = eventStart(events.front());
    else if (events.empty()) anchor = meetingStart(meetings.front());
    else anchor = std::min(meetingStart(meetings.front()), eventStart(events.front()));

    size_t a = 0, b = 0;
    while (a < meetings.size() && b < events.size()) {
        const int64_t m = meetingStart(meetings[a]);
        const int64_t t = eventStart(events[b]);
        if (m < t) {
            Offer(FromMeeting(meetings[a++]), anchor);
        } else if (m > t) {
            Offer(FromEvent(events[b++]), anchor);
        } else {
            const WideText topic = meetings[a]->GetTopic();
            const WideText& eventTopic = events[b].topic;
            const bool meetingFirst = topic.IsEmpty() || (!eventTopic.IsEmpty() && topic.Compare(eventTopic) <= 0);
            UpcomingMeetingEntry* meeting = FromMeeting(meetings[a++]);
            UpcomingMeetingEntry* event = FromEvent(events[b++]);
            Offer(meetingFirst ? meeting : event, anchor);
            Offer(meetingFirst ? event : meeting, anchor);
        }
    }
    while (a < meetings.size()) Offer(FromMeeting(meetings[a++]), anchor);
    while (b < events.size()) Offer(FromEvent(events[b++]), anchor);
}

void CHomeUpcomingMeetingDataModel::Offer(UpcomingMeetingEntry* entry, int64_t anchor) {
    if (!entry) return;
    IMeetingListUIManager* list = GetMeetingListUIManager();
    WideText text;
    int shown = 0;
    const int state = list ? list->GetStartsInText(Cmm::CTime(entry->start), Cmm::CTime(entry->end),
                                                   static_cast<int>(entries_.size()), text, shown)
                           : 0;
    if (entry->start == anchor || state == 2) entries_.push_back(entry);
    else delete entry;
}

UpcomingMeetingEntry* CHomeUpcomingMeetingDataModel::FromMeeting(IHVMeetingItem* item) {
    IMeetingListUIManager* list = GetMeetingListUIManager();
    UpcomingMeetingEntry* entry = item && list ? new (std::nothrow) UpcomingMeetingEntry() : nullptr;
    if (!entry) return nullptr;
    entry->kind = 0;
    entry->topic = item->GetTopic();
    entry->meetingNumber = item->GetMeetingNumber();
    entry->secondNumber = item->GetOccurrenceId();
    entry->hostName = item->GetHostName();
    entry->start = item->GetStartTime();
    entry->end = entry->start + int64_t(item->GetDuration()) * 60;
    entry->timeText = TimeRange(list, entry->start, entry->end);
    entry->key = MakeKey(entry->eventId, entry->meetingNumber, entry->secondNumber);
    entry->specialFlag = item->IsManagedOutside();
    entry->actionBlocked = Blocked(entry->secondNumber ? entry->secondNumber : entry->meetingNumber);
    entry->numberHidden = NumberHidden(entry->secondNumber ? entry->secondNumber : entry->meetingNumber);
    entry->password = item->GetPasscode();
    return entry;
}

UpcomingMeetingEntry* CHomeUpcomingMeetingDataModel::FromEvent(const MeetingInfoRecord& event) {
    IMeetingListUIManager* list = GetMeetingListUIManager();
    UpcomingMeetingEntry* entry = list ? new (std::nothrow) UpcomingMeetingEntry() : nullptr;
    if (!entry) return nullptr;
    if (event.meetingNumber == 0 && event.meetingIdText.IsEmpty()) {
        entry->kind = 2;
        entry->detailText = event.detail;
    } else {
        entry->kind = list->IsOwnScheduledMeeting(event.meetingNumber) ? 0 : 1;
        entry->meetingNumber = event.meetingNumber;
        entry->actionBlocked = Blocked(event.meetingNumber);
        entry->numberHidden = NumberHidden(event.meetingNumber);
    }
    entry->joinLink = event.joinLink;
    entry->password = event.passcode;
    entry->topic = event.topic;
    entry->eventId = event.eventId;
    entry->meetingIdText = event.meetingIdText;
    entry->start = EventTime(event.startTime);
    entry->end = EventTime(event.endTime);
    entry->timeText = TimeRange(list, entry->start, entry->end);
    entry->hostName = event.hostName.IsEmpty() ? event.organizer : event.hostName;
    entry->key = MakeKey(entry->eventId, entry->meetingNumber, 0);
    entry->isMeeting = entry->meetingNumber != 0 || !entry->meetingIdText.IsEmpty() ? 1 : 0;
    return entry;
}
