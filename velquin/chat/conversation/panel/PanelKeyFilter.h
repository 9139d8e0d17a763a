#pragma once
// The one key filter of a window that every conversation panel in it joins
// (a window may hold thousands of panels, and every window message passes
// every filter of its paint manager). A panel joins when it has its paint
// manager and leaves before it changes or loses it; the filter hands
// messages only to the panels whose own visibility is on (one or two),
// which tell it when that changes.
#include "UIlib.h"

class CChatMsgPanel;

void JoinPanelKeyFilter(DuiLib::CPaintManagerUI* manager, CChatMsgPanel* panel);
void LeavePanelKeyFilter(DuiLib::CPaintManagerUI* manager, CChatMsgPanel* panel);
void ShowInPanelKeyFilter(DuiLib::CPaintManagerUI* manager, CChatMsgPanel* panel, bool shown);
