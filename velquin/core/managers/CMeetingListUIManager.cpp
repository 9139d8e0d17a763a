#include "managers/CMeetingListUIManager.h"

#include <algorithm>
#include <new>

#include "Cmm/QumoAppPropData.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "meetings/calendar/CalendarTime.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/home/IPTHomeUpcomingMeetingDataModel.h"
#include "mainframe/main/MainFramePages.h"
#include "managers/MeetingOrder.h"
#include "meetings/page/CMeetingsPageController.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "shell/ExternalOpener.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr UINT kSyncRetryMs = 15000;

int64_t NowSeconds() { return Cmm::Time::Now().ToTimeT(); }

CMeetingsPageController* MeetingsPage() {
    CMainFrameController* frame = GetMainFrameController();
    return frame ? dynamic_cast<CMeetingsPageController*>(frame->GetOrCreateChildController(5)) : nullptr;
}

bool IsListed(IHVMeetingItem* item) { return item && !item->IsPersonalMeeting(); }

// Calendar events are listed only while a calendar is connected (both
// connection flags), or while the profile's calendar-enabled query holds.
bool AreCalendarEventsListed(IHVUserProfile* profile) {
    if (!profile) return false;
    const bool connected = profile->GetCalendarFlag(0) && profile->GetCalendarFlag(1);
    return connected || profile->IsCalendarEnabled(0) != 0;
}

}  // namespace

CMeetingListUIManager::CMeetingListUIManager() : calendar_(new (std::nothrow) QMCalendarHelper(this)) {}

CMeetingListUIManager::~CMeetingListUIManager() {
    StopSyncTimer();
    if (pollTimer_) Cmm::KillThreadTimer(pollTimer_);
    pollTimer_ = 0;
}

int CMeetingListUIManager::GetUpcomingMeetings(MeetingList& list) {
    list.clear();
    IHVMeetingService* service = GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr;
    if (!service) return 0;
    const int64_t now = NowSeconds();
    const int count = service->GetItemCount();
    MeetingSorter sorter;
    sorter.Reserve(count);
    for (int i = 0; i < count; ++i) {
        IHVMeetingItem* item = service->GetItemAt(i);
        if (!IsListed(item) || !item->IsScheduled() || item->HasNoFixedTime()) continue;
        // A meeting that ends this very second is still upcoming (compared
        // without adding to the start, which may be any number).
        const int64_t start = item->GetStartTime();
        if (start < now - int64_t(item->GetDuration()) * 60) continue;
        sorter.Add(item, false, start);
    }
    sorter.SortInto(list, true);
    return 1;
}

bool CMeetingListUIManager::GetTypeThreeMeetings(MeetingList& list) {
    if (IHVMeetingService* service = GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr) {
        for (int i = 0, n = service->GetItemCount(); i < n; ++i) {
            IHVMeetingItem* item = service->GetItemAt(i);
            if (IsListed(item) && item->GetMeetingType() == 3) list.push_back(item);
        }
    }
    return !list.empty();
}

bool CMeetingListUIManager::GetOtherMeetings(MeetingList& list) {
    MeetingSorter sorter;
    for (IHVMeetingItem* item : list) sorter.Add(item);
    if (IHVMeetingService* service = GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr) {
        const int count = service->GetItemCount();
        sorter.Reserve(list.size() + count);
        for (int i = 0; i < count; ++i) {
            IHVMeetingItem* item = service->GetItemAt(i);
            if (IsListed(item) && item->GetMeetingType() != 3) sorter.Add(item);
        }
    }
    sorter.SortInto(list, false);
    return !list.empty();
}

bool CMeetingListUIManager::GetCalendarEntries(CalendarList& list) {
    if (!AreCalendarEventsListed(GetHostAppAPISlot37())) return false;
    list = calendarCopy_;
    SortCalendarEntries(list);
    return !list.empty();
}

