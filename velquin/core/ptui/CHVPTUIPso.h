#pragma once

#include "ptui/CHVPTUI.h"

// The customized main UI object this edition runs. It adds no data; the
// sink operations it will replace are still the base's.
class CHVPTUIPso : public CHVPTUI {};
