#include "chat/popups/HoverPopupRules.h"

bool IsOwnerClosingMessage(UINT message) {
    switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_KEYDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: return true;
    default: return false;
    }
}

bool LosesActivationToStranger(HWND popup, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) != WA_INACTIVE) return false;
    const HWND activated = reinterpret_cast<HWND>(lParam);
    return !activated || ::GetWindow(activated, GW_OWNER) != popup;
}

void TrackMouseLeave(HWND window) {
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, window, 0};
    ::TrackMouseEvent(&track);
}

void CHoverPopupOwner::Bind(DuiLib::CPaintManagerUI* owner) {
    if (owner == Get() && owner) return;
    Unbind();
    if (!owner || !filter_) return;
    owner_ = owner;
    ownerWindow_ = owner->GetPaintWindow();
    if (preFilter_) owner_->AddPreMessageFilter(preFilter_);
    owner_->AddMessageFilter(filter_);
}

void CHoverPopupOwner::Unbind() {
    if (DuiLib::CPaintManagerUI* owner = Get()) {
        if (preFilter_) owner->RemovePreMessageFilter(preFilter_);
        owner->RemoveMessageFilter(filter_);
    }
    owner_ = nullptr;
    ownerWindow_ = nullptr;
}

DuiLib::CPaintManagerUI* CHoverPopupOwner::Get() const {
    return owner_ && ::IsWindow(ownerWindow_) ? owner_ : nullptr;
}
