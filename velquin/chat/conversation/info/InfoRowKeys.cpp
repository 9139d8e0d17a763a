#include "chat/conversation/info/InfoRowKeys.h"

DuiLib::CListBodyUI* InfoRowListBody(DuiLib::CControlUI* row) {
    DuiLib::CControlUI* parent = row ? row->GetParent() : nullptr;
    return parent ? static_cast<DuiLib::CListBodyUI*>(parent->GetInterface(L"ListBody")) : nullptr;
}

int InfoRowIndexInBody(DuiLib::CControlUI* row) {
    DuiLib::CListBodyUI* body = InfoRowListBody(row);
    return body ? body->GetItemIndex(row) : -1;
}
