#pragma once
// Reads the pictures a rich edit holds, as tests see them.
#include <richole.h>
#include <windows.h>

#include <cstdlib>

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

// Where a line of an edit painted into `dc` ends below: `textBottom` is
// the lowest dark pixel of its characters [textFrom, textTo) (letters
// without descenders: their baseline), `pictureBottom` the lowest coloured
// pixel of the picture at `picture`; -1 where nothing is drawn.
struct DrawnBottoms {
    int textBottom = -1, pictureBottom = -1;
};
inline DrawnBottoms BottomsOnTheLine(HDC dc, DuiLib::CRichEditUI* edit, long textFrom, long textTo, long picture) {
    const RECT box = edit->GetPos();
    auto lowest = [&](long from, long to, bool (*counted)(COLORREF)) {
        const int left = edit->GetCharPos(from).x, right = edit->GetCharPos(to).x;
        for (int y = box.bottom - 1; y >= box.top; --y)
            for (int x = left; x < right; ++x)
                if (counted(::GetPixel(dc, x, y))) return y;
        return -1;
    };
    DrawnBottoms bottoms;
    bottoms.textBottom = lowest(textFrom, textTo, [](COLORREF c) {
        return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
    });
    bottoms.pictureBottom = lowest(picture, picture + 1, [](COLORREF c) {
        return std::abs(int(GetRValue(c)) - int(GetBValue(c))) > 60;  // the picture's colour, not grey
    });
    return bottoms;
}

}  // namespace emojitest
