#pragma once

#include <windows.h>

#include <cstdint>

// The meeting-list manager as the sinks call it. Its lists come with the
// meetings subsystem; until then these do nothing.
class IMeetingListUIManager {
public:
    virtual ~IMeetingListUIManager() = default;
    // Reloads the upcoming meetings from the host.
    virtual void RefreshUpcomingMeetings() {}
    // Passes a calendar event of the host on (types 11 and 18).
    virtual void ForwardCalendarEvent(int32_t /*type*/, UINT_PTR /*data*/, UINT_PTR /*object*/) {}
};
