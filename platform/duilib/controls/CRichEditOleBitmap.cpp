#include "CRichEditOleBitmap.h"

namespace DuiLib {

namespace {
// Object extents are in HIMETRIC (0.01 mm) at 96 pixels per inch.
LONG PixelsToHimetric(LONG px) { return MulDiv(px, 2540, 96); }
}  // namespace

CRichEditOleBitmap::CRichEditOleBitmap(HBITMAP bitmap) {
    BITMAP bm = {};
    if (!bitmap || !GetObjectW(bitmap, sizeof(bm), &bm)) return;
    if (HBITMAP copy = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0))) {
        m_bitmap = Bitmap(copy, [](HBITMAP own) { DeleteObject(own); });
        m_size = {bm.bmWidth, bm.bmHeight};
    }
}

CRichEditOleBitmap::CRichEditOleBitmap(Bitmap bitmap) {
    BITMAP bm = {};
    if (!bitmap || !GetObjectW(bitmap.get(), sizeof(bm), &bm)) return;
    m_bitmap = std::move(bitmap);
    m_size = {bm.bmWidth, bm.bmHeight};
}

CRichEditOleBitmap::~CRichEditOleBitmap() {
    if (m_site) m_site->Release();
}

HRESULT CRichEditOleBitmap::QueryInterface(REFIID riid, void** ppv) {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleObject)) *ppv = static_cast<IOleObject*>(this);
    else if (IsEqualIID(riid, IID_IDataObject)) *ppv = static_cast<IDataObject*>(this);
    else if (IsEqualIID(riid, IID_IViewObject) || IsEqualIID(riid, IID_IViewObject2))
        *ppv = static_cast<IViewObject2*>(this);
    else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CRichEditOleBitmap::AddRef() { return ULONG(InterlockedIncrement(&m_refs)); }

ULONG CRichEditOleBitmap::Release() {
    LONG left = InterlockedDecrement(&m_refs);
    if (left == 0) delete this;
    return ULONG(left);
}

HRESULT CRichEditOleBitmap::SetClientSite(IOleClientSite* site) {
    if (site) site->AddRef();
    if (m_site) m_site->Release();
    m_site = site;
    return S_OK;
}

HRESULT CRichEditOleBitmap::GetClientSite(IOleClientSite** site) {
    *site = m_site;
    if (m_site) m_site->AddRef();
    return S_OK;
}

HRESULT CRichEditOleBitmap::GetUserClassID(CLSID* clsid) {
    *clsid = CLSID_NULL;
    return S_OK;
}

HRESULT CRichEditOleBitmap::GetExtent(DWORD, SIZEL* size) {
    size->cx = PixelsToHimetric(m_size.cx);
    size->cy = PixelsToHimetric(m_size.cy);
    return S_OK;
}

HRESULT CRichEditOleBitmap::Advise(IAdviseSink*, DWORD* conn) {
    *conn = 0;
    return S_OK;
}

HRESULT CRichEditOleBitmap::GetMiscStatus(DWORD, DWORD* status) {
    *status = OLEMISC_STATIC;
    return S_OK;
}

HRESULT CRichEditOleBitmap::QueryGetData(FORMATETC* fmt) {
    return fmt && fmt->cfFormat == CF_BITMAP && (fmt->tymed & TYMED_GDI) ? S_OK : DV_E_FORMATETC;
}

HRESULT CRichEditOleBitmap::GetData(FORMATETC* fmt, STGMEDIUM* medium) {
    if (QueryGetData(fmt) != S_OK) return DV_E_FORMATETC;
    if (!m_bitmap) return E_FAIL;
    medium->tymed = TYMED_GDI;
    medium->hBitmap = static_cast<HBITMAP>(CopyImage(m_bitmap.get(), IMAGE_BITMAP, 0, 0, 0));
    medium->pUnkForRelease = nullptr;
    return medium->hBitmap ? S_OK : E_OUTOFMEMORY;
}

HRESULT CRichEditOleBitmap::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    if (out) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT CRichEditOleBitmap::Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw, LPCRECTL bounds, LPCRECTL,
                                 WINBOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
    if (!m_bitmap || !hdcDraw || !bounds) return E_INVALIDARG;
    HDC mem = CreateCompatibleDC(hdcDraw);
    HGDIOBJ old = SelectObject(mem, m_bitmap.get());
    StretchBlt(hdcDraw, bounds->left, bounds->top, bounds->right - bounds->left, bounds->bottom - bounds->top, mem, 0,
               0, m_size.cx, m_size.cy, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    return S_OK;
}

HRESULT CRichEditOleBitmap::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) {
    return GetExtent(aspect, size);
}

}  // namespace DuiLib
