#include "chat/messages/template/CAppTemplateButtonActionsItem.h"

#include <algorithm>
#include <cwchar>
#include <new>
#include <vector>

#include "Cmm/CmmGUID.h"
#include "chat/messages/template/AppTemplateLayout.h"
#include "chat/messages/template/CMarkdownSafeDrawMenu.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"
#include "utils/WindowsVersion.h"

using namespace ns_qumo_messager;

namespace {

constexpr UINT kActionsLayout = 853;
constexpr int kStringMore = 6010;
constexpr int kStylePrimary = 1;
constexpr int kStyleDanger = 2;
constexpr int kStyleDisabled = 3;
constexpr int kMenuLift = 8;  // logical pixels the More menu sits above the button's bottom

// The three pictures (normal, hover, press) of a button look.
struct ButtonLook {
    const wchar_t* textColors[3];  // null: the colours are not set
    const wchar_t* images[3];
};

const ButtonLook kDefaultLook{
    {L"#FF232333", L"#FF0E71EB", L"#FF0C63CE"},
    {L"res='template_msg_btn_normal.svg' restype='QPIMGRES' corner='6,6,6,6'",
     L"res='template_msg_btn_hover.svg' restype='QPIMGRES' corner='6,6,6,6'",
     L"res='template_msg_btn_press.svg' restype='QPIMGRES' corner='6,6,6,6'"}};
const ButtonLook kPrimaryLook{
    {L"#FFFFFFFF", L"#FFFFFFFF", L"#FFFFFFFF"},
    {L"res='template_msg_btn_primary_normal.svg' restype='QPIMGRES' corner='6,6,6,6'",
     L"res='template_msg_btn_primary_hover.svg' restype='QPIMGRES' corner='6,6,6,6'",
     L"res='template_msg_btn_primary_press.svg' restype='QPIMGRES' corner='6,6,6,6'"}};
const ButtonLook kDangerLook{
    {L"#FFFFFFFF", L"#FFFFFFFF", L"#FFFFFFFF"},
    {L"res='template_msg_btn_danger_normal.svg' restype='QPIMGRES' corner='6,6,6,6'",
     L"res='template_msg_btn_danger_hover.svg' restype='QPIMGRES' corner='6,6,6,6'",
     L"res='template_msg_btn_danger_press.svg' restype='QPIMGRES' corner='6,6,6,6'"}};

void ApplyLook(DuiLib::CButtonUI* button, const ButtonLook& look) {
    static const wchar_t* const kColorNames[3] = {L"textcolor", L"hottextcolor", L"pushedtextcolor"};
    static const wchar_t* const kImageNames[3] = {L"normalimage", L"hotimage", L"pushedimage"};
    for (int i = 0; i < 3; ++i) {
        button->SetAttribute(kColorNames[i], look.textColors[i]);
        button->SetAttribute(kImageNames[i], look.images[i]);
    }
}

Cmm::CStringT<wchar_t> DropdownImage(const wchar_t* state) {
    Cmm::CStringT<wchar_t> image;
    image.Format(L"res='template_msg_dropdown_%s.svg' restype='QPIMGRES' inset='0,4,8,4' halign='right' valign='center'",
                 state);
    return image;
}

}  // namespace

CAppTemplateButtonActionsItem::CAppTemplateButtonActionsItem(DuiLib::CPaintManagerUI* manager,
                                                             DuiLib::IDialogBuilderCallback* callback)
    : m_paintManager(manager) {
    BuildTemplateLayout(kActionsLayout, manager, callback, this);
    // Found now: the sub-body fills the row before it joins a window.
    InitControls();
}

CAppTemplateButtonActionsItem::~CAppTemplateButtonActionsItem() { ReleaseMarkdownMenu(m_holdsMarkdownMenu); }

LPCTSTR CAppTemplateButtonActionsItem::GetClass() const { return L"AppTemplateButtonActionsItem"; }

LPVOID CAppTemplateButtonActionsItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateButtonActionsItem") == 0) return this;
    return CAppTemplateContentElementUI::GetInterface(pstrName);
}

void CAppTemplateButtonActionsItem::DoInit() {
    CAppTemplateContentElementUI::DoInit();
    InitControls();
}

void CAppTemplateButtonActionsItem::InitControls() {
    if (m_buttonContainer) return;
    DuiLib::CControlUI* found = FindTemplateControl(this, L"container_button_actions");
    m_buttonContainer = found ? static_cast<DuiLib::CContainerUI*>(found->GetInterface(L"Container")) : nullptr;
}

SIZE CAppTemplateButtonActionsItem::EstimateSize(SIZE szAvailable, bool bScaled) {
    if (!m_buttonContainer) return szAvailable;
    if (m_buttonContainer->GetFixedWidth() != szAvailable.cx) m_buttonContainer->SetFixedWidth(szAvailable.cx, false);
    return m_buttonContainer->EstimateSize(szAvailable, bScaled);
}

