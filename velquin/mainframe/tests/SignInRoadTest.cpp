// The host program's road in one process: the module started on the shipped
// sample data, the first-run window resuming the remembered sign-in, the
// host completing it through the module's sinks, and the signed-in main
// window read control by control.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <memory>

#include "CTabBarUI.h"
#include "Cmm/CmmTime.h"
#include "KovranoRoad.h"
#include "TestPaths.h"
#include "controls/CNewAvatarUI.h"
#include "core/tests/DrivenWindows.h"
#include "entry/ModuleEntry.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "mainframe/home/CHomeUpcomingMeetingController.h"
#include "mainframe/home/HomeHeaderControls.h"
#include "sinks/SignInCodes.h"

namespace {

class SignInRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings of a folder of its own: what other runs saved for the
        // sample user (a page, a narrow layout) does not move this window.
        previousRoot_ = vqtest::UseFreshSettingsRoot(L"road-settings");
    }
    void TearDown() override {
        if (client_) {
            Provider()->Uninit(0);
            TermModule(client_);
        }
        client_ = nullptr;
        road_.reset();
        env_.reset();
        vqtest::RestoreSettingsRoot(previousRoot_);
    }

    // Starts the module the way the host program does and runs the road
    // until the host would print its ready line.
    void Run(HostSampleData data) {
        env_ = std::make_unique<HostEnvironment>(data);
        road_ = std::make_unique<KovranoRoad>(*env_);
        client_ = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        ASSERT_NE(client_, nullptr);
        ASSERT_EQ(Provider()->Init(0, 0), 1);
        Provider()->ShowWindow(0, 0);
        road_->Start(Provider(), nullptr, [this](const std::wstring& reason) { failure_ = reason; });
        ASSERT_TRUE(vqtest::PumpUntil([this]() { return road_->IsReady() || road_->Failed(); }));
        ASSERT_TRUE(road_->IsReady()) << std::string(failure_.begin(), failure_.end());
    }
    static HostSampleData Sample() {
        HostSampleData data = HostSampleData::ShippedFile(L"host-sample-services.json", Cmm::Time::Now().ToTimeT());
        EXPECT_TRUE(data.signIn.present);
        return data;
    }

    Cmm::IHVUIProvider* Provider() const { return dynamic_cast<Cmm::IHVUIProvider*>(client_); }
    HostCallLog& Log() { return env_->Log(); }
    CMainFrameWindow* Window() {
        CMainFrameController* controller = GetMainFrameController();
        return controller ? controller->GetMainFrameWindow() : nullptr;
    }
    template <class T>
    T* Named(const wchar_t* name) {
        return drivenwnd::Named<T>(Window() ? Window()->GetPaintManager() : nullptr, name);
    }
    static SIZE ClientSize(HWND window) {
        RECT r = {};
        ::GetClientRect(window, &r);
        return SIZE{r.right, r.bottom};
    }

    std::unique_ptr<HostEnvironment> env_;
    std::unique_ptr<KovranoRoad> road_;
    Cmm::ICmmMessageQueueClient* client_ = nullptr;
    std::wstring failure_;
    std::wstring previousRoot_;
};

