// Incoming meeting calls end to end in the started module: the host's
// call events, the call windows and their buttons, the ring and its
// restart, the headset's buttons, and calls the host should not send.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "StartedModule.h"
#include "TestWaits.h"
#include "host/HostConfMgr.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notify/CCallingWindowEx.h"
#include "notify/CToasterManager.h"
#include "notify/CToasterWindowEx.h"
#include "notify/InComingCallMgr.h"

namespace {

using W = Cmm::CStringT<wchar_t>;

std::string Narrow(const W& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i] < 128 ? text[i] : '?');
    return out;
}

IncomingCallRecord Call(int64_t number, const wchar_t* caller = L"ben.ortiz@chat.kovrano.test",
                        const wchar_t* name = L"Ben Ortiz") {
    IncomingCallRecord call;
    call.callerId = caller;
    call.callerName = name;
    call.meetingNumber = number;
    call.topic.key = (L"topic-" + std::to_wstring(number)).c_str();
    call.topic.topic = L"Design review";
    call.topic.count = 4;
    return call;
}

// The call notices the windows send, as "63 <number>" or "64 <number> missed <flag>".
class Heard : public INotifcationHandler {
public:
    Heard() {
        for (NotifyCode code : {NotifyCode::IncomingCallAccepted, NotifyCode::IncomingCallDeclined,
                                NotifyCode::IncomingCallFinished})
            CNotificationCenter::GetInstance().Subscribe(code, this);
    }
    ~Heard() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override {
        const IncomingCallNotice* notice = code == NotifyCode::IncomingCallAccepted
                                               ? ReadRecord<NotifyCode::IncomingCallAccepted>(data, value)
                                               : reinterpret_cast<const IncomingCallNotice*>(value);
        if (!notice) return;
        std::string line = std::to_string(static_cast<int>(code)) + " " + std::to_string(notice->meetingNumber);
        if (code == NotifyCode::IncomingCallDeclined) line += " missed " + std::to_string(notice->missed);
        seen.push_back(line);
    }
    std::vector<std::string> seen;
};

class IncomingCalls : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        GetToasterList().DestroyAll();
        vqtest::Pump();
        // The main UI object of the previous test's module empties the
        // notification centre when it goes, which can be after this module
        // started: the manager subscribes again (repeats are ignored).
        ASSERT_NE(GetInComingCallMgr(), nullptr);
        GetInComingCallMgr()->RegisterNotifications();
        env.Log().Clear();
    }
    void TearDown() override {
        GetToasterList().DestroyAll();
        vqtest::Pump();
        StartedModule::TearDown();
    }
    InComingCallMgr& Calls() { return *GetInComingCallMgr(); }
    void Ring(const IncomingCallRecord& call) {
        SendRecord<NotifyCode::IncomingCallArrived>(call);
        vqtest::Pump();
    }
    CCallingWindowEx* Window(int64_t number) { return GetToasterList().FindCallWindow(number); }
    int Logged(const char* name) { return env.Log().Count(name); }
    std::string Args(const char* name, int nth = 0) { return Narrow(W(env.Log().ArgsOf(name, nth).c_str())); }
};

TEST_F(IncomingCalls, OfTwoRingingCallsOneIsAcceptedAndTheOtherDeclinedThroughTheHost) {
    Heard heard;
    Ring(Call(111));
    Ring(Call(222, L"chen.wei@chat.kovrano.test", L"Chen Wei"));
    ASSERT_NE(Window(111), nullptr);
    ASSERT_NE(Window(222), nullptr);
    EXPECT_TRUE(::IsWindowVisible(Window(111)->GetHWND()));
    EXPECT_EQ(Narrow(Window(111)->NamesText()), "Ben Ortiz");
    EXPECT_EQ(Narrow(Window(111)->InfoText()), "is inviting you to Design review (4 invited)");
    EXPECT_EQ(Narrow(Window(111)->AcceptText()), "Join");
    EXPECT_TRUE(Calls().IsRinging());
    EXPECT_EQ(Logged("ConfMgr.IncomingCall.PlayRingSound"), 1);
    // The two windows form one block centred on the screen.
    RECT a = {}, b = {};
    ::GetWindowRect(Window(111)->GetHWND(), &a);
    ::GetWindowRect(Window(222)->GetHWND(), &b);
    EXPECT_EQ(a.bottom, b.top);
    EXPECT_EQ(a.left, b.left);

    Window(111)->OnAccept();
    vqtest::Pump();
    EXPECT_EQ(Logged("AcceptMeetingCall"), 1);
    EXPECT_EQ(Args("AcceptMeetingCall").substr(0, 4), "111,");
    ASSERT_EQ(Logged("DeclineMeetingCall"), 1);
    EXPECT_EQ(Args("DeclineMeetingCall").substr(0, 4), "222,");
    EXPECT_EQ(Args("ReportIncomingCallEvent"), "0,");
    EXPECT_FALSE(Calls().HasCalls());
    EXPECT_FALSE(Calls().IsRinging());
    EXPECT_TRUE(GetToasterList().CallWindows().empty());
    // The other window closed on the accept's 67 with a plain decline.
    EXPECT_EQ(heard.seen, (std::vector<std::string>{"63 111", "64 222 missed 0"}));
}

