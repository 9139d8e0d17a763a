#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// A contact's profile card, shown on hover or on click. Its window comes with
// its own subsystem; until then it creates none, and the operations below keep
// what they are given and do nothing more.
class CChatProfileCardWnd : public CPlaceholderWindow {
public:
    // Fills the card for a contact at an anchor; the card refreshes itself.
    virtual void Fill(int /*source*/, const Cmm::CStringT<wchar_t>& contactId, const RECT& anchor) {
        this->contactId = contactId;
        this->anchor = anchor;
    }
    // Starts the 500 ms timer after which the card shows itself.
    virtual void DelayShow() {}
    virtual void CancelDelayedShow() {}
    // Starts, or stops, the 500 ms timer after which the card hides itself.
    virtual void DelayHide() {}
    virtual void CancelDelayedHide() {}
    virtual void Close() {}
    // Places the card at its anchor again.
    virtual void Reposition() {}

    int clickMode = 0;  // 0: shown on hover, 1: on click
    int popupFlag = 0;
    Cmm::CStringT<wchar_t> contactId;
    RECT anchor = {};
    INT_PTR storedValue = 0;
    Cmm::CStringT<wchar_t> keyText;
    int shared = 0;
};
