// The schedule-meeting window's requests, opened through the window
// container against the in-memory host and driven with real mouse and key
// messages: what a schedule and an edit send, every answer, the hand-off to
// Outlook's stand-in and the calendar-file fallback, and the requests for
// the personal and schedule-for meetings.
#include <gtest/gtest.h>
#include <json/json.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/QumoAppPropData.h"
#include "DrivenWindows.h"
#include "OutlookStore.h"
#include "RecordingShell.h"
#include "TestPaths.h"
#include "host/HostMeetings.h"
#include "sinks/AppEvents.h"
#include "host/HostServices.h"
#include "meetings/calendar/OutlookAutomation.h"
#include "meetings/calendar/OutlookHandOff.h"
#include "meetings/schedule/CSchedulerWndEx.h"
#include "notification/CNotificationCenter.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace drivenwnd;
using W = Cmm::CStringT<wchar_t>;

constexpr int64_t kEdited = 81234567890;

class SchedulerRequests : public ModuleWindows {
protected:
    void SetUp() override {
        ModuleWindows::SetUp();
        if (HasFatalFailure()) return;
        ForgetChoices();
        outlookDir = vqtest::MakeTempDir(L"sched-outlook");
        SetEnvironmentVariableW(L"VQ_OUTLOOK_DIR", outlookDir.c_str());
        SetEnvironmentVariableW(L"VQ_OUTLOOK_INSPECTOR_MS", L"50");
        Meetings().answers.schedule.delayMs = 10;
        Meetings().answers.edit.delayMs = 10;
        Meetings().answers.icsFolder = outlookDir + L"ics";
    }
    void TearDown() override {
        SetOutlookApplicationClassId(nullptr);
        // No hand-off outlives its test.
        vqtest::PumpUntil([] { return !IsOutlookHandOffRunning(); }, 20000);
        SetEnvironmentVariableW(L"VQ_OUTLOOK_DIR", nullptr);
        ForgetChoices();
        ModuleWindows::TearDown();
    }
    HostMeetingService& Meetings() { return env.App().Meetings(); }
    // The choices other runs remembered do not reach the form.
    static void ForgetChoices() {
        for (const wchar_t* key : {L"com.schedule.video.host", L"com.schedule.video.attendee",
                                   L"com.schedule.audio.option", L"schedulejbhchecked", L"schedule.usepmi.checked",
                                   L"schedule.timezone.default", L"schedule.jbh.time", L"schedule.waitingroom.checked"})
            Cmm::GetQumoAppPropData()->RemoveValue(key, L"PT");
    }

    CSchedulerWndEx* Open(int64_t edit = 0) {
        if (edit) container.ShowSchedulerForEdit(frame.GetHWND(), edit, 0);
        else container.ShowScheduler(frame.GetHWND());
        CSchedulerWndEx* window = container.GetScheduler();
        if (!window || !window->IsWindow()) return nullptr;
        LayOut(window->GetHWND(), window->GetPaintManager());
        return window;
    }
    template <class T>
    T* Control(CSchedulerWndEx* window, const wchar_t* name) {
        return Named<T>(window->GetPaintManager(), name);
    }
    void ClickNamed(CSchedulerWndEx* window, const wchar_t* name) {
        LayOut(window->GetHWND(), window->GetPaintManager());
        Click(window->GetHWND(), Control<DuiLib::CControlUI>(window, name));
        Pump();
    }
    // Picks the calendar the meeting goes to; the form's checks run again.
    void ChooseCalendar(CSchedulerWndEx* window, const wchar_t* option) {
        ClickNamed(window, option);
        window->ValidateForm();
    }
    void TypeTopic(CSchedulerWndEx* window, const wchar_t* topic) {
        auto* edit = Control<DuiLib::CEditUI>(window, L"edit_topic");
        ASSERT_NE(edit, nullptr);
        ClickNamed(window, L"edit_topic");
        edit->SetSelAll();
        Key(window->GetHWND(), VK_DELETE);
        Type(window->GetHWND(), topic);
        Pump();
    }
    // Presses "btn_save" and waits for the answer of `event` to be handled.
    void SaveAndAnswer(CSchedulerWndEx* window, const char* event) {
        const int before = Calls(event);
        auto* save = Control<DuiLib::CButtonUI>(window, L"btn_save");
        ASSERT_TRUE(save && save->IsEnabled() && save->IsVisible());
        ClickNamed(window, L"btn_save");
        EXPECT_GT(Calls("MeetingService.ScheduleMeeting") + Calls("MeetingService.SendEditMeeting"), 0);
        EXPECT_TRUE(vqtest::PumpUntil([&] { return Calls(event) > before; }, 10000)) << event;
        Pump();
    }
    static HWND WaitingWindow() { return ::FindWindowW(L"CQPWaitingScheduleWndCls", nullptr); }
    // The error text the waiting window shows (empty while none is).
    std::wstring WaitingErrorText() {
        auto* waiting = WindowObject<CQUIWindowBaseImpl>(L"CQPWaitingScheduleWndCls");
        if (!waiting || !::IsWindowVisible(waiting->GetHWND())) return L"<no waiting window>";
        auto* error = Named<DuiLib::CControlUI>(waiting->GetPaintManager(), L"lb_errorinfo");
        return error && error->IsVisible() ? std::wstring(error->GetText().GetData()) : std::wstring();
    }
    // Its OK button, with a real click.
    void CloseWaitingWindow() {
        auto* waiting = WindowObject<CQUIWindowBaseImpl>(L"CQPWaitingScheduleWndCls");
        ASSERT_NE(waiting, nullptr);
        LayOut(waiting->GetHWND(), waiting->GetPaintManager());
        Click(waiting->GetHWND(), Named<DuiLib::CControlUI>(waiting->GetPaintManager(), L"btn_ok"));
        Pump();
        ASSERT_FALSE(::IsWindowVisible(waiting->GetHWND()));
    }
    Json::Value OutlookCalendar() { return OutlookStore::ReadData(outlookDir)["calendar"]; }
    std::wstring outlookDir;
};

