// The passcode rule tip on a passcode edit: the bubble with the account's
// rules, the ticks while typing, and the verdict when the edit is left,
// driven with real mouse and key messages against the in-memory host.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ToolkitTestSupport.h"
#include "core/tests/StartedModule.h"
#include "host/HostApp.h"
#include "meetings/schedule/CSchedulerPwdTip.h"
#include "meetings/schedule/CSchedulerPwdTipHelper.h"
#include "strings/ResourceStrings.h"

namespace {

const wchar_t kForm[] = LR"(<Window><VerticalLayout name="form" inset="20,20,20,20" childpadding="8">
    <VerticalLayout name="pwd_parent" height="40" inset="0,4,0,4">
        <Edit name="edit_pwd" height="32" width="200"/>
    </VerticalLayout>
    <Label name="lb_pwd_error" height="20" visible="false"/>
    <Button name="btn_other" height="30" width="100"/>
</VerticalLayout></Window>)";

class PasscodeRuleTip : public StartedModule, public ISchedulePwdValidateSink {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        DuiLib::CAccProxy::EnableAccessibility(true);
        SetRules(0x1F, 8);
    }
    void TearDown() override {
        helper.reset();
        host.reset();
        DuiLib::CAccProxy::EnableAccessibility(false);
        StartedModule::TearDown();
    }
    void SetRules(uint64_t rules, int length) {
        env.App().EditData().user.details.passwordRuleOptions = rules;
        env.App().EditData().user.details.passwordMinLength = length;
        helper.reset();
        host.reset(new tktest::DuiHost(kForm, nullptr, 400, 300));
        helper.reset(new CSchedulerPwdTipHelper);
        helper->Attach(Edit(), host->Find(L"lb_pwd_error"), this);
    }
    void OnPasscodeErrorChanged() override { ++errorChanges; }
    DuiLib::CControlUI* Edit() { return host->Find(L"edit_pwd"); }
    void ClickOn(const wchar_t* name) { host->Click(tktest::DuiHost::Centre(host->Find(name)->GetPos())); }
    void Type(const wchar_t* text) {
        for (const wchar_t* p = text; *p; ++p) host->Send(WM_CHAR, *p, 0);
    }
    bool ErrorShown() { return host->Find(L"lb_pwd_error")->IsVisible(); }
    bool EditLooksWrong() { return std::wstring(Edit()->GetBkImage()) == CSchedulerPwdTipHelper::kErrorImage; }
    // "+" for a row whose rule is met, "-" for one not met, "." for a hidden row.
    std::string Rows() {
        std::string rows;
        CSchedulerPwdTip* tip = helper->GetTip();
        for (int bit = 0; bit < kPasscodeRuleCount; ++bit) {
            if (!tip->GetRulePanel(bit)->IsVisible()) rows += '.';
            else rows += tip->GetSatisfiedIcon(bit)->IsVisible() ? '+' : '-';
        }
        return rows;
    }

    std::unique_ptr<tktest::DuiHost> host;
    std::unique_ptr<CSchedulerPwdTipHelper> helper;
    int errorChanges = 0;
};

TEST_F(PasscodeRuleTip, TheBubbleListsTheRulesAndTicksThemWhileTyping) {
    EXPECT_EQ(helper->GetRules(), 0x1Fu);
    EXPECT_EQ(helper->GetLengthValue(), 8);
    ClickOn(L"edit_pwd");
    ASSERT_NE(helper->GetTip(), nullptr);
    EXPECT_TRUE(helper->IsTipShown());
    EXPECT_EQ(helper->GetEditState(), CSchedulerPwdTipHelper::kEditing);
    EXPECT_EQ(helper->GetTip()->GetLogicalSize().cy, 124);
    EXPECT_GE(helper->GetTip()->GetLogicalSize().cx, 150);
    EXPECT_NE(std::wstring(helper->GetTip()->GetRuleLabel(kPasscodeLengthLimit)->GetText()).find(L"8"), std::wstring::npos);
    EXPECT_EQ(Rows(), "-----");  // empty: every rule neutral
    EXPECT_EQ(::GetWindowLongW(helper->GetTip()->GetHWND(), GWL_EXSTYLE) & WS_EX_NOACTIVATE, WS_EX_NOACTIVATE);

    // Focused, the edit shows its focus frame; wrong, the error look.
    auto* plain = dynamic_cast<DuiLib::CEditUI*>(Edit());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::wstring(plain->GetStateImage()), CSchedulerPwdTipHelper::kFocusedImage);
    Type(L"ab");
    EXPECT_EQ(std::wstring(plain->GetStateImage()), CSchedulerPwdTipHelper::kErrorImage);
    EXPECT_EQ(helper->GetEditState(), CSchedulerPwdTipHelper::kChanged);
    EXPECT_EQ(Rows(), "--+--");  // only "a letter" is met
    EXPECT_TRUE(EditLooksWrong());
    const std::wstring summary = helper->GetTip()->GetSummary().GetString();
    EXPECT_NE(summary.find(LoadResString(2115).GetString()), std::wstring::npos);
    EXPECT_EQ(summary.find(LoadResString(2114).GetString()), std::wstring::npos);
    ASSERT_NE(Edit()->GetAccProxyObject(), nullptr);
    EXPECT_NE(std::wstring(Edit()->GetAccProxyObject()->GetAccFullName()).find(LoadResString(2125).GetString()),
              std::wstring::npos);

    Type(L"#12345");
    EXPECT_EQ(Rows(), "-++++");
    EXPECT_EQ(helper->GetTip()->GetRuleLabel(kPasscodeHasDigit)->GetTextColor(), CSchedulerPwdTip::kSatisfiedText);
    EXPECT_EQ(helper->GetTip()->GetRuleLabel(kPasscodeOnlyDigits)->GetTextColor(), CSchedulerPwdTip::kNeutralText);
}

