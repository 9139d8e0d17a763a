#include "search/CSearchDetailListItemBase.h"

#include <cwchar>

#include "controls/CNewAvatarUI.h"
#include "list/CListUIEx.h"

CSearchDetailListItemBase::CSearchDetailListItemBase(DuiLib::CPaintManagerUI* manager) : paintManager_(manager) {}

CSearchDetailListItemBase::~CSearchDetailListItemBase() = default;

// The row hears its own parts, not every notification of its window: with
// thousands of rows registered, each hover or click went through all.
void CSearchDetailListItemBase::HearNotificationsOf(DuiLib::CControlUI* part) {
    if (!part || !paintManager_) return;
    const auto handler = DuiLib::MakeDelegate(this, &CSearchDetailListItemBase::OnPartNotify);
    part->OnNotify -= handler;  // found again at the toolkit's initialisation
    part->OnNotify += handler;
}

bool CSearchDetailListItemBase::OnPartNotify(void* param) {
    if (param) Notify(*static_cast<DuiLib::TNotifyUI*>(param));
    return true;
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
