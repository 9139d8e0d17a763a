// Declared with the app-template card; the element's own behaviour comes
// with its control.
#include "chat/messages/template/CAppTemplateFooterItem.h"

CAppTemplateFooterItem::CAppTemplateFooterItem(DuiLib::CPaintManagerUI*, DuiLib::IDialogBuilderCallback*) {}
CAppTemplateFooterItem::~CAppTemplateFooterItem() = default;

LPCTSTR CAppTemplateFooterItem::GetClass() const { return L"AppTemplateFooterItem"; }

LPVOID CAppTemplateFooterItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateFooterItem") == 0) return this;
    return CAppTemplateContentElementUI::GetInterface(pstrName);
}

void CAppTemplateFooterItem::DoInit() { CAppTemplateContentElementUI::DoInit(); }

SIZE CAppTemplateFooterItem::EstimateSize(SIZE szAvailable, bool bScaled) {
    return CAppTemplateContentElementUI::EstimateSize(szAvailable, bScaled);
}
void CAppTemplateFooterItem::SetFooter(const TemplateFooterInfo& footer) { m_footerText = footer.text; }
void CAppTemplateFooterItem::GetReadableText(Text& text) { text.Empty(); }
void CAppTemplateFooterItem::BindToMessageItem() {}
