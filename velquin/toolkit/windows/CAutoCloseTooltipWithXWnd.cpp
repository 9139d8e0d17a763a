// One stacked notice: its controls, filling and sizing, placing and closing.
#include "windows/CAutoCloseTooltipWithXWnd.h"

#include <cwchar>

#include "controls/CSmallLayoutControls.h"
#include "notification/ThreadTimers.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"
#include "windows/CNewTipXWndMgr.h"

namespace {

constexpr int kMinTimeoutMs = 100;

int PadWidth(DuiLib::CControlUI* control) {
    const RECT padding = control->GetPadding();
    return control->GetFixedWidth() + padding.left + padding.right;
}

}  // namespace

CAutoCloseTooltipWithXWnd::CAutoCloseTooltipWithXWnd(CNewTipXWndMgr* manager)
    : m_nTop(manager ? manager->GetFirstTop() : 100), m_pMgr(manager) {}

CAutoCloseTooltipWithXWnd::~CAutoCloseTooltipWithXWnd() {
    KillTimerOf(m_uCloseTimer);
    if (IsWindow()) DestroyWindow();
}

DuiLib::CControlUI* CAutoCloseTooltipWithXWnd::CreateControl(LPCTSTR className) {
    if (wcscmp(className, L"VerticalSideBar") == 0) return new CVerticalSideBarUI;
    return CQUIWindowBaseImpl::CreateControl(className);
}

HWND CAutoCloseTooltipWithXWnd::CreateTip(HWND parent, UINT scaleFactor) {
    SetScaleFactor(scaleFactor);
    return Create(parent, L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, 0, 0, 0, 0);
}

void CAutoCloseTooltipWithXWnd::InitControls() {
    MarkInvisibleLayeredWindow(m_hWnd);
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    m_pFrame = pm->FindControl(L"hl_frame");
    m_pContainer = static_cast<DuiLib::CContainerUI*>(pm->FindControl(L"vl_container"));
    m_pColorBar = dynamic_cast<CVerticalSideBarUI*>(pm->FindControl(L"ctrl_corlorbar"));
    m_pText = static_cast<DuiLib::CLabelUI*>(pm->FindControl(L"text"));
    m_pActionLink = static_cast<DuiLib::CLabelUI*>(pm->FindControl(L"action_link"));
    m_pCloseButton = static_cast<DuiLib::CButtonUI*>(pm->FindControl(L"btn_close"));
    for (DuiLib::CControlUI* body : {m_pFrame, static_cast<DuiLib::CControlUI*>(m_pContainer),
                                     static_cast<DuiLib::CControlUI*>(m_pColorBar),
                                     static_cast<DuiLib::CControlUI*>(m_pText)})
        if (body) body->OnEvent += DuiLib::MakeDelegate(this, &CAutoCloseTooltipWithXWnd::OnBodyEvent);
    if (m_pCloseButton && m_pCloseButton->GetAccProxyObject())
        m_pCloseButton->GetAccProxyObject()->SetAccDisplayName(LoadResString(6029).c_str());
    SetWindowText(LoadResString(8015).c_str());
}

bool CAutoCloseTooltipWithXWnd::HasControls() const {
    return m_pFrame && m_pContainer && m_pText && m_pActionLink && m_pCloseButton;
}

void CAutoCloseTooltipWithXWnd::SetTipType(int type) {
    if (type == m_nTipType) return;
    m_nTipType = type;
    if (m_pColorBar) m_pColorBar->SetBarColor(type == 1 ? 0xFFFF742E : type == 2 ? 0xFFFF4242 : 0xFF0E71EB);
}

void CAutoCloseTooltipWithXWnd::StartAutoClose(int timeoutMs) {
    SetTimerOn(m_uCloseTimer, static_cast<UINT>(timeoutMs > kMinTimeoutMs ? timeoutMs : kMinTimeoutMs), this);
}

