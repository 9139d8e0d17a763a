#include "search/quick/CRecentSearchItem.h"

#include <cwchar>

#include "controls/AccessibilityNames.h"
#include "search/quick/CSearchItemUIEventHandler.h"
#include "strings/ResourceStrings.h"

CRecentSearchItem::CRecentSearchItem(DuiLib::CPaintManagerUI* manager, CSearchItemUIEventHandler* handler)
    : CSearchFunctionItem(manager, handler, kLayout) {
    SetFixedHeight(kHeight);
    Find(close_, L"btn_close");
    if (close_) {
        SetAccDisplayName(close_, LoadResString(20258));
        close_->OnNotify += DuiLib::MakeDelegate(this, &CRecentSearchItem::OnCloseNotify);
    }
}

LPVOID CRecentSearchItem::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"SearchRecentItem") == 0) return this;
    return CSearchFunctionItem::GetInterface(name);
}

bool CRecentSearchItem::OnCloseNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg && msg->sType == DUI_MSGTYPE_CLICK && handler_) handler_->OnHistoryRowRemove(GetIndex(), 0);
    return true;
}

void CRecentSearchItem::SetPos(RECT rc, bool needInvalidate) {
    CSearchListItemBase::SetPos(rc, needInvalidate);
    FitTooltip(true);
}

void CRecentSearchItem::RefreshHoverReturn() {
    // History rows show their close button instead of the return mark.
    if (hoverReturn_) hoverReturn_->SetVisible(false);
    if (close_) close_->SetVisible(IsSelectedOrHot());
}

void CRecentSearchItem::RefreshColors() { CSearchFunctionItem::RefreshColors(); }
