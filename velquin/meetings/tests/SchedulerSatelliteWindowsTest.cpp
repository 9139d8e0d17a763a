// The waiting and meeting-info windows of the scheduling flow, opened as
// real windows against the in-memory host and driven with mouse and key
// messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "container/CHVWndContainer.h"
#include "core/tests/RecordingShell.h"
#include "core/tests/StartedModule.h"
#include "host/HostApp.h"
#include "meetings/schedule/CSchedulerMeetingInfoWndEx.h"
#include "meetings/schedule/CSchedulerWaitingWndEx.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr DWORD kSatelliteStyle = 0x86C80000, kSatelliteExStyle = 0x100;

std::wstring TextOf(DuiLib::CControlUI* control) {
    return control ? std::wstring(control->GetText().GetData()) : L"<missing>";
}

void ClickControl(HWND window, DuiLib::CControlUI* control) {
    const RECT r = control->GetPos();
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessageW(window, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(window, WM_LBUTTONUP, 0, at);
}

void PressKey(HWND window, UINT vk) {
    ::SendMessageW(window, WM_KEYDOWN, vk, 1);
    ::SendMessageW(window, WM_KEYUP, vk, 0xC0000001);
}

class SchedulerWaitingWindow : public ::testing::Test, public ISchdeuleWaitingSink {
protected:
    void SetUp() override {
        waiting.reset(new CSchedulerWaitingWndEx(this));
        ASSERT_NE(waiting->Create(owner.hwnd, L"Scheduling", kSatelliteStyle, kSatelliteExStyle, 100, 100, 360, 170),
                  nullptr);
        Show();
    }
    void Show() {
        waiting->ShowWindowCmd(SW_SHOWNOACTIVATE);
        waiting->GetPaintManager()->UpdateLayout();
    }
    void OnWaitingWindowClosed(int cancelled) override { closes.push_back(cancelled); }
    DuiLib::CControlUI* Find(const wchar_t* name) { return waiting->GetPaintManager()->FindControl(name); }
    DuiLib::CGifAnimUI* Animation() { return static_cast<DuiLib::CGifAnimUI*>(Find(L"gif_waiting")); }
    bool Shown(const wchar_t* name) { return Find(name) && Find(name)->IsVisible(); }

    tktest::ResourceModuleScope resources;
    tktest::OwnerWindow owner;
    std::unique_ptr<CSchedulerWaitingWndEx> waiting;
    std::vector<int> closes;
};

TEST_F(SchedulerWaitingWindow, WaitingAndErrorStatesSwapTextAnimationAndButton) {
    EXPECT_EQ(TextOf(Find(L"lb_scheduleinfo")), std::wstring(LoadResString(2559).GetString()));
    EXPECT_EQ(TextOf(Find(L"btn_ok")), std::wstring(LoadResString(6016).GetString()));
    EXPECT_TRUE(Shown(L"lb_scheduleinfo"));
    EXPECT_TRUE(Shown(L"gif_waiting"));
    EXPECT_TRUE(Animation()->IsPlaying());
    EXPECT_FALSE(Shown(L"btn_ok"));
    EXPECT_FALSE(Shown(L"lb_errorinfo"));

    waiting->ShowErrorText(L"The meeting could not be saved");
    EXPECT_FALSE(Shown(L"lb_scheduleinfo"));
    EXPECT_TRUE(Shown(L"lb_errorinfo"));
    EXPECT_EQ(TextOf(Find(L"lb_errorinfo")), L"The meeting could not be saved");
    EXPECT_EQ(static_cast<DuiLib::CRichEditUI*>(Find(L"lb_errorinfo"))->GetTextColor() & 0xFFFFFF, 0xFF0000u);
    EXPECT_FALSE(Shown(L"gif_waiting"));
    EXPECT_FALSE(Animation()->IsPlaying());
    EXPECT_TRUE(Shown(L"btn_ok"));

    waiting->ShowInfo(L"Saving again");
    EXPECT_EQ(TextOf(Find(L"lb_scheduleinfo")), L"Saving again");
    EXPECT_TRUE(Shown(L"lb_scheduleinfo"));
    EXPECT_FALSE(Shown(L"lb_errorinfo"));
    EXPECT_TRUE(Animation()->IsPlaying());
    EXPECT_FALSE(Shown(L"btn_ok"));
}

TEST_F(SchedulerWaitingWindow, OkAndEnterReportZeroEscapeAndCloseBoxReportCancelledAndOnlyHide) {
    waiting->ShowErrorText(L"Failed");
    waiting->GetPaintManager()->UpdateLayout();
    ClickControl(waiting->GetHWND(), Find(L"btn_ok"));
    tktest::Pump();
    ASSERT_EQ(closes, std::vector<int>{0});
    EXPECT_TRUE(waiting->IsWindow());  // hidden, not destroyed
    EXPECT_FALSE(waiting->IsWindowVisible());
    EXPECT_FALSE(Animation()->IsPlaying());

    Show();
    PressKey(waiting->GetHWND(), VK_RETURN);
    tktest::Pump();
    Show();
    PressKey(waiting->GetHWND(), VK_ESCAPE);
    tktest::Pump();
    Show();
    ::SendMessageW(waiting->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
    tktest::Pump();
    EXPECT_EQ(closes, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_TRUE(waiting->IsWindow());
    EXPECT_FALSE(waiting->IsWindowVisible());
}

TEST(SchedulerWaitingWindowObject, OperationsWithoutAWindowDoNothing) {
    CSchedulerWaitingWndEx waiting;
    waiting.ShowWaiting();
    waiting.ShowInfo(L"text");
    waiting.ShowErrorText(L"error");
    EXPECT_FALSE(waiting.IsWindow());
}

class SchedulerInfoWindow : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        service = &env.App().Meetings();
        ASSERT_FALSE(env.App().EditData().meetings.empty());
        env.App().EditData().meetings[0].invitation = L"Ada Lind is inviting you to a meeting: Design review";
        meeting = service->GetItemAt(0);
        ASSERT_NE(meeting, nullptr);
        info.reset(new CSchedulerMeetingInfoWndEx);
        ASSERT_NE(info->Create(owner.hwnd, L"Meeting Scheduled", kSatelliteStyle, kSatelliteExStyle, 80, 80, 520, 440),
                  nullptr);
        info->ShowWindowCmd(SW_SHOWNOACTIVATE);
        info->GetPaintManager()->UpdateLayout();
    }
    void TearDown() override {
        info.reset();
        StartedModule::TearDown();
    }
    DuiLib::CControlUI* Find(const wchar_t* name) { return info->GetPaintManager()->FindControl(name); }
    std::wstring Clipboard() {
        std::wstring text;
        if (!::OpenClipboard(nullptr)) return L"<closed>";
        if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            text = static_cast<const wchar_t*>(::GlobalLock(data));
            ::GlobalUnlock(data);
        }
        ::CloseClipboard();
        return text;
    }

    tktest::OwnerWindow owner;
    HostMeetingService* service = nullptr;
    IHVMeetingItem* meeting = nullptr;
    std::unique_ptr<CSchedulerMeetingInfoWndEx> info;
};

