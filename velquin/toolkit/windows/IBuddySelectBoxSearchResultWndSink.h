#pragma once

#include "Cmm/CmmString.h"

class CBuddySelectBoxSearchWndItem;
class CBuddySelectBoxUI;

// What the contact search results popup reports to the picker that opened
// it. `box` is the select box the popup was shown for (borrowed).
class IBuddySelectBoxSearchResultWndSink {
public:
    // A row's check box was ticked (`add`) or cleared.
    virtual void OnItemChecked(CBuddySelectBoxSearchWndItem* item, bool add, CBuddySelectBoxUI* box) = 0;
    // A row was chosen (click or Enter): its buddy or group id.
    virtual void OnItemPicked(const Cmm::CStringT<wchar_t>& id, CBuddySelectBoxUI* box) = 0;
    // A text the popup passes on; pickers need nothing from it.
    virtual void OnResultText(const Cmm::CStringT<wchar_t>& /*text*/) {}
    virtual ~IBuddySelectBoxSearchResultWndSink() = default;
};
