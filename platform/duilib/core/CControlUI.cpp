#include "UIlib.h"
#include "core/PaintManagerInternal.h"

namespace DuiLib {

CControlUI::CControlUI() : m_life(std::make_shared<int>(0)) {}

CControlUI::~CControlUI()
{
    // Expire tokens first: dispatch that holds one stops touching us.
    m_life.reset();
    OnDestroy(this);
    delete m_pAccProxy;
    m_pAccProxy = nullptr;
    if (m_pManager) m_pManager->ReapObjects(this);
}

void CControlUI::SetName(LPCTSTR pstrName)
{
    CDuiString old = m_sName;
    m_sName = pstrName;
    if (m_pManager && old != m_sName) m_pManager->RenameControl(this, old);
}

LPCTSTR CControlUI::GetClass() const { return L"ControlUI"; }

LPVOID CControlUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"Control") == 0) return this;
    return nullptr;
}

UINT CControlUI::GetControlFlags() const { return m_bTabStop ? UIFLAG_TABSTOP : 0; }

bool CControlUI::Activate()
{
    return IsVisible() && IsEnabled();
}

void CControlUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    m_pManager = pManager;
    m_pParent = pParent;
    if (bInit && m_pParent) Init();
}

UINT CControlUI::GetScaleFactor() const
{
    return m_pManager ? m_pManager->GetScaleFactor() : 100;
}

// At 100% both are the identity: layouts of long lists ask this many times
// per child, and MulDiv is a call into the system.
int CControlUI::Scale(int logical) const
{
    const int factor = static_cast<int>(GetScaleFactor());
    return factor == 100 ? logical : MulDiv(logical, factor, 100);
}

int CControlUI::Unscale(int pixels) const
{
    const int factor = static_cast<int>(GetScaleFactor());
    return factor == 100 ? pixels : MulDiv(pixels, 100, factor);
}

RECT CControlUI::ScaledRect(const RECT& rc) const
{
    RECT r = {Scale(rc.left), Scale(rc.top), Scale(rc.right), Scale(rc.bottom)};
    return r;
}

void CControlUI::SetText(LPCTSTR pstrText)
{
    if (m_sText == (pstrText ? pstrText : L"")) return;
    m_sText = pstrText;
    Invalidate();
}

CDuiString CControlUI::GetVirtualWnd() const
{
    CDuiString s = m_sVirtualWnd;
    if (m_pParent) {
        CDuiString up = m_pParent->GetVirtualWnd();
        if (!up.IsEmpty()) s = s.IsEmpty() ? up : up + L"." + s;
    }
    return s;
}

void CControlUI::SetVirtualWnd(LPCTSTR pstrValue)
{
    m_sVirtualWnd = pstrValue;
}

RECT CControlUI::GetRelativePos() const
{
    RECT rc = m_rcItem;
    if (m_pParent) {
        const RECT& p = m_pParent->GetPos();
        OffsetRect(&rc, -p.left, -p.top);
    }
    return rc;
}

void CControlUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    if (m_bSetPos) return;
    m_bSetPos = true;
    bool sizeChanged = !EqualRect(&rc, &m_rcItem);
    if (bNeedInvalidate && sizeChanged) Invalidate();
    m_rcItem = rc;
    m_bUpdateNeeded = false;
    if (bNeedInvalidate) Invalidate();
    m_bSetPos = false;
    if (sizeChanged) OnSize(this);
}

void CControlUI::Move(SIZE szOffset, bool bNeedInvalidate)
{
    RECT rc = m_rcItem;
    OffsetRect(&rc, szOffset.cx, szOffset.cy);
    SetPos(rc, bNeedInvalidate);
}

RECT CControlUI::GetPadding(bool bScaled) const { return bScaled ? ScaledRect(m_rcPadding) : m_rcPadding; }

