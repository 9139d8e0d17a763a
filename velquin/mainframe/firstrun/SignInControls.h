#pragma once

#include <windows.h>

#include "CHighDpiWnd.h"
#include "UIlib.h"
#include "atl/Atl.h"
#include "CRichEditUI.h"

// Draws (or, with DT_CALCRECT in `style`, measures) one text with GDI+ in
// the manager's font `font`. A text too long for the rectangle loses
// characters in its middle. `inPixels` false: `rect` is logical and is
// scaled for the call and back. A measured rectangle ends one pixel past the
// truncated width and height (an empty measure adds nothing). Nothing
// without a text or a manager.
void DrawTextGdiplus(RECT& rect, HDC dc, DuiLib::CPaintManagerUI* manager, LPCTSTR text, DWORD argb, int font,
                     UINT style, bool inPixels);
// The brush colour GDI+ gets for `argb`: an alpha of 0 or 255 becomes 254.
DWORD GdiplusTextColor(DWORD argb);
// The GDI+ text rendering hint for `manager`'s text: anti-alias (4) when it
// renders text anti-aliased, else ClearType grid-fit (5); 5 without one.
int GdiplusTextHint(const DuiLib::CPaintManagerUI* manager);

// A button that paints its text with GDI+ (ellipsis in the middle) and
// carries a sign-in method type (-1 until set).
class CButtonUIWithMiddleDot : public DuiLib::CButtonUI {
public:
    explicit CButtonUIWithMiddleDot(bool gdiplus = true) : gdiplus_(gdiplus) {}
    void PaintText(HDC dc) override;
    // "hotfont" (font index while hot or pushed, -1 none) and
    // "hcstatecolor" (high-contrast state colours) besides the button's own.
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    // The text colour and font index the button paints its state with.
    DWORD StateTextColor() const;
    int StateFont() const;
    int type = -1;
    int hotFont = -1;
    bool highContrastStateColors = false;

private:
    bool gdiplus_;
};

// A rich edit whose floating-label padding can be set from outside (0 keeps
// the edit's own).
class CCustomizeLabelModeRichEditUI : public DuiLib::CRichEditUI {
public:
    int GetFloatLabelPadding() const override { return labelPadding_ ? labelPadding_ : CRichEditUI::GetFloatLabelPadding(); }
    void SetFloatLabelPaddingOverride(int padding) { labelPadding_ = padding; }

private:
    int labelPadding_ = 0;
};

// The bare child window that hosts the host's embedded browser inside the
// external-account dialog. It handles no message itself.
class CWebBrowseDlg
    : public DuiLib::CWindowImplHdpi<CWebBrowseDlg, ATL::CWindowImpl<CWebBrowseDlg, ATL::CWindow, ATL::CNullTraits>> {
public:
    DECLARE_WND_CLASS_EX(L"QPWebBrowseDlgClass", 0, 0)
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

    BEGIN_MSG_MAP(CWebBrowseDlg)
        if (DuiLib::CHighDpiWnd::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) return TRUE;
    END_MSG_MAP()
};
