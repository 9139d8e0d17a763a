#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"

// One meeting of the home page's upcoming list: a scheduled meeting or a
// calendar event of today.
struct UpcomingMeetingEntry {
    // 0 scheduled meeting, 1 calendar event with a meeting, 2 calendar event
    // without one.
    int32_t kind = 0;
    // "<event id>_<meeting number>_<second number>": how the views name it.
    Cmm::CStringT<wchar_t> key;
    Cmm::CStringT<wchar_t> eventId;
    int64_t meetingNumber = 0;
    // The meeting item's second number (0 for calendar events).
    int64_t secondNumber = 0;
    Cmm::CStringT<wchar_t> topic;
    Cmm::CStringT<wchar_t> hostName;
    // "start - end" in the user's clock format.
    Cmm::CStringT<wchar_t> timeText;
    // A calendar event without a meeting: its detail text.
    Cmm::CStringT<wchar_t> detailText;
    int64_t start = -1;  // seconds since 1970, -1 when unknown
    int64_t end = -1;
    // Scheduled meetings: the flag that picks the second meeting-ID wording.
    int32_t specialFlag = 0;
    // Calendar events: 1 when the event has a meeting number or id text.
    int32_t isMeeting = 0;
    Cmm::CStringT<wchar_t> meetingIdText;
    Cmm::CStringT<wchar_t> joinLink;
    // The join passcode as the meeting or the event holds it (may be empty).
    Cmm::CStringT<wchar_t> password;
    // Non-zero when starting or joining the meeting is not available now.
    int32_t actionBlocked = 0;
    // Non-zero when the host hides this meeting's number: no start or join
    // from a row.
    int32_t numberHidden = 0;
};

// The upcoming-meeting data model as the home page and the menus read it.
class IPTHomeUpcomingMeetingDataModel {
public:
    virtual ~IPTHomeUpcomingMeetingDataModel() = default;
    // True, with the path, when a header picture was chosen.
    virtual bool GetHeaderImagePath(Cmm::CStringT<wchar_t>& path) = 0;
    // Stores and persists a new header picture, deleting the previous file
    // (only inside the user's header-picture folder).
    virtual void SetHeaderImagePath(const Cmm::CStringT<wchar_t>& path) = 0;
    // Rebuilds the list: the next meeting or meetings and every one in
    // progress, from the scheduled meetings and today's calendar events.
    virtual void RefreshMeetings() = 0;
    virtual const std::vector<UpcomingMeetingEntry*>& GetMeetings() = 0;
    // Meetings and events the last refresh received, listed or not.
    virtual int32_t GetFetchedCount() = 0;
    // The entry whose key equals `id` ignoring case, or null.
    virtual const UpcomingMeetingEntry* FindMeetingById(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual void ClearMeetings() = 0;
};
