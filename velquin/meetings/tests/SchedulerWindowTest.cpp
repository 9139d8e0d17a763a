// The schedule-meeting window opened through the window container against
// the in-memory host and driven with real mouse and key messages: the new
// and edit forms, closing and reopening, the remembered choices, the checks
// on "btn_save", the duration and time-zone rules and the window's height.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Cmm/QumoAppPropData.h"
#include "DrivenWindows.h"
#include "RecordingShell.h"
#include "controls/CBuddySelectBoxUI.h"
#include "host/HostServices.h"
#include "notification/CNotificationCenter.h"
#include "meetings/schedule/AlternativeHostTokens.h"
#include "meetings/schedule/CPMIChangeReminder.h"
#include "meetings/schedule/CScheduleInterpreterItem.h"
#include "meetings/schedule/CSchedulerWndEx.h"
#include "meetings/schedule/ScheduleTimeZone.h"
#include "sinks/AppEvents.h"
#include "strings/ResourceStrings.h"
#include "toolkit/controls/CBuddySelectBoxUI.h"
// After the library's own headers.
#include "CGifAnimUI.h"

namespace {

using namespace drivenwnd;
using W = Cmm::CStringT<wchar_t>;

W Stored(const wchar_t* key) {
    W value;
    Cmm::GetQumoAppPropData()->ReadValue(key, value, L"PT");
    return value;
}

class SchedulerWindow : public ModuleWindows {
protected:
    void SetUp() override {
        ModuleWindows::SetUp();
        if (HasFatalFailure()) return;
        // A paid account whose new meetings get a passcode.
        auto& options = env.App().EditData().user.details.meetingOptions;
        options.paidAccount = 1;
        options.passcodeOnByDefault = 1;
        options.generatedPasscode = L"481739";
        for (const wchar_t* key : {L"com.schedule.video.host", L"com.schedule.video.attendee", L"com.schedule.audio.option",
                                   L"schedulejbhchecked", L"schedule.usepmi.checked", L"schedule.timezone.default",
                                   L"schedule.jbh.time"})
            Cmm::GetQumoAppPropData()->RemoveValue(key, L"PT");
    }
    void TearDown() override {
        Cmm::GetQumoAppPropData()->RemoveValue(L"schedule.usepmi.checked", L"PT");
        ModuleWindows::TearDown();
    }

    CSchedulerWndEx* Open() {
        container.ShowScheduler(frame.GetHWND());
        CSchedulerWndEx* window = container.GetScheduler();
        if (!window || !window->IsWindow()) return nullptr;
        LayOut(window->GetHWND(), window->GetPaintManager());
        return window;
    }
    template <class T>
    T* Control(CSchedulerWndEx* window, const wchar_t* name) {
        return Named<T>(window->GetPaintManager(), name);
    }
    std::wstring Text(CSchedulerWndEx* window, const wchar_t* name) {
        DuiLib::CControlUI* control = Control<DuiLib::CControlUI>(window, name);
        return control ? std::wstring(control->GetText().GetData()) : L"<missing>";
    }
    void ClickNamed(CSchedulerWndEx* window, const wchar_t* name) {
        LayOut(window->GetHWND(), window->GetPaintManager());
        Click(window->GetHWND(), Control<DuiLib::CControlUI>(window, name));
        Pump();
    }
};

TEST_F(SchedulerWindow, ANewMeetingFormStartsAtTheNextFullHourWithTheAccountsDefaults) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    wchar_t name[64] = {};
    ::GetClassNameW(window->GetHWND(), name, 64);
    EXPECT_STREQ(name, L"QPWndSchedulerClass");
    EXPECT_EQ(window->GetMeetingNumber(), 0);
    EXPECT_EQ(Text(window, L"schedule_topic"), LoadResString(33108).GetString());
    EXPECT_EQ(Text(window, L"btn_save"), LoadResString(6063).GetString());
    EXPECT_EQ(Text(window, L"btn_cancel"), LoadResString(6017).GetString());
    // A paid account: one hour.
    EXPECT_EQ(window->GetDurationMinutes(), 60);
    // The next full hour, in whatever zone was chosen.
    const int64_t now = static_cast<int64_t>(::time(nullptr));
    const int64_t start = window->GetStartTimeUtc();
    EXPECT_GT(start, now);
    EXPECT_LE(start, now + 3600);
    SYSTEMTIME clock = {};
    ASSERT_NE(window->GetTimePicker(), nullptr);
    ASSERT_EQ(DateTime_GetSystemtime(window->GetTimePicker(), &clock), GDT_VALID);
    EXPECT_EQ(clock.wMinute, 0);
    EXPECT_FALSE(window->GetTimeZones().empty());
    // The account turns the passcode on with a generated one.
    auto* passcode = Control<DuiLib::CCheckBoxUI>(window, L"chk_password");
    ASSERT_NE(passcode, nullptr);
    EXPECT_TRUE(passcode->GetCheck());
    EXPECT_FALSE(Text(window, L"edit_pwd").empty());
    EXPECT_FALSE(Text(window, L"edit_topic").empty());
}

TEST_F(SchedulerWindow, AnUnpaidAccountStartsWithHalfAnHour) {
    env.App().EditData().user.details.meetingOptions.paidAccount = 0;
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetDurationMinutes(), 30);
}

TEST_F(SchedulerWindow, CancelEscapeAndTheCloseBoxHideTheWindowAndKeepIt) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    ClickNamed(window, L"btn_cancel");
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_FALSE(window->IsWindowVisible());

    ASSERT_EQ(Open(), window);
    EXPECT_TRUE(window->IsWindowVisible());
    Key(hwnd, VK_ESCAPE);
    Pump();
    EXPECT_FALSE(window->IsWindowVisible());

    ASSERT_EQ(Open(), window);
    ::SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_EQ(container.GetScheduler(), window);
}

TEST_F(SchedulerWindow, ReopeningAfterAnEditShowsAFullyResetNewForm) {
    CSchedulerWndEx* window = nullptr;
    container.ShowSchedulerForEdit(frame.GetHWND(), 81234567890, 0);
    window = container.GetScheduler();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetMeetingNumber(), 81234567890);
    EXPECT_EQ(Text(window, L"schedule_topic"), LoadResString(3019).GetString());
    EXPECT_EQ(Text(window, L"btn_save"), LoadResString(6075).GetString());
    EXPECT_EQ(Text(window, L"edit_topic"), L"Weekly sync");
    EXPECT_EQ(window->GetDurationMinutes(), 45);
    ClickNamed(window, L"btn_cancel");

    ASSERT_EQ(Open(), window);
    EXPECT_EQ(window->GetMeetingNumber(), 0);
    EXPECT_EQ(Text(window, L"schedule_topic"), LoadResString(33108).GetString());
    EXPECT_EQ(Text(window, L"btn_save"), LoadResString(6063).GetString());
    EXPECT_NE(Text(window, L"edit_topic"), L"Weekly sync");
}

