#pragma once

#include "bases/CPTUIEventHandlerBase.h"

// What the contacts page view reports to the page controller besides its
// life events and commands (CPTUIEventHandlerBase::OnViewEvent, kind 3 with a
// ContactsCommand).
class CContactsPageEventHandler : public CPTUIEventHandlerBase {
public:
    // A tab button of the header became selected (0 directory, 1 channels).
    virtual void OnTabSelected(int tabIndex) = 0;
    // The add button was clicked: the add menu opens under it.
    virtual void OnAddButton() = 0;
};
