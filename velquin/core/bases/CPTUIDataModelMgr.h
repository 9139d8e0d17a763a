#pragma once

#include "bases/IPTUIDataModelManager.h"

class CHomeUpcomingMeetingDataModel;

// Creates the main-frame, meeting-option, upcoming-meeting and share-option
// models, in that order, and deletes them in the same order.
class CPTUIDataModelMgr : public IPTUIDataModelManager {
public:
    CPTUIDataModelMgr();
    ~CPTUIDataModelMgr() override;
    CPTUIDataModelMgr(const CPTUIDataModelMgr&) = delete;
    CPTUIDataModelMgr& operator=(const CPTUIDataModelMgr&) = delete;

    CPTUIDataModelBase* GetReservedDataModel() override { return nullptr; }
    CMainFrameDataModel* GetMainFrameDataModel() override { return mainFrame_; }
    CMeetingOptionDataModel* GetMeetingOptionDataModel() override { return meetingOption_; }
    IPTHomeUpcomingMeetingDataModel* GetUpcomingMeetingDataModel() override;
    CShareOptionDataModel* GetShareOptionDataModel() override { return shareOption_; }

private:
    CPTUIDataModelBase* reserved_ = nullptr;
    CMainFrameDataModel* mainFrame_ = nullptr;
    CMeetingOptionDataModel* meetingOption_ = nullptr;
    CHomeUpcomingMeetingDataModel* upcoming_ = nullptr;
    CShareOptionDataModel* shareOption_ = nullptr;
};
