#pragma once

#include "meetings/schedule/CSchedulerWndEx.h"

// The edition's schedule-meeting window. It adds no data: the customization hooks tell it
// from the plain window by its run-time type and adapt it.
class CSchedulerWndExPso : public CSchedulerWndEx {};
