#pragma once
// Reads the pictures a rich edit holds, as tests see them.
#include <richole.h>
#include <windows.h>

#include "UIlib.h"

namespace emojitest {

// The size of the bitmap the edit's object at `position` shows; 0 x 0 when
// there is none.
inline SIZE PictureSize(DuiLib::CRichEditUI* edit, long position) {
    SIZE size = {0, 0};
    IRichEditOle* ole = edit->GetRichEditOle();
    if (!ole) return size;
    for (LONG i = 0, n = ole->GetObjectCount(); i < n; ++i) {
        REOBJECT reo = {};
        reo.cbStruct = sizeof(reo);
        if (FAILED(ole->GetObject(i, &reo, REO_GETOBJ_POLEOBJ))) continue;
        IDataObject* data = nullptr;
        if (reo.cp == position && reo.poleobj &&
            SUCCEEDED(reo.poleobj->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)))) {
            FORMATETC format = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
            STGMEDIUM medium = {};
            if (SUCCEEDED(data->GetData(&format, &medium))) {
                BITMAP bm = {};
                if (GetObjectW(medium.hBitmap, sizeof(bm), &bm)) size = {bm.bmWidth, bm.bmHeight};
                ReleaseStgMedium(&medium);
            }
            data->Release();
        }
        if (reo.poleobj) reo.poleobj->Release();
    }
    ole->Release();
    return size;
}

}  // namespace emojitest
