#include "notify/CWaitingPromoteWndEx.h"

#include <cwchar>

#include "CHighDpi.h"
#include "controls/AnimateButtonUI.h"
#include "strings/ResourceStrings.h"

DuiLib::CControlUI* CWaitingPromoteWndEx::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"AnimateButton") == 0) return new AnimateButtonUI();
    return CQUIWindowBaseImpl::CreateControl(className);
}

void CWaitingPromoteWndEx::InitControls() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    join_ = manager ? dynamic_cast<AnimateButtonUI*>(manager->FindControl(L"btn_join")) : nullptr;
    if (!join_) return;
    join_->SetText(LoadResString(2828).GetString());
    join_->SetupSpinning(0, 0, 0, 0);
    join_->StartAnimation();
}

LRESULT CWaitingPromoteWndEx::HitTestCaption(POINT point) {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (!manager) return HTCLIENT;
    RECT client = {};
    GetClientRect(&client);
    const RECT logical = manager->GetCaptionRect();
    const UINT factor = manager->GetScaleFactor();
    const RECT caption = {DuiLib::CHighDpi::ToPixelByFactor(logical.left, factor),
                          DuiLib::CHighDpi::ToPixelByFactor(logical.top, factor),
                          DuiLib::CHighDpi::ToPixelByFactor(logical.right, factor),
                          DuiLib::CHighDpi::ToPixelByFactor(logical.bottom, factor)};
    const bool across = point.x >= client.left + caption.left && point.x < client.right - caption.right;
    const bool down = point.y >= caption.top && point.y < caption.bottom;
    return across && down ? HTCAPTION : HTCLIENT;
}

LRESULT CWaitingPromoteWndEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCALCSIZE:
    case WM_NCPAINT: return 0;
    case WM_NCHITTEST: {
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ScreenToClient(GetHWND(), &point);
        return HitTestCaption(point);
    }
    case WM_NCACTIVATE:
        if (!IsIconic()) return wParam ? FALSE : TRUE;
        break;
    case WM_DESTROY: join_ = nullptr; break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
