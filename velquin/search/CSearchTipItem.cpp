#include "search/CSearchTipItem.h"

#include <cwchar>

#include "contacts/CContactsItemBase.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

constexpr int kEndOfResults = 20233;

}  // namespace

CSearchTipItem::CSearchTipItem(DuiLib::CPaintManagerUI* manager) {
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLayout, nullptr, manager, this);
    FindControls();
}

LPVOID CSearchTipItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"CSearchTipItem") == 0) return this;
    return CDeferredShiftRow<DuiLib::CListContainerElementUI>::GetInterface(pstrName);
}

void CSearchTipItem::FindControls() {
    pages_ = dynamic_cast<DuiLib::CTabLayoutUI*>(FindRowControlByName(this, L"tab_tip"));
    tipLabel_ = dynamic_cast<DuiLib::CLabelUI*>(FindRowControlByName(this, L"lb_search_tip"));
    animation_ = dynamic_cast<DuiLib::CGifImageUI*>(FindRowControlByName(this, L"gif_waiting"));
    textBelow_ = dynamic_cast<DuiLib::CLabelUI*>(FindRowControlByName(this, L"lb_search_tip_below_image"));
    if (tipLabel_) tipLabel_->SetText(LoadResString(kEndOfResults).c_str());
    if (animation_ && !animation_->GetImage()) animation_->LoadGifImage(L"waiting.gif", L"QPIMGRES");
}

void CSearchTipItem::DoInit() {
    CListContainerElementUI::DoInit();
    FindControls();
}

void CSearchTipItem::SetTipState(int state) {
    if (!animation_ || !pages_) return;
    if (state == 0) {
        pages_->SelectItem(0);
        animation_->StopAnimation();
    } else if (state == 1) {
        pages_->SelectItem(1);
        animation_->StartAnimation();
    }
}

void CSearchTipItem::SetTipStateWithText(int state, const Cmm::CStringT<wchar_t>& text) {
    if (!animation_ || !pages_ || !textBelow_) return;
    if (state != 2) {
        textBelow_->SetVisible(false);
        SetTipState(state);
        return;
    }
    pages_->SelectItem(1);
    animation_->StartAnimation();
    textBelow_->SetText(text.c_str());
    textBelow_->SetVisible(true);
    AnnounceText(text.c_str());
}
