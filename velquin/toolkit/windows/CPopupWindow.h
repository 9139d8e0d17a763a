#pragma once

#include "Cmm/CmmString.h"
#include "bases/CPTUIWinPopupBase.h"
#include "windows/ITransParentWnd.h"

// The base of the module's bubble popups: a borderless tool window whose
// background is a skin image with an arrow, placed beside an anchor
// rectangle on one of four sides (0 right of it, 1 below, 2 left, 3 above)
// with the arrow pointing at the anchor's centre, inside the work area of the
// anchor's monitor. The skin layout (371) holds a "TransparentContainer"
// named "all" into which the derived popup's content layout is built.
//
// A derived popup names its window class, handles its messages (it calls
// CreateContent at the end of WM_CREATE, which this base does for it when it
// leaves WM_CREATE to this base), and gives OnContentCreated and
// GetContentSize. The object outlives its window and is reused.
class CPopupWindow : public CPTUIWinPopupBase, public ITransParentWnd {
public:
    static constexpr UINT kSkinLayout = 371;

    // The default bubble "popup.png", border (20, 15, 20, 25), arrow box
    // (125, 41, 150, 70); the arrow is drawn only when `arrowEnabled`.
    CPopupWindow(bool arrowEnabled, int contentLayoutId);
    // Another bubble image with its border and arrow box (image units).
    CPopupWindow(const wchar_t* skinImage, const RECT& border, const RECT& arrowBox, int contentLayoutId);
    ~CPopupWindow() override;

    using CPTUIWinPopupBase::Create;
    // Creates the hidden popup window (WS_POPUP, tool window) under `parent`
    // at a scale factor (0: the framework's); the window handle or null.
    virtual HWND Create(HWND parent, LPCTSTR title, UINT scaleFactor);
    UINT GetSkinResId() override { return kSkinLayout; }
    // Keeps the anchor (screen pixels), side, arrow position (clamped to
    // 0..1) and gap (logical), places the window and, unless `noShow`, shows
    // it (without activation for a WS_EX_NOACTIVATE window). False without
    // a window, after keeping the values.
    virtual bool ShowAt(const RECT& anchor, int side, float arrowPosition, int gap, bool noShow);
    // Arrowless, centred on the work area of the monitor nearest `reference`.
    virtual bool ShowCentered(HWND reference, bool noShow);
    virtual bool Hide();
    // Places the window again from the stored anchor; false without a window
    // or when the move failed.
    virtual bool Reposition();
    // Lays the content out again.
    virtual void UpdateContent();
    virtual void SetAltSkinImage(const wchar_t* image);
    // Whether the bubble has its arrow (a popup opened without one).
    void SetArrowEnabled(bool enabled) { arrowEnabled_ = arrowDrawn_ = enabled; }
    bool IsArrowEnabled() const { return arrowEnabled_; }
    virtual void UseAltSkinImage(bool use);
    // Called once the content layout is inserted (also when "all" is missing).
    virtual void OnContentCreated() = 0;
    // The size in pixels the content wants.
    virtual void GetContentSize(SIZE& size) = 0;
    // The window rectangle in screen pixels for the stored state; updates the
    // chosen side, the arrow position and whether the arrow is drawn.
    virtual RECT ComputePlacement(RECT& window);

    // Builds the content layout into the skin's "all" and calls
    // OnContentCreated; nothing without a paint manager.
    void CreateContent();
    // "TransparentContainer" is the bubble container bound to this popup.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    // Paints the bubble: three slices along the arrowed edge with the arrow
    // at its position, or, without an arrow, the image less its arrow slice.
    void PaintBackground(HDC dc, const RECT& paint) override;

    // The size in pixels a text label wants within its maximum width (the
    // content size of the text bubbles); (0, 0) for null.
    static SIZE MeasureTextContent(DuiLib::CLabelUI* label);

    int GetSide() const { return side_; }
    float GetArrowPosition() const { return arrowPosition_; }
    bool IsArrowDrawn() const { return arrowDrawn_; }
    const RECT& GetAnchor() const { return anchor_; }
    DuiLib::CControlUI* GetContentContainer() const { return content_; }
    SIZE GetBackgroundSize() const { return SIZE{backgroundWidth_, backgroundHeight_}; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND window) override;
    // A new DPI for the window: its scale follows, and a shown popup is
    // placed again beside its anchor.
    void OnDpiChanged(UINT dpi) override;
    // The DuiLib window creation and the content: what WM_CREATE runs.
    LRESULT OnCreatePopup();

private:
    void RebuildBackground();
    void FreeBackground();
    const Cmm::CStringT<wchar_t>& CurrentSkinImage() const;
    RECT ScaledRect(const RECT& logical);

    bool arrowEnabled_;
    bool arrowDrawn_;
    RECT anchor_ = {};
    int side_ = 3;
    float arrowPosition_ = 0.5f;
    int gap_ = 0;
    int contentLayoutId_;
    Cmm::CStringT<wchar_t> skinImage_;
    Cmm::CStringT<wchar_t> altSkinImage_;
    bool useAltSkin_ = false;
    RECT border_;
    RECT arrowBox_;
    HBITMAP background_ = nullptr;
    int backgroundWidth_ = 0;
    int backgroundHeight_ = 0;
    int backgroundSide_ = -1;
    Cmm::CStringT<wchar_t> backgroundImage_;
    RECT turnedBorder_ = {};
    DuiLib::CControlUI* content_ = nullptr;
};
