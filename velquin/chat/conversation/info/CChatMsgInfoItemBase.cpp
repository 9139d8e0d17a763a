#include "chat/conversation/info/CChatMsgInfoItemBase.h"

#include <cwchar>

LPVOID CChatMsgInfoItemBase::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"AccListItemContainer") == 0) return static_cast<DuiLib::IAccListItemContainerImpl*>(this);
    return DuiLib::CListContainerElementUI::GetInterface(name);
}

void CChatMsgInfoItemBase::ScrollIntoView() {
    DuiLib::CControlUI* parent = GetParent();
    auto* body = parent ? static_cast<DuiLib::CListBodyUI*>(parent->GetInterface(L"ListBody")) : nullptr;
    if (!body) return;
    const RECT row = GetPos();
    const RECT visible = body->GetPos();
    if (visible.bottom < row.bottom)
        body->ScrollBy(row.bottom - visible.bottom);
    else if (row.top < visible.top)
        body->ScrollBy(row.top - visible.top);
}
