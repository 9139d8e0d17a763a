#pragma once

class CPTUIDataModelBase;
class CMainFrameDataModel;
class CMeetingOptionDataModel;
class IPTHomeUpcomingMeetingDataModel;
class CShareOptionDataModel;

// Owner of the four shared data models.
class IPTUIDataModelManager {
public:
    virtual ~IPTUIDataModelManager() = default;
    // Always null.
    virtual CPTUIDataModelBase* GetReservedDataModel() = 0;
    virtual CMainFrameDataModel* GetMainFrameDataModel() = 0;
    virtual CMeetingOptionDataModel* GetMeetingOptionDataModel() = 0;
    virtual IPTHomeUpcomingMeetingDataModel* GetUpcomingMeetingDataModel() = 0;
    virtual CShareOptionDataModel* GetShareOptionDataModel() = 0;
};
