#pragma once

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"

// A ring with an arc for a percentage ("CircleProgress"), as upload and
// download progress.
class CCircleProgressUI : public DuiLib::CControlUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // "outerdiameter", "innerdiameter" (integers), "Circlecolor" and
    // "progresscolor" (hexadecimal ARGB, "#" optional).
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;

    // Stores the percentage; repaints only when it changed.
    void SetProgress(int percent);
    float GetProgress() const { return progress_; }
    DWORD GetRingColour() const { return ringColour_; }
    DWORD GetProgressColour() const { return progressColour_; }
    // Pen width and inset of the ring: (outer - inner) / 2 and / 4.
    int RingWidth() const { return (outer_ - inner_) / 2; }
    int RingInset() const { return (outer_ - inner_) / 4; }
    // The sweep of the progress arc in degrees (0 draws only the ring).
    float ProgressSweep() const { return progress_ > 0 ? progress_ * 3.6f : 0.0f; }

private:
    int outer_ = 0;
    int inner_ = 0;
    DWORD ringColour_ = 0xFFEBEEF4;
    DWORD progressColour_ = 0xFF0E71EB;
    float progress_ = 0;
};

// A label ("AnimateWaitingImg") whose background image is an image string
// re-formatted with a rotation angle on every tick: a spinner. The owner
// sets `imageFormat` (one integer placeholder for the angle) and starts the
// timer with SetTimerOn on `timerId`.
class CAnimateWaitingImg : public DuiLib::CLabelUI, public Cmm::CTimerProc {
public:
    ~CAnimateWaitingImg() override;
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void OnTimer(HWND window, UINT message, UINT_PTR id, DWORD time) override;

    int currentStep = 0;
    int stepCount = 12;
    Cmm::CStringT<wchar_t> imageFormat;
    UINT_PTR timerId = 0;
};
