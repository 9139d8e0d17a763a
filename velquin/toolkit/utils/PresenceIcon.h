#pragma once

#include "Cmm/CmmString.h"

// Writes the SVG resource name of the presence badge of `state` (0-12) in
// the selected and dark variants to `name` and returns whether `name` is not
// empty. A state outside 0-12 leaves `name` as it was.
bool GetPresenceIconName(int state, bool selected, bool dark, Cmm::CStringT<wchar_t>& name);
