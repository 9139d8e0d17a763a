#pragma once
// A button drawn as a filled rounded rectangle in a colour per state
// ("RoundButton"): "bkcolor" (normal), "hotbkcolor", "pushedbkcolor",
// "disabledbkcolor", an optional "roundbordercolor" outline, and
// "roundradius" (logical; 0, the default, makes a pill of half the height).
// State images, when given, are drawn over it as on any button.
#include "CButtonUI.h"

namespace DuiLib {

class CRoundButtonUI : public CButtonUI {
public:
    LPCTSTR GetClass() const override { return L"RoundButtonUI"; }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintBkColor(HDC hDC) override;
    // The state's images only: its fill is drawn round, as the background.
    void PaintStatusImage(HDC hDC) override;
    void PaintBorder(HDC hDC) override;

    // The fill for the current state (the normal background when no state
    // colour is given; 0: none).
    DWORD GetStateBkColor() const;
    // The corner radius in pixels for the current size.
    int GetRadiusPixels() const;

private:
    DWORD m_dwRoundBorderColor = 0;
    int m_nRadius = 0;
};

}  // namespace DuiLib
