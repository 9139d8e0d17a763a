#pragma once
// The ATL/WTL subset in one include.
#include "atl/AtlComPtr.h"
#include "atl/AtlModule.h"
#include "atl/AtlRegKey.h"
#include "atl/AtlWindow.h"
#include "atl/WtlMessageLoop.h"

using namespace ATL;
