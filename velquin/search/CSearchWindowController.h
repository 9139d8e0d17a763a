#pragma once

#include "bases/CPTUIControllerBase.h"

// The quick-search popup controller (id 10832, a root); no view yet.
class CSearchWindowController : public CPTUIControllerBase {
public:
    CSearchWindowController() : CPTUIControllerBase(nullptr, 10832) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    void* CreateView(DuiLib::CPaintManagerUI*) override { return nullptr; }
    void* GetView() override { return nullptr; }
};
