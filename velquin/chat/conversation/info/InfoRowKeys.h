#pragma once

#include "UIlib.h"

// The row's index in the list body that holds it; -1 when its parent is not
// a list body.
int InfoRowIndexInBody(DuiLib::CControlUI* row);
