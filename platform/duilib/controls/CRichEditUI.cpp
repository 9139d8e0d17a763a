#include "CRichEditUI.h"
#include "core/UIParse.h"

#include "CListInfoAttributes.h"
#include "CRichEditFallback.h"
#include "CRichEditHost.h"
#include "UISameName.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"RichEdit", CRichEditUI)

namespace {
long g_maskedTextReads = 0;

// Messages that hand the edit's characters out.
bool HandsOutText(UINT msg) {
    switch (msg) {
    case WM_GETTEXT:
    case EM_GETTEXTEX:
    case EM_GETTEXTRANGE:
    case EM_GETSELTEXT:
    case EM_GETLINE:
    case EM_STREAMOUT:
    case WM_COPY:
    case WM_CUT:
        return true;
    default:
        return false;
    }
}
}  // namespace

long CRichEditUI::GetMaskedTextReads() { return g_maskedTextReads; }

CRichEditUI::CRichEditUI() : m_pHost(new CRichEditHost(this)) {
    m_pTwh = m_pHost->CreateServices();
    if (m_pTwh) {
        RECT rc = GetTextRect();
        m_pHost->TakeTextRect(rc);
        m_pTwh->OnTxInPlaceActivate(&rc);
        m_bActive = true;
        SetEventMask(m_dwEventMask);
    }
}

CRichEditUI::~CRichEditUI() {
    if (m_pHost) m_pHost->DropCaret();
    if (m_pTwh) {
        m_pTwh->OnTxInPlaceDeactivate();
        m_pTwh->Release();
        m_pTwh = nullptr;
    }
}

LPCTSTR CRichEditUI::GetClass() const { return L"RichEditUI"; }

LPVOID CRichEditUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"RichEdit")) return this;
    return CContainerUI::GetInterface(pstrName);
}

UINT CRichEditUI::GetControlFlags() const {
    if (!IsEnabled()) return CControlUI::GetControlFlags();
    return UIFLAG_SETCURSOR | UIFLAG_TABSTOP | (m_bWantReturn ? UIFLAG_WANTRETURN : 0);
}

HRESULT CRichEditUI::TxSendMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* plresult) const {
    LRESULT dummy = 0;
    if (!plresult) plresult = &dummy;
    *plresult = 0;
    if (!m_pTwh) return E_FAIL;
    if (m_nFillDepth > 0 && HandsOutText(msg)) ++g_maskedTextReads;
    // The services' caret requests during the message reach the system once.
    // A control gone during its own message takes its host with it.
    struct CaretBatch {
        CRichEditHost* host;
        std::weak_ptr<int> alive;
        CaretBatch(CRichEditHost* h, std::weak_ptr<int> life) : host(h), alive(std::move(life)) {
            host->BeginCaretBatch();
        }
        ~CaretBatch() {
            if (!alive.expired()) host->EndCaretBatch();
        }
    } batch(m_pHost.get(), GetLifeToken());
    if (!m_bWantRichColor) return SendWithoutRichColor(msg, wparam, lparam, plresult);
    return m_pTwh->TxSendMessage(msg, wparam, lparam, plresult);
}

