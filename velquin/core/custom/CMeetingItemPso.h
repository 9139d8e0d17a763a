#pragma once

#include "UIlib.h"

// The customization layer's base of a meetings-list row: a list row that
// holds other controls. It adds nothing of its own yet.
class CMeetingItemPso : public DuiLib::CListContainerElementUI {};
