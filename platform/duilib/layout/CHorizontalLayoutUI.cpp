#include "UIlib.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"HorizontalLayout", CHorizontalLayoutUI)
// DuiLib's short name for the same layout.
DUI_REGISTER_CONTROL_NAMED(L"HBox", CHorizontalLayoutUI, HBox)

CHorizontalLayoutUI::CHorizontalLayoutUI() : CStackLayoutUI(false, L"sepwidth", true) {}

LPCTSTR CHorizontalLayoutUI::GetClass() const { return L"HorizontalLayoutUI"; }

LPVOID CHorizontalLayoutUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"HorizontalLayout") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

} // namespace DuiLib
