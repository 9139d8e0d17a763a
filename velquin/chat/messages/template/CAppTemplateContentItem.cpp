#include "chat/messages/template/CAppTemplateContentItem.h"

#include <cwchar>
#include <functional>
#include <vector>

#include "chat/messages/template/AppTemplateLayout.h"
#include "chat/messages/template/CAppTemplateMsgItemUI.h"
#include "chat/services/CAppTemplateMsgParser.h"
#include "chat/messages/template/TemplateEditPool.h"
#include "chat/messages/template/TemplateShownText.h"
#include "chat/messages/template/TemplateStyleReading.h"
#include "chat/page/AsyncShellRequest.h"
#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "richedit/CMarkdownUIRichEdit.h"
#include "strings/ResourceStrings.h"

using namespace ns_qumo_messager;

namespace {

constexpr UINT kContentLayout = 812;
constexpr int kStringEdit = 2608;
constexpr int kStringShowMore = 20420;
constexpr int kStringShowLess = 20421;
constexpr wchar_t kSecondaryColor[] = L"#6C6C7F";
constexpr COLORREF kLinkColor = RGB(0x0C, 0x63, 0xCE);
constexpr DWORD kRoleLink = 0x1E;
constexpr wchar_t kHighlightImage[] =
    L"res='app_template_highlight_bkground.svg' restype='QPIMGRES' corner='6,6,6,6'";
constexpr RECT kHighlightInset{2, 0, 2, 4};

bool IsShown(DuiLib::CControlUI* control) { return control && control->IsVisible(); }

// The edit's lines as they wrap once it is placed: at its fitted width, or
// `width` (logical) without one. The text services wrap at the edit's own
// rectangle, which the layout sets only after this measure, so the edit is
// given that width first (a no-op once the layout placed it so).
int CountLinesAtWidth(CMarkdownUIRichEdit* edit, int width) {
    if (edit->GetFixedWidth() > 0) width = edit->GetFixedWidth();
    const RECT pos = edit->GetPos();
    const int pixels = edit->Scale(width > 0 ? width : 0);
    if (pos.right - pos.left != pixels)
        edit->SetPos(RECT{pos.left, pos.top, pos.left + pixels, pos.top + (pos.bottom > pos.top ? pos.bottom - pos.top : 1)},
                     false);
    return edit->GetLineCount();
}

// A getter's text: used only when the getter answers and the text is not
// empty (the out-string starts as a marker a getter must overwrite).
bool ReadText(const std::function<int(TemplateText&)>& getter, TemplateText& out) {
    TemplateText text(L"Empty content!");
    if (!getter(text) || text.IsEmpty()) return false;
    out = text;
    return true;
}

}  // namespace

// The getters a message element and a field share, over either interface.
struct CAppTemplateContentItem::ValueSource {
    std::function<int(TemplateText&)> getValue;
    std::function<IMessageTemplateStyle*()> getStyle;
    std::function<int(TemplateText&)> getLink;
    std::function<int(int&)> isEditable;
    std::function<int(TemplateTextRuns&)> parseMarkdown;
    std::function<int(int&)> isMentionHighlight;  // fields only

    template <typename Element>
    ValueSource(Element* element, int (Element::*value)(TemplateText&))
        : getValue([element, value](TemplateText& t) { return (element->*value)(t); }),
          getStyle([element] { return element->GetStyle(); }),
          getLink([element](TemplateText& t) { return element->GetLink(t); }),
          isEditable([element](int& e) { return element->IsEditable(e); }),
          parseMarkdown([element](TemplateTextRuns& r) { return element->ParseMarkdown(r); }) {}
};

CAppTemplateContentItem::CAppTemplateContentItem(DuiLib::CPaintManagerUI* manager,
                                                 DuiLib::IDialogBuilderCallback* callback)
    : m_filterManager(manager) {
    BuildTemplateLayout(kContentLayout, manager, callback, this);
    // Found now: the sub-body fills the item before it joins a window.
    InitControls();
}

