// The error box, the meeting rating, the bad-experience form and the
// forced-update notice, each opened through the window container at 100%
// and 150% and driven with real clicks, keys and mouse moves; what reaches
// the host is read from its log.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "CRichEditUI.h"
#include "DrivenWindows.h"
#include "host/FeedbackRecords.h"
#include "notify/CBadExperienceWnd.h"
#include "notify/CErrorMessageWnd.h"
#include "notify/CFeedbackWnd.h"
#include "notify/CForceUpdateWnd.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace drivenwnd;
using W = Cmm::CStringT<wchar_t>;

std::wstring S(int id) { return LoadResString(id).GetString(); }

class FeedbackWindows : public ModuleWindows, public ::testing::WithParamInterface<UINT> {
protected:
    void SetUp() override {
        ModuleWindows::SetUp();
        if (HasFatalFailure()) return;
        Scale(GetParam());
    }
    template <class T>
    T* Opened(const wchar_t* className) {
        Pump();
        T* window = WindowObject<T>(className);
        if (window && window->IsWindow()) LayOut(window->GetHWND(), window->GetPaintManager());
        return window;
    }
    template <class T = DuiLib::CControlUI>
    T* C(CQUIWindowBaseImpl* window, const wchar_t* name) {
        return Named<T>(window->GetPaintManager(), name);
    }
    std::wstring Text(CQUIWindowBaseImpl* window, const wchar_t* name) {
        DuiLib::CControlUI* control = C(window, name);
        return control ? control->GetText().GetData() : L"<missing>";
    }
    std::wstring ProfileEmail() {
        IHVUserProfile* profile = env.App().GetCurrentUserProfile();
        return profile ? profile->GetEmail().GetString() : L"";
    }
    std::vector<std::wstring> Feedback() {
        std::vector<std::wstring> sent;
        for (int i = 0; i < Calls("SubmitFeedback"); ++i) sent.push_back(env.Log().ArgsOf("SubmitFeedback", i));
        return sent;
    }
};

// --- error box ---------------------------------------------------------------

TEST_P(FeedbackWindows, ErrorBoxShowsBothTextsAndClosesWithItsButtonOrEnterOrEscape) {
    const std::vector<std::pair<const char*, std::function<void(CErrorMessageWnd*)>>> closers = {
        {"button", [](CErrorMessageWnd* w) { Click(w->GetHWND(), Named<DuiLib::CControlUI>(w->GetPaintManager(), L"btn_confirm")); }},
        {"enter", [](CErrorMessageWnd* w) { Key(w->GetHWND(), VK_RETURN); }},
        {"escape", [](CErrorMessageWnd* w) { Key(w->GetHWND(), VK_ESCAPE); }},
    };
    for (const auto& closer : closers) {
        container.ShowErrorMessageWindow(L"File too large", L"Files up to 512 MB can be sent.");
        auto* window = Opened<CErrorMessageWnd>(L"QPErrorMessageWndClass");
        ASSERT_NE(window, nullptr) << closer.first;
        EXPECT_EQ(Text(window, L"lb_error_type"), L"File too large");
        EXPECT_EQ(Text(window, L"lb_error_description"), L"Files up to 512 MB can be sent.");
        EXPECT_EQ(Text(window, L"btn_confirm"), S(6016));
        EXPECT_TRUE(window->GetExStyle() & WS_EX_LAYERED);
        EXPECT_TRUE(::GetPropW(window->GetHWND(), L"PROP_INVISIBLE_LAYERED_WINDOW"));
        const HWND hwnd = window->GetHWND();
        closer.second(window);
        Pump();
        EXPECT_FALSE(::IsWindow(hwnd)) << closer.first;
    }
}

