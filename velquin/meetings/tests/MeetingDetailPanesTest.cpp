// The meetings page's detail panes, hosted in a real window next to the
// module's main window, against the host stand-in's shipped sample on manual
// timers; clicks go in as real mouse messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmTime.h"
#include "Cmm/IHVUIProvider.h"
#include "MeetingsPageFixture.h"
#include "ToolkitTestSupport.h"
#include "container/CHVWndContainer.h"
#include "core/tests/DrivenWindows.h"
#include "core/tests/RecordingShell.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "host/MeetingRecords.h"
#include "mainframe/main/CMainFrameController.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IMeetingListUIManager.h"
#include "meetings/calendar/CalendarTime.h"
#include "meetings/page/detail/CMeetingsPageDetailController.h"
#include "meetings/page/detail/CMeetingsPageDetailPanel.h"
#include "meetings/page/detail/CRecordingDetailController.h"
#include "meetings/page/detail/CRecordingDetailPanel.h"
#include "notification/CNotificationCenter.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "sinks/AppEvents.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "window/CQUIWindowBaseImpl.h"

namespace detailpanes {

using Text = Cmm::CStringT<wchar_t>;
using P = CMeetingsPageDetailPanel;

constexpr int64_t kDesignReview = 81234567890;  // with invitation text
constexpr int64_t kStandUp = 89876543210;       // without
constexpr int64_t kPersonal = 5551234567;
constexpr int64_t kOfficeHours = 86600011122;  // type 3
constexpr int64_t kQuarterly = 87700022233;    // managed by another program

std::wstring W(const Text& text) { return text.GetString(); }

// The module signed in with its main window open (the meetings page not
// shown), and both panes in a window of their own.
class MeetingDetailPanesTest : public meetingspagetest::MeetingsPageTest {
protected:
    MeetingDetailPanesTest() { openPage = false; }

    void SetUp() override {
        meetingspagetest::MeetingsPageTest::SetUp();
        if (HasFatalFailure()) return;
        drivenwnd::Pump();
        meeting = std::make_unique<CMeetingsPageDetailController>(nullptr);
        recording = std::make_unique<CRecordingDetailController>(nullptr);
        root = new DuiLib::CHorizontalLayoutUI();
        host = std::make_unique<tktest::DuiHost>(root, 1100, 700);
        auto* meetingView = static_cast<DuiLib::CControlUI*>(meeting->CreateView(&host->pm));
        auto* recordingView = static_cast<DuiLib::CControlUI*>(recording->CreateView(&host->pm));
        ASSERT_NE(meetingView, nullptr);
        ASSERT_NE(recordingView, nullptr);
        recordingView->SetFixedWidth(420);
        root->Add(meetingView);
        root->Add(recordingView);
        env.Log().Clear();
        LayOut();
    }
    void TearDown() override {
        host.reset();
        meeting.reset();
        recording.reset();
        CHVWndContainer::GetInstance().CloseSchedulerWaiting();
        meetingspagetest::MeetingsPageTest::TearDown();
    }

    void LayOut() {
        drivenwnd::Pump();
        host->Layout();
        drivenwnd::Pump();
    }
    P* Pane() { return meeting->GetPanel(); }
    CRecordingDetailPanel* RecordingPane() { return recording->GetPanel(); }
    DuiLib::CControlUI* C(const wchar_t* name) { return host->Find(name); }
    bool Shown(const wchar_t* name) {
        DuiLib::CControlUI* c = C(name);
        return c && c->IsVisible();
    }
    bool Enabled(const wchar_t* name) {
        DuiLib::CControlUI* c = C(name);
        return c && c->IsEnabled();
    }
    std::wstring TextOf(const wchar_t* name) {
        DuiLib::CControlUI* c = C(name);
        return c ? std::wstring(c->GetText().GetData()) : L"<none>";
    }
    void Click(const wchar_t* name) {
        LayOut();
        DuiLib::CControlUI* c = C(name);
        ASSERT_NE(c, nullptr) << Cmm::W2UTF8(name).c_str();
        ASSERT_TRUE(c->IsVisible() && c->IsEnabled()) << Cmm::W2UTF8(name).c_str();
        host->Click(tktest::DuiHost::Centre(c->GetPos()));
        drivenwnd::Pump();
    }
    // Clicks the link inside a link label.
    void ClickLink(const wchar_t* name) {
        LayOut();
        auto* label = dynamic_cast<DuiLib::CLabelUI*>(C(name));
        ASSERT_NE(label, nullptr);
        RECT r = label->GetPos();
        host->PaintOffscreen(1100, 700);
        // The link text starts at the label's left edge.
        host->Click(POINT{r.left + 20, (r.top + r.bottom) / 2});
        drivenwnd::Pump();
    }
    IHVMeetingItem* Item(int64_t number) { return env.App().Meetings().FindItemByNumber(number); }
    tagHVMeetingItem& Data(int64_t number) {
        for (tagHVMeetingItem& m : env.App().EditData().meetings)
            if (m.meetingNumber == number) return m;
        static tagHVMeetingItem none;
        ADD_FAILURE() << "no meeting " << number;
        return none;
    }
    int Calls(const char* name) { return env.Log().Count(name); }
    IMeetingControlUIManager* Control() { return GetMeetingControlUIManager(); }
    Text Invitation(int64_t number) {
        IHVMeetingItem* item = Item(number);
        return item ? item->GetInvitationText() : Text();
    }

