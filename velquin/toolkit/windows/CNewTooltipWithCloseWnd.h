#pragma once

#include "Cmm/CmmString.h"
#include "windows/CPopupWindow.h"

// A text bubble with a close button, shown below a control with its arrow
// near the right end, for hints the user dismisses. Closing it with the
// button sets the caller's closed flag (when one was given) and sends
// notification 232. The flag is forgotten when the owner control goes, so
// a late close never writes into a freed owner.
class CNewTooltipWithCloseWnd : public CPopupWindow, public DuiLib::IMessageFilterUI {
public:
    static constexpr int kContentLayout = 373;

    CNewTooltipWithCloseWnd(const wchar_t* skinImage, const RECT& border, const RECT& arrowBox);
    ~CNewTooltipWithCloseWnd() override;

    void OnContentCreated() override;
    void GetContentSize(SIZE& size) override;
    // The base placement, then 15 logical pixels into the anchor above or
    // below it.
    RECT ComputePlacement(RECT& window) override;
    LRESULT MessageHandler(UINT, WPARAM, LPARAM, bool& handled) override;

    DuiLib::CLabelUI* GetTextControl() const { return text_; }
    DuiLib::CControlUI* GetCloseControl() const { return close_; }
    const RECT& GetLastAnchor() const { return lastAnchor_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPNewTooltipWithCloseWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend void ShowNewTooltipWithClose(DuiLib::CControlUI*, CNewTooltipWithCloseWnd*,
                                        const Cmm::CStringT<wchar_t>&, int*);
    bool OnCloseNotify(void* param);
    bool OnOwnerDestroyed(void* param);
    void WatchOwner(DuiLib::CControlUI* owner);

    DuiLib::CLabelUI* text_ = nullptr;
    DuiLib::CControlUI* close_ = nullptr;
    DWORD background_ = 0xFFFFFFFF;
    DWORD textColour_ = 0xFF232333;
    int gap_ = 0;
    int* closedFlag_ = nullptr;
    RECT lastAnchor_ = {};
    DuiLib::CControlUI* owner_ = nullptr;  // watched for its destruction
};

// Shows `text` in `tooltip` below `owner` when the main window is up and
// mostly uncovered, else hides it; `closedFlag` (may be null, not owned) is
// set to 1 when the user closes the tip. No-op without owner or its paint
// manager.
void ShowNewTooltipWithClose(DuiLib::CControlUI* owner, CNewTooltipWithCloseWnd* tooltip,
                             const Cmm::CStringT<wchar_t>& text, int* closedFlag);