TEST_F(SchedulerWindow, EditingAMeetingTheHostNoLongerKnowsKeepsTheResetFormInEditMode) {
    container.ShowSchedulerForEdit(frame.GetHWND(), 12345, 0);
    CSchedulerWndEx* window = container.GetScheduler();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetMeetingNumber(), 12345);
    EXPECT_EQ(Text(window, L"schedule_topic"), LoadResString(33108).GetString());
}

TEST_F(SchedulerWindow, TheUsersChoicesAreRememberedAndTheFormsOwnChangesAreNot) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    // The reset set every option without writing a choice.
    EXPECT_TRUE(Stored(L"com.schedule.video.host").IsEmpty());
    EXPECT_TRUE(Stored(L"com.schedule.audio.option").IsEmpty());
    ClickNamed(window, L"radiobtn_hostvideooff");
    EXPECT_EQ(Stored(L"com.schedule.video.host"), L"true");
    // Host video off turns participant video off too; the reverse does not.
    EXPECT_TRUE(Control<DuiLib::COptionUI>(window, L"radiobtn_attendeevideooff")->IsSelected());
    EXPECT_EQ(Stored(L"com.schedule.video.attendee"), L"true");
    ClickNamed(window, L"radiobtn_attendeevideoon");
    EXPECT_TRUE(Control<DuiLib::COptionUI>(window, L"radiobtn_hostvideooff")->IsSelected());
    ClickNamed(window, L"radiobtn_hostvideoon");
    EXPECT_EQ(Stored(L"com.schedule.video.host"), L"false");
    ClickNamed(window, L"radiobtn_audio_voip");
    EXPECT_EQ(Stored(L"com.schedule.audio.option"), L"voip");
    ClickNamed(window, L"radiobtn_audio_telephony");
    EXPECT_EQ(Stored(L"com.schedule.audio.option"), L"telephony");
    ClickNamed(window, L"radiobtn_audio_both");
    EXPECT_EQ(Stored(L"com.schedule.audio.option"), L"all");

    // A reopened form takes the remembered choices.
    ClickNamed(window, L"radiobtn_hostvideooff");
    ClickNamed(window, L"radiobtn_audio_voip");
    ClickNamed(window, L"btn_cancel");
    ASSERT_EQ(Open(), window);
    EXPECT_TRUE(Control<DuiLib::COptionUI>(window, L"radiobtn_hostvideooff")->IsSelected());
    EXPECT_TRUE(Control<DuiLib::COptionUI>(window, L"radiobtn_audio_voip")->IsSelected());
}

TEST_F(SchedulerWindow, OptionsChangedForThePersonalMeetingIdAreNotRemembered) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* personal = Control<DuiLib::COptionUI>(window, L"radiobtn_personalmeetingid");
    ASSERT_NE(personal, nullptr);
    ASSERT_TRUE(personal->IsOwnVisible()) << "the sample user has a personal meeting ID";
    ClickNamed(window, L"radiobtn_personalmeetingid");
    EXPECT_TRUE(personal->IsSelected());
    EXPECT_EQ(Stored(L"schedule.usepmi.checked"), L"true");
    auto* jbh = Control<DuiLib::CCheckBoxUI>(window, L"chk_joinbeforehost");
    ASSERT_NE(jbh, nullptr);
    jbh->Selected(!jbh->GetCheck());
    Pump();
    EXPECT_TRUE(Stored(L"schedulejbhchecked").IsEmpty());
    ClickNamed(window, L"radiobtn_newmeetingid");
    EXPECT_EQ(Stored(L"schedule.usepmi.checked"), L"false");
    jbh->Selected(true);
    Pump();
    EXPECT_EQ(Stored(L"schedulejbhchecked"), L"true");
}

TEST_F(SchedulerWindow, SaveIsEnabledOnlyForACalendarATopicAndAValidPasscode) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* save = Control<DuiLib::CButtonUI>(window, L"btn_save");
    ASSERT_NE(save, nullptr);
    ClickNamed(window, L"radiobtn_other");
    EXPECT_TRUE(Control<DuiLib::COptionUI>(window, L"radiobtn_other")->IsSelected());
    EXPECT_TRUE(save->IsEnabled());
    // Emptying the topic with real keys.
    auto* topic = Control<DuiLib::CEditUI>(window, L"edit_topic");
    ASSERT_NE(topic, nullptr);
    ClickNamed(window, L"edit_topic");
    topic->SetSelAll();
    Key(window->GetHWND(), VK_DELETE);
    Pump();
    EXPECT_TRUE(topic->GetText().IsEmpty());
    EXPECT_FALSE(save->IsEnabled());
    Type(window->GetHWND(), L"  ");
    Pump();
    EXPECT_FALSE(save->IsEnabled()) << "a blank topic";
    Type(window->GetHWND(), L"Quarterly planning");
    Pump();
    EXPECT_TRUE(save->IsEnabled());
    // No passcode while the box is checked.
    auto* passcode = Control<DuiLib::CEditUI>(window, L"edit_pwd");
    ClickNamed(window, L"edit_pwd");
    passcode->SetSelAll();
    Key(window->GetHWND(), VK_DELETE);
    Pump();
    EXPECT_FALSE(save->IsEnabled());
    ClickNamed(window, L"chk_password");
    EXPECT_FALSE(Control<DuiLib::CCheckBoxUI>(window, L"chk_password")->GetCheck());
    EXPECT_TRUE(save->IsEnabled());
}

TEST_F(SchedulerWindow, ThePasscodeHelpButtonShowsForAnythingButDigits) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* help = Control<DuiLib::CButtonUI>(window, L"btn_passwordhelp");
    auto* passcode = Control<DuiLib::CEditUI>(window, L"edit_pwd");
    ASSERT_TRUE(help && passcode);
    ClickNamed(window, L"edit_pwd");
    passcode->SetSelAll();
    Type(window->GetHWND(), L"123456");
    Pump();
    EXPECT_FALSE(help->IsOwnVisible());
    Type(window->GetHWND(), L"a");
    Pump();
    EXPECT_TRUE(help->IsOwnVisible());
    // A blank is no passcode character: typing it changes nothing.
    Type(window->GetHWND(), L" ");
    Pump();
    EXPECT_EQ(std::wstring(passcode->GetText().GetData()), L"123456a");
}

