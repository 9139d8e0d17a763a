#include "UIlib.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"VerticalLayout", CVerticalLayoutUI)
// DuiLib's short name for the same layout.
DUI_REGISTER_CONTROL_NAMED(L"VBox", CVerticalLayoutUI, VBox)

CVerticalLayoutUI::CVerticalLayoutUI() : CStackLayoutUI(true, L"sepheight", false) {}

LPCTSTR CVerticalLayoutUI::GetClass() const { return L"VerticalLayoutUI"; }

LPVOID CVerticalLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"VerticalLayout") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

} // namespace DuiLib
