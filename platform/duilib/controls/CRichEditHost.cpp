#include "CRichEditHost.h"

#include <algorithm>

#include "CRichEditUI.h"

namespace DuiLib {

namespace {
// The interface ids riched20 exports; the literals serve when it does not.
const IID kIidTextHost = {0xc5bdd8d0, 0xd26e, 0x11ce, {0xa8, 0x9e, 0x00, 0xaa, 0x00, 0x6c, 0xad, 0xc5}};
const IID kIidTextServices = {0x8d33f740, 0xcf58, 0x11ce, {0xa8, 0x9d, 0x00, 0xaa, 0x00, 0x6c, 0xad, 0xc5}};
}  // namespace

CRichEditHost::CRichEditHost(CRichEditUI* owner) : m_owner(owner) {
    ZeroMemory(&m_cf, sizeof(m_cf));
    m_cf.cbSize = sizeof(m_cf);
    m_cf.dwMask = CFM_SIZE | CFM_OFFSET | CFM_FACE | CFM_CHARSET | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
    m_cf.yHeight = 9 * 20;  // twips
    m_cf.crTextColor = RGB(0, 0, 0);
    m_cf.bCharSet = DEFAULT_CHARSET;
    lstrcpynW(m_cf.szFaceName, L"Tahoma", LF_FACESIZE);
    ZeroMemory(&m_pf, sizeof(m_pf));
    m_pf.cbSize = sizeof(m_pf);
    m_pf.dwMask = PFM_ALL;
    m_pf.wAlignment = PFA_LEFT;
    m_pf.cTabCount = 1;
    m_pf.rgxTabs[0] = lDefaultTab;
}

CRichEditHost::~CRichEditHost() {
    DropCaret();
    if (m_memDC) DeleteDC(m_memDC);
}

ITextServices* CRichEditHost::CreateServices() {
    static HMODULE lib = LoadLibraryW(L"riched20.dll");
    if (!lib) return nullptr;
    auto create = reinterpret_cast<PCreateTextServices>(GetProcAddress(lib, "CreateTextServices"));
    if (!create) return nullptr;
    const IID* iid = reinterpret_cast<const IID*>(GetProcAddress(lib, "IID_ITextServices"));
    IUnknown* unk = nullptr;
    if (FAILED(create(nullptr, this, &unk)) || !unk) return nullptr;
    ITextServices* services = nullptr;
    unk->QueryInterface(iid ? *iid : kIidTextServices, reinterpret_cast<void**>(&services));
    unk->Release();
    return services;
}

HRESULT CRichEditHost::QueryInterface(REFIID riid, void** ppv) {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, kIidTextHost)) {
        *ppv = static_cast<ITextHost*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HWND CRichEditHost::Window() const {
    CPaintManagerUI* pm = m_owner->GetManager();
    return pm ? pm->GetPaintWindow() : nullptr;
}

HDC CRichEditHost::TxGetDC() {
    if (HWND wnd = Window()) return GetDC(wnd);
    // Measuring before the control has a window still needs a screen DC.
    if (!m_memDC) m_memDC = CreateCompatibleDC(nullptr);
    return m_memDC;
}

INT CRichEditHost::TxReleaseDC(HDC hdc) {
    if (hdc == m_memDC) return 1;
    HWND wnd = Window();
    return wnd ? ReleaseDC(wnd, hdc) : 0;
}

WINBOOL CRichEditHost::TxShowScrollBar(INT, WINBOOL) {
    m_owner->SyncScrollBars();
    return TRUE;
}

WINBOOL CRichEditHost::TxEnableScrollBar(INT, INT) { return TRUE; }

WINBOOL CRichEditHost::TxSetScrollRange(INT, LONG, INT, WINBOOL) {
    m_owner->SyncScrollBars();
    return TRUE;
}

WINBOOL CRichEditHost::TxSetScrollPos(INT, INT, WINBOOL) {
    m_owner->SyncScrollBars();
    return TRUE;
}

void CRichEditHost::TxInvalidateRect(LPCRECT, WINBOOL) { m_owner->Invalidate(); }

void CRichEditHost::TxViewChange(WINBOOL) {
    m_owner->SyncScrollBars();
    m_owner->Invalidate();
}

namespace {
// The host whose caret the thread has (one caret per thread).
CRichEditHost* g_caretHost = nullptr;
}  // namespace

WINBOOL CRichEditHost::TxCreateCaret(HBITMAP hbmp, INT xWidth, INT yHeight) {
    HWND wnd = Window();
    if (!wnd) return FALSE;
    // A caret made anew replaces whatever caret the thread had; the same
    // caret of this control, still in the window, is only hidden (as a new
    // one would be).
    const bool same = g_caretHost == this && m_caretMade && m_caretInWindow && !m_caretRemake &&
                      m_caretBitmap == hbmp && m_caretSize.cx == xWidth && m_caretSize.cy == yHeight;
    if (g_caretHost && g_caretHost != this) g_caretHost->m_caretMade = false;
    g_caretHost = this;
    m_caretMade = true;
    m_caretBitmap = hbmp;
    m_caretSize = {xWidth, yHeight};
    m_caretWanted = false;
    if (!same) {
        m_caretRemake = true;
        m_caretPlacedValid = false;
    }
    PlaceCaret();
    return TRUE;
}

WINBOOL CRichEditHost::TxShowCaret(WINBOOL fShow) {
    if (!Window() || !m_caretMade) return FALSE;
    m_caretWanted = fShow != FALSE;
    PlaceCaret();
    return TRUE;
}

RECT CRichEditHost::ServicesRect() const { return m_moveKeepsLayout ? m_textRect : m_owner->GetTextRect(); }

POINT CRichEditHost::ServicesOffset() const {
    if (!m_moveKeepsLayout) return {0, 0};
    const RECT text = m_owner->GetTextRect();
    return {text.left - m_textRect.left, text.top - m_textRect.top};
}

WINBOOL CRichEditHost::TxSetCaretPos(INT x, INT y) {
    if (!Window() || !m_caretMade) return FALSE;
    // Kept from the text's corner: the caret moves with the text.
    const RECT text = ServicesRect();
    m_caretPos = {x - text.left, y - text.top};
    PlaceCaret();
    return TRUE;
}

void CRichEditHost::FollowCaret() {
    if (m_caretMade && g_caretHost == this) PlaceCaret();
}

void CRichEditHost::DropCaret() {
    if (g_caretHost != this) return;
    if (m_caretInWindow || m_caretRemake) ::DestroyCaret();
    g_caretHost = nullptr;
    m_caretMade = m_caretInWindow = m_caretShowing = m_caretWanted = false;
    m_caretPlacedValid = m_caretRemake = m_caretPending = false;
}

void CRichEditHost::EndCaretBatch() {
    if (m_caretBatch > 0 && --m_caretBatch == 0 && m_caretPending) {
        m_caretPending = false;
        PlaceCaret();
    }
}

POINT CRichEditHost::CaretPoint() const {
    const RECT text = m_owner->GetTextRect();
    return {text.left + m_caretPos.x, text.top + m_caretPos.y};
}

bool CRichEditHost::CaretInView() const {
    const POINT at = CaretPoint();
    const RECT caret = {at.x, at.y, at.x + std::max<LONG>(m_caretSize.cx, 1), at.y + std::max<LONG>(m_caretSize.cy, 1)};
    if (!m_owner->IsVisible()) return false;
    RECT view = m_owner->GetPos();
    for (CControlUI* parent = m_owner->GetParent(); parent; parent = parent->GetParent()) {
        const RECT pos = parent->GetPos();
        if (!::IntersectRect(&view, &view, &pos)) return false;
    }
    RECT client = {};
    if (HWND wnd = Window()) ::GetClientRect(wnd, &client);
    if (!::IntersectRect(&view, &view, &client)) return false;
    // Half a line may stand outside (a caret taller than a small edit, a row
    // half scrolled out), never more.
    const LONG middle = (caret.top + caret.bottom) / 2;
    return caret.left >= view.left && caret.left < view.right && middle >= view.top && middle < view.bottom;
}

void CRichEditHost::PlaceCaret() {
    HWND wnd = Window();
    if (!wnd || !m_caretMade || g_caretHost != this) return;
    if (m_caretBatch > 0) {
        m_caretPending = true;
        return;
    }
    const bool remake = m_caretRemake;
    m_caretRemake = false;
    if (!CaretInView()) {
        // A caret asked for anew replaces the thread's caret, which goes too.
        if (m_caretInWindow || remake) ::DestroyCaret();
        m_caretInWindow = m_caretShowing = m_caretPlacedValid = false;
        return;
    }
    if (!m_caretInWindow || remake) {
        m_caretInWindow = CreateCaret(wnd, m_caretBitmap, m_caretSize.cx, m_caretSize.cy) != FALSE;
        m_caretShowing = m_caretPlacedValid = false;
        if (!m_caretInWindow) return;
    }
    const POINT at = CaretPoint();
    if (!m_caretPlacedValid || at.x != m_caretPlaced.x || at.y != m_caretPlaced.y) {
        m_caretPlacedValid = ::SetCaretPos(at.x, at.y) != FALSE;
        m_caretPlaced = at;
    }
    if (m_caretWanted && !m_caretShowing) m_caretShowing = ShowCaret(wnd) != FALSE;
    else if (!m_caretWanted && m_caretShowing) m_caretShowing = !HideCaret(wnd);
}

WINBOOL CRichEditHost::TxSetTimer(UINT idTimer, UINT uTimeout) {
    CPaintManagerUI* pm = m_owner->GetManager();
    return pm && pm->SetTimer(m_owner, idTimer, uTimeout);
}

void CRichEditHost::TxKillTimer(UINT idTimer) {
    if (CPaintManagerUI* pm = m_owner->GetManager()) pm->KillTimer(m_owner, idTimer);
}

void CRichEditHost::TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) { m_owner->Invalidate(); }

