// The report-problem window opened through the window container from the
// main menu's source and the meeting's audio log, at 100% and 150%: its
// choices chosen in the real drop lists, typed text, ticks and clicks; the
// native time picker in its place; the report and confirmation the host
// receives; the height as parts show and hide; dragging by the body.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "CComboWnd.h"
#include "CRichEditUI.h"
#include "Cmm/CmmAppContext.h"
#include "Cmm/CmmClock.h"
#include "Cmm/CmmTime.h"
#include "DrivenWindows.h"
#include "RecordingShell.h"
#include "notify/CReportProblemWnd.h"
#include "strings/ResourceStrings.h"
#include "windows/CAutoCloseTooltipWithXWnd.h"
#include "windows/CNewTipXWndMgr.h"

namespace {

using namespace drivenwnd;
using W = Cmm::CStringT<wchar_t>;

std::wstring ReportString(int id) { return LoadResString(id).GetString(); }

class ReportProblem : public ModuleWindows, public ::testing::WithParamInterface<UINT> {
protected:
    void SetUp() override {
        clock.SetLocalTime(SYSTEMTIME{2026, 3, 1, 2, 9, 8, 0, 0});
        ModuleWindows::SetUp();
        if (HasFatalFailure()) return;
        Scale(GetParam());
    }
    CReportProblemWnd* Open(int source, const wchar_t* context = L"ctx") {
        container.ShowReportProblemWindow(source, context);
        Pump();
        window = WindowObject<CReportProblemWnd>(L"QPWndReportProblemClass");
        if (window) Relayout();
        return window;
    }
    void Relayout() { LayOut(window->GetHWND(), window->GetPaintManager()); }
    template <class T = DuiLib::CControlUI>
    T* C(const wchar_t* name) {
        return Named<T>(window->GetPaintManager(), name);
    }
    std::wstring Text(const wchar_t* name) {
        DuiLib::CControlUI* control = C(name);
        return control ? control->GetText().GetData() : L"<missing>";
    }
    bool Shown(const wchar_t* name) { return C(name) && C(name)->IsVisible(); }
    bool Enabled(const wchar_t* name) { return C(name) && C(name)->IsEnabled(); }
    // The combo's choices as "tag:text".
    std::vector<int> Tags(const wchar_t* name) {
        std::vector<int> tags;
        auto* combo = C<DuiLib::CComboUI>(name);
        for (int i = 0; combo && i < combo->GetCount(); ++i)
            tags.push_back(static_cast<int>(static_cast<INT_PTR>(combo->GetItemAt(i)->GetTag())));
        return tags;
    }
    int Selected(const wchar_t* name) {
        auto* combo = C<DuiLib::CComboUI>(name);
        const int index = combo ? combo->GetCurSel() : -1;
        return index < 0 ? -1 : static_cast<int>(static_cast<INT_PTR>(combo->GetItemAt(index)->GetTag()));
    }
    // Drops the combo's list with a click and clicks the row tagged `tag`.
    void Choose(const wchar_t* name, int tag) {
        auto* combo = C<DuiLib::CComboUI>(name);
        ASSERT_NE(combo, nullptr);
        Click(window->GetHWND(), combo);
        Pump();
        ASSERT_TRUE(combo->IsDropped());
        const HWND drop = combo->GetDropWindow()->GetHWND();
        for (int i = 0; i < combo->GetCount(); ++i)
            if (static_cast<int>(static_cast<INT_PTR>(combo->GetItemAt(i)->GetTag())) == tag) {
                Click(drop, combo->GetItemAt(i));
                break;
            }
        Pump();
        Relayout();
    }
    void TypeInto(const wchar_t* name, const std::wstring& text) {
        C(name)->SetFocus();
        Type(window->GetHWND(), text.c_str());
        Relayout();
    }
    int Height() {
        RECT r = {};
        window->GetWindowRect(&r);
        return r.bottom - r.top;
    }
    int Px(int logical) { return DuiLib::CHighDpi::ToPixel(logical, window); }

