#include "search/CSearchDetailCommentExpandCollapseItem.h"

#include <cwchar>

#include "search/IExpandCollapseCallBack.h"
#include "contacts/CContactsItemBase.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kExpandText = 10732;
constexpr int kCollapseText = 33353;

}  // namespace

CSearchDetailCommentExpandCollapseItem::CSearchDetailCommentExpandCollapseItem(DuiLib::CPaintManagerUI* manager,
                                                                               IExpandCollapseCallBack* callback)
    : CSearchDetailListItemBase(manager), callback_(callback) {
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLayout, this, manager, this);
    InitControls();
    (void)spare_;
}

LPVOID CSearchDetailCommentExpandCollapseItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"CSearchDetailCommentExpandCollapseItem") == 0) return this;
    return CSearchDetailListItemBase::GetInterface(pstrName);
}

void CSearchDetailCommentExpandCollapseItem::InitControls() {
    main_ = FindRowControlByName(this, L"hl_main");
    expand_ = dynamic_cast<DuiLib::CButtonUI*>(FindRowControlByName(this, L"btn_expand"));
    collapse_ = dynamic_cast<DuiLib::CButtonUI*>(FindRowControlByName(this, L"btn_collapse"));
    HearNotificationsOf(expand_);
    HearNotificationsOf(collapse_);
    separator_ = FindRowControlByName(this, L"collapse_expand_sep");
    if (expand_) expand_->SetText(LoadResString(kExpandText).c_str());
    if (collapse_) collapse_->SetText(LoadResString(kCollapseText).c_str());
}

SIZE CSearchDetailCommentExpandCollapseItem::EstimateSize(SIZE, bool bScaled) {
    SIZE size{0, 0};
    for (DuiLib::CControlUI* part : {static_cast<DuiLib::CControlUI*>(expand_),
                                     static_cast<DuiLib::CControlUI*>(collapse_), separator_}) {
        if (!part || !part->IsVisible()) continue;
        const RECT padding = part->GetPadding(bScaled);
        size = SIZE{part->GetFixedWidth(bScaled) + padding.left + padding.right, part->GetFixedHeight(bScaled)};
    }
    return size;
}

void CSearchDetailCommentExpandCollapseItem::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != DUI_MSGTYPE_CLICK || !expand_ || !collapse_ || !callback_) return;
    if (msg.pSender == expand_) callback_->OnExpand(this);
    else if (msg.pSender == collapse_) callback_->OnCollapse(this);
}