    // A visible top-level window of this thread with that class.
    static bool WindowShown(const wchar_t* className) {
        struct Find {
            const wchar_t* name;
            bool found;
        } find{className, false};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM param) -> BOOL {
                auto* f = reinterpret_cast<Find*>(param);
                wchar_t name[128] = {};
                GetClassNameW(window, name, 128);
                if (wcscmp(name, f->name) == 0 && IsWindowVisible(window)) f->found = true;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&find));
        return find.found;
    }
    static bool TipShown() { return WindowShown(L"QPNewTooltipWndClass"); }
    static bool WaitingShown() { return WindowShown(L"CQPWaitingScheduleWndCls"); }
    // The waiting box's error text.
    static std::wstring WaitingError() {
        HWND box = ::FindWindowW(L"CQPWaitingScheduleWndCls", nullptr);
        auto* window = box ? drivenwnd::WindowObject<CQUIWindowBaseImpl>(L"CQPWaitingScheduleWndCls") : nullptr;
        DuiLib::CPaintManagerUI* pm = window ? window->GetPaintManager() : nullptr;
        DuiLib::CControlUI* error = pm ? pm->FindControl(L"lb_errorinfo") : nullptr;
        return error && error->IsVisible() ? std::wstring(error->GetText().GetData()) : L"";
    }

    std::unique_ptr<CMeetingsPageDetailController> meeting;
    std::unique_ptr<CRecordingDetailController> recording;
    DuiLib::CHorizontalLayoutUI* root = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
};

// ---- what a meeting shows ----

TEST_F(MeetingDetailPanesTest, AScheduledMeetingShowsItsLinesAndButtons) {
    meeting->ShowMeeting(Item(kDesignReview));
    LayOut();
    EXPECT_TRUE(Shown(L"detail_meeting_content"));
    EXPECT_FALSE(Shown(L"detail_no_meeting"));
    EXPECT_EQ(TextOf(L"detail_meeting_topic"), L"Design review");
    EXPECT_EQ(TextOf(L"detail_meeting_id"), W(LoadResString(20054)).replace(W(LoadResString(20054)).find(L"%s"), 2,
                                                                              L"812-3456-7890"));
    EXPECT_NE(TextOf(L"detail_meeting_time").find(L" - "), std::wstring::npos);
    // Twenty minutes ahead: the countdown shows beside the time.
    EXPECT_TRUE(Shown(L"detail_meeting_countdown"));
    EXPECT_EQ(TextOf(L"detail_meeting_countdown").find(L"Starts in"), 0u);
    for (const wchar_t* name : {L"detail_btn_start", L"detail_btn_copy", L"detail_btn_edit", L"detail_btn_delete",
                                L"detail_link_show_invitation", L"detail_btn_join_from_a_room"})
        EXPECT_TRUE(Shown(name)) << Cmm::W2UTF8(name).c_str();
    EXPECT_FALSE(Shown(L"invitation_info"));
    EXPECT_FALSE(Shown(L"detail_meeting_location"));
    EXPECT_FALSE(Shown(L"detail_meeting_desc"));
    EXPECT_EQ(TextOf(L"detail_btn_start"), W(LoadResString(20056)));
    EXPECT_NE(meeting->GetRefreshTimer(), 0u);
}