TEST_F(SchedulerWindow, DurationsAreShownInQuartersUpToADay) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* minutes = Control<DuiLib::CComboUI>(window, L"combo_minutes");
    ASSERT_NE(minutes, nullptr);
    const struct {
        int set, shown;
        bool minutesEnabled;
    } cases[] = {{1500, 1440, false}, {5, 15, true}, {0, 15, true}, {90, 90, true}, {61, 60, true}, {1440, 1440, false},
                 {-20, 15, true}};
    for (const auto& c : cases) {
        window->SetDurationMinutes(c.set);
        // The 24-hour rule runs when a duration list closes.
        window->GetPaintManager()->SendNotify(Control<DuiLib::CControlUI>(window, L"combo_hours"), L"cmb_dropdown_closed");
        EXPECT_EQ(window->GetDurationMinutes(), c.shown) << c.set;
        EXPECT_EQ(minutes->IsEnabled(), c.minutesEnabled) << c.set;
    }
}

TEST(SchedulerTimeZones, TheFallbackKeyFollowsTheStandardOffset) {
    std::vector<TimeZoneEntry> zones(4);
    zones[0].key = L"Pacific/Auckland";
    zones[0].currentOffset = 780;
    zones[1].key = L"Asia/Shanghai";
    zones[1].currentOffset = 480;
    zones[2].key = L"Europe/Paris";
    zones[2].currentOffset = 120;
    zones[3].key = L"Asia/Singapore";
    zones[3].currentOffset = 480;
    const struct {
        int standard, current, index;
    } cases[] = {{480, 480, 1},    // the fixed key, first of its offset
                 {60, 120, 2},     // Paris in summer: the standard offset decides
                 {540, 540, 0},    // Tokyo's key is missing: 0
                 {780, 780, 0},    // no fixed key: the first zone at the current offset
                 {345, 345, 0}};   // nothing at all: 0
    for (const auto& c : cases)
        EXPECT_EQ(FindTimeZoneIndexIn(zones, L"Nowhere/Atlantis", true, c.current, c.standard), c.index) << c.standard;
    EXPECT_EQ(FindTimeZoneIndexIn({}, L"Asia/Shanghai", false, 480, 480), 0);
}

TEST_F(SchedulerWindow, ChangingTheZoneKeepsTheMeetingsMoment) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* combo = Control<DuiLib::CComboUI>(window, L"combo_timeZone");
    ASSERT_NE(combo, nullptr);
    int plusOne = -1, zero = -1;
    const auto& zones = window->GetTimeZones();
    for (size_t i = 0; i < zones.size(); ++i) {
        if (zones[i].currentOffset == 60 && !zones[i].observesDst && plusOne < 0) plusOne = static_cast<int>(i);
        if (zones[i].currentOffset == 0 && !zones[i].observesDst && zero < 0) zero = static_cast<int>(i);
    }
    ASSERT_GE(plusOne, 0);
    ASSERT_GE(zero, 0);
    combo->SelectItem(plusOne, false, false);
    window->GetPaintManager()->SendNotify(combo, L"cmb_dropdown_closed");
    ASSERT_EQ(window->GetSelectedTimeZoneIndex(), plusOne);
    SYSTEMTIME ten = {};
    ASSERT_EQ(DateTime_GetSystemtime(window->GetTimePicker(), &ten), GDT_VALID);
    ten.wHour = 10;
    ten.wMinute = 0;
    DateTime_SetSystemtime(window->GetTimePicker(), GDT_VALID, &ten);
    const int64_t moment = window->GetStartTimeUtc();
    combo->SelectItem(zero, false, false);
    window->GetPaintManager()->SendNotify(combo, L"cmb_dropdown_closed");
    EXPECT_EQ(window->GetSelectedTimeZoneIndex(), zero);
    SYSTEMTIME shown = {};
    ASSERT_EQ(DateTime_GetSystemtime(window->GetTimePicker(), &shown), GDT_VALID);
    EXPECT_EQ(shown.wHour, 9);
    EXPECT_EQ(window->GetStartTimeUtc(), moment);
    // A zone stepped to with the keys on the closed combo is the zone too.
    LayOut(window->GetHWND(), window->GetPaintManager());
    combo->SetFocus();
    Key(window->GetHWND(), VK_DOWN);
    Pump();
    ASSERT_NE(combo->GetCurSel(), zero);
    EXPECT_EQ(window->GetSelectedTimeZoneIndex(), combo->GetCurSel());
    EXPECT_EQ(window->GetStartTimeUtc(), moment);
}

TEST_F(SchedulerWindow, TheFittedWindowIsNeverTallerThanTheCapOrTheWorkArea) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    RECT work = {};
    RECT rect = {};
    for (int content : {200, 5000, 0, -3}) {
        window->FitWindowHeight(content);
        ASSERT_TRUE(window->GetWindowRectHdpi(&rect));
        DuiLib::CHighDpi::GetNearScreenRectByRectHdpi(rect, &work, true, window);
        EXPECT_LE(rect.bottom - rect.top, CSchedulerWndEx::kMaxWindowHeight) << content;
        EXPECT_LE(rect.bottom - rect.top, work.bottom - work.top) << content;
        if (content == 200) EXPECT_LT(rect.bottom - rect.top, 400) << "fits a short form";
    }
}

TEST_F(SchedulerWindow, AccessibleNamesAreCopiedWithinTheCallersBuffer) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    DuiLib::CControlUI* title = Control<DuiLib::CControlUI>(window, L"lb_dateDurationTitle");
    ASSERT_NE(title, nullptr);
    const std::wstring full = window->AccessibleNameFor(title).GetString();
    ASSERT_GT(full.size(), 8u);
    EXPECT_NE(full.find(L"1 "), std::wstring::npos);
    wchar_t buffer[16];
    for (size_t capacity : {size_t(0), size_t(1), size_t(5), size_t(16)}) {
        wmemset(buffer, L'#', 16);
        window->GetPaintManager()->SendNotify(title, L"query_acc_name", capacity, reinterpret_cast<LPARAM>(buffer));
        if (capacity == 0) {
            EXPECT_EQ(buffer[0], L'#');
            continue;
        }
        EXPECT_EQ(std::wstring(buffer), full.substr(0, capacity - 1)) << capacity;
        for (size_t i = capacity; i < 16; ++i) EXPECT_EQ(buffer[i], L'#') << capacity;
    }
}

