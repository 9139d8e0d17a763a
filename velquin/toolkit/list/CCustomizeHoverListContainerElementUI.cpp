#include "list/CCustomizeHoverListContainerElementUI.h"

DWORD CAccCustomHoverListItemContainerProxy::GetControlStatus() const {
    DuiLib::CControlUI* owner = GetOwner();
    if (!owner) return 0;
    // The row's own handlers may answer for it (a section header tells
    // whether it is expanded).
    if (DuiLib::CPaintManagerUI* manager = owner->GetManager()) {
        int answered = 0;
        DWORD queried = 0;
        DuiLib::TNotifyUI msg;
        msg.pSender = owner;
        msg.sType = L"query_acc_status";
        msg.wParam = reinterpret_cast<WPARAM>(&answered);
        msg.lParam = reinterpret_cast<LPARAM>(&queried);
        manager->SendNotify(msg);
        if (answered == 1) return queried;
    }
    DWORD state = 0;
    auto* row = static_cast<DuiLib::IListItemUI*>(owner->GetInterface(L"ListItem"));
    auto* element = dynamic_cast<DuiLib::CListContainerElementUI*>(owner);
    if ((row && row->IsSelected()) || (element && element->IsHot())) state |= 2 | 4;  // selected, focused
    if (!owner->IsVisible()) state |= 0x8000;                                         // invisible
    if (!owner->IsEnabled()) state |= 1;                                              // unavailable
    return state;
}

void CCustomizeHoverListContainerElementUI::HoverItem(bool hover) {
    DuiLib::CListContainerElementUI::HoverItem(hover);
    if (hover) return;
    if (DuiLib::IListOwnerUI* owner = GetOwner()) owner->OnHoverItemChanged(-1);
}

DuiLib::CAccProxy* CCustomizeHoverListContainerElementUI::GetAccProxyObject() {
    if (!proxy_) {
        DuiLib::CControlUI* owner = m_core.GetOwnerControl();
        if (owner && owner->GetInterface(L"Combo")) proxy_.reset(new DuiLib::CAccDropListItemProxy(this));
        else proxy_.reset(new CAccCustomHoverListItemContainerProxy(this));
    }
    return proxy_.get();
}