TEST_F(MeetingDetailPanesTest, ButtonVisibilityFollowsTheKindOfMeeting) {
    struct Case {
        const char* what;
        std::function<void()> show;
        bool start, edit, del, copy, link, room, id, desc;
    };
    env.App().MeetingInterface().roomJoinAvailable = 0;
    MeetingInfoRecord withMeeting;
    withMeeting.eventId = L"ev-2";
    withMeeting.meetingNumber = kDesignReview;
    withMeeting.topic = L"Design review";
    withMeeting.organizer = L"someone@else.test";
    MeetingInfoRecord withoutMeeting;
    withoutMeeting.eventId = L"ev-1";
    withoutMeeting.topic = L"Dentist";
    const Case cases[] = {
        {"meeting", [&] { meeting->ShowMeeting(Item(kDesignReview)); }, true, true, true, true, true, false, true, false},
        {"host-edited with invitation",
         [&] {
             Data(kStandUp).details.hostEdited = 1;
             meeting->ShowMeeting(Item(kStandUp));
         },
         true, false, false, true, true, false, true, false},
        {"host-edited without invitation",
         [&] {
             Data(kStandUp).details.invitationAllowed = 0;
             meeting->ShowMeeting(Item(kStandUp));
         },
         true, false, false, false, false, false, true, false},
        {"event with meeting", [&] { meeting->ShowCalendarEvent(withMeeting); }, true, false, false, false, false,
         false, true, false},
        {"event without meeting", [&] { meeting->ShowCalendarEvent(withoutMeeting); }, false, false, false, false,
         false, false, false, true},
    };
    for (const Case& c : cases) {
        c.show();
        LayOut();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Shown(L"detail_btn_start"), c.start);
        EXPECT_EQ(Shown(L"detail_btn_edit"), c.edit);
        EXPECT_EQ(Shown(L"detail_btn_delete"), c.del);
        EXPECT_EQ(Shown(L"detail_btn_copy"), c.copy);
        EXPECT_EQ(Shown(L"detail_link_show_invitation"), c.link);
        EXPECT_EQ(Shown(L"detail_btn_join_from_a_room"), c.room);
        EXPECT_EQ(Shown(L"detail_meeting_id"), c.id);
        EXPECT_EQ(Shown(L"detail_meeting_desc"), c.desc);
        if (!c.link) EXPECT_FALSE(Shown(L"invitation_info"));
    }
    // A calendar event the host does not list is joined.
    MeetingInfoRecord foreign = withMeeting;
    foreign.meetingNumber = 123456789;
    meeting->ShowCalendarEvent(foreign);
    EXPECT_EQ(TextOf(L"detail_btn_start"), W(LoadResString(20065)));
}

TEST_F(MeetingDetailPanesTest, ButtonEnablementFollowsTheMeetingInProgress) {
    struct Case {
        const char* what;
        int state;
        int64_t current;
        bool blocked;
        bool hostEdited;
        bool start, room, copy, edit, del;
    };
    const Case cases[] = {
        {"no meeting", 0, 0, false, false, true, true, true, true, true},
        {"no meeting, blocked", 0, 0, true, false, false, false, false, true, true},
        {"this meeting", 2, kDesignReview, false, false, false, false, true, false, false},
        {"this meeting starting", 1, kDesignReview, false, false, false, false, true, false, false},
        {"another meeting", 2, kStandUp, false, false, false, false, true, true, true},
    };
    env.App().MeetingInterface().roomJoinAvailable = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.App().MeetingInterface().meetingState = c.state;
        env.App().Script().meetingNumber = c.current;
        env.App().MeetingHelper().blockedMeetings.clear();
        if (c.blocked) env.App().MeetingHelper().blockedMeetings.insert(kDesignReview);
        meeting->ShowMeeting(Item(kDesignReview));
        EXPECT_EQ(Enabled(L"detail_btn_start"), c.start);
        EXPECT_EQ(Enabled(L"detail_btn_join_from_a_room"), c.room);
        EXPECT_EQ(Enabled(L"detail_btn_copy"), c.copy);
        EXPECT_EQ(Enabled(L"detail_btn_edit"), c.edit);
        EXPECT_EQ(Enabled(L"detail_btn_delete"), c.del);
    }
    // The meeting's end recomputes them (notification 72).
    env.App().MeetingInterface().meetingState = 0;
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingWindowsClosed, 0, 0);
    EXPECT_TRUE(Enabled(L"detail_btn_start"));
    EXPECT_TRUE(Enabled(L"detail_btn_edit"));
}