    Cmm::ManualClock clock;
    Cmm::ScopedClock useClock{&clock};
    CReportProblemWnd* window = nullptr;
};

TEST_P(ReportProblem, FromTheMenuNothingIsChosenAndTheKindAndTimeWait) {
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU), nullptr);
    EXPECT_EQ(Tags(L"combo_featuretype"), (std::vector<int>{-9999, 0, 2, 3, 1, 4}));
    EXPECT_EQ(Selected(L"combo_featuretype"), -9999);
    EXPECT_TRUE(Enabled(L"combo_featuretype"));
    EXPECT_FALSE(Shown(L"panel_problem_type_time"));
    EXPECT_FALSE(Shown(L"win_startTime"));
    EXPECT_FALSE(Enabled(L"btn_send"));
    EXPECT_FALSE(Shown(L"edit_tick_id"));
    EXPECT_FALSE(C<DuiLib::CCheckBoxUI>(L"chk_include_info")->IsSelected());
    EXPECT_EQ(Text(L"lb_input_word_tip"), L"500");
    EXPECT_EQ(Text(L"lb_reporttitle"), ReportString(70134));
    // The policy text is taller than what the height already allows for:
    // the hidden panel's height comes off.
    const int policyExtra = C(L"tx_policy_and_terms")->GetHeight() - Px(18);
    ASSERT_GT(policyExtra, 0);
    EXPECT_EQ(Height(), Px(611) - C(L"panel_problem_type_time")->GetFixedHeight(true) + policyExtra);

    Choose(L"combo_featuretype", 1);
    EXPECT_EQ(Tags(L"combo_reporttype"), (std::vector<int>{-9999, 36, 37, 38, 41}));
    EXPECT_EQ(Selected(L"combo_reporttype"), -9999);
    EXPECT_TRUE(Shown(L"panel_problem_type_time"));
    EXPECT_EQ(Height(), Px(611) + policyExtra);
    EXPECT_FALSE(Enabled(L"btn_send"));
    Choose(L"combo_reporttype", 37);
    EXPECT_TRUE(Enabled(L"btn_send"));
}

TEST_P(ReportProblem, OtherNeedsADescriptionAndTheCounterStopsAtTheLimit) {
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU), nullptr);
    Choose(L"combo_featuretype", 4);
    EXPECT_EQ(Tags(L"combo_reporttype"), (std::vector<int>{41}));
    EXPECT_EQ(Selected(L"combo_reporttype"), 41);
    EXPECT_EQ(Text(L"lb_tell_more"), ReportString(70171));
    EXPECT_FALSE(Enabled(L"btn_send"));
    const int before = Height();
    TypeInto(L"edit_topic", std::wstring(499, L'a'));
    EXPECT_TRUE(Enabled(L"btn_send"));
    EXPECT_EQ(Text(L"lb_input_word_tip"), L"1");
    EXPECT_FALSE(Shown(L"lb_topicsize"));
    EXPECT_EQ(Height(), before);
    TypeInto(L"edit_topic", L"b");
    EXPECT_EQ(Text(L"lb_input_word_tip"), L"0");
    EXPECT_TRUE(Shown(L"lb_topicsize"));
    const RECT padding = C(L"lb_topicsize")->GetPadding(true);
    EXPECT_EQ(Height(), before + C(L"lb_topicsize")->GetFixedHeight(true) + padding.top + padding.bottom);

    // Back to another feature: its own kinds, and the usual prompt.
    Choose(L"combo_featuretype", 2);
    EXPECT_EQ(Tags(L"combo_reporttype"), (std::vector<int>{-9999, 30, 34, 35, 41}));
    Choose(L"combo_reporttype", 34);
    EXPECT_EQ(Text(L"lb_tell_more"), ReportString(21014));
}

