// The personal-meeting-ID window: its texts and zone pick as tables, then
// the window opened through the window container against the host
// stand-in's sample and driven with real mouse and key messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmTime.h"
#include "Cmm/IHVUIProvider.h"
#include "LayoutFaults.h"
#include "ToolkitTestSupport.h"
#include "container/CHVWndContainer.h"
#include "controls/CBuddySelectBoxElementUI.h"
#include "controls/CBuddySelectBoxUI.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "meetings/schedule/CEditPMIWndEx.h"
#include "meetings/schedule/MeetingOptionTexts.h"
#include "meetings/schedule/ScheduleTimeZone.h"
#include "notification/CNotificationCenter.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }
std::string N(const wchar_t* text) { return Cmm::W2UTF8(Text(text ? text : L"")).c_str(); }
std::string S(int id) { return N(LoadResString(id)); }

// ---- texts --------------------------------------------------------------------------------

class PmiTexts : public ::testing::Test {
protected:
    tktest::ResourceModuleScope resources;
};

TEST_F(PmiTexts, NumberChangeAnswersMapToTheirTextsAndOnlyNumberErrorsFrameTheField) {
    struct Row {
        int64_t code;
        int string;
        bool frame;
    };
    for (const Row& row : {Row{3002, 173, true}, Row{3015, 5180, true}, Row{3016, 5180, true},
                           Row{3105, 2150, false}, Row{4106, 2150, false}, Row{3411, 2144, false},
                           Row{5003, 1008, false}}) {
        bool frame = !row.frame;
        EXPECT_EQ(N(meetingtext::NumberChangeError(row.code, frame)), S(row.string)) << row.code;
        EXPECT_EQ(frame, row.frame) << row.code;
    }
    bool frame = true;
    const std::string other = N(meetingtext::NumberChangeError(7777, frame));
    EXPECT_FALSE(frame);
    EXPECT_NE(other.find("7777"), std::string::npos);
    EXPECT_EQ(other.substr(0, 10), S(5183).substr(0, 10));
}

TEST_F(PmiTexts, OptionsAnswersListRejectedHostsAndTellRequestErrorsApart) {
    bool request = true;
    EXPECT_EQ(N(meetingtext::OptionsSaveError(1114, L"a#1,b#2", request)), S(5342) + " a b");
    EXPECT_FALSE(request);
    // Empty entries and pieces are skipped; the text is trimmed at the right.
    EXPECT_EQ(N(meetingtext::OptionsSaveError(1113, L",#x#c,,", request)), S(5342) + " x");
    EXPECT_EQ(N(meetingtext::OptionsSaveError(1115, L"", request)), S(5342));
    EXPECT_EQ(N(meetingtext::OptionsSaveError(3105, L"", request)), S(2150));
    EXPECT_TRUE(request);
    EXPECT_EQ(N(meetingtext::OptionsSaveError(4106, L"", request)), S(2150));
    EXPECT_TRUE(request);
    EXPECT_EQ(N(meetingtext::OptionsSaveError(3402, L"", request)), S(2111));
    EXPECT_FALSE(request);
    EXPECT_EQ(N(meetingtext::OptionsSaveError(5003, L"", request)), S(1008));
    EXPECT_NE(N(meetingtext::OptionsSaveError(42, L"", request)).find("42"), std::string::npos);
}

TEST_F(PmiTexts, TheOneProfileCaptionCutsLongNamesAndKeepsTheWholeNameAsTooltip) {
    Text text, tooltip;
    const std::wstring long45(45, L'n');
    meetingtext::AuthCheckTexts(1, long45.c_str(), text, tooltip);
    EXPECT_EQ(N(text), S(5231) + ": " + std::string(37, 'n') + "...");
    EXPECT_EQ(N(tooltip), S(5231) + ": " + std::string(45, 'n'));
    meetingtext::AuthCheckTexts(1, std::wstring(40, L'n').c_str(), text, tooltip);
    EXPECT_EQ(N(text), S(5231) + ": " + std::string(40, 'n'));
    EXPECT_EQ(N(tooltip), "");
    meetingtext::AuthCheckTexts(1, std::wstring(41, L'n').c_str(), text, tooltip);
    EXPECT_EQ(N(text), S(5231) + ": " + std::string(37, 'n') + "...");
    meetingtext::AuthCheckTexts(2, L"first", text, tooltip);
    EXPECT_EQ(N(text), S(5231));
    EXPECT_EQ(N(tooltip), "");
}

TEST_F(PmiTexts, DomainDigestsCountDomainsAndFollowTheLock) {
    Text digest, link;
    meetingtext::DomainDigest(L"a.test,b.test", false, digest, link);
    EXPECT_EQ(N(digest), "a.test,b.test");
    EXPECT_EQ(N(link), "{f 1}{a}" + S(5236) + "{/a}{/f}");
    meetingtext::DomainDigest(L"a.test,b.test", true, digest, link);
    EXPECT_EQ(N(link), "");
    const wchar_t* longList = L"first.example,second.example,,third.example";
    meetingtext::DomainDigest(longList, false, digest, link);
    EXPECT_EQ(N(digest), "first.example,second.example,,...");  // the first 30 characters
    Text label;
    label.Format(LoadResString(5237).c_str(), 3);
    EXPECT_EQ(N(link), "{f 1}{a}" + N(label) + "{/a}{/f}");
    meetingtext::DomainDigest(longList, true, digest, link);
    EXPECT_EQ(N(link), "{f 1}{a}" + S(5249) + "{/a}{/f}");
}

