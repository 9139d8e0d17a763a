#include "UIlib.h"
#include "core/UIParse.h"
#include "CListHeaderUI.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"ListHeader", CListHeaderUI)

CListHeaderUI::CListHeaderUI() {}

LPCTSTR CListHeaderUI::GetClass() const { return L"ListHeaderUI"; }

LPVOID CListHeaderUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"ListHeader")) return this;
    return CHorizontalLayoutUI::GetInterface(pstrName);
}

SIZE CListHeaderUI::EstimateSize(SIZE szAvailable, bool bScaled) {
    SIZE sz = CControlUI::EstimateSize(szAvailable, bScaled);
    if (sz.cy != 0) return sz;
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* item = GetItemAt(i);
        if (item->IsVisible()) sz.cy = std::max<LONG>(sz.cy, item->EstimateSize(szAvailable, bScaled).cy);
    }
    if (sz.cy == 0 && GetCount() > 0) sz.cy = bScaled ? Scale(24) : 24;
    return sz;
}

}  // namespace DuiLib
