#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "window/CQUIWindowBaseImpl.h"

// Asks the user to confirm leaving or deleting a channel or group chat and
// then does it. Three forms, by option: an administrator leaving (offered to
// hand the channel over first, or to delete it instead), deleting, and a
// member leaving. The window container makes a new object for each opening,
// stores the channel id and calls Setup. UI thread only.
class CLeaveChannelConfirmWindow : public CQUIWindowBaseImpl {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    static constexpr UINT kLayout = 425;
    // The forms (LeaveChannelOption).
    enum Option { kAdministratorLeaving = 1, kDelete = 2, kMemberLeaving = 3 };
    // The width the texts wrap at, logical.
    static constexpr int kTextWidth = 472;

    // Sets the texts and buttons of `option` and sizes the window to them;
    // 1 when set up, 0 without the window, a needed control or the chat
    // session service. Other option values only size the window.
    virtual int Setup(int option);
    // Carries out the option: hands over (opens the members window), deletes
    // or leaves; non-zero when done (the window then closes).
    int Confirm();
    int GetOption() const { return option_; }

    // Set by the window container before Setup.
    WideText channelId;

    // CQUIWindowBaseImpl
    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPLeaveChannelConfirmWindowClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override { PostMessage(WM_CLOSE); }

private:
    void SetOkImages(bool red);
    void FitToTexts();
    void ResetControls();

    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* description_ = nullptr;
    DuiLib::CControlUI* actions_ = nullptr;
    DuiLib::CButtonUI* additionalButton_ = nullptr;
    DuiLib::CButtonUI* okButton_ = nullptr;
    DuiLib::CButtonUI* cancelButton_ = nullptr;
    int option_ = 0;
};
