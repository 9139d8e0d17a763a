#include "chat/messages/template/CAppTemplateMsgItemUI.h"

#include <cwchar>

#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/template/AppTemplateLayout.h"
#include "chat/messages/renderers/CBodyEditSlotUI.h"
#include "chat/messages/template/CAppTemplateSubBody.h"
#include "chat/services/CAppTemplateMsgParser.h"
#include "chat/services/CChatFileTransferManager.h"
#include "richedit/CMarkdownUIRichEdit.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

constexpr UINT kBodyLayout = 811;
constexpr int kStringAppBadge = 64102;
constexpr int kStringOnlyVisibleToYou = 20424;

// The row's controls by name, found when the body is built.
const wchar_t* const kControlNames[] = {L"template_message_body", L"edit_template_message_header",
                                        L"edit_template_message_sub_header", L"container_body",
                                        L"body_side_bar", L"container_sub_bodies"};

bool IsShown(DuiLib::CControlUI* control) { return control && control->IsVisible(); }

}  // namespace

CAppTemplateMsgItemUI::CAppTemplateMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CMessageItemWithHeaderAndAvatar(manager, callback),
      CTemplateLinkActions(this),
      m_paintManager(manager),
      m_builderCallback(callback),
      m_textParser(new CAppTemplateMsgParser()) {
    BuildRowBody();
}

CAppTemplateMsgItemUI::~CAppTemplateMsgItemUI() {
    m_textParser.reset();
    CancelImageRequests();
    DropMarkdownMenu();
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(m_body), static_cast<DuiLib::CControlUI*>(m_subBodiesContainer)})
        if (control) control->OnSize -= DuiLib::MakeDelegate(this, &CAppTemplateMsgItemUI::OnBodySizeChanged);
    // The sub-bodies as they stand (asking for them would build a card
    // given back).
    for (int i = 0; m_subBodiesContainer && i < m_subBodiesContainer->GetCount(); ++i)
        if (DuiLib::CControlUI* subBody = m_subBodiesContainer->GetItemAt(i))
            subBody->OnSize -= DuiLib::MakeDelegate(this, &CAppTemplateMsgItemUI::OnBodySizeChanged);
    for (CMarkdownUIRichEdit* edit : {m_headEdit, m_subHeadEdit})
        if (edit) edit->OnNotify -= DuiLib::MakeDelegate(this, &CAppTemplateMsgItemUI::OnHeadEditNotify);
}

LPCTSTR CAppTemplateMsgItemUI::GetClass() const { return L"AppTemplateMsgItemUI"; }

LPVOID CAppTemplateMsgItemUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateMsgItemUI") == 0) return this;
    return CMessageItemWithHeaderAndAvatar::GetInterface(pstrName);
}

DuiLib::CControlUI* CAppTemplateMsgItemUI::CreateRowControl(LPCTSTR className) {
    // The head lines' edits are taken when the head is filled.
    if (className && wcscmp(className, L"MarkdownRichEdit") == 0) return new CBodyEditSlotUI();
    if (DuiLib::CControlUI* own = CreateTemplateControl(className)) return own;
    return CMessageItemWithHeaderAndAvatar::CreateRowControl(className);
}

void CAppTemplateMsgItemUI::BuildRowBody() {
    DuiLib::CControlUI* body = BuildLayout(kBodyLayout, L"xml", bodyContainer_);
    if (!body) return;
    if (bodyContainer_ && bodyContainer_->GetCount() == 0) bodyContainer_->Add(body);
    SetBodyControl(body);
    DuiLib::CControlUI* found[6] = {};
    FindNamed(body, kControlNames, found, 6);
    m_body = found[0] ? static_cast<DuiLib::CContainerUI*>(found[0]->GetInterface(L"Container")) : nullptr;
    m_headSlot = dynamic_cast<CBodyEditSlotUI*>(found[1]);
    m_subHeadSlot = dynamic_cast<CBodyEditSlotUI*>(found[2]);
    m_bodyContainer = found[3];
    m_bodySideBar = found[4];
    m_subBodiesContainer = found[5] ? static_cast<DuiLib::CContainerUI*>(found[5]->GetInterface(L"Container"))
                                    : nullptr;
    InitControls();
}

void CAppTemplateMsgItemUI::InitControls() {
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(m_body), static_cast<DuiLib::CControlUI*>(m_subBodiesContainer)})
        if (control) control->OnSize += DuiLib::MakeDelegate(this, &CAppTemplateMsgItemUI::OnBodySizeChanged);
}

