#pragma once

#include <windows.h>

#include "menus/CPTMenuController.h"

// The share menu controller, a child of the menu root. Its window and
// entries come with that menu; until then it opens nothing.
class CShareMenuController : public CPTUIControllerBase, public CPTUIEventHandlerBase, public CPTUIDataSourceBase {
public:
    explicit CShareMenuController(CPTUIControllerBase* parent) : CPTUIControllerBase(parent, kShareMenuControllerId) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    void* CreateView(DuiLib::CPaintManagerUI*) override { return nullptr; }
    void* GetView() override { return nullptr; }
    void OnViewEvent(int, int32_t, INT_PTR, BOOL*) override {}
    // Opens the menu for `parent` at a screen point; 0 when no window could
    // be made, else 1.
    int Show(HWND parent, POINT anchor) {
        (void)parent;
        (void)anchor;
        return 0;
    }
};