TEST_P(FeedbackWindows, ErrorBoxFollowsAnyDragOfItsBodyButNotOfItsButton) {
    container.ShowErrorMessageWindow(L"a", L"b");
    auto* window = Opened<CErrorMessageWnd>(L"QPErrorMessageWndClass");
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    auto at = [&] {
        RECT r = {};
        ::GetWindowRect(hwnd, &r);
        return POINT{r.left, r.top};
    };
    struct Step {
        int dx, dy;
    };
    // Sideways and upright steps move too (a sideways drag once did nothing).
    for (const Step step : {Step{30, 0}, Step{0, -20}, Step{15, 25}, Step{0, 0}}) {
        const POINT before = at();
        ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        ::SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10 + step.dx, 10 + step.dy));
        ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(10 + step.dx, 10 + step.dy));
        const POINT after = at();
        EXPECT_EQ(after.x - before.x, step.dx) << step.dx << "," << step.dy;
        EXPECT_EQ(after.y - before.y, step.dy) << step.dx << "," << step.dy;
    }
    const POINT before = at();
    const RECT button = C(window, L"btn_confirm")->GetPos();
    const POINT centre = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    ::SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(centre.x + 40, centre.y + 40));
    EXPECT_EQ(at().x, before.x);
    EXPECT_EQ(at().y, before.y);
    // A move after the button came up does not drag.
    ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(centre.x + 40, centre.y));
    EXPECT_EQ(at().x, before.x);
}

TEST_P(FeedbackWindows, ANewErrorReplacesTheOldBox) {
    container.ShowErrorMessageWindow(L"first", L"one");
    auto* first = Opened<CErrorMessageWnd>(L"QPErrorMessageWndClass");
    ASSERT_NE(first, nullptr);
    const HWND old = first->GetHWND();
    container.ShowErrorMessageWindow(L"second", L"two");
    auto* second = Opened<CErrorMessageWnd>(L"QPErrorMessageWndClass");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(::IsWindow(old));
    EXPECT_EQ(Text(second, L"lb_error_type"), L"second");
}

// --- meeting rating ---------------------------------------------------------------

TEST_P(FeedbackWindows, GoodSendsOneRatingWithTheContextAndCloses) {
    container.ShowFeedbackWindow(L"meeting=81234567890");
    auto* window = Opened<CFeedbackWnd>(L"qFeedbackWndClass");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window, L"text_title"), S(61024));
    EXPECT_EQ(Text(window, L"btn_good"), S(61022));
    EXPECT_EQ(Text(window, L"btn_bad"), S(61023));
    const HWND hwnd = window->GetHWND();
    Click(hwnd, C(window, L"btn_good"));
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    const std::wstring email = ProfileEmail();
    ASSERT_FALSE(email.empty());
    EXPECT_EQ(Feedback(), (std::vector<std::wstring>{L"GOOD  \r\nmeeting=81234567890,1,email=" + email + L",quality=GOOD"}));
}

TEST_P(FeedbackWindows, WithoutAProfileTheRatingHasNoEmail) {
    env.App().SetServiceAvailable(HostService::CurrentUserProfile, false);
    container.ShowFeedbackWindow(L"ctx");
    auto* window = Opened<CFeedbackWnd>(L"qFeedbackWndClass");
    ASSERT_NE(window, nullptr);
    Click(window->GetHWND(), C(window, L"btn_good"));
    Pump();
    EXPECT_EQ(Feedback(), (std::vector<std::wstring>{L"GOOD  \r\nctx,1,quality=GOOD"}));
}

TEST_P(FeedbackWindows, LeftAloneTheRatingClosesAfterItsTimerSendingNothing) {
    container.ShowFeedbackWindow(L"ctx");
    auto* window = Opened<CFeedbackWnd>(L"qFeedbackWndClass");
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    ::SendMessageW(hwnd, WM_TIMER, 101, 0);
    EXPECT_TRUE(::IsWindow(hwnd));
    ::SendMessageW(hwnd, WM_TIMER, CFeedbackWnd::kCloseTimer, 0);
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(Feedback().empty());
}

TEST_P(FeedbackWindows, BadOpensTheFormWhereTheRatingStoodAndSendsNothing) {
    container.ShowFeedbackWindow(L"ctx");
    auto* rating = Opened<CFeedbackWnd>(L"qFeedbackWndClass");
    ASSERT_NE(rating, nullptr);
    RECT where = {};
    rating->GetWindowRect(&where);
    const HWND hwnd = rating->GetHWND();
    Click(hwnd, C(rating, L"btn_bad"));
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(Feedback().empty());
    auto* form = Opened<CBadExperienceWnd>(L"qBadExperienceWndClass");
    ASSERT_NE(form, nullptr);
    RECT placed = {};
    form->GetWindowRect(&placed);
    EXPECT_NEAR(placed.left, where.left, 1);
    EXPECT_NEAR(placed.top, where.top, 1);
    EXPECT_EQ(form->text, W(L"ctx"));
    EXPECT_TRUE(container.IsFeedbackOrBadExperienceVisible());
}

