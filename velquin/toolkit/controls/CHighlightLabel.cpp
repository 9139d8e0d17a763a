#include "controls/CHighlightLabel.h"

#include <gdiplus.h>

#include <cwchar>
#include <cwctype>
#include <string>

#include "richedit/CRichEditUIEx.h"

namespace {

std::wstring Lower(const wchar_t* text) {
    std::wstring out = text ? text : L"";
    for (auto& c : out) c = static_cast<wchar_t>(towlower(c));
    return out;
}

// Right edge of the first `count` characters drawn in `box` with `style`.
LONG MeasuredRight(HDC dc, const wchar_t* text, int count, RECT box, UINT style) {
    if (count <= 0) return box.left;
    ::DrawTextW(dc, text, count, &box, style | DT_CALCRECT | DT_NOPREFIX);
    return box.right;
}

}  // namespace

LPCTSTR CHighlightLabel::GetClass() const {
    return L"HighlightLabelUI";
}

LPVOID CHighlightLabel::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"HighlightLabel") == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

void CHighlightLabel::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (wcscmp(pstrName, L"hightlightcolor") == 0) {
        DWORD colour = colour_;
        if (ParseArgbColour(pstrValue, colour) && colour != colour_) {
            colour_ = colour;
            Invalidate();
        }
    } else if (wcscmp(pstrName, L"useround") == 0) {
        rounded_ = pstrValue && wcscmp(pstrValue, L"true") == 0;
    }
    CLabelUI::SetAttribute(pstrName, pstrValue);
}

void CHighlightLabel::SetHighlightText(LPCTSTR keyword) {
    const DuiLib::CDuiString next = keyword ? keyword : L"";
    if (next == keyword_) return;
    keyword_ = next;
    FindMatches();
    Invalidate();
}

void CHighlightLabel::SetText(LPCTSTR pstrText) {
    CLabelUI::SetText(pstrText);
    FindMatches();
}

void CHighlightLabel::FindMatches() {
    matches_.clear();
    const std::wstring word = Lower(keyword_), text = Lower(m_sText);
    if (word.empty()) return;
    for (size_t at = text.find(word); at != std::wstring::npos; at = text.find(word, at + word.size()))
        matches_.push_back(static_cast<int>(at));
}

void CHighlightLabel::PaintText(HDC hDC) {
    bands_.clear();
    if (m_bShowHtml || !m_pManager || matches_.empty() || m_sText.IsEmpty()) {
        CLabelUI::PaintText(hDC);
        return;
    }
    const RECT padding = GetTextPadding(true);
    RECT box = {m_rcItem.left + padding.left, m_rcItem.top + padding.top, m_rcItem.right - padding.right,
                m_rcItem.bottom - padding.bottom};
    HGDIOBJ old = ::SelectObject(hDC, m_pManager->GetFont(m_iFont));
    RECT measured = box;
    ::DrawTextW(hDC, m_sText, -1, &measured, m_uTextStyle | DT_CALCRECT | DT_NOPREFIX);
    DuiLib::TFontInfo* font = m_pManager->GetFontInfo(m_iFont);
    const int lineHeight = static_cast<int>(Scale(font ? font->iSize : 12) * 1.2 + 0.5);
    const int bandBottom = measured.bottom, bandTop = bandBottom - lineHeight;
    const int length = static_cast<int>(wcslen(keyword_));
    const int textLength = m_sText.GetLength();
    for (int position : matches_) {
        // Measuring never reads past the text.
        if (position + length > textLength) break;
        const LONG left = position == 0 ? box.left : MeasuredRight(hDC, m_sText, position, box, m_uTextStyle);
        const LONG right = MeasuredRight(hDC, m_sText, position + length, box, m_uTextStyle);
        if (left >= right) break;
        bands_.push_back({left, bandTop, right, bandBottom});
    }
    ::SelectObject(hDC, old);
    for (const RECT& band : bands_) {
        if (rounded_) {
            Gdiplus::Graphics graphics(hDC);
            graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
            Gdiplus::GraphicsPath path;
            const Gdiplus::REAL x = static_cast<Gdiplus::REAL>(band.left), y = static_cast<Gdiplus::REAL>(band.top);
            const Gdiplus::REAL w = static_cast<Gdiplus::REAL>(band.right - band.left);
            const Gdiplus::REAL h = static_cast<Gdiplus::REAL>(band.bottom - band.top);
            const Gdiplus::REAL d = 6;  // corners of radius 3
            path.AddArc(x, y, d, d, 180.0f, 90.0f);
            path.AddArc(x + w - d, y, d, d, 270.0f, 90.0f);
            path.AddArc(x + w - d, y + h - d, d, d, 0.0f, 90.0f);
            path.AddArc(x, y + h - d, d, d, 90.0f, 90.0f);
            path.CloseFigure();
            Gdiplus::SolidBrush brush{Gdiplus::Color(colour_)};
            graphics.FillPath(&brush, &path);
        } else {
            HBRUSH brush = ::CreateSolidBrush(RGB((colour_ >> 16) & 0xFF, (colour_ >> 8) & 0xFF, colour_ & 0xFF));
            ::FillRect(hDC, &band, brush);
            ::DeleteObject(brush);
        }
    }
    CLabelUI::PaintText(hDC);
}
