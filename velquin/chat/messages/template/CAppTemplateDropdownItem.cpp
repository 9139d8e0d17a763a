#include "chat/messages/template/CAppTemplateDropdownItem.h"

#include <cwchar>
#include <new>

#include "chat/messages/template/AppTemplateLayout.h"
#include "chat/messages/template/TemplateRichText.h"
#include "chat/messages/template/TemplateShownText.h"
#include "chat/messages/template/TemplateStyleReading.h"
#include "chat/services/CAppTemplateMsgParser.h"
#include "richedit/CMarkdownUIRichEdit.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

using namespace ns_qumo_messager;

namespace {

constexpr UINT kDropdownLayout = 814;
constexpr int kStringPrompt = 20423;
constexpr int kStringComboSuffix = 39010;
constexpr int kStateSaved = 1;
constexpr int kStateSaving = 2;
constexpr int kStateIdle = 3;
constexpr int kStateFailed = 4;
constexpr DWORD kRoleWhitespace = 0x3B;  // ROLE_SYSTEM_WHITESPACE

bool IsLoadedSource(int source) { return source == kSelectSourceMembers || source == kSelectSourceChannels; }

}  // namespace

CAppTemplateDropdownItem::CAppTemplateDropdownItem(DuiLib::CPaintManagerUI* manager,
                                                   DuiLib::IDialogBuilderCallback* callback)
    : m_paintManager(manager) {
    BuildTemplateLayout(kDropdownLayout, manager, callback, this);
    // Found now: the sub-body fills the element before it joins a window.
    InitControls();
}

CAppTemplateDropdownItem::~CAppTemplateDropdownItem() {
    if (m_combo) m_combo->OnNotify -= DuiLib::MakeDelegate(this, &CAppTemplateDropdownItem::OnControlNotify);
    if (m_subscribedEdit)
        m_subscribedEdit->OnNotify -= DuiLib::MakeDelegate(this, &CAppTemplateDropdownItem::OnControlNotify);
}

LPCTSTR CAppTemplateDropdownItem::GetClass() const { return L"AppTemplateDropdownItem"; }

LPVOID CAppTemplateDropdownItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateDropdownItem") == 0) return this;
    return CAppTemplateContentElementUI::GetInterface(pstrName);
}

void CAppTemplateDropdownItem::DoInit() {
    CAppTemplateContentElementUI::DoInit();
    InitControls();
}

void CAppTemplateDropdownItem::InitControls() {
    if (m_combo) return;
    m_titleEdit = dynamic_cast<CMarkdownUIRichEdit*>(FindTemplateControl(this, L"edit_dropdown_key"));
    DuiLib::CControlUI* container = FindTemplateControl(this, L"container_dropdown");
    m_dropdownContainer = container ? static_cast<DuiLib::CContainerUI*>(container->GetInterface(L"Container")) : nullptr;
    DuiLib::CControlUI* combo = FindTemplateControl(this, L"combox_dropdown");
    m_combo = combo ? static_cast<DuiLib::CComboUI*>(combo->GetInterface(L"Combo")) : nullptr;
    m_savingIcon = FindTemplateControl(this, L"icon_dropdown_select_saving");
    if (!m_combo) return;
    if (DuiLib::CEditUI* edit = m_combo->GetEdit()) {
        // The stand-in's edit is single-line, plain and tab-free already;
        // the look is set here.
        edit->SetAttribute(L"textpadding", L"4,1,0,0");
        edit->SetAttribute(L"font", L"2");
        edit->SetAttribute(L"prompttextcolor", L"#FF747487");
        edit->OnNotify += DuiLib::MakeDelegate(this, &CAppTemplateDropdownItem::OnControlNotify);
        m_subscribedEdit = edit;
    }
    m_combo->GetListInfo()->uTextStyle |= DT_END_ELLIPSIS;
    m_combo->OnNotify += DuiLib::MakeDelegate(this, &CAppTemplateDropdownItem::OnControlNotify);
    if (DuiLib::CAccProxy* acc = m_combo->GetAccProxyObject()) {
        acc->SetAccRole(kRoleWhitespace);
        acc->SetAccSuffixName(LoadResString(kStringComboSuffix).c_str());
    }
}

SIZE CAppTemplateDropdownItem::EstimateSize(SIZE szAvailable, bool bScaled) {
    int height = 0;
    if (m_titleEdit && m_titleEdit->IsVisible()) {
        FitRichEditToWidth(m_titleEdit, szAvailable.cx);
        const RECT padding = m_titleEdit->GetPadding();
        height += m_titleEdit->GetFixedHeight() + padding.top + padding.bottom;
    }
    if (m_combo && m_combo->IsVisible()) height += m_combo->GetFixedHeight();
    return SIZE{szAvailable.cx, height};
}

