#pragma once

#include "bases/CPTUIDataModelBase.h"
#include "mainframe/IPTHomeUpcomingMeetingDataModel.h"

// The upcoming-meeting data model; holds no meetings until the home page is built.
class CHomeUpcomingMeetingDataModel : public CPTUIDataModelBase, public IPTHomeUpcomingMeetingDataModel {
public:
    void Refresh() override {}
};