void CAppTemplateMsgItemUI::DoInit() {
    const bool first = !IsRowInitialised();
    CMessageItemWithHeaderAndAvatar::DoInit();
    if (!first) return;
    HoldMarkdownMenu();
    MarkRowInitialised();
}

bool CAppTemplateMsgItemUI::OnHeadEditNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || (msg->pSender != m_headEdit && msg->pSender != m_subHeadEdit)) return true;
    auto* edit = static_cast<CMarkdownUIRichEdit*>(msg->pSender);
    if (msg->sType == L"mouseenterlink") OnTemplateLinkHover(edit);
    else if (msg->sType == L"mouseleavelink") OnTemplateLinkLeave(edit);
    return true;
}

bool CAppTemplateMsgItemUI::DoNotAutoDestroyMe() const {
    if (m_editsGivenBack) return false;  // no drop list without the sub-bodies
    for (int i = 0; i < GetSubBodyCount(); ++i) GetSubBody(i)->CloseDropLists();
    return false;
}

void CAppTemplateMsgItemUI::HoverItem(bool bHover) {
    const bool was = IsHot();
    CMessageItemWithHeaderAndAvatar::HoverItem(bHover);
    if (!m_menuSink || was == IsHot()) return;
    if (IsHot()) m_menuSink->OnItemHoverEnter(this);
    else m_menuSink->OnItemHoverLeave(this);
}

void CAppTemplateMsgItemUI::SetSenderId(const Text& id) {
    m_senderId = id;
    CMessageItemWithHeaderAndAvatar::SetSenderId(id);
}

void CAppTemplateMsgItemUI::ShowContextMenu(int flags) {
    if (!m_menuSink || !m_menuSink->PrepareContextMenu()) return;
    m_menuSink->ShowContextMenu(m_sessionId, m_messageId, GetItemKind(), this, Text(), flags, this, 0);
}

int CAppTemplateMsgItemUI::GetContextMenuItemCount(int flags) {
    if (!m_menuSink) return 0;
    return m_menuSink->CountContextMenuItems(m_sessionId, m_messageId, GetItemKind(), this, Text(), flags);
}

void CAppTemplateMsgItemUI::SetKeyboardNavigable(bool on) {
    m_keyboardNavigable = on ? 1 : 0;
    CMessageItemWithHeaderAndAvatar::SetKeyboardNavigable(on);
    SetAppIconKeyboardEnabled(on);
    if (m_editsGivenBack) return;  // applied when the card is built again
    for (int i = 0; i < GetSubBodyCount(); ++i) GetSubBody(i)->EnableKeyboardAccess(on);
}

bool CAppTemplateMsgItemUI::HasFocusWithin() {
    for (int i = 0; !m_editsGivenBack && i < GetSubBodyCount(); ++i)
        if (GetSubBody(i)->HasKeyboardFocus()) return true;
    return CMessageItemWithHeaderAndAvatar::HasFocusWithin();
}

// Asked for its parts, a card away from the view is built again (it gives
// them back once the list settles with it still away).
CAppTemplateMsgItemUI* CAppTemplateMsgItemUI::HeldCard() const {
    auto* self = const_cast<CAppTemplateMsgItemUI*>(this);
    self->TakeBackEdits();
    return self;
}

int CAppTemplateMsgItemUI::GetSubBodyCount() const {
    HeldCard();
    return m_subBodiesContainer ? m_subBodiesContainer->GetCount() : 0;
}

CAppTemplateSubBody* CAppTemplateMsgItemUI::GetSubBody(int index) const {
    if (!m_subBodiesContainer || index < 0 || index >= m_subBodiesContainer->GetCount()) return nullptr;
    return dynamic_cast<CAppTemplateSubBody*>(m_subBodiesContainer->GetItemAt(index));
}

