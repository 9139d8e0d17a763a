#include "chat/conversation/info/CChatMsgInfoItemBase.h"

#include <cwchar>

#include "chat/conversation/info/ChatMsgInfoSinks.h"
#include "chat/conversation/info/InfoRowKeys.h"

LPVOID CChatMsgInfoItemBase::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"AccListItemContainer") == 0) return static_cast<DuiLib::IAccListItemContainerImpl*>(this);
    return DuiLib::CListContainerElementUI::GetInterface(name);
}

void CChatMsgInfoItemBase::ScrollIntoView() {
    DuiLib::CListBodyUI* body = InfoRowListBody(this);
    if (!body) return;
    const RECT row = GetPos();
    const RECT visible = body->GetPos();
    if (visible.bottom < row.bottom)
        body->ScrollBy(row.bottom - visible.bottom);
    else if (row.top < visible.top)
        body->ScrollBy(row.top - visible.top);
}

// The row becomes the list's current row too, so the panel's keys and the
// list's own start from where the focus is.
void CChatMsgInfoItemBase::FocusItem(bool movingDown) {
    (void)movingDown;
    Select(true);
    SetFocus();
}

void CChatMsgInfoItemBase::DropFocus() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!manager || !manager->GetFocus()) return;
    for (DuiLib::CControlUI* up = manager->GetFocus(); up; up = up->GetParent())
        if (up == this) return manager->SetFocus(nullptr);
}

int CChatMsgInfoItemBase::GetIndexInList() const {
    return InfoRowIndexInBody(const_cast<CChatMsgInfoItemBase*>(this));
}

bool CChatMsgInfoItemBase::BuildLayout(UINT layout, LPCTSTR type) {
    DuiLib::CDialogBuilder builder;
    return builder.Create(layout, type, callback_, manager_, this) != nullptr;
}

// Found without a paint manager: rows look their parts up before they join
// a list.
DuiLib::CControlUI* CChatMsgInfoItemBase::FindPart(LPCTSTR name) {
    if (!name) return nullptr;
    return FindControl(
        [](DuiLib::CControlUI* control, LPVOID wanted) -> DuiLib::CControlUI* {
            return control->GetName() == static_cast<LPCTSTR>(wanted) ? control : nullptr;
        },
        const_cast<wchar_t*>(name), UIFIND_ALL);
}

bool CChatMsgInfoItemBase::ForwardKey(IChatMsgInfoAccEventSink* sink, const DuiLib::TEventUI& event) {
    const int index = GetIndexInList();
    if (!sink || index < 0) return false;
    sink->OnItemKeyDown(static_cast<wchar_t>(DuiLib::EventKey(event)), index);
    return true;
}
