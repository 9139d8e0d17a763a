#pragma once

#include <memory>

#include "host/HostRecords.h"
#include "window/CQUIWindowBaseImpl.h"

namespace DuiLib {
class CCheckBoxUI;
class CRichEditUI;
}  // namespace DuiLib

// Asks whether a crash report may be sent, lets the user describe what
// happened and remember the answer. Every close of the window, whichever way
// it comes, hands the host exactly one answer: send (the send button, code
// 1), not send (the not-send button, code 2) or neither (any other close,
// and a window destroyed without a close).
class CReportCrashWnd : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 539;
    static constexpr int kMaxDescription = 400;
    // Logical heights: the policy text's room in the layout and the window
    // with it.
    static constexpr int kPolicyHeight = 50;
    static constexpr int kWindowHeight = 503;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPWndReportCrashClass"; }
    UINT GetClassStyle() const override { return CS_SAVEBITS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The answer a close with `code` (the WM_CLOSE wParam) gives.
    CrashReportChoice ChoiceForClose(WPARAM code) const;
    bool OnPolicySize(void* param);
    void OnPolicyLink(DuiLib::CControlUI* sender, int index);
    // False when the window object did not survive the host's answer.
    bool SubmitChoice(WPARAM code);

    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* description_ = nullptr;
    DuiLib::CLabelUI* tellMore_ = nullptr;
    DuiLib::CCheckBoxUI* remember_ = nullptr;
    DuiLib::CRichEditUI* topic_ = nullptr;
    DuiLib::CLabelUI* counter_ = nullptr;
    DuiLib::CControlUI* notSend_ = nullptr;
    DuiLib::CControlUI* send_ = nullptr;
    DuiLib::CLabelUI* policy_ = nullptr;
    // The answer of this window's close went out.
    bool answered_ = false;
    // Gone with the object: a host that ends the window while it answers
    // is noticed.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};
