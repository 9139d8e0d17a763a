// CRichEditUI: where the text sits, the frame, the text colour and the font.
#include "CRichEditUI.h"

#include <algorithm>
#include <cstring>

#include "CRichEditFallback.h"
#include "CRichEditHost.h"

namespace DuiLib {

namespace {

// What a manager font looks like now; a change means it was remade.
CDuiString FontSignature(const TFontInfo& font) {
    CDuiString s;
    s.Format(L"%s|%d|%d|%d%d%d", font.sFontName.GetData(), font.iSize, int(font.tm.tmHeight), int(font.bBold),
             int(font.bItalic), int(font.bUnderline));
    return s;
}

void SetFace(CHARFORMAT2W& cf, LPCTSTR face, LONG twips, bool bold, bool italic, bool underline) {
    lstrcpynW(cf.szFaceName, face, LF_FACESIZE);
    cf.yHeight = twips;
    // Only the style bits: a link or other effect the owner set stays.
    cf.dwEffects &= ~DWORD(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE);
    cf.dwEffects |= (bold ? CFE_BOLD : 0) | (italic ? CFE_ITALIC : 0) | (underline ? CFE_UNDERLINE : 0);
}

// Twips of a pixel height as the text services draw it: they turn twips
// into pixels at the screen's dots per inch. That is the system's, the same
// for the whole process: read once (each read is three calls to the window
// system, and every new rich edit applies its font).
LONG PixelsToTwips(int pixels) {
    static const int perInch = [] {
        HDC screen = ::GetDC(nullptr);
        const int read = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen) ::ReleaseDC(nullptr, screen);
        return read > 0 ? read : 96;
    }();
    return MulDiv(pixels, 1440, perInch);
}

}  // namespace

RECT CRichEditUI::GetTextArea() const {
    RECT inset = GetInset(true);
    RECT rc = {m_rcItem.left + inset.left, m_rcItem.top + inset.top, m_rcItem.right - inset.right,
               m_rcItem.bottom - inset.bottom};
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) rc.right -= m_pVerticalScrollBar->GetFixedWidth(true);
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible())
        rc.bottom -= m_pHorizontalScrollBar->GetFixedHeight(true);
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    return rc;
}

RECT CRichEditUI::GetTextRect() const {
    RECT rc = GetTextArea();
    rc.top += m_nVAlignOffset;
    if (rc.top > rc.bottom) rc.top = rc.bottom;
    return rc;
}

void CRichEditUI::SetTextVAlign(UINT uVAlign) {
    m_uTextVAlign = uVAlign == DT_VCENTER || uVAlign == DT_BOTTOM ? uVAlign : DT_TOP;
    UpdateVAlign();
    Invalidate();
}

void CRichEditUI::UpdateVAlign() {
    int offset = 0;
    if (m_pTwh && m_uTextVAlign != DT_TOP) {
        RECT area = GetTextArea();
        int room = area.bottom - area.top;
        int height = GetFitContentSize(area.right - area.left).cy;
        // A text taller than the control starts at the top, so it scrolls.
        if (height > 0 && height < room) offset = m_uTextVAlign == DT_VCENTER ? (room - height) / 2 : room - height;
    }
    if (offset == m_nVAlignOffset) return;
    m_nVAlignOffset = offset;
    ApplyTextRect();
    Invalidate();
}

UINT CRichEditUI::GetTextAlign() const {
    WORD a = m_pHost->ParaFormat().wAlignment;
    return a == PFA_CENTER ? DT_CENTER : a == PFA_RIGHT ? DT_RIGHT : DT_LEFT;
}

void CRichEditUI::SetTextAlign(UINT uAlign) {
    WORD alignment = uAlign == DT_CENTER ? PFA_CENTER : uAlign == DT_RIGHT ? PFA_RIGHT : PFA_LEFT;
    m_pHost->ParaFormat().wAlignment = alignment;
    if (!m_pTwh) return;
    m_pTwh->OnTxPropertyBitsChange(TXTBIT_PARAFORMATCHANGE, TXTBIT_PARAFORMATCHANGE);
    // The paragraphs already there take it too; the selection and the
    // modified flag stay as they were.
    LRESULT modified = 0, r = 0;
    m_pTwh->TxSendMessage(EM_GETMODIFY, 0, 0, &modified);
    CHARRANGE saved = {0, 0}, all = {0, -1};
    m_pTwh->TxSendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved), &r);
    m_pTwh->TxSendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all), &r);
    PARAFORMAT2 pf = {};
    pf.cbSize = sizeof(pf);
    pf.dwMask = PFM_ALIGNMENT;
    pf.wAlignment = alignment;
    m_pTwh->TxSendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf), &r);
    m_pTwh->TxSendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&saved), &r);
    m_pTwh->TxSendMessage(EM_SETMODIFY, modified, 0, &r);
    Invalidate();
}

void CRichEditUI::PaintOutline(HDC hDC) {
    bool highContrast = m_pManager && m_pManager->IsHighContrast();
    if (highContrast ? !m_bHighContrastShowBorder : !m_bOutline) return;
    DWORD colour = highContrast ? CHighContrastStateProvider::GetHighContrastColor(1)
                                : (m_bFocused && m_dwFocusBorderColor ? m_dwFocusBorderColor : m_dwBorderColor);
    if (colour) CRenderEngine::DrawRect(hDC, m_rcItem, Scale(1), colour);
}

