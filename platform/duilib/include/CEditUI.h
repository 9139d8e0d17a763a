#pragma once
#include "CFloatLabel.h"
#include "CLabelUI.h"

namespace DuiLib {

// A single-line text input drawn by itself (no native child window): caret,
// selection by Shift+arrows, typing, Backspace/Delete, Home/End, clipboard
// (Ctrl+C/X/V/A), limit, password, number-only, read-only and prompt text.
// Reports "textchanged" on every change and "return" on Enter. The floating
// label's padding is the text padding's left.
class CEditUI : public CLabelUI, public CFloatLabelOf<CEditUI> {
public:
    CEditUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    void SetText(LPCTSTR pstrText) override;
    void SetMaxChar(UINT uMax);
    UINT GetMaxChar() const { return m_uMaxChar; }
    void SetReadOnly(bool b) { m_bReadOnly = b; Invalidate(); }
    bool IsReadOnly() const { return m_bReadOnly; }
    void SetPasswordMode(bool b) { m_bPasswordMode = b; Invalidate(); }
    bool IsPasswordMode() const { return m_bPasswordMode; }
    void SetPasswordChar(TCHAR ch) { m_cPasswordChar = ch; }
    TCHAR GetPasswordChar() const { return m_cPasswordChar; }
    void SetNumberOnly(bool b) { m_bNumberOnly = b; }
    // Only these characters may be typed or pasted (empty: any).
    void SetValidChars(LPCTSTR chars) { m_sValidChars = chars; }
    bool IsNumberOnly() const { return m_bNumberOnly; }
    void SetPromptText(LPCTSTR s) { m_sPromptText = s; Invalidate(); }
    CDuiString GetPromptText() const { return m_sPromptText; }
    void SetPromptTextColor(DWORD c) { m_dwPromptTextColor = c; }
    virtual int GetFloatLabelPadding() const { return GetTextPadding().left; }
    // Selection as character positions; end -1 means the text's end.
    void SetSel(long nStartChar, long nEndChar);
    void GetSel(long& nStart, long& nEnd) const;
    void SetSelAll() { SetSel(0, -1); }
    void SetReplaceSel(LPCTSTR pszReplace);
    int GetCaretPos() const { return m_nCaret; }
    void SetNativeEditBkColor(DWORD c) { m_dwEditBkColor = c; }
    DWORD GetNativeEditBkColor() const { return m_dwEditBkColor; }
    // State images over the background: "normalimage", "hotimage",
    // "focusedimage", "disabledimage" (empty: none; a missing state falls
    // back to the normal image).
    void SetNormalImage(LPCTSTR s) { m_sNormalImage = s; Invalidate(); }
    LPCTSTR GetNormalImage() const { return m_sNormalImage; }
    void SetHotImage(LPCTSTR s) { m_sHotImage = s; Invalidate(); }
    LPCTSTR GetHotImage() const { return m_sHotImage; }
    void SetFocusedImage(LPCTSTR s) { m_sFocusedImage = s; Invalidate(); }
    LPCTSTR GetFocusedImage() const { return m_sFocusedImage; }
    void SetDisabledImage(LPCTSTR s) { m_sDisabledImage = s; Invalidate(); }
    LPCTSTR GetDisabledImage() const { return m_sDisabledImage; }
    // The state image PaintStatusImage draws now (empty: none).
    LPCTSTR GetStateImage() const;

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void PaintText(HDC hDC) override;
    void PaintStatusImage(HDC hDC) override;

private:
    bool OnKeyDown(TEventUI& event);
    void OnChar(TCHAR ch);
    void ReplaceSelection(const std::wstring& s, bool bNotify);
    void ChangeText(const std::wstring& s, int caret);
    CDuiString DisplayText() const;
    int HitCaret(POINT pt);
    static int GetLength(const CDuiString& s);
    void CopySelection();
    std::wstring ClipboardText();

    UINT m_uMaxChar = 255;
    bool m_bReadOnly = false;
    bool m_bPasswordMode = false;
    bool m_bNumberOnly = false;
    TCHAR m_cPasswordChar = L'*';
    CDuiString m_sPromptText;
    CDuiString m_sValidChars;
    DWORD m_dwPromptTextColor = 0xFFA0A0A0;
    DWORD m_dwEditBkColor = 0xFFFFFFFF;
    CDuiString m_sNormalImage, m_sHotImage, m_sFocusedImage, m_sDisabledImage;
    int m_nCaret = 0;
    int m_nAnchor = 0;
    int m_nScrollX = 0;
    UINT m_uButtonState = 0;
};

} // namespace DuiLib
