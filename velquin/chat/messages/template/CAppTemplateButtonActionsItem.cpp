// Declared with the app-template card; the element's own behaviour comes
// with its control.
#include "chat/messages/template/CAppTemplateButtonActionsItem.h"

CAppTemplateButtonActionsItem::CAppTemplateButtonActionsItem(DuiLib::CPaintManagerUI*, DuiLib::IDialogBuilderCallback*) {}
CAppTemplateButtonActionsItem::~CAppTemplateButtonActionsItem() = default;

LPCTSTR CAppTemplateButtonActionsItem::GetClass() const { return L"AppTemplateButtonActionsItem"; }

LPVOID CAppTemplateButtonActionsItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateButtonActionsItem") == 0) return this;
    return CAppTemplateContentElementUI::GetInterface(pstrName);
}

void CAppTemplateButtonActionsItem::DoInit() { CAppTemplateContentElementUI::DoInit(); }

SIZE CAppTemplateButtonActionsItem::EstimateSize(SIZE szAvailable, bool bScaled) {
    return CAppTemplateContentElementUI::EstimateSize(szAvailable, bScaled);
}
void CAppTemplateButtonActionsItem::SetActionsElement(ns_qumo_messager::IMessageTemplateActions*) {}
void CAppTemplateButtonActionsItem::OnMenuCommand(int) {}
void CAppTemplateButtonActionsItem::GetReadableText(Text& text) { text.Empty(); }
void CAppTemplateButtonActionsItem::EnableKeyboardAccess(bool) {}
bool CAppTemplateButtonActionsItem::HasKeyboardFocus() { return false; }