TEST_P(FeedbackWindows, PressingTheRatingsBodyDragsItButItsButtonsStayButtons) {
    container.ShowFeedbackWindow(L"ctx");
    auto* window = Opened<CFeedbackWnd>(L"qFeedbackWndClass");
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    MSG drag = {};
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_TRUE(::PeekMessageW(&drag, hwnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(drag.wParam, static_cast<WPARAM>(HTCAPTION));
    const RECT good = C(window, L"btn_good")->GetPos();
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(good.left + 2, good.top + 2));
    EXPECT_FALSE(::PeekMessageW(&drag, hwnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(good.left + 2, good.top + 2));
}

// --- bad experience ---------------------------------------------------------------

class BadExperience : public FeedbackWindows {
protected:
    CBadExperienceWnd* Open() {
        container.ShowBadExperienceWindow(POINT{40, 50}, L"ctx", nullptr);
        return Opened<CBadExperienceWnd>(L"qBadExperienceWndClass");
    }
};

TEST_P(BadExperience, TickedBoxesBecomeCodesInTheirOwnOrder) {
    struct Case {
        std::vector<const wchar_t*> ticks;
        const wchar_t* comment;
        std::wstring quality;
    };
    const Case cases[] = {
        {{L"chk_poor_video", L"chk_I_cannot_hear"}, L"", L"NOT GOOD|9,1"},
        {{L"chk_poor_audio"}, L"", L"NOT GOOD|2,"},
        {{L"chk_I_cannot_see", L"chk_others_cannot_hear", L"chk_Others_cannot_see", L"chk_poor_audio"}, L"",
         L"NOT GOOD|8,10,11,2,"},
        {{}, L"  echo all the time ", L"NOT GOOD|"},
    };
    const std::wstring email = ProfileEmail();
    for (const Case& c : cases) {
        env.Log().Clear();
        auto* form = Open();
        ASSERT_NE(form, nullptr);
        const HWND hwnd = form->GetHWND();
        EXPECT_FALSE(C(form, L"btn_submit")->IsEnabled());
        for (const wchar_t* tick : c.ticks) Click(hwnd, C(form, tick));
        if (*c.comment) {
            C(form, L"rich_comment")->SetFocus();
            Type(hwnd, c.comment);
        }
        EXPECT_TRUE(C(form, L"btn_submit")->IsEnabled()) << c.quality;
        Click(hwnd, C(form, L"btn_submit"));
        Pump();
        EXPECT_FALSE(::IsWindow(hwnd));
        std::wstring values = L",1";
        if (*c.comment) values += L",addComments=echo all the time";
        values += L",email=" + email + L",quality=" + c.quality;
        EXPECT_EQ(Feedback(), (std::vector<std::wstring>{c.quality + L"  \r\nctx" + values}));
    }
}

TEST_P(BadExperience, SubmitFollowsTheBoxesAndTheTrimmedComment) {
    auto* form = Open();
    ASSERT_NE(form, nullptr);
    const HWND hwnd = form->GetHWND();
    DuiLib::CControlUI* submit = C(form, L"btn_submit");
    C(form, L"rich_comment")->SetFocus();
    Type(hwnd, L"   ");
    EXPECT_FALSE(submit->IsEnabled());
    Click(hwnd, C(form, L"chk_poor_audio"));
    EXPECT_TRUE(submit->IsEnabled());
    Click(hwnd, C(form, L"chk_poor_audio"));
    EXPECT_FALSE(submit->IsEnabled());
    // Closing without submitting sends nothing, with Escape or the close button.
    Key(hwnd, VK_ESCAPE);
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    form = Open();
    ASSERT_NE(form, nullptr);
    Click(form->GetHWND(), C(form, L"chk_poor_video"));
    Click(form->GetHWND(), C(form, L"btn_close"));
    Pump();
    EXPECT_TRUE(Feedback().empty());
}

TEST_P(BadExperience, CutChoicesShowTheirWholeTextAsTooltip) {
    auto* form = Open();
    ASSERT_NE(form, nullptr);
    auto* box = C<DuiLib::CLabelUI>(form, L"chk_poor_audio");
    ASSERT_NE(box, nullptr);
    const std::wstring longText(200, L'x');
    box->SetText(longText.c_str());
    // The choices' container is given another size: its labels are measured.
    DuiLib::CControlUI* feedbacks = C(form, L"vlayout_feedbacks");
    RECT narrower = feedbacks->GetPos();
    narrower.right -= 1;
    feedbacks->SetPos(narrower);
    EXPECT_EQ(std::wstring(box->GetToolTip().GetData()), longText);
    EXPECT_EQ(std::wstring(C(form, L"chk_poor_video")->GetToolTip().GetData()), L"");
}

// --- forced update ---------------------------------------------------------------

class ForcedUpdate : public FeedbackWindows {
protected:
    CForceUpdateWnd* Open(const ForceUpdateInfo& info) {
        container.ShowForceUpdateWindow(info);
        return Opened<CForceUpdateWnd>(L"QPForceUpdateWnd");
    }
    static ForceUpdateInfo Info(const wchar_t* version, const wchar_t* address) {
        ForceUpdateInfo info;
        info.values[0] = 7;
        info.values[3] = -2;
        info.version = version;
        info.downloadAddress = address;
        info.furtherText = L"more";
        return info;
    }
};

TEST_P(ForcedUpdate, NoticeAndButtonsFollowTheModeVersionAndAddress) {
    W required;
    required.Format(LoadResString(15350).GetString(), L"6.1.0");
    struct Case {
        int downloadPage;
        const wchar_t* version;
        const wchar_t* available;
        const wchar_t* address;
        std::wstring notice;
        std::wstring accept;
        bool acceptShown;
    };
    const Case cases[] = {
        {0, L"6.1.0", L"", L"", std::wstring(required.GetString()) + L"\n" + S(15351), S(6240), true},
        {1, L"6.1.0", L"", L"https://kovrano.test/get", std::wstring(required.GetString()) + L"\n" + S(15352), S(61030), true},
        {1, L"6.1.0", L"", L"", std::wstring(required.GetString()) + L"\n" + S(15352), S(61030), false},
        {1, L"", L"", L"https://kovrano.test/get", S(15364), S(61030), true},
        {0, L"", L"", L"", S(15363), S(6240), true},
        {0, L"", L"6.1.0", L"", std::wstring(required.GetString()) + L"\n" + S(15351), S(6240), true},
    };
    for (const Case& c : cases) {
        env.App().Script().updateByDownloadPage = c.downloadPage;
        env.App().EditData().host.availableVersion = c.available;
        auto* window = Open(Info(c.version, c.address));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Text(window, L"lb_title"), S(5436));
        EXPECT_EQ(Text(window, L"lb_info"), c.notice) << c.downloadPage << " " << c.version;
        EXPECT_EQ(Text(window, L"btn_accept"), c.accept);
        EXPECT_EQ(C(window, L"btn_accept")->IsVisible(), c.acceptShown) << c.downloadPage << " " << c.address;
        EXPECT_FALSE(C(window, L"lb_link")->IsVisible());
        EXPECT_TRUE(window->IsWindowVisible());
    }
}

TEST_P(ForcedUpdate, AcceptOpensTheDownloadPageOrStartsTheUpdateWithTheRecord) {
    env.App().Script().updateByDownloadPage = 1;
    auto* window = Open(Info(L"6.1.0", L"https://kovrano.test/get"));
    ASSERT_NE(window, nullptr);
    Click(window->GetHWND(), C(window, L"btn_accept"));
    Pump();
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_TRUE(window->IsWindow());
    EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"), L"5,https://kovrano.test/get");
    EXPECT_FALSE(env.Log().WasCalled("BeginForcedUpdate"));

    env.Log().Clear();
    env.App().Script().updateByDownloadPage = 0;
    window = Open(Info(L"6.1.0", L""));
    ASSERT_NE(window, nullptr);
    Click(window->GetHWND(), C(window, L"btn_accept"));
    Pump();
    EXPECT_EQ(env.Log().ArgsOf("BeginForcedUpdate"), L"7|0|0|-2||6.1.0|more");
    EXPECT_FALSE(env.Log().WasCalled("OpenWebPage"));
    EXPECT_TRUE(env.Log().WasCalled("IsUpdateReady"));
}

TEST_P(ForcedUpdate, DeclineAndEscapeOnlyHideTheNotice) {
    auto* window = Open(Info(L"6.1.0", L""));
    ASSERT_NE(window, nullptr);
    Click(window->GetHWND(), C(window, L"btn_decline"));
    Pump();
    EXPECT_TRUE(window->IsWindow());
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_FALSE(container.IsForceUpdateWindowVisible());
    window = Open(Info(L"6.1.0", L""));
    ASSERT_NE(window, nullptr);
    Key(window->GetHWND(), VK_ESCAPE);
    Pump();
    EXPECT_TRUE(window->IsWindow());
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_FALSE(env.Log().WasCalled("BeginForcedUpdate"));
}

TEST_P(ForcedUpdate, HugeVersionAndAddressAreShownAndHandedBackWhole) {
    env.App().Script().updateByDownloadPage = 1;
    const std::wstring huge(10000, L'9');
    auto* window = Open(Info(huge.c_str(), (L"https://kovrano.test/" + huge).c_str()));
    ASSERT_NE(window, nullptr);
    EXPECT_NE(Text(window, L"lb_info").find(huge), std::wstring::npos);
    Click(window->GetHWND(), C(window, L"btn_accept"));
    Pump();
    EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"), L"5,https://kovrano.test/" + huge);
}

TEST_P(ForcedUpdate, RaisedByTheHostThroughItsSink) {
    ForceUpdateInfo info = Info(L"6.2.0", L"");
    env.App().Sink()->OnForceUpdate(&info);
    env.App().Sink()->OnForceUpdate(nullptr);
    auto* window = Opened<CForceUpdateWnd>(L"QPForceUpdateWnd");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetUpdateInfo().version, W(L"6.2.0"));
    EXPECT_TRUE(container.IsForceUpdateWindowVisible());
}

