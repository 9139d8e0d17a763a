#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"

// What the meetings page's rows ask of the page controller: the per-meeting
// and per-recording menus. The controller implements it; rows hold it
// borrowed for their lifetime (the controller outlives the page's rows).
class IMenuItemSink {
public:
    virtual ~IMenuItemSink() = default;
    // Opens the meeting menu at `point` (client coordinates of the page's
    // window) for the row's meeting values: its numbers, the id text of a
    // calendar event whose meeting has no number, its join link and passcode.
    virtual void ShowMeetingMenu(POINT point, int64_t number, int64_t altNumber, const Cmm::CStringT<wchar_t>& idText,
                                 const Cmm::CStringT<wchar_t>& joinLink, const Cmm::CStringT<wchar_t>& passcode,
                                 bool calendarWithMeeting) = 0;
    // Opens the recording menu with `commands` (menu command ids, in order)
    // for the local recording `key`.
    virtual void ShowRecordingMenu(POINT point, const std::vector<int>& commands, int64_t key) = 0;
    // True while the recording menu's window exists and is visible.
    virtual bool IsRecordingMenuVisible() = 0;
};

// What the host-filter row asks of the page controller.
class IMenuFilterHostItemSink {
public:
    virtual ~IMenuFilterHostItemSink() = default;
    // Opens the host-filter menu at `point` (client coordinates).
    virtual void ShowFilterHostMenu(POINT point) = 0;
    // The user chose a host: `text` is the title the row shows; `index` 0
    // all hosts, 1 the user's own meetings, 2 + i the i-th user one may
    // schedule for.
    virtual void OnFilterHostChosen(const Cmm::CStringT<wchar_t>& text, int index) = 0;
};
