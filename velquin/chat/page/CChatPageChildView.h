#pragma once

#include "bases/CPTUIControllerBase.h"

namespace DuiLib {
class CContainerUI;
class CPaintManagerUI;
}

// A child of the chat page whose own view has not come yet: its view is an
// empty container that the page stacks, shows and hides like any other.
// The container belongs to the page's control tree.
class CChatPageChildView : public CPTUIControllerBase {
public:
    CChatPageChildView(CPTUIControllerBase* parent, int32_t id) : CPTUIControllerBase(parent, id) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    // Creates the container once; returns it as the control to insert.
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;
    // The page dropped the view (it is destroyed with the page's tree).
    void ForgetView() { view = nullptr; }

protected:
    DuiLib::CContainerUI* view = nullptr;
    DuiLib::CPaintManagerUI* paintManager = nullptr;  // the first CreateView's
};