TEST_F(SchedulerRequests, ANewMeetingIsSentAsTypedAndItsAppointmentShownInOutlook) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    ChooseCalendar(window, L"radiobtn_outlook");
    TypeTopic(window, L"  Quarterly planning ");
    SaveAndAnswer(window, "Event.OnPTAppEvent.MeetingScheduled");
    // Sent as the form holds it, and the created item released.
    const tagHVMeetingItem& sent = Meetings().lastSent;
    EXPECT_EQ(sent.topic, L"Quarterly planning");
    EXPECT_EQ(sent.durationMinutes, window->GetDurationMinutes());
    EXPECT_EQ(sent.meetingType, 2);
    EXPECT_EQ(sent.startTime, window->GetStartTimeUtc());
    EXPECT_EQ(Meetings().lastTimeZoneId, window->GetSelectedTimeZoneKey());
    EXPECT_TRUE(env.Log().IndexOf("MeetingService.ReleaseMeetingItem") > env.Log().IndexOf("MeetingService.ScheduleMeeting"));
    const int64_t number = Meetings().answers.nextMeetingNumber - 1;
    // The worker filled and displayed a new appointment; the window closes
    // once it reported.
    ASSERT_TRUE(vqtest::PumpUntil([&] { return !window->IsWindowVisible(); }, 20000));
    EXPECT_EQ(window->GetMeetingNumber(), number);
    const Json::Value calendar = OutlookCalendar();
    ASSERT_EQ(calendar.size(), 1u);
    EXPECT_EQ(calendar[0]["subject"].asString(), "Quarterly planning");
    EXPECT_EQ(calendar[0]["duration"].asInt(), sent.durationMinutes);
    EXPECT_EQ(calendar[0]["displays"].asInt(), 1);
    EXPECT_EQ(calendar[0]["saves"].asInt(), 0);
    EXPECT_NE(calendar[0]["location"].asString().find(std::to_string(number)), std::string::npos);
    EXPECT_EQ(env.Log().ArgsOf("MeetingService.StoreCalendarEventId"),
              std::to_wstring(number) + L"," +
                  std::wstring(Cmm::UTF82W(Cmm::CStringT<char>(calendar[0]["globalId"].asString().c_str())).c_str()));
    EXPECT_FALSE(env.Log().WasCalled("MeetingService.ExportMeetingIcs"));
}