TEST_F(MeetingDetailPanesTest, TheTimeLineFollowsTheMinuteTimer) {
    Data(kDesignReview).startTime = Cmm::Time::Now().ToTimeT() + 20 * 60 + 30;
    meeting->ShowMeeting(Item(kDesignReview));
    const std::wstring before = TextOf(L"detail_meeting_countdown");
    ASSERT_NE(meeting->GetRefreshTimer(), 0u);
    // The meeting moved nearer; the next tick finds it again.
    Data(kDesignReview).startTime = Cmm::Time::Now().ToTimeT() + 5 * 60 + 30;
    RunTimers(59000);
    EXPECT_EQ(TextOf(L"detail_meeting_countdown"), before);
    RunTimers(1000);
    EXPECT_NE(TextOf(L"detail_meeting_countdown"), before);
    const int64_t start = Data(kDesignReview).startTime;
    Text expected;
    int shown = 0;
    GetMeetingListUIManager()->GetStartsInText(Cmm::CTime(start), Cmm::CTime(start + 3600), 1, expected, shown);
    EXPECT_EQ(TextOf(L"detail_meeting_countdown"), W(expected));
    // Recurring meetings without a fixed time and the personal meeting run
    // no timer.
    meeting->ShowMeeting(Item(kOfficeHours));
    EXPECT_EQ(meeting->GetRefreshTimer(), 0u);
    EXPECT_EQ(TextOf(L"detail_meeting_time"), W(LoadResString(5125)));
    meeting->ShowPersonalMeeting(kPersonal, L"https://kovrano.test/my/ada", false);
    EXPECT_EQ(meeting->GetRefreshTimer(), 0u);
    EXPECT_EQ(Cmm::CountThreadTimers(meeting.get()), 0);
    // A scheduled meeting held on the personal ID is still a meeting with
    // times: its line and its timer.
    Data(kDesignReview).personal = 1;
    meeting->ShowMeeting(Item(kDesignReview));
    EXPECT_TRUE(meeting->IsPersonal());
    EXPECT_NE(meeting->GetRefreshTimer(), 0u);
    EXPECT_EQ(TextOf(L"detail_meeting_countdown"), W(expected));
}

TEST_F(MeetingDetailPanesTest, TheMinuteTimerFindsACalendarEventAgain) {
    // The calendar as the meetings page fetches it.
    ShowMeetingsPage();
    RunTimers(1000);
    const auto& cache = GetMeetingListUIManager()->GetCalendarEventCache();
    const MeetingInfoRecord* found = nullptr;
    for (const MeetingInfoRecord& event : cache)
        if (!event.eventId.IsEmpty() && !event.noFixedTime) found = &event;
    ASSERT_NE(found, nullptr);
    MeetingInfoRecord& event = const_cast<MeetingInfoRecord&>(*found);
    event.startTime = L"2030-01-02T09:00:00Z";
    event.endTime = L"2030-01-02T10:00:00Z";
    meeting->ShowCalendarEvent(event);
    const std::wstring before = TextOf(L"detail_meeting_time");
    // The calendar moved it; the next tick shows the new times.
    event.startTime = L"2030-01-02T13:00:00Z";
    event.endTime = L"2030-01-02T14:30:00Z";
    RunTimers(60000);
    Cmm::CTime start(static_cast<int64_t>(0)), end(static_cast<int64_t>(0));
    ASSERT_TRUE(ParseIso8601Time(start, event.startTime) && ParseIso8601Time(end, event.endTime));
    Text expected;
    GetMeetingListUIManager()->FormatTimeRange(start, end, expected);
    EXPECT_NE(TextOf(L"detail_meeting_time"), before);
    EXPECT_EQ(TextOf(L"detail_meeting_time"), W(expected));
}

TEST_F(MeetingDetailPanesTest, ThePersonalMeetingShowsItsNumberAndLink) {
    meeting->ShowPersonalMeeting(kPersonal, L"https://kovrano.test/my/ada", false);
    LayOut();
    EXPECT_TRUE(Shown(L"detail_pmi_content"));
    EXPECT_FALSE(Shown(L"detail_meeting_content"));
    EXPECT_EQ(TextOf(L"detail_pmi"), L"555-123-4567");
    EXPECT_EQ(TextOf(L"detail_pmi_meeting_link"), L"https://kovrano.test/my/ada");
    EXPECT_TRUE(C(L"detail_pmi_meeting_link")->GetParent()->IsVisible());
    EXPECT_TRUE(Shown(L"pmi_btn_start"));
    // An empty link hides its whole row; the start button can be hidden.
    meeting->ShowPersonalMeeting(kPersonal, L"", true);
    EXPECT_FALSE(C(L"detail_pmi_meeting_link")->GetParent()->IsVisible());
    EXPECT_FALSE(Shown(L"pmi_btn_start"));
    // Notification 283: shown exactly while the personal ID is not the default.
    env.App().EditData().user.details.meetingOptions.usePersonalMeetingIdByDefault = 0;
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingOptionChanged, 0, 0);
    EXPECT_TRUE(Shown(L"pmi_btn_start"));
    Click(L"pmi_btn_start");
    EXPECT_EQ(Calls("StartMeetingByNumber"), 1);
}

