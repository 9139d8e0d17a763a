#include "utils/PresenceIcon.h"

bool GetPresenceIconName(int, bool, bool, Cmm::CStringT<wchar_t>&) { return false; }
