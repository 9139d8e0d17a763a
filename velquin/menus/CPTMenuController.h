#pragma once

#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIDataSourceBase.h"
#include "bases/CPTUIEventHandlerBase.h"

// The menu root controller (id 10821). Until the menus are built it creates
// none of its sub-menu controllers and has no view.
class CPTMenuController : public CPTUIControllerBase, public CPTUIEventHandlerBase, public CPTUIDataSourceBase {
public:
    CPTMenuController() : CPTUIControllerBase(nullptr, 10821) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    void* CreateView(DuiLib::CPaintManagerUI*) override { return nullptr; }
    void* GetView() override { return nullptr; }
    void OnViewEvent(int, int32_t, INT_PTR, BOOL*) override {}
};
