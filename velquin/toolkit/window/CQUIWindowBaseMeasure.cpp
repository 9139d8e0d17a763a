#include "window/CQUIWindowBaseImpl.h"

#include <algorithm>

#include <objbase.h>
#include <gdiplus.h>

#include "monitor/CMonitorList.h"
#include "utils/UIFileUtils.h"
#include "window/CDuiLibUtils.h"

namespace {

// Selects the label's font into the manager's paint DC and measures.
RECT MeasureWithFont(DuiLib::CPaintManagerUI* manager, DuiLib::CLabelUI* label, RECT rect, UINT format) {
    HDC dc = manager->GetPaintDC();
    HFONT font = manager->GetFont(label->GetFont());
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    const DuiLib::CDuiString text = label->GetText();
    DrawTextW(dc, text.GetData(), -1, &rect, format);
    if (old) SelectObject(dc, old);
    return rect;
}

// Height of the text laid out as a GDI+ path in (0, 0, width, 9999): how
// layered windows, which draw text as paths, need it measured.
int MeasureTextPathHeight(DuiLib::CPaintManagerUI* manager, DuiLib::CLabelUI* label, int width) {
    DuiLib::TFontInfo* info = manager->GetFontInfo(label->GetFont());
    if (!info) return 0;
    EnsureGdiplusStarted();
    Gdiplus::FontFamily family(info->sFontName.GetData());
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::GraphicsPath path;
    const DuiLib::CDuiString text = label->GetText();
    const Gdiplus::REAL size = static_cast<Gdiplus::REAL>(MulDiv(info->iSize, static_cast<int>(manager->GetScaleFactor()), 100));
    path.AddString(text.GetData(), -1, &family, info->bBold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular,
                   size, Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(width), 9999.0f), &format);
    Gdiplus::RectF bounds;
    if (path.GetBounds(&bounds) != Gdiplus::Ok) return 0;
    return static_cast<int>(bounds.Height);
}

}  // namespace

int CQUIWindowBaseImpl::GetLabelTextWidth(DuiLib::CLabelUI* label) {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (!manager || !label || label->GetManager() != manager) return 0;
    RECT rect = {0, 0, label->GetFixedWidth(true), label->GetFixedHeight(true)};
    rect = MeasureWithFont(manager, label, rect, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    return DuiLib::CHighDpi::ToLogic(rect.right - rect.left, this);
}

int CQUIWindowBaseImpl::GetLabelTextHeight(DuiLib::CLabelUI* label, int width) {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (!manager || !label || label->GetManager() != manager) return 0;
    const RECT insets = label->GetTextPadding(true);
    const int wrap = std::max(label->GetFixedWidth(true), DuiLib::CHighDpi::ToPixel(width, this)) - insets.left -
                     insets.right;
    int textHeight = 0;
    if (manager->IsBackgroundTransparent()) {
        textHeight = MeasureTextPathHeight(manager, label, DuiLib::CHighDpi::ToPixel(width, this)) + 1;
    } else {
        const RECT rect =
            MeasureWithFont(manager, label, RECT{0, 0, wrap, 9999}, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
        textHeight = rect.bottom - rect.top;
    }
    return DuiLib::CHighDpi::ToLogic(insets.top + insets.bottom + textHeight, this);
}

void CQUIWindowBaseImpl::FitWidthToContent() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    auto* root = manager ? dynamic_cast<DuiLib::CContainerUI*>(manager->GetRoot()) : nullptr;
    if (!root) return;
    CDuiLibUtils utils;
    const int content = dynamic_cast<DuiLib::CVerticalLayoutUI*>(root) ? utils.GetVerticalLayoutWidth(root)
                                                                         : utils.GetHorizontalContainerWidth(root);
    if (content <= 0) return;
    RECT client = {};
    GetClientRectHdpi(&client);
    const int excess = content - (client.right - client.left);
    if (excess <= 0) return;
    RECT window = {};
    GetWindowRectHdpi(&window);
    window.right += excess;
    if (!IsRectEmpty(&window)) FitRectIntoMonitor(&window, false, this);
    MoveWindowHdpi(window);
}