bool CMeetingListUIManager::GetSecondMeetingList(MeetingList& list) {
    if (IHVMeetingService* service = GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr) {
        for (int i = 0, n = service->GetSecondListCount(); i < n; ++i)
            if (IHVMeetingItem* item = service->GetSecondListItemAt(i)) list.push_back(item);
    }
    struct Key {
        int64_t time;
        WideText name;
        IHVMeetingItem* item;
    };
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (IHVMeetingItem* item : list) keys.push_back({item->GetStartTime(), item->GetTopic(), item});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.time != b.time ? a.time > b.time : a.name < b.name;
    });
    for (size_t i = 0; i < keys.size(); ++i) list[i] = keys[i].item;
    return !list.empty();
}

bool CMeetingListUIManager::GetCalendarEvents(CalendarList& list) {
    list.clear();
    QMCalendarListDataHelper* data = calendar_ ? calendar_->GetListData() : nullptr;
    if (!data) return false;
    const int64_t now = NowSeconds();
    for (const MeetingInfoRecord& entry : data->events) {
        if (entry.excluded || !IsEventToday(entry)) continue;
        // An end that is not an ISO-8601 time cannot be placed: not listed.
        Cmm::CTime end;
        if (ParseIso8601Time(end, entry.endTime) && end.GetTime() >= now) list.push_back(entry);
    }
    SortCalendarEntries(list);
    return true;
}

int CMeetingListUIManager::RefreshCalendar() {
    if (!GetHostAppAPISlot37() || !calendar_) return 0;
    // No calendar chosen yet: the account's.
    if (!calendar_->GetSource()) ReloadCalendarType();
    calendarCopy_.clear();
    return calendar_->FetchEvents() ? 1 : 0;
}

void CMeetingListUIManager::ForwardCalendarEvent(int32_t code, UINT_PTR result, UINT_PTR reserved) {
    if (calendar_) calendar_->ForwardEvent(code, static_cast<int>(result), static_cast<int>(reserved));
}

int CMeetingListUIManager::OpenWebPortal() {
    IHVUserProfile* profile = GetHostAppAPISlot37();
    if (!profile) return 0;
    OpenWebAddress(profile->GetWebAddress());
    return 1;
}

int CMeetingListUIManager::QueryMeetingServiceFlag(int value) {
    IHVMeetingService* service = GetHostAppAPISlot10();
    if (!service) return 0;
    return service->IsReady() ? 1 : service->QueryFlag(value);
}

int CMeetingListUIManager::IsProfileHostFlagSet() {
    IHVUserProfile* profile = GetHostAppAPISlot37();
    return profile ? profile->IsHostFlagSet() : 0;
}

int CMeetingListUIManager::IsMeetingServiceReady() {
    IHVMeetingService* service = GetHostAppAPISlot10();
    return service ? service->IsReady() : 0;
}

void CMeetingListUIManager::ShowMeetingInMeetingsPage(int32_t a, int32_t b, int32_t c, int32_t d,
                                                      const WideText& text) {
    SetMainFrameCurrentPage(MainFramePage::Meetings);
    // The numbers come as their low and high 32-bit halves.
    const int64_t number = int64_t(uint64_t(uint32_t(a)) | (uint64_t(uint32_t(b)) << 32));
    const int64_t second = int64_t(uint64_t(uint32_t(c)) | (uint64_t(uint32_t(d)) << 32));
    if (CMeetingsPageController* page = MeetingsPage()) page->SelectMeeting(number, second, text);
}

void CMeetingListUIManager::ShowMeetingsPage() {
    if (CMeetingsPageController* page = MeetingsPage()) {
        page->ClearMeetingSelection();
        page->SelectTab(1);
    }
    SetMainFrameCurrentPage(MainFramePage::Meetings);
}

int CMeetingListUIManager::IsCalendarSettingOn() {
    auto* properties = Cmm::GetQumoAppPropData();
    if (!properties) return 0;
    const int value = properties->ReadInt(L"com.qumo.pt.settings.general.ex", 0, L"PT");
    return (static_cast<uint32_t>(value) >> 28) & 1;
}

