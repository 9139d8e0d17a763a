// Filling an app-template row from the host's template: head lines, the
// sub-bodies, the head lines' inline images and the back end's answers.
#include <algorithm>
#include <functional>

#include "chat/messages/template/CAppTemplateDropdownItem.h"
#include "chat/messages/template/CAppTemplateContentItem.h"
#include "chat/messages/template/CAppTemplateMsgItemUI.h"
#include "chat/messages/template/CAppTemplateSubBody.h"
#include "chat/messages/template/TemplateEditPool.h"
#include "chat/messages/template/TemplateShownText.h"
#include "chat/messages/template/TemplateStyleReading.h"
#include "chat/services/CAppTemplateMsgParser.h"
#include "richedit/CMarkdownUIRichEdit.h"
#include "services/MainUIServices.h"

using namespace ns_qumo_messager;

namespace {

constexpr wchar_t kHeadColor[] = L"#232333";
constexpr wchar_t kSubHeadColor[] = L"#6C6C7F";
constexpr wchar_t kEmptyContent[] = L"Empty content!";

bool IsPlainElementType(int type) { return type >= kTemplateTypeMessage && type <= kTemplateTypeActions; }

}  // namespace

// The operations a head and a sub-head line share, over either interface.
struct CAppTemplateMsgItemUI::HeadLineSource {
    std::function<int()> isMarkdown;
    std::function<int(Text&)> getText;
    std::function<int(Text&)> getMarkdownText;
    std::function<int(TemplateTextRuns&)> parseMarkdown;
    std::function<IMessageTemplateStyle*()> getStyle;

    template <typename Line>
    explicit HeadLineSource(Line* line)
        : isMarkdown([line] { return line->IsMarkdown(); }),
          getText([line](Text& t) { return line->GetText(t); }),
          getMarkdownText([line](Text& t) { return line->GetMarkdownText(t); }),
          parseMarkdown([line](TemplateTextRuns& r) { return line->ParseMarkdown(r); }),
          getStyle([line] { return line->GetStyle(); }) {}
};

IMessageTemplate* CAppTemplateMsgItemUI::GetTemplate() const {
    ICommonAppService* service = GetCommonAppServiceFromUI();
    return service ? service->GetMessageTemplate(m_sessionId, m_messageId) : nullptr;
}

void CAppTemplateMsgItemUI::LoadTemplateHead() {
    m_headLoaded = true;
    if (FillingWaits()) return;
    TakeHeadEdits();
    if (!m_headEdit || !m_subHeadEdit) return;
    IMessageTemplate* the = GetTemplate();
    IMessageTemplateHead* head = the ? the->GetHead() : nullptr;
    if (!head) return;
    LoadHeadLine(HeadLineSource(head), m_headEdit, kHeadColor, m_headMarkdown, m_headIsRich, m_headPlainText,
                 m_headImages);
    if (m_headIsRich) RequestHeadImages();
    IMessageTemplateSubHead* subHead = head->GetSubHead();
    if (!subHead) return;
    LoadHeadLine(HeadLineSource(subHead), m_subHeadEdit, kSubHeadColor, m_subHeadMarkdown, m_subHeadIsRich,
                 m_subHeadPlainText, m_subHeadImages);
    if (m_subHeadIsRich) RequestSubHeadImages();
}

void CAppTemplateMsgItemUI::LoadHeadLine(const HeadLineSource& source, CMarkdownUIRichEdit* edit,
                                         const wchar_t* defaultColor, Text& markdown, int& isRich, Text& plainText,
                                         CTemplateInlineImages& images) {
    TemplateTextStyle style;
    style.color = defaultColor;
    if (!source.isMarkdown()) {
        Text text;
        if (!source.getText(text) || text.IsEmpty()) {
            edit->SetVisible(false);
            return;
        }
        ShowPlainLine(edit, text, style);
        plainText = text;
    } else {
        Text text(kEmptyContent);
        if (!source.getMarkdownText(text) || text.IsEmpty()) {
            edit->SetVisible(false);
            return;
        }
        markdown = text;
        TemplateTextRuns runs;
        if (source.parseMarkdown(runs) && !runs.empty()) {
            isRich = 1;
            edit->SetText(L"");
            TemplateImageRanges shown;
            RenderTemplateTextRuns(m_textParser.get(), &shown, edit, runs, &plainText);
            images.Assign(shown);
        } else {
            ReadTemplateStyle(source.getStyle(), style);
            ShowPlainLine(edit, text, style);
            plainText = text;
        }
    }
    if (!isRich) {
        DetectWebLinks(m_textParser.get(), edit);
        DetectPhoneNumbers(edit);
    }
    edit->SetVisible(true);
    edit->SetMessageFilterHook(this);
    edit->ownerHandler = this;
}

