#include "chat/messages/template/CAppTemplateSubBody.h"

#include <cwchar>

#include "chat/messages/template/AppTemplateLayout.h"
#include "chat/messages/template/CAppTemplateAttachmentItem.h"
#include "chat/messages/template/CAppTemplateAttachmentOverallItem.h"
#include "chat/messages/template/CAppTemplateButtonActionsItem.h"
#include "chat/messages/template/CAppTemplateContentItem.h"
#include "chat/messages/template/CAppTemplateDropdownItem.h"
#include "chat/messages/template/CAppTemplateFooterItem.h"
#include "chat/messages/template/TemplateRichText.h"

using namespace ns_qumo_messager;

namespace {

constexpr UINT kSubBodyLayout = 850;
constexpr RECT kPadBottom{0, 0, 0, 4};
constexpr RECT kPadTopBottom{0, 4, 0, 4};

// Appends `part` to `text`, after a line break when `text` has something.
void AppendLine(CAppTemplateSubBody::Text& text, const CAppTemplateSubBody::Text& part) {
    if (!text.IsEmpty()) text += L"\r\n";
    text += part;
}

}  // namespace

CAppTemplateSubBody::CAppTemplateSubBody(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : m_paintManager(manager), m_builderCallback(callback) {
    BuildTemplateLayout(kSubBodyLayout, manager, callback, this);
    // Found now: the item fills the sub-body before it joins a window.
    InitControls();
}

LPCTSTR CAppTemplateSubBody::GetClass() const { return L"AppTemplateSubBody"; }

LPVOID CAppTemplateSubBody::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateSubBody") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CAppTemplateSubBody::DoInit() {
    CContainerUI::DoInit();
    InitControls();
}

void CAppTemplateSubBody::InitControls() {
    if (m_contents) return;
    m_sideBar = FindTemplateControl(this, L"sub_body_side_bar");
    DuiLib::CControlUI* contents = FindTemplateControl(this, L"container_template_contents");
    m_contents = contents ? static_cast<DuiLib::CContainerUI*>(contents->GetInterface(L"Container")) : nullptr;
    if (m_contents) m_contents->OnSize += DuiLib::MakeDelegate(this, &CAppTemplateSubBody::OnContentsSizeChanged);
}

bool CAppTemplateSubBody::OnContentsSizeChanged(void*) {
    int height = 0;
    if (m_contents && m_contents->IsVisible()) {
        const RECT inset = GetInset();
        const RECT pos = m_contents->GetPos();
        height = (pos.bottom - pos.top) + inset.top + inset.bottom;
    }
    if (GetFixedHeight() != height) SetFixedHeight(height);
    return true;
}

bool CAppTemplateSubBody::PlaceElement(DuiLib::CControlUI* control, CAppTemplateElementBase* element, int kind,
                                       bool copyIds, bool bindOwner) {
    if (!control || !element) return false;
    if (!m_contents->Add(control)) {
        delete control;
        return false;
    }
    element->m_elementKind = kind;
    if (copyIds) {
        element->m_sessionId = m_sessionId;
        element->m_messageId = m_messageId;
    }
    if (bindOwner) {
        element->m_ownerItem = m_ownerItem;
        element->BindToMessageItem();
    }
    return true;
}

void CAppTemplateSubBody::FinishElement(DuiLib::CControlUI* control, RECT padding) {
    control->SetPadding(padding);
    control->SetVisible(true);
}

void CAppTemplateSubBody::AddMessageElement(IMessageTemplateMessage* element) {
    if (!m_contents || !element) return;
    Text text(L"Empty content!");
    if (!element->GetText(text) || text.IsEmpty()) return;
    auto* item = new CAppTemplateContentItem(m_paintManager, m_builderCallback);
    if (!PlaceElement(item, item, kTemplateElementMessage, true, true)) return;
    element->GetElementId(item->m_elementId);
    item->m_contentType = kContentMessage;
    item->SetMessageElement(element);
    FinishElement(item, kPadBottom);
}

