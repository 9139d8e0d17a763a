#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include <new>

#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"

// The meetings page controller, child 5 of the main frame. The page comes
// with the meetings subsystem; until then it has no view and these do
// nothing.
class CMeetingsPageController : public CPTUIControllerBase {
public:
    explicit CMeetingsPageController(CPTUIControllerBase* parent) : CPTUIControllerBase(parent, 5) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    // An empty container until the page is built.
    void* CreateView(DuiLib::CPaintManagerUI*) override { return new (std::nothrow) DuiLib::CVerticalLayoutUI(); }
    void* GetView() override { return nullptr; }

    // Shows its first tab with the item selected and remembers it.
    virtual void SelectItem(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/, int32_t /*d*/,
                            const Cmm::CStringT<wchar_t>& /*text*/) {}
    virtual void ClearSelection() {}
    // 1: the first tab, 2: the second.
    virtual void SwitchViewTab(int /*tab*/) {}
    // In the narrow layout, refreshes the list or the detail shown.
    virtual void Refresh() {}
};
