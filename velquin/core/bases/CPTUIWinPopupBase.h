#pragma once

#include "window/CQUIWindowBaseImpl.h"

// A top-level window that is the view of a controller: a window view derives
// from it and from CPTUIViewBase. It adds no field and no operation to the
// common window base; its destructor is the window base's.
class CPTUIWinPopupBase : public CQUIWindowBaseImpl {};