TEST_F(IncomingCalls, NoAnswerWithinAMinuteDeclinesWithTheMissedFlag) {
    Heard heard;
    Ring(Call(333));
    ASSERT_NE(Window(333), nullptr);
    ::SendMessageW(Window(333)->GetHWND(), WM_TIMER, CCallingWindowEx::kRingTimer, 0);
    vqtest::Pump();
    EXPECT_EQ(heard.seen, (std::vector<std::string>{"64 333 missed 1"}));
    EXPECT_EQ(Logged("DeclineMeetingCall"), 1);
    EXPECT_EQ(Logged("Messenger.DeclineMeetingCall"), 1);
    EXPECT_FALSE(Calls().HasCalls());
    EXPECT_EQ(Window(333), nullptr);
}

TEST_F(IncomingCalls, TheRingStartsAgainOnTheNextTickAfterItEnds) {
    Ring(Call(444));
    const int first = Calls().RingSoundId();
    ASSERT_NE(first, -1);
    Calls().OnTimer(nullptr, WM_TIMER, 0, 0);
    EXPECT_EQ(Logged("ConfMgr.IncomingCall.PlayRingSound"), 1);
    ASSERT_TRUE(env.Conf().FinishRingSound());
    Calls().OnTimer(nullptr, WM_TIMER, 0, 0);
    EXPECT_EQ(Logged("ConfMgr.IncomingCall.PlayRingSound"), 2);
    EXPECT_NE(Calls().RingSoundId(), first);
    // Another sound's end does not restart it.
    Calls().OnSoundState(0, 1, 12345);
    Calls().OnTimer(nullptr, WM_TIMER, 0, 0);
    EXPECT_EQ(Logged("ConfMgr.IncomingCall.PlayRingSound"), 2);
}

TEST_F(IncomingCalls, TheHeadsetsButtonsAcceptAndDecline) {
    Heard heard;
    Ring(Call(555));
    CNotificationCenter::GetInstance().Send(NotifyCode::DeviceAdded, 0, 0);
    vqtest::Pump();
    EXPECT_EQ(Args("SetDeviceCallState"), "1");
    // The call this run rang: none left by an earlier test's module (whose
    // manager listed its own calls) is accepted or declined.
    ASSERT_EQ(Logged("AcceptMeetingCall"), 1);
    EXPECT_EQ(Args("AcceptMeetingCall").substr(0, 4), "555,");
    EXPECT_EQ(Logged("DeclineMeetingCall"), 0);
    // No call ringing, in a meeting that is joining: the headset's decline
    // goes to the host.
    env.App().Script().inMeeting = 2;
    CNotificationCenter::GetInstance().Send(NotifyCode::DeviceRemoved, 0, 0);
    EXPECT_EQ(Args("SetDeviceCallState", 1), "2");
    Ring(Call(556));
    CNotificationCenter::GetInstance().Send(NotifyCode::DeviceRemoved, 0, 0);
    vqtest::Pump();
    EXPECT_EQ(heard.seen.back(), "64 556 missed 0");
    // Only the call ringing is declined: the one accepted before stays so.
    ASSERT_EQ(Logged("DeclineMeetingCall"), 1);
    EXPECT_EQ(Args("DeclineMeetingCall").substr(0, 4), "556,");
    EXPECT_EQ(Logged("AcceptMeetingCall"), 1);
    EXPECT_FALSE(Calls().HasCalls());
}

TEST_F(IncomingCalls, AcceptingDuringAnotherMeetingAsksToLeaveItAndAcceptsAnyway) {
    env.App().Script().inMeeting = 1;
    env.App().Script().meetingNumber = 999;
    env.App().Script().leaveAgrees = 0;
    Ring(Call(666));
    ASSERT_NE(Window(666), nullptr);
    EXPECT_EQ(Narrow(Window(666)->InfoText()), "Accepting will end your current meeting");
    EXPECT_EQ(Narrow(Window(666)->AcceptText()), "End & Accept");
    Window(666)->OnAccept();
    vqtest::Pump();
    EXPECT_EQ(Args("RequestLeaveMeeting"), ",0");
    EXPECT_EQ(Logged("AcceptMeetingCall"), 1);

    // A meeting that may not be left is not asked to end.
    env.App().Script().leaveBlocked = 1;
    env.Log().Clear();
    Ring(Call(667));
    Window(667)->OnAccept();
    vqtest::Pump();
    EXPECT_EQ(Logged("RequestLeaveMeeting"), 0);
    EXPECT_EQ(Logged("AcceptMeetingCall"), 1);
    // A call for the meeting already running shows nothing.
    Ring(Call(999));
    EXPECT_EQ(Window(999), nullptr);
}

