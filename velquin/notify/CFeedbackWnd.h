#pragma once

#include <array>

#include "Cmm/CmmString.h"
#include "chat/page/FindNamedControl.h"
#include "window/CQUIWindowBaseImpl.h"

// Asks the user to rate the meeting: the good button sends the rating at
// once, the bad button opens the bad-experience window in this window's
// place. Left alone it closes itself after 30 seconds, sending nothing.
class CFeedbackWnd : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 524;
    static constexpr UINT_PTR kCloseTimer = 102;
    static constexpr UINT kCloseAfterMs = 30000;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    // Sends "GOOD" with the context text.
    void SendGoodRating();

    // The rating request's context text, set before the window is created.
    Cmm::CStringT<wchar_t> text;

protected:
    LPCTSTR GetWindowClassName() const override { return L"qFeedbackWndClass"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDialogOK() override { SendMessage(WM_CLOSE); }
    void OnDialogCancel() override { SendMessage(WM_CLOSE); }

private:
    std::array<NamedControlSlot, 6> Controls();
    void OnClick(DuiLib::CControlUI* sender);

    DuiLib::CContainerUI* main_ = nullptr;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CContainerUI* buttons_ = nullptr;
    DuiLib::CControlUI* good_ = nullptr;
    DuiLib::CControlUI* bad_ = nullptr;
    DuiLib::CControlUI* close_ = nullptr;
};
