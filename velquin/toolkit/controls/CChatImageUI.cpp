// Loading, events, painting and sizes of the chat image. The animation
// thread and its buffers are in CChatImageAnimator.cpp.
#include "controls/CChatImageUI.h"

#include "controls/ChatImageBuffers.h"
#include "entry/ModuleResources.h"
#include "images/PictureCache.h"
#include "services/MainUIServices.h"

using DuiLib::TEventUI;

CChatImageUI::CChatImageUI(IHVFilePathQuery* policy) : policy_(policy) {
    errorPicture_ = GetResourcePicture(GetResourceModule(), 1, 0, 0, 0, 0, L"indicator_imageerro.png");
}

CChatImageUI::~CChatImageUI() {
    // No repaint from here: the manager may be going away with this control.
    if (IsAnimated()) {
        Stop(true);
        Unregister();
    } else {
        FreeStillCache();
    }
    FreePicture();
}

LPCTSTR CChatImageUI::GetClass() const { return L"ChatImageUI"; }

LPVOID CChatImageUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"ChatImage") == 0) return this;
    return CButtonUI::GetInterface(pstrName);
}

UINT CChatImageUI::GetControlFlags() const { return UIFLAG_SETCURSOR; }

void CChatImageUI::SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit) {
    if (pManager != m_pManager && animating_) StopAnimation(false);
    CButtonUI::SetManager(pManager, pParent, bInit);
}

bool CChatImageUI::IsRefused(const wchar_t* path) const { return IsPathRefusedBy(policy_, path); }

void CChatImageUI::FreePicture() {
    picture_.Free();
    imageWidth_ = imageHeight_ = 0;
}

void CChatImageUI::FreeStillCache() {
    front_.Free();
    front_.rect = {0, 0, 0, 0};
}

bool CChatImageUI::SetImagePath(const wchar_t* path) {
    if (IsRefused(path)) return false;
    deferred_ = false;
    imagePath_ = path ? path : L"";
    if (animating_) StopAnimation(true);
    if (!picture_.IsEmpty() && IsAnimated()) Unregister();
    // A new picture never shows through the old one's cached bitmap.
    FreeStillCache();
    FreePicture();
    if (!picture_.LoadFromFile(imagePath_.c_str())) {
        Invalidate();
        return false;
    }
    imageWidth_ = picture_.GetWidth();
    imageHeight_ = picture_.GetHeight();
    picture_.LoadGifFrames();
    if (IsAnimated()) {
        Register();
        StartAnimation();
    }
    Invalidate();
    return true;
}

// A decoded picture larger than the control ever shows is scaled down once.
void CChatImageUI::FitDecodedPicture() {
    SIZE size = {picture_.GetWidth(), picture_.GetHeight()};
    if (size.cx <= kMaxSide && size.cy <= kMaxSide) return;
    size = chatimage::FitInto(size, kMaxSide);
    chatimage::FixedScale scale(GetScaleFactor());
    picture_.ResizeForDpi(Unscale(size.cx), Unscale(size.cy), &scale);
}

bool CChatImageUI::SetScaledImagePath(const wchar_t* path) {
    if (IsRefused(path)) return false;
    deferred_ = false;
    FreeStillCache();
    scaledImagePath_ = path ? path : L"";
    if (!picture_.IsEmpty() && IsAnimated()) {
        StopAnimation(true);
        Unregister();
    }
    FreePicture();
    if (!picture_.LoadFromFile(scaledImagePath_.c_str())) {
        Invalidate();
        return false;
    }
    FitDecodedPicture();
    imageWidth_ = picture_.GetWidth();
    imageHeight_ = picture_.GetHeight();
    Invalidate();
    return true;
}