void CAppTemplateSubBody::AddFieldsElement(IMessageTemplateFields* element) {
    if (!m_contents || !element) return;
    Text elementId;
    element->GetElementId(elementId);
    std::vector<IMessageTemplateField*> fields;
    if (!element->GetFields(fields)) return;
    for (IMessageTemplateField* field : fields) {
        if (!field) continue;
        auto* item = new CAppTemplateContentItem(m_paintManager, m_builderCallback);
        if (!PlaceElement(item, item, kTemplateElementField, true, true)) continue;
        item->m_elementId = elementId;
        int isShort = 0;
        field->IsShort(isShort);
        item->columnCell = isShort != 0;
        item->m_contentType = kContentField;
        item->SetFieldElement(field);
        FinishElement(item, kPadTopBottom);
    }
}

void CAppTemplateSubBody::AddSelect(IMessageTemplateSelect* element) {
    if (!m_contents || !element) return;
    auto* item = new CAppTemplateDropdownItem(m_paintManager, m_builderCallback);
    if (!PlaceElement(item, item, kTemplateElementSelect, true, true)) return;
    item->SetSelectElement(element);
    FinishElement(item, kPadBottom);
}

void CAppTemplateSubBody::AddAttachmentsHeader() {
    if (!m_contents) return;
    auto* item = new CAppTemplateAttachmentOverallItem(m_paintManager, m_builderCallback);
    if (!PlaceElement(item, item, kTemplateElementAttachmentsHeader, false, false)) return;
    item->SetAttachmentCount(1);
    FinishElement(item, kPadBottom);
}

void CAppTemplateSubBody::AddAttachment(IMessageTemplateAttachments* element) {
    if (!m_contents || !element) return;
    auto* item = new CAppTemplateAttachmentItem(m_paintManager, m_builderCallback);
    if (!PlaceElement(item, item, kTemplateElementAttachment, false, false)) return;
    item->SetAttachment(element);
    FinishElement(item, kPadBottom);
}

void CAppTemplateSubBody::AddActions(IMessageTemplateActions* element) {
    if (!m_contents || !element) return;
    auto* item = new CAppTemplateButtonActionsItem(m_paintManager, m_builderCallback);
    if (!PlaceElement(item, item, kTemplateElementActions, true, false)) return;
    item->SetActionsElement(element);
    FinishElement(item, kPadBottom);
}

void CAppTemplateSubBody::AddFooter(const TemplateFooterInfo& footer) {
    if (!m_contents || !footer.hasFooter) return;
    auto* item = new CAppTemplateFooterItem(m_paintManager, m_builderCallback);
    if (!PlaceElement(item, item, kTemplateElementFooter, false, true)) return;
    item->SetFooter(footer);
    FinishElement(item, kPadBottom);
}

void CAppTemplateSubBody::AddTextLine(const Text& text, int contentType) {
    if (!m_contents || text.IsEmpty()) return;
    auto* item = new CAppTemplateContentItem(m_paintManager, m_builderCallback);
    if (!PlaceElement(item, item, kTemplateElementText, false, true)) return;
    item->SetContent(contentType == kContentSecondary ? kContentSecondary : kContentPlain, text);
    FinishElement(item, kPadBottom);
}

int CAppTemplateSubBody::ElementCount() const { return m_contents ? m_contents->GetCount() : 0; }

CAppTemplateElementBase* CAppTemplateSubBody::ElementAt(int index) const {
    if (!m_contents || index < 0 || index >= m_contents->GetCount()) return nullptr;
    return dynamic_cast<CAppTemplateElementBase*>(m_contents->GetItemAt(index));
}

bool CAppTemplateSubBody::NeedsAttachmentsHeader() {
    if (!m_contents) return false;
    const int count = m_contents->GetCount();
    if (count == 0) return true;
    CAppTemplateElementBase* last = ElementAt(count - 1);
    return last && last->m_elementKind != kTemplateElementAttachment;
}

void CAppTemplateSubBody::UpdateAttachmentCount() {
    int count = 0;
    for (int i = ElementCount() - 1; i >= 0; --i) {
        CAppTemplateElementBase* element = ElementAt(i);
        if (!element) continue;
        if (element->m_elementKind == kTemplateElementAttachment) {
            ++count;
        } else if (element->m_elementKind == kTemplateElementAttachmentsHeader) {
            if (auto* header = dynamic_cast<CAppTemplateAttachmentOverallItem*>(element))
                header->SetAttachmentCount(count);
            return;
        }
    }
}