TEST_F(MeetingDetailPanesTest, NullItemsAndSignOutShowTheEmptyState) {
    meeting->ShowMeeting(Item(kDesignReview));
    meeting->ShowMeeting(nullptr);
    EXPECT_TRUE(Shown(L"detail_no_meeting"));
    EXPECT_EQ(meeting->GetMeetingNumber(), 0);
    EXPECT_EQ(meeting->GetRefreshTimer(), 0u);
    meeting->ShowMeeting(Item(kDesignReview));
    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);
    EXPECT_TRUE(Shown(L"detail_no_meeting"));
    EXPECT_FALSE(Shown(L"detail_meeting_content"));
    EXPECT_EQ(meeting->GetMeetingNumber(), 0);
    EXPECT_EQ(meeting->GetRefreshTimer(), 0u);
    // A calendar event whose times do not parse has no fixed time.
    MeetingInfoRecord odd;
    odd.eventId = L"ev-x";
    odd.meetingNumber = kDesignReview;
    odd.startTime = L"tomorrow";
    odd.endTime = L"2026-13-01T10:00:00";
    meeting->ShowCalendarEvent(odd);
    EXPECT_EQ(TextOf(L"detail_meeting_time"), W(LoadResString(64116)));
}

// ---- actions ----

TEST_F(MeetingDetailPanesTest, CopyingAKnownInvitationCopiesAtOnceWithItsTip) {
    meeting->ShowMeeting(Item(kDesignReview));
    Click(L"detail_btn_copy");
    EXPECT_EQ(tktest::ClipboardText(), W(Invitation(kDesignReview)));
    EXPECT_EQ(Calls("MeetingService.SendInfoRequest"), 0);
    EXPECT_TRUE(TipShown());
    // Leaving the button closes the tip.
    host->MouseMove(POINT{2, 2});
    drivenwnd::Pump();
    EXPECT_FALSE(TipShown());
}

TEST_F(MeetingDetailPanesTest, CopyingAnUnknownInvitationAsksTheHostFirst) {
    ASSERT_TRUE(Invitation(kStandUp).IsEmpty());
    meeting->ShowMeeting(Item(kStandUp));
    tktest::ClipboardText();
    Click(L"detail_btn_copy");
    EXPECT_EQ(Calls("MeetingService.SendInfoRequest"), 1);
    EXPECT_EQ(Control()->GetPendingFlag(), 2);
    EXPECT_FALSE(TipShown());
    RunTimers();
    EXPECT_TRUE(env.Log().WasCalled("Event.OnPTAppEvent.MeetingInvitation"));
    ASSERT_FALSE(Invitation(kStandUp).IsEmpty());
    EXPECT_EQ(tktest::ClipboardText(), W(Invitation(kStandUp)));
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(Control()->GetPendingFlag(), 0);
}

TEST_F(MeetingDetailPanesTest, AnAnswerForAnotherMeetingOnlyEndsThePendingAction) {
    meeting->ShowMeeting(Item(kStandUp));
    ClickLink(L"detail_link_show_invitation");
    ASSERT_EQ(Control()->GetPendingFlag(), 1);
    ASSERT_TRUE(Pane()->IsWaiting(false));
    // An answer about another meeting arrives first.
    MeetingRequestResult other;
    other.item = Item(kDesignReview);
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingDetailsQuietAnswer, 0,
                                            reinterpret_cast<INT_PTR>(&other));
    EXPECT_EQ(Control()->GetPendingFlag(), 0);
    EXPECT_FALSE(Pane()->IsWaiting(false));
    EXPECT_EQ(TextOf(L"invitation_info"), L"");
    // The late answer to the request finds nothing pending.
    RunTimers();
    EXPECT_EQ(TextOf(L"invitation_info"), L"");
    // A null record, and a foreign 32 without pending action, do nothing.
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingDetailsAnswer, 0, 0);
    EXPECT_FALSE(WaitingShown());
}

TEST_F(MeetingDetailPanesTest, TheInvitationToggleShowsAndHidesTheText) {
    meeting->ShowMeeting(Item(kDesignReview));
    const std::wstring clipboard = L"left alone";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    ClickLink(L"detail_link_show_invitation");
    EXPECT_TRUE(Shown(L"invitation_info"));
    EXPECT_EQ(TextOf(L"invitation_info"), W(Invitation(kDesignReview)));
    EXPECT_NE(TextOf(L"detail_link_show_invitation").find(W(LoadResString(20234))), std::wstring::npos);
    EXPECT_EQ(tktest::ClipboardText(), W(Invitation(kDesignReview)));  // shown and copied
    // A refresh keeps it open; the toggle closes it.
    meeting->ShowMeeting(Item(kDesignReview));
    EXPECT_TRUE(Shown(L"invitation_info"));
    ClickLink(L"detail_link_show_invitation");
    EXPECT_FALSE(Shown(L"invitation_info"));
    EXPECT_NE(TextOf(L"detail_link_show_invitation").find(W(LoadResString(20060))), std::wstring::npos);
    // Unknown text: open and waiting, then the host's answer; a second
    // click while it waits closes it without asking again.
    meeting->ShowMeeting(Item(kStandUp));
    ClickLink(L"detail_link_show_invitation");
    EXPECT_TRUE(Pane()->IsWaiting(false));
    EXPECT_TRUE(Pane()->IsInvitationShown(false));
    ClickLink(L"detail_link_show_invitation");
    EXPECT_FALSE(Pane()->IsInvitationShown(false));
    EXPECT_EQ(Calls("MeetingService.SendInfoRequest"), 1);
    ClickLink(L"detail_link_show_invitation");
    EXPECT_TRUE(Pane()->IsInvitationShown(false));
    EXPECT_EQ(Control()->GetPendingFlag(), 1);
    RunTimers();
    EXPECT_FALSE(Pane()->IsWaiting(false));
    EXPECT_TRUE(Pane()->IsInvitationShown(false));
    EXPECT_TRUE(Shown(L"invitation_info"));
    // The edit keeps line ends as "\r".
    Text expected = Invitation(kStandUp);
    expected.Replace(L"\r\n", L"\r");
    EXPECT_EQ(TextOf(L"invitation_info"), W(expected));
}

