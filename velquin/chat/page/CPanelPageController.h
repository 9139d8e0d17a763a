#pragma once

#include <new>

#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "chat/page/CPageSessionHost.h"

// The list and avatar controls of the room and directory page layouts.
DuiLib::CControlUI* CreatePageListControl(LPCTSTR className);

// The controller of a page with its own panel and no conversation (a room
// system's or a directory contact's). It makes the panel once, with the
// first paint manager it is given, and detaches it when it goes: the panel
// lives in the page's control tree and may outlive its controller. `Panel`
// is built from (paint manager, builder callback) and has Detach.
template <class Panel>
class CPanelPageController : public CPTUIControllerBase, public CPTUIEventHandlerBase, public CPageSessionHost {
public:
    CPanelPageController(CPTUIControllerBase* parent, int32_t id, int64_t neverTime)
        : CPTUIControllerBase(parent, id), CPageSessionHost(neverTime) {}
    ~CPanelPageController() override {
        if (panel) panel->Detach();
    }

    DuiLib::CControlUI* CreateControl(LPCTSTR className) override { return CreatePageListControl(className); }
    CPTUIControllerBase* GetOrCreateChildController(int32_t /*id*/) override { return nullptr; }
    // Makes the panel once (with the first paint manager given).
    void* CreateView(DuiLib::CPaintManagerUI* manager) override {
        if (!paintManager) paintManager = manager;
        if (!panel) {
            panel = new (std::nothrow) Panel(paintManager, this);
            if (!panel) return nullptr;
            OnPanelMade();
        }
        return static_cast<DuiLib::CControlUI*>(panel);
    }
    void* GetView() override { return panel ? static_cast<DuiLib::CControlUI*>(panel) : nullptr; }
    Panel* GetPanel() const { return panel; }

protected:
    // Binds the new panel and gives it the session id.
    virtual void OnPanelMade() = 0;
    DuiLib::CPaintManagerUI* GetHostPaintManager() override { return paintManager; }

    Panel* panel = nullptr;  // in the page's control tree
    DuiLib::CPaintManagerUI* paintManager = nullptr;
};
