#include "controls/CAppTemplateContentUI.h"

#include <algorithm>
#include <cwchar>

namespace {

int ToInt(LPCTSTR value, int fallback) {
    if (!value) return fallback;
    wchar_t* end = nullptr;
    const long n = wcstol(value, &end, 10);
    return end != value && *end == 0 ? static_cast<int>(n) : fallback;
}

bool IsColumnCell(DuiLib::CControlUI* control) {
    auto* element = static_cast<CAppTemplateContentElementUI*>(control->GetInterface(L"AppTemplateContentElement"));
    return element && element->columnCell;
}

}  // namespace

LPVOID CAppTemplateContentElementUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateContentElement") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

LPCTSTR CAppTemplateContentUI::GetClass() const {
    return L"AppTemplateContentUI";
}

LPVOID CAppTemplateContentUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateContent") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CAppTemplateContentUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (wcscmp(pstrName, L"max_column") == 0) {
        // A column count below one would divide by nothing.
        const int columns = ToInt(pstrValue, maxColumns_);
        if (columns >= 1) maxColumns_ = columns;
        NeedUpdate();
    } else if (wcscmp(pstrName, L"linespace") == 0) {
        lineSpace_ = std::max(0, ToInt(pstrValue, lineSpace_));
        NeedUpdate();
    } else if (wcscmp(pstrName, L"columnspace") == 0) {
        columnSpace_ = std::max(0, ToInt(pstrValue, columnSpace_));
        NeedUpdate();
    } else if (wcscmp(pstrName, L"autoheight") == 0) {
        autoHeight_ = pstrValue && wcscmp(pstrValue, L"true") == 0;
    } else {
        CContainerUI::SetAttribute(pstrName, pstrValue);
    }
}

int CAppTemplateContentUI::CellWidth(int width) const {
    return (width - (maxColumns_ - 1) * Scale(columnSpace_)) / maxColumns_;
}

int CAppTemplateContentUI::Flow(int width, POINT origin, int availableHeight, bool measureOnly) {
    const int cell = CellWidth(width), columnSpace = Scale(columnSpace_), lineSpace = Scale(lineSpace_);
    int x = 0, y = 0, lineHeight = 0;
    bool previousCell = false;
    for (int i = 0; i < GetCount(); ++i) {
        DuiLib::CControlUI* child = GetItemAt(i);
        if (!child->IsVisible() || child->IsFloat()) continue;
        const RECT pad = child->GetPadding(true);
        if (IsColumnCell(child)) {
            SIZE size = child->EstimateSize({cell, 0}, true);
            if (size.cx <= 0) size.cx = cell;  // no width of its own: the cell's
            const int outer = size.cx + pad.left + pad.right;
            const bool newLine = previousCell ? (x != 0 && x + outer > width) : (x != 0 || y != 0);
            if (newLine) {
                y += lineSpace + lineHeight;
                x = 0;
                lineHeight = 0;
            }
            if (!measureOnly) {
                const int left = origin.x + x + pad.left, top = origin.y + y + pad.top;
                child->SetPos({left, top, left + size.cx, top + size.cy}, false);
            }
            x += outer + columnSpace;
            lineHeight = std::max<int>(lineHeight, size.cy + pad.top + pad.bottom);
            previousCell = true;
        } else {
            if (x != 0 || y != 0) {
                y += lineSpace + lineHeight;
                x = 0;
                lineHeight = 0;
            }
            SIZE size = child->EstimateSize({width, measureOnly ? availableHeight : 0}, true);
            if (size.cx <= 0) size.cx = width - pad.left - pad.right;
            if (!measureOnly) {
                const int left = origin.x + pad.left, top = origin.y + y + pad.top;
                child->SetPos({left, top, left + size.cx, top + size.cy}, false);
            }
            x = size.cx + pad.left + pad.right + columnSpace;  // the next child starts a new line
            const int outer = size.cy + pad.top + pad.bottom;
            if (outer > 0) lineHeight = outer;
            previousCell = false;
        }
    }
    return y + lineHeight;
}

void CAppTemplateContentUI::SetPos(RECT rc, bool bNeedInvalidate) {
    CControlUI::SetPos(rc, bNeedInvalidate);
    const RECT content = GetContentRect(rc);
    int width = content.right - content.left;
    DuiLib::CScrollBarUI* horizontal = GetHorizontalScrollBar();
    if (horizontal && horizontal->IsVisible()) width += horizontal->GetScrollRange();
    const SIZE scroll = GetScrollPos();
    const int total = Flow(width, {content.left - scroll.cx, content.top - scroll.cy}, 0, false);
    ProcessScrollBar(rc, 0, total);
}

SIZE CAppTemplateContentUI::EstimateSize(SIZE szAvailable, bool bScaled) {
    SIZE available = bScaled ? szAvailable : SIZE{Scale(szAvailable.cx), Scale(szAvailable.cy)};
    const int fixed = GetFixedWidth(true);
    if (fixed > 0 && available.cx >= fixed) available.cx = fixed;
    const RECT inset = GetInset(true);
    int width = available.cx - inset.left - inset.right;
    DuiLib::CScrollBarUI* horizontal = GetHorizontalScrollBar();
    if (horizontal && horizontal->IsVisible()) width += horizontal->GetScrollRange();
    DuiLib::CScrollBarUI* vertical = GetVerticalScrollBar();
    if (vertical && vertical->IsVisible()) width -= vertical->GetFixedWidth(true);
    const int height = inset.top + inset.bottom + Flow(width, {0, 0}, available.cy, true);
    const SIZE result = {available.cx, height};
    return bScaled ? result : SIZE{Unscale(result.cx), Unscale(result.cy)};
}
