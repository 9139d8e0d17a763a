#pragma once

#include "bases/CPTUIDataModelBase.h"

#include <cstdint>

// The meeting-option data model; no options are kept until the menus exist.
class CMeetingOptionDataModel : public CPTUIDataModelBase {
public:
    // The meeting service's personal meeting number; 0 without host API.
    int64_t GetPersonalMeetingNumber();
};
