#include "bases/CPTUIDataModelMgr.h"
#include "bases/DeleteField.h"

#include <new>

#include "mainframe/home/CHomeUpcomingMeetingDataModel.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "menus/CMeetingOptionDataModel.h"
#include "menus/CShareOptionDataModel.h"

CPTUIDataModelMgr::CPTUIDataModelMgr() {
    (void)reserved_;
    mainFrame_ = new (std::nothrow) CMainFrameDataModel();
    meetingOption_ = new (std::nothrow) CMeetingOptionDataModel();
    upcoming_ = new (std::nothrow) CHomeUpcomingMeetingDataModel();
    shareOption_ = new (std::nothrow) CShareOptionDataModel();
}

CPTUIDataModelMgr::~CPTUIDataModelMgr() {
    DeleteField(mainFrame_);
    DeleteField(meetingOption_);
    DeleteField(upcoming_);
    DeleteField(shareOption_);
}

IPTHomeUpcomingMeetingDataModel* CPTUIDataModelMgr::GetUpcomingMeetingDataModel() {
    return upcoming_;
}
