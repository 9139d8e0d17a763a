#pragma once

#include "bases/CPTUIDataModelBase.h"
#include "menus/IPTMeetingOptionDataModel.h"
#include "notification/INotifcationHandler.h"

// The meeting-option data model of the data-model manager. Its start-with-
// video value is kept in the user's "client.config" ("is_start_with_video",
// written at exit, read when the host's settings arrive); the PMI option
// lives in the host. UI thread only.
class CMeetingOptionDataModel : public IPTMeetingOptionDataModel,
                                public CPTUIDataModelBase,
                                public INotifcationHandler {
public:
    // Subscribes to 267 (settings loaded), 18 (application exit) and 94
    // (meeting options saved).
    CMeetingOptionDataModel();
    ~CMeetingOptionDataModel() override;
    CMeetingOptionDataModel(const CMeetingOptionDataModel&) = delete;
    CMeetingOptionDataModel& operator=(const CMeetingOptionDataModel&) = delete;

    // IPTMeetingOptionDataModel
    void SetStartWithVideo(int value) override;
    int GetStartWithVideo() const override { return startWithVideo_; }
    void LoadStartWithVideo() override;
    int GetPMIVideoOn() override;
    void SetUsePMI(int value) override;
    int GetPersonalMeetingFlag() override;
    int CanUsePMI() override;
    int64_t GetPersonalMeetingNumber() override;

    // Whether the account lets the user start meetings (the host's meeting
    // interface; false without it).
    bool IsStartPermitted();

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

private:
    void StoreStartWithVideo(int value);

    int startWithVideo_ = 1;
    bool loadedFromPMI_ = false;
};
