// The toasts as real windows in the started module: the stack in the
// corner of the work area, the clear-all button, updates in place, closing
// by timer, click and notification, reminders counting down, and the
// limits of the list.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CAccProxy.h"
#include "Cmm/CmmClock.h"
#include "Cmm/CmmPolicy.h"
#include "StartedModule.h"
#include "TestWaits.h"
#include "chat/services/ChatPayloads.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notify/CClearAllToasterWindow.h"
#include "notify/CToasterManager.h"
#include "notify/CToasterWindowEx.h"
#include "navigation/TabNavigation.h"
#include "services/PolicyIds.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using W = Cmm::CStringT<wchar_t>;

std::string N(const W& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i] < 128 ? text[i] : '?');
    return out;
}

ToastRequest Message(int n, int kind = 1) {
    ToastRequest r;
    r.key = (L"sender" + std::to_wstring(n) + L"@chat.kovrano.test").c_str();
    r.name = (L"Sender " + std::to_wstring(n)).c_str();
    r.text = (L"text " + std::to_wstring(n)).c_str();
    r.sessionId = r.key;
    r.messageId = L"m1";
    r.kind = kind;
    return r;
}

std::string Announced() {
    CPTAccNotifyWnd* announcer = GetAnnouncerHolder().window;
    return announcer && announcer->GetAlertLabel() ? N(announcer->GetAlertLabel()->GetText().GetData()) : "";
}

bool Navigable(HWND window) {
    const std::vector<HWND>& list = GetNavigablePopupList();
    return std::find(list.begin(), list.end(), window) != list.end();
}

// The notices a toast's click sends on (178: the tray icon is reset).
class ClickNotices : public INotifcationHandler {
public:
    ClickNotices() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::TrayIconReset, this); }
    ~ClickNotices() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode, UINT_PTR, INT_PTR) override { ++resets; }
    int resets = 0;
};

RECT Rect(CToasterWindowEx* toast) {
    RECT r = {};
    ::GetWindowRect(toast->GetHWND(), &r);
    return r;
}

class Toasts : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        Cmm::RemovePolicyValueFromMemory(PolicyId::ToastsStay);
        Cmm::RemovePolicyValueFromMemory(PolicyId::ToastPreview);
        Manager().DestroyAll();
        vqtest::Pump();
    }
    void TearDown() override {
        Manager().DestroyAll();
        vqtest::Pump();
        Cmm::RemovePolicyValueFromMemory(PolicyId::ToastsStay);
        StartedModule::TearDown();
    }
    CToasterManager& Manager() { return GetToasterList(); }
    CToasterWindowEx* At(size_t i) { return Manager().ToastWindows().at(i); }
    void Close(CToasterWindowEx* toast) {
        ::SendMessageW(toast->GetHWND(), WM_CLOSE, 0, 0);
        vqtest::Pump();
    }
};

