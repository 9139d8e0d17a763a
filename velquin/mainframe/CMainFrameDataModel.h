#pragma once

#include "bases/CPTUIDataModelBase.h"

// The main-frame data model (pages, layout, window rectangle). Empty until
// the main frame is built.
class CMainFrameDataModel : public CPTUIDataModelBase {};
