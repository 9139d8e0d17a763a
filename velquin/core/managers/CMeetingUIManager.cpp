#include "managers/CMeetingUIManager.h"

#include <new>

#include "bases/DeleteField.h"
#include "managers/CDirectShareUIManager.h"
#include "managers/CMeetingControlUIManager.h"
#include "managers/CMeetingListUIManager.h"
#include "managers/CMeetingScheduleUIManager.h"
#include "managers/CRecordingControlUIManager.h"
#include "managers/CRecordingListUIManager.h"

CMeetingUIManager::CMeetingUIManager() {
    directShare_ = new (std::nothrow) CDirectShareUIManager();
    meetingControl_ = new (std::nothrow) CMeetingControlUIManager();
    meetingList_ = new (std::nothrow) CMeetingListUIManager();
    recordingList_ = new (std::nothrow) CRecordingListUIManager();
    schedule_ = new (std::nothrow) CMeetingScheduleUIManager();
    recordingControl_ = new (std::nothrow) CRecordingControlUIManager();
}

CMeetingUIManager::~CMeetingUIManager() {
    DeleteField(directShare_);
    DeleteField(meetingControl_);
    DeleteField(meetingList_);
    DeleteField(recordingList_);
    DeleteField(schedule_);
    DeleteField(recordingControl_);
}
