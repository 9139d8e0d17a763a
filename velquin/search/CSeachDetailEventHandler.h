#pragma once

#include "Cmm/CmmString.h"
#include "bases/CPTUIEventHandlerBase.h"

// What the search detail view reports to its controller: every user action
// on the view arrives here, the view builds no search of its own.
class CSeachDetailEventHandler : public CPTUIEventHandlerBase {
public:
    // A result tab was chosen (ignored above 2).
    virtual void OnResultTabSelected(int tab) = 0;
    // The search text changed; the search runs 500 ms after the last change.
    virtual void OnSearchTextChanged(const Cmm::CStringT<wchar_t>& text) = 0;
    virtual void OnLimitChannelChecked(bool checked) = 0;
    // Runs the flagged tabs' searches with the view's text.
    virtual void Search(bool messages, bool files, bool contacts) = 0;
    // A filter's typed text; `inList` 0 for the From filter, 1 for the In
    // filter.
    virtual void OnFilterKeywordChanged(const Cmm::CStringT<wchar_t>& keyword, int inList) = 0;
    virtual void SetThreadContextVisible(int rowIndex, bool visible) = 0;
    virtual void OnResultListScrolled() = 0;
    virtual void JumpToContext(int rowIndex) = 0;
    virtual void OnChannelFilterSelected() = 0;
    virtual void OnFilterZoneExpanded(bool expanded) = 0;
    // The view is being closed: every tab's results go.
    virtual void OnCloseRequested() = 0;
    virtual void OnSortOrderChanged() = 0;
};
