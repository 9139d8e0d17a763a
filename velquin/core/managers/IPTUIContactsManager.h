#pragma once

#include "Cmm/CmmString.h"

// The one-time contacts tip and the contacts web page. UI thread only.
class IPTUIContactsManager {
public:
    virtual ~IPTUIContactsManager() = default;
    virtual int OpenContactsWebPage() = 0;
    // Shows (1) or hides (0) the contacts tip.
    virtual void ShowContactsTip(int show) = 0;
    // 1 when the messenger knows the contact and it can be called.
    virtual int CanStartContactCall(const Cmm::CStringT<wchar_t>& contactId) = 0;
};