TEST_F(SchedulerWindow, SignOutClosesTheShownWindowAndLeavesAHiddenOneAlone) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    ClickNamed(window, L"btn_cancel");
    CSchedulerWndEx::SchedulingFlag() = true;
    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);
    Pump();
    EXPECT_TRUE(CSchedulerWndEx::SchedulingFlag()) << "hidden: nothing happens";
    ASSERT_EQ(Open(), window);
    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);
    Pump();
    EXPECT_FALSE(CSchedulerWndEx::SchedulingFlag());
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_TRUE(window->IsWindow());
}

TEST_F(SchedulerWindow, TheTopicTakesAtMostTwoHundredCharacters) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* topic = Control<DuiLib::CEditUI>(window, L"edit_topic");
    ASSERT_NE(topic, nullptr);
    ClickNamed(window, L"edit_topic");
    topic->SetSelAll();
    Key(window->GetHWND(), VK_DELETE);
    const std::wstring long_(201, L'x');
    Type(window->GetHWND(), long_.c_str());
    Pump();
    EXPECT_EQ(topic->GetText().GetLength(), 200);
}

TEST_F(SchedulerWindow, AnEditedMeetingInAnUnknownZoneTakesTheComputersZone) {
    auto& meeting = env.App().EditData().meetings.at(0);
    meeting.details.timeZoneId = L"Nowhere/Atlantis";
    container.ShowSchedulerForEdit(frame.GetHWND(), meeting.meetingNumber, 0);
    CSchedulerWndEx* window = container.GetScheduler();
    ASSERT_NE(window, nullptr);
    const auto& zones = window->GetTimeZones();
    ASSERT_FALSE(zones.empty());
    const int index = window->GetSelectedTimeZoneIndex();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<int>(zones.size()));
    // The fallback of the computer's offset (UTC here: "Europe/London").
    TIME_ZONE_INFORMATION info = {};
    ::GetTimeZoneInformation(&info);
    if (info.Bias == 0) EXPECT_EQ(zones[index].key, L"Europe/London");
    // The meeting's moment is kept whatever zone shows it.
    EXPECT_EQ(window->GetStartTimeUtc() / 60, meeting.startTime / 60);
}

TEST_F(SchedulerWindow, APersonalMeetingIdChangeBringsTheReminderAndItsLinkUndoesIt) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* host = Control<DuiLib::CContainerUI>(window, L"panel_meetingpassword_change_reminder");
    ASSERT_NE(host, nullptr);
    // With the generated ID nothing is reminded.
    ClickNamed(window, L"chk_password");
    EXPECT_FALSE(host->IsOwnVisible());
    ClickNamed(window, L"chk_password");
    ClickNamed(window, L"radiobtn_personalmeetingid");
    ASSERT_TRUE(Control<DuiLib::COptionUI>(window, L"radiobtn_personalmeetingid")->IsSelected());
    EXPECT_FALSE(host->IsOwnVisible()) << "the choice itself reminds of nothing";
    ClickNamed(window, L"chk_password");
    ASSERT_TRUE(host->IsOwnVisible());
    ASSERT_EQ(host->GetCount(), 1);
    auto* reminder = dynamic_cast<CPMIChangeReminder*>(host->GetItemAt(0));
    ASSERT_NE(reminder, nullptr);
    // A second change keeps the one reminder.
    ClickNamed(window, L"radiobtn_hostvideooff");
    EXPECT_FALSE(Control<DuiLib::CContainerUI>(window, L"panel_video_change_reminder")->IsOwnVisible());
    DuiLib::CControlUI* text = reminder->FindSubControl(L"text_change_reminder");
    ASSERT_NE(text, nullptr);
    window->GetPaintManager()->SendNotify(text, L"link");
    Pump();
    EXPECT_FALSE(host->IsOwnVisible());
    EXPECT_EQ(host->GetCount(), 0);
}

TEST_F(SchedulerWindow, ThePasscodeHelpTipOpensAboveItsButton) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    ClickNamed(window, L"edit_pwd");
    Type(window->GetHWND(), L"x");
    Pump();
    auto* help = Control<DuiLib::CButtonUI>(window, L"btn_passwordhelp");
    ASSERT_TRUE(help && help->IsOwnVisible());
    ClickNamed(window, L"btn_passwordhelp");
    HWND tip = ::FindWindowW(L"qScheduleHelpTipWithArrow", nullptr);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(::IsWindowVisible(tip));
    RECT tipRect = {};
    ::GetWindowRect(tip, &tipRect);
    RECT button = help->GetPos();
    POINT top = {(button.left + button.right) / 2, button.top};
    ::ClientToScreen(window->GetHWND(), &top);
    EXPECT_EQ(tipRect.bottom, top.y);
    EXPECT_LE(std::abs((tipRect.left + tipRect.right) / 2 - top.x), 1);
}

TEST_F(SchedulerWindow, InterpretersWithTheSameAddressInAnotherCaseAreMarked) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* list = Control<DuiLib::CListUI>(window, L"list_interpretation");
    auto* block = Control<DuiLib::CContainerUI>(window, L"ver_interpretation");
    ASSERT_TRUE(list && block);
    block->SetVisible(true);
    list->SetVisible(true);
    const struct {
        const wchar_t* email;
        int first, second, error;
    } rows[] = {{L"ann@example.com", 0, 1, 0},  {L"ANN@Example.com", 0, 1, 3}, {L"not-an-address", 0, 1, 2},
                {L"", 2, -1, 1},                {L"bob@example.com", -1, -1, 4}};
    for (const auto& r : rows) {
        auto* row = new CScheduleInterpreterItem(window->GetPaintManager(), window, window);
        list->Add(row);
        row->SetValues(r.email, r.first, r.second);
    }
    EXPECT_FALSE(window->ValidateInterpreters());
    for (int i = 0; i < list->GetCount(); ++i)
        EXPECT_EQ(dynamic_cast<CScheduleInterpreterItem*>(list->GetItemAt(i))->GetError(), rows[i].error) << i;
    list->RemoveAll();
    EXPECT_TRUE(window->ValidateInterpreters());
    block->SetVisible(false);
    EXPECT_TRUE(window->ValidateInterpreters()) << "a hidden block checks nothing";
}

