#include "window/CDuiLibUtils.h"

#include <algorithm>
#include <cwchar>

#include "UIlib.h"

namespace {

bool Counts(DuiLib::CControlUI* control) {
    return control && control->IsVisible() && !control->IsFloat();
}

int MarginsOf(DuiLib::CControlUI* control) {
    const RECT padding = control->GetPadding();
    return padding.left + padding.right;
}

}  // namespace

int CDuiLibUtils::GetVerticalLayoutWidth(DuiLib::CContainerUI* layout) {
    if (!Counts(layout) || layout->GetCount() == 0) return 0;
    int widest = 0;
    for (int i = 0; i < layout->GetCount(); ++i) {
        DuiLib::CControlUI* child = layout->GetItemAt(i);
        if (!Counts(child)) continue;
        int width = 0;
        if (std::wcscmp(child->GetClass(), L"BuddySelectBoxUI") == 0) {
            width = child->GetFixedWidth();
        } else if (auto* vertical = dynamic_cast<DuiLib::CVerticalLayoutUI*>(child)) {
            width = GetVerticalLayoutWidth(vertical);
        } else if (auto* container = dynamic_cast<DuiLib::CContainerUI*>(child)) {
            width = GetHorizontalContainerWidth(container);
        } else {
            width = std::max(child->GetFixedWidth(), child->GetMinWidth()) + MarginsOf(child);
        }
        widest = std::max(widest, width);
    }
    int width = widest + MarginsOf(layout);
    DuiLib::CScrollBarUI* bar = layout->GetVerticalScrollBar();
    if (bar && bar->IsVisible()) width += bar->GetFixedWidth();
    return width;
}

int CDuiLibUtils::GetHorizontalContainerWidth(DuiLib::CContainerUI* container) {
    if (!Counts(container) || container->GetCount() == 0) return 0;
    int sum = 0;
    for (int i = 0; i < container->GetCount(); ++i) {
        DuiLib::CControlUI* child = container->GetItemAt(i);
        if (!Counts(child)) continue;
        if (auto* vertical = dynamic_cast<DuiLib::CVerticalLayoutUI*>(child)) {
            sum += GetVerticalLayoutWidth(vertical);
        } else if (auto* nested = dynamic_cast<DuiLib::CContainerUI*>(child)) {
            sum += GetHorizontalContainerWidth(nested);
        } else {
            sum += std::max(child->GetFixedWidth(), child->GetMinWidth()) + MarginsOf(child);
        }
    }
    return sum + MarginsOf(container);
}
