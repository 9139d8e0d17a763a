#pragma once
// A place in the layout for a native child window (a date or time picker):
// the control keeps the window it hosts over its own rectangle, in the
// client pixels of its paint manager's window, and shows it only while the
// control is visible with all its parents and has a size. The window stays
// its creator's: the control never destroys it.
#include "CControlUI.h"

namespace DuiLib {

class CWinObjectUI : public CControlUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    // Hosts `window` (null: none) and places it at once.
    void SetHostedWindow(HWND window);
    HWND GetHostedWindow() const { return m_hHosted; }
    // Moves and shows or hides the hosted window to match the control.
    void PlaceHostedWindow();

    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void Move(SIZE szOffset, bool bNeedInvalidate = true) override;
    void SetVisible(bool bVisible = true) override;
    void SetInternVisible(bool bVisible = true) override;

private:
    HWND m_hHosted = nullptr;
};

}  // namespace DuiLib