TEST_F(PmiTexts, CountryDigestsProviderNamesAndAccountRows) {
    const std::map<std::wstring, std::wstring> names = {{L"US", L"United States"}, {L"DE", L"Germany"}};
    EXPECT_EQ(N(meetingtext::CountryDigest({}, names)), "");
    Text one, two, three;
    one.Format(LoadResString(5251).c_str(), L"United States");
    two.Format(LoadResString(5252).c_str(), L"United States", L"Germany");
    three.Format(LoadResString(5260).c_str(), L"Germany", 2);
    EXPECT_EQ(N(meetingtext::CountryDigest({L"US"}, names)), N(one));
    EXPECT_EQ(N(meetingtext::CountryDigest({L"US", L"DE"}, names)), N(two));
    EXPECT_EQ(N(meetingtext::CountryDigest({L"DE", L"US", L"XX"}, names)), N(three));

    EXPECT_EQ(meetingtext::ProviderName(std::wstring(126, L'p').c_str()).GetLength(), 126);
    EXPECT_EQ(N(meetingtext::ProviderName(std::wstring(127, L'p').c_str())), std::string(123, 'p') + "...");

    struct Row {
        const wchar_t* account;
        int index;
    };
    for (const Row& row : {Row{L"tsp1", 0}, Row{L"tsp2", 1}, Row{L"2", 0}, Row{L"", 0}, Row{L"tspx", 0}})
        EXPECT_EQ(meetingtext::TspAccountIndex(row.account), row.index) << N(row.account);
    EXPECT_EQ(N(meetingtext::NumberDigits(L" 555-123 4567 ")), "5551234567");
}

TEST(ScheduleTimeZonePick, TheKeyWinsThenTheFallbackByOffsetThenTheFirstZone) {
    std::vector<TimeZoneEntry> zones(4);
    zones[0].key = L"Pacific/Midway", zones[0].currentOffset = -660;
    zones[1].key = L"Europe/Paris", zones[1].currentOffset = 60;
    zones[2].key = L"Europe/Berlin", zones[2].currentOffset = 60;
    zones[3].key = L"Asia/Shanghai", zones[3].currentOffset = 480;
    EXPECT_EQ(FindTimeZoneIndexIn(zones, L"Europe/Berlin", true, 60, 60), 2);
    // The key's offset is not the computer's: the fallback of the offset.
    EXPECT_EQ(FindTimeZoneIndexIn(zones, L"Europe/Berlin", true, 480, 480), 3);
    EXPECT_EQ(FindTimeZoneIndexIn(zones, L"Europe/Berlin", false, 480, 480), 2);
    // An offset without fallback key: the first zone with the computer's offset.
    EXPECT_EQ(FindTimeZoneIndexIn(zones, L"Nowhere", true, 60, 45), 1);
    EXPECT_EQ(FindTimeZoneIndexIn(zones, L"Nowhere", true, 999, 999), 0);
    EXPECT_EQ(FindTimeZoneIndexIn({}, L"Nowhere", true, 0, 0), 0);
    EXPECT_EQ(FallbackTimeZoneKey(-300), L"America/New_York");
    EXPECT_EQ(FallbackTimeZoneKey(330), L"Asia/Kolkata");
    EXPECT_EQ(FallbackTimeZoneKey(61), L"");
}

// ---- the window ---------------------------------------------------------------------------

constexpr int64_t kPersonal = 5551234567;

void Pump(DWORD ms = 0) {
    const DWORD until = ::GetTickCount() + ms;
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (ms) ::Sleep(10);
    } while (ms && static_cast<int>(until - ::GetTickCount()) > 0);
}

class PmiWindow : public ::testing::Test {
protected:
    PmiWindow() : env(HostSampleData::Shipped(Cmm::Time::Now().ToTimeT())) {}

