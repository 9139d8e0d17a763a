#pragma once

#include "bases/CPTUIDataModelBase.h"

// The meeting-option data model; no options are kept until the menus exist.
class CMeetingOptionDataModel : public CPTUIDataModelBase {};
