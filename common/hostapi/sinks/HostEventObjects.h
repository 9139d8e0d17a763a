#pragma once

#include "Cmm/CmmString.h"

// The host's identity object of application event 4: two texts and a flag
// the module sets once it has told the views.
class IHVIdentityNotice {
public:
    virtual ~IHVIdentityNotice() = default;
    virtual Cmm::CStringT<wchar_t> GetFirstText() = 0;
    virtual Cmm::CStringT<wchar_t> GetSecondText() = 0;
    virtual void SetFlag(int flag) = 0;
};
