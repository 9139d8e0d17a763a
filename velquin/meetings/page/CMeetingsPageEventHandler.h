#pragma once

#include <cstdint>

#include "bases/CPTUIEventHandlerBase.h"

// What a meetings-page row reports about itself.
class CMeetingPageItemEventHandler {
public:
    virtual ~CMeetingPageItemEventHandler() = default;
    // The row at `index` of the current tab's list gained or lost the hover.
    virtual void OnListItemHoverChanged(int index, bool hovered) = 0;
};

// The user actions of the meetings page view (CMeetingsPagePanel), one
// operation per action; the page controller implements them. UI thread only.
class CMeetingsPageEventHandler : public CMeetingPageItemEventHandler, public CPTUIEventHandlerBase {
public:
    virtual void OnRefreshClicked() = 0;
    // Opens the add menu at the centre of the add button.
    virtual void OnAddClicked() = 0;
    // Opens the account's web page for meetings and refreshes the list.
    virtual void OnOpenWebPortal() = 0;
    virtual void OnMeetingsTabSelected() = 0;
    virtual void OnRecordingsTabSelected() = 0;
    // A row of the meetings list was selected; `byUser` moves the focus to
    // the detail pane.
    virtual void OnMeetingItemSelected(int index, bool byUser) = 0;
    virtual void OnRecordingItemSelected(int index, bool byUser) = 0;
    // The view has laid out the refilled list.
    virtual void OnMeetingListFilled() = 0;
    virtual void OnRecordingListFilled() = 0;
};
