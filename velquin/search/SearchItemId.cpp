#include "search/SearchItemId.h"

#include "UIlib.h"

void GetSearchItemId(DuiLib::CControlUI* item, Cmm::CStringT<wchar_t>& out) {
    out = item ? item->GetUserData().GetData() : L"";
}
