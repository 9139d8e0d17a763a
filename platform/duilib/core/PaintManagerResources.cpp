#include <cwchar>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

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

namespace {

std::shared_ptr<const TImageInfo> OwnImage(TImageInfo* p)
{
    return std::shared_ptr<const TImageInfo>(p, [](const TImageInfo* q) { CRenderEngine::FreeImage(const_cast<TImageInfo*>(q)); });
}

// Decoded resource pictures shared by the managers of a thread (a bitmap is
// selected into one device context at a time, so threads do not share).
// Bounded in bytes and in count (each holds a GDI bitmap); the least
// recently used go first. Never freed at exit, after GDI+ may have ended.
class SharedImages {
public:
    static constexpr size_t kMaxBytes = 32u << 20;
    static constexpr size_t kMaxCount = 512;

    static SharedImages& Get()
    {
        static auto* images = new SharedImages();
        return *images;
    }

    std::shared_ptr<const TImageInfo> Find(const std::wstring& key)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        auto it = m_index.find(key);
        if (it == m_index.end()) return nullptr;
        m_order.splice(m_order.begin(), m_order, it->second);
        return it->second->image;
    }

    void Keep(const std::wstring& key, const std::shared_ptr<const TImageInfo>& image)
    {
        const size_t bytes = static_cast<size_t>(image->nX) * static_cast<size_t>(image->nY) * 4;
        if (bytes > kMaxBytes / 4) return;
        std::lock_guard<std::mutex> hold(m_lock);
        auto it = m_index.find(key);
        if (it != m_index.end()) Drop(it->second);
        m_order.push_front(Entry{key, image, bytes});
        m_index[key] = m_order.begin();
        m_bytes += bytes;
        while (m_bytes > kMaxBytes || m_order.size() > kMaxCount) Drop(std::prev(m_order.end()));
    }

    void Clear()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_order.clear();
        m_index.clear();
        m_bytes = 0;
    }

    int Count()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return static_cast<int>(m_order.size());
    }

    size_t Bytes()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_bytes;
    }

private:
    struct Entry {
        std::wstring key;
        std::shared_ptr<const TImageInfo> image;
        size_t bytes;
    };

    void Drop(std::list<Entry>::iterator it)
    {
        m_bytes -= it->bytes;
        m_index.erase(it->key);
        m_order.erase(it);
    }

    std::mutex m_lock;
    std::list<Entry> m_order;
    std::unordered_map<std::wstring, std::list<Entry>::iterator> m_index;
    size_t m_bytes = 0;
};

std::wstring SharedImageKey(LPCTSTR bitmap, LPCTSTR type, DWORD mask, UINT scale)
{
    wchar_t prefix[128] = {};
    swprintf(prefix, 128, L"%lu|%p|%p|%lx|%u|", ::GetCurrentThreadId(),
             static_cast<void*>(CPaintManagerUI::GetResourceDll()), static_cast<void*>(CPaintManagerUI::GetInstance()),
             static_cast<unsigned long>(mask), scale);
    return std::wstring(prefix) + type + L"|" + bitmap;
}

} // namespace

void CPaintManagerUI::ForgetSharedImages() { SharedImages::Get().Clear(); }
int CPaintManagerUI::GetSharedImageCount() { return SharedImages::Get().Count(); }
size_t CPaintManagerUI::GetSharedImageBytes() { return SharedImages::Get().Bytes(); }

const TImageInfo* CPaintManagerUI::AddImage(LPCTSTR bitmap, LPCTSTR type, DWORD mask)
{
    if (!bitmap || !*bitmap) return nullptr;
    // Only resource pictures are shared: a file can change under its name.
    const bool shared = type && *type;
    const std::wstring key = shared ? SharedImageKey(bitmap, type, mask, m_uScaleFactor) : std::wstring();
    std::shared_ptr<const TImageInfo> image = shared ? SharedImages::Get().Find(key) : nullptr;
    if (!image) {
        TImageInfo* p = CRenderEngine::LoadImage(bitmap, type, mask, m_uScaleFactor);
        if (!p) {
            CDuiString trace;
            trace.Format(L"image:%s:%s", bitmap, type ? type : L"");
            DuiTraceOnce(trace, L"image '%s' (type '%s') could not be loaded", bitmap, type ? type : L"");
            return nullptr;
        }
        p->sResType = type;
        image = OwnImage(p);
        if (shared) SharedImages::Get().Keep(key, image);
    }
    auto& slot = m_images[bitmap];
    slot = std::move(image);
    return slot.get();
}

const TImageInfo* CPaintManagerUI::AddImage(LPCTSTR bitmap, HBITMAP hBitmap, int iWidth, int iHeight, bool bAlpha)
{
    if (!bitmap || !hBitmap) return nullptr;
    auto p = new TImageInfo;
    p->hBitmap = hBitmap;
    p->nX = iWidth;
    p->nY = iHeight;
    p->bAlpha = bAlpha;
    auto& slot = m_images[bitmap];
    slot = OwnImage(p);
    return slot.get();
}

bool CPaintManagerUI::RemoveImage(LPCTSTR bitmap)
{
    if (!bitmap) return false;
    return m_images.erase(bitmap) > 0;
}

void CPaintManagerUI::RemoveAllImages()
{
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