void CRichEditHost::TxSetCapture(WINBOOL fCapture) {
    CPaintManagerUI* pm = m_owner->GetManager();
    if (!pm) return;
    if (fCapture) pm->SetCapture();
    else pm->ReleaseCapture();
}

void CRichEditHost::TxSetFocus() { m_owner->SetFocus(); }

void CRichEditHost::TxSetCursor(HCURSOR hcur, WINBOOL) { ::SetCursor(hcur); }

WINBOOL CRichEditHost::TxScreenToClient(LPPOINT lppt) {
    HWND wnd = Window();
    if (!wnd || !ScreenToClient(wnd, lppt)) return FALSE;
    const POINT offset = ServicesOffset();
    lppt->x -= offset.x;
    lppt->y -= offset.y;
    return TRUE;
}

WINBOOL CRichEditHost::TxClientToScreen(LPPOINT lppt) {
    HWND wnd = Window();
    if (!wnd) return FALSE;
    const POINT offset = ServicesOffset();
    lppt->x += offset.x;
    lppt->y += offset.y;
    return ClientToScreen(wnd, lppt);
}

HRESULT CRichEditHost::TxActivate(LONG* plOldState) {
    if (plOldState) *plOldState = 0;
    return S_OK;
}

HRESULT CRichEditHost::TxDeactivate(LONG) { return S_OK; }

