#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTime.h"

class IHVMeetingItem;
struct MeetingInfoRecord;
class IHVRecordingItem;

// The lists of meetings and calendar events of the home page, the meetings
// page and the menus, filtered and sorted, and the texts that say when a
// meeting starts. Meeting items are the host's objects (not owned); calendar
// entries are copies. Lists are emptied or appended to as each operation
// says. UI thread only.
class IMeetingListUIManager {
public:
    using MeetingList = std::vector<IHVMeetingItem*>;
    using CalendarList = std::vector<MeetingInfoRecord>;

    virtual ~IMeetingListUIManager() = default;
    // Scheduled meetings that have not ended, in meeting order; 1, or 0
    // without host API or meeting service.
    virtual int GetUpcomingMeetings(MeetingList& list) = 0;
    virtual bool GetTypeThreeMeetings(MeetingList& list) = 0;
    virtual bool GetOtherMeetings(MeetingList& list) = 0;
    virtual bool GetCalendarEntries(CalendarList& list) = 0;
    virtual bool GetSecondMeetingList(MeetingList& list) = 0;
    // Calendar events of today that have not ended, in calendar order.
    virtual bool GetCalendarEvents(CalendarList& list) = 0;
    virtual int RefreshCalendar() = 0;
    // Passes a calendar completion event of the host on (codes 11 and 18).
    virtual void ForwardCalendarEvent(int32_t code, UINT_PTR result, UINT_PTR reserved) = 0;
    // Opens the profile's web address (http or https only).
    virtual int OpenWebPortal() = 0;
    virtual int QueryMeetingServiceFlag(int value) = 0;
    virtual int IsProfileHostFlagSet() = 0;
    virtual int IsMeetingServiceReady() = 0;
    virtual void ShowMeetingInMeetingsPage(int32_t a, int32_t b, int32_t c, int32_t d,
                                           const Cmm::CStringT<wchar_t>& text) = 0;
    virtual void ShowMeetingsPage() = 0;
    virtual const CalendarList& GetCalendarCopy() = 0;
    // Bit 28 of "com.qumo.pt.settings.general.ex" (section "PT").
    virtual int IsCalendarSettingOn() = 0;
    // The first non-personal item with that number and occurrence, or null.
    virtual IHVMeetingItem* FindMeetingItem(int64_t number, int64_t occurrence) = 0;
    // The first calendar entry with both ids and that title, or null.
    virtual const MeetingInfoRecord* FindCalendarEntry(int32_t idA, int32_t idB,
                                                       const Cmm::CStringT<wchar_t>& title) = 0;
    // Reloads the upcoming meetings of the home page.
    virtual void RefreshUpcomingMeetings() = 0;
    // Syncs the calendar now and retries every 15 seconds while retries are
    // left.
    virtual void StartCalendarSync(int retries) = 0;
    virtual void OnCalendarSyncDone() = 0;
    // "start - end" in the user's clock format; returns 1.
    virtual int FormatTimeRange(const Cmm::CTime& start, const Cmm::CTime& end, Cmm::CStringT<wchar_t>& text) = 0;
    // The "starts in" text of a meeting (or of `count` meetings); returns
    // 0 (more than 30 minutes away), 1 (soon), 2 (running) or 3 (ended).
    virtual int GetStartsInText(const Cmm::CTime& start, const Cmm::CTime& end, int count,
                                Cmm::CStringT<wchar_t>& text, int& shown) = 0;
    // "Mon, Jan 02", or the word for today.
    virtual Cmm::CStringT<wchar_t> FormatDayText(const Cmm::CTime& time) = 0;
    virtual int IsCurrentUserEmail(const Cmm::CStringT<wchar_t>& text) = 0;
    virtual int HasMeetingItem(int64_t number) = 0;
    // 1 when calendar integration is on (the first connection flag), no
    // calendar is connected (the second is off) and the profile's
    // calendar-enabled query does not hold: a calendar connection is offered.
    virtual int NeedsCalendarSignIn() = 0;

    // The home page's calendar and meeting list.
    // Empties the event copy and gives the calendar object the account's
    // calendar type.
    virtual void ReloadCalendarType() = 0;
    // Non-zero when the number is one of the user's own scheduled meetings.
    virtual int IsOwnScheduledMeeting(int64_t number) = 0;
    // The host's pending flag of its meeting-list request; 0 without helper.
    virtual int IsMeetingListRequestPending() = 0;
    // 1 without asking while a request is pending, else the host's answer.
    virtual int RequestMeetingList(int arg) = 0;
    // Asks for the meeting list now and then every 15 seconds until `count`
    // requests were made.
    virtual void PollMeetingList(int count) = 0;
    // 1 when the account allows offering a calendar connection (Home's
    // offer; the meetings page offers one by NeedsCalendarSignIn).
    virtual int CanOfferCalendarIntegration() = 0;
    // Opens the page where a calendar is connected (http or https only);
    // 1, or 0 without host API or helper.
    virtual int OpenCalendarIntegrationPage() = 0;

    // The meetings page.
    // The calendar events of the last fetch, of every day, in calendar order,
    // while a calendar is connected (or the profile's calendar-enabled query
    // holds); an event whose times are not ISO-8601 times cannot be placed
    // and is left out. True when not empty.
    virtual bool GetPageCalendarEvents(CalendarList& list) = 0;
    // The calendar events of the last fetch, as the calendar holds them.
    virtual const CalendarList& GetCalendarEventCache() = 0;
    // The meeting service's meeting with both numbers, or null.
    virtual IHVMeetingItem* FindMeetingByKey(int64_t number, int64_t altNumber) = 0;
    // The calendar event of the last fetch with that meeting number and id
    // (ordinal compare), or null.
    virtual const MeetingInfoRecord* FindCalendarEvent(int64_t number, const Cmm::CStringT<wchar_t>& eventId) = 0;
    // The meeting service's recordings, newest first (equal starts by
    // topic); false when there are none.
    virtual bool GetRecordings(std::vector<IHVRecordingItem*>& list) = 0;
    // Whether the meetings list leaves out the personal-meeting row.
    virtual int IsPersonalMeetingHidden() = 0;
    // Whether list rows show their buttons without the pointer over them.
    virtual int AlwaysShowRowButtons() = 0;
};
