#include "contacts/CGroupsCategoryItem.h"

#include "utils/EllipsisTooltip.h"

CGroupsCategoryItem::CGroupsCategoryItem(DuiLib::CPaintManagerUI* manager)
    : CContactsItemBase(kContactsItemGroupsCategory) {
    SetFixedHeight(kHeight);
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLayout, nullptr, manager, this);
    FindRowControl(this, title_, L"lb_group_category_name");
}

void CGroupsCategoryItem::DoInit() {
    CContactsItemBase::DoInit();
    if (hooked_ || !title_) return;
    hooked_ = true;
    title_->OnSize += DuiLib::MakeDelegate(this, &CGroupsCategoryItem::OnResize);
}

void CGroupsCategoryItem::SetText(const Text& title) {
    if (!title_) return;
    title_->SetText(title.c_str());
    RefreshTooltip();
}

CGroupsCategoryItem::Text CGroupsCategoryItem::GetText() {
    return title_ ? Text(title_->GetText().GetData()) : Text();
}

void CGroupsCategoryItem::RefreshTooltip() { ApplyEllipsisTooltip(title_); }

bool CGroupsCategoryItem::OnResize(void*) {
    RefreshTooltip();
    return true;
}