TEST_P(ReportProblem, TheAudioLogPresetsAndLocksTheChoicesAndAsksTheMeetingToConfirm) {
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_AUDIO_LOG, L"log 17"), nullptr);
    EXPECT_EQ(Selected(L"combo_featuretype"), 0);
    EXPECT_EQ(Selected(L"combo_reporttype"), 30);
    EXPECT_FALSE(Enabled(L"combo_featuretype"));
    EXPECT_FALSE(Enabled(L"combo_reporttype"));
    EXPECT_FALSE(Enabled(L"chk_include_info"));
    TypeInto(L"edit_topic", L"crackling");
    C<DuiLib::CCalendarUI>(L"calendar_start_date")->SetDate(SYSTEMTIME{2026, 3, 1, 2, 0, 0, 0, 0});
    SYSTEMTIME happened = {2026, 3, 1, 2, 7, 45, 30, 0};
    ::SendMessageW(window->GetTimePicker(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&happened));
    const HWND hwnd = window->GetHWND();
    Click(hwnd, C(L"btn_send"));
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    const int64_t when = Cmm::CTime(2026, 3, 2, 7, 45, 30).GetTime();
    EXPECT_EQ(env.Log().ArgsOf("SubmitProblemReport"),
              L"0|30|" + std::to_wstring(when) + L"|crackling||||log 17|0");
    EXPECT_EQ(env.Log().ArgsOf("PostClientData"), L"22,20,AudioLogCompletedWnd");
}

TEST_P(ReportProblem, FromTheMenuTheReportCarriesTheTicketOnlyWhileTicked) {
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU), nullptr);
    Choose(L"combo_featuretype", 3);
    Choose(L"combo_reporttype", 33);
    Click(window->GetHWND(), C(L"chk_have_tick_id"));
    Relayout();
    EXPECT_TRUE(Shown(L"edit_tick_id"));
    TypeInto(L"edit_tick_id", L"T-42");
    Click(window->GetHWND(), C(L"chk_include_info"));
    Click(window->GetHWND(), C(L"chk_have_tick_id"));
    Relayout();
    EXPECT_FALSE(Shown(L"edit_tick_id"));
    ProblemReportInfo report;
    ASSERT_TRUE(window->CollectReport(report));
    EXPECT_EQ(report.feature, 3);
    EXPECT_EQ(report.problemKind, 33);
    EXPECT_EQ(report.ticketNumber, W(L""));
    EXPECT_TRUE(report.includeInformation);
    Click(window->GetHWND(), C(L"chk_have_tick_id"));
    ASSERT_TRUE(window->CollectReport(report));
    EXPECT_EQ(report.ticketNumber, W(L"T-42"));

    CNewTipXWndMgr::GetInstance().ClearAll();
    Click(window->GetHWND(), C(L"btn_send"));
    Pump();
    EXPECT_EQ(env.Log().Count("SubmitProblemReport"), 1);
    EXPECT_FALSE(env.Log().WasCalled("PostClientData"));
    // The main window confirms with its own tip for a few seconds.
    const auto& tips = CNewTipXWndMgr::GetInstance().GetShownTips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(std::wstring(tips[0]->GetTipText().GetString()), L"Thank you. Your problem report has been sent.");
    EXPECT_EQ(tips[0]->GetTimeoutMs(), 3000);
}