void CAppTemplateDropdownItem::SetSelectElement(IMessageTemplateSelect* element) {
    if (!m_titleEdit || !m_dropdownContainer || !m_combo || !m_savingIcon || !element) return;
    element->GetElementId(m_elementId);
    Text title(L"Empty content!");
    if (element->GetTitle(title) && !title.IsEmpty()) {
        m_titleText = title;
        TemplateTextStyle style;
        style.color = L"#747487";
        ReadTemplateStyle(element->GetTitleStyle(), style);
        {
            // Outside text: a long one shows its start (read out whole).
            TemplateEditFill fill(m_titleEdit);
            m_titleEdit->SetText(ShownTemplateText(title).c_str());
            ApplyTemplateTextStyle(m_titleEdit, style);
        }
        DetectWebLinks(GetTextParser(), m_titleEdit);
        DetectPhoneNumbers(m_titleEdit);
        m_titleEdit->SetVisible(true);
    } else {
        m_titleEdit->SetVisible(false);
    }
    element->GetSelectedOptions(m_selectedOptions);
    m_hasSelection = m_selectedOptions.empty() ? 0 : 1;
    TemplateSelectOptionSet options;
    element->GetOptions(options);
    m_optionSource = options.source;
    if (IsLoadedSource(m_optionSource)) {
        m_needsLoad = 1;
    } else {
        for (const TemplateSelectOptionGroup& group : options.groups)
            for (const TemplateSelectOption& option : group.options)
                if (!option.text.IsEmpty() && !option.value.IsEmpty()) AddOption(option.text, option.value, true);
    }
    ShowSelectionOrPrompt();
    UpdateSearchMode();
}

bool CAppTemplateDropdownItem::AddOption(const Text& text, const Text& value, bool enabled) {
    auto* option = new (std::nothrow) DuiLib::CListLabelElementUI();
    if (!option) return false;
    if (!m_combo->Add(option)) {
        delete option;
        return false;
    }
    option->SetText(text.c_str());
    option->SetUserData(value.c_str());
    option->SetEnabled(enabled);
    FitOptionTooltip(option);
    option->OnNotify += DuiLib::MakeDelegate(this, &CAppTemplateDropdownItem::OnControlNotify);
    return true;
}

// A text the combo would cut shows whole as the option's tooltip.
void CAppTemplateDropdownItem::FitOptionTooltip(DuiLib::CControlUI* option) {
    DuiLib::CPaintManagerUI* manager = m_combo->GetManager() ? m_combo->GetManager() : m_paintManager;
    const Text text(option->GetText().GetData());
    if (!manager || text.IsEmpty()) return;
    const RECT pos = m_combo->GetPos();
    const int comboWidth = pos.right > pos.left ? pos.right - pos.left : manager->ScalePixel(m_combo->GetFixedWidth());
    // The window's own device context serves (the screen's is a call to the
    // window server for each option).
    HDC own = manager->GetPaintDC();
    HDC dc = own ? own : ::GetDC(nullptr);
    const SIZE size = DuiLib::CRenderEngine::GetTextSize(dc, manager, text.c_str(), m_combo->GetListInfo()->nFont,
                                                         DT_SINGLELINE | DT_END_ELLIPSIS);
    if (!own) ::ReleaseDC(nullptr, dc);
    if (size.cx >= comboWidth) option->SetToolTip(text.c_str());
}

void CAppTemplateDropdownItem::LoadOptions() {
    m_needsLoad = 0;
    if (m_optionSource == kSelectSourceMembers) LoadMemberOptions();
    else if (m_optionSource == kSelectSourceChannels) LoadChannelOptions();
}

void CAppTemplateDropdownItem::ShowSelectionOrPrompt() {
    if (m_hasSelection) ShowSelection();
    else ShowPrompt();
}

void CAppTemplateDropdownItem::ShowPrompt() {
    DuiLib::CEditUI* edit = m_combo ? m_combo->GetEdit() : nullptr;
    if (!m_combo) return;
    m_combo->SelectItem(-1, false, false);
    m_combo->SetText(L"");
    if (edit) edit->SetText(L"");
    if (IsLoadedSource(m_optionSource) && m_needsLoad) {
        m_combo->RemoveAll();
        if (!AddOption(Text(), Text(), false)) return;
    }
    if (IsLoadedSource(m_optionSource) || m_optionSource == kSelectSourceStatic)
        if (edit) edit->SetPromptText(LoadResString(kStringPrompt).c_str());
}

