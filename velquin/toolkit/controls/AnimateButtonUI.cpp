#include "controls/AnimateButtonUI.h"

#include <cwchar>

#include "entry/ModuleResources.h"
#include "images/PictureCache.h"

LPCTSTR AnimateButtonUI::GetClass() const {
    return L"AnimateButtonUI";
}

LPVOID AnimateButtonUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AnimateButton") == 0) return this;
    return CButtonUI::GetInterface(pstrName);
}

void AnimateButtonUI::SetupSpinning(int a, int b, int c, int d) {
    strip_ = L"REJOINING_SPINNING.PNG";
    frameCount_ = 60;
    interval_ = 20;
    stored_[0] = a;
    stored_[1] = b;
    stored_[2] = c;
    stored_[3] = d;
    if (CQPPicture* picture = GetResourcePicture(GetResourceModule(), 1, 0, 0, 0, 0, strip_)) {
        stripHeight_ = picture->GetHeight();
        stripWidth_ = picture->GetFrameWidth();
    }
}

void AnimateButtonUI::StartAnimation() {
    if (!m_pManager || interval_ < 1 || animating_) return;
    savedBackground_ = GetBkImage();
    animating_ = true;
    m_pManager->SetTimer(this, kAnimationTimer, static_cast<UINT>(interval_));
}

void AnimateButtonUI::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_TIMER && event.pSender == this && event.wParam == kAnimationTimer) {
        NextFrame();
        return;
    }
    CButtonUI::DoEvent(event);
}

void AnimateButtonUI::NextFrame() {
    if (currentFrame_ < frameCount_ && !strip_.IsEmpty()) {
        const int width = stripWidth_ / frameCount_;
        wchar_t source[64];
        swprintf(source, 64, L"%d,0,%d,%d", currentFrame_ * width, currentFrame_ * width + width, stripHeight_);
        DuiLib::CDuiString image;
        image.Format(L"res='%s' restype='QPIMGRES' source='%s'", strip_.GetData(), source);
        // A button wider or taller than a frame (a spinner beside its text)
        // shows the frame at its own size at the left, centred up and down.
        const int high = GetFixedHeight();
        if (GetFixedWidth() > width || high > stripHeight_) {
            const int top = high > stripHeight_ ? (high - stripHeight_) / 2 : 0;
            wchar_t dest[64];
            swprintf(dest, 64, L" dest='0,%d,%d,%d'", top, width, top + stripHeight_);
            image += dest;
        }
        if (!image.IsEmpty()) SetBkImage(image);
    }
    currentFrame_ = currentFrame_ >= frameCount_ - 1 ? 0 : currentFrame_ + 1;
}
