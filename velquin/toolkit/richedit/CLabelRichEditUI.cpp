#include "richedit/CLabelRichEditUI.h"

#include <cwchar>

#include "controls/RichEditStyles.h"
#include "utils/UIWindowUtils.h"

namespace {

constexpr DWORD kRoleLink = 0x1E;        // ROLE_SYSTEM_LINK
constexpr DWORD kRoleStaticText = 0x29;  // ROLE_SYSTEM_STATICTEXT

DWORD RoleFromText(const wchar_t* value) {
    if (!value || !*value) return 0;
    if (wcscmp(value, L"link") == 0) return kRoleLink;
    if (wcscmp(value, L"statictext") == 0) return kRoleStaticText;
    wchar_t* end = nullptr;
    const long role = wcstol(value, &end, 10);
    return *end == 0 && role > 0 ? static_cast<DWORD>(role) : 0;
}

}  // namespace

// The proxy.

CAccLabelEditProxy::CAccLabelEditProxy(CLabelRichEditUI* owner) : CAccEditProxy(owner), label_(owner) {}

HRESULT CAccLabelEditProxy::get_accRole(VARIANT child, VARIANT* role) {
    if (!label_) return CO_E_OBJNOTCONNECTED;
    if (!role) return E_INVALIDARG;
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return E_INVALIDARG;
    const DWORD custom = label_->GetCustomAccRole();
    role->vt = VT_I4;
    role->lVal = static_cast<LONG>(custom >= 1 && custom <= 64 ? custom : kRoleStaticText);
    return S_OK;
}

HRESULT CAccLabelEditProxy::get_accValue(VARIANT child, BSTR* value) {
    if (!label_) return CO_E_OBJNOTCONNECTED;
    if (!value) return E_INVALIDARG;
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return E_INVALIDARG;
    *value = nullptr;
    return S_OK;
}

DuiLib::CDuiString CAccLabelEditProxy::GetControlText() const {
    return label_ ? label_->GetFullText() : DuiLib::CDuiString();
}

// The label rich edit.

CLabelRichEditUI::CLabelRichEditUI() {
    SetMessageFilterHook(this);
}

CLabelRichEditUI::~CLabelRichEditUI() {
    SetMessageFilterHook(nullptr);
    if (auto* proxy = dynamic_cast<CAccLabelEditProxy*>(m_pAccProxy)) proxy->Detach();
}

LPCTSTR CLabelRichEditUI::GetClass() const {
    return L"LabelRichEditUI";
}

LPVOID CLabelRichEditUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"LabelRichEdit") == 0) return this;
    return CRichEditUI::GetInterface(pstrName);
}

DuiLib::CAccProxy* CLabelRichEditUI::GetAccProxyObject() {
    if (!m_pAccProxy && DuiLib::CAccProxy::IsAccSupportEnabled()) m_pAccProxy = new CAccLabelEditProxy(this);
    return m_pAccProxy;
}

void CLabelRichEditUI::SetText(LPCTSTR pstrText) {
    fullText_ = pstrText ? pstrText : L"";
    CRichEditUI::SetText(fullText_);
    Adjust();
}

void CLabelRichEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    const wchar_t* value = pstrValue ? pstrValue : L"";
    if (wcscmp(pstrName, L"autowidth") == 0) {
        autoWidth_ = wcscmp(value, L"true") == 0;
        if (autoWidth_) FitWidth();
    } else if (wcscmp(pstrName, L"autotooltip") == 0) {
        const bool was = autoTooltip_;
        autoTooltip_ = wcscmp(value, L"true") == 0;
        if (autoTooltip_) {
            Shorten();
        } else if (was) {
            // A text shortened while it was on shows whole again (a reused
            // row keeps its control).
            CRichEditUI::SetText(fullText_);
            SetToolTip(L"");
            if (autoWidth_) FitWidth();
        }
    } else if (wcscmp(pstrName, L"customize_acc_role") == 0) {
        customRole_ = RoleFromText(value);
        if (customRole_)
            if (DuiLib::CAccProxy* proxy = GetAccProxyObject()) proxy->SetAccRole(customRole_);
    } else {
        CRichEditUI::SetAttribute(pstrName, pstrValue);
    }
}

void CLabelRichEditUI::SetPos(RECT rc, bool bNeedInvalidate) {
    CRichEditUI::SetPos(rc, bNeedInvalidate);
    Adjust();
}

void CLabelRichEditUI::Adjust() {
    // Fitting and shortening change the text and the size: no re-entry.
    if (adjusting_) return;
    adjusting_ = true;
    if (autoWidth_) FitWidth();
    if (autoTooltip_) Shorten();
    adjusting_ = false;
}

