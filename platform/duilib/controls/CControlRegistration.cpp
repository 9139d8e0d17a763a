#include "UIlib.h"

namespace DuiLib {

// The plain control classes that have no file of their own.
DUI_REGISTER_CONTROL(L"Control", CControlUI)

} // namespace DuiLib
