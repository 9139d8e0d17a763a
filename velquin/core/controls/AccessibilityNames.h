#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

namespace DuiLib {
class CControlUI;
}

// The names screen readers combine for a control (prefix, display name,
// suffix). Nothing for a null control or one without accessibility proxy.
void SetAccDisplayName(DuiLib::CControlUI* control, const Cmm::CStringT<wchar_t>& text);
void SetAccPrefixName(DuiLib::CControlUI* control, const Cmm::CStringT<wchar_t>& text);
void SetAccSuffixName(DuiLib::CControlUI* control, const Cmm::CStringT<wchar_t>& text);

// The screen-reader role of a button that opens a menu below it.
constexpr DWORD kAccRoleDropDownButton = 0x38;
// Gives the control that role (nothing for a null control or one without
// accessibility proxy).
void SetAccDropDownButton(DuiLib::CControlUI* control);
// Gives the control a screen-reader role (ROLE_SYSTEM_*); nothing for a null
// control or one without accessibility proxy.
void SetAccRole(DuiLib::CControlUI* control, DWORD role);
