#pragma once

#include <memory>

#include "UIlib.h"

// Screen-reader state of a hover-list row: selected and focused while its
// row is selected or hovered, invisible and unavailable as the row is.
class CAccCustomHoverListItemContainerProxy : public DuiLib::CAccListItemContainerProxy {
public:
    using DuiLib::CAccListItemContainerProxy::CAccListItemContainerProxy;
    DWORD GetControlStatus() const override;
};

// A row of a hover list (and of the other lists that share the rule):
// switching its hover off tells the owner list, which moves the hover to
// its selection.
class CCustomizeHoverListContainerElementUI : public DuiLib::CListContainerElementUI {
public:
    void HoverItem(bool hover) override;
    // The row's proxy; inside a combo box a drop-list item's.
    DuiLib::CAccProxy* GetAccProxyObject() override;

private:
    std::unique_ptr<DuiLib::CAccProxy> proxy_;
};
