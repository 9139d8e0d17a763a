// Declared with the app-template card; the element's own behaviour comes
// with its control.
#include "chat/messages/template/CAppTemplateAttachmentOverallItem.h"

CAppTemplateAttachmentOverallItem::CAppTemplateAttachmentOverallItem(DuiLib::CPaintManagerUI*, DuiLib::IDialogBuilderCallback*) {}

LPCTSTR CAppTemplateAttachmentOverallItem::GetClass() const { return L"AppTemplateAttachmentOverallItem"; }

LPVOID CAppTemplateAttachmentOverallItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateAttachmentOverallItem") == 0) return this;
    return CAppTemplateContentElementUI::GetInterface(pstrName);
}

void CAppTemplateAttachmentOverallItem::DoInit() { CAppTemplateContentElementUI::DoInit(); }

SIZE CAppTemplateAttachmentOverallItem::EstimateSize(SIZE szAvailable, bool bScaled) {
    return CAppTemplateContentElementUI::EstimateSize(szAvailable, bScaled);
}
void CAppTemplateAttachmentOverallItem::SetAttachmentCount(int count) { m_count = count; }
CAppTemplateAttachmentOverallItem::Text CAppTemplateAttachmentOverallItem::GetCountText() const { return Text(); }
void CAppTemplateAttachmentOverallItem::GetReadableText(Text& text) { text.Empty(); }
void CAppTemplateAttachmentOverallItem::EnableKeyboardAccess(bool) {}
bool CAppTemplateAttachmentOverallItem::HasKeyboardFocus() { return false; }
