#include "chat/conversation/info/InfoRowKeys.h"

int InfoRowIndexInBody(DuiLib::CControlUI* row) {
    DuiLib::CControlUI* parent = row ? row->GetParent() : nullptr;
    auto* body = parent ? static_cast<DuiLib::CListBodyUI*>(parent->GetInterface(L"ListBody")) : nullptr;
    return body ? body->GetItemIndex(row) : -1;
}