    void SetUp() override {
        ASSERT_TRUE(env.Registered());
        client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        ASSERT_NE(client, nullptr);
        ASSERT_EQ(dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0), 1);
        env.Log().Clear();
    }
    void TearDown() override {
        CHVWndContainer::GetInstance().Uninit();
        if (client) TermModule(client);
        client = nullptr;
    }

    tagHVMeetingOptionDetails& Options() { return env.App().EditData().user.details.meetingOptions; }
    tagHVMeetingDetails& Personal() {
        for (tagHVMeetingItem& m : env.App().EditData().meetings)
            if (m.meetingNumber == kPersonal) return m.details;
        return env.App().EditData().meetings.front().details;
    }
    HostMeetingService& Service() { return env.App().Meetings(); }

    CEditPMIWndEx* Open() {
        CHVWndContainer::GetInstance().ShowEditPMIWindow(nullptr, kPersonal, 0);
        pmi = CHVWndContainer::GetInstance().GetEditPMIWindow();
        if (!pmi || !pmi->GetPaintManager()) return pmi;
        Pump();
        LayOut();
        return pmi;
    }
    void LayOut() {
        DuiLib::CPaintManagerUI* pm = pmi->GetPaintManager();
        if (!pm) return;
        pm->UpdateLayout();
        RECT client = {};
        ::GetClientRect(pmi->GetHWND(), &client);
        HDC dc = ::CreateCompatibleDC(pm->GetPaintDC());
        HBITMAP bitmap = ::CreateCompatibleBitmap(pm->GetPaintDC(), client.right, client.bottom);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        pm->PaintTo(dc, client);
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    template <class T = DuiLib::CControlUI>
    T* C(const wchar_t* name) {
        return pmi && pmi->GetPaintManager() ? dynamic_cast<T*>(pmi->GetPaintManager()->FindControl(name)) : nullptr;
    }
    bool Visible(const wchar_t* name) {
        DuiLib::CControlUI* control = C(name);
        return control && control->IsVisible();
    }
    bool Checked(const wchar_t* name) {
        auto* option = C<DuiLib::COptionUI>(name);
        return option && option->IsSelected();
    }
    std::string TextOf(const wchar_t* name) {
        DuiLib::CControlUI* control = C(name);
        return control ? N(control->GetText().GetData()) : "<none>";
    }
    // A click at the control's centre with real mouse messages, then the
    // posted click handled.
    // `fromLeft` >= 0 clicks that far right of the left edge (a link's text).
    void Click(const wchar_t* name, int fromLeft = -1) {
        LayOut();
        DuiLib::CControlUI* control = C(name);
        ASSERT_NE(control, nullptr) << N(name);
        ASSERT_TRUE(control->IsVisible()) << N(name);
        const RECT r = control->GetPos();
        const int x = fromLeft >= 0 ? r.left + fromLeft : (r.left + r.right) / 2;
        const LPARAM at = MAKELPARAM(x, (r.top + r.bottom) / 2);
        const HWND hwnd = pmi->GetHWND();
        ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, at);
        ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
        Pump();
    }
    void Key(UINT vk, int times = 1) {
        for (int i = 0; i < times; ++i) {
            ::SendMessageW(pmi->GetHWND(), WM_KEYDOWN, vk, 1);
            ::SendMessageW(pmi->GetHWND(), WM_KEYUP, vk, 0xC0000001);
        }
    }
    void Type(const wchar_t* text) {
        for (const wchar_t* p = text; *p; ++p) ::SendMessageW(pmi->GetHWND(), WM_CHAR, *p, 1);
    }
    // The shown alternative-host box (advanced options opened), null when
    // it is missing.
    CBuddySelectBoxUI* AltHostBox() {
        Click(L"btn_more");
        auto* box = C<CBuddySelectBoxUI>(L"selectedbox_alternatehost");
        if (!box || !box->IsVisible() || !box->GetInput()) return nullptr;
        LayOut();
        return box;
    }
    // A click into the alternative-host box's text input.
    void ClickInto(CBuddySelectBoxUI* box) {
        const RECT r = box->GetInput()->GetPos();
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::SendMessageW(pmi->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(pmi->GetHWND(), WM_LBUTTONUP, 0, at);
    }
    // Replaces an edit's text by clicking into it, deleting and typing.
    void Retype(const wchar_t* name, const wchar_t* text) {
        Click(name);
        Key(VK_END);
        for (int i = 0; i < 40; ++i) ::SendMessageW(pmi->GetHWND(), WM_CHAR, VK_BACK, 1);
        Type(text);
    }
    // Lets the host's answers come (its timers run only when moved).
    void Answer(uint32_t ms = 300) {
        timers.Advance(ms);
        Pump();
    }

    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService scopedTimers{&timers};
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = nullptr;
    CEditPMIWndEx* pmi = nullptr;
};

TEST_F(PmiWindow, OpensThroughTheContainerWithTheMeetingLoaded) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(pmi->IsWindowVisible());
    wchar_t cls[64] = {};
    ::GetClassNameW(pmi->GetHWND(), cls, 64);
    EXPECT_EQ(N(cls), "QPConfChatWndClass");
    EXPECT_EQ(pmi->GetMeetingNumber(), kPersonal);
    EXPECT_EQ(TextOf(L"edit_pmi"), "555-123-4567");
    EXPECT_EQ(TextOf(L"PMI_topic"), S(33113));
    EXPECT_FALSE(Visible(L"btn_upgrade"));  // a paid account
    EXPECT_TRUE(C(L"edit_pmi")->IsEnabled());
    // The sample's passcode, waiting room and dial-in countries.
    EXPECT_TRUE(Checked(L"chk_password"));
    EXPECT_EQ(TextOf(L"edit_pwd"), "246810");
    EXPECT_FALSE(Visible(L"btn_passwordhelp"));  // digits only
    EXPECT_TRUE(Checked(L"chk_waitingroom"));
    EXPECT_TRUE(Checked(L"radiobtn_audio_both"));
    EXPECT_TRUE(Checked(L"radiobtn_hostvideoon"));
    EXPECT_TRUE(Visible(L"panel_country_selector"));
    Text two;
    two.Format(LoadResString(5252).c_str(), L"United States", L"Germany");
    EXPECT_EQ(TextOf(L"country_digest"), N(two));
    // Three audio choices without 3rd-party audio sit in one row.
    EXPECT_EQ(pmi->AudioOptionCount(), 3);
    EXPECT_FALSE(Visible(L"audioLayout"));
    EXPECT_TRUE(Visible(L"tspLayout"));
    EXPECT_EQ(C<DuiLib::CContainerUI>(L"tspLayout")->GetCount(), 4);
    EXPECT_FALSE(Visible(L"radiobtn_audio_3rd"));
    // Collapsed: the advanced options are hidden, "btn_save" is enabled.
    EXPECT_FALSE(Visible(L"chk_joinbeforehost"));
    EXPECT_TRUE(Visible(L"btn_more"));
    EXPECT_TRUE(C(L"btn_save")->IsEnabled());
    // The form fits its options: the option box is as high as its visible rows.
    EXPECT_GT(C(L"panel_editinfo")->GetFixedHeight(), 200);
}

