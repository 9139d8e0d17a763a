// Declared with the app-template card; the element's own behaviour comes
// with its control.
#include "chat/messages/template/CAppTemplateContentItem.h"

CAppTemplateContentItem::CAppTemplateContentItem(DuiLib::CPaintManagerUI*, DuiLib::IDialogBuilderCallback*) {}
CAppTemplateContentItem::~CAppTemplateContentItem() = default;

LPCTSTR CAppTemplateContentItem::GetClass() const { return L"AppTemplateContentItem"; }

LPVOID CAppTemplateContentItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateContentItem") == 0) return this;
    return CAppTemplateContentElementUI::GetInterface(pstrName);
}

void CAppTemplateContentItem::DoInit() { CAppTemplateContentElementUI::DoInit(); }

SIZE CAppTemplateContentItem::EstimateSize(SIZE szAvailable, bool bScaled) {
    return CAppTemplateContentElementUI::EstimateSize(szAvailable, bScaled);
}
void CAppTemplateContentItem::SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit) {
    CAppTemplateContentElementUI::SetManager(pManager, pParent, bInit);
}
LRESULT CAppTemplateContentItem::MessageHandler(UINT, WPARAM, LPARAM, bool& bHandled) {
    bHandled = false;
    return 0;
}
void CAppTemplateContentItem::SetContent(int contentType, const Text& text) {
    m_contentType = contentType;
    if (contentType == kContentPlain || contentType == kContentSecondary) SetPlainText(text, contentType);
}
void CAppTemplateContentItem::SetPlainText(const Text& text, int) { m_valueText = text; }
void CAppTemplateContentItem::SetMessageElement(ns_qumo_messager::IMessageTemplateMessage*) {}
void CAppTemplateContentItem::SetFieldElement(ns_qumo_messager::IMessageTemplateField*) {}
void CAppTemplateContentItem::OnValueEdited(const Text&, int) {}
void CAppTemplateContentItem::GetReadableText(Text& text) { text.Empty(); }
void CAppTemplateContentItem::EnableKeyboardAccess(bool) {}
bool CAppTemplateContentItem::HasKeyboardFocus() { return false; }
void CAppTemplateContentItem::BindToMessageItem() {}
