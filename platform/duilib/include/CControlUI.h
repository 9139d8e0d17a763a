#pragma once
#include <windows.h>
#include <memory>
#include "UIDefine.h"
#include "UIDelegate.h"
#include "CHighContrastStateProvider.h"

namespace DuiLib {

class CPaintManagerUI;
class CAccProxy;

// Relative position of a floating control: fractions (0..1) of the parent's
// size by which each edge moves when the parent resizes.
struct TPercentInfo {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// One row of a class's attribute table.
struct TAttributeEntry {
    LPCTSTR name;
    void (*apply)(CControlUI* pControl, LPCTSTR value);
};

// Base of every control. Sizes (fixed, min, max, padding, border) are kept
// in logical units and scaled by the manager's scale factor on use; getters
// give logical values unless bScaled asks for pixels, setters take logical
// values unless bLogical is false (then pixels). Positions (GetPos) are pixels.
class CControlUI : public CHighContrastStateProvider {
public:
    CControlUI();
    virtual ~CControlUI();

    virtual CDuiString GetName() const { return m_sName; }
    // Whether the control's name is `name`, without a copy of it (a name
    // looked up through a tree of thousands of controls).
    bool HasName(LPCTSTR name) const { return m_sName == name; }
    virtual void SetName(LPCTSTR pstrName);
    virtual LPCTSTR GetClass() const;
    // The object for an interface name ("Control", "Label"...), else null.
    virtual LPVOID GetInterface(LPCTSTR pstrName);
    virtual UINT GetControlFlags() const;
    virtual bool Activate();
    virtual CPaintManagerUI* GetManager() const { return m_pManager; }
    virtual void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true);
    virtual CControlUI* GetParent() const { return m_pParent; }
    UINT GetScaleFactor() const;
    int Scale(int logical) const;
    int Unscale(int pixels) const;
    // A token that expires when the control is destroyed (re-entrant dispatch).
    std::weak_ptr<int> GetLifeToken() const { return m_life; }

    // Text.
    virtual CDuiString GetText() const { return m_sText; }
    virtual void SetText(LPCTSTR pstrText);
    virtual CDuiString GetToolTip() const { return m_sToolTip; }
    virtual void SetToolTip(LPCTSTR pstrText) { m_sToolTip = pstrText; }
    virtual void SetToolTipWidth(int nWidth) { m_nTooltipWidth = nWidth; }
    virtual int GetToolTipWidth() const { return m_nTooltipWidth; }
    virtual TCHAR GetShortcut() const { return m_chShortcut; }
    virtual void SetShortcut(TCHAR ch) { m_chShortcut = ch; }
    virtual bool IsContextMenuUsed() const { return m_bMenuUsed; }
    virtual void SetContextMenuUsed(bool b) { m_bMenuUsed = b; }
    virtual const CDuiString& GetUserData() const { return m_sUserData; }
    virtual void SetUserData(LPCTSTR pstrText) { m_sUserData = pstrText; }
    virtual UINT_PTR GetTag() const { return m_pTag; }
    virtual void SetTag(UINT_PTR pTag) { m_pTag = pTag; }
    virtual CDuiString GetVirtualWnd() const;
    virtual void SetVirtualWnd(LPCTSTR pstrValue);

    // Look.
    DWORD GetBkColor() const { return m_dwBackColor; }
    void SetBkColor(DWORD c);
    DWORD GetBkColor2() const { return m_dwBackColor2; }
    void SetBkColor2(DWORD c);
    DWORD GetBkColor3() const { return m_dwBackColor3; }
    void SetBkColor3(DWORD c);
    LPCTSTR GetBkImage() const { return m_sBkImage; }
    void SetBkImage(LPCTSTR pStrImage);
    LPCTSTR GetForeImage() const { return m_sForeImage; }
    void SetForeImage(LPCTSTR pStrImage);
    DWORD GetBorderColor() const { return m_dwBorderColor; }
    void SetBorderColor(DWORD c);
    DWORD GetFocusBorderColor() const { return m_dwFocusBorderColor; }
    void SetFocusBorderColor(DWORD c);
    int GetBorderSize(bool bScaled = false) const;
    void SetBorderSize(int nSize, bool bLogical = true);
    RECT GetBorderRect(bool bScaled = false) const;
    // How far inside the control the focus frame is drawn (logical units;
    // 0 on every side: the frame follows the control's edge).
    RECT GetFocusPadding(bool bScaled = false) const;
    void SetFocusPadding(RECT rc, bool bLogical = true);
    // Outline focus: the default focus frame over the control (over a
    // container's children) while it has the focus and is enabled, whether
    // or not the window shows focus indicators. Off by default.
    bool IsOutlineFocus() const { return m_bOutlineFocus; }
    void SetOutlineFocus(bool b);
    // Where the focus frame is drawn: the position less the focus padding.
    RECT GetFocusRect() const;
    void SetBorderSize(RECT rc, bool bLogical = true);
    SIZE GetBorderRound() const { return m_cxyBorderRound; }
    void SetBorderRound(SIZE cxy);
    int GetBorderStyle() const { return m_nBorderStyle; }
    void SetBorderStyle(int nStyle);
    bool DrawImage(HDC hDC, LPCTSTR pStrImage, LPCTSTR pStrModify = nullptr);