void CAppTemplateMsgItemUI::ShowPlainLine(CMarkdownUIRichEdit* edit, const Text& text, const TemplateTextStyle& style) {
    // Shown as a text row shows a long body; copied and read out whole.
    TemplateEditFill fill(edit);
    edit->SetText(ShownTemplateText(text).c_str());
    ApplyTemplateTextStyle(edit, style);
}

void CAppTemplateMsgItemUI::LoadTemplateBody() {
    if (!m_bodyLoaded) GiveBackWhenSettledAway();
    m_bodyLoaded = true;
    if (FillingWaits()) return;
    // The elements' layouts take their edits from the list's pool.
    TemplateEditSource edits(EditPool());
    IMessageTemplate* the = GetTemplate();
    if (!the) return;
    IMessageTemplateBody* body = the->GetBody();
    if (!body) {
        if (m_bodyContainer) m_bodyContainer->SetVisible(false);
        return;
    }
    if (IMessageTemplateSideBar* sideBar = the->GetSideBar()) {
        Text color;
        if (sideBar->GetColor(color) && ParseTemplateColor(color, nullptr)) m_sideBarColor = color;
        m_sideBarPerSubBody = sideBar->IsPerSubBody();
    }
    TemplateElementList elements;
    if (!body->GetElements(elements) || elements.empty()) {
        if (m_bodyContainer) m_bodyContainer->SetVisible(false);
        return;
    }
    bool subBodyList = true;
    for (IMessageTemplateBase* element : elements)
        if (element && IsPlainElementType(element->GetType())) subBodyList = false;
    if (subBodyList) {
        m_singleSubBody = elements.size() <= 1 ? 1 : 0;
        AddSubBodies(elements);
    } else {
        // Plain elements among the sub-bodies: the whole body is one card
        // section with one bar, whatever the side bar says.
        m_sideBarPerSubBody = 0;
        m_singleSubBody = 1;
        CreateSubBody(TemplateFooterInfo(), elements, TemplateSideBarInfo{0, m_sideBarColor, m_sideBarColor}, 1,
                      Text());
    }
    if (m_sideBarPerSubBody) {
        if (m_bodySideBar) m_bodySideBar->SetVisible(false);
    } else {
        ShowBodySideBar();
    }
}

void CAppTemplateMsgItemUI::ShowBodySideBar() {
    if (!m_bodySideBar) return;
    m_bodySideBar->SetBkColor(ParseArgbColor(m_sideBarColor));
    m_bodySideBar->SetVisible(true);
}

void CAppTemplateMsgItemUI::AddSubBodies(const TemplateElementList& elements) {
    for (IMessageTemplateBase* element : elements) {
        if (!element) continue;
        const int supported = element->IsSupported() ? 1 : 0;
        Text fallback;
        if (!supported) element->GetFallbackText(fallback);
        auto* subBody = dynamic_cast<IMessageTemplateSubBody*>(element);
        if (!subBody) continue;
        TemplateElementList inner;
        subBody->GetElements(inner);
        TemplateFooterInfo footer;
        subBody->GetFooterIconUrl(footer.iconUrl);
        subBody->GetFooterText(footer.text);
        subBody->GetFooterTime(footer.time);
        footer.subBody = subBody;
        footer.hasFooter = !footer.iconUrl.IsEmpty() || !footer.text.IsEmpty() || footer.time > 0;
        footer.supported = subBody->IsFooterSupported() ? 1 : 0;
        subBody->GetFooterFallbackText(footer.fallbackText);
        TemplateSideBarInfo sideBar{m_sideBarPerSubBody, m_sideBarColor, m_sideBarColor};
        Text own = sideBar.color;
        if (subBody->GetSideBarColor(own) && ParseTemplateColor(own, nullptr)) sideBar.color = own;
        CreateSubBody(footer, inner, sideBar, supported, fallback);
    }
}