TEST_F(MeetingDetailPanesTest, EditOpensTheScheduleWindowThroughTheDetailsAnswer) {
    meeting->ShowMeeting(Item(kDesignReview));
    Click(L"detail_btn_edit");
    EXPECT_EQ(Calls("MeetingService.SendEditRequest"), 1);
    EXPECT_TRUE(WaitingShown());
    RunTimers();
    EXPECT_TRUE(env.Log().WasCalled("Event.OnPTAppEvent.MeetingDetails"));
    EXPECT_FALSE(WaitingShown());
    EXPECT_TRUE(WindowShown(L"QPWndSchedulerClass"));
    EXPECT_EQ(Control()->GetPendingFlag(), 0);
}

TEST_F(MeetingDetailPanesTest, EditOfThePersonalMeetingOpensItsWindow) {
    meeting->ShowPersonalMeeting(kPersonal, L"", false);
    Click(L"pmi_btn_edit");
    EXPECT_EQ(Calls("MeetingService.SendEditRequest"), 1);
    RunTimers();
    EXPECT_TRUE(WindowShown(L"QPConfChatWndClass"));
}

TEST_F(MeetingDetailPanesTest, AMeetingAnotherProgramManagesIsEditedThereAndNeverDeleted) {
    meeting->ShowMeeting(Item(kQuarterly));
    Click(L"detail_btn_edit");
    EXPECT_EQ(Calls("MeetingService.EditOutsideItem"), 1);
    EXPECT_EQ(Calls("MeetingService.DeleteOutsideItem"), 0);
    EXPECT_EQ(Calls("MeetingService.SendEditRequest"), 0);
    EXPECT_NE(Item(kQuarterly), nullptr);
}

TEST_F(MeetingDetailPanesTest, ErrorsOfTheDetailsAnswerShowTheirTexts) {
    struct Case {
        int code;
        int text;
    };
    for (const Case& c : {Case{5003, 2013}, Case{3001, 2104}, Case{42, 2012}}) {
        SCOPED_TRACE(c.code);
        env.App().Meetings().answers.details.code = c.code;
        meeting->ShowMeeting(Item(kDesignReview));
        Click(L"detail_btn_edit");
        RunTimers();
        Text expected = LoadResString(c.text);
        expected.Replace(L"%d", std::to_wstring(c.code).c_str());
        EXPECT_TRUE(WaitingShown());
        EXPECT_EQ(WaitingError(), W(expected));
        EXPECT_EQ(Control()->GetPendingFlag(), 0);
        EXPECT_FALSE(WindowShown(L"QPWndSchedulerClass"));
        CHVWndContainer::GetInstance().CloseSchedulerWaiting();
    }
}

TEST_F(MeetingDetailPanesTest, AddingThePersonalMeetingToOutlookTakesTheCalendarFileRoute) {
    meeting->ShowPersonalMeeting(kPersonal, L"", false);
    // With the details of an action (32) or of the invitation (33).
    for (int fetch = 0; fetch < 2; ++fetch) {
        SCOPED_TRACE(fetch);
        RecordingShell shell;
        env.Log().Clear();
        Control()->SetPendingFlag(CMeetingsPageDetailController::kPendingAddToOutlook);
        ASSERT_EQ(fetch ? Control()->RequestPersonalMeetingInfo() : Control()->EditPersonalMeeting(), 1);
        RunTimers();
        EXPECT_EQ(Calls("MeetingService.ExportMeetingIcs"), 1);
        ASSERT_EQ(shell.calls.size(), 1u);
        EXPECT_NE(shell.calls[0].find(L" /ical \""), std::wstring::npos);
        EXPECT_NE(shell.calls[0].find(L"outlook"), std::wstring::npos);
        EXPECT_EQ(Control()->GetPendingFlag(), 0);
    }
}