void CLabelRichEditUI::FitWidth() {
    if (!m_pManager || !autoWidth_) return;
    const int width = GetFitContentSize(9999).cx + Scale(15);
    if (width != GetFixedWidth(true)) SetFixedWidth(width, false);
}

void CLabelRichEditUI::Shorten() {
    if (!m_pManager) return;
    CRichEditUI::SetText(fullText_);
    const RECT inset = GetInset(true);
    const int available = (m_rcItem.right - m_rcItem.left) - inset.left - inset.right;
    if (GetFitContentSize(9999).cx <= available) {
        SetToolTip(L"");
        return;
    }
    const int length = fullText_.GetLength();
    for (int cut = 3; length - cut >= 2; cut += 3) {
        DuiLib::CDuiString shorter(fullText_.GetData(), length - cut);
        shorter += L"...";
        CRichEditUI::SetText(shorter);
        if (GetFitContentSize(9999).cx <= available || length - cut <= 2) break;
    }
    SetToolTip(fullText_);
}

LRESULT CLabelRichEditUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) {
    if (uMsg != WM_KEYDOWN || !IsFocused() || (wParam != 'C' && wParam != 'c') || ::GetKeyState(VK_CONTROL) >= 0)
        return 0;
    long start = 0, end = 0;
    GetSel(start, end);
    const DuiLib::CDuiString shown = GetText();
    if (start != 0 || end < shown.GetLength() || fullText_ == shown) return 0;
    const DuiLib::CDuiString copied = fullText_.IsEmpty() ? GetSelText() : fullText_;
    HWND window = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
    if (::OpenClipboard(window)) CopyTextToClipboard(copied.GetData());
    bHandled = true;
    return 0;
}

// The copy-menu variant.

CRichEditWithCopyMenuUI::~CRichEditWithCopyMenuUI() {
    if (filterManager_) filterManager_->RemoveMessageFilter(this);
}

void CRichEditWithCopyMenuUI::SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit) {
    if (filterManager_) filterManager_->RemoveMessageFilter(this);
    filterManager_ = pManager;
    CLabelRichEditUI::SetManager(pManager, pParent, bInit);
    if (pManager) pManager->AddMessageFilter(this);
}

LPCTSTR CRichEditWithCopyMenuUI::GetClass() const {
    return L"RichEditWithCopyMenuUI";
}

void CRichEditWithCopyMenuUI::RaiseContextMenu(POINT at) {
    DuiLib::TEventUI event;
    event.Type = DuiLib::UIEVENT_CONTEXTMENU;
    event.pSender = this;
    event.ptMouse = at;
    event.dwTimestamp = ::GetTickCount();
    Event(event);
}

void CRichEditWithCopyMenuUI::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_SYSKEY && event.chKey == VK_F10 && ::GetKeyState(VK_SHIFT) < 0) {
        RaiseContextMenu({m_rcItem.left, m_rcItem.top});
        return;
    }
    CLabelRichEditUI::DoEvent(event);
}

LRESULT CRichEditWithCopyMenuUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    if (uMsg == WM_RBUTTONUP && m_pManager) {
        const POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (m_pManager->FindControl(at) == this) {
            RaiseContextMenu(at);
            bHandled = true;
            return 0;
        }
    }
    return CLabelRichEditUI::MessageHandler(uMsg, wParam, lParam, bHandled);
}

// The link variant.

LPCTSTR CLinkRichEditUI::GetClass() const {
    return L"LinkRichEditUI";
}

void CLinkRichEditUI::SetLinkMode(bool on) {
    linkMode_ = on;
    if (on) {
        EnableRichEditLinks(this);
        SetRichEditLinkFormat(this, hot_);
        SetAttribute(L"customize_acc_role", L"link");
    } else {
        SetEventMask(GetEventMask() & ~ENM_LINK);
        SetRichEditPlainFormat(this);
        SetAttribute(L"customize_acc_role", L"statictext");
    }
}

void CLinkRichEditUI::DoEvent(DuiLib::TEventUI& event) {
    if (linkMode_) {
        switch (event.Type) {
        case DuiLib::UIEVENT_MOUSEENTER:
        case DuiLib::UIEVENT_MOUSELEAVE:
            hot_ = event.Type == DuiLib::UIEVENT_MOUSEENTER;
            SetRichEditLinkFormat(this, hot_);
            break;
        case DuiLib::UIEVENT_SETFOCUS:
            SetRichEditLinkFormat(this, true);
            break;
        case DuiLib::UIEVENT_KILLFOCUS:
            SetRichEditLinkFormat(this, hot_);
            break;
        default:
            break;
        }
    }
    CRichEditWithCopyMenuUI::DoEvent(event);
}

void CLinkRichEditUI::OnSysColorChanged() {
    CRichEditWithCopyMenuUI::OnSysColorChanged();
    if (linkMode_) SetRichEditLinkFormat(this, hot_);
}