IHVMeetingItem* CMeetingListUIManager::FindMeetingItem(int64_t number, int64_t occurrence) {
    IHVMeetingService* service = GetHostAppAPISlot10();
    for (int i = 0, n = service ? service->GetItemCount() : 0; i < n; ++i) {
        IHVMeetingItem* item = service->GetItemAt(i);
        if (IsListed(item) && item->GetMeetingNumber() == number && item->GetOccurrenceId() == occurrence)
            return item;
    }
    return nullptr;
}

IHVMeetingItem* CMeetingListUIManager::FindMeetingByKey(int64_t number, int64_t altNumber) {
    IHVMeetingService* service = GetHostAppAPISlot10();
    for (int i = 0, n = service ? service->GetItemCount() : 0; i < n; ++i) {
        IHVMeetingItem* item = service->GetItemAt(i);
        if (item && item->GetMeetingNumber() == number && item->GetAltMeetingNumber() == altNumber) return item;
    }
    return nullptr;
}

const MeetingInfoRecord* CMeetingListUIManager::FindCalendarEvent(int64_t number, const WideText& eventId) {
    for (const MeetingInfoRecord& event : GetCalendarEventCache())
        if (event.meetingNumber == number && event.eventId == eventId) return &event;
    return nullptr;
}

const MeetingInfoRecord* CMeetingListUIManager::FindCalendarEntry(int32_t idA, int32_t idB, const WideText& title) {
    for (const MeetingInfoRecord& entry : calendarCopy_)
        if (entry.idA == idA && entry.idB == idB && entry.topic == title) return &entry;
    return nullptr;
}

void CMeetingListUIManager::RefreshUpcomingMeetings() {
    if (IPTHomeUpcomingMeetingDataModel* model = GetDataModel4()) model->RefreshMeetings();
}

void CMeetingListUIManager::StartCalendarSync(int retries) {
    retriesLeft_ = retries;
    IHVPTAppAPI* host = GetHostAppAPI();
    if (host && GetHostAppAPISlot37()) {
        host->SyncCalendarNow();
        --retriesLeft_;
    }
    if (retriesLeft_ > 0 && !syncTimer_) syncTimer_ = Cmm::SetThreadTimer(kSyncRetryMs, this);
}

void CMeetingListUIManager::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == pollTimer_ && pollTimer_) {
        if (pollsLeft_ > 0) {
            --pollsLeft_;
            RequestMeetingList(1);
        }
        if (pollsLeft_ <= 0) {
            Cmm::KillThreadTimer(pollTimer_);
            pollTimer_ = 0;
        }
        return;
    }
    if (timerId != syncTimer_ || !syncTimer_) return;
    if (retriesLeft_ <= 0) {
        StopSyncTimer();
        return;
    }
    if (IHVPTAppAPI* host = GetHostAppAPI()) host->SyncCalendarNow();
    --retriesLeft_;
}

void CMeetingListUIManager::OnCalendarSyncDone() {
    IHVUserProfile* profile = GetHostAppAPISlot37();
    if (!profile || !profile->IsCalendarSyncDone()) return;
    StopSyncTimer();
    RefreshCalendar();
    QueryMeetingServiceFlag(1);
    CNotificationCenter::GetInstance().Send(NotifyCode::CalendarSyncDone, 0, 0);
}

void CMeetingListUIManager::OnCalendarEventsReady(int result, const std::vector<MeetingInfoRecord>* events) {
    RefreshUpcomingMeetings();
    if (events) calendarCopy_ = *events;
    else calendarCopy_.clear();
    SendRecordAt<NotifyCode::CalendarEventsReady>(events, result);
}

int CMeetingListUIManager::IsCurrentUserEmail(const WideText& text) { return IsUserAddress(text) ? 1 : 0; }

int CMeetingListUIManager::HasMeetingItem(int64_t number) {
    IHVMeetingService* service = GetHostAppAPISlot10();
    return service && service->FindItemByNumber(number) ? 1 : 0;
}

int CMeetingListUIManager::NeedsCalendarSignIn() {
    IHVUserProfile* profile = GetHostAppAPISlot37();
    if (!profile) return 0;
    return profile->IsCalendarEnabled(0) == 0 && profile->GetCalendarFlag(0) && !profile->GetCalendarFlag(1) ? 1 : 0;
}

