#include "controls/CSmallLayoutControls.h"

#include <gdiplus.h>

#include <cwchar>

#include "utils/UIFileUtils.h"

bool IsEqualNoCase(const wchar_t* a, const wchar_t* b) {
    return _wcsicmp(a ? a : L"", b ? b : L"") == 0;
}

// ---- CTunedTextUI

UINT CTunedTextUI::GetControlFlags() const {
    UINT flags = CControlUI::GetControlFlags();
    if (IsEnabled() && m_nLinks >= 1) flags |= UIFLAG_SETCURSOR | (IsTabStop() ? UIFLAG_TABSTOP : 0);
    return flags;
}

SIZE CTunedTextUI::EstimateSize(SIZE szAvailable, bool bScaled) {
    if (!m_pManager) return {0, 0};
    const int fixedWidth = GetFixedWidth(true), fixedHeight = GetFixedHeight(true);
    SIZE size = {fixedWidth, fixedHeight};
    if (fixedWidth <= 0 || fixedHeight <= 0) {
        const RECT padding = GetTextPadding(true);
        const int available = bScaled ? szAvailable.cx : Scale(szAvailable.cx);
        const int width = available > fixedWidth ? available : fixedWidth;
        RECT rc = {padding.left, 0, width - padding.right, 9999};
        const UINT style = m_uTextStyle | DT_CALCRECT;
        if (m_bShowHtml) {
            int links = 0;
            DuiLib::CRenderEngine::DrawHtmlText(m_pManager->GetPaintDC(), m_pManager, rc, m_sText, m_dwTextColor,
                                                nullptr, nullptr, links, m_iFont, style);
        } else {
            DuiLib::CRenderEngine::DrawText(m_pManager->GetPaintDC(), m_pManager, rc, m_sText, m_dwTextColor, m_iFont,
                                            style);
        }
        size.cx = rc.right - rc.left + padding.left + padding.right;
        size.cy = fixedHeight > 0 ? fixedHeight : rc.bottom - rc.top + padding.top + padding.bottom;
    }
    if (!bScaled) {
        const UINT scale = GetScaleFactor() ? GetScaleFactor() : 100;
        size.cx = ::MulDiv(size.cx, 100, static_cast<int>(scale));
        size.cy = ::MulDiv(size.cy, 100, static_cast<int>(scale));
    }
    return size;
}

void CTunedTextUI::SetText(LPCTSTR pstrText) {
    CTextUI::SetText(pstrText);
    if (!(m_uTextStyle & DT_SINGLELINE)) return;
    SetFixedWidth(0);
    SetFixedHeight(0);
    const SIZE size = EstimateSize({9999, 9999}, true);
    SetFixedWidth(size.cx, false);
    SetFixedHeight(size.cy, false);
}

// ---- CUpTailVertiaclLayoutUI

void CUpTailVertiaclLayoutUI::GetTailSpan(int width, int& left, int& right) const {
    const int tail = Scale(m_rcTail.right - m_rcTail.left);
    left = static_cast<int>(static_cast<float>(width - tail) * m_fTailPosition);
    right = left + tail;
}

void CUpTailVertiaclLayoutUI::DoPaint(HDC hDC, const RECT& rcPaint) {
    if (!m_pManager) return;
    const DuiLib::TImageInfo* image = m_strImage.IsEmpty() ? nullptr : m_pManager->GetImageEx(m_strImage, L"QPIMGRES");
    if (image && image->hBitmap) {
        const int width = m_rcItem.right - m_rcItem.left, height = m_rcItem.bottom - m_rcItem.top;
        int w1 = 0, w2 = 0;
        GetTailSpan(width, w1, w2);
        const int x = m_rcItem.left, y = m_rcItem.top;
        const int tailLeft = Scale(m_rcTail.left), tailRight = Scale(m_rcTail.right);
        const RECT corners = {Scale(m_rcCorners.left), Scale(m_rcCorners.top), Scale(m_rcCorners.right),
                              Scale(m_rcCorners.bottom)};
        struct Slice {
            RECT source, dest, corners;
        } slices[3] = {
            {{0, 0, tailLeft, image->nY}, {x, y, x + w1, y + height}, {corners.left, corners.top, 0, corners.bottom}},
            {{tailLeft, 0, tailRight, image->nY}, {x + w1, y, x + w2, y + height}, {0, corners.top, 0, corners.bottom}},
            {{tailRight, 0, image->nX, image->nY},
             {x + w2, y, x + width, y + height},
             {0, corners.top, corners.right, corners.bottom}},
        };
        for (const Slice& s : slices)
            DuiLib::CRenderEngine::DrawImage(hDC, image->hBitmap, s.dest, rcPaint, s.source, s.corners, true);
    }
    CVerticalLayoutUI::DoPaint(hDC, rcPaint);
}