void CRichEditUI::SetWantRichColor(bool b) {
    m_bWantRichColor = b;
    ForceTextColor();
}

void CRichEditUI::ForceTextColor() const {
    if (m_bWantRichColor || !m_pTwh) return;
    // Straight to the services: TxSendMessage would come back here.
    LRESULT modified = 0, undoable = 0, r = 0;
    m_pTwh->TxSendMessage(EM_GETMODIFY, 0, 0, &modified);
    m_pTwh->TxSendMessage(EM_CANUNDO, 0, 0, &undoable);
    CHARFORMAT2W cf = {};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_COLOR;  // effects 0: automatic colour off
    cf.crTextColor = m_pHost->CharFormat().crTextColor;
    m_pTwh->TxSendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf), &r);
    m_pTwh->TxSendMessage(EM_SETMODIFY, modified, 0, &r);
    // Nothing to undo before: the recolouring is not something to undo.
    if (!undoable) m_pTwh->TxSendMessage(EM_EMPTYUNDOBUFFER, 0, 0, &r);
}

HRESULT CRichEditUI::SendWithoutRichColor(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* plresult) const {
    // Each stays one step for undo: a paste brings plain text (it takes the
    // text colour around it) and a format keeps every part but its colour.
    // Rich text put in as a whole is recoloured after it.
    switch (msg) {
    case WM_PASTE:
    case EM_PASTESPECIAL:
        return m_pTwh->TxSendMessage(EM_PASTESPECIAL, CF_UNICODETEXT, 0, plresult);
    case EM_SETCHARFORMAT: {
        auto* given = reinterpret_cast<const CHARFORMAT2W*>(lparam);
        if (wparam == SCF_DEFAULT || !given || given->cbSize < sizeof(CHARFORMATW)) break;
        CHARFORMAT2W cf = {};
        memcpy(&cf, given, std::min<size_t>(given->cbSize, sizeof(cf)));
        cf.cbSize = sizeof(cf);
        cf.dwMask &= ~DWORD(CFM_COLOR);
        return m_pTwh->TxSendMessage(msg, wparam, reinterpret_cast<LPARAM>(&cf), plresult);
    }
    case EM_STREAMIN:
    case WM_SETTEXT:
    case EM_SETTEXTEX:
    case EM_REPLACESEL: {
        HRESULT hr = m_pTwh->TxSendMessage(msg, wparam, lparam, plresult);
        // Plain text takes the colour around it, already the text colour.
        auto* text = reinterpret_cast<const wchar_t*>(lparam);
        bool rich = msg == EM_STREAMIN ? (wparam & SF_RTF) != 0 : text && wcsncmp(text, L"{\\rtf", 5) == 0;
        if (msg == EM_SETTEXTEX) rich = true;  // the text may be in any code page
        if (rich) ForceTextColor();
        return hr;
    }
    default:
        break;
    }
    return m_pTwh->TxSendMessage(msg, wparam, lparam, plresult);
}

void CRichEditUI::ApplyHostCharFormat() {
    if (!m_pTwh) return;
    m_pTwh->OnTxPropertyBitsChange(TXTBIT_CHARFORMATCHANGE, TXTBIT_CHARFORMATCHANGE);
    RichEditSetDefaultFormat(m_pTwh, m_pHost->CharFormat());
}

void CRichEditUI::SetUseUIFonts(bool b) {
    m_bUseUIFonts = b;
    m_sAppliedFont.Empty();
    ApplyManagerFont();
}

void CRichEditUI::ApplyOwnFont() {
    CHARFORMAT2W& cf = m_pHost->CharFormat();
    SetFace(cf, m_sOwnFace, PixelsToTwips(Scale(m_nOwnSize)), (m_dwOwnEffects & CFE_BOLD) != 0, (m_dwOwnEffects & CFE_ITALIC) != 0,
            (m_dwOwnEffects & CFE_UNDERLINE) != 0);
    ApplyHostCharFormat();
    UpdateVAlign();
}

// The text colour goes with the font: the format reaches the services once
// (each time formats the whole text again).
void CRichEditUI::ApplyManagerFont() {
    if (m_bUseUIFonts && !m_pManager) return;
    CHARFORMAT2W& cf = m_pHost->CharFormat();
    cf.crTextColor = RGB((m_dwTextColor >> 16) & 255, (m_dwTextColor >> 8) & 255, m_dwTextColor & 255);
    if (!m_bUseUIFonts) {
        ApplyOwnFont();
    } else {
        m_sAppliedFont.Empty();  // asked for now: taken even when unchanged
        FollowManagerFont();
        // No font of that index: the colour alone.
        if (m_sAppliedFont.IsEmpty()) ApplyHostCharFormat();
    }
    ForceTextColor();
}

void CRichEditUI::FollowManagerFont() {
    if (!m_bUseUIFonts || !m_pManager) return;
    TFontInfo* font = m_pManager->GetFontInfo(m_iFont);
    if (!font) return;
    CDuiString signature = FontSignature(*font);
    if (signature == m_sAppliedFont) return;
    m_sAppliedFont = signature;
    // The font's character height (the manager already scaled the font).
    LONG twips = PixelsToTwips(font->tm.tmHeight > 0 ? font->tm.tmHeight - font->tm.tmInternalLeading : Scale(font->iSize));
    SetFace(m_pHost->CharFormat(), font->sFontName, twips, font->bBold, font->bItalic, font->bUnderline);
    ApplyHostCharFormat();
    UpdateVAlign();
}

}  // namespace DuiLib