TEST_F(PmiWindow, EveryShownControlGetsItsWholePlaceWithTheOptionsFoldedAndOpen) {
    ASSERT_NE(Open(), nullptr);
    for (const char* state : {"pmi-window", "pmi-window-more-options"}) {
        if (std::string(state) != "pmi-window") Click(L"btn_more");
        LayOut();
        std::vector<std::string> faults;
        meetingtest::CollectLayoutFaults(pmi->GetPaintManager()->GetRoot()->GetInterface(L"Container")
                                             ? static_cast<DuiLib::CContainerUI*>(pmi->GetPaintManager()->GetRoot())
                                             : nullptr,
                                         faults);
        for (const std::string& fault : faults) ADD_FAILURE() << state << ": " << fault;
        meetingtest::SaveWindowShot(pmi->GetHWND(), pmi->GetPaintManager(), state);
    }
}

TEST_F(PmiWindow, SavingSendsTheOptionsWithTheMeetingsZoneAndClosesOnTheAnswer) {
    ASSERT_NE(Open(), nullptr);
    Click(L"btn_more");
    ASSERT_TRUE(Visible(L"chk_muteuponentry"));
    EXPECT_TRUE(Visible(L"btn_less"));
    EXPECT_TRUE(Visible(L"chk_authuserjoin"));  // two profiles
    Click(L"chk_muteuponentry");
    ASSERT_TRUE(Checked(L"chk_muteuponentry"));
    Click(L"btn_save");
    EXPECT_EQ(env.Log().Count("MeetingService.ChangePersonalMeetingId"), 0);
    ASSERT_EQ(env.Log().Count("MeetingService.SendEditMeeting"), 1);
    EXPECT_EQ(N(env.Log().ArgsOf("MeetingService.SendEditMeeting")), "5551234567,America/New_York,");
    EXPECT_TRUE(pmi->IsOptionsSavePending());
    EXPECT_TRUE(Visible(L"vl_waiting"));
    EXPECT_FALSE(Visible(L"vl_content"));
    const tagHVMeetingItem& sent = Service().lastSent;
    EXPECT_EQ(sent.details.muteUponEntry, 1);
    EXPECT_EQ(sent.details.passcode, Text(L"246810"));
    EXPECT_EQ(sent.details.passcodeEnabled, 1);
    EXPECT_EQ(sent.details.waitingRoomSpecified, 1);
    EXPECT_EQ(sent.details.dialInCountries.selected.size(), 2u);  // "both" keeps the countries

    const HWND hwnd = pmi->GetHWND();
    Answer();
    EXPECT_FALSE(pmi->IsOptionsSavePending());
    Pump();
    EXPECT_FALSE(::IsWindowVisible(hwnd));  // closed on success: hidden at once
    EXPECT_TRUE(::IsWindow(hwnd));
    Pump(1500);
    EXPECT_FALSE(::IsWindow(hwnd));  // destroyed a second later
}

TEST_F(PmiWindow, AMeetingWithoutZoneIsSavedWithTheZoneTheScheduleWindowPicks) {
    Personal().timeZoneId.Empty();
    ASSERT_NE(Open(), nullptr);
    Click(L"btn_save");
    const std::string args = N(env.Log().ArgsOf("MeetingService.SendEditMeeting"));
    EXPECT_EQ(args, "5551234567," + N(Text(DefaultScheduleTimeZoneKey().c_str())) + ",");
    EXPECT_EQ(args.find("GMT+8:00"), std::string::npos);
}

TEST_F(PmiWindow, ANewNumberIsChangedFirstAndTheOptionsFollowOnTheNewNumber) {
    ASSERT_NE(Open(), nullptr);
    Retype(L"edit_pmi", L"555000111");
    EXPECT_FALSE(C(L"btn_save")->IsEnabled());  // nine digits
    Type(L"1");
    EXPECT_TRUE(C(L"btn_save")->IsEnabled());
    Click(L"btn_save");
    ASSERT_EQ(N(env.Log().ArgsOf("MeetingService.ChangePersonalMeetingId")), "5551234567,5550001111");
    EXPECT_EQ(env.Log().Count("MeetingService.SendEditMeeting"), 0);
    EXPECT_TRUE(pmi->IsNumberChangePending());
    Answer();
    EXPECT_EQ(pmi->GetMeetingNumber(), 5550001111);
    ASSERT_EQ(env.Log().Count("MeetingService.SendEditMeeting"), 1);
    EXPECT_EQ(N(env.Log().ArgsOf("MeetingService.SendEditMeeting")).substr(0, 11), "5550001111,");
    Answer();
    EXPECT_FALSE(pmi->IsWindowVisible());
}

TEST_F(PmiWindow, NumberChangeRefusalsAndAnswerCodesShowInTheErrorLine) {
    ASSERT_NE(Open(), nullptr);
    Service().answers.numberChange.accepted = false;
    Retype(L"edit_pmi", L"5550001111");
    Click(L"btn_save");
    EXPECT_TRUE(Visible(L"lb_pmi_error"));
    EXPECT_EQ(TextOf(L"lb_pmi_error"), S(5177));
    EXPECT_FALSE(Visible(L"vl_waiting"));
    // The error line goes with its timer.
    ::SendMessageW(pmi->GetHWND(), WM_TIMER, CEditPMIWndEx::kErrorTimer, 0);
    EXPECT_FALSE(Visible(L"lb_pmi_error"));

    Service().answers.numberChange.accepted = true;
    struct Row {
        int code;
        int string;
        bool frame;
    };
    for (const Row& row : {Row{3002, 173, true}, Row{3411, 2144, false}, Row{5003, 1008, false}}) {
        C(L"edit_pmi")->SetBkImage(L"");
        Service().answers.numberChange.code = row.code;
        Click(L"btn_save");
        Answer();
        EXPECT_FALSE(pmi->IsNumberChangePending());
        EXPECT_EQ(TextOf(L"lb_pmi_error"), S(row.string)) << row.code;
        EXPECT_EQ(N(C(L"edit_pmi")->GetBkImage()).find("?error") != std::string::npos, row.frame) << row.code;
        EXPECT_TRUE(pmi->IsWindowVisible());
    }
    EXPECT_EQ(env.Log().Count("MeetingService.SendEditMeeting"), 0);
}

