#pragma once
#include "CLabelUI.h"

namespace DuiLib {

// A pressable label: state images (normal/hot/pushed/focused/disabled),
// fore images per state, text colours per state; "click" on release inside,
// or on Space/Enter when focused. The pointer crossing an enabled button is
// told as "mouseenter" and, once it goes, "mouseleave".
class CButtonUI : public CLabelUI {
public:
    CButtonUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;
    bool Activate() override;
    void SetEnabled(bool bEnable = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintText(HDC hDC) override;
    void PaintStatusImage(HDC hDC) override;
    // Buttons keep the plain (push-button) proxy, not a label's.
    CAccProxy* GetAccProxyObject() override;

    LPCTSTR GetNormalImage() const { return m_sNormalImage; }
    void SetNormalImage(LPCTSTR s) { m_sNormalImage = s; Invalidate(); }
    LPCTSTR GetHotImage() const { return m_sHotImage; }
    void SetHotImage(LPCTSTR s) { m_sHotImage = s; Invalidate(); }
    LPCTSTR GetPushedImage() const { return m_sPushedImage; }
    void SetPushedImage(LPCTSTR s) { m_sPushedImage = s; Invalidate(); }
    LPCTSTR GetFocusedImage() const { return m_sFocusedImage; }
    void SetFocusedImage(LPCTSTR s) { m_sFocusedImage = s; Invalidate(); }
    LPCTSTR GetDisabledImage() const { return m_sDisabledImage; }
    void SetDisabledImage(LPCTSTR s) { m_sDisabledImage = s; Invalidate(); }
    // The normal, hot, pushed and disabled background images at once.
    void Set4StateImage(LPCTSTR normal, LPCTSTR hot, LPCTSTR pushed, LPCTSTR disabled)
    {
        m_sNormalImage = normal;
        m_sHotImage = hot;
        m_sPushedImage = pushed;
        m_sDisabledImage = disabled;
        Invalidate();
    }
    void SetForeImage(LPCTSTR s) { m_sForeImage = s; Invalidate(); }
    void SetHotForeImage(LPCTSTR s) { m_sHotForeImage = s; Invalidate(); }
    void SetPushedForeImage(LPCTSTR s) { m_sPushedForeImage = s; Invalidate(); }
    void SetDisabledForeImage(LPCTSTR s) { m_sDisabledForeImage = s; Invalidate(); }
    LPCTSTR GetHotForeImage() const { return m_sHotForeImage; }
    LPCTSTR GetPushedForeImage() const { return m_sPushedForeImage; }
    LPCTSTR GetDisabledForeImage() const { return m_sDisabledForeImage; }
    void SetHotTextColor(DWORD c) { m_dwHotTextColor = c; }
    DWORD GetHotTextColor() const { return m_dwHotTextColor; }
    void SetPushedTextColor(DWORD c) { m_dwPushedTextColor = c; }
    DWORD GetPushedTextColor() const { return m_dwPushedTextColor; }
    void SetFocusedTextColor(DWORD c) { m_dwFocusedTextColor = c; }
    DWORD GetFocusedTextColor() const { return m_dwFocusedTextColor; }
    void SetHotBkColor(DWORD c) { m_dwHotBkColor = c; }
    DWORD GetHotBkColor() const { return m_dwHotBkColor; }
    void SetPushedBkColor(DWORD c) { m_dwPushedBkColor = c; }
    DWORD GetPushedBkColor() const { return m_dwPushedBkColor; }
    void SetDisabledBkColor(DWORD c) { m_dwDisabledBkColor = c; }
    DWORD GetDisabledBkColor() const { return m_dwDisabledBkColor; }
    // The fill the current state draws over the normal background: the
    // disabled, pushed or hot colour given for it, else 0 (none).
    DWORD GetStateBkColor() const;
    UINT GetButtonState() const { return m_uButtonState; }

protected:
    // The state image for the current state, or null.
    LPCTSTR StateImage() const;
    LPCTSTR StateForeImage() const;
    // The state's image and fore image, without its fill.
    void PaintStateImages(HDC hDC);
    // Sends "mouseenter"/"mouseleave" when the pointer's side changed.
    void TellPointer(bool inside);
    UINT m_uButtonState = 0;
    bool m_bPointerTold = false;
    DWORD m_dwHotTextColor = 0;
    DWORD m_dwPushedTextColor = 0;
    DWORD m_dwFocusedTextColor = 0;
    DWORD m_dwHotBkColor = 0;
    DWORD m_dwPushedBkColor = 0;
    DWORD m_dwDisabledBkColor = 0;
    CDuiString m_sNormalImage, m_sHotImage, m_sPushedImage, m_sFocusedImage, m_sDisabledImage;
    CDuiString m_sHotForeImage, m_sPushedForeImage, m_sDisabledForeImage;
};

} // namespace DuiLib
