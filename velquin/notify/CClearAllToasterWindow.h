#pragma once

#include <windows.h>

#include "navigation/TabNavigation.h"
#include "window/CQUIWindowBaseImpl.h"

// The small clear-all button window above the toast stack (layout 869).
// A click clears every toast; the window deletes itself on its final
// message and tells the toast manager.
class CClearAllToasterWindow : public CQUIWindowBaseImpl, public CConfPopupWndNavigateMap<CClearAllToasterWindow> {
public:
    UINT GetSkinResId() override { return 869; }
    // Creates the window, shown without activation; false on failure.
    bool CreateShown();

protected:
    LPCTSTR GetWindowClassName() const override { return L"qClearAllToasterWindow"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND window) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void InitControls() override;

private:
    DuiLib::CButtonUI* button_ = nullptr;
};
