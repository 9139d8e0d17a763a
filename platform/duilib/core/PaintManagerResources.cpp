#include "UIlib.h"
#include "core/PaintManagerInternal.h"

namespace DuiLib {

TFontInfo* CPaintManagerUI::MakeFont(TFontInfo& info)
{
    if (info.hFont) ::DeleteObject(info.hFont);
    LOGFONT lf = {};
    lstrcpynW(lf.lfFaceName, info.sFontName, LF_FACESIZE);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = -ScalePixel(info.iSize);
    lf.lfWeight = info.bBold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = info.bUnderline;
    lf.lfItalic = info.bItalic;
    lf.lfQuality = CLEARTYPE_QUALITY;
    info.hFont = ::CreateFontIndirect(&lf);
    info.tm = TEXTMETRIC{};
    if (info.hFont && m_hDcPaint) {
        HGDIOBJ old = ::SelectObject(m_hDcPaint, info.hFont);
        ::GetTextMetrics(m_hDcPaint, &info.tm);
        ::SelectObject(m_hDcPaint, old);
    }
    return &info;
}

void CPaintManagerUI::RebuildFonts()
{
    MakeFont(m_defaultFont);
    for (auto& f : m_fonts) MakeFont(f.second);
}

TFontInfo* CPaintManagerUI::GetDefaultFontInfo()
{
    if (!m_defaultFont.hFont) MakeFont(m_defaultFont);
    return &m_defaultFont;
}

void CPaintManagerUI::SetDefaultFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    m_defaultFont.sFontName = pStrFontName;
    m_defaultFont.iSize = nSize;
    m_defaultFont.bBold = bBold;
    m_defaultFont.bUnderline = bUnderline;
    m_defaultFont.bItalic = bItalic;
    MakeFont(m_defaultFont);
}

HFONT CPaintManagerUI::AddFont(int id, LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    if (id < 0) id = m_fonts.empty() ? 0 : m_fonts.rbegin()->first + 1;
    TFontInfo& info = m_fonts[id];
    info.sFontName = pStrFontName;
    info.iSize = nSize;
    info.bBold = bBold;
    info.bUnderline = bUnderline;
    info.bItalic = bItalic;
    return MakeFont(info)->hFont;
}

HFONT CPaintManagerUI::GetFont(int id)
{
    return GetFontInfo(id)->hFont;
}

TFontInfo* CPaintManagerUI::GetFontInfo(int id)
{
    auto it = m_fonts.find(id);
    if (it == m_fonts.end()) return GetDefaultFontInfo();
    if (!it->second.hFont) MakeFont(it->second);
    return &it->second;
}

int CPaintManagerUI::GetFontIndex(HFONT hFont) const
{
    for (auto& f : m_fonts)
        if (f.second.hFont == hFont) return f.first;
    return -1;
}

void CPaintManagerUI::RemoveAllFonts()
{
    for (auto& f : m_fonts)
        if (f.second.hFont) ::DeleteObject(f.second.hFont);
    m_fonts.clear();
}

void CPaintManagerUI::ReplaceFontFamily(LPCTSTR from, LPCTSTR to)
{
    if (!from || !to) return;
    auto replace = [&](TFontInfo& f) {
        if (f.sFontName.CompareNoCase(from) != 0) return;
        f.sFontName = to;
        MakeFont(f);
    };
    replace(m_defaultFont);
    for (auto& f : m_fonts) replace(f.second);
    if (m_pRoot) m_pRoot->NeedUpdate();
}

const TImageInfo* CPaintManagerUI::GetImage(LPCTSTR bitmap)
{
    if (!bitmap) return nullptr;
    auto it = m_images.find(bitmap);
    return it == m_images.end() ? nullptr : it->second.get();
}

const TImageInfo* CPaintManagerUI::GetImageEx(LPCTSTR bitmap, LPCTSTR type, DWORD mask)
{
    const TImageInfo* p = GetImage(bitmap);
    return p ? p : AddImage(bitmap, type, mask);
}