// The size comes from the caller, fitted as a decode would fit it, so a
// layout never waits for a decode.
void CChatImageUI::SetDeferredScaledImage(const wchar_t* path, SIZE size) {
    if (IsRefused(path)) return;
    FreeStillCache();
    if (!picture_.IsEmpty() && IsAnimated()) {
        StopAnimation(true);
        Unregister();
    }
    FreePicture();
    scaledImagePath_ = path ? path : L"";
    deferred_ = true;
    deferredFailed_ = false;
    if (size.cx > kMaxSide || size.cy > kMaxSide) size = chatimage::FitInto(size, kMaxSide);
    imageWidth_ = size.cx;
    imageHeight_ = size.cy;
    Invalidate();
}

bool CChatImageUI::DecodeDeferred() {
    if (!deferred_ || !picture_.IsEmpty()) return true;
    if (deferredFailed_) return false;
    const int width = imageWidth_, height = imageHeight_;
    if (!picture_.LoadFromFile(scaledImagePath_.c_str())) {
        deferredFailed_ = true;
        return false;
    }
    FitDecodedPicture();
    // The header's size stays what the row was laid out with.
    imageWidth_ = width > 0 ? width : picture_.GetWidth();
    imageHeight_ = height > 0 ? height : picture_.GetHeight();
    Invalidate();
    return true;
}

void CChatImageUI::DropDecoded() {
    if (!deferred_ || picture_.IsEmpty()) return;
    const int width = imageWidth_, height = imageHeight_;
    FreeStillCache();
    FreePicture();
    imageWidth_ = width;
    imageHeight_ = height;
}

void CChatImageUI::StartAnimation() {
    if (!m_pManager || animating_ || picture_.IsEmpty() || !IsAnimated()) return;
    if (!m_pManager->SetTimer(this, kAnimationTimer, 20)) return;
    animating_ = true;
    Cmm::CAutoLock frame(frameLock_);
    mayRender_ = true;
}

void CChatImageUI::StopAnimation(bool reset) {
    Stop(reset);
    Invalidate();
}

void CChatImageUI::Stop(bool reset) {
    if (m_pManager) m_pManager->KillTimer(this, kAnimationTimer);
    animating_ = false;
    {
        Cmm::CAutoLock frame(frameLock_);
        mayRender_ = false;
        if (reset && IsAnimated()) {
            picture_.ResetGifFrame();
            if (front_.dc) {
                Cmm::CAutoLock buffer(bufferLock_);
                RenderInto(front_);
            }
        }
    }
}

void CChatImageUI::DoEvent(TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > DuiLib::UIEVENT__MOUSEBEGIN && event.Type < DuiLib::UIEVENT__MOUSEEND) {
        CButtonUI::DoEvent(event);
        return;
    }
    if (event.Type == DuiLib::UIEVENT_TIMER && event.wParam == kAnimationTimer) {
        // Only a frame the thread has finished since the last blend is worth a paint.
        if (IsEnabled() && !picture_.IsEmpty() && HasUnblendedFrame()) Invalidate();
        return;
    }
    if (event.Type == DuiLib::UIEVENT_CONTEXTMENU && IsEnabled() && PtInRect(&m_rcItem, event.ptMouse)) {
        Invalidate();
        if (m_pManager) m_pManager->SendNotify(this, L"contextmenu", 0, 0, false);
        return;
    }
    // Hot, pushed, captured and the click are the button's own.
    CButtonUI::DoEvent(event);
}

void CChatImageUI::PaintBkImage(HDC hDC) {
    CButtonUI::PaintBkImage(hDC);
    const int cx = m_rcItem.right - m_rcItem.left, cy = m_rcItem.bottom - m_rcItem.top;
    if (cx <= 0 || cy <= 0) return;
    if (picture_.IsEmpty() && deferred_) DecodeDeferred();
    if (picture_.IsEmpty()) {
        if (errorPicture_ && placeholder_.cx && placeholder_.cy)
            DuiLib::CRenderEngine::DrawRoundRect(hDC, m_rcItem, 3, 3, 0, 0xFFF8F8F8);
        return;
    }
    if (IsAnimated()) PaintAnimated(hDC, cx, cy);
    else PaintStill(hDC, cx, cy);
}