TEST_F(SchedulerWindow, ANewPersonalMeetingNumberIsShownWhileTheWindowIs) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    const std::wstring before = Text(window, L"radiobtn_personalmeetingid");
    env.App().EditData().user.roomMeetingNumber = 5559876543;
    CNotificationCenter::GetInstance().Send(NotifyCode::PersonalMeetingNumberChanged, 1, 1);  // a failure
    EXPECT_EQ(Text(window, L"radiobtn_personalmeetingid"), before);
    CNotificationCenter::GetInstance().Send(NotifyCode::PersonalMeetingNumberChanged, 0, 1);
    EXPECT_NE(Text(window, L"radiobtn_personalmeetingid").find(L"555-987-6543"), std::wstring::npos);
}

TEST_F(SchedulerWindow, AProviderAccountEndingInTwoSelectsTheSecondProviderItem) {
    auto& options = env.App().EditData().user.details.meetingOptions;
    options.tspKind = 2;
    options.tspName = L"Carrier";
    options.tspBothAllowed = 1;
    auto& meeting = env.App().EditData().meetings.at(0);
    meeting.details.tspAccount = L"Carrier-2";
    meeting.details.telephonyOnly = 1;
    container.ShowSchedulerForEdit(frame.GetHWND(), meeting.meetingNumber, 0);
    CSchedulerWndEx* window = container.GetScheduler();
    ASSERT_NE(window, nullptr);
    auto* combo = Control<DuiLib::CComboUI>(window, L"combo_tspaccount");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(std::wstring(combo->GetItemAt(0)->GetText().GetData()), L"Carrier-1");
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_TRUE(Control<DuiLib::COptionUI>(window, L"radiobtn_audio_tsp")->IsSelected());
    EXPECT_FALSE(Control<DuiLib::COptionUI>(window, L"radiobtn_audio_telephony")->IsOwnVisible());
    // The combo is as wide as its first account's text and the box, the
    // second row too.
    EXPECT_GT(combo->GetFixedWidth(), 30 + 40);
    EXPECT_EQ(combo->GetItemAt(1)->GetFixedWidth(), combo->GetFixedWidth());
    // The provider's option is remembered as telephony.
    ClickNamed(window, L"radiobtn_audio_voip");
    ClickNamed(window, L"radiobtn_audio_tsp");
    EXPECT_EQ(Stored(L"com.schedule.audio.option"), L"telephony");
}

TEST_F(SchedulerWindow, ALockedHostVideoFollowsNeitherTheStoredChoiceNorTheMeeting) {
    auto& options = env.App().EditData().user.details.meetingOptions;
    options.lockHostVideo = 1;
    options.defaultHostVideoOn = 0;
    options.defaultHostVideoOff = 0;
    Cmm::GetQumoAppPropData()->WriteValue(L"com.schedule.video.host", L"true", L"PT", 0);
    auto& meeting = env.App().EditData().meetings.at(0);
    meeting.details.hostVideoOff = 1;
    container.ShowSchedulerForEdit(frame.GetHWND(), meeting.meetingNumber, 0);
    CSchedulerWndEx* window = container.GetScheduler();
    ASSERT_NE(window, nullptr);
    auto* on = Control<DuiLib::COptionUI>(window, L"radiobtn_hostvideoon");
    auto* off = Control<DuiLib::COptionUI>(window, L"radiobtn_hostvideooff");
    ASSERT_TRUE(on && off);
    EXPECT_FALSE(on->IsEnabled());
    EXPECT_FALSE(off->IsEnabled());
    EXPECT_FALSE(off->IsSelected());
    // The participant side is not locked: the meeting decides it.
    meeting.details.attendeeVideoOff = 1;
    container.ShowSchedulerForEdit(frame.GetHWND(), meeting.meetingNumber, 0);
    EXPECT_TRUE(Control<DuiLib::COptionUI>(window, L"radiobtn_attendeevideooff")->IsSelected());
    EXPECT_FALSE(off->IsSelected());
}

TEST_F(SchedulerWindow, WithoutTelephoneOrThirdPartyAudioTheAudioBlockIsHidden) {
    auto& options = env.App().EditData().user.details.meetingOptions;
    options.telephonyUnavailable = 1;
    options.thirdPartyAudioEnabled = 0;
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Control<DuiLib::CControlUI>(window, L"vl_audio_option")->IsOwnVisible());
    options.thirdPartyAudioEnabled = 1;
    ClickNamed(window, L"btn_cancel");
    ASSERT_EQ(Open(), window);
    EXPECT_TRUE(Control<DuiLib::CControlUI>(window, L"vl_audio_option")->IsOwnVisible());
    EXPECT_TRUE(Control<DuiLib::COptionUI>(window, L"radiobtn_audio_voip")->IsSelected());
    EXPECT_FALSE(Control<DuiLib::CControlUI>(window, L"radiobtn_audio_telephony")->IsOwnVisible());
    EXPECT_FALSE(Control<DuiLib::CControlUI>(window, L"radiobtn_audio_both")->IsOwnVisible());
    EXPECT_TRUE(Control<DuiLib::CControlUI>(window, L"radiobtn_audio_3rd")->IsOwnVisible());
}

TEST_F(SchedulerWindow, TheCalendarsDropDownKeepsTheWindowOnTop) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* calendar = Control<DuiLib::CCalendarUI>(window, L"calendar_start_date");
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetObserver(), static_cast<DuiLib::CCalendarUIObserver*>(window));
    EXPECT_FALSE(window->GetExStyle() & WS_EX_TOPMOST);
    window->OnCalendarDropDown(calendar);
    EXPECT_TRUE(window->GetExStyle() & WS_EX_TOPMOST);
    // Wine keeps an owned popup topmost after SetWindowPos(HWND_NOTOPMOST)
    // (measured: the call succeeds, WS_EX_TOPMOST stays), so the drop-down's
    // closing cannot be seen here; the call is made as on Windows.
    window->OnCalendarDropDownClosed(calendar);
    EXPECT_TRUE(window->IsWindowVisible());
}

