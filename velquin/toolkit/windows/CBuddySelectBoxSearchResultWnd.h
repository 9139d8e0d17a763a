#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "container/ChatPopupRequests.h"
#include "window/CPlaceholderWindow.h"

// The contact search results under a select box. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CBuddySelectBoxSearchResultWnd : public CPlaceholderWindow {
public:
    virtual void Fill(const std::vector<Cmm::CStringT<wchar_t>>& /*results*/) {}
    // Places itself under its owner.
    virtual void Place() {}
    // The rest of a picker's request: sink, place, size, chosen ids, mode,
    // focus and typed text.
    virtual void SetSearchContext(const ContactSearchRequest& /*request*/) {}
    // Enter, Up and Down while shown; false when the key is not handled.
    virtual bool HandleKey(UINT /*vk*/) { return false; }

    int rowLimit = 0;
    int active = 0;
    DuiLib::CControlUI* owner = nullptr;
    int selection = -1;
};