// The feature combo also changes with its list closed, by keys and by the
// wheel: the kinds always belong to the feature shown, and send waits for
// one of them.
TEST_P(ReportProblem, AFeatureChangedByKeysOrTheWheelBringsItsOwnKinds) {
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU), nullptr);
    auto* features = C<DuiLib::CComboUI>(L"combo_featuretype");
    ASSERT_NE(features, nullptr);
    const HWND hwnd = window->GetHWND();
    const auto press = [&](UINT vk) {
        features->SetFocus();
        Key(hwnd, vk);
        Pump();
        Relayout();
    };
    ProblemReportInfo report;

    press(VK_DOWN);
    ASSERT_EQ(Selected(L"combo_featuretype"), 0);
    EXPECT_FALSE(features->IsDropped());
    EXPECT_EQ(Tags(L"combo_reporttype"), (std::vector<int>{-9999, 30, 31, 32, 33, 35, 41}));
    EXPECT_EQ(Selected(L"combo_reporttype"), -9999);
    EXPECT_TRUE(Shown(L"panel_problem_type_time"));
    EXPECT_TRUE(Shown(L"win_startTime"));
    EXPECT_FALSE(Enabled(L"btn_send"));
    Choose(L"combo_reporttype", 31);
    EXPECT_TRUE(Enabled(L"btn_send"));

    // Phone does not offer the kind chosen for meetings.
    press(VK_DOWN);
    ASSERT_EQ(Selected(L"combo_featuretype"), 2);
    EXPECT_EQ(Tags(L"combo_reporttype"), (std::vector<int>{-9999, 30, 34, 35, 41}));
    EXPECT_EQ(Selected(L"combo_reporttype"), -9999);
    EXPECT_FALSE(Enabled(L"btn_send"));
    EXPECT_FALSE(window->CollectReport(report));

    press(VK_HOME);
    ASSERT_EQ(Selected(L"combo_featuretype"), -9999);
    EXPECT_FALSE(Shown(L"panel_problem_type_time"));
    EXPECT_FALSE(Shown(L"win_startTime"));
    EXPECT_FALSE(Enabled(L"btn_send"));

    press(VK_END);
    ASSERT_EQ(Selected(L"combo_featuretype"), 4);
    EXPECT_EQ(Tags(L"combo_reporttype"), (std::vector<int>{41}));
    EXPECT_TRUE(Shown(L"panel_problem_type_time"));
    EXPECT_EQ(Text(L"lb_tell_more"), ReportString(70171));

    // One wheel step up: back to chat, whose kinds wait for a choice.
    const RECT r = features->GetPos();
    POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(hwnd, &at);
    ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    Pump();
    Relayout();
    ASSERT_EQ(Selected(L"combo_featuretype"), 1);
    EXPECT_EQ(Tags(L"combo_reporttype"), (std::vector<int>{-9999, 36, 37, 38, 41}));
    EXPECT_EQ(Selected(L"combo_reporttype"), -9999);
    EXPECT_FALSE(Enabled(L"btn_send"));
    Choose(L"combo_reporttype", 38);
    ASSERT_TRUE(window->CollectReport(report));
    EXPECT_EQ(report.feature, 1);
    EXPECT_EQ(report.problemKind, 38);
}

// A time title longer than its line (a longer translation) makes its panel
// and the window taller by what it needs: the date and time row stays
// below it and inside the panel.
TEST_P(ReportProblem, ALongTimeTitleGrowsItsPanelAndTheWindow) {
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU), nullptr);
    std::wstring title;
    for (int i = 0; i < 8; ++i) title += ReportString(70135) + L" ";
    C(L"lb_errortime")->SetText(title.c_str());
    const int policyExtra = C(L"tx_policy_and_terms")->GetHeight() - Px(18);
    Choose(L"combo_featuretype", 0);
    Relayout();
    DuiLib::CControlUI* label = C(L"lb_errortime");
    const int grown = label->GetHeight() - Px(22);
    ASSERT_GT(grown, 0);
    const RECT titleRect = label->GetPos(), dateRect = C(L"calendar_start_date")->GetPos(),
               panelRect = C(L"panel_problem_type_time")->GetPos();
    EXPECT_LE(titleRect.bottom, dateRect.top);
    EXPECT_LE(dateRect.bottom, panelRect.bottom);
    EXPECT_LE(C(L"win_startTime")->GetPos().bottom, panelRect.bottom);
    EXPECT_EQ(Height(), Px(611) + grown + policyExtra);

    Choose(L"combo_featuretype", -9999);
    EXPECT_EQ(Height(), Px(611) - Px(124) + policyExtra);
}

