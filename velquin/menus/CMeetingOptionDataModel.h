#pragma once

#include "bases/CPTUIDataModelBase.h"

#include <cstdint>

// The meeting-option data model; no options are kept until the menus exist.
class CMeetingOptionDataModel : public CPTUIDataModelBase {
public:
    // The meeting service's personal meeting number; 0 without host API.
    int64_t GetPersonalMeetingNumber();
    // The meeting settings' use-personal-meeting-ID option; 0 without host.
    int GetPersonalMeetingFlag();
    // Whether new meetings start with video (on until the meeting options
    // are loaded; the menus load and change them).
    int GetStartWithVideo() const { return startWithVideo_; }
    void SetStartWithVideo(int value) { startWithVideo_ = value ? 1 : 0; }
    void LoadStartWithVideo() {}
    // Whether the account lets the user start meetings (the host's meeting
    // interface; false without it).
    bool IsStartPermitted();

private:
    int startWithVideo_ = 1;
};