void CMeetingListUIManager::StopSyncTimer() {
    if (syncTimer_) Cmm::KillThreadTimer(syncTimer_);
    syncTimer_ = 0;
}

void CMeetingListUIManager::ReloadCalendarType() {
    IHVUserProfile* account = GetHostAppAPISlot37();
    if (!account || !calendar_) return;
    calendarCopy_.clear();
    calendar_->SetCalendarType(account->GetCalendarAccount());
}

int CMeetingListUIManager::IsOwnScheduledMeeting(int64_t number) {
    IHostMeetingHelper* helper = GetHostMeetingHelper();
    return helper ? helper->IsOwnScheduledMeeting(number) : 0;
}

int CMeetingListUIManager::IsMeetingListRequestPending() {
    IHostMeetingHelper* helper = GetHostMeetingHelper();
    return helper ? helper->IsMeetingListRequestPending() : 0;
}

int CMeetingListUIManager::RequestMeetingList(int arg) {
    IHostMeetingHelper* helper = GetHostMeetingHelper();
    if (!helper) return 0;
    if (helper->IsMeetingListRequestPending()) return 1;
    return helper->RequestMeetingList(arg);
}

void CMeetingListUIManager::PollMeetingList(int count) {
    pollsLeft_ = count;
    if (pollsLeft_ > 0) {
        --pollsLeft_;
        RequestMeetingList(1);
    }
    if (pollsLeft_ > 0 && !pollTimer_) pollTimer_ = Cmm::SetThreadTimer(kSyncRetryMs, this);
}

int CMeetingListUIManager::CanOfferCalendarIntegration() {
    IHVUserProfile* account = GetHostAppAPISlot37();
    return account && account->CanOfferCalendarIntegration() ? 1 : 0;
}

int CMeetingListUIManager::OpenCalendarIntegrationPage() {
    IHVUserProfile* account = GetHostAppAPISlot37();
    if (!account) return 0;
    OpenWebAddress(account->GetCalendarIntegrationAddress());
    return 1;
}

bool CMeetingListUIManager::GetPageCalendarEvents(CalendarList& list) {
    list.clear();
    QMCalendarListDataHelper* data = calendar_ ? calendar_->GetListData() : nullptr;
    if (!data || !AreCalendarEventsListed(GetHostAppAPISlot37())) return false;
    // Every event of the fetch is listed, ended or not, as the host's
    // meetings are; one whose times are not ISO-8601 times cannot be placed.
    for (const MeetingInfoRecord& entry : data->events) {
        if (entry.excluded) continue;
        Cmm::CTime start, end;
        if (ParseIso8601Time(start, entry.startTime) && ParseIso8601Time(end, entry.endTime)) list.push_back(entry);
    }
    // Events without a fixed time first (by topic), then by start time.
    SortCalendarEntries(list, true);
    return !list.empty();
}

const CMeetingListUIManager::CalendarList& CMeetingListUIManager::GetCalendarEventCache() {
    static const CalendarList kNone;
    QMCalendarListDataHelper* data = calendar_ ? calendar_->GetListData() : nullptr;
    return data ? data->events : kNone;
}

bool CMeetingListUIManager::GetRecordings(std::vector<IHVRecordingItem*>& list) {
    list.clear();
    IHVMeetingService* service = GetMeetingService();
    for (int i = 0, n = service ? service->GetRecordingCount() : 0; i < n; ++i)
        if (IHVRecordingItem* recording = service->GetRecordingAt(i)) list.push_back(recording);
    struct Key {
        int64_t start;
        WideText topic;
        IHVRecordingItem* recording;
    };
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (IHVRecordingItem* recording : list) keys.push_back({recording->GetStartTime(), recording->GetTopic(), recording});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.start != b.start ? a.start > b.start : a.topic < b.topic;
    });
    for (size_t i = 0; i < keys.size(); ++i) list[i] = keys[i].recording;
    return !list.empty();
}

int CMeetingListUIManager::IsPersonalMeetingHidden() {
    IHVMeetingSettings* settings = GetMeetingSettings();
    return settings && settings->IsPersonalMeetingIdDisabled() ? 1 : 0;
}