TEST_P(ReportProblem, AnIncompleteFormSendsNothingAndStays) {
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU), nullptr);
    window->Send();
    Choose(L"combo_featuretype", 0);
    window->Send();
    Pump();
    EXPECT_TRUE(window->IsWindow());
    EXPECT_FALSE(env.Log().WasCalled("SubmitProblemReport"));
    ProblemReportInfo report;
    EXPECT_FALSE(window->CollectReport(report));
}

TEST_P(ReportProblem, ASettingsPageWithoutItsWindowOpensNothing) {
    EXPECT_EQ(Open(PROBLEM_REPORT_FROM_PHONE_SETTINGS), nullptr);
}

TEST_P(ReportProblem, TheTimePickerSitsInItsPlaceAndTheCalendarOffersOnlyThePastYearAndThisOne) {
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU), nullptr);
    Choose(L"combo_featuretype", 0);
    const HWND picker = window->GetTimePicker();
    ASSERT_TRUE(::IsWindow(picker));
    wchar_t className[64] = {};
    ::GetClassNameW(picker, className, 64);
    EXPECT_STREQ(className, L"SysDateTimePick32");
    EXPECT_EQ(::GetDlgCtrlID(picker), CReportProblemWnd::kTimePickerId);
    EXPECT_TRUE(::GetWindowLongW(picker, GWL_STYLE) & DTS_TIMEFORMAT);
    EXPECT_TRUE(::IsWindowVisible(picker));
    RECT placed = {};
    ::GetWindowRect(picker, &placed);
    ::MapWindowPoints(nullptr, window->GetHWND(), reinterpret_cast<POINT*>(&placed), 2);
    const RECT host = C(L"win_startTime")->GetPos();
    EXPECT_EQ(placed.left, host.left);
    EXPECT_EQ(placed.top, host.top);
    EXPECT_EQ(placed.right, host.right);
    auto* calendar = C<DuiLib::CCalendarUI>(L"calendar_start_date");
    EXPECT_EQ(calendar->GetRangeFirst().wYear, 2025);
    EXPECT_EQ(calendar->GetRangeFirst().wMonth, 1);
    EXPECT_EQ(calendar->GetRangeFirst().wDay, 1);
    EXPECT_EQ(calendar->GetRangeLast().wYear, 2026);
    EXPECT_EQ(calendar->GetRangeLast().wMonth, 3);
    EXPECT_EQ(calendar->GetRangeLast().wDay, 2);
    EXPECT_EQ(calendar->GetObserver(), static_cast<DuiLib::CCalendarUIObserver*>(window));
    // Hiding the panel hides the picker.
    Choose(L"combo_featuretype", -9999);
    EXPECT_FALSE(::IsWindowVisible(picker));
}

