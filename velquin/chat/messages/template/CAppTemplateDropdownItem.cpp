// Declared with the app-template card; the element's own behaviour comes
// with its control.
#include "chat/messages/template/CAppTemplateDropdownItem.h"

CAppTemplateDropdownItem::CAppTemplateDropdownItem(DuiLib::CPaintManagerUI*, DuiLib::IDialogBuilderCallback*) {}
CAppTemplateDropdownItem::~CAppTemplateDropdownItem() = default;

LPCTSTR CAppTemplateDropdownItem::GetClass() const { return L"AppTemplateDropdownItem"; }

LPVOID CAppTemplateDropdownItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateDropdownItem") == 0) return this;
    return CAppTemplateContentElementUI::GetInterface(pstrName);
}

void CAppTemplateDropdownItem::DoInit() { CAppTemplateContentElementUI::DoInit(); }

SIZE CAppTemplateDropdownItem::EstimateSize(SIZE szAvailable, bool bScaled) {
    return CAppTemplateContentElementUI::EstimateSize(szAvailable, bScaled);
}
void CAppTemplateDropdownItem::SetSelectElement(ns_qumo_messager::IMessageTemplateSelect*) {}
void CAppTemplateDropdownItem::OnSelectResult(const ns_qumo_messager::TemplateSelectOptions&, const Text&, int) {}
CAppTemplateDropdownItem::Text CAppTemplateDropdownItem::GetComboText() const { return Text(); }
void CAppTemplateDropdownItem::CloseDropList() {}
void CAppTemplateDropdownItem::GetReadableText(Text& text) { text.Empty(); }
void CAppTemplateDropdownItem::EnableKeyboardAccess(bool) {}
void CAppTemplateDropdownItem::BindToMessageItem() {}