const TImageInfo* CPaintManagerUI::AddImage(LPCTSTR bitmap, LPCTSTR type, DWORD mask)
{
    if (!bitmap || !*bitmap) return nullptr;
    TImageInfo* p = CRenderEngine::LoadImage(bitmap, type, mask, m_uScaleFactor);
    if (!p) {
        CDuiString key;
        key.Format(L"image:%s:%s", bitmap, type ? type : L"");
        DuiTraceOnce(key, L"image '%s' (type '%s') could not be loaded", bitmap, type ? type : L"");
        return nullptr;
    }
    p->sResType = type;
    auto& slot = m_images[bitmap];
    if (slot) CRenderEngine::FreeImage(slot.release());
    slot.reset(p);
    return p;
}

const TImageInfo* CPaintManagerUI::AddImage(LPCTSTR bitmap, HBITMAP hBitmap, int iWidth, int iHeight, bool bAlpha)
{
    if (!bitmap || !hBitmap) return nullptr;
    auto p = std::make_unique<TImageInfo>();
    p->hBitmap = hBitmap;
    p->nX = iWidth;
    p->nY = iHeight;
    p->bAlpha = bAlpha;
    auto& slot = m_images[bitmap];
    if (slot) CRenderEngine::FreeImage(slot.release());
    slot = std::move(p);
    return slot.get();
}

bool CPaintManagerUI::RemoveImage(LPCTSTR bitmap)
{
    if (!bitmap) return false;
    auto it = m_images.find(bitmap);
    if (it == m_images.end()) return false;
    CRenderEngine::FreeImage(it->second.release());
    m_images.erase(it);
    return true;
}

void CPaintManagerUI::RemoveAllImages()
{
    for (auto& i : m_images) CRenderEngine::FreeImage(i.second.release());
    m_images.clear();
}

void CPaintManagerUI::SetDPI(UINT dpi)
{
    if (!dpi || dpi == m_uDpi) return;
    UINT old = m_uDpi;
    m_uDpi = dpi;
    // Windows reload their DPI-dependent resources (icons) on this.
    if (m_pRoot) SendNotify(m_pRoot, L"dpi_changed", dpi, old);
}

void CPaintManagerUI::SetScaleFactor(UINT factor)
{
    if (!factor || factor == m_uScaleFactor) return;
    m_uScaleFactor = factor;
    RebuildFonts();
    RemoveAllImages();     // images are rasterised per scale factor
    if (m_pRoot) m_pRoot->ReLayout();
    if (m_pRoot) m_pRoot->NeedUpdate();
    NeedUpdate();
    if (m_hWndPaint && ::IsWindow(m_hWndPaint)) ::InvalidateRect(m_hWndPaint, nullptr, FALSE);
}

void CPaintManagerUI::ApplyScale(UINT dpi, UINT factor, LPCTSTR notifyType)
{
    UINT old = m_uDpi;
    m_uDpi = dpi;
    SetScaleFactor(factor);
    if (m_pRoot) SendNotify(m_pRoot, notifyType, dpi, old);
}

void CPaintManagerUI::ReLayout(UINT oldDpi, UINT newDpi)
{
    (void)oldDpi;
    if (!newDpi) return;
    ApplyScale(newDpi, CHighDpi::CalculateScaleFactor(newDpi), L"dpi_changed");
}

void CPaintManagerUI::OnParentDpiChanged(UINT dpi)
{
    if (!dpi) return;
    ApplyScale(dpi, CHighDpi::CalculateScaleFactor(dpi), L"parent_dpi_changed");
}

RECT CPaintManagerUI::ScaleRect(const RECT& rc) const
{
    return RECT{ScalePixel(rc.left), ScalePixel(rc.top), ScalePixel(rc.right), ScalePixel(rc.bottom)};
}

bool CPaintManagerUI::IsHighContrast() const
{
    if (m_iHighContrastForced >= 0) return m_iHighContrastForced != 0;
    return CHighContrastStateProvider::IsHighContrastOn();
}

} // namespace DuiLib