void CRichEditUI::OnTxNotify(DWORD iNotify, void* pv) {
    if (!m_pManager) return;
    switch (iNotify) {
    case EN_CHANGE:
        m_pManager->SendNotify(this, DUI_MSGTYPE_TEXTCHANGED);
        break;
    case EN_LINK: {
        ENLINK* link = static_cast<ENLINK*>(pv);
        if (link && link->msg == WM_LBUTTONUP) {
            std::weak_ptr<int> alive = GetLifeToken();
            m_pManager->SendNotify(this, DUI_MSGTYPE_LINK, WPARAM(link->chrg.cpMin), LPARAM(link->chrg.cpMax));
            if (!alive.expired() && m_pManager)
                m_pManager->SendNotify(this, L"richedit_link", WPARAM(link->chrg.cpMin), LPARAM(link->chrg.cpMax));
        }
        break;
    }
    case EN_SELCHANGE: {
        // "richedit_selchange" (ENM_SELCHANGE): wParam/lParam = the new
        // selection, so owners can follow the caret. "selectchanged" follows
        // with the same values for owners that watch the generic name (a
        // compose box's controller); it is skipped when the first handler
        // destroyed the edit.
        const SELCHANGE* change = static_cast<const SELCHANGE*>(pv);
        if (change) {
            std::weak_ptr<int> alive = GetLifeToken();
            m_pManager->SendNotify(this, L"richedit_selchange", WPARAM(change->chrg.cpMin), LPARAM(change->chrg.cpMax));
            if (!alive.expired() && m_pManager)
                m_pManager->SendNotify(this, DUI_MSGTYPE_SELECTCHANGED, WPARAM(change->chrg.cpMin),
                                       LPARAM(change->chrg.cpMax));
        }
        break;
    }
    case EN_REQUESTRESIZE: {
        RECT text = GetTextRect();
        m_lReportedHeight = GetFitContentSize(text.right - text.left).cy;
        m_pManager->SendNotify(this, L"richeditreqsize", 0, reinterpret_cast<LPARAM>(pv));
        break;
    }
    default:
        break;
    }
}

void CRichEditUI::PropertyChanged(DWORD bit, bool on) {
    if (m_pTwh) m_pTwh->OnTxPropertyBitsChange(bit, on ? bit : 0);
    Invalidate();
}

void CRichEditUI::SetMultiLine(bool b) {
    m_bMultiLine = b;
    PropertyChanged(TXTBIT_MULTILINE, b);
}

void CRichEditUI::SetRich(bool b) {
    m_bRich = b;
    PropertyChanged(TXTBIT_RICHTEXT, b);
}

void CRichEditUI::SetReadOnly(bool b) {
    m_bReadOnly = b;
    PropertyChanged(TXTBIT_READONLY, b);
}

void CRichEditUI::SetWordWrap(bool b) {
    m_bWordWrap = b;
    PropertyChanged(TXTBIT_WORDWRAP, b);
}

void CRichEditUI::SetPasswordMode(bool b) {
    m_bPassword = b;
    PropertyChanged(TXTBIT_USEPASSWORD, b || m_nFillDepth > 0);
}

void CRichEditUI::SetPasswordChar(TCHAR ch) {
    m_chPassword = ch;
    if (m_bPassword) PropertyChanged(TXTBIT_USEPASSWORD, true);
}

void CRichEditUI::SetLimitText(int iChars) {
    m_iLimitText = iChars;
    TxSendMessage(EM_EXLIMITTEXT, 0, iChars > 0 ? iChars : 0, nullptr);
}

DWORD CRichEditUI::GetEventMask() const {
    LRESULT r = 0;
    TxSendMessage(EM_GETEVENTMASK, 0, 0, &r);
    return m_pTwh ? DWORD(r) : m_dwEventMask;
}

DWORD CRichEditUI::SetEventMask(DWORD dwEventMask) {
    DWORD old = m_dwEventMask;
    m_dwEventMask = dwEventMask;
    TxSendMessage(EM_SETEVENTMASK, 0, dwEventMask, nullptr);
    return old;
}