    // Position and size.
    virtual const RECT& GetPos() const { return m_rcItem; }
    virtual RECT GetRelativePos() const;
    virtual void SetPos(RECT rc, bool bNeedInvalidate = true);
    // Shifts the control, and what it holds, by an offset (scrolling): each
    // control moves once and nothing is laid out again.
    virtual void Move(SIZE szOffset, bool bNeedInvalidate = true);
    virtual int GetWidth() const { return m_rcItem.right - m_rcItem.left; }
    virtual int GetHeight() const { return m_rcItem.bottom - m_rcItem.top; }
    virtual int GetX() const { return m_rcItem.left; }
    virtual int GetY() const { return m_rcItem.top; }
    virtual RECT GetPadding(bool bScaled = false) const;
    virtual void SetPadding(RECT rcPadding, bool bLogical = true);
    virtual SIZE GetFixedXY(bool bScaled = false) const;
    virtual void SetFixedXY(SIZE szXY, bool bLogical = true);
    virtual TPercentInfo GetFloatPercent() const { return m_piFloatPercent; }
    virtual void SetFloatPercent(TPercentInfo piFloatPercent);
    virtual int GetFixedWidth(bool bScaled = false) const;
    virtual void SetFixedWidth(int cx, bool bLogical = true);
    virtual int GetFixedHeight(bool bScaled = false) const;
    virtual void SetFixedHeight(int cy, bool bLogical = true);
    virtual int GetMinWidth(bool bScaled = false) const;
    virtual void SetMinWidth(int cx, bool bLogical = true);
    virtual int GetMaxWidth(bool bScaled = false) const;
    virtual void SetMaxWidth(int cx, bool bLogical = true);
    virtual int GetMinHeight(bool bScaled = false) const;
    virtual void SetMinHeight(int cy, bool bLogical = true);
    virtual int GetMaxHeight(bool bScaled = false) const;
    virtual void SetMaxHeight(int cy, bool bLogical = true);
    // Desired size for the available space; pixels when bScaled (the layout's
    // call), else logical in and out. The base returns the fixed size.
    virtual SIZE EstimateSize(SIZE szAvailable, bool bScaled = true);

    // State.
    virtual bool IsVisible() const { return m_bVisible && m_bInternVisible; }
    virtual bool IsOwnVisible() const { return m_bVisible; }
    virtual void SetVisible(bool bVisible = true);
    // Visibility imposed by the parent (a hidden container hides its children).
    virtual void SetInternVisible(bool bVisible = true);
    virtual bool IsEnabled() const { return m_bEnabled; }
    virtual void SetEnabled(bool bEnable = true);
    virtual bool IsMouseEnabled() const { return m_bMouseEnabled; }
    virtual void SetMouseEnabled(bool bEnable = true) { m_bMouseEnabled = bEnable; }
    virtual bool IsKeyboardEnabled() const { return m_bKeyboardEnabled; }
    virtual void SetKeyboardEnabled(bool bEnable = true) { m_bKeyboardEnabled = bEnable; }
    virtual bool IsFocused() const { return m_bFocused; }
    virtual void SetFocus();
    virtual bool IsFloat() const { return m_bFloat; }
    // True for a control that its container must not destroy when it removes
    // it or is destroyed itself: whoever made it owns it.
    virtual bool DoNotAutoDestroyMe() const { return false; }
    virtual void SetFloat(bool bFloat = true);
    virtual bool IsTabStop() const { return m_bTabStop; }
    virtual void SetTabStop(bool b) { m_bTabStop = b; }
    void SetSupportTabStop(bool b) { SetTabStop(b); }
    bool IsSupportTabStop() const { return IsTabStop(); }
    // Visible on screen: this control, every parent and the window.
    bool IsNativeVisible() const;
    // Tells screen readers this control took the focus.
    virtual void NotifyGotAccFocus();
    // Whether the focused control takes a key message the paint manager
    // would otherwise handle itself (Tab moving the focus); false by default.
    virtual bool IsMsgFocusControlWant(UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        (void)uMsg, (void)wParam, (void)lParam;
        return false;
    }

    // Tree walking: calls Proc on matching controls; the first non-null result wins.
    virtual CControlUI* FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags);

    void Invalidate();
    bool IsUpdateNeeded() const { return m_bUpdateNeeded; }
    // This control's layout changed (its parent keeps its size). A
    // container lays out all of its children anew after it.
    virtual void NeedUpdate();
    // This control's size changed: its parent lays out again.
    void NeedParentUpdate();
    // Child `pChild` asks through NeedParentUpdate for a layout: its size,
    // padding, visibility or float changed. The base lays this control out
    // anew (NeedUpdate); a container may re-stack only from that child.
    virtual void OnChildLayoutChanged(CControlUI* pChild);
    // Child `pChild` was shown or hidden (its own visibility, SetVisible). A
    // container that keeps its shown children aside hears of it; others
    // need nothing.
    virtual void OnChildVisibilityChanged(CControlUI* pChild) { (void)pChild; }
    DWORD GetAdjustColor(DWORD dwColor);

