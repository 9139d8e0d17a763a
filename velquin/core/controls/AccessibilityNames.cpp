#include "controls/AccessibilityNames.h"

#include "UIlib.h"

namespace {

DuiLib::CAccProxy* ProxyOf(DuiLib::CControlUI* control) {
    return control ? control->GetAccProxyObject() : nullptr;
}

}  // namespace

void SetAccDisplayName(DuiLib::CControlUI* control, const Cmm::CStringT<wchar_t>& text) {
    if (DuiLib::CAccProxy* proxy = ProxyOf(control)) proxy->SetAccDisplayName(text.c_str());
}

void SetAccPrefixName(DuiLib::CControlUI* control, const Cmm::CStringT<wchar_t>& text) {
    if (DuiLib::CAccProxy* proxy = ProxyOf(control)) proxy->SetAccPrefixName(text.c_str());
}

void SetAccSuffixName(DuiLib::CControlUI* control, const Cmm::CStringT<wchar_t>& text) {
    if (DuiLib::CAccProxy* proxy = ProxyOf(control)) proxy->SetAccSuffixName(text.c_str());
}

void SetAccDropDownButton(DuiLib::CControlUI* control) { SetAccRole(control, kAccRoleDropDownButton); }

void SetAccRole(DuiLib::CControlUI* control, DWORD role) {
    if (DuiLib::CAccProxy* proxy = ProxyOf(control)) proxy->SetAccRole(role);
}
