#pragma once

#include "Cmm/CmmString.h"
#include "bases/CPTUIEventHandlerBase.h"

// What the channel list and its rows report to the channel controller.
// `index` is the row's index in the list. Besides these, the list reports
// kind 0 (ready), 1 (going) and 3 (commands 65-68) through OnViewEvent.
class CContactsChannelEventHandler : public CPTUIEventHandlerBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // Shows the channel in the detail pane.
    virtual void ShowChannelDetail(int index, const Text& channelId) = 0;
    // Raised by a row after the list changed its hover or selection.
    virtual void OnItemHover(int index, bool hovered) = 0;
    virtual void OnItemSelect(int index, bool selected) = 0;
    // The row's buttons and double click.
    virtual void OnChannelChat(int index) = 0;
    virtual void OnChannelMeet(int index, int withVideo) = 0;
    virtual void OnChannelEdit(int index) = 0;
    // The channel's session menu: at the cursor or at the row's more button.
    virtual void OnChannelMenu(int index, const Text& channelId, int menuFlag, int atCursor) = 0;
    virtual void CloseChannelMenu() = 0;
    // The list selected the row by keyboard: the focus moves into the detail pane.
    virtual void OnKeyboardSelect(int index) = 0;
};