TEST_P(ReportProblem, TheCalendarsNameSaysTheLabelDateAndTimeInThePinnedLanguage) {
    Cmm::GetAppContext()->WriteInt(L"com.client.langid", 1033, L"KovranoChat");
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU), nullptr);
    auto* calendar = C<DuiLib::CCalendarUI>(L"calendar_start_date");
    calendar->SetDate(SYSTEMTIME{2026, 3, 1, 2, 0, 0, 0, 0});
    SYSTEMTIME time = {2026, 3, 1, 2, 14, 5, 0, 0};
    ::SendMessageW(window->GetTimePicker(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    struct Case {
        WPARAM capacity;
        std::wstring name;
    };
    const std::wstring full = ReportString(70135) + L"Monday, March 2, 2026,2:05 PM";
    for (const Case c : {Case{128, full}, Case{6, full.substr(0, 5)}}) {
        std::vector<wchar_t> buffer(c.capacity, L'#');
        DuiLib::TNotifyUI msg;
        msg.pSender = calendar;
        msg.sType = L"query_acc_name";
        msg.wParam = c.capacity;
        msg.lParam = reinterpret_cast<LPARAM>(buffer.data());
        window->GetPaintManager()->SendNotify(msg);
        EXPECT_EQ(std::wstring(buffer.data()), c.name);
    }
    Cmm::GetAppContext()->WriteInt(L"com.client.langid", 0, L"KovranoChat");
}

TEST_P(ReportProblem, TheBodyDragsTheWindowAndTheFieldsStayFields) {
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU), nullptr);
    auto hit = [&](const RECT& r) {
        POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(window->GetHWND(), &at);
        return ::SendMessageW(window->GetHWND(), WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
    };
    for (const wchar_t* field : {L"edit_topic", L"btn_cancel", L"combo_featuretype", L"tx_policy_and_terms"})
        EXPECT_EQ(hit(C(field)->GetPos()), HTCLIENT) << field;
    for (const wchar_t* body : {L"lb_reporttitle", L"lb_choose_feature"})
        EXPECT_EQ(hit(C(body)->GetPos()), HTCAPTION) << body;
}

TEST_P(ReportProblem, OpeningAgainKeepsTheFormAndCancelClosesIt) {
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU), nullptr);
    Choose(L"combo_featuretype", 2);
    const HWND hwnd = window->GetHWND();
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU, L"second"), nullptr);
    EXPECT_EQ(window->GetHWND(), hwnd);
    EXPECT_EQ(Selected(L"combo_featuretype"), 2);
    EXPECT_EQ(window->text, W(L"second"));
    Click(hwnd, C(L"btn_cancel"));
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    // A new window starts from the source's defaults.
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU), nullptr);
    EXPECT_EQ(Selected(L"combo_featuretype"), -9999);
    Key(window->GetHWND(), VK_ESCAPE);
    Pump();
    EXPECT_FALSE(window->IsWindow());
}

TEST_P(ReportProblem, PolicyLinksOpenOnlyWebPagesAfterTheClick) {
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU), nullptr);
    RecordingShell shell;
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> opened;
    };
    const Case cases[] = {
        {L"{a https://kovrano.test/privacy}privacy{/a}", {L"open|https://kovrano.test/privacy|"}},
        {L"{a file:///C:/Windows/notepad.exe}run{/a}", {}},
        {L"{a}nothing{/a}", {}},
    };
    auto* policy = C<DuiLib::CTextUI>(L"tx_policy_and_terms");
    for (const Case& c : cases) {
        shell.calls.clear();
        policy->SetText(c.text);
        Relayout();
        ::PostMessageW(window->GetHWND(), WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(policy), 0);
        Pump();
        EXPECT_EQ(shell.calls, c.opened) << std::string(c.text, c.text + wcslen(c.text));
    }
}

TEST_P(ReportProblem, ThePolicyTextIsAsTallAsItsLines) {
    ASSERT_NE(Open(PROBLEM_REPORT_FROM_MENU), nullptr);
    auto* policy = C<DuiLib::CTextUI>(L"tx_policy_and_terms");
    const RECT pos = policy->GetPos();
    EXPECT_EQ(pos.right - pos.left, Px(480 - 48));
    // (Held in logical units: a pixel of rounding at 150 %.)
    EXPECT_NEAR(pos.bottom - pos.top, policy->GetFitContentSize(pos.right - pos.left).cy, 1);
    // Not the layout's two lines of 18: its own.
    EXPECT_NE(pos.bottom - pos.top, Px(36));
    const int extra = (pos.bottom - pos.top) - Px(18);
    if (extra >= 1)
        EXPECT_EQ(Height(), Px(611) - C(L"panel_problem_type_time")->GetFixedHeight(true) + extra);
}

INSTANTIATE_TEST_SUITE_P(Scales, ReportProblem, ::testing::Values(100u, 150u));

}  // namespace
