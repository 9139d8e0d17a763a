#include "contacts/CContactsChannelCategoryItem.h"

#include "contacts/ContactsRowLayout.h"

using Text = Cmm::CStringT<wchar_t>;

CContactsChannelCategoryItem::CContactsChannelCategoryItem(DuiLib::CPaintManagerUI* manager, int key) : key_(key) {
    SetFixedHeight(kHeight);
    DuiLib::CDialogBuilder builder;
    if (DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", nullptr, manager)) {
        Add(root);
        icon_ = FindNamedInRow(root, L"lb_icon");
        name_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamedInRow(root, L"lb_name"));
    }
}

void CContactsChannelCategoryItem::SetText(LPCTSTR text) {
    if (name_) name_->SetText(text);
}

DuiLib::CDuiString CContactsChannelCategoryItem::GetText() const {
    return name_ ? name_->GetText() : DuiLib::CDuiString();
}

Text CContactsChannelCategoryItem::GetAccessibilityText() const { return GetText().GetData(); }
