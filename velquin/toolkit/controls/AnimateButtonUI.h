#pragma once

#include "UIlib.h"

// A button ("AnimateButton") whose background runs through the frames of a
// horizontal image strip on a DuiLib timer, as the spinning "joining" button.
class AnimateButtonUI : public DuiLib::CButtonUI {
public:
    static constexpr UINT kAnimationTimer = 20;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoEvent(DuiLib::TEventUI& event) override;

    // The rejoining spinner: 60 frames of "REJOINING_SPINNING.PNG" every 20 ms.
    void SetupSpinning(int a, int b, int c, int d);
    // Starts the timer; nothing without a paint manager, a period below 1
    // or while animating.
    void StartAnimation();
    bool IsAnimating() const { return animating_; }
    int GetCurrentFrame() const { return currentFrame_; }
    int GetFrameCount() const { return frameCount_; }

private:
    void NextFrame();

    int interval_ = 300;
    DuiLib::CDuiString strip_;
    int frameCount_ = 0;
    int stored_[4] = {0, 0, 0, 0};
    int stripHeight_ = 0;
    int stripWidth_ = 0;
    int currentFrame_ = 0;
    DuiLib::CDuiString savedBackground_;
    bool animating_ = false;
};