TEST_F(IncomingCalls, OddCallsAndNumbersNobodyListedHaveADefinedResult) {
    Heard heard;
    // An empty caller: shown, but its close names nobody.
    Ring(Call(700, L"", L""));
    ASSERT_NE(Window(700), nullptr);
    Window(700)->OnDecline();
    vqtest::Pump();
    EXPECT_TRUE(heard.seen.empty());
    // Number 0 is the number of no running meeting: such a call is
    // ignored. A 10,000-character name is shown whole.
    Ring(Call(0, L"zero@chat.kovrano.test"));
    EXPECT_EQ(Window(0), nullptr);
    const std::wstring longName(10000, L'x');
    Ring(Call(701, L"long@chat.kovrano.test", longName.c_str()));
    ASSERT_NE(Window(701), nullptr);
    EXPECT_EQ(Window(701)->NamesText().GetLength(), 10000);
    GetToasterList().DestroyAllCallWindows();
    // 47, 48, 63, 64, 66 for a number nobody listed change nothing.
    const size_t calls = Calls().Calls().size();
    env.Log().Clear();
    const IncomingCallRecord stranger = Call(801);
    SendRecord<NotifyCode::IncomingCallCancelled>(stranger);
    IncomingCallNotice notice;
    notice.meetingNumber = 802;
    SendRecord<NotifyCode::IncomingCallAccepted>(notice);
    W id = L"x";
    SendRecordsAt<NotifyCode::IncomingCallDeclined>(&id, &notice);
    SendRecordsAt<NotifyCode::IncomingCallFinished>(&id, &notice);
    vqtest::Pump();
    EXPECT_EQ(Calls().Calls().size(), calls);
    EXPECT_EQ(Logged("AcceptMeetingCall") + Logged("DeclineMeetingCall"), 0);
    // 48 for an unlisted number still raises the missed-call toast.
    SendRecord<NotifyCode::IncomingCallMissed>(Call(803));
    ASSERT_FALSE(GetToasterList().ToastWindows().empty());
    EXPECT_EQ(GetToasterList().ToastWindows().back()->Kind(), 6);
}

TEST_F(IncomingCalls, AMissedCallNamesTheCallersCurrentIdAndTheChatRecordsItBeforeTheHostIsReady) {
    env.App().EditData().aliases[L"b.ortiz@chat.kovrano.test"] = {L"ben@chat.kovrano.test"};
    env.App().Script().inMeeting = 2;
    // Ready: nothing recorded; the toast already carries the current id.
    Ring(Call(310, L"b.ortiz@chat.kovrano.test"));
    SendRecord<NotifyCode::IncomingCallMissed>(Call(310, L"b.ortiz@chat.kovrano.test"));
    vqtest::Pump();
    ASSERT_FALSE(GetToasterList().ToastWindows().empty());
    EXPECT_EQ(Narrow(GetToasterList().ToastWindows().back()->Request().key), "ben@chat.kovrano.test");
    EXPECT_EQ(Narrow(GetToasterList().ToastWindows().back()->Request().sessionId), "ben@chat.kovrano.test");
    EXPECT_EQ(Logged("Messenger.RecordCallInChat"), 0);
    // Not ready yet: a known caller's cancelled and missed calls are kept
    // in the chat with the meeting state and the number; an unknown one's not.
    env.App().Script().ready = 0;
    env.App().Script().loginState = 2;
    Ring(Call(311, L"ben@chat.kovrano.test"));
    SendRecord<NotifyCode::IncomingCallCancelled>(Call(311, L"ben@chat.kovrano.test"));
    Ring(Call(312, L"b.ortiz@chat.kovrano.test"));
    SendRecord<NotifyCode::IncomingCallMissed>(Call(312, L"b.ortiz@chat.kovrano.test"));
    Ring(Call(313, L"nobody@chat.kovrano.test"));
    SendRecord<NotifyCode::IncomingCallMissed>(Call(313, L"nobody@chat.kovrano.test"));
    vqtest::Pump();
    ASSERT_EQ(Logged("Messenger.RecordCallInChat"), 2);
    EXPECT_EQ(Args("Messenger.RecordCallInChat", 0), "2,311,ben@chat.kovrano.test");
    EXPECT_EQ(Args("Messenger.RecordCallInChat", 1), "2,312,ben@chat.kovrano.test");
}

TEST_F(IncomingCalls, EventsAfterUninitReachNothing) {
    Ring(Call(900));
    Calls().Uninit();
    EXPECT_TRUE(GetToasterList().CallWindows().empty());
    Ring(Call(901));
    EXPECT_EQ(Window(901), nullptr);
    EXPECT_FALSE(Calls().HasCalls());
    CNotificationCenter::GetInstance().Send(NotifyCode::DeviceAdded, 0, 0);
    EXPECT_EQ(Logged("SetDeviceCallState"), 0);
}

}  // namespace
