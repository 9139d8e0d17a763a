#pragma once

#include <new>

#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"

// The phone page (child 4 of the main frame). The page comes with the
// SIP-call plug-in's window; until then its view is an empty container the
// main window's layout takes over.
class CPhonePageController : public CPTUIControllerBase {
public:
    explicit CPhonePageController(CPTUIControllerBase* parent) : CPTUIControllerBase(parent, 4) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    void* CreateView(DuiLib::CPaintManagerUI*) override { return new (std::nothrow) DuiLib::CVerticalLayoutUI(); }
    void* GetView() override { return nullptr; }
};
