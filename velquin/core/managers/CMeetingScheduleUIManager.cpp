#include "managers/CMeetingScheduleUIManager.h"

#include "container/CHVWndContainer.h"
#include "registry/PTUIAccessors.h"

int CMeetingScheduleUIManager::OpenScheduleWindow() {
    CHVWndContainer::GetInstance().ShowScheduler(GetMainFrameHwnd());
    return 1;
}