TEST_F(SignInRoad, RememberedSignInEndsOnTheSignedInMainWindowWithHome) {
    Run(Sample());
    // The first-run window resumed the e-mail sign-in; the host completed it.
    EXPECT_EQ(Log().ArgsOf("StartSignInOfType"), L"100");
    EXPECT_EQ(env_->App().Script().signedIn, 1);
    for (const char* event : {"Event.OnHostCommand", "Event.OnMessengerConnectState", "Event.OnPTAppEvent"})
        EXPECT_GE(Log().Count(event), 1) << event;
    EXPECT_FALSE(Provider()->IsWindowVisible(2));
    EXPECT_GT(road_->Command7ToPaintMs(), 0.0);

    // The main window: wide, 880 x 600, centred, on Home.
    const HWND main = Provider()->GetMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(::IsWindowVisible(main));
    EXPECT_EQ(ClientSize(main).cx, 880);
    EXPECT_EQ(ClientSize(main).cy, 600);
    RECT frame = {}, work = {};
    ::GetWindowRect(main, &frame);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->GetSelectedTabPage(), 1);

    // Tabs: no phone tab without the plug-in; the chat bubble is the
    // sample's counted unread total.
    const std::pair<const wchar_t*, const wchar_t*> tabs[] = {
        {L"tbtn_home", L"Home"}, {L"tbtn_chats", L"Chats"}, {L"tbtn_mymeeting", L"Meetings"},
        {L"tbtn_contacts", L"Contacts"}};
    for (const auto& t : tabs) {
        auto* tab = Named<DuiLib::CBubbleOptionUI>(t.first);
        ASSERT_NE(tab, nullptr) << t.first;
        EXPECT_TRUE(tab->IsVisible()) << t.first;
        EXPECT_STREQ(tab->GetText().GetData(), t.second);
    }
    EXPECT_FALSE(Named<DuiLib::CControlUI>(L"tbtn_sipcall")->IsVisible());
    EXPECT_STREQ(Named<DuiLib::CBubbleOptionUI>(L"tbtn_chats")->GetBubbleText(), L"2");

    // The Home card: the next meeting alone, with its countdown.
    auto* topic = Named<DuiLib::CControlUI>(L"btn_meeting_topic");
    ASSERT_NE(topic, nullptr);
    EXPECT_STREQ(topic->GetText().GetData(), L"Design review");
    EXPECT_TRUE(topic->IsVisible());
    auto* countdown = Named<DuiLib::CControlUI>(L"lb_meeting_countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->IsVisible());
    EXPECT_FALSE(countdown->GetText().IsEmpty());

    // The card came after Home was shown: its clock runs and its header
    // shows the default picture all the same.
    CPTUIControllerBase* home = GetMainFrameController()->FindChild(2);
    auto* card = dynamic_cast<CHomeUpcomingMeetingController*>(home ? home->FindChild(7) : nullptr);
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->GetTimerId(), 0u);
    EXPECT_FALSE(Named<DuiLib::CControlUI>(L"lb_time")->GetText().IsEmpty());
    EXPECT_FALSE(Named<DuiLib::CControlUI>(L"lb_date")->GetText().IsEmpty());
    auto* header = Named<CRoundVerticalLayout>(L"upcoming_meeting_header");
    ASSERT_NE(header, nullptr);
    EXPECT_STREQ(header->GetImageName().GetData(), L"HOME_UPCOMING_MEETING_HEADER.png");
    EXPECT_NE(header->GetRendered(), nullptr);

    // Hidden notices take no room: the buttons and the card start at the
    // page's top inset; the card lines up under its header.
    const RECT page = Named<DuiLib::CControlUI>(L"panel_home")->GetPos();
    EXPECT_EQ(Named<DuiLib::CControlUI>(L"btn_startmeeting")->GetPos().top, page.top + 24);
    auto* upcoming = Named<DuiLib::CContainerUI>(L"upcoming_meeting_panel");
    ASSERT_NE(upcoming, nullptr);
    EXPECT_EQ(upcoming->GetPos().top, page.top + 24);
    EXPECT_EQ(upcoming->FindSubControl(L"container_upcoming_meeting")->GetPos().left,
              upcoming->FindSubControl(L"upcoming_meeting_header")->GetPos().left);

    // The avatar without a picture shows the user's initials.
    CNewAvatarUI* avatar = Window()->GetAvatar();
    ASSERT_NE(avatar, nullptr);
    EXPECT_STREQ(avatar->GetInitials().c_str(), L"AL");

    // The remembered password is the host's secret: never in its call log.
    const std::wstring password = L"kovrano-sample-only";
    for (const HostCallLog::Call& call : Log().Calls())
        EXPECT_EQ(call.args.find(password), std::wstring::npos) << call.name;
}

TEST_F(SignInRoad, WithoutASignInToResumeTheFirstRunStartPageIsReady) {
    HostSampleData data = Sample();
    data.signIn.type = SignInType::None;
    Run(data);
    EXPECT_EQ(Log().Count("StartSignInOfType"), 0);
    EXPECT_EQ(env_->App().Script().signedIn, 0);
    EXPECT_FALSE(road_->SignInStarted());
    EXPECT_TRUE(Provider()->IsWindowVisible(2));
    EXPECT_FALSE(Provider()->IsWindowVisible(1));
    CFTEWindowEx* firstRun = CHVWndContainer::GetInstance().GetFirstRunWindow();
    ASSERT_NE(firstRun, nullptr);
    EXPECT_EQ(firstRun->currentPage, 0);
    EXPECT_EQ(ClientSize(firstRun->GetHWND()).cx, 600);
    EXPECT_EQ(ClientSize(firstRun->GetHWND()).cy, 400);
    DuiLib::CControlUI* start = firstRun->GetPaintManager()->FindControl(L"panel_loginstart");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->IsVisible());
}

