#pragma once

#include "bases/CPTUIDataSourceBase.h"

// What the channel list and its rows ask the channel controller.
class CContactsChannelDataSource : public CPTUIDataSourceBase {
public:
    // 1 when meetings start with video (the user's option; 1 without it).
    virtual int GetMeetingStartOption() = 0;
};
