#pragma once

#include <new>

#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"

// The contacts page (child 6 of the main frame). Its lists come with the
// contacts subsystem; until then its view is an empty container.
class CContactsPageController : public CPTUIControllerBase {
public:
    explicit CContactsPageController(CPTUIControllerBase* parent) : CPTUIControllerBase(parent, 6) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    void* CreateView(DuiLib::CPaintManagerUI*) override { return new (std::nothrow) DuiLib::CVerticalLayoutUI(); }
    void* GetView() override { return nullptr; }
};
