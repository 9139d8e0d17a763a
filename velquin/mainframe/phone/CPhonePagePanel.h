#pragma once

#include "UIlib.h"
#include "bases/CPTUIViewBase.h"

// The phone page's view (view id 4): an empty container, so the main
// window's page switching treats the phone page as it treats the others.
// The SIP-call plug-in puts its own view into it.
class CPhonePagePanel : public CPTUIViewBase, public DuiLib::CVerticalLayoutUI {
public:
    static constexpr int32_t kViewId = 4;
    CPhonePagePanel() : CPTUIViewBase(kViewId) {}
    // Its controller forgets it (event 1).
    ~CPhonePagePanel() override { NotifyDestroy(); }
};
