#include "meetings/schedule/CScheduleHelpTipWithArrow.h"

#include "chat/page/FindNamedControl.h"
#include "strings/ResourceStrings.h"

namespace {
constexpr int kTextFontHeight = 12, kTextMargin = 10, kTextExtraHeight = 5;
}  // namespace

LRESULT CScheduleHelpTipWithArrow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DPICHANGED:
    case WM_PTUI_CONTROL_CLICK: return 0;
    case WM_KILLFOCUS:
        PostMessage(WM_CLOSE);
        break;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_DESTROY:
        info_ = nullptr;
        container_ = background_ = arrow_ = nullptr;
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CScheduleHelpTipWithArrow::InitControls() {
    FindNamedControl(this, info_, L"lb_info");
    FindNamedControl(this, container_, L"vl_tip_container");
    FindNamedControl(this, background_, L"vl_tip_background");
    FindNamedControl(this, arrow_, L"hl_tip_arrow");
    LayoutTip();
}

void CScheduleHelpTipWithArrow::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"windowinit" && info_) info_->SetFocus();
}

void CScheduleHelpTipWithArrow::SetText(const wchar_t* text) {
    if (!text || !info_) return;
    info_->SetText(text);
    LayoutTip();
}

void CScheduleHelpTipWithArrow::OnDpiChanged(UINT dpi) {
    const UINT old = GetDpi();
    if (dpi == old) return;
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (manager && manager->GetRoot())
        manager->SendNotify(manager->GetRoot(), L"dpi_changing", static_cast<WPARAM>((dpi << 16) | old));
    SetDpi(dpi);
    SetScaleFactor(DuiLib::CHighDpi::CalculateScaleFactor(dpi));
    ReLayoutForDpi(old, dpi);
    LayoutTip();
}

void CScheduleHelpTipWithArrow::LayoutTip() {
    int width = kWidthLimit, height = kFallbackHeight;
    if (info_ && container_ && background_ && arrow_) {
        const SIZE text = MeasureUIText(kTextFontHeight, info_->GetText().GetData(), kWidthLimit - kTextMargin, this);
        const RECT padding = info_->GetPadding();
        info_->SetFixedWidth(text.cx);
        info_->SetFixedHeight(text.cy + kTextExtraHeight);
        const int backgroundHeight = text.cy + kTextExtraHeight + padding.top + padding.bottom;
        background_->SetFixedHeight(backgroundHeight);
        container_->SetFixedHeight(backgroundHeight + arrow_->GetFixedHeight());
        width = text.cx + padding.left + padding.right;
        height = container_->GetFixedHeight();
    }
    if (!IsWindow()) return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, DuiLib::CHighDpi::ToPixel(width, this),
                   DuiLib::CHighDpi::ToPixel(height, this), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
