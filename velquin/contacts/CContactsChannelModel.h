#pragma once

#include <set>

#include "Cmm/CmmString.h"
#include "bases/CPTUIDataModelBase.h"

// The channel list's state, owned by the channel controller: the selected
// and hovered channel, and the changes that arrived while the list was
// hidden. UI thread only.
class CContactsChannelModel : public CPTUIDataModelBase {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    ~CContactsChannelModel() override { Reset(); }

    // The list is to be read again; the pending changes and the selection
    // go, the hovered channel stays.
    void Reset() {
        reloadNeeded = 1;
        pendingUpdated.clear();
        pendingAdded.clear();
        pendingRemoved.clear();
        currentChannelId = WideText();
    }

    WideText currentChannelId;
    WideText hoveredChannelId;
    int reloadNeeded = 0;
    std::set<WideText> pendingUpdated;
    std::set<WideText> pendingAdded;
    std::set<WideText> pendingRemoved;
};