CAppTemplateContentItem::~CAppTemplateContentItem() {
    if (m_filterManager && m_filterRegistered) m_filterManager->RemovePreMessageFilter(this);
    m_inlineImages.Cancel(&CAppTemplateContentItem::OnImageDownloaded, this);
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(m_keyEdit),
                                        static_cast<DuiLib::CControlUI*>(m_valueEdit), m_editButton, m_showMoreButton})
        if (control) control->OnNotify -= DuiLib::MakeDelegate(this, &CAppTemplateContentItem::OnControlNotify);
    if (m_valueEdit) m_valueEdit->OnEvent -= DuiLib::MakeDelegate(this, &CAppTemplateContentItem::OnValueEditEvent);
}

LPCTSTR CAppTemplateContentItem::GetClass() const { return L"AppTemplateContentItem"; }

LPVOID CAppTemplateContentItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateContentItem") == 0) return this;
    return CAppTemplateContentElementUI::GetInterface(pstrName);
}

void CAppTemplateContentItem::DoInit() {
    CAppTemplateContentElementUI::DoInit();
    InitControls();
    // Again here: a screen reader may have started since the item was made.
    SetAccPrefixName(m_editButton, LoadResString(kStringEdit));
}

void CAppTemplateContentItem::InitControls() {
    if (m_valueEdit) return;
    m_keyEdit = dynamic_cast<CMarkdownUIRichEdit*>(FindTemplateControl(this, L"edit_content_key"));
    m_valueContainer = FindTemplateControl(this, L"container_content_value");
    m_valueEdit = dynamic_cast<CMarkdownUIRichEdit*>(FindTemplateControl(this, L"edit_content_value"));
    m_editActionContainer = FindTemplateControl(this, L"container_content_value_edit_action");
    m_editButton = FindTemplateControl(this, L"button_content_value_edit");
    m_showMoreButton = FindTemplateControl(this, L"btn_show_more");
    for (CMarkdownUIRichEdit* edit : {m_keyEdit, m_valueEdit})
        if (edit) edit->SetEventMask(edit->GetEventMask() | ENM_LINK);
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(m_keyEdit),
                                        static_cast<DuiLib::CControlUI*>(m_valueEdit), m_editButton, m_showMoreButton})
        if (control) control->OnNotify += DuiLib::MakeDelegate(this, &CAppTemplateContentItem::OnControlNotify);
    if (m_valueEdit) m_valueEdit->OnEvent += DuiLib::MakeDelegate(this, &CAppTemplateContentItem::OnValueEditEvent);
    SetAccPrefixName(m_editButton, LoadResString(kStringEdit));
    if (m_showMoreButton) m_showMoreButton->SetText(LoadResString(kStringShowMore).c_str());
}

void CAppTemplateContentItem::SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit) {
    if (m_filterManager && m_filterRegistered) m_filterManager->RemovePreMessageFilter(this);
    m_filterRegistered = false;
    m_filterManager = pManager;
    CAppTemplateContentElementUI::SetManager(pManager, pParent, bInit);
    if (m_filterManager) m_filterRegistered = m_filterManager->AddPreMessageFilter(this);
}

void CAppTemplateContentItem::SetContent(int contentType, const Text& text) {
    m_contentType = contentType;
    if (contentType == kContentPlain || contentType == kContentSecondary) SetPlainText(text, contentType);
}

void CAppTemplateContentItem::SetPlainText(const Text& text, int contentType) {
    if (!HasControls()) return;
    DropKeyEdit();
    m_editActionContainer->SetVisible(false);
    m_valueText = text;
    if (contentType == kContentSecondary) {
        m_valueEdit->SetFont(1);
        m_valueStyle.color = kSecondaryColor;
    }
    ShowPlainValue();
    m_valueEdit->SetVisible(true);
}

void CAppTemplateContentItem::SetMessageElement(IMessageTemplateMessage* element) {
    if (!HasControls() || !element) return;
    DropKeyEdit();
    FillValue(ValueSource(element, &IMessageTemplateMessage::GetText), false);
}