void CChatImageUI::PaintStill(HDC hDC, int cx, int cy) {
    if (!front_.Matches(cx, cy)) {
        FreeStillCache();
        if (!front_.Make(hDC, cx, cy)) return;
        front_.rect = {0, 0, cx, cy};
        chatimage::FixedScale pixels(100);
        picture_.DrawStretched(front_.dc, &pixels, front_.rect);
        ::GdiFlush();
        front_.opaque = chatimage::IsOpaque(front_.bits, size_t(cx) * cy);
        front_.serial = ++renderedFrames_;
    }
    BlendFront(hDC);
}

void CChatImageUI::PaintAnimated(HDC hDC, int cx, int cy) {
    // Registering takes the list lock, so it happens before any buffer lock.
    if (!registered_) Register();
    FitFrontBuffer(cx, cy);
    BlendFront(hDC);
}

bool CChatImageUI::HasUnblendedFrame() {
    Cmm::CAutoLock buffer(bufferLock_);
    return front_.dc && front_.serial != lastBlended_;
}

void CChatImageUI::BlendFront(HDC hDC) {
    Cmm::CAutoLock buffer(bufferLock_);
    if (!front_.dc) return;
    const int cx = m_rcItem.right - m_rcItem.left, cy = m_rcItem.bottom - m_rcItem.top;
    // An opaque frame of the control's own size needs no blending: a copy
    // shows the same pixels for a fraction of the work.
    if (front_.opaque && front_.Matches(cx, cy)) {
        ::BitBlt(hDC, m_rcItem.left, m_rcItem.top, cx, cy, front_.dc, 0, 0, SRCCOPY);
    } else {
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::GdiAlphaBlend(hDC, m_rcItem.left, m_rcItem.top, cx, cy, front_.dc, 0, 0, front_.rect.right,
                        front_.rect.bottom, blend);
    }
    if (front_.serial != lastBlended_) {
        lastBlended_ = front_.serial;
        ++blendedFrames_;
    }
}

void CChatImageUI::GetDisplaySize(SIZE& out) {
    out = {0, 0};
    if (imageWidth_ > 0 && imageHeight_ > 0) {
        if (!IsAnimated()) {
            out = {imageWidth_, imageHeight_};
            return;
        }
        const SIZE fitted = chatimage::FitInto({imageWidth_, imageHeight_}, kMaxSide);
        out = {Scale(fitted.cx), Scale(fitted.cy)};
    } else if (errorPicture_) {
        out = {Scale(placeholder_.cx), Scale(placeholder_.cy)};
    }
}

void CChatImageUI::OnScaleChanged(UINT oldFactor, UINT newFactor) {
    if (!oldFactor || !newFactor || oldFactor == newFactor) return;
    // The animation thread reads the size while it renders.
    Cmm::CAutoLock frame(frameLock_);
    imageWidth_ = MulDiv(imageWidth_, static_cast<int>(newFactor), static_cast<int>(oldFactor));
    imageHeight_ = MulDiv(imageHeight_, static_cast<int>(newFactor), static_cast<int>(oldFactor));
}

LPCTSTR CChatImageContainerUI::GetClass() const { return L"ChatImageContainerUI"; }

LPVOID CChatImageContainerUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"ChatImageContainer") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CChatImageContainerUI::DoEvent(TEventUI& event) {
    if (IsEnabled() && m_pManager) {
        if (event.Type == DuiLib::UIEVENT_MOUSEENTER) m_pManager->SendNotify(this, L"mouseenter", 0, 0, false);
        else if (event.Type == DuiLib::UIEVENT_MOUSELEAVE) m_pManager->SendNotify(this, L"mouseleave", 0, 0, false);
    }
    CContainerUI::DoEvent(event);
}
