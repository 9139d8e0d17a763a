#include "search/quick/CSearchMoreItem.h"

#include "search/quick/QuickSearchLook.h"


CSearchMoreItem::CSearchMoreItem(CSearchItemUIEventHandler* handler, int count)
    : CSearchListItemBase(handler), count_(count) {
    SetFixedHeight(kHeight);
    label_ = new DuiLib::CLabelUI();
    label_->SetMouseEnabled(false);
    label_->SetFont(2);
    label_->SetTextColor(quicksearch::kGreyColor);
    label_->SetText(quicksearch::FormatResCount(20227, count).GetString());
    Add(label_);
    SetInset(RECT{16, 8, 0, 8});
    SetAccessibleText(quicksearch::FormatResCount(20228, count));
}

void CSearchMoreItem::RefreshColors() {
    if (label_) label_->SetTextColor(IsSelectedOrHot() ? quicksearch::kSelectedTextColor : quicksearch::kGreyColor);
}