TEST_F(SchedulerRequests, WithoutOutlookTheCalendarFileGoesToOutlooksCommandLine) {
    const CLSID nobody = {0x7A4F0C11, 0x2B1D, 0x4C55, {0x9E, 0x33, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}};
    SetOutlookApplicationClassId(&nobody);
    RecordingShell shell;
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    ChooseCalendar(window, L"radiobtn_outlook");
    SaveAndAnswer(window, "Event.OnPTAppEvent.MeetingScheduled");
    ASSERT_TRUE(vqtest::PumpUntil([&] { return !window->IsWindowVisible(); }, 20000));
    const int64_t number = Meetings().answers.nextMeetingNumber - 1;
    ASSERT_EQ(shell.calls.size(), 1u);
    const std::wstring expected =
        L"| /ical \"" + outlookDir + L"ics\\meeting-" + std::to_wstring(number) + L".ics\"";
    EXPECT_EQ(shell.calls[0].substr(shell.calls[0].size() - expected.size()), expected);
    EXPECT_TRUE(OutlookCalendar().empty());
}

TEST_F(SchedulerRequests, GoogleAndOtherCalendarsHideTheWindowAtOnce) {
    for (const wchar_t* choice : {L"radiobtn_google", L"radiobtn_other"}) {
        CSchedulerWndEx* window = Open();
        ASSERT_NE(window, nullptr);
        ChooseCalendar(window, choice);
        env.Log().Clear();
        SaveAndAnswer(window, "Event.OnPTAppEvent.MeetingScheduled");
        EXPECT_FALSE(window->IsWindowVisible());
        const bool google = std::wstring(choice) == L"radiobtn_google";
        EXPECT_EQ(Calls("MeetingService.AddToGoogleCalendar"), google ? 1 : 0);
        EXPECT_FALSE(IsOutlookHandOffRunning());
        // Other calendars: the invitation to copy, over the main window.
        HWND info = ::FindWindowW(L"CQPWaitingScheduleMeetingInfoWndCls", nullptr);
        EXPECT_EQ(info && ::IsWindowVisible(info), !google);
        if (info) ::SendMessageW(info, WM_CLOSE, 0, 0);
    }
}

TEST_F(SchedulerRequests, AnEditSendsTheChangesOfTheEditedMeetingAndKeepsItsItem) {
    CSchedulerWndEx* window = Open(kEdited);
    ASSERT_NE(window, nullptr);
    ChooseCalendar(window, L"radiobtn_other");
    TypeTopic(window, L"Design review, moved");
    SaveAndAnswer(window, "Event.OnPTAppEvent.MeetingEdited");
    EXPECT_EQ(Calls("MeetingService.ScheduleMeeting"), 0);
    EXPECT_EQ(env.Log().ArgsOf("MeetingService.SendEditMeeting").find(std::to_wstring(kEdited) + L","), 0u);
    EXPECT_EQ(Meetings().lastSent.topic, L"Design review, moved");
    EXPECT_EQ(Calls("MeetingService.CreateMeetingItem"), 0);
    EXPECT_FALSE(window->IsWindowVisible());
}

TEST_F(SchedulerRequests, AnEditOfAVanishedMeetingSendsNothing) {
    CSchedulerWndEx* window = Open(kEdited);
    ASSERT_NE(window, nullptr);
    auto& meetings = env.App().EditData().meetings;
    for (size_t i = 0; i < meetings.size(); ++i)
        if (meetings[i].meetingNumber == kEdited) meetings[i].meetingNumber = 1;
    ClickNamed(window, L"btn_save");
    PumpFor(50);
    EXPECT_EQ(Calls("MeetingService.SendEditMeeting"), 0);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(WaitingErrorText(), L"Error. This meeting doesn't exist.");
}

TEST_F(SchedulerRequests, JoinBeforeHostMinutesFollowTheComboUnlessRecurring) {
    env.App().EditData().user.details.meetingOptions.joinBeforeHostTimeAvailable = 1;
    struct Case {
        int index;
        bool recurring;
        int minutes;
    };
    for (const Case& c : {Case{0, false, 5}, Case{1, false, 10}, Case{2, false, 15}, Case{3, false, 0},
                          Case{1, true, 0}}) {
        CSchedulerWndEx* window = Open();
        ASSERT_NE(window, nullptr);
        ChooseCalendar(window, L"radiobtn_other");
        auto* combo = Control<DuiLib::CComboUI>(window, L"combo_jbhtime");
        ASSERT_NE(combo, nullptr);
        ASSERT_GE(combo->GetCount(), 4);
        combo->SelectItem(c.index);
        auto* recurring = Control<DuiLib::CCheckBoxUI>(window, L"chk_recurringMeeting");
        if (recurring) recurring->SetCheck(c.recurring);
        SaveAndAnswer(window, "Event.OnPTAppEvent.MeetingScheduled");
        EXPECT_EQ(Meetings().lastSent.details.joinBeforeHostMinutes, c.minutes) << c.index;
    }
}

