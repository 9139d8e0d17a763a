#include "CRichEditFallback.h"

#include <ole2.h>

#include "UIlib.h"
#include "CRichEditUI.h"

namespace DuiLib {

bool RichEditInsertObject(IRichEditOle* ole, IOleObject* object, SIZE size, DWORD id) {
    if (!ole || !object) return false;
    IOleClientSite* site = nullptr;
    ole->GetClientSite(&site);
    // Some text services want a storage for every object; others accept none.
    ILockBytes* bytes = nullptr;
    IStorage* storage = nullptr;
    if (SUCCEEDED(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes)))
        StgCreateDocfileOnILockBytes(bytes, STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_READWRITE, 0, &storage);
    if (site) object->SetClientSite(site);
    REOBJECT reo = {};
    reo.cbStruct = sizeof(reo);
    reo.clsid = CLSID_NULL;
    reo.cp = REO_CP_SELECTION;
    reo.dvaspect = DVASPECT_CONTENT;
    reo.poleobj = object;
    reo.polesite = site;
    reo.pstg = storage;
    reo.sizel.cx = MulDiv(size.cx, 2540, 96);
    reo.sizel.cy = MulDiv(size.cy, 2540, 96);
    reo.dwFlags = REO_BELOWBASELINE;
    reo.dwUser = id;
    HRESULT hr = ole->InsertObject(&reo);
    if (storage) storage->Release();
    if (bytes) bytes->Release();
    if (site) site->Release();
    return SUCCEEDED(hr);
}

}  // namespace DuiLib

namespace DuiLib {

void RichEditFollowContentHeight(CRichEditUI& edit, LONG lastReportedHeight) {
    if (!(edit.GetEventMask() & ENM_REQUESTRESIZE)) return;
    RECT text = edit.GetTextRect();
    if (edit.GetFitContentSize(text.right - text.left).cy == lastReportedHeight) return;
    edit.RequestResize();
}

}  // namespace DuiLib

namespace DuiLib {

void RichEditSetDefaultFormat(ITextServices* services, const CHARFORMAT2W& format) {
    if (!services) return;
    LRESULT modified = 0, r = 0;
    services->TxSendMessage(EM_GETMODIFY, 0, 0, &modified);
    CHARFORMAT2W cf = format;
    cf.cbSize = sizeof(cf);
    services->TxSendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf), &r);
    services->TxSendMessage(EM_SETMODIFY, modified, 0, &r);
}

}  // namespace DuiLib
