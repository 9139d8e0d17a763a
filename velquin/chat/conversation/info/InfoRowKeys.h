#pragma once

#include "UIlib.h"

// The list body that holds a row; null when its parent is not one.
DuiLib::CListBodyUI* InfoRowListBody(DuiLib::CControlUI* row);
// The row's index in the list body that holds it; -1 when its parent is not
// a list body.
int InfoRowIndexInBody(DuiLib::CControlUI* row);
