#include "windows/CSimpleBubble.h"

#include <cmath>

#include "CHighDpi.h"
#include "chat/page/FindNamedControl.h"
#include "strings/ResourceStrings.h"
#include "windows/ArrowBubbleGeometry.h"
#include "windows/CShadowArrowContainer.h"

namespace {

const int kMessageFontHeight = 12;

// The message's logical size in the UI font within `width` (logical).
SIZE MeasureMessage(const Cmm::CStringT<wchar_t>& text, int width) {
    return MeasureUIText(kMessageFontHeight, text.GetString(), width, nullptr);
}

}  // namespace

CSimpleBubble::CSimpleBubble() : container_(new CShadowArrowContainer()) {}

CSimpleBubble::~CSimpleBubble() {
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    container_.reset();  // destroys its window and the frame's
}

void CSimpleBubble::InitControls() {
    if (!FindNamedControl(this, label_, L"label_msg")) return;
    label_->SetText(message.GetString());
    if (labelHeight_ > 0) label_->SetFixedHeight(labelHeight_);
}

void CSimpleBubble::Measure() {
    size_ = SIZE{200, 70};
    labelHeight_ = 0;
    if (message.IsEmpty()) return;
    SIZE text = MeasureMessage(message, 170);
    if (text.cx && text.cy) {
        size_.cy = text.cy + 27;
        labelHeight_ = size_.cy;
    }
    const double s = std::sqrt(static_cast<double>(size_.cx) * size_.cy / 14000.0);
    if (s <= 0.1) return;
    size_.cx = std::max(100, static_cast<int>(200 * s));
    text = MeasureMessage(message, size_.cx - 30);
    if (text.cx && text.cy) {
        labelHeight_ = text.cy + 27;
        size_.cy = std::max(35, labelHeight_);
    }
}

bool CSimpleBubble::Show(const RECT& anchor, HWND reference) {
    if (!container_) return false;
    if (container_->m_hWnd && ::IsWindow(container_->m_hWnd)) {
        container_->DestroyWindow();  // a second call closes the bubble
        return false;
    }
    const POINT tip = {(anchor.left + anchor.right) / 2, anchor.top};
    Measure();
    RECT screen = {};
    DuiLib::CHighDpi::GetNearScreenRectByRectHdpi(RECT{tip.x, tip.y, tip.x + 1, tip.y + 1}, &screen, true, nullptr);
    arrowPosition_ = SimpleBubbleArrowPosition(tip.x, size_.cx, screen);
    ArrowBubbleParams params;
    params.owner = reference;
    params.x = tip.x;
    params.y = tip.y;
    params.side = 3;
    params.width = size_.cx;
    params.height = size_.cy;
    params.arrowPosition = arrowPosition_;
    ArrowBubbleImages images;
    images.names[0] = L"SIMPLE_BUBBLE_ARROW_LEFT_FRAME.png";
    images.names[1] = L"SIMPLE_BUBBLE_ARROW_RIGHT_FRAME.png";
    images.names[2] = L"SIMPLE_BUBBLE_ARROW_BOTTOM_ARROW.png";
    images.corners[0] = RECT{13, 11, 0, 25};
    images.corners[1] = RECT{0, 11, 13, 25};
    images.corners[2] = RECT{0, 11, 0, 25};
    images.insets = RECT{13, 11, 13, 20};
    if (!container_->Create(params, &images)) return false;
    Create(container_->m_hWnd, L"SimpleBubble", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, 0);
    container_->AttachContent(m_hWnd);
    container_->Show();
    return true;
}

void CSimpleBubble::Close(bool post) {
    if (!container_ || !container_->m_hWnd || !::IsWindow(container_->m_hWnd)) return;
    if (post) ::PostMessageW(container_->m_hWnd, WM_CLOSE, 0, 0);
    else container_->DestroyWindow();
}

LRESULT CSimpleBubble::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KILLFOCUS) Close(true);
    if (message == WM_DESTROY) label_ = nullptr;
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