TEST_F(Toasts, SevenStackSixTenPixelsApartAndTheSeventhShowsWhenOneCloses) {
    for (int i = 0; i < 7; ++i) ShowToaster(Manager(), Message(i));
    // The seventh is listed and waits without a window.
    ASSERT_EQ(Manager().ToastWindows().size(), 6u);
    ASSERT_EQ(Manager().Toasts().size(), 7u);
    EXPECT_EQ(N(Manager().Toasts().back().key), N(Message(6).key));
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(::IsWindowVisible(At(i)->GetHWND())) << i;
    // The newest of the six at the bottom, 15 px from the right edge.
    EXPECT_EQ(Rect(At(5)).bottom, work.bottom);
    EXPECT_EQ(Rect(At(5)).right, work.right - 15);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Rect(At(i)).bottom, Rect(At(i + 1)).top - 10) << i;
    // The clear-all button sits just above the topmost toast.
    ASSERT_NE(Manager().GetClearAllWindow(), nullptr);
    RECT clear = {};
    ::GetWindowRect(Manager().GetClearAllWindow()->GetHWND(), &clear);
    EXPECT_EQ(clear.bottom, Rect(At(0)).top - 10);
    EXPECT_EQ(clear.right - clear.left, 26);

    Close(At(2));
    ASSERT_EQ(Manager().ToastWindows().size(), 6u);
    EXPECT_EQ(Manager().Toasts().size(), 6u);
    CToasterWindowEx* seventh = At(5);
    EXPECT_EQ(N(seventh->Request().key), N(Message(6).key));
    EXPECT_EQ(N(seventh->NameText()), "Sender 6");
    EXPECT_TRUE(seventh->IsAutoClose());
    EXPECT_TRUE(::IsWindowVisible(seventh->GetHWND()));
    EXPECT_EQ(Rect(seventh).bottom, work.bottom);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Rect(At(i)).bottom, Rect(At(i + 1)).top - 10) << i;
    // A toast moved by someone else goes back at the next layout.
    ::SetWindowPos(At(0)->GetHWND(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutToasters(Manager(), true);
    EXPECT_EQ(Rect(At(0)).bottom, Rect(At(1)).top - 10);
}

TEST_F(Toasts, AToastWaitingClosesWhenItsWindowWouldHaveAndAnUpdateStartsItsEightSecondsOver) {
    Cmm::ManualClock clock;
    Cmm::ScopedClock useClock(&clock);
    for (int i = 0; i < 6; ++i) ShowToaster(Manager(), Message(i));
    clock.Advance(1000);
    ShowToaster(Manager(), Message(6));
    ShowToaster(Manager(), Message(7));
    clock.Advance(5000);
    ToastRequest again = Message(7);
    again.name = L"Sender 7 again";
    ShowToaster(Manager(), again);
    EXPECT_EQ(Manager().Toasts().size(), 8u);
    EXPECT_EQ(Manager().ToastWindows().size(), 6u);
    // Eight seconds after its arrival the first one waiting is gone unseen.
    clock.Advance(3000);
    ASSERT_EQ(Manager().Toasts().size(), 7u);
    EXPECT_EQ(N(Manager().Toasts().back().name), "Sender 7 again");
    Close(At(0));
    ASSERT_EQ(Manager().ToastWindows().size(), 6u);
    EXPECT_EQ(Manager().Toasts().size(), 6u);
    CToasterWindowEx* shown = At(5);
    EXPECT_EQ(N(shown->NameText()), "Sender 7 again");
    EXPECT_TRUE(::IsWindowVisible(shown->GetHWND()));
    // Its close counts from the update: a tick a second early waits for it.
    clock.Advance(4000);
    ::SendMessageW(shown->GetHWND(), WM_TIMER, CToasterWindowEx::kCloseTimer, 0);
    vqtest::Pump();
    ASSERT_EQ(Manager().ToastWindows().size(), 6u);
    clock.Advance(1000);
    ::SendMessageW(shown->GetHWND(), WM_TIMER, CToasterWindowEx::kCloseTimer, 0);
    vqtest::Pump();
    EXPECT_EQ(Manager().ToastWindows().size(), 5u);
    // With policy 230 a toast waiting stays.
    Cmm::SetBooleanPolicyValueInMemory(PolicyId::ToastsStay, true);
    for (int i = 10; i < 12; ++i) ShowToaster(Manager(), Message(i));
    clock.Advance(60000);
    ASSERT_EQ(Manager().Toasts().size(), 7u);
    Close(At(0));
    EXPECT_EQ(N(At(5)->Request().key), N(Message(11).key));
    EXPECT_FALSE(At(5)->IsAutoClose());
}

TEST_F(Toasts, EveryCloseOfTheManagerReachesTheToastsWaiting) {
    struct Case {
        const char* name;
        void (*close)(CToasterManager& manager);
        const char* left;  // the keys still waiting
    } cases[] = {
        {"by sender", [](CToasterManager& m) { m.CloseByKey(L"SENDER7@chat.kovrano.test"); },
         "r-7 sender8@chat.kovrano.test "},
        {"reminders", [](CToasterManager& m) { m.CloseReminderToasts(); },
         "sender7@chat.kovrano.test sender8@chat.kovrano.test "},
        {"reminder by key", [](CToasterManager& m) { m.CloseToastByReminderKey(L"R-7"); },
         "sender7@chat.kovrano.test sender8@chat.kovrano.test "},
        {"clear all", [](CToasterManager& m) { m.OnClearAllClicked(); }, ""},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 6; ++i) ShowToaster(Manager(), Message(i));
        ShowToaster(Manager(), Message(7));
        MeetingReminderRecord reminder;
        reminder.key = L"r-7";
        reminder.topic = L"Design review";
        ShowMeetingReminder(Manager(), reminder);
        ShowToaster(Manager(), Message(8));
        ASSERT_EQ(Manager().Toasts().size(), 9u) << c.name;
        c.close(Manager());
        vqtest::Pump();
        std::string left;
        const std::vector<ToastRequest> toasts = Manager().Toasts();
        for (size_t i = Manager().ToastWindows().size(); i < toasts.size(); ++i) left += N(toasts[i].key) + " ";
        EXPECT_EQ(left, c.left) << c.name;
        Manager().DestroyAll();
        vqtest::Pump();
        EXPECT_TRUE(Manager().Toasts().empty()) << c.name;
    }
}