namespace {
// "0x4000001", "67108865" or "ENM_CHANGE|ENM_LINK"; false when a part is
// neither a number nor a known name.
bool ParseEventMask(LPCTSTR value, DWORD& mask) {
    static const struct { LPCTSTR name; DWORD bit; } kNames[] = {
        {L"ENM_CHANGE", ENM_CHANGE}, {L"ENM_UPDATE", ENM_UPDATE}, {L"ENM_SCROLL", ENM_SCROLL},
        {L"ENM_KEYEVENTS", ENM_KEYEVENTS}, {L"ENM_MOUSEEVENTS", ENM_MOUSEEVENTS},
        {L"ENM_REQUESTRESIZE", ENM_REQUESTRESIZE}, {L"ENM_SELCHANGE", ENM_SELCHANGE},
        {L"ENM_DROPFILES", ENM_DROPFILES}, {L"ENM_PROTECTED", ENM_PROTECTED}, {L"ENM_LINK", ENM_LINK},
        {L"ENM_DRAGDROPDONE", ENM_DRAGDROPDONE}, {L"ENM_SCROLLEVENTS", ENM_SCROLLEVENTS},
    };
    mask = 0;
    std::wstring text(value ? value : L"");
    size_t start = 0;
    do {
        size_t bar = text.find(L'|', start);
        std::wstring part = text.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start);
        part.erase(0, part.find_first_not_of(L' '));
        part.erase(part.find_last_not_of(L' ') + 1);
        wchar_t* end = nullptr;
        DWORD bits = part.empty() ? 0 : DWORD(wcstoul(part.c_str(), &end, 0));
        if (part.empty() || *end) {
            bits = 0;
            for (const auto& n : kNames)
                if (UIParse::SameName(part.c_str(), n.name)) bits = n.bit;
            if (!bits) return false;
        }
        mask |= bits;
        start = bar == std::wstring::npos ? bar : bar + 1;
    } while (start != std::wstring::npos);
    return true;
}
// "center", "left,singleline", "bottom": the last word that places the
// text on the asked axis; false when there is none.
bool ParseTextAlign(LPCTSTR value, bool vertical, UINT& align) {
    static const struct { LPCTSTR name; bool vertical; UINT flag; } kWords[] = {
        {L"left", false, DT_LEFT},  {L"center", false, DT_CENTER}, {L"right", false, DT_RIGHT},
        {L"top", true, DT_TOP},     {L"center", true, DT_VCENTER}, {L"vcenter", true, DT_VCENTER},
        {L"bottom", true, DT_BOTTOM},
    };
    std::wstring text(value ? value : L"");
    bool found = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(L", |", start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring word = text.substr(start, end - start);
        for (const auto& w : kWords)
            if (w.vertical == vertical && UIParse::SameName(word.c_str(), w.name)) {
                align = w.flag;
                found = true;
            }
        start = end + 1;
    }
    return found;
}
}  // namespace

bool CRichEditUI::GetAutoURLDetect() const {
    LRESULT r = 0;
    TxSendMessage(EM_GETAUTOURLDETECT, 0, 0, &r);
    return r != 0;
}

bool CRichEditUI::SetAutoURLDetect(bool bAutoDetect) {
    LRESULT r = 1;
    TxSendMessage(EM_AUTOURLDETECT, bAutoDetect ? 1 : 0, 0, &r);
    return r == 0;
}

void CRichEditUI::SetFont(int index) {
    m_iFont = index;
    ApplyManagerFont();
}

void CRichEditUI::SetFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic) {
    m_sOwnFace = pStrFontName ? pStrFontName : L"Tahoma";
    m_nOwnSize = nSize;
    m_dwOwnEffects = (bBold ? CFE_BOLD : 0) | (bItalic ? CFE_ITALIC : 0) | (bUnderline ? CFE_UNDERLINE : 0);
    ApplyOwnFont();
}

void CRichEditUI::SetTextColor(DWORD dwTextColor) {
    m_dwTextColor = dwTextColor;
    m_pHost->CharFormat().crTextColor = RGB((dwTextColor >> 16) & 255, (dwTextColor >> 8) & 255, dwTextColor & 255);
    ApplyHostCharFormat();
    ForceTextColor();
}

void CRichEditUI::SetPromptText(LPCTSTR text) {
    m_sPrompt = text ? text : L"";
    Invalidate();
}

void CRichEditUI::DoInit() {
    if (m_bUseUIFonts && !m_sAppliedFont.IsEmpty()) FollowManagerFont();
    else ApplyManagerFont();
    SetEventMask(m_dwEventMask);
}

// An edit attached again (one kept in a pool, lent to measure a row) keeps
// the manager's font it took before: applying it anew formats the whole
// text again, which costs as much as the text's layout. A manager whose
// font differs still gives it.
void CRichEditUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
    // Taken out of its window (a pooled edit given back): its caret goes.
    if (m_pHost && pManager != m_pManager) m_pHost->DropCaret();
    CContainerUI::SetManager(pManager, pParent, bInit);
    if (m_bUseUIFonts && !m_sAppliedFont.IsEmpty()) FollowManagerFont();
    else ApplyManagerFont();
}