void CAppTemplateContentItem::DropKeyEdit() {
    if (!m_keyEdit) return;
    CMarkdownUIRichEdit* edit = m_keyEdit;
    m_keyEdit = nullptr;
    edit->OnNotify -= DuiLib::MakeDelegate(this, &CAppTemplateContentItem::OnControlNotify);
    DuiLib::CControlUI* parent = edit->GetParent();
    auto* container = parent ? static_cast<DuiLib::CContainerUI*>(parent->GetInterface(L"Container")) : nullptr;
    // Outside a container it is kept, hidden, and no longer used. Taken
    // from a list's pool, it goes back there.
    if (!container || !container->Remove(edit, true)) edit->SetVisible(false);
    else TemplateEditSource::GiveBack(edit);
}

void CAppTemplateContentItem::SetFieldElement(IMessageTemplateField* field) {
    if (!HasControls() || !m_keyEdit || !field) return;
    Text key;
    if (ReadText([field](TemplateText& t) { return field->GetKey(t); }, key)) {
        m_receivedKey = key;
        m_keyText = key;
        {
            TemplateEditFill fill(m_keyEdit);
            m_keyEdit->SetText(ShownTemplateText(key).c_str());
        }
        DetectWebLinks(GetTextParser(), m_keyEdit);
        DetectPhoneNumbers(m_keyEdit);
        m_keyEdit->SetVisible(true);
    } else {
        m_keyEdit->SetVisible(false);
    }
    ValueSource source(field, &IMessageTemplateField::GetValue);
    source.isMentionHighlight = [field](int& highlight) { return field->IsMentionHighlight(highlight); };
    FillValue(source, true);
}

void CAppTemplateContentItem::FillValue(const ValueSource& source, bool isField) {
    Text value;
    if (!ReadText(source.getValue, value)) {
        m_valueEdit->SetVisible(false);
        return;
    }
    m_valueText = value;
    TemplateTextRuns runs;
    if (source.parseMarkdown(runs) && !runs.empty()) {
        m_richMode = 1;
        std::vector<TemplateLinkRange> images;
        RenderTemplateTextRuns(GetTextParser(), &images, m_valueEdit, runs, &m_renderedPlainText);
        m_inlineImages.Assign(images);
        RequestInlineImages();
    }
    ReadTemplateStyle(source.getStyle(), m_valueStyle);
    int editable = 0;
    m_editable = source.isEditable(editable) && editable ? 1 : 0;
    // Without an element id (or a field's key) the edit's answer could not
    // find its way back to this value.
    if (m_elementId.IsEmpty() || (isField && m_receivedKey.IsEmpty())) m_editable = 0;
    Text link;
    if (ReadText(source.getLink, link)) {
        m_editable = 0;
        m_valueStyle.link = 1;
        m_linkUrl = link;
        m_valueEdit->SetToolTip(link.c_str());
        m_valueEdit->clearTooltipOnCursor = false;
    }
    if (source.isMentionHighlight) {
        int mention = 0;
        m_mentionCheck = source.isMentionHighlight(mention) && mention ? 1 : 0;
    }
    ApplyHighlight();
    // Formatted runs keep their own look; only a plain value takes the
    // element's style.
    if (!m_richMode) ShowPlainValue();
    m_valueEdit->SetVisible(true);
    if (!m_linkUrl.IsEmpty()) MarkValueAsLink();
    m_editActionContainer->SetVisible(m_editable != 0);
}

void CAppTemplateContentItem::ShowPlainValue() {
    {
        TemplateEditFill fill(m_valueEdit);
        m_valueEdit->SetText(ShownTemplateText(m_valueText).c_str());
        ApplyTemplateTextStyle(m_valueEdit, m_valueStyle);
    }
    // A link value is one link as a whole: nothing inside it is marked.
    if (!m_linkUrl.IsEmpty()) return;
    DetectWebLinks(GetTextParser(), m_valueEdit);
    DetectPhoneNumbers(m_valueEdit);
}