TEST_F(MeetingDetailPanesTest, StartJoinAndDeleteReachTheHost) {
    meeting->ShowMeeting(Item(kDesignReview));
    Click(L"detail_btn_start");
    EXPECT_EQ(env.Log().ArgsOf("StartMeetingByNumber"), L"81234567890");
    Click(L"detail_btn_join_from_a_room");
    EXPECT_EQ(Calls("MeetingInterface.JoinFromRoom"), 1);
    Click(L"detail_btn_delete");
    EXPECT_TRUE(WindowShown(L"qChangeNameWndClass"));
    MeetingInfoRecord event;
    event.eventId = L"ev-2";
    event.meetingNumber = kDesignReview;
    event.passcode = L"p&ss";
    meeting->ShowCalendarEvent(event);
    Click(L"detail_btn_start");
    EXPECT_NE(env.Log().ArgsOf("OpenMeetingLink").find(L"/join/81234567890?passcode=p%26ss"), std::wstring::npos);
    event.meetingNumber = 0;
    event.joinLink = L"https://kovrano.test/j/abc";
    event.meetingIdText = L"abc";
    meeting->ShowCalendarEvent(event);
    Click(L"detail_btn_start");
    EXPECT_EQ(env.Log().ArgsOf("MeetingControl.JoinMeetingByLink"), L"abc,https://kovrano.test/j/abc,p&ss");
}

// ---- the panel's own rules ----

TEST_F(MeetingDetailPanesTest, PanelRules) {
    meeting->ShowMeeting(Item(kDesignReview));
    // Buttons 9 and 11 do not exist ("pmi_btn_copy" has no number).
    Pane()->SetButtonVisible(9, false);
    Pane()->SetButtonVisible(11, false);
    EXPECT_TRUE(C(L"pmi_btn_copy")->IsOwnVisible());
    // The status colour: "now" orange, anything else blue, hidden blue.
    Pane()->SetTime(L"9:00 - 10:00", LoadResString(20380), true);
    EXPECT_EQ(Pane()->GetStatusColour(), P::kStatusUrgentColour);
    Pane()->SetTime(L"9:00 - 10:00", L"Starts in 5 minutes", true);
    EXPECT_EQ(Pane()->GetStatusColour(), P::kStatusColour);
    Pane()->SetTime(L"9:00 - 10:00", LoadResString(20380), false);
    EXPECT_EQ(Pane()->GetStatusColour(), P::kStatusColour);
    // The link's text decides the invitation's visibility.
    Pane()->SetInvitationLinkText(20060, false);
    Pane()->SyncInvitationVisibility();
    EXPECT_FALSE(Shown(L"invitation_info"));
    Pane()->SetInvitationLinkText(20234, false);
    Pane()->SyncInvitationVisibility();
    EXPECT_TRUE(Shown(L"invitation_info"));
    // A topic longer than the label's maximum is cut and shows its text as tip.
    std::wstring longTopic;
    for (int i = 0; i < 40; ++i) longTopic += L"Quarterly review of everything ";
    Pane()->SetTopic(longTopic.c_str());
    LayOut();
    LayOut();
    DuiLib::CControlUI* topic = C(L"detail_meeting_topic");
    EXPECT_EQ(topic->GetFixedHeight(true), topic->GetMaxHeight(true));
    EXPECT_EQ(std::wstring(topic->GetToolTip().GetData()), longTopic);
    Pane()->SetTopic(L"Short");
    LayOut();
    LayOut();
    EXPECT_LT(topic->GetFixedHeight(true), topic->GetMaxHeight(true));
    EXPECT_EQ(std::wstring(topic->GetToolTip().GetData()), L"");
}

// ---- recordings ----

