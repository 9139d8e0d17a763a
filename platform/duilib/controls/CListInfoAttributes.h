#pragma once
// The "item..." attributes that lists and combos share: they describe how
// rows look (TListInfoUI). Also the few value parsers these controls need.
#include "UIlib.h"

namespace DuiLib {

// Applies one "item..." attribute to `info`; false when the name is not one.
bool ApplyListInfoAttribute(TListInfoUI& info, LPCTSTR name, LPCTSTR value);

// "#AARRGGBB", "#RRGGBB" (opaque) or "0xAARRGGBB"; 0 for anything else.
DWORD ParseListColor(LPCTSTR value);
// "l,t,r,b"; missing numbers are 0.
RECT ParseListRect(LPCTSTR value);
bool ParseListBool(LPCTSTR value);

}  // namespace DuiLib