void CAppTemplateContentItem::ApplyHighlight() {
    m_valueStyle.highlighted = m_mentionCheck && IsSignedInUserId(m_valueText) ? 1 : 0;
    if (!m_mentionCheck) return;
    m_valueEdit->SetInset(m_valueStyle.highlighted ? kHighlightInset : RECT{0, 0, 0, 0});
    m_valueEdit->SetBkImage(m_valueStyle.highlighted ? kHighlightImage : L"");
}

void CAppTemplateContentItem::MarkValueAsLink() {
    if (DuiLib::CAccProxy* proxy = m_valueEdit->GetAccProxyObject()) proxy->SetAccRole(kRoleLink);
}

void CAppTemplateContentItem::RequestInlineImages() {
    if (m_inlineImages.Request(m_valueEdit, columnCell, &CAppTemplateContentItem::OnImageDownloaded, this))
        RelayoutParent();
}

void CAppTemplateContentItem::OnImageDownloaded(void* item, const Text& localPath, const DownloadInfo& info,
                                                const Text& url, const Text& requestId) {
    auto* self = static_cast<CAppTemplateContentItem*>(item);
    if (self && self->m_inlineImages.OnDownloaded(self->m_valueEdit, self->columnCell, localPath, info, url, requestId))
        self->RelayoutParent();
}

void CAppTemplateContentItem::OnValueEdited(const Text& value, int success) {
    if (!success) {
        ShowActionFailedNotice();
        return;
    }
    m_valueText = value;
    // The edited value is plain text, whatever the first one was.
    m_richMode = 0;
    m_renderedPlainText.Empty();
    if (m_valueEdit) {
        ApplyHighlight();
        ShowPlainValue();
    }
    RelayoutParent();
}

SIZE CAppTemplateContentItem::EstimateSize(SIZE szAvailable, bool bScaled) {
    // The edits are fitted in logical units; the layout asks in pixels.
    const int width = bScaled ? Unscale(szAvailable.cx) : szAvailable.cx;
    int height = 0;
    if (IsShown(m_keyEdit)) {
        FitRichEditToWidth(m_keyEdit, width);
        height += m_keyEdit->GetFixedHeight();
    }
    if (IsShown(m_valueEdit)) {
        int valueWidth = width;
        if (IsShown(m_editActionContainer)) {
            const RECT padding = m_editActionContainer->GetPadding();
            valueWidth -= m_editActionContainer->GetFixedWidth() + padding.left + padding.right;
        }
        FitRichEditToWidth(m_valueEdit, valueWidth);
        const int lines = CountLinesAtWidth(m_valueEdit, valueWidth);
        const bool isLong = lines > kCollapsedLines;
        if (m_showMoreButton && m_showMoreButton->IsVisible() != isLong) m_showMoreButton->SetVisible(isLong);
        int valueHeight = m_valueEdit->GetFixedHeight();
        const int lastLine = m_expanded ? kExpandedLines : kCollapsedLines;
        if (lines > lastLine) {
            const int cut = GetLineTop(m_valueEdit, lastLine);
            if (cut > 0 && cut < valueHeight) valueHeight = cut;
            m_valueEdit->SetFixedHeight(valueHeight);
        }
        if (m_valueContainer && m_valueContainer->GetFixedHeight() != valueHeight)
            m_valueContainer->SetFixedHeight(valueHeight);
        height += valueHeight;
    }
    if (IsShown(m_showMoreButton)) height += m_showMoreButton->GetFixedHeight();
    if (!bScaled) return SIZE{szAvailable.cx, height};
    return SIZE{szAvailable.cx, Scale(height)};
}