HRESULT CRichEditHost::TxGetClientRect(LPRECT prc) {
    *prc = ServicesRect();
    return S_OK;
}

HRESULT CRichEditHost::TxGetViewInset(LPRECT prc) {
    SetRectEmpty(prc);
    return S_OK;
}

HRESULT CRichEditHost::TxGetCharFormat(const CHARFORMATW** ppCF) {
    *ppCF = reinterpret_cast<const CHARFORMATW*>(&m_cf);
    return S_OK;
}

HRESULT CRichEditHost::TxGetParaFormat(const PARAFORMAT** ppPF) {
    *ppPF = reinterpret_cast<const PARAFORMAT*>(&m_pf);
    return S_OK;
}

COLORREF CRichEditHost::TxGetSysColor(int nIndex) { return GetSysColor(nIndex); }

HRESULT CRichEditHost::TxGetBackStyle(TXTBACKSTYLE* pstyle) {
    *pstyle = TXTBACK_TRANSPARENT;
    return S_OK;
}

HRESULT CRichEditHost::TxGetMaxLength(DWORD* plength) {
    *plength = m_owner->m_iLimitText > 0 ? DWORD(m_owner->m_iLimitText) : INFINITE;
    return S_OK;
}

HRESULT CRichEditHost::TxGetScrollBars(DWORD* pdwScrollBar) {
    DWORD bits = 0;
    if (m_owner->GetVerticalScrollBar()) bits |= WS_VSCROLL | ES_AUTOVSCROLL | ES_DISABLENOSCROLL;
    if (m_owner->GetHorizontalScrollBar()) bits |= WS_HSCROLL | ES_AUTOHSCROLL;
    if (!m_owner->m_bMultiLine || !m_owner->m_bWordWrap) bits |= ES_AUTOHSCROLL;
    if (m_owner->m_bMultiLine) bits |= ES_AUTOVSCROLL;
    *pdwScrollBar = bits;
    return S_OK;
}