class RecordingDetailPaneTest : public MeetingDetailPanesTest {
protected:
    void SetUp() override {
        MeetingDetailPanesTest::SetUp();
        if (HasFatalFailure()) return;
        folder = std::wstring(_wgetenv(L"TEMP")) + L"\\mdetail rec";
        CreateDirectoryW(folder.c_str(), nullptr);
        auto& list = env.App().EditData().recordings;
        list.clear();
        HostSampleData::Recording local;
        local.id = 9001;
        local.topic = L"Design review";
        local.start = 1765540800;
        local.path = L"C:\\users\\Public\\Documents\\missing%20folder";
        list.push_back(local);
        HostSampleData::Recording cloud;
        cloud.id = 0;
        cloud.cloud = 1;
        cloud.cloudId = L"cl-77";
        cloud.topic = L"Launch team stand-up";
        cloud.link = L"https://kovrano.test/rec/cl-77";
        cloud.path = cloud.link;
        list.push_back(cloud);
    }
    IHVRecordingItem* Rec(int i) { return env.App().Meetings().GetRecordingAt(i); }
    // The first recording lives in `folder`, escaped as the service keeps it.
    void UseFolder() {
        Text escaped = folder.c_str();
        escaped.Replace(L" ", L"%20");
        env.App().EditData().recordings[0].path = escaped;
    }
    void Touch(const wchar_t* name) {
        HANDLE file = CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    std::wstring folder;
};

TEST_F(RecordingDetailPaneTest, ALocalRecordingShowsItsFolderAndFourButtons) {
    // An escaped folder that exists, with a media and an audio file.
    UseFolder();
    Touch(L"\\meeting.mp4");
    Touch(L"\\audio.m4a");
    recording->ShowRecording(Rec(0));
    LayOut();
    EXPECT_TRUE(Shown(L"detail_recording_content"));
    EXPECT_EQ(TextOf(L"detail_recording_topic"), L"Design review");
    EXPECT_EQ(TextOf(L"detail_recording_path"), folder);
    EXPECT_EQ(TextOf(L"detail_recording_time"), W(CRecordingDetailController::FormatRecordingTime(1765540800)));
    for (const wchar_t* name : {L"detail_recording_open", L"detail_recording_play", L"detail_recording_play_audio",
                                L"detail_recording_delete"})
        EXPECT_TRUE(Shown(name)) << Cmm::W2UTF8(name).c_str();
    EXPECT_EQ(TextOf(L"detail_recording_play"), W(LoadResString(20061)));
    // Not converted yet and without audio: "Convert", no audio button.
    DeleteFileW((folder + L"\\meeting.mp4").c_str());
    DeleteFileW((folder + L"\\audio.m4a").c_str());
    recording->ShowRecording(Rec(0));
    EXPECT_EQ(TextOf(L"detail_recording_play"), W(LoadResString(20071)));
    EXPECT_FALSE(Shown(L"detail_recording_play_audio"));
}

TEST_F(RecordingDetailPaneTest, TheButtonsReachTheRecordingManager) {
    RecordingShell shell;
    recording->ShowRecording(Rec(0));
    EXPECT_EQ(TextOf(L"detail_recording_path"), L"C:\\users\\Public\\Documents\\missing folder");
    // The folder is missing: the shell is not asked to open it.
    Click(L"detail_recording_open");
    EXPECT_TRUE(shell.calls.empty());
    UseFolder();
    Touch(L"\\audio.m4a");
    recording->ShowRecording(Rec(0));
    Click(L"detail_recording_open");
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|" + folder + L"|");
    Click(L"detail_recording_play_audio");
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[1], L"open|" + folder + L"\\audio.m4a|");
    DeleteFileW((folder + L"\\audio.m4a").c_str());
    Click(L"detail_recording_delete");
    EXPECT_EQ(Calls("MeetingService.DeleteRecording"), 1);
    EXPECT_EQ(env.App().Data().recordings.size(), 1u);
}

TEST_F(RecordingDetailPaneTest, ACloudRecordingOnlyOpensItsLink) {
    RecordingShell shell;
    DuiLib::CAccProxy::EnableAccessibility(true);
    struct Off {
        ~Off() { DuiLib::CAccProxy::EnableAccessibility(false); }
    } off;
    auto role = [this] {
        DuiLib::CAccProxy* proxy = C(L"detail_recording_open")->GetAccProxyObject();
        return proxy ? proxy->GetAccRole() : 0u;
    };
    recording->ShowRecording(Rec(1));
    LayOut();
    EXPECT_TRUE(Shown(L"detail_recording_open"));
    EXPECT_FALSE(Shown(L"detail_recording_play"));
    EXPECT_FALSE(Shown(L"detail_recording_play_audio"));
    EXPECT_FALSE(Shown(L"detail_recording_delete"));
    EXPECT_EQ(role(), 0x1Eu);  // a link
    Click(L"detail_recording_open");
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|https://kovrano.test/rec/cl-77|");
    // Back to a local one: a push button again.
    recording->ShowRecording(Rec(0));
    EXPECT_EQ(role(), 0x2Bu);
}

TEST_F(RecordingDetailPaneTest, NullRecordsAndSignOut) {
    recording->ShowRecording(Rec(0));
    recording->ShowRecording(nullptr);
    EXPECT_EQ(recording->GetRecordingKey(), 9001);
    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);
    EXPECT_EQ(recording->GetRecordingKey(), -1);
    EXPECT_TRUE(Shown(L"detail_no_recording"));
    EXPECT_FALSE(Shown(L"detail_recording_content"));
    // Nothing is shown: the buttons do nothing.
    recording->OnPlayClicked();
    recording->OnDeleteClicked();
    EXPECT_EQ(Calls("MeetingService.DeleteRecording"), 0);
}

}  // namespace detailpanes
