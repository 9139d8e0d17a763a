#pragma once

#include <new>

#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"

// The search detail view of the main frame (child 10833, not a page). Its
// results come with the search subsystem; until then its view is an empty
// container.
class CSearchDetailController : public CPTUIControllerBase {
public:
    explicit CSearchDetailController(CPTUIControllerBase* parent) : CPTUIControllerBase(parent, 10833) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    void* CreateView(DuiLib::CPaintManagerUI*) override { return new (std::nothrow) DuiLib::CVerticalLayoutUI(); }
    void* GetView() override { return nullptr; }
};