TEST_F(PmiWindow, OptionsAnswerCodesKeepTheWindowOpenWithTheirTexts) {
    ASSERT_NE(Open(), nullptr);
    Service().answers.optionsSave.code = 1114;
    Service().answers.optionsSave.rejected = L"a@x.test#1,b@x.test#2";
    Click(L"btn_save");
    Answer();
    EXPECT_EQ(TextOf(L"lb_pmi_error"), S(5342) + " a@x.test b@x.test");
    EXPECT_EQ(N(pmi->AnswerError()), S(5342) + " a@x.test b@x.test");
    EXPECT_TRUE(pmi->IsWindowVisible());

    Service().answers.optionsSave.code = 3105;  // a request error: the answer error still wins
    Click(L"btn_save");  // saving clears both
    Answer();
    EXPECT_EQ(N(pmi->RequestError()), S(2150));
    EXPECT_EQ(TextOf(L"lb_pmi_error"), S(2150));

    // Code 0 without an item: nothing more, the window stays.
    Service().answers.optionsSave = HostMeetingService::Answer();
    Service().answers.optionsSave.withItem = false;
    Click(L"btn_save");
    Answer();
    EXPECT_FALSE(pmi->IsOptionsSavePending());
    EXPECT_TRUE(pmi->IsWindowVisible());
    EXPECT_FALSE(Visible(L"vl_waiting"));
}

TEST_F(PmiWindow, AnswersForAnotherWindowStateAreHarmless) {
    // Without a window the answers do nothing; a null record counts as no item.
    CEditPMIWndEx lone;
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.Send(NotifyCode::PersonalMeetingNumberChanged, 0, 0);
    centre.Send(NotifyCode::MeetingOptionsSaved, 3402, 0);
    EXPECT_TRUE(lone.AnswerError().IsEmpty());
    ASSERT_NE(Open(), nullptr);
    centre.Send(NotifyCode::PersonalMeetingNumberChanged, 0, 0);
    centre.Send(NotifyCode::MeetingOptionsSaved, 0, 0);
    EXPECT_TRUE(pmi->IsWindowVisible());
    EXPECT_EQ(pmi->GetMeetingNumber(), kPersonal);
    // An options answer about another meeting leaves the window as it is.
    MeetingRequestResult other;
    other.item = Service().FindMeetingItem(81234567890);
    ASSERT_NE(other.item, nullptr);
    centre.Send(NotifyCode::MeetingOptionsSaved, 0, reinterpret_cast<INT_PTR>(&other));
    Pump();
    EXPECT_TRUE(pmi->IsWindowVisible());
    MeetingRequestResult failed;
    failed.status = 1;
    centre.Send(NotifyCode::MeetingOptionsSaved, 3402, reinterpret_cast<INT_PTR>(&failed));
    EXPECT_EQ(TextOf(L"lb_pmi_error"), S(2111));
}

TEST_F(PmiWindow, ClosingHidesAtOnceAndAReopenWithinTheSecondStaysOpen) {
    ASSERT_NE(Open(), nullptr);
    const HWND hwnd = pmi->GetHWND();
    ::SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    EXPECT_TRUE(::IsWindow(hwnd));
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(pmi->GetHWND(), hwnd);
    Pump(1300);
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    Pump(1300);
    EXPECT_FALSE(::IsWindow(hwnd));
    // The next opening builds a new window on the same object, reset and loaded.
    ASSERT_NE(Open(), nullptr);
    EXPECT_NE(pmi->GetHWND(), hwnd);
    EXPECT_EQ(TextOf(L"edit_pwd"), "246810");
    EXPECT_TRUE(Checked(L"chk_password"));
}

