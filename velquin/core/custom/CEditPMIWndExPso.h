#pragma once

#include "meetings/schedule/CEditPMIWndEx.h"

// The edition's personal-meeting-ID window. It adds no data: the customization hooks tell it
// from the plain window by its run-time type and adapt it.
class CEditPMIWndExPso : public CEditPMIWndEx {};