void CControlUI::SetPadding(RECT rc, bool bLogical)
{
    if (!bLogical) rc = {Unscale(rc.left), Unscale(rc.top), Unscale(rc.right), Unscale(rc.bottom)};
    m_rcPadding = rc;
    NeedParentUpdate();
}

SIZE CControlUI::GetFixedXY(bool bScaled) const
{
    return bScaled ? SIZE{Scale(m_cXY.cx), Scale(m_cXY.cy)} : m_cXY;
}

void CControlUI::SetFixedXY(SIZE szXY, bool bLogical)
{
    m_cXY = bLogical ? szXY : SIZE{Unscale(szXY.cx), Unscale(szXY.cy)};
    NeedParentUpdate();
}

void CControlUI::SetFloatPercent(TPercentInfo piFloatPercent)
{
    m_piFloatPercent = piFloatPercent;
    NeedParentUpdate();
}

#define DUI_SIZE_ACCESSORS(Getter, Setter, field)                              \
    int CControlUI::Getter(bool bScaled) const { return bScaled ? Scale(field) : field; } \
    void CControlUI::Setter(int v, bool bLogical)                              \
    {                                                                          \
        if (v < 0) return;                                                     \
        int logical = bLogical ? v : Unscale(v);                               \
        if (field == logical) return;                                          \
        field = logical;                                                       \
        NeedParentUpdate();                                                    \
    }
DUI_SIZE_ACCESSORS(GetFixedWidth, SetFixedWidth, m_cxyFixed.cx)
DUI_SIZE_ACCESSORS(GetFixedHeight, SetFixedHeight, m_cxyFixed.cy)
DUI_SIZE_ACCESSORS(GetMinWidth, SetMinWidth, m_cxyMin.cx)
DUI_SIZE_ACCESSORS(GetMinHeight, SetMinHeight, m_cxyMin.cy)
DUI_SIZE_ACCESSORS(GetMaxWidth, SetMaxWidth, m_cxyMax.cx)
DUI_SIZE_ACCESSORS(GetMaxHeight, SetMaxHeight, m_cxyMax.cy)
#undef DUI_SIZE_ACCESSORS

SIZE CControlUI::EstimateSize(SIZE szAvailable, bool bScaled)
{
    (void)szAvailable;
    return bScaled ? SIZE{Scale(m_cxyFixed.cx), Scale(m_cxyFixed.cy)} : m_cxyFixed;
}

void CControlUI::SetVisible(bool bVisible)
{
    if (m_bVisible == bVisible) return;
    bool was = IsVisible();
    m_bVisible = bVisible;
    if (m_pParent) m_pParent->OnChildVisibilityChanged(this);
    if (m_bFocused && !IsVisible() && m_pManager) m_pManager->SetFocus(nullptr);
    if (IsVisible() != was) NeedParentUpdate();
}

void CControlUI::SetInternVisible(bool bVisible)
{
    m_bInternVisible = bVisible;
    if (!bVisible && m_bFocused && m_pManager) m_pManager->SetFocus(nullptr);
}

void CControlUI::SetEnabled(bool bEnable)
{
    if (m_bEnabled == bEnable) return;
    m_bEnabled = bEnable;
    if (!bEnable && m_bFocused && m_pManager) m_pManager->SetFocus(nullptr);
    Invalidate();
}

void CControlUI::SetFocus()
{
    if (m_pManager) m_pManager->SetFocus(this);
}

void CControlUI::SetFloat(bool bFloat)
{
    if (m_bFloat == bFloat) return;
    m_bFloat = bFloat;
    NeedParentUpdate();
}

CControlUI* CControlUI::FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags)
{
    if ((uFlags & UIFIND_VISIBLE) && !IsVisible()) return nullptr;
    if ((uFlags & UIFIND_ENABLED) && !IsEnabled()) return nullptr;
    if ((uFlags & UIFIND_HITTEST) && (!m_bMouseEnabled || !PtInRect(&m_rcItem, *static_cast<LPPOINT>(pData))))
        return nullptr;
    return Proc(this, pData);
}