TEST_F(SchedulerRequests, AudioChoicesReachTheItem) {
    struct Case {
        int tspKind;
        const wchar_t* option;
        bool telephonyOnly, computerOnly, thirdParty;
        const wchar_t* account;
    };
    const Case cases[] = {
        {0, L"radiobtn_audio_both", false, false, false, L""},
        {0, L"radiobtn_audio_telephony", true, false, false, L""},
        {0, L"radiobtn_audio_voip", false, true, false, L""},
        {2, L"radiobtn_audio_tsp", true, false, false, L"tsp2"},
    };
    for (const Case& c : cases) {
        env.App().EditData().user.details.meetingOptions.tspKind = c.tspKind;
        CSchedulerWndEx* window = Open();
        ASSERT_NE(window, nullptr);
        ChooseCalendar(window, L"radiobtn_other");
        auto* option = Control<DuiLib::COptionUI>(window, c.option);
        ASSERT_NE(option, nullptr) << c.option;
        // The provider's choices sit where the audio block's layout puts them.
        if (option->IsVisible()) ClickNamed(window, c.option);
        else option->Selected(true);
        if (c.tspKind == 2) {
            auto* accounts = Control<DuiLib::CComboUI>(window, L"combo_tspaccount");
            ASSERT_TRUE(accounts && accounts->GetCount() >= 2);
            accounts->SelectItem(1);
        }
        SaveAndAnswer(window, "Event.OnPTAppEvent.MeetingScheduled");
        const tagHVMeetingDetails& sent = Meetings().lastSent.details;
        EXPECT_EQ(sent.telephonyOnly != 0, c.telephonyOnly) << c.option;
        EXPECT_EQ(sent.computerAudioOnly != 0, c.computerOnly) << c.option;
        EXPECT_EQ(sent.thirdPartyAudio != 0, c.thirdParty) << c.option;
        EXPECT_EQ(sent.tspAccount, c.account) << c.option;
    }
}

TEST_F(SchedulerRequests, EveryFailedAnswerKeepsTheFormAndAStrayAnswerChangesNothing) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    ChooseCalendar(window, L"radiobtn_outlook");
    // An answer nobody asked for.
    MeetingRequestResult stray;
    env.App().RaiseAppEvent("stray", [&](IHVPTAppSink& sink) {
        sink.OnPTAppEvent(HostEvent::MeetingScheduled, 0, reinterpret_cast<UINT_PTR>(&stray));
    });
    Pump();
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_FALSE(IsOutlookHandOffRunning());
    // A failure: the waiting window shows why; once it is closed the form
    // is there for another try.
    Meetings().answers.schedule.code = 3070;
    SaveAndAnswer(window, "Event.OnPTAppEvent.MeetingScheduled");
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_FALSE(IsOutlookHandOffRunning());
    EXPECT_EQ(Calls("MeetingService.StoreCalendarEventId"), 0);
    EXPECT_EQ(WaitingErrorText(), std::wstring(LoadResString(2101).GetString()));
    CloseWaitingWindow();
    // Code 0 without an item is a failure as well.
    Meetings().answers.schedule.code = 0;
    Meetings().answers.schedule.withItem = false;
    SaveAndAnswer(window, "Event.OnPTAppEvent.MeetingScheduled");
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(Calls("MeetingService.ScheduleMeeting"), 2);
    W zero;
    zero.Format(LoadResString(2012).GetString(), 0);
    EXPECT_EQ(WaitingErrorText(), std::wstring(zero.GetString()));
    // While the waiting window is up a second press sends nothing.
    ClickNamed(window, L"btn_save");
    EXPECT_EQ(Calls("MeetingService.ScheduleMeeting"), 2);
}