void CAppTemplateButtonActionsItem::SetActionsElement(IMessageTemplateActions* element) {
    if (!m_buttonContainer || !element) return;
    Text elementId;
    element->GetElementId(elementId);
    int limit = kMaxButtons;
    element->GetLimit(limit);
    if (static_cast<unsigned>(limit) > static_cast<unsigned>(kMaxButtons)) limit = kMaxButtons;
    std::vector<IMessageTemplateAction*> actions;
    element->GetActions(actions);
    // Null entries show nowhere: they do not call for a More button.
    const auto count = std::count_if(actions.begin(), actions.end(), [](IMessageTemplateAction* a) { return a; });
    int buttons = 0;
    for (IMessageTemplateAction* action : actions) {
        if (!action) continue;
        TemplateActionRecord record;
        record.label = L"Empty content!";
        action->GetText(record.label);
        action->GetValue(record.value);
        record.elementId = elementId;
        const int style = action->GetStyle();
        record.enabled = style != kStyleDisabled;
        if (buttons >= limit) {
            const int key = m_overflowActions.empty() ? 1 : m_overflowActions.rbegin()->first + 1;
            m_overflowActions[key] = record;
            continue;
        }
        DuiLib::CButtonUI* button = AddButton();
        if (!button) continue;
        ++buttons;
        if (buttons == limit && count > limit) {
            MakeMoreButton(button);
            m_overflowActions[1] = record;
        } else {
            MakeActionButton(button, record, style);
        }
    }
}

DuiLib::CButtonUI* CAppTemplateButtonActionsItem::AddButton() {
    auto* button = new (std::nothrow) DuiLib::CButtonUI();
    if (!button) return nullptr;
    if (!m_buttonContainer->Add(button)) {
        delete button;
        return nullptr;
    }
    button->OnNotify += DuiLib::MakeDelegate(this, &CAppTemplateButtonActionsItem::OnControlNotify);
    return button;
}

void CAppTemplateButtonActionsItem::MakeMoreButton(DuiLib::CButtonUI* button) {
    const Text label = LoadResString(kStringMore);
    button->SetText(label.c_str());
    button->SetAttribute(L"font", L"2");
    button->SetAttribute(L"textpadding", L"10,0,22,0");
    ApplyLook(button, kDefaultLook);
    button->SetAttribute(L"foreimage", DropdownImage(L"normal").c_str());
    button->SetAttribute(L"hotforeimage", DropdownImage(L"hover").c_str());
    button->SetAttribute(L"pushedforeimage", DropdownImage(L"press").c_str());
    button->SetAttribute(L"valign", L"vcenter");
    button->SetAttribute(L"align", L"left,singleline");
    button->SetAttribute(L"height", L"24");
    button->SetAttribute(L"autowidth", L"true");
    button->SetAttribute(L"showhandcursor", L"true");
    button->SetVisible(true);
    m_moreButtonId = Cmm::CmmGUID().GetStr();
    button->SetUserData(m_moreButtonId.c_str());
    TemplateActionRecord more;
    more.label = label;
    m_buttonActions[button] = more;
    HWND owner = m_paintManager ? m_paintManager->GetPaintWindow() : nullptr;
    AcquireMarkdownMenu(m_holdsMarkdownMenu, owner);
}

void CAppTemplateButtonActionsItem::MakeActionButton(DuiLib::CButtonUI* button, const TemplateActionRecord& record,
                                                     int style) {
    button->SetText(record.label.c_str());
    button->SetEnabled(true);
    button->SetAttribute(L"font", L"2");
    button->SetAttribute(L"textpadding", L"12,0,12,0");
    switch (style) {
    case kStylePrimary: ApplyLook(button, kPrimaryLook); break;
    case kStyleDanger: ApplyLook(button, kDangerLook); break;
    case kStyleDisabled:
        button->SetAttribute(L"disabledimage", L"res='template_msg_btn_disable.svg' restype='QPIMGRES' corner='6,6,6,6'");
        button->SetEnabled(false);
        break;
    default: ApplyLook(button, kDefaultLook); break;
    }
    button->SetAttribute(L"valign", L"vcenter");
    button->SetAttribute(L"height", L"24");
    button->SetAttribute(L"showhandcursor", L"true");
    button->SetAttribute(L"align", L"center,singleline");
    button->SetAttribute(L"endellipsis", L"true");
    button->SetAttribute(L"autowidth", L"true");
    button->SetToolTip(record.label.c_str());
    button->SetVisible(true);
    FitButtonWidth(button);
    m_buttonActions[button] = record;
}