TEST_F(PmiWindow, OptionRulesFollowTheAccountAndTheChoices) {
    // A provider with two accounts; the meeting uses the second by phone.
    Options().tspKind = 2;
    Options().tspName = L"Carrier";
    Options().tspBothAllowed = 1;
    Personal().tspAccount = L"tsp2";
    Personal().telephonyOnly = 1;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(pmi->AudioOptionCount(), 2);
    EXPECT_TRUE(Checked(L"radiobtn_audio_tsp"));
    EXPECT_EQ(TextOf(L"radiobtn_audio_tsp"), "Carrier");
    ASSERT_TRUE(Visible(L"combo_tspaccount"));
    EXPECT_EQ(C<DuiLib::CComboUI>(L"combo_tspaccount")->GetCurSel(), 1);
    EXPECT_EQ(TextOf(L"radiobtn_audio_both"), S(64040));
    EXPECT_FALSE(Visible(L"panel_country_selector"));
    Click(L"radiobtn_audio_voip");
    EXPECT_FALSE(Visible(L"combo_tspaccount"));
    Click(L"radiobtn_audio_tsp");
    EXPECT_TRUE(Visible(L"combo_tspaccount"));

    // Host video off turns participants off too.
    ASSERT_TRUE(Checked(L"radiobtn_attendeevideoon"));
    Click(L"radiobtn_hostvideooff");
    EXPECT_TRUE(Checked(L"radiobtn_attendeevideooff"));

    // The passcode help shows for a letter only.
    Retype(L"edit_pwd", L"123456");
    EXPECT_FALSE(Visible(L"btn_passwordhelp"));
    Type(L"a");
    EXPECT_TRUE(Visible(L"btn_passwordhelp"));
    // Its tip stands on the button, centred over it.
    Click(L"btn_passwordhelp");
    ASSERT_TRUE(pmi->HelpTip().IsWindow());
    RECT button = C(L"btn_passwordhelp")->GetPos(), tip = {};
    ::MapWindowPoints(pmi->GetHWND(), nullptr, reinterpret_cast<POINT*>(&button), 2);
    pmi->HelpTip().GetWindowRect(&tip);
    EXPECT_EQ(tip.bottom, button.top);
    EXPECT_LE(std::abs((tip.left + tip.right) / 2 - (button.left + button.right) / 2), 1);
    // Unticking the passcode disables its edit and hides the help.
    Click(L"chk_password");
    EXPECT_FALSE(C(L"edit_pwd")->IsEnabled());
    EXPECT_FALSE(Visible(L"btn_passwordhelp"));

    Click(L"btn_save");
    const tagHVMeetingItem& sent = Service().lastSent;
    EXPECT_EQ(sent.details.tspAccount, Text(L"tsp2"));
    EXPECT_EQ(sent.details.telephonyOnly, 1);
    EXPECT_EQ(sent.details.passcodeEnabled, 0);
    EXPECT_EQ(sent.details.hostVideoOff, 1);
    EXPECT_EQ(sent.details.attendeeVideoOff, 1);
}

TEST_F(PmiWindow, AuthenticationProfilesDomainsAndTheDeletedProfile) {
    // The meeting names a profile the account no longer has.
    Personal().onlyAuthenticatedUsers = 1;
    Personal().authProfile.id = L"gone";
    Personal().authProfile.name = L"Old profile";
    Personal().authProfile.type = 2;
    ASSERT_NE(Open(), nullptr);
    Click(L"btn_more");
    EXPECT_TRUE(Checked(L"chk_authuserjoin"));
    ASSERT_EQ(pmi->AuthProfiles().size(), 3u);  // the meeting's appended
    EXPECT_EQ(C<DuiLib::CComboUI>(L"combo_authlist")->GetCurSel(), 2);
    EXPECT_TRUE(Visible(L"combo_authlist"));
    EXPECT_FALSE(Visible(L"panel_auth_deleted_error"));  // it is the selected one
    // Picking the domain-limited profile shows its domains and the error.
    C<DuiLib::CComboUI>(L"combo_authlist")->SelectItem(1, false, false);
    pmi->OnAuthChanged();
    LayOut();
    EXPECT_TRUE(Visible(L"panel_domain_editor"));
    EXPECT_EQ(TextOf(L"domain_digest"), "kovrano.test,partner.kovrano.t...");
    EXPECT_TRUE(Visible(L"panel_auth_deleted_error"));
    Text deleted;
    deleted.Format(LoadResString(5246).c_str(), L"Old profile");
    EXPECT_EQ(TextOf(L"text_auth_deleted_error"), N(deleted));
    // The domains edited come back to the profile.
    pmi->OnDomainsEdited(L"kovrano.test");
    EXPECT_EQ(TextOf(L"domain_digest"), "kovrano.test");
    Click(L"btn_save");
    EXPECT_EQ(Service().lastSent.details.authProfile.id, Text(L"a-2"));
    EXPECT_EQ(Service().lastSent.details.authProfile.domains, Text(L"kovrano.test"));
    EXPECT_EQ(Service().lastSent.details.onlyAuthenticatedUsers, 1);
    EXPECT_EQ(Service().lastSent.details.externalAuthentication, 0);
}

TEST_F(PmiWindow, OneProfileNamesItselfInTheCheckBox) {
    env.App().EditData().user.details.meetingAuths.resize(1);
    env.App().EditData().user.details.meetingAuths[0].name = std::wstring(45, L'n').c_str();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(TextOf(L"chk_authuserjoin"), S(5231) + ": " + std::string(37, 'n') + "...");
    EXPECT_EQ(N(C(L"chk_authuserjoin")->GetToolTip()), S(5231) + ": " + std::string(45, 'n'));
}

TEST_F(PmiWindow, CollapsingHidesOptionalTrackingRowsButNotRequiredOnes) {
    TrackingFieldRecord optional, required;
    optional.name = L"Cost centre";
    optional.suggestions = L"R&D^^^Sales";
    required.name = L"Project";
    required.required = 1;
    Personal().trackingFields = {optional, required};
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(pmi->TrackingRows().size(), 2u);
    EXPECT_FALSE(IsTrackingFieldRowShown(*pmi->TrackingRows()[0]));
    EXPECT_TRUE(IsTrackingFieldRowShown(*pmi->TrackingRows()[1]));
    // The required field is empty: nothing can be saved.
    EXPECT_FALSE(C(L"btn_save")->IsEnabled());
    Click(L"btn_more");
    EXPECT_TRUE(IsTrackingFieldRowShown(*pmi->TrackingRows()[0]));
    Click(L"btn_less");
    EXPECT_FALSE(IsTrackingFieldRowShown(*pmi->TrackingRows()[0]));
    EXPECT_TRUE(IsTrackingFieldRowShown(*pmi->TrackingRows()[1]));
}