TEST_F(SchedulerWindow, TheCalendarOffersTodayInTheChosenZoneToAHundredYearsOn) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* calendar = Control<DuiLib::CCalendarUI>(window, L"calendar_start_date");
    ASSERT_NE(calendar, nullptr);
    const SYSTEMTIME first = calendar->GetRangeFirst(), last = calendar->GetRangeLast();
    EXPECT_EQ(first.wYear, window->GetRangeFirst().wYear);
    EXPECT_EQ(first.wMonth, window->GetRangeFirst().wMonth);
    EXPECT_EQ(first.wDay, window->GetRangeFirst().wDay);
    EXPECT_EQ(last.wYear, first.wYear + 100);
    EXPECT_EQ(last.wMonth, 1);
    EXPECT_EQ(last.wDay, 1);
    EXPECT_TRUE(calendar->IsInRange(first.wYear, first.wMonth, first.wDay));
    EXPECT_FALSE(calendar->IsInRange(first.wYear - 1, 12, 31));
    EXPECT_FALSE(calendar->IsInRange(last.wYear, 1, 2));
    // The shown start lies in it.
    const SYSTEMTIME start = calendar->GetDate();
    EXPECT_TRUE(calendar->IsInRange(start.wYear, start.wMonth, start.wDay));
}

TEST_F(SchedulerWindow, TheZoneListIsAsWideAsItsLongestZoneWithinItsBounds) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* zones = Control<DuiLib::CComboUI>(window, L"combo_timeZone");
    ASSERT_NE(zones, nullptr);
    // Some zone names run past the 245 pixels the narrowest list holds.
    const int width = zones->GetDropBoxSize().cx;
    EXPECT_GT(width, 280);
    EXPECT_LE(width, 360);
}

TEST_F(SchedulerWindow, SignOutClosesTheWaitingWindowBeforeTheSchedulerItself) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    window->ShowWaitingWindow(true, true);
    HWND waiting = ::FindWindowW(L"QPWndSchedulerWaitingClass", nullptr);
    if (!waiting) {
        // The class name is the waiting window's own; find it as the owned popup.
        for (HWND w = ::GetWindow(::GetDesktopWindow(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
            if (w != window->GetHWND() && ::GetWindow(w, GW_OWNER) == window->GetHWND() && ::IsWindowVisible(w))
                waiting = w;
    }
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(::IsWindowVisible(waiting));
    // While it is shown, opening again brings it forward instead of the form.
    container.ShowScheduler(frame.GetHWND());
    EXPECT_TRUE(::IsWindowVisible(waiting));
    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);
    Pump();
    EXPECT_FALSE(::IsWindowVisible(waiting));
    EXPECT_FALSE(window->IsWindowVisible());
}

TEST_F(SchedulerWindow, AnUnpaidMeetingOverFortyMinutesShowsTheUpgradeLinkInColour) {
    auto& details = env.App().EditData().user.details;
    details.meetingOptions.paidAccount = 0;
    details.upgradeLink = L"https://kovrano.test/upgrade";
    // The edition's window (the container's) has the warning hidden by its
    // customization hook; the plain window shows it.
    CSchedulerWndEx plain;
    ASSERT_TRUE(plain.Create(frame.GetHWND(), L"Schedule Meeting", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_WINDOWEDGE,
                             0, 0, 600, 700));
    plain.ResetForm();
    plain.ShowAndActivate();
    CSchedulerWndEx* window = &plain;
    auto* warning = Control<DuiLib::CControlUI>(window, L"panel_warning");
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->IsOwnVisible()) << "30 minutes";
    auto* hours = Control<DuiLib::CComboUI>(window, L"combo_hours");
    hours->SelectItem(1);  // "itemselect": a duration change
    Pump();
    ASSERT_TRUE(warning->IsOwnVisible());
    const std::wstring text = Text(window, L"lb_warningTxt");
    EXPECT_NE(text.find(L"{a https://kovrano.test/upgrade}{c #0D6BDE}"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"{/c}{/a}"), std::wstring::npos) << text;
    EXPECT_EQ(warning->GetFixedHeight(), 86);
    // A recurring meeting has no duration to warn about.
    ClickNamed(window, L"chk_recurringMeeting");
    EXPECT_FALSE(warning->IsOwnVisible());
    EXPECT_FALSE(Control<DuiLib::CControlUI>(window, L"panel_scheduledate")->IsOwnVisible());
    EXPECT_TRUE(Control<DuiLib::CControlUI>(window, L"panel_recurringtip")->IsOwnVisible());
    EXPECT_FALSE(::IsWindowVisible(window->GetTimePicker()));
    ClickNamed(window, L"chk_recurringMeeting");
    EXPECT_TRUE(warning->IsOwnVisible());
    // Its link opens in the browser; anything but a web address is refused.
    RecordingShell shell;
    DuiLib::CControlUI* link = Control<DuiLib::CControlUI>(window, L"lb_warningTxt");
    window->GetPaintManager()->SendNotify(link, L"link", 0, reinterpret_cast<LPARAM>(L"https://kovrano.test/upgrade"));
    window->GetPaintManager()->SendNotify(link, L"link", 0, reinterpret_cast<LPARAM>(L"C:\\windows\\system32\\calc.exe"));
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_NE(shell.calls[0].find(L"https://kovrano.test/upgrade"), std::wstring::npos);
    plain.DestroyWindow();

    CSchedulerWndEx* edition = Open();
    ASSERT_NE(edition, nullptr);
    Control<DuiLib::CComboUI>(edition, L"combo_hours")->SelectItem(2);
    Pump();
    EXPECT_FALSE(Control<DuiLib::CControlUI>(edition, L"panel_warning")->IsOwnVisible());
}

TEST_F(SchedulerWindow, TheAlternativeHostCacheGainsOnlyAddressesItDoesNotHoldWhole) {
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    Cmm::GetQumoAppPropData()->WriteValue(L"com.qumo.client.scheduler.alternatehost.cache", L"bob@example.com;ann@example.org",
                                           L"PT", 0);
    auto* box = Control<CBuddySelectBoxUI>(window, L"selectedbox_alternatehost");
    ASSERT_NE(box, nullptr);
    AddAlternativeHostTokens(box, {L"ob@example.com", L"BOB@Example.com", L"Cleo@Example.com"}, window,
                             window->GetPaintManager());
    window->SaveAlternativeHostsCache();
    EXPECT_EQ(Stored(L"com.qumo.client.scheduler.alternatehost.cache"),
              L"bob@example.com;ann@example.org;ob@example.com;cleo@example.com");
    Cmm::GetQumoAppPropData()->RemoveValue(L"com.qumo.client.scheduler.alternatehost.cache", L"PT");
}

