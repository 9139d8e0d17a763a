#pragma once

#include <array>

#include "Cmm/CmmString.h"
#include "chat/page/FindNamedControl.h"
#include "Cmm/CmmTimerProc.h"
#include "window/CQUIWindowBaseImpl.h"

namespace DuiLib {
class CRichEditUI;
class CCheckBoxUI;
}

// A leave-a-message form: a comment and, when the user asks to be
// contacted, an e-mail address that must be valid. Submit hands the text to
// the host and shows a thank-you state that closes the window 2 seconds
// later.
class CleaveMsgWnd : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 537;
    static constexpr UINT_PTR kThanksTimer = 103;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override;

    // A title wider than 400 logical pixels gets two lines and the window
    // grows by 32.
    virtual void AdjustTitleHeight();
    // Puts the keyboard focus into the comment.
    virtual void FocusInput();
    bool IsSubmitEnabled() const;
    bool IsEmailValid() const { return emailValid_ != 0; }

    // Appended to the submitted message (the container's text).
    Cmm::CStringT<wchar_t> extraText;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPLeaveMsgWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The ten controls, each with its name in the layout.
    std::array<NamedControlSlot, 10> Controls();
    void UpdateSubmit();
    void OnContactMeChanged();
    void CheckEmail();
    void Submit();
    void ShowThanks();

    DuiLib::CContainerUI* main_ = nullptr;
    DuiLib::CContainerUI* titleBox_ = nullptr;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CContainerUI* content_ = nullptr;
    DuiLib::CRichEditUI* comment_ = nullptr;
    DuiLib::CCheckBoxUI* contactMe_ = nullptr;
    DuiLib::CContainerUI* emailBox_ = nullptr;
    DuiLib::CRichEditUI* email_ = nullptr;
    DuiLib::CLabelUI* verifyEmail_ = nullptr;
    DuiLib::CControlUI* submit_ = nullptr;
    int emailValid_ = 0;
};