void CAppTemplateButtonActionsItem::FitButtonWidth(DuiLib::CButtonUI* button) {
    if (!button->IsAutoCalcWidth()) return;
    if (!button->GetManager() && m_paintManager) button->SetManager(m_paintManager, m_buttonContainer, false);
    if (!button->GetManager()) return;
    const SIZE size = button->EstimateSize(SIZE{9999, 24}, false);
    if (size.cx <= kMaxButtonWidth) return;
    button->SetAutoCalcWidth(false);
    button->SetFixedWidth(kMaxButtonWidth);
    // Only Windows 8 and 8.1 keep the narrower padding.
    if (IsWindows8OrGreater()) button->SetAttribute(L"textpadding", L"10,0,10,0");
    if (IsWindows10OrGreaterCached()) button->SetAttribute(L"textpadding", L"12,0,12,0");
}

DuiLib::CButtonUI* CAppTemplateButtonActionsItem::GetMoreButton() const {
    if (m_moreButtonId.IsEmpty()) return nullptr;
    for (const auto& entry : m_buttonActions)
        if (entry.first->GetUserData() == m_moreButtonId.c_str())
            return static_cast<DuiLib::CButtonUI*>(entry.first->GetInterface(L"Button"));
    return nullptr;
}

bool CAppTemplateButtonActionsItem::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return false;
    const auto found = m_buttonActions.find(msg->pSender);
    if (found == m_buttonActions.end()) return true;
    if (msg->sType == L"click") {
        if (!m_moreButtonId.IsEmpty() && msg->pSender->GetUserData() == m_moreButtonId.c_str()) {
            ShowMoreMenu(msg->pSender);
            // The menu was the click's whole effect: the window is not told.
            return false;
        }
        if (IsDoubleClickTooFast()) return true;
        // A copy: the service may answer with a change that rebuilds the row.
        const TemplateActionRecord record = found->second;
        SendButtonAction(record);
    } else if (msg->sType == L"setfocus") {
        EnsureVisibleInListLater();
    }
    return true;
}

void CAppTemplateButtonActionsItem::ShowMoreMenu(DuiLib::CControlUI* moreButton) {
    CMarkdownSafeDrawMenu* menu = GetMarkdownMenu();
    if (m_overflowActions.empty() || !menu || menu->IsVisible()) return;
    menu->RemoveAllItems();
    for (const auto& entry : m_overflowActions) {
        menu->AddItem(entry.first, entry.second.label.c_str(), nullptr, 0, 0, false, 22, 0, nullptr, nullptr);
        menu->ShowItemIcon(entry.first, false);
        menu->SetItemBold(entry.first, false);
        menu->EnableItem(entry.first, entry.second.enabled);
    }
    DuiLib::CPaintManagerUI* manager = GetManager() ? GetManager() : m_paintManager;
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    if (!window) return;
    POINT point = {0, 0};
    const UINT scale = manager->GetScaleFactor();
    if (moreButton) {
        const RECT pos = moreButton->GetPos();
        point = POINT{(pos.left + pos.right) / 2, pos.bottom};
        ::ClientToScreen(window, &point);
    } else {
        ::GetCursorPos(&point);
    }
    point = POINT{DuiLib::CHighDpi::ToLogicByFactor(point.x, scale), DuiLib::CHighDpi::ToLogicByFactor(point.y, scale)};
    if (moreButton) point.y -= kMenuLift;
    menu->sink = this;
    menu->CreateMenuWindow(window);
    menu->Show(window, point, false, true, 0, false, false, nullptr);
}

void CAppTemplateButtonActionsItem::OnMenuCommand(int id) {
    const auto found = m_overflowActions.find(id);
    if (found == m_overflowActions.end()) return;
    const TemplateActionRecord record = found->second;
    SendButtonAction(record);
}

void CAppTemplateButtonActionsItem::SendButtonAction(const TemplateActionRecord& record) {
    if (!GetHostMessengerFromUI() || !IsHostAppAPIReady()) return;
    ICommonAppService* service = GetCommonAppServiceFromUI();
    if (!service) return;
    TemplateActionRequest request;
    request.sessionId = m_sessionId;
    request.messageId = m_messageId;
    request.elementId = record.elementId;
    request.label = record.label;
    request.value = record.value;
    service->SubmitButtonAction(request);
}

void CAppTemplateButtonActionsItem::GetReadableText(Text& text) {
    text.Empty();
    if (!m_buttonContainer) return;
    for (int i = 0; i < m_buttonContainer->GetCount(); ++i) {
        text += m_buttonContainer->GetItemAt(i)->GetText().GetData();
        text += L" ";
    }
    if (!text.IsEmpty()) text += L"\r\n";
}

void CAppTemplateButtonActionsItem::EnableKeyboardAccess(bool on) {
    if (!m_buttonContainer) return;
    for (int i = 0; i < m_buttonContainer->GetCount(); ++i) m_buttonContainer->GetItemAt(i)->SetKeyboardEnabled(on);
}

bool CAppTemplateButtonActionsItem::HasKeyboardFocus() {
    if (!m_buttonContainer) return false;
    for (int i = 0; i < m_buttonContainer->GetCount(); ++i)
        if (m_buttonContainer->GetItemAt(i)->IsFocused()) return true;
    return false;
}
