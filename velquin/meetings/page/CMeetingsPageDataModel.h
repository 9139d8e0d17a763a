#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "bases/CPTUIDataModelBase.h"

// A meetings-list row's key: (meeting number, alternative meeting number,
// calendar event id). Scheduled meetings have an empty event id, the
// personal meeting an alternative number of 0, calendar events their id.
struct MeetingRowKey {
    int64_t number = 0;
    int64_t altNumber = 0;
    Cmm::CStringT<wchar_t> eventId;

    bool IsPersonal(int64_t personalNumber) const {
        return number == personalNumber && altNumber == 0 && eventId.IsEmpty();
    }
    void Clear() { *this = MeetingRowKey(); }
};

// The meetings page's selection and hover, read and written by the page
// controller directly. Everything is empty after construction.
class CMeetingsPageDataModel : public CPTUIDataModelBase {
public:
    ~CMeetingsPageDataModel() override = default;

    MeetingRowKey selectedMeeting;
    MeetingRowKey hoveredMeeting;
    Cmm::CStringT<wchar_t> selectedRecordingId;
    Cmm::CStringT<wchar_t> hoveredRecordingId;
};
