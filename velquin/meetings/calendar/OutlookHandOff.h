#pragma once

#include "Cmm/CmmString.h"
#include "meetings/calendar/OutlookHandOffRecord.h"

class IHVMeetingItem;

// The hand-off of a scheduled meeting to the user's Outlook calendar. One
// hand-off runs at a time on a short-lived worker thread that owns its own
// copy of the meeting's data; it reports with notification 34 (data = 1
// when an appointment was filled and displayed, 0 when the caller should
// take the iCalendar route). UI thread only, except the worker.

// Copies what the calendar needs of `item` into `record`; 0 (record
// unchanged) without an item.
int PrepareOutlookHandOff(IHVMeetingItem* item, const Cmm::CStringT<wchar_t>& calendarEventId,
                          OutlookHandOffRecord& record);

// Starts the hand-off of `item`: true when the worker runs (notification 34
// follows); false when the caller takes the iCalendar route at once: no
// item, no meeting number, a hand-off already running, or no thread.
// The meeting service's copy of the item lives until the hand-off ends.
bool StartOutlookHandOff(IHVMeetingItem* item, const Cmm::CStringT<wchar_t>& calendarEventId);

// Whether a hand-off's worker has not reported yet.
bool IsOutlookHandOffRunning();

// The iCalendar route: the meeting service writes the meeting's .ics file
// and Outlook's command line opens it (" /ical \"<path>\""). The shell's
// result, 0 when nothing was launched.
INT_PTR OpenMeetingIcsInOutlook(IHVMeetingItem* item);