TEST_F(SchedulerWindow, EditingAnotherUsersMeetingSchedulesForThatUser) {
    auto& data = env.App().EditData();
    tagHVScheduleForUser chen;
    chen.hostId = L"u-2002";
    chen.firstName = L"Chen";
    chen.lastName = L"Wei";
    chen.email = L"chen@kovrano.test";
    chen.personalMeetingNumber = 5550001111;
    chen.permission = 1;
    tagHVScheduleForUser dana = chen;
    dana.hostId = L"u-3003";
    dana.firstName = L"Dana";
    env.App().AddScheduleForUser(dana);
    env.App().AddScheduleForUser(chen);
    auto& meeting = data.meetings.at(0);
    meeting.hostId = L"u-2002";
    meeting.hostName = L"Chen Wei";
    container.ShowSchedulerForEdit(frame.GetHWND(), meeting.meetingNumber, 0);
    CSchedulerWndEx* window = container.GetScheduler();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Control<DuiLib::CCheckBoxUI>(window, L"chk_schedulefor")->GetCheck());
    EXPECT_EQ(Text(window, L"lb_scheduleforname"), L"Chen Wei");
    EXPECT_EQ(Control<DuiLib::CComboUI>(window, L"combo_schedulefor")->GetCurSel(), 1);
    EXPECT_EQ(window->ChosenScheduleForUserId(), L"u-2002");
    // Chen's personal meeting is not known yet (only the back end has it):
    // choosing it asks for it.
    data.scheduleFor.push_back(chen);
    env.Log().Clear();
    ClickNamed(window, L"radiobtn_personalmeetingid");
    EXPECT_NE(env.Log().ArgsOf("MeetingService.RequestMeetingByNumber").find(L"5550001111,RequestType_ScheduleFor"),
              std::wstring::npos)
        << env.Log().ArgsOf("MeetingService.RequestMeetingByNumber");
    // The spinner turns while it is fetched ...
    auto* spinner = Control<DuiLib::CControlUI>(window, L"schedulefor_gif_waiting");
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->IsOwnVisible());
    auto* gif = static_cast<DuiLib::CGifAnimUI*>(spinner->GetInterface(L"GifAnim"));
    if (gif) EXPECT_TRUE(gif->IsPlaying());
    // ... and the meeting that arrives fills the form (the back end's copy
    // of it mutes on entry).
    auto* mute = Control<DuiLib::CCheckBoxUI>(window, L"chk_muteuponentry");
    ASSERT_NE(mute, nullptr);
    mute->SetCheck(false, false);
    tagHVMeetingItem chens;
    chens.meetingNumber = chen.personalMeetingNumber;
    chens.personal = 1;
    chens.hostId = chen.hostId;
    chens.details.muteUponEntry = 1;
    data.meetings.push_back(chens);
    EXPECT_TRUE(vqtest::PumpUntil([&] { return mute->GetCheck(); }, 5000));
    EXPECT_FALSE(spinner->IsOwnVisible());
    if (gif) EXPECT_FALSE(gif->IsPlaying());
}