TEST_F(Toasts, AReminderWaitingCountsItsMinutesAndShowsWhereItHasCome) {
    Cmm::ManualClock clock;
    Cmm::ScopedClock useClock(&clock);
    for (int i = 0; i < 6; ++i) ShowToaster(Manager(), Message(i));
    MeetingReminderRecord record;
    record.key = L"reminder-1";
    record.topic = L"Design review";
    record.minutes = 3;
    ShowMeetingReminder(Manager(), record);
    ASSERT_EQ(Manager().Toasts().size(), 7u);
    clock.Advance(90000);
    Close(At(0));
    CToasterWindowEx* reminder = At(5);
    ASSERT_EQ(reminder->Kind(), 7);
    EXPECT_FALSE(reminder->IsAutoClose());
    EXPECT_EQ(N(reminder->InfoText()), "Starts in 2 minutes");
    reminder->OnTimerTick(CToasterWindowEx::kMinuteTimer);
    EXPECT_EQ(N(reminder->InfoText()), "Starts in 1 minute");
}

TEST_F(Toasts, ClearAllExistsExactlyWhileTwoOrMoreShowAndItsClickClearsAll) {
    ShowToaster(Manager(), Message(1));
    EXPECT_EQ(Manager().GetClearAllWindow(), nullptr);
    ShowToaster(Manager(), Message(2));
    ASSERT_NE(Manager().GetClearAllWindow(), nullptr);
    HWND clear = Manager().GetClearAllWindow()->GetHWND();
    EXPECT_TRUE(::IsWindowVisible(clear));
    Close(At(0));
    EXPECT_EQ(Manager().GetClearAllWindow(), nullptr);
    EXPECT_FALSE(::IsWindow(clear));

    ShowToaster(Manager(), Message(3));
    ShowToaster(Manager(), Message(4));
    ASSERT_NE(Manager().GetClearAllWindow(), nullptr);
    // The button's click, as its window reports it: the window closes
    // itself later, not inside its own click.
    Manager().OnClearAllClicked();
    EXPECT_TRUE(Manager().ToastWindows().empty());
    vqtest::Pump();
    EXPECT_EQ(Manager().GetClearAllWindow(), nullptr);
}

TEST_F(Toasts, ASecondMessageUpdatesInPlaceAndTextMessagesMatchOnTheSender) {
    ShowToaster(Manager(), Message(1));
    ShowToaster(Manager(), Message(2));
    const RECT before = Rect(At(0));
    ToastRequest again = Message(1);
    again.name = L"Sender 1 again";
    ShowToaster(Manager(), again);
    ASSERT_EQ(Manager().ToastWindows().size(), 2u);
    EXPECT_EQ(N(At(0)->NameText()), "Sender 1 again");
    EXPECT_EQ(Rect(At(0)).top, before.top);

    // Text messages carry no session id: one toast per sender.
    struct Case {
        const wchar_t* sender;
        size_t toasts;
    } cases[] = {{L"+1 555 0100", 3}, {L"+1 555 0100", 3}, {L"+1 555 0199", 4}};
    for (const Case& c : cases) {
        ToastRequest sms;
        sms.key = c.sender;
        sms.name = c.sender;
        sms.text = L"Call me back";
        sms.kind = 2;
        ShowToaster(Manager(), sms);
        EXPECT_EQ(Manager().ToastWindows().size(), c.toasts) << N(c.sender);
    }
}