void CAutoCloseTooltipWithXWnd::SetContent(const Cmm::CStringT<wchar_t>& text, int timeoutMs,
                                           const Cmm::CStringT<wchar_t>& linkText, bool restack) {
    if (!IsWindow() || !HasControls()) return;
    m_nTimeoutMs = timeoutMs;
    m_pText->SetText(text.c_str());
    const bool link = !linkText.IsEmpty();
    m_pActionLink->SetText(link ? linkText.c_str() : L"");
    m_pActionLink->SetVisible(link);
    KillTimerOf(m_uCloseTimer);
    if (m_bPersistent) {
        m_pCloseButton->SetVisible(false);
    } else if (!link && timeoutMs > 0) {
        StartAutoClose(timeoutMs);
        m_pCloseButton->SetVisible(false);
    }
    RECT window = {};
    GetWindowRectHdpi(&window);
    const RECT inset = m_pContainer->GetInset();
    const bool closeShown = m_pCloseButton->IsOwnVisible();
    int extra = (m_pColorBar ? PadWidth(m_pColorBar) : 0) + (closeShown ? PadWidth(m_pCloseButton) : 0) +
                inset.left + inset.right;
    RECT textPadding = m_pText->GetPadding();
    const int textRight = closeShown ? textPadding.right : m_pCloseButton->GetPadding().right;
    const int maxWidth = (window.right - window.left) - textRight - textPadding.left - extra;
    m_pText->SetMaxWidth(maxWidth);
    const int labelHeight = GetLabelTextHeight(m_pText, maxWidth) + 5;
    m_pText->SetFixedHeight(labelHeight);
    int height = inset.top + inset.bottom + labelHeight;
    if (link) {
        const RECT linkPadding = m_pActionLink->GetPadding();
        m_pText->SetPadding({linkPadding.left, linkPadding.bottom - 2, textRight, 0});
        height += linkPadding.top + 2 * linkPadding.bottom - 2 + m_pActionLink->GetFixedHeight();
    } else {
        m_pText->SetPadding({textPadding.left, textPadding.top, textRight, textPadding.top});
        height += 2 * textPadding.top;
    }
    if (m_pColorBar) {
        RECT bar = m_pColorBar->GetPadding();
        bar.top = inset.top + 3;
        bar.bottom = inset.bottom + 7;
        m_pColorBar->SetPadding(bar);
    }
    if (closeShown) {
        const int d = (height - inset.top - inset.bottom - m_pCloseButton->GetFixedHeight()) / 2;
        RECT button = m_pCloseButton->GetPadding();
        button.top = inset.top + d;
        button.bottom = inset.bottom + d;
        m_pCloseButton->SetPadding(button);
    }
    window.bottom = window.top + height;
    ::AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
    const int oldHeight = m_nHeight;
    m_nWidth = window.right - window.left;
    m_nHeight = window.bottom - window.top;
    SetWindowPosHdpi(window, nullptr, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    if (restack && oldHeight != m_nHeight && m_pMgr) m_pMgr->RestackTips();
}

void CAutoCloseTooltipWithXWnd::PlaceTip(UINT flags, HWND insertAfter) {
    RECT parent = {};
    if (m_hParent && ::IsWindow(m_hParent)) CScalable::GetWindowRectHdpi(m_hParent, &parent);
    int x = parent.right - m_nWidth - 15;
    if (x < parent.left) x = parent.left + (parent.right - m_nWidth - parent.left) / 2;
    const int y = parent.top + m_nTop;
    SetWindowPosEx(insertAfter, x, y, m_nWidth, m_nHeight, flags | SWP_NOACTIVATE | SWP_NOOWNERZORDER, this);
}

void CAutoCloseTooltipWithXWnd::CloseTip() {
    if (!IsWindow()) return;
    ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, 0);
    ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

void CAutoCloseTooltipWithXWnd::ShowTipWindow(bool show) {
    if (!IsWindow()) return;
    if (show) {
        ShowWindowCmd(SW_SHOWNOACTIVATE);
        if (GetPaintManager()) GetPaintManager()->NeedUpdate();
    } else {
        ShowWindowCmd(SW_HIDE);
    }
}

Cmm::CStringT<wchar_t> CAutoCloseTooltipWithXWnd::GetTipText() const {
    return m_pText ? Cmm::CStringT<wchar_t>(m_pText->GetText().GetData()) : Cmm::CStringT<wchar_t>();
}

Cmm::CStringT<wchar_t> CAutoCloseTooltipWithXWnd::GetLinkText() const {
    return m_pActionLink && m_pActionLink->IsOwnVisible() ? Cmm::CStringT<wchar_t>(m_pActionLink->GetText().GetData())
                                                          : Cmm::CStringT<wchar_t>();
}

bool CAutoCloseTooltipWithXWnd::IsCloseButtonShown() const {
    return m_pCloseButton && m_pCloseButton->IsOwnVisible();
}

bool CAutoCloseTooltipWithXWnd::OnBodyEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || !HasControls()) return true;
    if (event->Type == DuiLib::UIEVENT_BUTTONDOWN) {
        if (m_bClickToClose && !m_bPersistent && !m_pActionLink->IsOwnVisible() && event->pSender != m_pActionLink &&
            event->pSender != m_pCloseButton)
            m_bCloseOnButtonUp = true;
        return false;
    }
    if (event->Type == DuiLib::UIEVENT_BUTTONUP) {
        const bool body = event->pSender == m_pFrame || event->pSender == m_pContainer ||
                          event->pSender == m_pColorBar || event->pSender == m_pText;
        if (body && m_pActionSink) m_pActionSink->OnTipClicked(this);
        if (m_bCloseOnButtonUp) {
            m_bCloseOnButtonUp = false;
            CloseTip();
        }
        return false;
    }
    return true;
}

void CAutoCloseTooltipWithXWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_CLICK && msg.pSender && msg.pSender == m_pCloseButton) {
        if (m_pActionSink) m_pActionSink->OnTipCloseClicked(this);
        CloseTip();
    } else if (msg.sType == DUI_MSGTYPE_LINK && msg.pSender && msg.pSender == m_pActionLink && m_pActionSink) {
        m_pActionSink->OnTipLinkClicked(this);
        if (!m_bPersistent) CloseTip();
    }
}

void CAutoCloseTooltipWithXWnd::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != m_uCloseTimer) return;
    KillTimerOf(m_uCloseTimer);
    CloseTip();
}

void CAutoCloseTooltipWithXWnd::OnDestroyWindow() {
    KillTimerOf(m_uCloseTimer);
    UnmarkInvisibleLayeredWindow(m_hWnd);
    if (m_pMgr) m_pMgr->OnTipDestroyed(this);
    m_nKind = m_nTipType = m_nUserData = 0;
    m_pActionSink = nullptr;
    m_nTop = m_pMgr ? m_pMgr->GetFirstTop() : 100;
    m_nWidth = 200;
    m_nHeight = 100;
    m_bCloseOnButtonUp = m_bPersistent = false;
    m_bClickToClose = true;
    m_strTipId.Empty();
    for (DuiLib::CControlUI* body : {m_pFrame, static_cast<DuiLib::CControlUI*>(m_pContainer),
                                     static_cast<DuiLib::CControlUI*>(m_pColorBar),
                                     static_cast<DuiLib::CControlUI*>(m_pText)})
        if (body) body->OnEvent -= DuiLib::MakeDelegate(this, &CAutoCloseTooltipWithXWnd::OnBodyEvent);
    m_pFrame = nullptr;
    m_pContainer = nullptr;
    m_pColorBar = nullptr;
    m_pText = nullptr;
    m_pActionLink = nullptr;
    m_pCloseButton = nullptr;
}

LRESULT CAutoCloseTooltipWithXWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    CConfPopupWndNavigateMap<CAutoCloseTooltipWithXWnd>::ProcessWindowMessage(m_hWnd, message, wParam, lParam, result,
                                                                             0);
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_ACTIVE && GetPaintManager() && HasControls()) {
            DuiLib::CControlUI* target = nullptr;
            if (m_pActionLink->IsVisible() && m_pActionLink->GetLinkCount() > 0) target = m_pActionLink;
            else if (m_pCloseButton->IsVisible()) target = m_pCloseButton;
            if (target) {
                GetPaintManager()->SetFocus(target);
                GetPaintManager()->SetFocusIndicatorVisible(true);
            }
        }
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_DESTROY:
        OnDestroyWindow();
        break;
    default:
        break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
