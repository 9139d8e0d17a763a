#include "UIlib.h"
#include "CListBodyUI.h"

#include "core/UIParse.h"

namespace DuiLib {

LPCTSTR CListBodyUI::GetClass() const { return L"ListBodyUI"; }

LPVOID CListBodyUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"ListBody")) return this;
    return CVerticalLayoutUI::GetInterface(pstrName);
}

void CListBodyUI::ScrollBy(int dy) {
    SIZE pos = GetScrollPos();
    pos.cy += dy;
    SetScrollPos(pos);
}

}  // namespace DuiLib
