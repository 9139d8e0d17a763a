#include "mainframe/CalendarTime.h"

bool ParseIso8601Time(Cmm::CTime&, const Cmm::CStringT<wchar_t>&) { return false; }
