#include "utils/EllipsisTooltip.h"

#include "UIlib.h"

void ApplyEllipsisTooltip(DuiLib::CLabelUI* label, bool roomForDots) {
    ApplyEllipsisTooltipWithText(label ? Cmm::CStringT<wchar_t>(label->GetText().GetData()) : Cmm::CStringT<wchar_t>(),
                                 label, roomForDots);
}

void ApplyEllipsisTooltipWithText(const Cmm::CStringT<wchar_t>& text, DuiLib::CLabelUI* label, bool roomForDots) {
    if (!label) return;
    DuiLib::CPaintManagerUI* manager = label->GetManager();
    if (!manager) return;
    const Cmm::CStringT<wchar_t> own = label->GetText().GetData();
    const Cmm::CStringT<wchar_t> measured = text.IsEmpty() ? own : text;
    const SIZE size = DuiLib::CRenderEngine::NewGetTextSize(manager->GetPaintDC(), manager, measured.GetString(),
                                                           label->GetFont(), label->GetTextStyle(), 9999);
    const RECT padding = label->GetTextPadding(true);
    const RECT& pos = label->GetPos();
    int space = (pos.right - pos.left) - padding.left - padding.right;
    if (roomForDots)
        space -= DuiLib::CRenderEngine::NewGetTextSize(manager->GetPaintDC(), manager, L"...", label->GetFont(),
                                                       label->GetTextStyle(), 9999)
                     .cx;
    label->SetToolTip(size.cx > space ? own.GetString() : L"");
}

namespace {
void ApplyEllipsisTooltipsBelow(DuiLib::CContainerUI* container, DuiLib::CPaintManagerUI* manager, bool roomForDots) {
    for (int i = 0; i < container->GetCount(); ++i) {
        DuiLib::CControlUI* child = container->GetItemAt(i);
        if (!child || !child->IsVisible()) continue;
        if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(child)) {
            if (label->GetManager() == manager) ApplyEllipsisTooltip(label, roomForDots);
        } else if (auto* inner = dynamic_cast<DuiLib::CContainerUI*>(child)) {
            ApplyEllipsisTooltipsBelow(inner, manager, roomForDots);
        }
    }
}
}  // namespace

void ApplyEllipsisTooltipsInContainer(DuiLib::CContainerUI* container, DuiLib::CPaintManagerUI* manager,
                                      bool roomForDots) {
    if (!container || !manager || container->GetWidth() < 10 || container->GetHeight() < 5) return;
    ApplyEllipsisTooltipsBelow(container, manager, roomForDots);
}

bool EllipsisTooltipOnEvent(void* event) {
    auto* e = static_cast<DuiLib::TEventUI*>(event);
    if (e && e->pSender) ApplyEllipsisTooltip(dynamic_cast<DuiLib::CLabelUI*>(e->pSender));
    return false;
}

bool FitLabelHeightToText(DuiLib::CLabelUI* label, bool atLeastMinHeight) {
    DuiLib::CPaintManagerUI* manager = label ? label->GetManager() : nullptr;
    if (!manager || !label->IsVisible()) return false;
    const RECT padding = label->GetTextPadding(true);
    const int width = label->GetWidth() - padding.left - padding.right;
    if (width <= 0) return false;
    const DuiLib::CDuiString text = label->GetText();
    const SIZE size = DuiLib::CRenderEngine::NewGetTextSize(manager->GetPaintDC(), manager, text.GetData(),
                                                            label->GetFont(), label->GetTextStyle(), width);
    int height = size.cy + padding.top + padding.bottom;
    if (atLeastMinHeight && height < label->GetMinHeight(true)) height = label->GetMinHeight(true);
    const int maxHeight = label->GetMaxHeight(true);
    label->SetToolTip(height > maxHeight + 1 ? text.GetData() : L"");
    if (height > maxHeight) height = maxHeight;
    if (height == label->GetFixedHeight(true)) return false;
    label->SetFixedHeight(height, false);
    return true;
}