TEST_F(PmiWindow, TypedAlternativeHostsBecomeTokensAndBadOnesBlockSaving) {
    ASSERT_NE(Open(), nullptr);
    CBuddySelectBoxUI* box = AltHostBox();
    ASSERT_NE(box, nullptr);
    ClickInto(box);
    Type(L"eve@kovrano.test;");
    Pump();
    std::vector<Text> ids;
    box->GetSelectedIdList(ids);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], Text(L"eve@kovrano.test"));
    EXPECT_TRUE(C(L"btn_save")->IsEnabled());
    Type(L"not-an-address");
    Pump();
    EXPECT_FALSE(C(L"btn_save")->IsEnabled());
    Key(VK_BACK, 14);
    Type(L"max@kovrano.test");
    Pump();
    EXPECT_TRUE(C(L"btn_save")->IsEnabled());
    // Saving converts the last typed address too.
    Click(L"btn_save");
    const auto& hosts = Service().lastSent.details.alternativeHosts;
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[0].email, Text(L"eve@kovrano.test"));
    EXPECT_EQ(hosts[1].email, Text(L"max@kovrano.test"));
}

TEST_F(PmiWindow, AnAnswerAfterTheWindowClosedDoesNothing) {
    ASSERT_NE(Open(), nullptr);
    Retype(L"edit_pmi", L"5550001111");
    Click(L"btn_save");
    ASSERT_TRUE(pmi->IsNumberChangePending());
    const HWND hwnd = pmi->GetHWND();
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    Pump(1300);
    ASSERT_FALSE(::IsWindow(hwnd));
    Answer();  // the number change is answered after the window went
    EXPECT_EQ(env.Log().Count("MeetingService.SendEditMeeting"), 0);
    // A new opening starts clean: no waiting view, nothing pending.
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(pmi->IsNumberChangePending());
    EXPECT_FALSE(Visible(L"vl_waiting"));
    EXPECT_TRUE(Visible(L"vl_content"));
}

TEST_F(PmiWindow, AFreeAccountIsOfferedTheUpgradeAndCannotChangeTheNumber) {
    Options().paidAccount = 0;
    ASSERT_NE(Open(), nullptr);
    // The edition's window hides the upgrade offer (hook 9, point 88).
    EXPECT_FALSE(Visible(L"btn_upgrade"));
    EXPECT_FALSE(C(L"edit_pmi")->IsEnabled());
    // The account turns paid: notification 30 refreshes the window.
    Options().paidAccount = 1;
    CNotificationCenter::GetInstance().Send(NotifyCode::AccountTypeChanged, 0, 0);
    EXPECT_TRUE(C(L"edit_pmi")->IsEnabled());
    // A locked number stays disabled for a paid account too.
    Options().lockPmiChange = 1;
    CNotificationCenter::GetInstance().Send(NotifyCode::AccountTypeChanged, 0, 0);
    EXPECT_FALSE(C(L"edit_pmi")->IsEnabled());

    // The plain window offers the upgrade to a free account.
    Options().paidAccount = 0;
    CEditPMIWndEx plain;
    ASSERT_NE(plain.Create(nullptr, L"pmi", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_WINDOWEDGE, 0, 0, 0, 0), nullptr);
    plain.SetValues(kPersonal, 0);
    plain.LoadMeeting();
    plain.ShowWindowCmd(SW_SHOWNOACTIVATE);
    pmi = &plain;
    LayOut();
    ASSERT_TRUE(Visible(L"btn_upgrade"));
    Click(L"btn_upgrade");
    EXPECT_EQ(N(env.Log().ArgsOf("OpenWebPage")), "1,");
    // The host hears of the upgrade first, then opens its page.
    ASSERT_EQ(env.Log().Count("TrackEvent"), 1);
    EXPECT_EQ(N(env.Log().ArgsOf("TrackEvent")), "Edit PMI Window,Start Changing PMI,");
    EXPECT_LT(env.Log().IndexOf("TrackEvent"), env.Log().IndexOf("OpenWebPage"));
    Pump();
    EXPECT_FALSE(plain.IsWindowVisible());
    plain.DestroyWindow();
    pmi = nullptr;
}

TEST_F(PmiWindow, TheCountryLinkOpensThePickerAndItsChoiceComesBack) {
    ASSERT_NE(Open(), nullptr);
    Click(L"link_country_select", 8);
    CSelectCountries* picker = pmi->CountryPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->IsWindowVisible());
    EXPECT_EQ(picker->Chosen().size(), 2u);
    picker->OnClickCountry(L"CZ", true);
    picker->Done();
    Pump();
    ASSERT_EQ(pmi->CountrySelection().selected.size(), 3u);
    Text three;
    three.Format(LoadResString(5260).c_str(), L"United States", 2);
    EXPECT_EQ(TextOf(L"country_digest"), N(three));
    // Computer audio hides the countries, telephone shows them again.
    Click(L"radiobtn_audio_voip");
    EXPECT_FALSE(Visible(L"panel_country_selector"));
    Click(L"radiobtn_audio_telephony");
    EXPECT_TRUE(Visible(L"panel_country_selector"));
    Click(L"btn_save");
    EXPECT_EQ(Service().lastSent.details.dialInCountries.selected.size(), 3u);
    EXPECT_EQ(Service().lastSent.details.telephonyOnly, 1);
}

