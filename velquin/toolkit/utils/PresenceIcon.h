#pragma once

#include "Cmm/CmmString.h"

// The SVG resource name of the presence badge of `state` (0-12) in the
// selected and dark variants; false, and `name` unchanged, when there is
// none. The badge images come with the avatar control; until then there is
// no badge for any state.
bool GetPresenceIconName(int state, bool selected, bool dark, Cmm::CStringT<wchar_t>& name);