TEST_F(Toasts, ChatToastsCloseAfterEightSecondsUnlessPolicy230KeepsThem) {
    ShowToaster(Manager(), Message(1));
    EXPECT_TRUE(At(0)->IsAutoClose());
    ::SendMessageW(At(0)->GetHWND(), WM_TIMER, CToasterWindowEx::kCloseTimer, 0);
    vqtest::Pump();
    EXPECT_TRUE(Manager().ToastWindows().empty());

    Cmm::SetBooleanPolicyValueInMemory(PolicyId::ToastsStay, true);
    ShowToaster(Manager(), Message(2));
    EXPECT_FALSE(At(0)->IsAutoClose());
    // A session activity never closes by itself.
    Cmm::RemovePolicyValueFromMemory(PolicyId::ToastsStay);
    ShowToaster(Manager(), Message(3, 3));
    EXPECT_FALSE(At(1)->IsAutoClose());
}

TEST_F(Toasts, ANewMessageStartsTheEightSecondsOverWithoutANewTimer) {
    Cmm::ManualClock clock;
    Cmm::ScopedClock useClock(&clock);
    ShowToaster(Manager(), Message(1));
    ASSERT_TRUE(At(0)->IsAutoClose());
    clock.Advance(5000);
    ShowToaster(Manager(), Message(1));
    // The tick of the first eight seconds finds three still to wait.
    clock.Advance(3000);
    ::SendMessageW(At(0)->GetHWND(), WM_TIMER, CToasterWindowEx::kCloseTimer, 0);
    vqtest::Pump();
    ASSERT_EQ(Manager().ToastWindows().size(), 1u);
    clock.Advance(5000);
    ::SendMessageW(At(0)->GetHWND(), WM_TIMER, CToasterWindowEx::kCloseTimer, 0);
    vqtest::Pump();
    EXPECT_TRUE(Manager().ToastWindows().empty());
}

TEST_F(Toasts, NotificationsCloseTheToastOfTheirSessionOnly) {
    const W other = L"someone.else@chat.kovrano.test";
    struct Case {
        const char* name;
        void (*send)(const W& session);
    } cases[] = {
        {"43 read elsewhere", [](const W& s) { SendRecordAt<NotifyCode::UnreadChanged>(&s, 0); }},
        {"112 session removed",
         [](const W& s) {
             SessionNoticeRecord r;
             r.first = s;
             SendRecord<NotifyCode::SessionRemoved>(r);
         }},
        {"121 group ended",
         [](const W& s) {
             GroupActionRecord r;
             r.first = s;
             SendRecord<NotifyCode::GroupEnded>(r);
         }},
        {"149 history cleared", [](const W& s) { SendRecordAt<NotifyCode::HistoryCleared>(&s, 0); }},
    };
    // Shown, and waiting behind six others without a window.
    for (int others : {0, 6}) {
        for (const Case& c : cases) {
            for (int i = 0; i < others; ++i) ShowToaster(Manager(), Message(10 + i));
            ShowToaster(Manager(), Message(1));
            c.send(other);
            vqtest::Pump();
            EXPECT_EQ(Manager().Toasts().size(), others + 1u) << c.name << others;
            c.send(Message(1).sessionId);
            vqtest::Pump();
            const std::vector<ToastRequest> toasts = Manager().Toasts();
            EXPECT_EQ(toasts.size(), size_t(others)) << c.name << others;
            for (const ToastRequest& toast : toasts) EXPECT_NE(N(toast.key), N(Message(1).key)) << c.name;
            Manager().DestroyAll();
            vqtest::Pump();
        }
    }
}

