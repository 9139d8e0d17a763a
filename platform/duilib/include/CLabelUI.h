#pragma once
#include "CControlUI.h"

namespace DuiLib {

// Text in a rectangle: alignment, end ellipsis, padding, font, colours,
// auto width, and optional markup ("showhtml": bold, colours, fonts, links,
// paragraphs, images..., see ParseHtmlText) whose links are hit-tested and
// reported as "link".
class CLabelUI : public CControlUI {
public:
    CLabelUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    void SetText(LPCTSTR pstrText) override;
    void SetTextStyle(UINT uStyle);
    UINT GetTextStyle() const { return m_uTextStyle; }
    void SetTextColor(DWORD dwTextColor);
    DWORD GetTextColor() const { return m_dwTextColor; }
    void SetDisabledTextColor(DWORD dwTextColor);
    DWORD GetDisabledTextColor() const { return m_dwDisabledTextColor; }
    void SetFont(int index);
    int GetFont() const { return m_iFont; }
    RECT GetTextPadding(bool bScaled = false) const;
    void SetTextPadding(RECT rc, bool bLogical = true);
    bool IsShowHtml() const { return m_bShowHtml; }
    void SetShowHtml(bool bShowHtml = true);
    bool IsAutoCalcWidth() const { return m_bAutoCalcWidth; }
    void SetAutoCalcWidth(bool b);
    bool IsMultiLine() const { return (m_uTextStyle & DT_SINGLELINE) == 0; }
    void SetMultiLine(bool b);
    bool IsEndEllipsis() const { return (m_uTextStyle & DT_END_ELLIPSIS) != 0; }
    // "automaxwidth": the label's widest is its text's one-line width
    // (GetAutoMaxWidth), which its container may size itself to.
    bool IsAutoMaxWidth() const { return m_bAutoMaxWidth; }
    void SetAutoMaxWidth(bool b) { m_bAutoMaxWidth = b; }
    // The one-line text width with the text padding (pixels) when
    // "automaxwidth" is on, else the maximum width (pixels).
    int GetAutoMaxWidth();
    // "autotooltip": a text cut by the label's width is its tooltip.
    bool IsAutoToolTip() const { return m_bAutoToolTip; }
    void SetAutoToolTip(bool b) { m_bAutoToolTip = b; }
    // Size of the text on one line (or wrapped at maxWidth), pixels.
    SIZE GetFitContentSize(int maxWidth = 9999);

    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintText(HDC hDC) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    // A label proxy (CAccLabelProxy), made on first use while accessibility is on.
    CAccProxy* GetAccProxyObject() override;

    // Link hit-testing of HTML text: index of the link at a point, -1 for none.
    int HitTestLink(POINT pt) const;
    int GetLinkCount() const { return m_nLinks; }
    CDuiString GetLinkContent(int i) const;
    int GetHotLink() const { return m_nHoverLink; }

protected:
    enum { MAX_LINK = 8 };
    DWORD m_dwTextColor = 0;
    DWORD m_dwDisabledTextColor = 0;
    int m_iFont = -1;
    UINT m_uTextStyle = DT_VCENTER | DT_SINGLELINE;
    RECT m_rcTextPadding = {0, 0, 0, 0};
    bool m_bShowHtml = false;
    bool m_bAutoCalcWidth = false;
    bool m_bAutoMaxWidth = false;
    bool m_bAutoToolTip = false;
    RECT m_rcLinks[MAX_LINK] = {};
    CDuiString m_sLinks[MAX_LINK];
    int m_nLinks = 0;
    int m_nHoverLink = -1;
};

// A label meant for runs of text with links: HTML on, wraps by default.
class CTextUI : public CLabelUI {
public:
    CTextUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
};

} // namespace DuiLib
