#pragma once
// What the chat list controller reaches outside the list: its rows by event
// data, the chat page's first-use hints and the main window. Each answers null or does nothing
// when what it needs is missing.
#include <windows.h>

class CChatListController;
class CChatListItem;

namespace chatlist {

// The row a view event carries as its data.
CChatListItem* RowOf(INT_PTR data);
// After a row of the ordinary category came or went: the chat page
// re-evaluates its first-use tooltip and, while it shows, its channel hint.
// True when the tooltip shows.
bool AfterFirstUseChange();
// The first-use tooltip is closed for good once the user used an add button.
void CloseFirstUseTooltip();
// The page's channel-hint step, only while the chat page is the main frame's
// current page.
void RunChannelHint();
// The first ordinary row closes a first-use tooltip that is up.
void CloseFirstUseTooltipForRow();
// The third category's add button: the host's add text goes to the host;
// an open app-template editor closes and leaves its hint.
void OfferSeparateGroupAdd();
// The main window's client width in logical pixels (0 without window).
int MainWindowLogicalWidth();
// The chat page is the main frame's current page.
bool IsChatPageCurrent();

}  // namespace chatlist
