#pragma once

#include "bases/CPTUIControllerBase.h"

// The main (avatar) menu controller, id 10823 under the menu root.
class CMainMenuController : public CPTUIControllerBase {
public:
    explicit CMainMenuController(CPTUIControllerBase* parent) : CPTUIControllerBase(parent, 10823) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    void* CreateView(DuiLib::CPaintManagerUI*) override { return nullptr; }
    void* GetView() override { return nullptr; }
};