// A sign-in the user starts on the first-run window after the host said it
// was ready: by e-mail and password, and by single sign-on with an e-mail
// whose domain the host knows. Either ends on the main window; an e-mail of
// another domain brings the look-up's "no matching domain" back.
class FirstRunSignIn : public SignInRoad {
protected:
    CFTEWindowEx* StartOnTheStartPage() {
        HostSampleData data = Sample();
        data.signIn.type = SignInType::None;
        Run(data);
        road_->SetOnSignedIn([this]() { ++signedIn_; });
        CFTEWindowEx* firstRun = CHVWndContainer::GetInstance().GetFirstRunWindow();
        EXPECT_NE(firstRun, nullptr);
        return firstRun;
    }
    DuiLib::CControlUI* Control(CFTEWindowEx* window, const wchar_t* name) {
        DuiLib::CControlUI* control = window->GetPaintManager()->FindControl(name);
        EXPECT_NE(control, nullptr) << std::string(name, name + wcslen(name));
        if (control) drivenwnd::LayOut(window->GetHWND(), window->GetPaintManager());
        return control;
    }
    void Enter(CFTEWindowEx* window, const wchar_t* edit, const wchar_t* text) {
        DuiLib::CControlUI* box = Control(window, edit);
        ASSERT_NE(box, nullptr);
        box->SetText(L"");  // the remembered e-mail may stand there
        window->GetPaintManager()->SetFocus(box);
        drivenwnd::Type(window->GetHWND(), text);
    }
    void ExpectTheMainWindow() {
        ASSERT_TRUE(vqtest::PumpUntil([this]() { return signedIn_ > 0 || road_->Failed(); }))
            << "still on page " << CHVWndContainer::GetInstance().GetFirstRunWindow()->currentPage;
        EXPECT_EQ(signedIn_, 1);
        EXPECT_EQ(env_->App().Script().signedIn, 1);
        EXPECT_TRUE(::IsWindowVisible(Provider()->GetMainWindow()));
        EXPECT_FALSE(Provider()->IsWindowVisible(2));
    }
    int signedIn_ = 0;
};

TEST_F(FirstRunSignIn, ByEmailEndsOnTheMainWindow) {
    CFTEWindowEx* firstRun = StartOnTheStartPage();
    ASSERT_NE(firstRun, nullptr);
    drivenwnd::Click(firstRun->GetHWND(), Control(firstRun, L"btn_startlogin"));
    EXPECT_EQ(firstRun->currentPage, 4);
    Enter(firstRun, L"edit_username", L"ada.lind@kovrano.test");
    Enter(firstRun, L"edit_password", L"secret");
    drivenwnd::Key(firstRun->GetHWND(), VK_RETURN);
    EXPECT_EQ(Log().ArgsOf("SignInWithEmail").substr(0, 21), L"ada.lind@kovrano.test");
    ExpectTheMainWindow();
}

TEST_F(FirstRunSignIn, BySingleSignOnWithAnEmailOfAKnownDomain) {
    CFTEWindowEx* firstRun = StartOnTheStartPage();
    ASSERT_NE(firstRun, nullptr);
    // The SSO page in e-mail mode: an e-mail of no known domain is answered
    // as not matching and the page stays for another try.
    firstRun->SwitchToPage(FirstRunPage::SingleSignOn);
    firstRun->SetSsoPageMode(1, false);
    Enter(firstRun, L"edit_sso", L"ada@elsewhere.test");
    drivenwnd::Key(firstRun->GetHWND(), VK_RETURN);
    EXPECT_EQ(Log().ArgsOf("LookUpSsoByEmail").substr(0, 18), L"ada@elsewhere.test");
    ASSERT_TRUE(vqtest::PumpUntil([firstRun]() { return firstRun->ssoLookupId.IsEmpty(); }));
    EXPECT_EQ(firstRun->currentPage, 7);
    EXPECT_TRUE(Control(firstRun, L"lb_notmatchingdomain")->IsVisible());
    EXPECT_EQ(signedIn_, 0);
    Enter(firstRun, L"edit_sso", L"ada.lind@kovrano.test");
    drivenwnd::Key(firstRun->GetHWND(), VK_RETURN);
    EXPECT_EQ(Log().ArgsOf("LookUpSsoByEmail", 1).substr(0, 21), L"ada.lind@kovrano.test");
    ExpectTheMainWindow();
    EXPECT_EQ(Log().ArgsOf("SetSsoDomain", Log().Count("SetSsoDomain") - 1).substr(0, 20), L"https://kovrano.test");
}

}  // namespace
