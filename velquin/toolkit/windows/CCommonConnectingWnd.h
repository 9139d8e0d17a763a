#pragma once

#include "window/CQUIWindowBaseImpl.h"

class CAnimateWaitingImg;

// A "connecting" panel with a spinner that the user cannot close: close
// requests, Escape and Alt+F4 are swallowed; its owner destroys it when the
// connection ends.
class CCommonConnectingWnd : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 875;

    UINT GetSkinResId() override { return kLayout; }
    // "AnimateWaitingImg" is the spinner.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void InitControls() override;

    CAnimateWaitingImg* GetWaitingImage() const { return waiting_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"qCommonConnectingWndClass"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CAnimateWaitingImg* waiting_ = nullptr;
    DuiLib::CLabelUI* label_ = nullptr;
};
