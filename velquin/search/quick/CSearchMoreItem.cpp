#include "search/quick/CSearchMoreItem.h"

#include "strings/ResourceStrings.h"

namespace {
constexpr DWORD kGreyColor = 0xFF747487;
constexpr DWORD kSelectedColor = 0xFFFFFFFF;
}  // namespace

CSearchMoreItem::CSearchMoreItem(CSearchItemUIEventHandler* handler, int count)
    : CSearchListItemBase(handler), count_(count) {
    SetFixedHeight(kHeight);
    label_ = new DuiLib::CLabelUI();
    label_->SetMouseEnabled(false);
    label_->SetFont(2);
    label_->SetTextColor(kGreyColor);
    Text text;
    text.Format(LoadResString(20227).c_str(), count);
    label_->SetText(text.GetString());
    Add(label_);
    SetInset(RECT{16, 8, 0, 8});
    Text acc;
    acc.Format(LoadResString(20228).c_str(), count);
    SetAccessibleText(acc);
}

void CSearchMoreItem::RefreshColors() {
    if (label_) label_->SetTextColor(IsSelectedOrHot() ? kSelectedColor : kGreyColor);
}