TEST_F(SchedulerWindow, ARemindedTrackingRowKeepsItsControlsWhenTheReminderGoes) {
    tagHVTrackingField field;
    field.id = L"t1";
    field.field = L"Cost centre";
    field.value = L"A^^^B";
    env.App().EditData().user.details.trackingFields = {field};
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    window->ShowAdvancedOptions(true);
    ClickNamed(window, L"radiobtn_personalmeetingid");
    ASSERT_TRUE(Control<DuiLib::COptionUI>(window, L"radiobtn_personalmeetingid")->IsSelected());
    auto* tracking = Control<DuiLib::CContainerUI>(window, L"panel_tracking");
    ASSERT_NE(tracking, nullptr);
    ASSERT_EQ(tracking->GetCount(), 2);  // the row and the spacer after it
    auto* row = dynamic_cast<DuiLib::CContainerUI*>(tracking->GetItemAt(0));
    ASSERT_NE(row, nullptr);
    const int before = row->GetCount();
    DuiLib::CComboUI* combo = nullptr;
    for (int i = 0; i < before && !combo; ++i)
        if (auto* line = dynamic_cast<DuiLib::CContainerUI*>(row->GetItemAt(i)))
            for (int j = 0; j < line->GetCount() && !combo; ++j) combo = dynamic_cast<DuiLib::CComboUI*>(line->GetItemAt(j));
    ASSERT_NE(combo, nullptr);
    window->GetPaintManager()->SendNotify(combo, L"textchanged");
    ASSERT_EQ(row->GetCount(), before + 1) << "the reminder joins the row";
    window->UpdateOptionBlock();
    EXPECT_EQ(row->GetFixedHeight(), 48 + 65) << "the row makes room for it";
    // Back to the generated ID: the reminder goes, the row's controls stay.
    ClickNamed(window, L"radiobtn_newmeetingid");
    Pump();
    tracking = Control<DuiLib::CContainerUI>(window, L"panel_tracking");
    ASSERT_EQ(tracking->GetCount(), 2);  // the row and the spacer after it
    row = dynamic_cast<DuiLib::CContainerUI*>(tracking->GetItemAt(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetCount(), before);
    window->UpdateOptionBlock();
    EXPECT_EQ(row->GetFixedHeight(), 48);
    window->ValidateForm();
}

// Collapsed options hide the optional tracking fields only: a required one
// that blocks Save stays in view, with its reminder.
TEST_F(SchedulerWindow, RequiredTrackingFieldsStayInViewWhenTheOptionsCollapse) {
    tagHVTrackingField optional, required;
    optional.id = L"t1";
    optional.field = L"Cost centre";
    required.id = L"t2";
    required.field = L"Project";
    required.required = 1;
    env.App().EditData().user.details.trackingFields = {optional, required};
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* tracking = Control<DuiLib::CContainerUI>(window, L"panel_tracking");
    ASSERT_TRUE(tracking && tracking->GetCount() == 3);  // two rows, one spacer
    EXPECT_EQ(tracking->GetItemAt(2)->GetFixedHeight(), 4);
    auto* first = tracking->GetItemAt(0);
    auto* second = tracking->GetItemAt(1);
    auto* save = Control<DuiLib::CControlUI>(window, L"btn_save");
    EXPECT_FALSE(first->IsOwnVisible());
    EXPECT_TRUE(second->IsOwnVisible());
    EXPECT_FALSE(save->IsEnabled());  // the required field is empty
    const int collapsed = tracking->GetFixedHeight();
    EXPECT_GT(collapsed, 0);
    window->ShowAdvancedOptions(true);
    EXPECT_TRUE(first->IsOwnVisible());
    EXPECT_GT(tracking->GetFixedHeight(), collapsed);
    // A reminder in the required row stays when collapsing.
    ClickNamed(window, L"radiobtn_personalmeetingid");
    ASSERT_TRUE(Control<DuiLib::COptionUI>(window, L"radiobtn_personalmeetingid")->IsSelected());
    tracking = Control<DuiLib::CContainerUI>(window, L"panel_tracking");
    ASSERT_TRUE(tracking && tracking->GetCount() >= 2);
    auto* row = dynamic_cast<DuiLib::CContainerUI*>(tracking->GetItemAt(1));
    ASSERT_NE(row, nullptr);
    DuiLib::CComboUI* combo = nullptr;
    for (int i = 0; i < row->GetCount() && !combo; ++i)
        if (auto* line = dynamic_cast<DuiLib::CContainerUI*>(row->GetItemAt(i)))
            for (int j = 0; j < line->GetCount() && !combo; ++j) combo = dynamic_cast<DuiLib::CComboUI*>(line->GetItemAt(j));
    ASSERT_NE(combo, nullptr);
    const int before = row->GetCount();
    window->GetPaintManager()->SendNotify(combo, L"textchanged");
    ASSERT_EQ(row->GetCount(), before + 1);
    window->ShowAdvancedOptions(false);
    EXPECT_TRUE(row->IsOwnVisible());
    EXPECT_EQ(row->GetCount(), before + 1);
    EXPECT_TRUE(combo->IsVisible());
}

// The personal-ID warning wraps at the form's width at any scale: at 150 %
// in a window half as wide again it takes the lines it takes at 100 %.
TEST_F(SchedulerWindow, ThePersonalIdWarningWrapsAlikeAtAnyScale) {
    env.App().EditData().user.details.meetingOptions.personalMeetingIdDisabled = 1;
    Cmm::GetQumoAppPropData()->RemoveValue(L"schedule.disablepmi.warning.notshownagain", L"PT");
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* text = Control<DuiLib::CLabelUI>(window, L"lb_disablepmi_warning");
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(Control<DuiLib::CControlUI>(window, L"panel_disablepmi_warning")->IsOwnVisible());
    // A narrow window, so the text takes more than one line (else the
    // scale could not show in it).
    RECT box = {};
    ::GetWindowRect(window->GetHWND(), &box);
    const int width = 300, height = box.bottom - box.top;
    ::SetWindowPos(window->GetHWND(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    LayOut(window->GetHWND(), window->GetPaintManager());
    window->UpdatePersonalIdWarning();
    // Lines, as heights round differently at each scale.
    auto lines = [&] {
        const int one = window->GetLabelTextHeight(text, 5000);
        return one > 0 ? (text->GetFixedHeight() + one / 2) / one : 0;
    };
    const int atHundred = lines();
    ASSERT_GT(atHundred, 1);
    window->SetScaleFactor(150);
    ::SetWindowPos(window->GetHWND(), nullptr, 0, 0, width * 3 / 2, height * 3 / 2, SWP_NOMOVE | SWP_NOZORDER);
    LayOut(window->GetHWND(), window->GetPaintManager());
    window->UpdatePersonalIdWarning();
    EXPECT_EQ(lines(), atHundred);
    window->SetScaleFactor(100);
}

TEST_F(SchedulerWindow, FourAudioChoicesFillTwoColumnsAndFewerStayOnOneLine) {
    auto& options = env.App().EditData().user.details.meetingOptions;
    options.thirdPartyAudioEnabled = 1;
    CSchedulerWndEx* window = Open();
    ASSERT_NE(window, nullptr);
    auto* tile = Control<DuiLib::CTileLayoutUI>(window, L"audioLayout");
    auto* line = Control<DuiLib::CContainerUI>(window, L"audioOneLineLayout");
    auto* voip = Control<DuiLib::COptionUI>(window, L"radiobtn_audio_voip");
    ASSERT_TRUE(tile && line && voip);
    EXPECT_EQ(voip->GetParent(), static_cast<DuiLib::CControlUI*>(tile));
    EXPECT_EQ(tile->GetColumns(), 2);
    EXPECT_EQ(tile->GetFixedHeight(), 60);
    const bool countries = Control<DuiLib::CControlUI>(window, L"panel_country_selector")->IsOwnVisible();
    EXPECT_EQ(Control<DuiLib::CControlUI>(window, L"vl_audio_option")->GetFixedHeight(), 68 + 30 + (countries ? 30 : 0));
    options.thirdPartyAudioEnabled = 0;
    ClickNamed(window, L"btn_cancel");
    ASSERT_EQ(Open(), window);
    EXPECT_EQ(voip->GetParent(), static_cast<DuiLib::CControlUI*>(line));
    EXPECT_TRUE(line->IsOwnVisible());
}

TEST(SchedulerRemembered, TheJoinBeforeHostTimeSelectsAComboItem) {
    const struct {
        int minutes, index;
    } cases[] = {{-1, 0}, {0, 3}, {4, 3}, {5, 0}, {10, 1}, {15, 2}, {20, 3}, {25, 3}, {600, 3}};
    for (const auto& c : cases) EXPECT_EQ(CSchedulerWndEx::JoinBeforeHostIndexForMinutes(c.minutes), c.index) << c.minutes;
}

TEST(SchedulerRemembered, TheAlternativeHostCacheComparesWholeEntriesWithoutCase) {
    const W cache = L"bob@example.com;Ann@Example.org";
    EXPECT_TRUE(CSchedulerWndEx::AlternativeHostCacheHas(cache, L"BOB@example.com"));
    EXPECT_TRUE(CSchedulerWndEx::AlternativeHostCacheHas(cache, L"ann@example.org"));
    EXPECT_FALSE(CSchedulerWndEx::AlternativeHostCacheHas(cache, L"ob@example.com"));
    EXPECT_FALSE(CSchedulerWndEx::AlternativeHostCacheHas(cache, L"example.org"));
    EXPECT_FALSE(CSchedulerWndEx::AlternativeHostCacheHas(L"", L"bob@example.com"));
}

}  // namespace
