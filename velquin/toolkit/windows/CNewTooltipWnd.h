#pragma once

#include "Cmm/CmmString.h"
#include "windows/CPopupWindow.h"

// Told about what happens in a link-mode tooltip.
class ITooltipLinkListener {
public:
    virtual ~ITooltipLinkListener() = default;
    virtual void OnTooltipLinkClicked() = 0;
    // The focus went from the tooltip to `to` (another window).
    virtual void OnTooltipFocusLost(HWND to) = 0;
};

// A text bubble above a control. Plain, it is mouse-transparent and never
// takes the activation; in link mode its text holds a link, it can take
// the keyboard focus (Tab) and tells a listener about the link. It closes
// when its owner window moves, resizes or opens its system menu.
class CNewTooltipWnd : public CPopupWindow, public DuiLib::IMessageFilterUI {
public:
    static constexpr int kContentLayout = 375;

    CNewTooltipWnd(const wchar_t* skinImage, const RECT& border, const RECT& arrowBox, DWORD background,
                   DWORD textColour);
    ~CNewTooltipWnd() override;

    using CPopupWindow::Create;
    // Adds WS_EX_TRANSPARENT unless in link mode.
    HWND Create(HWND parent, LPCTSTR title, UINT scaleFactor) override;
    void OnContentCreated() override;
    void GetContentSize(SIZE& size) override;
    void OnDialogCancel() override;
    // Filter on the owner window's paint manager and pre-filter on its own.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    DuiLib::CLabelUI* GetTextControl() const { return text_; }
    bool IsLinkMode() const { return linkMode_ != 0; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPNewTooltipWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend void ShowNewTooltip(DuiLib::CControlUI*, const Cmm::CStringT<wchar_t>&, CNewTooltipWnd*, int, int, int,
                               const Cmm::CStringT<wchar_t>&, ITooltipLinkListener*);
    friend BOOL FocusTooltipText(CNewTooltipWnd*, bool);
    // The text's alignment, role and markup and the window's mouse
    // transparency for the link mode.
    void ApplyTextMode();

    ITooltipLinkListener* listener_ = nullptr;
    DuiLib::CPaintManagerUI* ownerManager_ = nullptr;
    DuiLib::CLabelUI* text_ = nullptr;
    DWORD background_;
    DWORD textColour_;
    int gap_ = 0;
    int linkMode_ = 0;
};

// Shows `text` in `tooltip` above `owner` (no-op without owner or paint
// manager), at most `maxTextWidth` pixels wide, `gap` logical pixels above
// it. In link mode the text is the link template with `text` and
// `linkText`, and `listener` (not owned, may be null) hears about the link.
// A tooltip shown for a control of another window is made again there.
void ShowNewTooltip(DuiLib::CControlUI* owner, const Cmm::CStringT<wchar_t>& text, CNewTooltipWnd* tooltip,
                    int maxTextWidth, int gap, int linkMode, const Cmm::CStringT<wchar_t>& linkText,
                    ITooltipLinkListener* listener);
// Hides and destroys the tooltip's window; the DestroyWindow result, 0
// without a window.
BOOL CloseNewTooltip(CNewTooltipWnd* tooltip);
// In link mode, focuses the text (with the focus indicator when asked).
BOOL FocusTooltipText(CNewTooltipWnd* tooltip, bool showFocusIndicator);
