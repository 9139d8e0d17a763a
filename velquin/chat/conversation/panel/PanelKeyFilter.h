#pragma once
// The one key filter of a window that every conversation panel in it joins
// (a window may hold thousands of panels, and every window message passes
// every filter of its paint manager). A panel joins when it has its paint
// manager and leaves before it changes or loses it.
#include "UIlib.h"

class CChatMsgPanel;

void JoinPanelKeyFilter(DuiLib::CPaintManagerUI* manager, CChatMsgPanel* panel);
void LeavePanelKeyFilter(DuiLib::CPaintManagerUI* manager, CChatMsgPanel* panel);
