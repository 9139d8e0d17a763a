#pragma once

#include <cstdint>
#include <memory>

#include "Cmm/CmmTimerProc.h"
#include "managers/IMeetingListUIManager.h"
#include "meetings/calendar/QMCalendarHelper.h"

// The lists of meetings and calendar events, sorted, and the "starts in"
// texts. Owns the calendar object and is its sink; retries the host's
// calendar sync on a 15-second timer, killed with the manager.
class CMeetingListUIManager : public IMeetingListUIManager, public IQumoCalendarSinkInterface, public Cmm::CTimerProc {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    CMeetingListUIManager();
    ~CMeetingListUIManager() override;

    int GetUpcomingMeetings(MeetingList& list) override;
    bool GetTypeThreeMeetings(MeetingList& list) override;
    bool GetOtherMeetings(MeetingList& list) override;
    bool GetCalendarEntries(CalendarList& list) override;
    bool GetSecondMeetingList(MeetingList& list) override;
    bool GetCalendarEvents(CalendarList& list) override;
    int RefreshCalendar() override;
    void ForwardCalendarEvent(int32_t code, UINT_PTR result, UINT_PTR reserved) override;
    int OpenWebPortal() override;
    int QueryMeetingServiceFlag(int value) override;
    int IsProfileHostFlagSet() override;
    int IsMeetingServiceReady() override;
    void ShowMeetingInMeetingsPage(int32_t a, int32_t b, int32_t c, int32_t d, const WideText& text) override;
    void ShowMeetingsPage() override;
    const CalendarList& GetCalendarCopy() override { return calendarCopy_; }
    int IsCalendarSettingOn() override;
    IHVMeetingItem* FindMeetingByKey(int64_t number, int64_t altNumber) override;
    const MeetingInfoRecord* FindCalendarEvent(int64_t number, const WideText& eventId) override;
    IHVMeetingItem* FindMeetingItem(int64_t number, int64_t occurrence) override;
    const MeetingInfoRecord* FindCalendarEntry(int32_t idA, int32_t idB, const WideText& title) override;
    void RefreshUpcomingMeetings() override;
    void StartCalendarSync(int retries) override;
    void OnCalendarSyncDone() override;
    int FormatTimeRange(const Cmm::CTime& start, const Cmm::CTime& end, WideText& text) override;
    int GetStartsInText(const Cmm::CTime& start, const Cmm::CTime& end, int count, WideText& text,
                        int& shown) override;
    WideText FormatDayText(const Cmm::CTime& time) override;
    int IsCurrentUserEmail(const WideText& text) override;
    int HasMeetingItem(int64_t number) override;
    int NeedsCalendarSignIn() override;
    void ReloadCalendarType() override;
    int IsOwnScheduledMeeting(int64_t number) override;
    int IsMeetingListRequestPending() override;
    int RequestMeetingList(int arg) override;
    void PollMeetingList(int count) override;
    int CanOfferCalendarIntegration() override;
    int OpenCalendarIntegrationPage() override;
    bool GetPageCalendarEvents(CalendarList& list) override;
    const CalendarList& GetCalendarEventCache() override;
    bool GetRecordings(std::vector<IHVRecordingItem*>& list) override;
    int IsPersonalMeetingHidden() override;
    int AlwaysShowRowButtons() override { return 0; }

    // IQumoCalendarSinkInterface
    void OnCalendarEventsReady(int result, const std::vector<MeetingInfoRecord>* events) override;
    // Cmm::CTimerProc
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // The calendar object (tests fill its list data).
    QMCalendarHelper& Calendar() { return *calendar_; }
    UINT_PTR SyncTimerId() const { return syncTimer_; }
    UINT_PTR PollTimerId() const { return pollTimer_; }

private:
    void StopSyncTimer();

    std::unique_ptr<QMCalendarHelper> calendar_;
    CalendarList calendarCopy_;
    UINT_PTR syncTimer_ = 0;
    UINT_PTR pollTimer_ = 0;
    int32_t pollsLeft_ = 0;
    int32_t retriesLeft_ = 0;
    WideText reserved_[2];
};