bool CAppTemplateContentItem::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return false;
    if (msg->sType == L"click" && msg->pSender == m_editButton) {
        if (!m_filterManager) return true;
        const Text texts[5] = {m_sessionId, m_messageId, m_elementId, m_receivedKey, m_valueText};
        CHVWndContainer::GetInstance().ShowAppTemplateContentEditor(m_filterManager->GetPaintWindow(), m_contentType,
                                                                    texts);
    } else if (msg->sType == L"click" && msg->pSender == m_showMoreButton) {
        m_expanded = m_expanded ? 0 : 1;
        m_showMoreButton->SetText(LoadResString(m_expanded ? kStringShowLess : kStringShowMore).c_str());
        RelayoutParent();
    } else if ((msg->sType == L"killfocus" || msg->sType == L"setfocus") && msg->pSender == m_valueEdit) {
        m_valueEdit->Invalidate();
    } else if (msg->pSender == m_valueEdit || msg->pSender == m_keyEdit) {
        auto* edit = static_cast<CMarkdownUIRichEdit*>(msg->pSender);
        if (msg->sType == L"mouseenterlink") OnTemplateLinkHover(edit);
        else if (msg->sType == L"mouseleavelink") OnTemplateLinkLeave(edit);
    }
    return true;
}

bool CAppTemplateContentItem::OnValueEditEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || m_linkUrl.IsEmpty() || event->pSender != m_valueEdit) return true;
    if (event->Type == DuiLib::UIEVENT_MOUSEENTER) SetLinkHover(true);
    else if (event->Type == DuiLib::UIEVENT_MOUSELEAVE) SetLinkHover(false);
    return true;
}

void CAppTemplateContentItem::SetLinkHover(bool hover) {
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR | CFM_LINK | CFM_UNDERLINETYPE;
    format.crTextColor = kLinkColor;
    format.dwEffects = hover ? CFE_LINK : 0;
    format.bUnderlineType = hover ? CFU_UNDERLINEWORD : CFU_UNDERLINENONE;
    m_valueEdit->SetSelAll();
    m_valueEdit->SetSelectionCharFormat(format);
    m_valueEdit->SetSelNone();
}

LRESULT CAppTemplateContentItem::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) {
    if (uMsg != WM_KEYDOWN || (wParam != VK_RETURN && wParam != VK_SPACE)) return 0;
    if (m_linkUrl.IsEmpty() || !m_valueEdit || !m_valueEdit->IsFocused() || !m_filterManager) return 0;
    // The window's shell request opens it through the module's one opener,
    // as a web or mail address only.
    if (PostShellRequest(m_filterManager, m_linkUrl, kShellRequestAddress)) bHandled = true;
    return 0;
}

void CAppTemplateContentItem::GetReadableText(Text& text) {
    text.Empty();
    // The whole texts: an edit shows the first characters of a long one.
    if (IsShown(m_keyEdit)) {
        text += m_keyText;
        text += L" ";
    }
    if (!m_valueEdit) return;
    text += m_richMode ? m_renderedPlainText : m_valueText;
    text += L".";
    text += L"\r\n";
}

void CAppTemplateContentItem::EnableKeyboardAccess(bool on) {
    const bool link = on && !m_linkUrl.IsEmpty();
    if (m_valueEdit) {
        m_valueEdit->SetKeyboardEnabled(link);
        m_valueEdit->SetOutlineFocus(link);
    }
    if (m_editButton) m_editButton->SetKeyboardEnabled(on);
}

bool CAppTemplateContentItem::HasKeyboardFocus() {
    return (m_valueEdit && m_valueEdit->IsFocused()) || (m_editButton && m_editButton->IsFocused());
}

void CAppTemplateContentItem::BindToMessageItem() {
    auto* item = dynamic_cast<CAppTemplateMsgItemUI*>(m_ownerItem);
    if (!item) return;
    // The item's link actions see both edits' context menus and link clicks.
    auto* actions = static_cast<CTemplateLinkActions*>(item);
    for (CMarkdownUIRichEdit* edit : {m_keyEdit, m_valueEdit}) {
        if (!edit) continue;
        edit->SetMessageFilterHook(actions);
        edit->ownerHandler = actions;
    }
}
