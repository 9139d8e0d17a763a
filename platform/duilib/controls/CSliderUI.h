#pragma once
// A slider: a progress bar with a thumb the user drags, clicks to, or moves
// with the arrow keys and the wheel. "valuechanged" follows every change the
// user makes (once a drag ends, or at every step with send-move on, where
// "movevaluechanged" reports the steps of a drag).
#include "CProgressUI.h"

namespace DuiLib {

class CSliderUI : public CProgressUI {
public:
    CSliderUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    int GetChangeStep() const { return m_nStep; }
    void SetChangeStep(int step) { m_nStep = step > 0 ? step : 1; }
    SIZE GetThumbSize() const { return m_szThumb; }
    void SetThumbSize(SIZE sz) { m_szThumb = sz; Invalidate(); }
    void SetThumbImage(LPCTSTR s) { m_sThumbImage = s; Invalidate(); }
    void SetThumbHotImage(LPCTSTR s) { m_sThumbHotImage = s; Invalidate(); }
    void SetThumbPushedImage(LPCTSTR s) { m_sThumbPushedImage = s; Invalidate(); }
    bool IsSendMove() const { return m_bSendMove; }
    void SetSendMove(bool b) { m_bSendMove = b; }
    // The thumb's rectangle in window coordinates.
    RECT GetThumbRect() const;
    // The value a point of the track stands for.
    int ValueFromPoint(POINT pt) const;

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;

private:
    void ChangeByUser(int value);

    int m_nStep = 1;
    SIZE m_szThumb = {10, 10};
    UINT m_uButtonState = 0;
    bool m_bSendMove = false;
    int m_nDragStartValue = 0;
    CDuiString m_sThumbImage, m_sThumbHotImage, m_sThumbPushedImage;
};

}  // namespace DuiLib
