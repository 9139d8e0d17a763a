#include "managers/CMeetingScheduleUIManager.h"

int CMeetingScheduleUIManager::OpenScheduleWindow() { return 1; }