TEST_F(Toasts, AReminderCountsDownAMinuteAtATimeAndThenStays) {
    MeetingReminderRecord record;
    record.key = L"reminder-1";
    record.topic = L"Design review";
    record.minutes = 3;
    ShowMeetingReminder(Manager(), record);
    ASSERT_EQ(Manager().ToastWindows().size(), 1u);
    CToasterWindowEx* toast = At(0);
    EXPECT_EQ(toast->Kind(), 7);
    EXPECT_FALSE(toast->IsAutoClose());
    EXPECT_EQ(N(toast->NameText()), "Design review");
    DuiLib::CAccProxy::EnableAccessibility(true);
    toast->FillReminder(false);
    DuiLib::CAccProxy::EnableAccessibility(false);
    EXPECT_EQ(Announced(), "Design review,Starts in 3 minutes," + N(LoadResString(4058)));
    const char* expected[] = {"Starts in 3 minutes", "Starts in 2 minutes", "Starts in 1 minute", "Starting now",
                              "Starting now"};
    for (const char* text : expected) {
        EXPECT_EQ(N(toast->InfoText()), text);
        toast->OnTimerTick(CToasterWindowEx::kMinuteTimer);
    }
    // The same key refreshes it; action 1 through the chat closes it.
    record.minutes = 5;
    ShowMeetingReminder(Manager(), record);
    ASSERT_EQ(Manager().ToastWindows().size(), 1u);
    EXPECT_EQ(N(toast->InfoText()), "Starts in 5 minutes");
    Manager().CloseToastByReminderKey(L"REMINDER-1");
    vqtest::Pump();
    EXPECT_TRUE(Manager().ToastWindows().empty());
    // Through the request entry a reminder needs reminders to be on.
    ShowToaster(Manager(), Message(1, 7));
    EXPECT_TRUE(Manager().ToastWindows().empty());
}

TEST_F(Toasts, TheNextToastTakesTheWindowKeptReadyAndTheStackMakesAnotherAfterIt) {
    EXPECT_EQ(Manager().Spare(), nullptr);
    ShowToaster(Manager(), Message(1));
    // Made once the posted messages are handled, hidden and outside the list.
    EXPECT_EQ(Manager().Spare(), nullptr);
    vqtest::Pump();
    CToasterWindowEx* spare = Manager().Spare();
    ASSERT_NE(spare, nullptr);
    HWND ready = spare->GetHWND();
    EXPECT_TRUE(::IsWindow(ready));
    EXPECT_FALSE(::IsWindowVisible(ready));
    EXPECT_EQ(Manager().ToastWindows().size(), 1u);
    // A notice naming no session leaves the empty window alone.
    W empty;
    SendRecordAt<NotifyCode::HistoryCleared>(&empty, 0);
    vqtest::Pump();
    ASSERT_EQ(Manager().Spare(), spare);

    ShowToaster(Manager(), Message(2));
    ASSERT_EQ(Manager().ToastWindows().size(), 2u);
    EXPECT_EQ(At(1)->GetHWND(), ready);
    EXPECT_TRUE(::IsWindowVisible(ready));
    EXPECT_EQ(N(At(1)->Request().key), "sender2@chat.kovrano.test");
    EXPECT_EQ(N(At(1)->NameText()), "Sender 2");
    EXPECT_EQ(Rect(At(0)).bottom, Rect(At(1)).top - 10);
    EXPECT_EQ(Manager().Spare(), nullptr);
    vqtest::Pump();
    ASSERT_NE(Manager().Spare(), nullptr);
    EXPECT_NE(Manager().Spare()->GetHWND(), ready);

    // A reminder takes it too.
    MeetingReminderRecord reminder;
    reminder.key = L"r";
    reminder.topic = L"Design review";
    reminder.minutes = 3;
    HWND second = Manager().Spare()->GetHWND();
    Manager().SetReminderEnabled(true);
    ShowMeetingReminder(Manager(), reminder);
    Manager().SetReminderEnabled(false);
    ASSERT_EQ(Manager().ToastWindows().size(), 3u);
    EXPECT_EQ(At(2)->GetHWND(), second);
    EXPECT_EQ(At(2)->Kind(), 7);
    vqtest::Pump();

    // A ready window closed by someone else is forgotten; DestroyAll
    // destroys the ready one with the toasts.
    ASSERT_NE(Manager().Spare(), nullptr);
    ::SendMessageW(Manager().Spare()->GetHWND(), WM_CLOSE, 0, 0);
    EXPECT_EQ(Manager().Spare(), nullptr);
    EXPECT_EQ(Manager().ToastWindows().size(), 3u);
    Manager().PrepareSpare();
    ASSERT_NE(Manager().Spare(), nullptr);
    HWND last = Manager().Spare()->GetHWND();
    Manager().DestroyAll();
    EXPECT_EQ(Manager().Spare(), nullptr);
    EXPECT_FALSE(::IsWindow(last));
    EXPECT_TRUE(Manager().ToastWindows().empty());
}