Cmm::CStringT<wchar_t> CAppTemplateMsgItemUI::GetAccessibleText() {
    DuiLib::CLabelUI* sender = GetSenderLabel();
    DuiLib::CLabelUI* time = GetTimeLabel();
    if (!sender || !time) return Text();
    m_accessibleText.Empty();
    m_accessibleText += sender->GetText().GetData();
    m_accessibleText += L" ";
    // Not built: not shown.
    if (IsShown(appIcon_)) m_accessibleText += LoadResString(kStringAppBadge) + L" ";
    if (IsShown(appVisibilityLabel_)) m_accessibleText += LoadResString(kStringOnlyVisibleToYou) + L" ";
    m_accessibleText += time->GetText().GetData();
    m_accessibleText += L"\r\n";
    if (m_editsGivenBack) {
        for (const Text* line : {&m_keptHeadText, &m_keptSubHeadText}) {
            m_accessibleText += *line;
            m_accessibleText += L"\r\n";
        }
        m_accessibleText += m_keptBodyReadable;
        return m_accessibleText;
    }
    if (m_headEdit) m_accessibleText += m_headPlainText + L"\r\n";
    if (m_subHeadEdit) m_accessibleText += m_subHeadPlainText + L"\r\n";
    for (int i = 0; i < GetSubBodyCount(); ++i) {
        Text part;
        GetSubBody(i)->GetReadableText(part);
        m_accessibleText += part;
    }
    return m_accessibleText;
}

DuiLib::CDuiString CAppTemplateMsgItemUI::GetAccDisplayName() { return GetAccessibleText().c_str(); }

SIZE CAppTemplateMsgItemUI::MeasureBody() {
    SIZE size{0, 0};
    if (!m_body) return size;
    if (m_neverBuilt) return SIZE{0, Scale(kProvisionalCardHeight)};
    const RECT inset = m_body->GetInset();
    size.cy = inset.top + inset.bottom;
    for (int line = 0; line < 2; ++line)
        if (DuiLib::CControlUI* box = HeadBox(line); IsShown(box)) size.cy += box->GetFixedHeight();
    if (IsShown(m_bodyContainer)) {
        const RECT padding = m_bodyContainer->GetPadding();
        size.cy += m_bodyContainer->GetFixedHeight() + padding.top + padding.bottom;
    }
    return size;
}

bool CAppTemplateMsgItemUI::OnBodySizeChanged(void*) {
    FitHeadEdits();
    FitBodyHeight();
    RecalcHeight();
    return true;
}

void CAppTemplateMsgItemUI::FitHeadEdits() {
    if (!m_body) return;
    const RECT pos = m_body->GetPos();
    const RECT inset = m_body->GetInset();
    const int width = (pos.right - pos.left) - inset.left - inset.right;
    for (CMarkdownUIRichEdit* edit : {m_headEdit, m_subHeadEdit})
        if (IsShown(edit)) FitRichEditToWidth(edit, width);
}

void CAppTemplateMsgItemUI::FitBodyHeight() {
    // Without its sub-bodies the card keeps the height they had.
    if (!m_bodyContainer || m_editsGivenBack) return;
    int height = 0;
    for (int i = 0; i < GetSubBodyCount(); ++i) {
        CAppTemplateSubBody* subBody = GetSubBody(i);
        const RECT padding = subBody->GetPadding();
        height += subBody->GetFixedHeight() + padding.top + padding.bottom;
    }
    if (m_bodyContainer->GetFixedHeight() != height) m_bodyContainer->SetFixedHeight(height);
    // The body holds all it shows, so the pointer finds the head lines and
    // the card in it (a child outside its parent is not hit).
    const int body = MeasureBody().cy;
    if (m_body && m_body->GetFixedHeight() != body) m_body->SetFixedHeight(body);
}

void CAppTemplateMsgItemUI::CopyAllText() {
    if (!GetManager() || !GetManager()->GetPaintWindow()) return;
    // A card away from the view is built for the copy (its texts as shown).
    const bool away = m_editsGivenBack;
    TakeBackEdits();
    Text text;
    if (IsShown(m_headEdit)) text += m_headPlainText;
    if (IsShown(m_subHeadEdit)) {
        if (!text.IsEmpty()) text += L"\r\n";
        text += m_subHeadPlainText;
    }
    if (m_subBodiesContainer) {
        if (!text.IsEmpty()) text += L"\r\n";
        for (int i = 0; i < GetSubBodyCount(); ++i) {
            Text part;
            GetSubBody(i)->GetCopyText(part);
            if (!text.IsEmpty()) text += L"\r\n";
            text += part;
            if (!text.IsEmpty()) text += L"\r\n";
        }
    }
    if (::OpenClipboard(GetManager()->GetPaintWindow())) CopyTextToClipboard(text);
    if (away && !IsNearViewport()) GiveBackEdits(false);
}