TEST_P(FeedbackWindows, AfterUninitNothingOpensAnyMore) {
    container.Uninit();
    ForceUpdateInfo info;
    env.App().Sink()->OnForceUpdate(&info);
    container.ShowFeedbackWindow(L"ctx");
    container.ShowErrorMessageWindow(L"a", L"b");
    container.ShowBadExperienceWindow(POINT{0, 0}, L"ctx", nullptr);
    container.ShowReportProblemWindow(0, L"ctx");
    Pump();
    for (const wchar_t* className : {L"QPForceUpdateWnd", L"qFeedbackWndClass", L"QPErrorMessageWndClass",
                                     L"qBadExperienceWndClass", L"QPWndReportProblemClass"})
        EXPECT_EQ(::FindWindowW(className, nullptr), nullptr) << std::string(className, className + wcslen(className));
}

TEST_P(FeedbackWindows, TheRatingOutlivesTheMainWindowAndStillAnswers) {
    container.ShowFeedbackWindow(L"ctx");
    auto* window = Opened<CFeedbackWnd>(L"qFeedbackWndClass");
    ASSERT_NE(window, nullptr);
    frame.DestroyWindow();
    Pump();
    ASSERT_TRUE(window->IsWindow());
    Click(window->GetHWND(), C(window, L"btn_bad"));
    Pump();
    EXPECT_FALSE(window->IsWindow());
    EXPECT_NE(::FindWindowW(L"qBadExperienceWndClass", nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scales, FeedbackWindows, ::testing::Values(100u, 150u));
INSTANTIATE_TEST_SUITE_P(Scales, BadExperience, ::testing::Values(100u, 150u));
INSTANTIATE_TEST_SUITE_P(Scales, ForcedUpdate, ::testing::Values(100u, 150u));

}  // namespace