void CAppTemplateSubBody::AdjustContentsInset() {
    CAppTemplateElementBase* first = ElementAt(0);
    if (!first) return;
    m_contents->SetInset(RECT{0, first->m_elementKind == kTemplateElementField ? 0 : 4, 0, 0});
}

void CAppTemplateSubBody::SetSideBarColor(const Text& color) {
    if (!m_sideBar) return;
    m_sideBar->SetBkColor(ParseArgbColor(color));
    m_sideBar->Invalidate();
}

void CAppTemplateSubBody::GetReadableText(Text& text) {
    text.Empty();
    for (int i = 0; i < ElementCount(); ++i) {
        if (CAppTemplateElementBase* element = ElementAt(i)) {
            Text part;
            element->GetReadableText(part);
            text += part;
        }
    }
}

void CAppTemplateSubBody::GetCopyText(Text& text) {
    text.Empty();
    for (int i = 0; i < ElementCount(); ++i) {
        CAppTemplateElementBase* element = ElementAt(i);
        if (!element) continue;
        switch (element->m_elementKind) {
        case kTemplateElementText:
        case kTemplateElementMessage:
            if (auto* item = dynamic_cast<CAppTemplateContentItem*>(element)) AppendLine(text, item->m_valueText);
            break;
        case kTemplateElementField:
            if (auto* item = dynamic_cast<CAppTemplateContentItem*>(element)) {
                AppendLine(text, item->m_receivedKey);
                AppendLine(text, item->m_valueText);
            }
            break;
        case kTemplateElementAttachmentsHeader:
            if (auto* header = dynamic_cast<CAppTemplateAttachmentOverallItem*>(element))
                AppendLine(text, header->GetCountText());
            break;
        case kTemplateElementAttachment:
            if (auto* card = dynamic_cast<CAppTemplateAttachmentItem*>(element)) {
                AppendLine(text, card->m_fileName);
                AppendLine(text, card->m_description);
                AppendLine(text, card->m_sizeText);
            }
            break;
        case kTemplateElementSelect:
            if (auto* select = dynamic_cast<CAppTemplateDropdownItem*>(element)) {
                AppendLine(text, select->m_titleText);
                const Text combo = select->GetComboText();
                if (!combo.IsEmpty()) AppendLine(text, combo);
            }
            break;
        case kTemplateElementFooter:
            if (auto* footer = dynamic_cast<CAppTemplateFooterItem*>(element)) AppendLine(text, footer->GetFooterText());
            break;
        default: break;
        }
    }
}

void CAppTemplateSubBody::EnableKeyboardAccess(bool on) {
    for (int i = 0; i < ElementCount(); ++i)
        if (CAppTemplateElementBase* element = ElementAt(i)) element->EnableKeyboardAccess(on);
}

bool CAppTemplateSubBody::HasKeyboardFocus() {
    for (int i = 0; i < ElementCount(); ++i)
        if (CAppTemplateElementBase* element = ElementAt(i))
            if (element->HasKeyboardFocus()) return true;
    return false;
}

void CAppTemplateSubBody::CloseDropLists() {
    for (int i = 0; i < ElementCount(); ++i)
        if (auto* select = dynamic_cast<CAppTemplateDropdownItem*>(ElementAt(i))) select->CloseDropList();
}

CAppTemplateContentItem* CAppTemplateSubBody::FindFieldElement(const Text& elementId, const Text& key) {
    const int kind = key.IsEmpty() ? kTemplateElementMessage : kTemplateElementField;
    for (int i = 0; i < ElementCount(); ++i) {
        auto* item = dynamic_cast<CAppTemplateContentItem*>(ElementAt(i));
        if (!item || item->m_elementKind != kind || !item->m_editable || item->m_elementId != elementId) continue;
        if (key.IsEmpty() || item->m_receivedKey == key) return item;
    }
    return nullptr;
}

CAppTemplateDropdownItem* CAppTemplateSubBody::FindSelectElement(const Text& selectId) {
    for (int i = 0; i < ElementCount(); ++i) {
        auto* select = dynamic_cast<CAppTemplateDropdownItem*>(ElementAt(i));
        if (select && select->m_elementKind == kTemplateElementSelect && select->m_elementId == selectId) return select;
    }
    return nullptr;
}
