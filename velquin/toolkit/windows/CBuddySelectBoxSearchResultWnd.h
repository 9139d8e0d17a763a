#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The contact search results under a select box. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CBuddySelectBoxSearchResultWnd : public CPlaceholderWindow {
public:
    virtual void Fill(const std::vector<Cmm::CStringT<wchar_t>>& /*results*/) {}
    // Places itself under its owner.
    virtual void Place() {}

    int rowLimit = 0;
    int active = 0;
    DuiLib::CControlUI* owner = nullptr;
    int selection = -1;
};
