#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "windows/CPopupWindow.h"

// Bit order of the account's passcode rules, also of the failed-rule mask a
// validation answers.
enum PasscodeRuleBit : int {
    kPasscodeOnlyDigits = 0,
    kPasscodeLengthLimit = 1,
    kPasscodeHasLetter = 2,
    kPasscodeHasDigit = 3,
    kPasscodeHasSpecial = 4,
    kPasscodeRuleCount = 5,
};

// The status a validation passes for an empty text: every rule neutral.
constexpr int kPasscodeStatusEmpty = INT32_MIN;

// The passcode rule bubble (class "QSchedulerPwdTipClass", content layout
// 874 in the bubble skin): the account's rules, one row each, ticked as the
// typed passcode meets them. It never takes the activation.
class CSchedulerPwdTip : public CPopupWindow {
public:
    static constexpr int kContentLayout = 874;
    // Text colours of a rule row: not (yet) met, met.
    static constexpr DWORD kNeutralText = 0xff3a3c3e;
    static constexpr DWORD kSatisfiedText = 0xff27874c;

    CSchedulerPwdTip(uint64_t rules, int lengthValue);
    ~CSchedulerPwdTip() override;

    using CPopupWindow::Create;
    // An owned popup (style 0x86000000, extended style 0x08000100) under
    // `owner`, hidden.
    HWND Create(HWND owner, LPCTSTR title, UINT scaleFactor) override;

    // Looks the controls up, fills the texts, shows the rows of the rules
    // and computes the logical size.
    void OnContentCreated() override;
    // The logical size in pixels for the window's DPI.
    void GetContentSize(SIZE& size) override;
    // Nothing before the bubble has its paint manager, then the popup's.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    // Marks each row met or not from the failed-rule mask; a negative
    // status makes every row neutral. Nothing unless all five rows exist.
    void UpdateRules(uint64_t failed, int status);
    // The accessibility prefix and each shown rule not yet met, with ".";
    // empty when all shown rules are met or a control is missing.
    Cmm::CStringT<wchar_t> GetSummary() const;

    SIZE GetLogicalSize() const { return SIZE{width_, height_}; }
    DuiLib::CLabelUI* GetRuleLabel(int bit) const { return bit >= 0 && bit < kPasscodeRuleCount ? labels_[bit] : nullptr; }
    DuiLib::CControlUI* GetRulePanel(int bit) const { return bit >= 0 && bit < kPasscodeRuleCount ? panels_[bit] : nullptr; }
    DuiLib::CControlUI* GetSatisfiedIcon(int bit) const {
        return bit >= 0 && bit < kPasscodeRuleCount ? satisfied_[bit] : nullptr;
    }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QSchedulerPwdTipClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool HasAllPanels() const;
    void ForgetControls();

    uint64_t rules_;
    int lengthValue_;
    Cmm::CStringT<wchar_t> prefix_;
    int width_ = 0;
    int height_ = 0;
    DuiLib::CControlUI* panels_[kPasscodeRuleCount] = {};
    DuiLib::CControlUI* satisfied_[kPasscodeRuleCount] = {};
    DuiLib::CControlUI* unsatisfied_[kPasscodeRuleCount] = {};
    DuiLib::CLabelUI* labels_[kPasscodeRuleCount] = {};
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CControlUI* infos_ = nullptr;
    DuiLib::CControlUI* top_ = nullptr;
};
