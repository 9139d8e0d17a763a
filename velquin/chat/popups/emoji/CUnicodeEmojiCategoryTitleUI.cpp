#include "chat/popups/emoji/CUnicodeEmojiCategoryTitleUI.h"

#include "chat/popups/emoji/CUnicodeEmojiPanelUI.h"

CUnicodeEmojiCategoryTitleUI::CUnicodeEmojiCategoryTitleUI(CUnicodeEmojiPanelUI* panel,
                                                           DuiLib::IDialogBuilderCallback* callback,
                                                           DuiLib::CPaintManagerUI* manager)
    : panel_(panel) {
    SetFixedHeight(kHeight);
    DuiLib::CDialogBuilder builder;
    builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager, this);
    if (manager) label_ = dynamic_cast<DuiLib::CLabelUI*>(manager->FindSubControlByName(this, L"lb_category_title"));
}

LPVOID CUnicodeEmojiCategoryTitleUI::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"UnicodeEmojiCategoryTitleUI") == 0) return this;
    return CListContainerElementUI::GetInterface(name);
}

void CUnicodeEmojiCategoryTitleUI::SetTitle(const Cmm::CStringT<wchar_t>& text) {
    if (label_) label_->SetText(text.GetString());
    else SetText(text.GetString());
}

Cmm::CStringT<wchar_t> CUnicodeEmojiCategoryTitleUI::GetTitle() const {
    return Cmm::CStringT<wchar_t>(label_ ? label_->GetText().GetData() : GetText().GetData());
}

void CUnicodeEmojiCategoryTitleUI::Dock(bool atTop) {
    IDockItem::Dock(atTop);
    if (atTop && panel_) panel_->SelectCategoryTab(Cmm::CStringT<wchar_t>(GetUserData().GetData()));
}