TEST_F(SchedulerInfoWindow, KeepsOneCopyOfTheMeetingAndGivesItBack) {
    const size_t before = service->LiveItemCount();
    info->SetMeeting(meeting);
    EXPECT_EQ(service->LiveItemCount(), before + 1);
    ASSERT_NE(info->GetKeptMeeting(), nullptr);
    EXPECT_NE(info->GetKeptMeeting(), meeting);
    EXPECT_EQ(info->GetKeptMeeting()->GetMeetingNumber(), meeting->GetMeetingNumber());
    const std::wstring invitation = meeting->GetInvitationText().GetString();
    ASSERT_FALSE(invitation.empty());
    EXPECT_EQ(std::wstring(info->GetInvitationText().GetString()), invitation);
    EXPECT_EQ(TextOf(Find(L"edit_info")), invitation);

    info->SetMeeting(meeting);  // a second meeting replaces the copy
    EXPECT_EQ(service->LiveItemCount(), before + 1);
    info->SetMeeting(nullptr);
    EXPECT_EQ(service->LiveItemCount(), before + 1);
    info.reset();
    EXPECT_EQ(service->LiveItemCount(), before);
}

TEST_F(SchedulerInfoWindow, TitleTellsNewEditedAndRecurringMeetingsApart) {
    const struct {
        bool editing, recurring;
        int title;
    } cases[] = {{false, false, 2016}, {false, true, 2015}, {true, false, 3021}, {true, true, 3022}};
    for (const auto& c : cases) {
        info->SetTitle(c.editing, c.recurring);
        EXPECT_EQ(TextOf(Find(L"lb_scheduletitle")), std::wstring(LoadResString(c.title).GetString()))
            << c.editing << c.recurring;
        EXPECT_EQ(info->GetRecurringFlag(), c.recurring);
    }
    EXPECT_EQ(TextOf(Find(L"btn_ok")), std::wstring(LoadResString(2560).GetString()));
    EXPECT_EQ(TextOf(Find(L"btn_open_ics")), std::wstring(LoadResString(70090).GetString()));
    EXPECT_FALSE(Find(L"lb_copyhint")->IsVisible());
}