    virtual void Init();
    virtual void DoInit() {}
    // Re-applies DPI-dependent state after a scale change; a container
    // passes it on to every child first.
    virtual void ReLayout() { ReLayoutSelf(); }
    virtual void ReLayoutSelf() {}
    // Delivers an event: OnEvent listeners first (false stops it), then DoEvent.
    virtual void Event(TEventUI& event);
    virtual void DoEvent(TEventUI& event);

    virtual void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue);
    // Applies `name="value" name2="value2"` pairs in order.
    CControlUI* ApplyAttributeList(LPCTSTR pstrList);

    // Painting.
    virtual void DoPaint(HDC hDC, const RECT& rcPaint);
    virtual void PaintBkColor(HDC hDC);
    virtual void PaintBkImage(HDC hDC);
    virtual void PaintStatusImage(HDC hDC);
    virtual void PaintForeImage(HDC hDC);
    virtual void PaintText(HDC hDC);
    virtual void PaintBorder(HDC hDC);
    // The outline-focus frame, when it is due (see SetOutlineFocus).
    void PaintOutlineFocus(HDC hDC);
    // The outline-focus frame's colour in high-contrast mode (0: the
    // default frame colour).
    virtual DWORD GetHighContrastFocusFrameColor() { return 0; }
    virtual void DoPostPaint(HDC hDC, const RECT& rcPaint) { (void)hDC; (void)rcPaint; }

    // Accessibility proxy: created on first use while accessibility is on.
    virtual CAccProxy* GetAccProxyObject();

    CEventSource OnInit;
    CEventSource OnDestroy;
    CEventSource OnSize;
    CEventSource OnEvent;
    CEventSource OnNotify;
    CEventSource OnPaint;

protected:
    // Runs the matching row of a class's attribute table; false when none.
    static bool ApplyAttributeTable(const TAttributeEntry* table, CControlUI* p, LPCTSTR name, LPCTSTR value);
    // Reports an attribute nobody knew (once per class and name).
    void ReportUnknownAttribute(LPCTSTR pstrName);
    // The hot look that follows the mouse: UIEVENT_MOUSEENTER sets
    // UISTATE_HOT in uState, UIEVENT_MOUSELEAVE clears it, and either
    // repaints. False (nothing done) for any other event.
    bool TrackHotState(UINT& uState, const TEventUI& event);
    RECT ScaledRect(const RECT& rc) const;

    CPaintManagerUI* m_pManager = nullptr;
    CControlUI* m_pParent = nullptr;
    CDuiString m_sName;
    CDuiString m_sText;
    CDuiString m_sToolTip;
    CDuiString m_sUserData;
    CDuiString m_sVirtualWnd;
    CDuiString m_sBkImage;
    CDuiString m_sForeImage;
    UINT_PTR m_pTag = 0;
    TCHAR m_chShortcut = 0;
    int m_nTooltipWidth = 300;
    bool m_bMenuUsed = false;
    bool m_bUpdateNeeded = true;
    bool m_bVisible = true;
    bool m_bInternVisible = true;
    bool m_bEnabled = true;
    bool m_bMouseEnabled = true;
    bool m_bKeyboardEnabled = true;
    bool m_bFocused = false;
    bool m_bOutlineFocus = false;
    bool m_bFloat = false;
    bool m_bTabStop = false;
    bool m_bSetPos = false;
    RECT m_rcItem = {0, 0, 0, 0};
    // The rectangle NeedUpdate last invalidated, and in which layout pass.
    RECT m_rcInvalidated = {0, 0, 0, 0};
    UINT m_uInvalidatedPass = 0;
    RECT m_rcPadding = {0, 0, 0, 0};
    SIZE m_cXY = {0, 0};
    SIZE m_cxyFixed = {0, 0};
    SIZE m_cxyMin = {0, 0};
    SIZE m_cxyMax = {9999, 9999};
    TPercentInfo m_piFloatPercent;
    DWORD m_dwBackColor = 0;
    DWORD m_dwBackColor2 = 0;
    DWORD m_dwBackColor3 = 0;
    DWORD m_dwBorderColor = 0;
    DWORD m_dwFocusBorderColor = 0;
    int m_nBorderSize = 0;
    RECT m_rcBorderSize = {0, 0, 0, 0};
    RECT m_rcFocusPadding = {0, 0, 0, 0};
    SIZE m_cxyBorderRound = {0, 0};
    int m_nBorderStyle = PS_SOLID;
    CAccProxy* m_pAccProxy = nullptr;
    std::shared_ptr<int> m_life;
};

} // namespace DuiLib