void CAppTemplateDropdownItem::ShowSelection() {
    if (!m_combo) return;
    if (IsLoadedSource(m_optionSource) && m_needsLoad) {
        m_combo->RemoveAll();
        for (const TemplateSelectOption& option : m_selectedOptions) AddOption(option.text, option.value, true);
        if (!m_combo->SelectItem(0, false, false)) ShowPrompt();
        return;
    }
    if (!IsLoadedSource(m_optionSource) && m_optionSource != kSelectSourceStatic) return;
    const int index = FindSelectedOptionIndex();
    if (index < 0 || !m_combo->SelectItem(index, false, false)) {
        ShowPrompt();
        return;
    }
    m_combo->SetText(m_selectedOptions.front().text.c_str());
    if (DuiLib::CEditUI* edit = m_combo->GetEdit()) edit->SetText(m_selectedOptions.front().text.c_str());
}

int CAppTemplateDropdownItem::FindSelectedOptionIndex() const {
    for (int i = 0; i < m_combo->GetCount(); ++i) {
        DuiLib::CControlUI* option = m_combo->GetItemAt(i);
        if (!option->IsEnabled()) continue;
        for (const TemplateSelectOption& selected : m_selectedOptions)
            if (selected.value == option->GetUserData().GetData()) return i;
    }
    return -1;
}

void CAppTemplateDropdownItem::SubmitSelection() {
    if (!m_combo) return;
    const int index = m_combo->GetCurSel();
    if (index < 0 || index >= m_combo->GetCount()) return;
    DuiLib::CControlUI* option = m_combo->GetItemAt(index);
    const Text text(option->GetText().GetData());
    const Text value(option->GetUserData().GetData());
    for (const TemplateSelectOption& selected : m_selectedOptions)
        if (selected.value == value) return;
    ICommonAppService* service = GetCommonAppServiceFromUI();
    if (!service) return;
    TemplateSelectRequest request;
    request.sessionId = m_sessionId;
    request.messageId = m_messageId;
    request.elementId = m_elementId;
    request.options.push_back(TemplateSelectOption{text, value});
    if (service->SubmitSelectAction(request)) {
        m_pendingRequestId = request.requestId;
        SetSavingState(kStateSaving);
    } else {
        SetSavingState(kStateFailed);
    }
}

void CAppTemplateDropdownItem::OnSelectResult(const TemplateSelectOptions& selected, const Text& requestId,
                                              int success) {
    if (m_pendingRequestId.IsEmpty() || m_pendingRequestId.CompareNoCase(requestId.c_str()) != 0) return;
    m_pendingRequestId.Empty();
    if (!success) {
        SetSavingState(kStateFailed);
        return;
    }
    m_selectedOptions = selected;
    m_hasSelection = m_selectedOptions.empty() ? 0 : 1;
    if (m_savingIcon) m_savingIcon->SetVisible(false);
}

void CAppTemplateDropdownItem::SetSavingState(int state) {
    if (!m_savingIcon) return;
    switch (state) {
    case kStateSaved:
    case kStateIdle: m_savingIcon->SetVisible(false); break;
    case kStateSaving: m_savingIcon->SetVisible(true); break;
    case kStateFailed:
        m_savingIcon->SetVisible(false);
        ShowActionFailedNotice();
        m_selectFailed = 1;
        ShowSelectionOrPrompt();
        break;
    default: break;
    }
}

CAppTemplateDropdownItem::Text CAppTemplateDropdownItem::GetComboText() const {
    return m_combo ? Text(m_combo->GetText().GetData()) : Text();
}

void CAppTemplateDropdownItem::CloseDropList() {
    if (m_combo && m_combo->IsDropped()) m_combo->CloseDropDown();
}

void CAppTemplateDropdownItem::GetReadableText(Text& text) {
    text.Empty();
    if (m_titleEdit && m_titleEdit->IsVisible() && !m_titleText.IsEmpty()) text += m_titleText + L" ";
    const Text combo = GetComboText();
    if (!combo.IsEmpty()) text += combo + L" ";
    if (!text.IsEmpty()) text += L"\r\n";
}

void CAppTemplateDropdownItem::EnableKeyboardAccess(bool on) {
    if (m_combo) m_combo->SetKeyboardEnabled(on);
}

void CAppTemplateDropdownItem::BindToMessageItem() {
    if (m_titleEdit) m_titleEdit->ownerHandler = dynamic_cast<DuiLib::IMessageFilterUI*>(m_ownerItem);
}