TEST_F(SchedulerInfoWindow, CopyPutsTheInvitationOnTheClipboardWithAHintTheTimerHides) {
    info->SetMeeting(meeting);
    ClickControl(info->GetHWND(), Find(L"btn_ok"));
    EXPECT_EQ(Clipboard(), std::wstring(info->GetInvitationText().GetString()));
    EXPECT_TRUE(Find(L"lb_copyhint")->IsVisible());
    // The three seconds end: the hint goes. A second copy shows it again.
    ::SendMessageW(info->GetHWND(), WM_TIMER, CSchedulerMeetingInfoWndEx::kCopyHintTimer, 0);
    EXPECT_FALSE(Find(L"lb_copyhint")->IsVisible());
    ClickControl(info->GetHWND(), Find(L"btn_ok"));
    EXPECT_TRUE(Find(L"lb_copyhint")->IsVisible());
    // Killed and started again: a timer message of another id leaves it.
    ::SendMessageW(info->GetHWND(), WM_TIMER, 125, 0);
    EXPECT_TRUE(Find(L"lb_copyhint")->IsVisible());
}

TEST_F(SchedulerInfoWindow, OpenIcsOpensTheWrittenFileAndNothingWithoutAMeeting) {
    RecordingShell shell;
    ClickControl(info->GetHWND(), Find(L"btn_open_ics"));  // no meeting kept yet
    EXPECT_TRUE(shell.calls.empty());
    info->SetMeeting(meeting);
    ClickControl(info->GetHWND(), Find(L"btn_open_ics"));
    ASSERT_EQ(shell.calls.size(), 1u);
    const std::wstring call = shell.calls[0];
    EXPECT_NE(call.find(L".ics"), std::wstring::npos) << call;
    const size_t bar = call.find(L'|');
    const std::wstring path = call.substr(bar + 1, call.find(L'|', bar + 1) - bar - 1);
    EXPECT_NE(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
}

TEST_F(SchedulerInfoWindow, ActivationMessageBringsTheWindowForward) {
    EXPECT_EQ(::SendMessageW(info->GetHWND(), WM_SCHEDULE_INFO_ACTIVATE, 0, 0), 0);
    EXPECT_EQ(::GetActiveWindow(), info->GetHWND());
    EXPECT_EQ(::GetFocus(), info->GetHWND());
}

// The window container's wait-or-error box is a waiting window without sink.
TEST_F(SchedulerInfoWindow, TheContainersWaitingBoxShowsInfoThenError) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.ShowSchedulerWaiting(L"Meeting", L"Loading the meeting", 0);
    HWND box = ::FindWindowW(L"CQPWaitingScheduleWndCls", nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(::IsWindowVisible(box));
    container.ShowSchedulerWaiting(L"Meeting", L"The meeting is gone", -1);
    EXPECT_TRUE(::IsWindowVisible(box));
    ::SendMessageW(box, WM_KEYDOWN, VK_RETURN, 1);
    tktest::Pump();
    EXPECT_FALSE(::IsWindowVisible(box));  // no sink to tell: only hidden
    container.CloseSchedulerWaiting();
}

}  // namespace