void CRichEditUI::SetEnabled(bool bEnable) {
    CContainerUI::SetEnabled(bEnable);
    PropertyChanged(TXTBIT_READONLY, m_bReadOnly || !bEnable);
}

void CRichEditUI::SetPos(RECT rc, bool bNeedInvalidate) {
    CControlUI::SetPos(rc, bNeedInvalidate);
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) {
        int w = m_pVerticalScrollBar->GetFixedWidth(true);
        m_pVerticalScrollBar->SetPos({rc.right - w, rc.top, rc.right, rc.bottom}, false);
    }
    // Children (a button floating over the text) sit as in any container.
    PlaceChildren();
    ApplyTextRect();
    FollowManagerFont();
    UpdateVAlign();
    SyncScrollBars();
    if (m_pHost) m_pHost->FollowCaret();
}

// Moved, not resized: the services learn where the text is now (which
// wraps the whole text again), unless moves keep their layout.
void CRichEditUI::Move(SIZE szOffset, bool bNeedInvalidate) {
    CContainerUI::Move(szOffset, bNeedInvalidate);
    if (!m_pTwh) return;
    RECT text = GetTextRect();
    if (m_pHost->TakeTextRect(text)) {
        m_pTwh->OnTxInPlaceActivate(&text);
        m_pHost->TakeWrapSize(text);
    }
    m_pHost->FollowCaret();
}

void CRichEditUI::SetMoveKeepsLayout(bool bKeep) {
    if (m_pHost) m_pHost->SetMoveKeepsLayout(bKeep);
}

POINT CRichEditUI::ToServices(POINT pt) const {
    const POINT offset = m_pHost ? m_pHost->ServicesOffset() : POINT{0, 0};
    return {pt.x - offset.x, pt.y - offset.y};
}

// Wrapping the text again costs as much as filling it: only a new size of
// the text rectangle asks for it (a list row laid out where it was, or
// moved, keeps its lines).
void CRichEditUI::ApplyTextRect() {
    if (!m_pTwh) return;
    RECT text = GetTextRect();
    // Laid out again where it stands, it keeps its lines.
    if (!m_pHost->TakeTextRect(text)) return;
    // One notice: the services take the rectangle and wrap the text for it
    // (a second notice of the same rectangle wrapped it all again).
    m_pTwh->OnTxInPlaceActivate(&text);
    m_pHost->TakeWrapSize(text);
}

SIZE CRichEditUI::EstimateSize(SIZE szAvailable, bool bScaled) {
    return CControlUI::EstimateSize(szAvailable, bScaled);
}

void CRichEditUI::SyncScrollBars() {
    if (!m_pTwh || !m_pVerticalScrollBar || m_bSyncingScroll) return;
    LONG min = 0, max = 0, pos = 0, page = 0;
    WINBOOL enabled = FALSE;
    if (FAILED(m_pTwh->TxGetVScroll(&min, &max, &pos, &page, &enabled))) return;
    int range = int(max - min - page);
    if (range < 0 || !enabled) range = 0;
    m_bSyncingScroll = true;
    bool wasVisible = m_pVerticalScrollBar->IsVisible();
    m_pVerticalScrollBar->SetScrollRange(range);
    m_pVerticalScrollBar->SetVisible(range > 0);
    m_pVerticalScrollBar->SetScrollPos(pos);
    m_bSyncingScroll = false;
    if (wasVisible != (range > 0)) NeedUpdate();
}

void CRichEditUI::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal) {
    CContainerUI::EnableScrollBar(bEnableVertical, bEnableHorizontal);
    // The services ask which bars exist only when told they changed.
    if (m_pTwh) m_pTwh->OnTxPropertyBitsChange(TXTBIT_SCROLLBARCHANGE, TXTBIT_SCROLLBARCHANGE);
    SyncScrollBars();
}