// A service may answer a request inside the call that sends it: that
// answer is the request's, a failure shows and a success is handed on.
TEST_F(SchedulerRequests, AnAnswerGivenWhileTheRequestIsSentIsNotLost) {
    struct Case {
        int64_t edit;
        int code;
    };
    for (const Case& c : {Case{0, 3070}, Case{0, 0}, Case{kEdited, 3070}, Case{kEdited, 0}}) {
        SCOPED_TRACE(std::to_string(c.edit) + " " + std::to_string(c.code));
        Meetings().answers.schedule = {};
        Meetings().answers.edit = {};
        HostMeetingService::Answer& answer = c.edit ? Meetings().answers.edit : Meetings().answers.schedule;
        answer.immediate = true;
        answer.code = c.code;
        CSchedulerWndEx* window = Open(c.edit);
        ASSERT_NE(window, nullptr);
        ChooseCalendar(window, L"radiobtn_google");
        env.Log().Clear();
        ClickNamed(window, L"btn_save");
        const char* event = c.edit ? "Event.OnPTAppEvent.MeetingEdited" : "Event.OnPTAppEvent.MeetingScheduled";
        ASSERT_EQ(Calls(c.edit ? "MeetingService.SendEditMeeting" : "MeetingService.ScheduleMeeting"), 1);
        ASSERT_GT(Calls(event), 0);
        if (c.code == 0) {
            EXPECT_FALSE(window->IsWindowVisible());
            EXPECT_EQ(Calls("MeetingService.AddToGoogleCalendar"), 1);
        } else {
            EXPECT_TRUE(window->IsWindowVisible());
            EXPECT_EQ(WaitingErrorText(), std::wstring(LoadResString(2101).GetString()));
            CloseWaitingWindow();
            // The answered request is over: the next press sends again.
            ClickNamed(window, L"btn_save");
            EXPECT_EQ(Calls(c.edit ? "MeetingService.SendEditMeeting" : "MeetingService.ScheduleMeeting"), 2);
            EXPECT_EQ(WaitingErrorText(), std::wstring(LoadResString(2101).GetString()));
            CloseWaitingWindow();
            ::SendMessageW(window->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
            Pump();
        }
    }
    Meetings().answers.schedule = {};
    Meetings().answers.edit = {};
}

TEST_F(SchedulerRequests, AFailureAnsweredAfterTheFormClosedShowsInTheWaitingWindow) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    ChooseCalendar(window, L"radiobtn_google");
    Meetings().answers.schedule.delayMs = 200;
    Meetings().answers.schedule.code = 3070;
    ClickNamed(window, L"btn_save");
    ::SendMessageW(window->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    ASSERT_FALSE(window->IsWindowVisible());
    EXPECT_TRUE(vqtest::PumpUntil([&] { return Calls("Event.OnPTAppEvent.MeetingScheduled") > 0; }, 10000));
    Pump();
    EXPECT_EQ(WaitingErrorText(), std::wstring(LoadResString(2101).GetString()));
    CloseWaitingWindow();
    EXPECT_FALSE(window->IsWindowVisible());
}

// Only the worker this window started closes it.
TEST_F(SchedulerRequests, AnOutlookOutcomeOfAnotherCallerLeavesTheFormAlone) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    for (UINT_PTR outcome : {UINT_PTR(1), UINT_PTR(0)}) {
        CNotificationCenter::GetInstance().Send(NotifyCode::OutlookExportDone, outcome, 0);
        Pump();
        EXPECT_TRUE(window->IsWindowVisible()) << outcome;
    }
    EXPECT_EQ(Calls("MeetingService.ExportMeetingIcs"), 0);
}

TEST_F(SchedulerRequests, ClosingDuringARequestStillHandsOffASuccess) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    ChooseCalendar(window, L"radiobtn_google");
    Meetings().answers.schedule.delayMs = 200;
    ClickNamed(window, L"btn_save");
    ::SendMessageW(window->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_TRUE(vqtest::PumpUntil([&] { return Calls("Event.OnPTAppEvent.MeetingScheduled") > 0; }, 10000));
    Pump();
    EXPECT_EQ(Calls("MeetingService.AddToGoogleCalendar"), 1);
    EXPECT_FALSE(window->IsWindowVisible());
}