TEST_F(PmiWindow, TelephoneChosenAfterComputerAudioBringsBackTheWholeCountryRow) {
    // Accessible names are kept only while accessibility is on.
    struct AccessibilityOn {
        bool was = DuiLib::CAccProxy::IsAccessibilityEnabled();
        AccessibilityOn() { DuiLib::CAccProxy::EnableAccessibility(true); }
        ~AccessibilityOn() { DuiLib::CAccProxy::EnableAccessibility(was); }
    } accessibility;
    // The meeting uses computer audio: its loading hides the country row.
    Personal().computerAudioOnly = 1;
    Personal().telephonyOnly = 0;
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Checked(L"radiobtn_audio_voip"));
    ASSERT_FALSE(pmi->CountrySelection().selected.empty());
    EXPECT_FALSE(Visible(L"panel_country_selector"));
    EXPECT_FALSE(Visible(L"link_country_select"));
    Click(L"radiobtn_audio_telephony");
    EXPECT_TRUE(Visible(L"panel_country_selector"));
    EXPECT_TRUE(Visible(L"country_digest"));
    EXPECT_TRUE(Visible(L"link_country_select"));
    EXPECT_EQ(TextOf(L"country_digest"),
              N(meetingtext::CountryDigest(pmi->CountrySelection().selected, pmi->CountryNames())));
    // Read out as the digest and the link's plain words, no markup.
    DuiLib::CAccProxy* proxy = C(L"link_country_select")->GetAccProxyObject();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(N(Text(proxy->GetAccFullName().GetData())), TextOf(L"country_digest") + ", " + S(5253));
    // The link works: it opens the picker.
    Click(L"link_country_select", 8);
    ASSERT_NE(pmi->CountryPicker(), nullptr);
    EXPECT_TRUE(pmi->CountryPicker()->IsWindowVisible());
    pmi->CountryPicker()->ShowWindowCmd(SW_HIDE);
    // Computer audio hides the row again.
    Click(L"radiobtn_audio_voip");
    EXPECT_FALSE(Visible(L"panel_country_selector"));
}

TEST_F(PmiWindow, ACutTitleShowsItsWholeTextAsTooltip) {
    ASSERT_NE(Open(), nullptr);
    auto* topic = C<DuiLib::CLabelUI>(L"PMI_topic");
    ASSERT_NE(topic, nullptr);
    auto hover = [&]() {
        LayOut();
        const RECT r = topic->GetPos();
        ::SendMessageW(pmi->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2));
        ::SendMessageW(pmi->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 6, (r.top + r.bottom) / 2));
        Pump();
    };
    hover();
    EXPECT_EQ(N(topic->GetToolTip()), "");  // the short title fits
    std::wstring title;
    for (int i = 0; i < 20; ++i) title += L"A long personal meeting title ";
    topic->SetText(title.c_str());
    hover();
    EXPECT_EQ(N(topic->GetToolTip()), N(title.c_str()));
    topic->SetText(L"Short");
    hover();
    EXPECT_EQ(N(topic->GetToolTip()), "");
}

TEST_F(PmiWindow, TheAlternativeHostAreaGrowsWithItsRowsOfTokens) {
    ASSERT_NE(Open(), nullptr);
    CBuddySelectBoxUI* box = AltHostBox();
    ASSERT_NE(box, nullptr);
    LayOut();
    const int container = C(L"container_selected_box_alternatehost")->GetFixedHeight();
    const int panel = C(L"panel_alternatehost")->GetFixedHeight();
    const int options = C(L"vl_meeting_option")->GetFixedHeight();
    const int form = C(L"panel_editinfo")->GetFixedHeight();
    RECT before = {};
    ::GetWindowRect(pmi->GetHWND(), &before);
    ClickInto(box);
    Type(L"first.alternative.host@kovrano.test;second.alternative.host@kovrano.test;"
         L"third.alternative.host@kovrano.test;fourth.alternative.host@kovrano.test;");
    Pump();
    LayOut();
    LayOut();
    std::vector<Text> ids;
    box->GetSelectedIdList(ids);
    ASSERT_EQ(ids.size(), 4u);
    ASSERT_GT(box->GetRowCount(), 1);
    const int grown = C(L"container_selected_box_alternatehost")->GetFixedHeight();
    EXPECT_GT(grown, container);
    EXPECT_EQ(grown, box->GetFixedHeight());
    EXPECT_EQ(C(L"panel_alternatehost")->GetFixedHeight(), panel + grown - container);
    EXPECT_EQ(C(L"vl_meeting_option")->GetFixedHeight(), options + grown - container);
    EXPECT_EQ(C(L"panel_editinfo")->GetFixedHeight(), form + grown - container);
    RECT after = {};
    ::GetWindowRect(pmi->GetHWND(), &after);
    EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
    // Every token is in view inside the box, the box inside its container.
    const RECT boxPos = box->GetPos(), holder = C(L"container_selected_box_alternatehost")->GetPos();
    EXPECT_LE(boxPos.bottom, holder.bottom);
    for (CBuddySelectBoxElementUI* element : box->Elements()) {
        EXPECT_GT(element->GetPos().bottom, element->GetPos().top);
        EXPECT_LE(element->GetPos().bottom, boxPos.bottom);
    }
    // Removing tokens shrinks the area back to one row.
    while (!box->Elements().empty()) box->Remove(box->Elements().back());
    Pump();
    LayOut();
    EXPECT_EQ(C(L"container_selected_box_alternatehost")->GetFixedHeight(), container);
    EXPECT_EQ(C(L"panel_alternatehost")->GetFixedHeight(), panel);
    EXPECT_EQ(C(L"vl_meeting_option")->GetFixedHeight(), options);
}

}  // namespace