void CControlUI::Invalidate()
{
    if (!IsVisible() || !m_pManager) return;
    RECT rc = m_rcItem;
    for (CControlUI* p = m_pParent; p; p = p->GetParent()) {
        RECT parent = p->GetPos();
        if (!IntersectRect(&rc, &rc, &parent)) return;
    }
    m_pManager->Invalidate(rc);
}

void CControlUI::NeedUpdate()
{
    if (!IsVisible()) return;
    m_bUpdateNeeded = true;
    if (!m_pManager) return;
    // Invalidated once per layout pass: the paint that follows the pass
    // redraws the whole rectangle (a list filled row by row would otherwise
    // invalidate the window once per row).
    UINT pass = m_pManager->GetLayoutPass();
    if (pass != m_uInvalidatedPass || !EqualRect(&m_rcInvalidated, &m_rcItem)) {
        m_uInvalidatedPass = pass;
        m_rcInvalidated = m_rcItem;
        Invalidate();
    }
    PaintManagerInternal::MarkForLayout(*m_pManager, this);
}

void CControlUI::NeedParentUpdate()
{
    CControlUI* marked = m_pParent ? m_pParent : this;
    if (m_pParent) m_pParent->OnChildLayoutChanged(this);
    else NeedUpdate();
    if (m_pParent) m_pParent->Invalidate();
    // A hidden parent waits for nothing, and a walk would not look into it.
    if (m_pManager) PaintManagerInternal::MarkForLayout(*m_pManager, marked);
}

void CControlUI::OnChildLayoutChanged(CControlUI* pChild)
{
    (void)pChild;
    NeedUpdate();
}

DWORD CControlUI::GetAdjustColor(DWORD dwColor) { return dwColor; }

void CControlUI::Init()
{
    std::weak_ptr<int> life(m_life);
    DoInit();
    if (!life.expired()) OnInit(this);
}

void CControlUI::Event(TEventUI& event)
{
    std::weak_ptr<int> life(m_life);
    if (!OnEvent(&event)) return;
    if (life.expired()) return;
    DoEvent(event);
}

void CControlUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return;
    case UIEVENT_SETFOCUS:
        m_bFocused = true;
        Invalidate();
        return;
    case UIEVENT_KILLFOCUS:
        m_bFocused = false;
        Invalidate();
        return;
    case UIEVENT_TIMER:
        if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_TIMER, event.wParam, event.lParam);
        return;
    case UIEVENT_CONTEXTMENU:
        if (IsContextMenuUsed() && m_pManager) {
            m_pManager->SendNotify(this, DUI_MSGTYPE_MENU, event.wParam, event.lParam);
            return;
        }
        break;
    default:
        break;
    }
    if (m_pParent) m_pParent->DoEvent(event);
}

bool CControlUI::TrackHotState(UINT& uState, const TEventUI& event)
{
    if (event.Type == UIEVENT_MOUSEENTER) uState |= UISTATE_HOT;
    else if (event.Type == UIEVENT_MOUSELEAVE) uState &= ~UISTATE_HOT;
    else return false;
    Invalidate();
    return true;
}

bool CControlUI::IsNativeVisible() const
{
    for (const CControlUI* p = this; p; p = p->GetParent())
        if (!p->IsVisible()) return false;
    HWND h = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
    return h && ::IsWindowVisible(h);
}

void CControlUI::NotifyGotAccFocus()
{
    if (CAccProxy::IsAccessibilityEnabled() && m_pManager)
        CAccProxy::AccNotifyEvent(EVENT_OBJECT_FOCUS, m_pManager->GetPaintWindow(), this, 0);
}

CAccProxy* CControlUI::GetAccProxyObject()
{
    if (!m_pAccProxy && CAccProxy::IsAccessibilityEnabled()) m_pAccProxy = new CAccProxy(this);
    return m_pAccProxy;
}

} // namespace DuiLib
