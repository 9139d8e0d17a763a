#pragma once

#include "Cmm/CmmString.h"
#include "search/SearchDetailStatus.h"

namespace DuiLib {
class CControlUI;
class CPaintManagerUI;
}  // namespace DuiLib

// What the search detail view asks of the rest of the module about its tabs.

// The account's offer of message and file search; false (nothing read)
// without the host messenger or the chat manager.
bool ReadSearchAvailability(searchdetail::AvailabilityInput& input);

// The status row at the end of a result list ("loading", "no more"), made
// for `manager`; owned by the caller. Null while the module has no such row.
DuiLib::CControlUI* CreateSearchTipRow(DuiLib::CPaintManagerUI* manager);
// Sets a status row's state (0 done, 1 loading, 2 loading with `text`).
void SetSearchTipRowState(DuiLib::CControlUI* row, int state, const Cmm::CStringT<wchar_t>& text);