TEST_F(Toasts, AnEmptySenderAndAFiftyFirstToastAreDropped) {
    ToastRequest empty = Message(1);
    empty.key = L"";
    ShowToaster(Manager(), empty);
    EXPECT_TRUE(Manager().ToastWindows().empty());
    for (int i = 0; i < 51; ++i) ShowToaster(Manager(), Message(i));
    ASSERT_EQ(Manager().Toasts().size(), CToasterManager::kMaxToasts);
    EXPECT_EQ(N(Manager().Toasts().back().key), N(Message(49).key));
    ASSERT_EQ(Manager().ToastWindows().size(), CToasterManager::kMaxShown);
    for (CToasterWindowEx* toast : Manager().ToastWindows()) EXPECT_TRUE(::IsWindowVisible(toast->GetHWND()));
}

TEST_F(Toasts, AToastClosedInItsOwnClickOrDestroyedUnderTheManagerLeavesTheListSound) {
    for (int i = 0; i < 3; ++i) ShowToaster(Manager(), Message(i));
    // The close button's click posts the close: the toast is gone after it.
    At(0)->OnButtonClick(L"btn_close");
    EXPECT_EQ(Manager().ToastWindows().size(), 3u);
    vqtest::Pump();
    EXPECT_EQ(Manager().ToastWindows().size(), 2u);
    // A window destroyed without its close leaves the list on the way.
    HWND gone = At(0)->GetHWND();
    ::DestroyWindow(gone);
    EXPECT_EQ(Manager().ToastWindows().size(), 1u);
    // Walks that close toasts go over a copy: every reminder closes.
    MeetingReminderRecord a, b;
    a.key = L"a";
    b.key = L"b";
    ShowMeetingReminder(Manager(), a);
    ShowMeetingReminder(Manager(), b);
    Manager().CloseReminderToasts();
    vqtest::Pump();
    ASSERT_EQ(Manager().ToastWindows().size(), 1u);
    EXPECT_EQ(At(0)->Kind(), 1);
}

TEST_F(Toasts, LongNamesStayWithinTheirRowAndTheCloseButtonIsANamedPicture) {
    struct Case {
        const char* name;
        int kind;
        bool keyShown;
    } cases[] = {{"message", 1, false}, {"missed call", 6, true}};
    DuiLib::CAccProxy::EnableAccessibility(true);
    for (const Case& c : cases) {
        ToastRequest r = Message(1, c.kind);
        r.name = std::wstring(300, L'W').c_str();
        ShowToaster(Manager(), r);
        ASSERT_EQ(Manager().ToastWindows().size(), 1u) << c.name;
        CToasterWindowEx* toast = At(0);
        vqtest::Pump();
        DuiLib::CPaintManagerUI* m = toast->GetPaintManager();
        const RECT row = m->FindControl(L"panel_name")->GetPos();
        const RECT left = m->FindControl(L"lb_left_name")->GetPos();
        EXPECT_GT(left.right - left.left, 0) << c.name;
        EXPECT_LE(left.right, row.right) << c.name;
        DuiLib::CControlUI* key = m->FindControl(L"lb_key_name");
        EXPECT_EQ(key->IsVisible(), c.keyShown) << c.name;
        if (c.keyShown) {
            const RECT k = key->GetPos();
            EXPECT_EQ(k.right - k.left, key->GetFixedWidth(true)) << c.name;
            EXPECT_LE(k.right, row.right) << c.name;
        }
        // A short name takes its own width again.
        ToastRequest shorter = r;
        shorter.name = L"Al";
        ShowToaster(Manager(), shorter);
        vqtest::Pump();
        const RECT small = m->FindControl(L"lb_left_name")->GetPos();
        EXPECT_LT(small.right - small.left, (row.right - row.left) / 2) << c.name;
        DuiLib::CControlUI* close = m->FindControl(L"btn_close");
        EXPECT_TRUE(close->GetText().IsEmpty()) << c.name;
        ASSERT_NE(close->GetAccProxyObject(), nullptr);
        EXPECT_EQ(std::wstring(close->GetAccProxyObject()->GetAccFullName().GetData()),
                  LoadResString(15277).c_str())
            << c.name;
        Manager().DestroyAll();
        vqtest::Pump();
    }
    DuiLib::CAccProxy::EnableAccessibility(false);
}

