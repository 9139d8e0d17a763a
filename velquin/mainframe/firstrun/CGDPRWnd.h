#pragma once

#include <array>

#include "Cmm/CmmString.h"
#include "chat/page/FindNamedControl.h"
#include "window/CQUIWindowBaseImpl.h"

class IHostConsentHandler;

// The consent window's class name: this prefix and a fixed suffix. Only one
// consent window is shown at a time, across the whole session.
inline constexpr wchar_t kConsentWindowClass[] = L"qGDPRWndClass_7C2E41A9B05D4F3E8A16D9C0B4E2F7A135D8C6E9F0A2";

// Asks the user to accept the privacy terms: after sign-in (mode 1,
// "continue") or before a meeting (mode 2, agree or disagree; mode 3 after
// disagreeing, agree or leave the meeting). The user's one answer goes to
// the host's consent handler; closing the window in any other way declines.
class CGDPRWnd : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 284;
    // Posted to destroy a shown consent window.
    static constexpr UINT kDestroyMessage = 0xB6B4;

    // `handler` is the host's, not owned; null: no answer is ever sent.
    explicit CGDPRWnd(IHostConsentHandler* handler) : handler_(handler) {}

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override;

    // Switches to mode 1, 2 or 3: size, visible controls, texts and focus.
    // Nothing without the window, a control or the paint manager.
    void SetConsentMode(int mode);
    // Send the answer to the handler, once per window.
    void AnswerAgreed();
    void AnswerDeclined();

    int GetMode() const { return mode_; }
    bool IsAnswered() const { return answered_; }

    // The two texts the container sets before showing: they fill the texts'
    // placeholders (the addresses of the terms).
    Cmm::CStringT<wchar_t> textA;
    Cmm::CStringT<wchar_t> textB;

protected:
    LPCTSTR GetWindowClassName() const override { return kConsentWindowClass; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The seven controls, each with its name in the layout.
    std::array<NamedControlSlot, 7> Controls();
    void OnLink(DuiLib::CControlUI* sender, int index);
    Cmm::CStringT<wchar_t> Format(int stringId) const;

    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* detail_ = nullptr;
    DuiLib::CLabelUI* prompt_ = nullptr;
    DuiLib::CControlUI* continue_ = nullptr;
    DuiLib::CControlUI* agree_ = nullptr;
    DuiLib::CControlUI* disagree_ = nullptr;
    DuiLib::CControlUI* leave_ = nullptr;
    int mode_ = 0;
    IHostConsentHandler* handler_;
    bool answered_ = false;
};