HRESULT CRichEditHost::TxGetPasswordChar(TCHAR* pch) {
    *pch = m_fillMask ? L'*' : m_owner->m_chPassword;
    return S_OK;
}

HRESULT CRichEditHost::TxGetAcceleratorPos(LONG* pcp) {
    *pcp = -1;
    return S_OK;
}

HRESULT CRichEditHost::TxGetExtent(LPSIZEL) { return E_NOTIMPL; }

HRESULT CRichEditHost::OnTxCharFormatChange(const CHARFORMATW*) { return S_OK; }

HRESULT CRichEditHost::OnTxParaFormatChange(const PARAFORMAT*) { return S_OK; }

HRESULT CRichEditHost::TxGetPropertyBits(DWORD dwMask, DWORD* pdwBits) {
    DWORD bits = 0;
    if (m_owner->m_bRich) bits |= TXTBIT_RICHTEXT;
    if (m_owner->m_bMultiLine) bits |= TXTBIT_MULTILINE;
    if (m_owner->m_bReadOnly) bits |= TXTBIT_READONLY;
    if (m_owner->m_bPassword || m_fillMask) bits |= TXTBIT_USEPASSWORD;
    if (m_owner->m_bWordWrap) bits |= TXTBIT_WORDWRAP;
    bits |= TXTBIT_AUTOWORDSEL | TXTBIT_SAVESELECTION;
    *pdwBits = bits & dwMask;
    return S_OK;
}

HRESULT CRichEditHost::TxNotify(DWORD iNotify, void* pv) {
    m_owner->OnTxNotify(iNotify, pv);
    return S_OK;
}

HIMC CRichEditHost::TxImmGetContext() {
    HWND wnd = Window();
    return wnd ? ImmGetContext(wnd) : nullptr;
}

void CRichEditHost::TxImmReleaseContext(HIMC himc) {
    if (HWND wnd = Window()) ImmReleaseContext(wnd, himc);
}

HRESULT CRichEditHost::TxGetSelectionBarWidth(LONG* lSelBarWidth) {
    *lSelBarWidth = 0;
    return S_OK;
}

}  // namespace DuiLib
