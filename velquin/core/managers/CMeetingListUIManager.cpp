#include "managers/CMeetingListUIManager.h"

#include <new>

using WideText = Cmm::CStringT<wchar_t>;

CMeetingListUIManager::CMeetingListUIManager() : calendar_(new (std::nothrow) QMCalendarHelper(this)) {}
CMeetingListUIManager::~CMeetingListUIManager() { StopSyncTimer(); }

int CMeetingListUIManager::GetUpcomingMeetings(MeetingList& list) {
    list.clear();
    return 0;
}
bool CMeetingListUIManager::GetTypeThreeMeetings(MeetingList&) { return false; }
bool CMeetingListUIManager::GetOtherMeetings(MeetingList&) { return false; }
bool CMeetingListUIManager::GetCalendarEntries(CalendarList&) { return false; }
bool CMeetingListUIManager::GetSecondMeetingList(MeetingList&) { return false; }
bool CMeetingListUIManager::GetCalendarEvents(CalendarList& list) {
    list.clear();
    return false;
}
int CMeetingListUIManager::RefreshCalendar() { return 0; }
void CMeetingListUIManager::ForwardCalendarEvent(int32_t, UINT_PTR, UINT_PTR) {}
int CMeetingListUIManager::OpenWebPortal() { return 0; }
int CMeetingListUIManager::QueryMeetingServiceFlag(int) { return 0; }
int CMeetingListUIManager::IsProfileHostFlagSet() { return 0; }
int CMeetingListUIManager::IsMeetingServiceReady() { return 0; }
void CMeetingListUIManager::ShowMeetingInMeetingsPage(int32_t, int32_t, int32_t, int32_t, const WideText&) {}
void CMeetingListUIManager::ShowMeetingsPage() {}
int CMeetingListUIManager::IsCalendarSettingOn() { return 0; }
IHVMeetingItem* CMeetingListUIManager::FindMeetingItem(int64_t, int64_t) { return nullptr; }
const MeetingInfoRecord* CMeetingListUIManager::FindCalendarEntry(int32_t, int32_t, const WideText&) { return nullptr; }
void CMeetingListUIManager::RefreshUpcomingMeetings() {}
void CMeetingListUIManager::StartCalendarSync(int) {}
void CMeetingListUIManager::OnCalendarSyncDone() {}
int CMeetingListUIManager::FormatTimeRange(const Cmm::CTime&, const Cmm::CTime&, WideText&) { return 1; }
int CMeetingListUIManager::GetStartsInText(const Cmm::CTime&, const Cmm::CTime&, int, WideText&, int& shown) {
    shown = 0;
    return 0;
}
WideText CMeetingListUIManager::FormatDayText(const Cmm::CTime&) { return WideText(); }
int CMeetingListUIManager::IsCurrentUserEmail(const WideText&) { return 0; }
int CMeetingListUIManager::HasMeetingItem(int64_t) { return 0; }
int CMeetingListUIManager::NeedsCalendarSignIn() { return 0; }
void CMeetingListUIManager::OnCalendarEventsReady(int, const std::vector<MeetingInfoRecord>*) {}
void CMeetingListUIManager::OnTimer(HWND, UINT, UINT_PTR, DWORD) {}
void CMeetingListUIManager::StopSyncTimer() {
    if (syncTimer_) Cmm::KillThreadTimer(syncTimer_);
    syncTimer_ = 0;
}
