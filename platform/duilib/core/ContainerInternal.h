#pragma once
#include "UIlib.h"

namespace DuiLib {
namespace ContainerInternal {
// A scroll of `container`'s content by `offset` (vertical only) dealt out
// lazily: a list all of whose rows take their shift lazily (see
// UIDeferredLayout.h) owes it to every row and moves only the rows within
// one view height of its rectangle. False, with nothing done, for any other
// container or scroll: the caller moves every child.
bool ShiftRowsLazily(CContainerUI* container, SIZE offset);
} // namespace ContainerInternal
} // namespace DuiLib
