#pragma once

#include <windows.h>

#include <memory>

#include "Cmm/CmmString.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

class CSimpleBubble;
namespace DuiLib {
class CMeetingNumberEditUI;
}

// The direct-share window: the user types a room's sharing key (six letters
// and digits) or a meeting ID, the window checks it as it is typed and asks
// the meeting process to share the screen there. The host's answers arrive
// as share statuses (notification 255): they show as a tip under the input,
// and while the screen is shared (status 16 until 50) the display is kept
// awake. Closing the window cancels the direct share. The window container
// creates the object once and shows its window on demand.
class CDirectShareWnd : public CQUIWindowBaseImpl, public INotifcationHandler {
public:
    static constexpr UINT kLayout = 403;
    // Brings the just-shown window to the front and focuses the input.
    static constexpr UINT_PTR kActivateTimer = 1000;
    // Posted to itself: share what is typed.
    static constexpr UINT kShareMessage = WM_APP + 0x40;
    // Display and system kept awake while sharing: 0x80000043, away mode
    // included.
    static constexpr EXECUTION_STATE kSharingState =
        ES_CONTINUOUS | ES_AWAYMODE_REQUIRED | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED;

    // Subscribes to the share status for the object's whole life.
    CDirectShareWnd();
    ~CDirectShareWnd() override;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;

    // 255: the host's share status.
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // Enables "btn_share" exactly for a valid key or number, and clears the
    // tip when the text changed since the last check.
    void ValidateInput();
    // Sends the typed key (kind 5) or meeting number (kind 6) to the host;
    // nothing for invalid input, a click within 500 ms of the last, or a
    // missing edit, host, direct-share manager or share option model.
    void DoShare();
    // Shows the host's current status as the tip, with the input's border
    // and the window's height to match.
    void UpdateStatusTip();
    // Holds the display awake from 16, lets it go at 50, then the tip.
    void OnShareStatus(int status);
    // Sizes the tip label to its text and the window to the tip: 220 high,
    // or 180 and the tip when the tip needs more than 40 (kept on screen).
    void FitHeightToTip();
    // The execution state to restore once sharing ends (0: none held).
    EXECUTION_STATE GetHeldExecutionState() const { return heldState_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"qDirectShareWndClass"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    // Enter shares as the button does, after the key's dispatch.
    void OnDialogOK() override { PostMessage(kShareMessage, 0, 0); }
    void OnDialogCancel() override { CloseIfShown(); }

private:
    bool OnEditSize(void* param);
    void CloseIfShown();
    void OnActivateTimer();
    void ShowHelp();
    void SetTip(const Cmm::CStringT<wchar_t>& text, bool error);
    void SetErrorBorder(bool error);
    void UpdateInputBorder(bool focused);
    void FitPromptToolTip();
    void CancelShare();

    DuiLib::CControlUI* frame_ = nullptr;
    DuiLib::CMeetingNumberEditUI* edit_ = nullptr;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* tip_ = nullptr;
    DuiLib::CButtonUI* help_ = nullptr;
    DuiLib::CButtonUI* cancel_ = nullptr;
    DuiLib::CButtonUI* share_ = nullptr;
    Cmm::CStringT<wchar_t> lastText_;
    EXECUTION_STATE heldState_ = 0;
    std::unique_ptr<CSimpleBubble> bubble_;
};
