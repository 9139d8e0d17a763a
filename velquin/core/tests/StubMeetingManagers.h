#pragma once

#include "managers/IDirectShareUIManager.h"
#include "managers/IMeetingListUIManager.h"
#include "managers/IPTUIMeetingManager.h"
#include "meetings/calendar/MeetingInfoRecord.h"

// Meeting-side managers that answer nothing, for tests that watch a few of
// their operations: derive and override those. The meeting manager hands
// out the list and direct-share managers it is given.

class StubMeetingList : public IMeetingListUIManager {
public:
    int GetUpcomingMeetings(MeetingList&) override { return 0; }
    bool GetTypeThreeMeetings(MeetingList&) override { return false; }
    bool GetOtherMeetings(MeetingList&) override { return false; }
    bool GetCalendarEntries(CalendarList&) override { return false; }
    bool GetSecondMeetingList(MeetingList&) override { return false; }
    bool GetCalendarEvents(CalendarList&) override { return false; }
    int RefreshCalendar() override { return 0; }
    void ForwardCalendarEvent(int32_t, UINT_PTR, UINT_PTR) override {}
    int OpenWebPortal() override { return 0; }
    int QueryMeetingServiceFlag(int) override { return 0; }
    int IsProfileHostFlagSet() override { return 0; }
    int IsMeetingServiceReady() override { return 0; }
    void ShowMeetingInMeetingsPage(int32_t, int32_t, int32_t, int32_t, const Cmm::CStringT<wchar_t>&) override {}
    void ShowMeetingsPage() override {}
    const CalendarList& GetCalendarCopy() override { return calendar_; }
    int IsCalendarSettingOn() override { return 0; }
    IHVMeetingItem* FindMeetingItem(int64_t, int64_t) override { return nullptr; }
    const MeetingInfoRecord* FindCalendarEntry(int32_t, int32_t, const Cmm::CStringT<wchar_t>&) override {
        return nullptr;
    }
    void RefreshUpcomingMeetings() override {}
    void StartCalendarSync(int) override {}
    void OnCalendarSyncDone() override {}
    int FormatTimeRange(const Cmm::CTime&, const Cmm::CTime&, Cmm::CStringT<wchar_t>&) override { return 1; }
    int GetStartsInText(const Cmm::CTime&, const Cmm::CTime&, int, Cmm::CStringT<wchar_t>&, int&) override {
        return 0;
    }
    Cmm::CStringT<wchar_t> FormatDayText(const Cmm::CTime&) override { return Cmm::CStringT<wchar_t>(); }
    int IsCurrentUserEmail(const Cmm::CStringT<wchar_t>&) override { return 0; }
    int HasMeetingItem(int64_t) override { return 0; }
    int NeedsCalendarSignIn() override { return 0; }
    void ReloadCalendarType() override {}
    int IsOwnScheduledMeeting(int64_t) override { return 0; }
    int IsMeetingListRequestPending() override { return 0; }
    int RequestMeetingList(int) override { return 0; }
    void PollMeetingList(int) override {}
    int CanOfferCalendarIntegration() override { return 0; }
    int OpenCalendarIntegrationPage() override { return 0; }
    bool GetPageCalendarEvents(CalendarList& list) override {
        list.clear();
        return false;
    }
    const CalendarList& GetCalendarEventCache() override { return none_; }
    IHVMeetingItem* FindMeetingByKey(int64_t, int64_t) override { return nullptr; }
    const MeetingInfoRecord* FindCalendarEvent(int64_t, const Cmm::CStringT<wchar_t>&) override { return nullptr; }
    bool GetRecordings(std::vector<IHVRecordingItem*>& list) override {
        list.clear();
        return false;
    }
    int IsPersonalMeetingHidden() override { return 0; }
    int AlwaysShowRowButtons() override { return 0; }

private:
    CalendarList calendar_;
    CalendarList none_;
};

class StubDirectShare : public IDirectShareUIManager {
public:
    int ToggleDirectShare(int) override { return 0; }
    void SetSharingFlag(int) override {}
    int GetSharingFlag() override { return 0; }
    int UpdateToolbarAutoHide() override { return 0; }
    int IsAlwaysShowToolbar() override { return 0; }
    int StopDirectShare() override { return 0; }
    int IsDirectShareAllowed() override { return 0; }
    void SetMode(int) override {}
    int GetMode() override { return 0; }
};

class StubMeetingManager : public IPTUIMeetingManager {
public:
    IDirectShareUIManager* GetDirectShareUIManager() override { return directShare; }
    IMeetingControlUIManager* GetMeetingControlUIManager() override { return nullptr; }
    IMeetingListUIManager* GetMeetingListUIManager() override { return list; }
    IRecordingListUIManager* GetRecordingListUIManager() override { return nullptr; }
    IMeetingScheduleUIManager* GetMeetingScheduleUIManager() override { return nullptr; }
    IRecordControlUIManager* GetRecordingControlUIManager() override { return nullptr; }

    IDirectShareUIManager* directShare = nullptr;
    IMeetingListUIManager* list = nullptr;
};
