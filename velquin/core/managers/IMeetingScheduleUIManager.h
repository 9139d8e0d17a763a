#pragma once

// The meeting-schedule manager: opens the schedule-meeting window.
class IMeetingScheduleUIManager {
public:
    virtual ~IMeetingScheduleUIManager() = default;
    // Opens the schedule-meeting window owned by the main frame; returns 1.
    virtual int OpenScheduleWindow() = 0;
};
