#include "search/CSearchDetailListItemBase.h"

#include <cwchar>

#include "controls/CNewAvatarUI.h"
#include "list/CListUIEx.h"

CSearchDetailListItemBase::CSearchDetailListItemBase(DuiLib::CPaintManagerUI* manager) : paintManager_(manager) {
    if (paintManager_) paintManager_->AddNotifier(this);
}

CSearchDetailListItemBase::~CSearchDetailListItemBase() {
    if (paintManager_) paintManager_->RemoveNotifier(this);
}

void CSearchDetailListItemBase::DoInit() {
    CListContainerElementUI::DoInit();
    InitControls();
}

void CSearchDetailListItemBase::HoverItem(bool bHover) {
    CListContainerElementUI::HoverItem(bHover);
    SetHot(bHover);
}

bool CSearchDetailListItemBase::Select(bool bSelect, bool bTriggerEvent) {
    std::weak_ptr<int> alive = GetLifeToken();
    const bool done = CListContainerElementUI::Select(bSelect, bTriggerEvent);
    if (!alive.expired()) OnSelected(bSelect);
    return done;
}

DuiLib::CControlUI* CSearchDetailListItemBase::CreateControl(LPCTSTR pstrClass) {
    if (!pstrClass) return nullptr;
    if (wcscmp(pstrClass, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    if (wcscmp(pstrClass, L"ListEx") == 0) return new CListUIEx();
    return nullptr;
}
