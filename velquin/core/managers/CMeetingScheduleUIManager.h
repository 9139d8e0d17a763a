#pragma once

#include "managers/IMeetingScheduleUIManager.h"

// Opens the schedule-meeting window through the window container.
class CMeetingScheduleUIManager : public IMeetingScheduleUIManager {
public:
    int OpenScheduleWindow() override;
};
