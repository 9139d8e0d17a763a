#pragma once

#include "Cmm/CmmString.h"
#include "window/CQUIWindowBaseImpl.h"

// A two-button prompt the host raises at sign-in: OK opens the prompt's web
// address through the host, Cancel tells the host the option was declined.
// Closed any other way by the user, it takes the user back to sign-in.
class CJoinOptionWindow : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 831;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override;

    // Each text shows (and is a tab stop) exactly when not empty.
    void SetJoinOptionTitle(const Cmm::CStringT<wchar_t>& text);
    void SetJoinOptionDesc(const Cmm::CStringT<wchar_t>& text);
    // Each button shows exactly when its text is not empty.
    void SetJoinOptionButtons(const Cmm::CStringT<wchar_t>& cancelText, const Cmm::CStringT<wchar_t>& okText);

    // From the host's prompt record; not read by the window.
    int command = 0;
    // The web address OK opens.
    Cmm::CStringT<wchar_t> address;
    // Set by Cancel.
    unsigned char cancelled = 0;
    // Set when the module closes the dialog itself (sign-in completed, the
    // module ending), so that its closing is not taken for the user's.
    unsigned char closedBySystem = 0;

protected:
    LPCTSTR GetWindowClassName() const override { return L"qJoinOptionWindowClass"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FitHeight();

    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* desc_ = nullptr;
    DuiLib::CControlUI* ok_ = nullptr;
    DuiLib::CControlUI* cancel_ = nullptr;
};