TEST_F(PasscodeRuleTip, LeavingTheEditJudgesItAndReportsOnlyChangesOfTheErrorLabel) {
    SetRules(0x1, 6);  // digits only
    ClickOn(L"edit_pwd");
    EXPECT_EQ(helper->GetTip()->GetLogicalSize().cy, 44);
    Type(L"12a");
    ClickOn(L"btn_other");
    EXPECT_EQ(helper->GetEditState(), CSchedulerPwdTipHelper::kEnded);
    EXPECT_TRUE(ErrorShown());
    EXPECT_TRUE(EditLooksWrong());
    EXPECT_FALSE(helper->IsTipShown());
    EXPECT_EQ(errorChanges, 1);

    ClickOn(L"edit_pwd");  // still wrong when left again: no new report
    ClickOn(L"btn_other");
    EXPECT_EQ(errorChanges, 1);

    ClickOn(L"edit_pwd");
    host->Key(VK_END);
    host->Send(WM_CHAR, VK_BACK, 0);
    ClickOn(L"btn_other");
    EXPECT_FALSE(ErrorShown());
    EXPECT_FALSE(EditLooksWrong());
    EXPECT_EQ(errorChanges, 2);
}

TEST_F(PasscodeRuleTip, BlanksAroundThePasscodeDoNotCount) {
    SetRules(0x1, 6);
    ClickOn(L"edit_pwd");
    Type(L"  123  ");
    EXPECT_EQ(Rows(), "+....");
    EXPECT_FALSE(EditLooksWrong());
    ClickOn(L"btn_other");
    EXPECT_FALSE(ErrorShown());
    EXPECT_EQ(errorChanges, 0);
}

TEST_F(PasscodeRuleTip, WithoutRulesNoBubbleShowsButLeavingStillValidates) {
    SetRules(0, 0);
    // A name left from earlier rules goes with the first change.
    ASSERT_NE(Edit()->GetAccProxyObject(), nullptr);
    Edit()->GetAccProxyObject()->SetAccDisplayName(L"stale rule summary");
    ClickOn(L"edit_pwd");
    EXPECT_EQ(helper->GetTip(), nullptr);
    Type(L"1");
    EXPECT_EQ(std::wstring(Edit()->GetAccProxyObject()->GetAccFullName()).find(L"stale"), std::wstring::npos);
    Edit()->SetText(L"");
    ClickOn(L"btn_other");  // empty: an error
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(errorChanges, 1);
    ClickOn(L"edit_pwd");
    Type(L"x");
    ClickOn(L"btn_other");
    EXPECT_FALSE(ErrorShown());
    EXPECT_EQ(helper->GetTip(), nullptr);
}

TEST_F(PasscodeRuleTip, MovingTheOwnerTakesTheFocusOffTheEditAndTheWheelIsHeldBack) {
    ClickOn(L"edit_pwd");
    ASSERT_TRUE(helper->IsTipShown());
    bool handled = false;
    helper->MessageHandler(WM_MOUSEWHEEL, 0, 0, handled);
    EXPECT_TRUE(handled);
    host->Send(WM_MOVE, 0, MAKELPARAM(30, 30));
    EXPECT_EQ(host->pm.GetFocus(), host->Find(L"pwd_parent"));
    EXPECT_FALSE(helper->IsTipShown());  // the edit was left
    EXPECT_TRUE(ErrorShown());
    handled = false;
    helper->MessageHandler(WM_MOUSEWHEEL, 0, 0, handled);
    EXPECT_FALSE(handled);
}

TEST_F(PasscodeRuleTip, DetachedTheHelperHearsNothingMore) {
    helper->Detach();
    ClickOn(L"edit_pwd");
    Type(L"abc");
    ClickOn(L"btn_other");
    EXPECT_EQ(helper->GetTip(), nullptr);
    EXPECT_FALSE(ErrorShown());
    EXPECT_EQ(errorChanges, 0);
    helper->Detach();  // twice is fine
}

}  // namespace