TEST_F(Toasts, ToastsAndTheClearAllButtonJoinTheKeyboardsPopUpsWhileTheyLive) {
    ShowToaster(Manager(), Message(1));
    ShowToaster(Manager(), Message(2));
    ASSERT_NE(Manager().GetClearAllWindow(), nullptr);
    HWND toast = At(0)->GetHWND();
    HWND clearAll = Manager().GetClearAllWindow()->GetHWND();
    EXPECT_TRUE(Navigable(toast));
    EXPECT_TRUE(Navigable(clearAll));
    Close(At(0));
    EXPECT_FALSE(Navigable(toast));
    EXPECT_FALSE(Navigable(clearAll));
}

TEST_F(Toasts, ASessionActivityToastClosesForAnotherToastOfItsSenderOnly) {
    ShowToaster(Manager(), Message(1, 3));
    ShowToaster(Manager(), Message(2));
    ASSERT_EQ(Manager().ToastWindows().size(), 2u);
    CToasterWindowEx* activity = At(0);
    CToasterWindowEx* other = At(1);
    ASSERT_EQ(activity->Kind(), 3);
    W id = Message(1).key;
    // A tip's notice for the same id (or one naming no sender) is not a toast's.
    SendRecordsAt<NotifyCode::SenderNoticeClosed>(&id, nullptr);
    vqtest::Pump();
    EXPECT_EQ(Manager().ToastWindows().size(), 2u);
    // Itself as the sender changes nothing either; another toast closes it.
    SendRecordsAt<NotifyCode::SenderNoticeClosed>(&id, activity);
    vqtest::Pump();
    EXPECT_EQ(Manager().ToastWindows().size(), 2u);
    SendRecordsAt<NotifyCode::SenderNoticeClosed>(&id, other);
    vqtest::Pump();
    ASSERT_EQ(Manager().ToastWindows().size(), 1u);
    EXPECT_EQ(At(0), other);

    // The same for one waiting without a window behind six shown.
    for (int i = 10; i < 15; ++i) ShowToaster(Manager(), Message(i));
    ShowToaster(Manager(), Message(1, 3));
    ASSERT_EQ(Manager().Toasts().size(), 7u);
    SendRecordsAt<NotifyCode::SenderNoticeClosed>(&id, nullptr);
    vqtest::Pump();
    EXPECT_EQ(Manager().Toasts().size(), 7u);
    SendRecordsAt<NotifyCode::SenderNoticeClosed>(&id, other);
    vqtest::Pump();
    ASSERT_EQ(Manager().Toasts().size(), 6u);
    for (const ToastRequest& toast : Manager().Toasts()) EXPECT_NE(toast.kind, 3);
}

TEST_F(Toasts, AClickOnAMessageToastOfASessionTheMessengerHoldsBackOpensNothing) {
    const W session = L"held.back@chat.kovrano.test";
    ns_qumo_messager::qSessionInfo record;
    record.id = record.name = session;
    env.App().EditData().sessions.push_back(record);
    for (bool held : {false, true}) {
        env.App().EditData().sessions.back().suppressOpen = held ? 1 : 0;
        ToastRequest r = Message(1);
        r.key = r.sessionId = session;
        ShowToaster(Manager(), r);
        ASSERT_EQ(Manager().ToastWindows().size(), 1u);
        ClickNotices notices;
        At(0)->OnBodyClick();
        vqtest::Pump();
        EXPECT_TRUE(Manager().ToastWindows().empty()) << held;
        EXPECT_EQ(notices.resets, held ? 0 : 1) << held;
    }
}

}  // namespace
