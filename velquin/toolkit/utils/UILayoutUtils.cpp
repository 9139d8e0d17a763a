#include "utils/UILayoutUtils.h"

#include <algorithm>

#include "UIlib.h"

namespace {

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

RECT MeasureText(DuiLib::CLabelUI* label, DuiLib::CPaintManagerUI* manager, RECT rect, UINT style) {
    const DuiLib::CDuiString text = label->GetText();
    DuiLib::CRenderEngine::DrawText(manager->GetPaintDC(), manager, rect, text.GetData(), 0, label->GetFont(),
                                    style | DT_CALCRECT);
    return rect;
}

}  // namespace

void WrapLabelsToFit(DuiLib::CContainerUI* container, DuiLib::CPaintManagerUI* manager, bool useContainerRect) {
    if (!container || container->GetCount() == 0) return;
    const RECT own = container->GetPos();
    if (Width(own) < 10 || Height(own) < 5) return;
    for (int i = 0; i < container->GetCount(); ++i) {
        auto* label = dynamic_cast<DuiLib::CLabelUI*>(container->GetItemAt(i));
        if (!label || !label->IsVisible() || label->IsFloat()) continue;
        WrapLabelToFit(label, manager, useContainerRect ? own : label->GetPos());
    }
}

void WrapLabelToFit(DuiLib::CLabelUI* label, DuiLib::CPaintManagerUI* manager, const RECT& rect) {
    if (!label || !manager || Width(rect) <= 9 || Height(rect) <= 4) return;
    const RECT insets = label->GetTextPadding(true);
    const RECT margins = label->GetPadding(true);
    const RECT line = MeasureText(label, manager, RECT{0, 0, 99999, label->GetFixedHeight(true)},
                                  label->GetTextStyle());
    const int needed = Width(line) + insets.left + insets.right + margins.left + margins.right;
    const DuiLib::CDuiString text = label->GetText();
    const std::wstring s = text.GetData();
    const bool lineFeed = s.find(L'\n') != std::wstring::npos && s.find(L'\n') > 0;
    if (Width(rect) >= needed && !lineFeed) return;
    const UINT style = (label->GetTextStyle() & ~DT_SINGLELINE) | DT_WORDBREAK;
    label->SetTextStyle(style);
    label->SetAutoCalcWidth(false);
    const int width = Width(rect) - margins.left - margins.right;
    label->SetFixedWidth(width, false);
    const RECT wrapped = MeasureText(
        label, manager, RECT{0, 0, width - insets.left - insets.right, Height(rect) - margins.top - margins.bottom},
        style);
    const int extra = MulDiv(2, static_cast<int>(manager->GetScaleFactor()), 100);
    label->SetFixedHeight(Height(wrapped) + extra + insets.top + insets.bottom, false);
}

void FitContainerHeightToContent(DuiLib::CContainerUI* container) {
    if (!container || container->GetCount() == 0) return;
    int sum = 0, counted = 0;
    for (int i = 0; i < container->GetCount(); ++i) {
        DuiLib::CControlUI* child = container->GetItemAt(i);
        if (!child || !child->IsVisible() || child->IsFloat()) continue;
        const RECT margins = child->GetPadding();
        sum += std::max(child->GetFixedHeight(), child->GetMinHeight()) + margins.top + margins.bottom;
        ++counted;
    }
    const int spacing = container->GetChildPadding();
    if (counted > 1 && spacing > 0) sum += spacing * (counted - 1);
    if (container->GetFixedHeight() != sum) container->SetFixedHeight(sum);
}
