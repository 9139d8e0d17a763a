// Declared with the app-template card; the element's own behaviour comes
// with its control.
#include "chat/messages/template/CAppTemplateAttachmentItem.h"

CAppTemplateAttachmentItem::CAppTemplateAttachmentItem(DuiLib::CPaintManagerUI*, DuiLib::IDialogBuilderCallback*) {}
CAppTemplateAttachmentItem::~CAppTemplateAttachmentItem() = default;

LPCTSTR CAppTemplateAttachmentItem::GetClass() const { return L"AppTemplateAttachmentItem"; }

LPVOID CAppTemplateAttachmentItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateAttachmentItem") == 0) return this;
    return CAppTemplateContentElementUI::GetInterface(pstrName);
}

void CAppTemplateAttachmentItem::DoInit() { CAppTemplateContentElementUI::DoInit(); }

SIZE CAppTemplateAttachmentItem::EstimateSize(SIZE szAvailable, bool bScaled) {
    return CAppTemplateContentElementUI::EstimateSize(szAvailable, bScaled);
}
void CAppTemplateAttachmentItem::DoEvent(DuiLib::TEventUI& event) { CAppTemplateContentElementUI::DoEvent(event); }
void CAppTemplateAttachmentItem::SetAttachment(ns_qumo_messager::IMessageTemplateAttachments*) {}
void CAppTemplateAttachmentItem::GetReadableText(Text& text) { text.Empty(); }
void CAppTemplateAttachmentItem::EnableKeyboardAccess(bool) {}
bool CAppTemplateAttachmentItem::HasKeyboardFocus() { return false; }