void CAppTemplateMsgItemUI::CreateSubBody(const TemplateFooterInfo& footer, const TemplateElementList& elements,
                                          const TemplateSideBarInfo& sideBar, int supported, const Text& fallbackText) {
    if (elements.empty() || !m_subBodiesContainer) return;
    auto* subBody = new CAppTemplateSubBody(m_paintManager, m_builderCallback);
    if (!m_subBodiesContainer->Add(subBody)) {
        delete subBody;
        return;
    }
    subBody->m_sessionId = m_sessionId;
    subBody->m_messageId = m_messageId;
    subBody->m_ownerItem = this;
    // A card that grows or shrinks later (a value expanded, attachments
    // collapsed, a late picture) makes its row follow.
    subBody->OnSize += DuiLib::MakeDelegate(this, &CAppTemplateMsgItemUI::OnBodySizeChanged);
    subBody->SetInset(RECT{0, 0, 0, 0});
    subBody->SetPadding(m_singleSubBody ? RECT{0, 0, 0, 0} : RECT{0, 4, 0, 4});
    if (supported) {
        for (IMessageTemplateBase* element : elements) {
            if (!element) continue;
            if (element->IsSupported()) {
                AddElementToSubBody(subBody, element);
            } else {
                Text text;
                element->GetFallbackText(text);
                subBody->AddTextLine(text, kContentPlain);
            }
        }
        if (footer.supported) subBody->AddFooter(footer);
        else subBody->AddTextLine(footer.fallbackText, kContentSecondary);
    } else {
        subBody->AddTextLine(fallbackText, kContentPlain);
    }
    if (DuiLib::CControlUI* bar = subBody->GetSideBar()) {
        if (sideBar.perSubBody) subBody->SetSideBarColor(sideBar.color);
        bar->SetVisible(sideBar.perSubBody != 0);
    }
    subBody->AdjustContentsInset();
}

void CAppTemplateMsgItemUI::AddElementToSubBody(CAppTemplateSubBody* subBody, IMessageTemplateBase* element) {
    switch (element->GetType()) {
    case kTemplateTypeMessage: subBody->AddMessageElement(dynamic_cast<IMessageTemplateMessage*>(element)); break;
    case kTemplateTypeSelect: subBody->AddSelect(dynamic_cast<IMessageTemplateSelect*>(element)); break;
    case kTemplateTypeFields: subBody->AddFieldsElement(dynamic_cast<IMessageTemplateFields*>(element)); break;
    case kTemplateTypeAttachments:
        if (auto* attachment = dynamic_cast<IMessageTemplateAttachments*>(element)) {
            if (subBody->NeedsAttachmentsHeader()) subBody->AddAttachmentsHeader();
            subBody->AddAttachment(attachment);
            subBody->UpdateAttachmentCount();
        }
        break;
    case kTemplateTypeActions: subBody->AddActions(dynamic_cast<IMessageTemplateActions*>(element)); break;
    default: break;
    }
}

void CAppTemplateMsgItemUI::RequestHeadImages() { RequestImages(m_headImages, m_headEdit); }
void CAppTemplateMsgItemUI::RequestSubHeadImages() { RequestImages(m_subHeadImages, m_subHeadEdit); }

void CAppTemplateMsgItemUI::RequestImages(CTemplateInlineImages& images, CMarkdownUIRichEdit* edit) {
    if (images.Request(edit, false, &CAppTemplateMsgItemUI::OnImageDownloaded, this)) Invalidate();
}

void CAppTemplateMsgItemUI::OnImageDownloaded(void* item, const Text& localPath, const DownloadInfo& info,
                                              const Text& url, const Text& requestId) {
    auto* self = static_cast<CAppTemplateMsgItemUI*>(item);
    if (!self) return;
    // A picture used by both lines is downloaded once and goes into both.
    const bool head = self->m_headImages.OnDownloaded(self->m_headEdit, false, localPath, info, url, requestId);
    const bool subHead =
        self->m_subHeadImages.OnDownloaded(self->m_subHeadEdit, false, localPath, info, url, requestId);
    if (head || subHead) self->Invalidate();
}

void CAppTemplateMsgItemUI::CancelImageRequests() {
    m_headImages.Cancel(&CAppTemplateMsgItemUI::OnImageDownloaded, this);
    m_subHeadImages.Cancel(&CAppTemplateMsgItemUI::OnImageDownloaded, this);
}

void CAppTemplateMsgItemUI::UpdateSelectElement(const Text& selectId, const TemplateSelectAnswer& answer, int success) {
    for (int i = 0; i < GetSubBodyCount(); ++i) {
        if (CAppTemplateDropdownItem* select = GetSubBody(i)->FindSelectElement(selectId)) {
            select->OnSelectResult(answer.selected, answer.requestId, success);
            return;
        }
    }
}

void CAppTemplateMsgItemUI::UpdateFieldValue(const Text& elementId, const Text& key, const Text& value, int success) {
    // Shown again whenever the card is built again.
    if (success) {
        auto same = [&](const EditedValue& v) { return v.elementId == elementId && v.key == key; };
        m_editedValues.erase(std::remove_if(m_editedValues.begin(), m_editedValues.end(), same), m_editedValues.end());
        m_editedValues.push_back({elementId, key, value});
    }
    for (int i = 0; i < GetSubBodyCount(); ++i) {
        if (CAppTemplateContentItem* item = GetSubBody(i)->FindFieldElement(elementId, key)) {
            item->OnValueEdited(value, success);
            return;
        }
    }
}