void CRichEditUI::SetScrollPos(SIZE szPos, bool bMsg) {
    if (m_bSyncingScroll) return;
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible())
        TxSendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, szPos.cy), 0, nullptr);
    (void)bMsg;
    SyncScrollBars();
}

void CRichEditUI::PaintStatusImage(HDC hDC) {
    LPCTSTR image = m_sNormalImage;
    if (IsFocused() && !m_sFocusedImage.IsEmpty()) image = m_sFocusedImage;
    else if (m_bHot && !m_sHotImage.IsEmpty()) image = m_sHotImage;
    if (image && *image) DrawImage(hDC, image);
}

void CRichEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    bool on = ParseListBool(pstrValue);
    if (SameName(pstrName, L"vscrollbar")) EnableScrollBar(on, GetHorizontalScrollBar() != nullptr);
    else if (SameName(pstrName, L"autovscroll") || SameName(pstrName, L"autohscroll")) {}
    else if (SameName(pstrName, L"multiline")) SetMultiLine(on);
    else if (SameName(pstrName, L"wanttab")) SetWantTab(on);
    else if (SameName(pstrName, L"wantreturn")) SetWantReturn(on);
    else if (SameName(pstrName, L"wantctrlreturn")) SetWantCtrlReturn(on);
    else if (SameName(pstrName, L"rich")) SetRich(on);
    else if (SameName(pstrName, L"readonly")) SetReadOnly(on);
    else if (SameName(pstrName, L"wordwrap")) SetWordWrap(on);
    else if (SameName(pstrName, L"password")) SetPasswordMode(on);
    else if (SameName(pstrName, L"maxchar")) SetLimitText(_wtoi(pstrValue));
    else if (SameName(pstrName, L"font")) SetFont(_wtoi(pstrValue));
    else if (SameName(pstrName, L"textcolor")) SetTextColor(ParseListColor(pstrValue));
    else if (SameName(pstrName, L"prompttext")) SetPromptText(pstrValue);
    else if (SameName(pstrName, L"promptcolor")) SetPromptColor(ParseListColor(pstrValue));
    else if (SameName(pstrName, L"promptalign")) m_sPromptAlign = pstrValue;
    else if (SameName(pstrName, L"normalimage")) { m_sNormalImage = pstrValue; Invalidate(); }
    else if (SameName(pstrName, L"hotimage")) { m_sHotImage = pstrValue; Invalidate(); }
    else if (SameName(pstrName, L"focusedimage")) { m_sFocusedImage = pstrValue; Invalidate(); }
    else if (SameName(pstrName, L"text")) SetText(pstrValue);
    else if (SameName(pstrName, L"valign")) {
        UINT v = 0;
        if (ParseTextAlign(pstrValue, true, v)) SetTextVAlign(v);
        else DuiTrace(L"valign '%s' is none of top, center, bottom: ignored", pstrValue);
    } else if (SameName(pstrName, L"align")) {
        UINT h = 0;
        if (ParseTextAlign(pstrValue, false, h)) SetTextAlign(h);
        else DuiTrace(L"align '%s' is none of left, center, right: ignored", pstrValue);
    } else if (SameName(pstrName, L"outline")) SetOutline(on);
    else if (SameName(pstrName, L"highcontrast_showborder")) SetHighContrastShowBorder(on);
    else if (SameName(pstrName, L"wantrichcolor")) SetWantRichColor(on);
    else if (SameName(pstrName, L"use_uifonts")) SetUseUIFonts(on);
    else if (SameName(pstrName, L"eventmask")) {
        DWORD mask = 0;
        if (ParseEventMask(pstrValue, mask)) SetEventMask(mask);
        else DuiTrace(L"eventmask '%s' is neither a number nor ENM_ names: ignored", pstrValue);
    } else CContainerUI::SetAttribute(pstrName, pstrValue);
}

}  // namespace DuiLib

namespace DuiLib {

void CRichEditUI::OnContentChanged() {
    RichEditFollowContentHeight(*this, m_lReportedHeight);
    UpdateVAlign();
}

}  // namespace DuiLib
