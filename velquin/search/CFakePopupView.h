#pragma once

#include "controls/CMaskControl.h"

// An in-window popup view over a mask: the mask greys the window, the view
// lays its own surface on it and closes through its host. A "btn_close" in
// the view's layout closes it; its tooltip and accessible name say so.
class CFakePopupView : public CMaskControl {
public:
    LPCTSTR GetClass() const override { return L"FakePopupViewUI"; }
    // The mask's initialisation, then the close button's texts.
    void DoInit() override;
    // A "click" from the close button closes the view.
    void Notify(DuiLib::TNotifyUI& msg) override;

    DuiLib::CControlUI* GetCloseButton() const { return closeButton_; }

private:
    DuiLib::CControlUI* closeButton_ = nullptr;
};
