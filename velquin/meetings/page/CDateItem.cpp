#include "meetings/page/CDateItem.h"

#include "contacts/ContactsRowLayout.h"

CDateItem::CDateItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback) {
    static DuiLib::CDialogBuilder layout;
    DuiLib::CControlUI* root = layout.GetMarkup()->IsValid()
                                   ? layout.Create(callback, manager)
                                   : layout.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager);
    if (root) Add(root);
    SetEnabled(false);
    SetFixedHeight(kHeight);
    FindControls();
}

void CDateItem::FindControls() {
    date_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamedInRow(this, L"lb_date"));
    line_ = FindNamedInRow(this, L"grey_line");
}

void CDateItem::DoInit() {
    CListContainerElementUI::DoInit();
    if (!date_ || !line_) FindControls();
}

void CDateItem::SetDate(const Cmm::CStringT<wchar_t>& text, bool showLine) {
    if (!date_ || !line_) return;
    date_->SetText(text.GetString());
    line_->SetVisible(showLine);
}
