#pragma once

#include <new>

#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"

// The phone page (child 4 of the main frame). Its view is the container the
// SIP-call plug-in's view goes into; the main window's layout owns it.
class CPhonePageController : public CPTUIControllerBase {
public:
    explicit CPhonePageController(CPTUIControllerBase* parent) : CPTUIControllerBase(parent, 4) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    void* CreateView(DuiLib::CPaintManagerUI*) override {
        if (!view_) view_ = new (std::nothrow) DuiLib::CVerticalLayoutUI();
        return view_;
    }
    void* GetView() override { return view_; }
    // The container that holds the plug-in's view, or null before the view.
    DuiLib::CContainerUI* GetPluginContainer() const { return view_; }

private:
    DuiLib::CVerticalLayoutUI* view_ = nullptr;  // owned by the main window's layout
};
