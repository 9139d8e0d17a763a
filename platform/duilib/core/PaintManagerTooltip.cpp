#include "UIlib.h"
#include "core/PaintManagerInternal.h"
#include <commctrl.h>

namespace DuiLib {

bool CPaintManagerUI::OnMouseHover(POINT pt, WPARAM wParam)
{
    CControlUI* hit = FindControl(pt);
    if (!hit || hit->GetManager() != this) return false;
    std::weak_ptr<int> alive(m_life);
    std::weak_ptr<int> life = hit->GetLifeToken();
    FireEvent(hit, UIEVENT_MOUSEHOVER, pt, wParam, 0);
    if (alive.expired() || life.expired()) return true;
    // A press (a button opening its menu) puts the tip away until the
    // pointer moves on to another control.
    if (hit->GetToolTip().IsEmpty() || hit == m_pToolTipPressed) HideToolTip();
    else ShowToolTip(hit, pt);
    return true;
}

// One tracking tooltip per window, placed below the cursor.
void CPaintManagerUI::ShowToolTip(CControlUI* pControl, POINT pt)
{
    if (!m_hWndPaint) return;
    m_sToolTipText = pControl->GetToolTip().Str();
    m_pToolTipOwner = pControl;
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = m_hWndPaint;
    ti.uId = reinterpret_cast<UINT_PTR>(m_hWndPaint);
    ti.lpszText = &m_sToolTipText[0];
    if (!m_hwndTooltip) {
        m_hwndTooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWndPaint, nullptr,
                                          GetInstance(), nullptr);
        if (!m_hwndTooltip) return;
        ::SendMessageW(m_hwndTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
    ::SendMessageW(m_hwndTooltip, TTM_SETMAXTIPWIDTH, 0, pControl->Scale(pControl->GetToolTipWidth()));
    ::SendMessageW(m_hwndTooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    POINT screen = pt;
    ::ClientToScreen(m_hWndPaint, &screen);
    ::SendMessageW(m_hwndTooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x, screen.y + ScalePixel(20)));
    ::SendMessageW(m_hwndTooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
}

void CPaintManagerUI::HideToolTip()
{
    m_pToolTipOwner = nullptr;
    if (m_sToolTipText.empty()) return;
    m_sToolTipText.clear();
    if (!m_hwndTooltip) return;
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = m_hWndPaint;
    ti.uId = reinterpret_cast<UINT_PTR>(m_hWndPaint);
    ::SendMessageW(m_hwndTooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
}

} // namespace DuiLib

void DuiLib::CPaintManagerUI::ShowControlToolTip(DuiLib::CControlUI* pControl)
{
    if (!pControl || pControl->GetToolTip().IsEmpty()) return;
    const RECT rc = pControl->GetPos();
    ShowToolTip(pControl, POINT{rc.left, rc.bottom});
}
