#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// What a result row shows of a group in its group-record mode.
struct BuddySearchGroupRecord {
    Cmm::CStringT<wchar_t> name;
    int memberCount = 0;
    Cmm::CStringT<wchar_t> ownerName;
};

// Where a buddy search result row reports the user's choices.
class IBuddySelectBoxSearchWndItemSink {
public:
    virtual ~IBuddySelectBoxSearchWndItemSink() = default;
    // The row's check box changed (group rows).
    virtual void OnItemChecked(const BuddySearchGroupRecord& group, bool checked) = 0;
    // The row was chosen (clicked, activated, or Enter on it).
    virtual void OnItemChosen(const Cmm::CStringT<wchar_t>& key) = 0;
    // No row sends this; kept for the owners that answer it.
    virtual void OnItemValue(INT_PTR value) = 0;
};

// Where a row's extra icon (the close button of a chosen target) reports.
class ISearchWndItemAccSink {
public:
    virtual ~ISearchWndItemAccSink() = default;
    virtual void RemoveTargetById(const Cmm::CStringT<wchar_t>& id) = 0;
};
