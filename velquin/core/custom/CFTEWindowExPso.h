#pragma once

#include "mainframe/CFTEWindowEx.h"

// The edition's first-run window. It adds no data: the customization hooks tell it
// from the plain window by its run-time type and adapt it.
class CFTEWindowExPso : public CFTEWindowEx {};