TEST_F(SchedulerRequests, ResultMessagesNameTheCause) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto format = [](int id, int code) {
        W out;
        out.Format(LoadResString(id).GetString(), code);
        return std::wstring(out.GetString());
    };
    EXPECT_EQ(window->ResultMessage(5003, nullptr), LoadResString(2013));
    EXPECT_EQ(window->ResultMessage(3070, nullptr), LoadResString(2101));
    EXPECT_EQ(window->ResultMessage(3001, nullptr), LoadResString(2104));
    EXPECT_EQ(window->ResultMessage(3068, nullptr), LoadResString(2102));
    EXPECT_EQ(window->ResultMessage(3402, nullptr), LoadResString(2111));
    EXPECT_EQ(std::wstring(window->ResultMessage(0, nullptr).GetString()), format(2012, 0));
    EXPECT_EQ(std::wstring(window->ResultMessage(1113, nullptr).GetString()), format(2012, 1113));
    EXPECT_EQ(std::wstring(window->ResultMessage(77, nullptr).GetString()), format(2012, 77));
    MeetingRequestResult rejected;
    rejected.rejected = L"ann@x.test#7,bo@y.test#external";
    W expected = LoadResString(5342);
    expected.TrimRight();
    EXPECT_EQ(window->ResultMessage(1114, &rejected), expected + L" ann@x.test bo@y.test");
    // 3105 without a schedule-for user names the new-meeting-ID option.
    W option = Control<DuiLib::CControlUI>(window, L"radiobtn_newmeetingid")->GetText().GetData();
    W without;
    without.Format(LoadResString(2149).GetString(), option.GetString());
    EXPECT_EQ(window->ResultMessage(3105, nullptr), without);
}

TEST_F(SchedulerRequests, OnlyTheFirstTenScheduleForUsersAreAskedFor) {
    for (int users : {0, 11}) {
        SCOPED_TRACE(users);
        CSchedulerWndEx* window = Open();
        ASSERT_NE(window, nullptr);
        while (env.App().GetScheduleForCount() < users) {
            tagHVScheduleForUser user;
            user.hostId = (L"user-" + std::to_wstring(env.App().GetScheduleForCount())).c_str();
            user.personalMeetingNumber = 7000 + env.App().GetScheduleForCount();
            env.App().AddScheduleForUser(user);
        }
        const int before = Calls("MeetingService.RequestMeetingByNumber");
        Meetings().userInfoRequests = 0;
        window->RequestScheduleForUsers();
        const int asked = Calls("MeetingService.RequestMeetingByNumber") - before;
        int expected = 0;
        for (int i = 0; i < env.App().GetScheduleForCount() && i < 10; ++i) {
            tagHVScheduleForUser user;
            env.App().GetScheduleForUser(i, user);
            expected += user.personalMeetingNumber != 0;
        }
        EXPECT_EQ(asked, expected);
        if (users == 11) EXPECT_LE(asked, 10);
        // Nothing while a request is still out.
        Meetings().userInfoRequests = 1;
        window->RequestScheduleForUsers();
        EXPECT_EQ(Calls("MeetingService.RequestMeetingByNumber") - before, asked);
    }
}

TEST_F(SchedulerRequests, TheUsersPersonalMeetingAnswerReplacesTheCopyOthersChangeNothing) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    const int64_t personal = Meetings().GetPersonalMeetingNumber();
    ASSERT_NE(personal, 0);
    if (!Meetings().FindMeetingItem(personal)) {
        tagHVMeetingItem meeting;
        meeting.meetingNumber = personal;
        meeting.personal = 1;
        env.App().EditData().meetings.push_back(meeting);
    }
    IHVMeetingItem* own = Meetings().FindMeetingItem(personal);
    IHVMeetingItem* other = Meetings().FindMeetingItem(kEdited);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    auto answer = [&](IHVMeetingItem* item, UINT_PTR error) {
        MeetingRequestResult result;
        result.item = item;
        env.App().RaiseAppEvent("answer", [&](IHVPTAppSink& sink) {
            sink.OnPTAppEvent(HostEvent::MeetingDetails, error, reinterpret_cast<UINT_PTR>(item ? &result : nullptr));
        });
        Pump();
    };
    const int clones = Calls("MeetingService.CloneMeetingItem");
    answer(other, 0);
    answer(own, 1);
    answer(nullptr, 0);
    EXPECT_EQ(Calls("MeetingService.CloneMeetingItem"), clones);
    answer(own, 0);
    EXPECT_EQ(Calls("MeetingService.CloneMeetingItem"), clones + 1);
}

}  // namespace