// ---- CVerticalSideBarUI

void CVerticalSideBarUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (wcscmp(pstrName, L"bar_width") == 0) {
        m_nBarWidth = static_cast<int>(wcstol(pstrValue, nullptr, 10));
        SetFixedWidth(m_nBarWidth);
        Invalidate();
    } else if (wcscmp(pstrName, L"bar_color") == 0) {
        if (*pstrValue == L'#') ++pstrValue;
        m_dwBarColor = static_cast<DWORD>(wcstoul(pstrValue, nullptr, 16));
        Invalidate();
    } else {
        CControlUI::SetAttribute(pstrName, pstrValue);
    }
}

void CVerticalSideBarUI::SetBarColor(DWORD argb) {
    m_dwBarColor = argb;
    Invalidate();
}

void CVerticalSideBarUI::PaintStatusImage(HDC hDC) {
    EnsureGdiplusStarted();
    Gdiplus::Graphics graphics(hDC);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    const DWORD colour = IsHighContrastOn() ? GetHighContrastColor(8) : m_dwBarColor;
    const float width = m_nBarWidth > 0 ? static_cast<float>(Scale(m_nBarWidth)) : 1.0f;
    Gdiplus::Pen pen(Gdiplus::Color(colour), width);
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    const float x = static_cast<float>(m_rcItem.left + m_rcItem.right) / 2;
    graphics.DrawLine(&pen, x, static_cast<float>(m_rcItem.top) + width / 2, x,
                      static_cast<float>(m_rcItem.bottom) - width / 2);
}

// ---- CPhotoWallElementUI

LPVOID CPhotoWallElementUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"PhotoWallElement") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CPhotoWallElementUI::SetPicture(LPCTSTR fileName) {
    m_strFile = fileName ? fileName : L"";
    if (m_strFile.IsEmpty()) {
        SetBkImage(L"");
        return;
    }
    const DuiLib::TImageInfo* image = m_pManager ? m_pManager->GetImageEx(m_strFile) : nullptr;
    if (!image) return;
    const int iw = image->nX, ih = image->nY;
    m_fRatio = ih ? static_cast<float>(iw) / static_cast<float>(ih) : 1.0f;
    const int W = m_rcItem.right - m_rcItem.left, H = m_rcItem.bottom - m_rcItem.top;
    if (W <= 0 || H <= 0) return;
    RECT dest = {0, 0, 0, H};
    float s = 1.0f;
    if (ih < H) {
        dest.top = (H - ih) / 2;
        dest.bottom = (H + ih) / 2;
    } else {
        s = static_cast<float>(ih) / static_cast<float>(H);
    }
    const int sw = static_cast<int>(static_cast<float>(iw) / s);
    RECT source = {0, 0, iw, ih};
    if (sw < W) {
        dest.left = (W - sw) / 2;
        dest.right = (W + sw) / 2;
    } else {
        source.left = static_cast<int>(s * static_cast<float>((sw - W) / 2));
        source.right = static_cast<int>(s * static_cast<float>((W + sw) / 2));
        dest.right = W;
    }
    DuiLib::CDuiString bk;
    bk.Format(L"file='%s' source='%d,%d,%d,%d' dest='%d,%d,%d,%d' antialiasing='false' ", m_strFile.GetData(),
              source.left, 0, source.right, ih, dest.left, dest.top, dest.right, dest.bottom);
    SetBkImage(bk);
    Invalidate();
}
