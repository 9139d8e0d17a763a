#pragma once

#include "Cmm/CmmString.h"

namespace DuiLib {
class CControlUI;
}

// A copy of a search list item's identifier (the text the list stored with
// the item); empty for null.
void GetSearchItemId(DuiLib::CControlUI* item, Cmm::CStringT<wchar_t>& out);
