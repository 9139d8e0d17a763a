// The direct-share window and the connecting window, opened through the
// window container in the signed-in module against the host stand-in and
// driven with typed text, real clicks and keys: what reaches the host for
// each input, the status tips with the border and height they bring, the
// display kept awake while sharing, and what closing each window sends.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "DrivenWindows.h"
#include "ScriptedPowerInput.h"
#include "managers/IDirectShareUIManager.h"
#include "notification/CNotificationCenter.h"
#include "notify/CConnectingWnd.h"
#include "notify/CDirectShareWnd.h"
#include "notify/DirectShareInput.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

using namespace drivenwnd;
using ShareText = Cmm::CStringT<wchar_t>;

std::string ShareUtf8(const wchar_t* text) { return Cmm::W2UTF8(ShareText(text)).c_str(); }
std::string ShareRes(int id) { return ShareUtf8(LoadResString(id).GetString()); }

TEST(DirectShareInput, KeysAndNumbersAreTakenAsTheRoomExpectsThem) {
    struct Row {
        const wchar_t* text;
        bool key, number, numberWithLetters;
    };
    const Row rows[] = {
        {L"ab-c 12d", true, false, true},          // separators never count
        {L"ABC12D", true, false, false},           // upper-case letters: a key, not a name
        {L"abc12", false, false, true},
        {L"abc12d7", false, false, true},          // seven: too long for a key
        {L"ab_c12d", true, false, true},           // other characters are ignored
        {L"123 456 78", false, false, true},       // eight digits
        {L"123-456-789", false, true, true},
        {L"12a345678901", false, false, true},     // a letter inside a number
        {L"abcdefg", false, false, true},
        {L".abcdefg", false, false, false},
        {L"john.smith", false, false, true},
        {L"", false, false, false},
        {L" 123456789 ", false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(ShareUtf8(row.text));
        EXPECT_EQ(IsValidSharingKey(row.text), row.key);
        EXPECT_EQ(IsValidMeetingNumber(row.text, false), row.number);
        EXPECT_EQ(IsValidMeetingNumber(row.text, true), row.numberWithLetters);
    }
    EXPECT_EQ(ShareUtf8(RemoveShareSeparators(L" a-b c--").GetString()), "abc");
}

class DirectShareWindow : public ModuleWindows {
protected:
    void SetUp() override {
        ModuleWindows::SetUp();
        if (HasFatalFailure()) return;
        ResetDoubleClickGuard();
    }
    CDirectShareWnd* Open() {
        container.ShowDirectShareWindow();
        PumpFor(30);
        window = WindowObject<CDirectShareWnd>(L"qDirectShareWndClass");
        if (window) LayOut(window->GetHWND(), window->GetPaintManager());
        return window;
    }
    template <class T = DuiLib::CControlUI>
    T* C(const wchar_t* name) {
        return Named<T>(window->GetPaintManager(), name);
    }
    void TypeInput(const wchar_t* text) {
        auto* edit = C<DuiLib::CEditUI>(L"edit_meetingID");
        ASSERT_NE(edit, nullptr);
        edit->SetText(L"");
        Click(window->GetHWND(), edit);
        Type(window->GetHWND(), text);
        LayOut(window->GetHWND(), window->GetPaintManager());
    }
    void ClickNamed(const wchar_t* name) {
        LayOut(window->GetHWND(), window->GetPaintManager());
        Click(window->GetHWND(), C(name));
        Pump();
    }
    void Status(int status) {
        env.App().MeetingInterface().directShareStatus = status;
        CNotificationCenter::GetInstance().Send(NotifyCode::DirectShareStatus, static_cast<UINT_PTR>(status), 0);
        if (window && window->IsWindow()) LayOut(window->GetHWND(), window->GetPaintManager());
    }
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (const HostCallLog::Call& call : env.Log().Calls())
            if (call.name == "MeetingInterface.SendDirectShareCommand") out.push_back(HostCallLog::Line(call));
        return out;
    }
    std::string TipText() { return ShareUtf8(C<DuiLib::CLabelUI>(L"lb_tip")->GetText().GetData()); }
    int ClientHeight() {
        RECT client = {};
        ::GetClientRect(window->GetHWND(), &client);
        return DuiLib::CHighDpi::ToLogic(client.bottom, window);
    }

    CDirectShareWnd* window = nullptr;
};

TEST_F(DirectShareWindow, TypedKeysAndNumbersReachTheHostOnlyWhenValid) {
    struct Row {
        const wchar_t* typed;
        bool enabled;
        const char* request;  // empty: nothing sent
        int mode;
    };
    const Row rows[] = {
        {L"ab-c 12d", true, "MeetingInterface.SendDirectShareCommand(5,ABC12D,0,0,1)", 5},
        {L"123-456-789", true, "MeetingInterface.SendDirectShareCommand(6,,123456789,0,1)", 6},
        {L"123 456 78", false, "", 0},
        {L"abcdefg", false, "", 0},
        {L"12a345678901", false, "", 0},  // never read as meeting 12
        {L"555 1234 5678", true, "MeetingInterface.SendDirectShareCommand(6,,55512345678,0,1)", 6},
        {L"abc", false, "", 0},
    };
    for (UINT scale : {100u, 150u}) {
        Scale(scale);
        ASSERT_NE(Open(), nullptr);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(scale) + "% " + ShareUtf8(row.typed));
            env.Log().Clear();
            GetDirectShareUIManager()->SetMode(0);
            TypeInput(row.typed);
            EXPECT_EQ(C(L"btn_share")->IsEnabled(), row.enabled);
            // A disabled button takes no click: Enter asks all the same.
            ResetDoubleClickGuard();
            if (row.enabled) ClickNamed(L"btn_share");
            else Key(window->GetHWND(), VK_RETURN);
            Pump();
            EXPECT_EQ(Requests(), row.request[0] ? std::vector<std::string>{row.request} : std::vector<std::string>{});
            EXPECT_EQ(GetDirectShareUIManager()->GetMode(), row.mode);
        }
        container.CloseDirectShareWindow();
    }
}

TEST_F(DirectShareWindow, ASecondShareWithinHalfASecondAndTheSoundOptionAreKept) {
    ASSERT_NE(Open(), nullptr);
    env.App().SetShareSoundOption(0);
    TypeInput(L"ab-c 12d");
    ClickNamed(L"btn_share");
    ClickNamed(L"btn_share");
    EXPECT_EQ(Requests(), (std::vector<std::string>{"MeetingInterface.SendDirectShareCommand(5,ABC12D,0,0,0)"}));
    // The window stays open for the host's answer.
    EXPECT_TRUE(container.IsDirectShareWindowVisible());
}

TEST_F(DirectShareWindow, StatusesShowTheirTipsWithTheBorderAndHeightTheyNeed) {
    struct Row {
        int status, mode;
        int tip;  // 0: empty
    };
    const Row rows[] = {
        {25, 5, 6614}, {26, 6, 6614}, {25, 0, 0}, {23, 0, 6618}, {24, 5, 6618},
        {27, 0, 6616}, {28, 0, 6616}, {40, 6, 6616}, {3, 5, 0},  {16, 5, 0},
    };
    ScriptedPowerInput power;
    for (UINT scale : {100u, 150u}) {
        Scale(scale);
        ASSERT_NE(Open(), nullptr);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(scale) + "% status " + std::to_string(row.status));
            GetDirectShareUIManager()->SetMode(row.mode);
            Status(row.status);
            ASSERT_TRUE(window->IsWindow());
            auto* tip = C<DuiLib::CLabelUI>(L"lb_tip");
            auto* edit = C(L"edit_meetingID");
            EXPECT_EQ(TipText(), row.tip ? ShareRes(row.tip) : std::string());
            EXPECT_EQ(tip->IsTabStop(), row.tip != 0);
            EXPECT_EQ(edit->GetBorderColor(), row.tip ? 0xFFE02828u : 0xFFBABACCu);
            EXPECT_EQ(edit->GetFocusBorderColor(), row.tip ? 0xFFE02828u : 0xFF0E71EBu);
            EXPECT_EQ(ClientHeight(), 220);
        }
        // Typing again clears the tip.
        Status(23);
        TypeInput(L"1");
        EXPECT_EQ(TipText(), "");
        container.CloseDirectShareWindow();
    }
}

TEST_F(DirectShareWindow, ATallTipMakesTheWindowTallerWithinTheScreen) {
    for (UINT scale : {100u, 150u}) {
        SCOPED_TRACE(scale);
        Scale(scale);
        ASSERT_NE(Open(), nullptr);
        Status(23);
        auto* tip = C<DuiLib::CLabelUI>(L"lb_tip");
        const int oneLine = tip->GetFixedHeight();
        EXPECT_GT(oneLine, 1);
        EXPECT_LE(oneLine, 40);
        EXPECT_EQ(ClientHeight(), 220);
        // A text over several lines, as a longer translation needs.
        std::wstring longTip;
        for (int i = 0; i < 10; ++i) longTip += L"The room is busy with another share. ";
        tip->SetText(longTip.c_str());
        window->FitHeightToTip();
        LayOut(window->GetHWND(), window->GetPaintManager());
        const int tall = tip->GetFixedHeight();
        EXPECT_GT(tall, 40);
        EXPECT_NEAR(ClientHeight(), 180 + tall, 1);
        // The whole text shows: the label is as high as it was made.
        EXPECT_NEAR(DuiLib::CHighDpi::ToLogic(tip->GetPos().bottom - tip->GetPos().top, window), tall, 1);
        RECT placed = {}, work = {};
        ::GetWindowRect(window->GetHWND(), &placed);
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_GE(placed.top, work.top);
        EXPECT_LE(placed.bottom, work.bottom);
        container.CloseDirectShareWindow();
    }
}

TEST_F(DirectShareWindow, APasscodeRequestTurnsTheInputIntoAPasscodeField) {
    struct ScreenReader {
        bool was = DuiLib::CAccProxy::IsAccessibilityEnabled();
        ScreenReader() { DuiLib::CAccProxy::EnableAccessibility(true); }
        ~ScreenReader() { DuiLib::CAccProxy::EnableAccessibility(was); }
    } reader;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(ShareUtf8(C(L"edit_meetingID")->GetAccProxyObject()->GetAccPrefixName()), ShareRes(33284));
    TypeInput(L"123456789");
    Status(35);
    auto* edit = C<DuiLib::CEditUI>(L"edit_meetingID");
    EXPECT_EQ(ShareUtf8(edit->GetPromptText().GetData()), ShareRes(61156));
    EXPECT_EQ(ShareUtf8(edit->GetFloatLabel()), ShareRes(33287));
    EXPECT_EQ(ShareUtf8(edit->GetText().GetData()), "");
    EXPECT_EQ(TipText(), ShareRes(61157));
    wchar_t title[200] = {};
    ::GetWindowTextW(window->GetHWND(), title, 200);
    EXPECT_EQ(ShareUtf8(title), ShareRes(61156));
    EXPECT_EQ(ShareUtf8(edit->GetAccProxyObject()->GetAccPrefixName()), ShareRes(61156));
    EXPECT_EQ(edit->GetBorderColor(), 0xFFBABACCu);
}

TEST_F(DirectShareWindow, TheDisplayStaysAwakeFromSixteenUntilFifty) {
    ScriptedPowerInput power;
    power.current = ES_CONTINUOUS | ES_AWAYMODE_REQUIRED;
    ASSERT_NE(Open(), nullptr);
    Status(50);  // nothing held: nothing restored
    EXPECT_TRUE(power.states.empty());
    Status(16);
    EXPECT_EQ(window->GetHeldExecutionState(), static_cast<EXECUTION_STATE>(ES_CONTINUOUS | ES_AWAYMODE_REQUIRED));
    Status(16);  // a second 16 keeps the state from before the first
    Status(50);
    EXPECT_EQ(power.states, (std::vector<EXECUTION_STATE>{0x80000043, 0x80000043, ES_CONTINUOUS | ES_AWAYMODE_REQUIRED}));
    EXPECT_EQ(window->GetHeldExecutionState(), 0u);
    // The hold does not need the window: the object keeps it.
    container.CloseDirectShareWindow();
    Status(16);
    Status(50);
    EXPECT_EQ(power.states.size(), 5u);
    EXPECT_EQ(power.current, static_cast<EXECUTION_STATE>(ES_CONTINUOUS | ES_AWAYMODE_REQUIRED));
}

TEST_F(DirectShareWindow, EveryCloseCancelsTheShare) {
    const char kCancel[] = "MeetingInterface.SendDirectShareCommand(10,,0,0,1)";
    struct Way {
        const char* name;
        int how;  // 0 Cancel button, 1 Escape, 2 WM_CLOSE from outside
    };
    for (const Way& way : {Way{"cancel", 0}, Way{"escape", 1}, Way{"outside", 2}}) {
        SCOPED_TRACE(way.name);
        ASSERT_NE(Open(), nullptr);
        env.Log().Clear();
        if (way.how == 0) ClickNamed(L"btn_cancel");
        else if (way.how == 1) Key(window->GetHWND(), VK_ESCAPE);
        else ::PostMessageW(window->GetHWND(), WM_CLOSE, 0, 0);
        Pump();
        EXPECT_FALSE(container.IsDirectShareWindowVisible());
        EXPECT_EQ(Requests(), std::vector<std::string>{kCancel});
    }
}

TEST_F(DirectShareWindow, AHostThatAnswersAtOnceMayCloseTheWindowInItsOwnClick) {
    for (int answer : {50, 16}) {
        SCOPED_TRACE(answer);
        ASSERT_NE(Open(), nullptr);
        env.Log().Clear();
        env.App().MeetingInterface().onRequest = [this, answer](const MeetingActionRequest& request) {
            if (request.kind == 5) env.App().RaiseDirectShareStatus(answer);
        };
        TypeInput(L"ab12cd");
        ResetDoubleClickGuard();
        ClickNamed(L"btn_share");
        env.App().MeetingInterface().onRequest = nullptr;
        EXPECT_FALSE(container.IsDirectShareWindowVisible());
        EXPECT_EQ(Requests().size(), 1u);
        container.CloseDirectShareToolbar();
    }
}

TEST_F(DirectShareWindow, TheHelpButtonShowsItsBubbleOverTheButton) {
    ASSERT_NE(Open(), nullptr);
    ClickNamed(L"btn_help");
    // The bubble is a window of its own owned by the share window.
    struct Found {
        HWND owner;
        HWND bubble = nullptr;
    } found{window->GetHWND()};
    ::EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* f = reinterpret_cast<Found*>(p);
            if (::GetWindow(w, GW_OWNER) == f->owner && ::IsWindowVisible(w)) f->bubble = w;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    ASSERT_NE(found.bubble, nullptr);
    RECT bubble = {}, help = C(L"btn_help")->GetPos();
    ::GetWindowRect(found.bubble, &bubble);
    POINT helpTop = {(help.left + help.right) / 2, help.top};
    ::ClientToScreen(window->GetHWND(), &helpTop);
    EXPECT_LE(bubble.bottom, helpTop.y + 2);
    EXPECT_LT(bubble.left, helpTop.x);
    EXPECT_GT(bubble.right, helpTop.x);
    // Closing the window takes the bubble with it.
    container.CloseDirectShareWindow();
    EXPECT_FALSE(::IsWindow(found.bubble) && ::IsWindowVisible(found.bubble));
}

TEST_F(DirectShareWindow, TheInputFrameShowsTheFocus) {
    ASSERT_NE(Open(), nullptr);
    auto* frame = C(L"win_inputMeeingEdit");
    Click(window->GetHWND(), C(L"edit_meetingID"));
    EXPECT_EQ(frame->GetBorderColor(), 0xFF2D8CFFu);
    EXPECT_EQ(frame->GetBorderSize(), 2);
    window->GetPaintManager()->SetFocus(nullptr);
    EXPECT_EQ(frame->GetBorderColor(), 0xFFDCDCDCu);
    EXPECT_EQ(frame->GetBorderSize(), 1);
}

TEST_F(DirectShareWindow, ShownAgainItComesAboveTheOtherTopmostWindows) {
    ASSERT_NE(Open(), nullptr);
    // Whether hidden or still shown, a request puts it above a topmost
    // window that came after it.
    for (bool hiddenFirst : {true, false}) {
        SCOPED_TRACE(hiddenFirst);
        HWND other = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                       50, 50, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(other, nullptr);
        if (hiddenFirst) ::ShowWindow(window->GetHWND(), SW_HIDE);
        container.ShowDirectShareWindow();
        PumpFor(30);
        EXPECT_TRUE(::IsWindowVisible(window->GetHWND()));
        bool above = false;
        for (HWND w = ::GetWindow(other, GW_HWNDPREV); w; w = ::GetWindow(w, GW_HWNDPREV))
            if (w == window->GetHWND()) above = true;
        EXPECT_TRUE(above);
        ::DestroyWindow(other);
    }
}

TEST_F(DirectShareWindow, ShownItTakesTheFocusWithTheWholeTextSelected) {
    ASSERT_NE(Open(), nullptr);
    TypeInput(L"ab12cd");
    ::ShowWindow(window->GetHWND(), SW_HIDE);
    container.ShowDirectShareWindow();
    PumpFor(60);
    auto* edit = C<DuiLib::CEditUI>(L"edit_meetingID");
    EXPECT_EQ(window->GetPaintManager()->GetFocus(), edit);
    long start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 6);
    EXPECT_EQ(ShareUtf8(edit->GetPromptText().GetData()), ShareRes(6613));
    wchar_t title[200] = {};
    ::GetWindowTextW(window->GetHWND(), title, 200);
    EXPECT_EQ(ShareUtf8(title), ShareRes(6610));
}

TEST_F(DirectShareWindow, TheConnectingWindowCancelsOnlyARunningShare) {
    struct Row {
        int status;
        bool cancels;
    };
    for (const Row& row : {Row{0, false}, Row{50, false}, Row{1, true}, Row{16, true}}) {
        SCOPED_TRACE(row.status);
        container.ShowConnectingWindow();
        Pump();
        auto* connecting = WindowObject<CConnectingWnd>(L"qConnectingWndClass");
        ASSERT_NE(connecting, nullptr);
        EXPECT_EQ(ShareUtf8(Named<DuiLib::CLabelUI>(connecting->GetPaintManager(), L"lb_waitinginfo")->GetText().GetData()),
                  ShareRes(5002));
        env.App().MeetingInterface().directShareStatus = row.status;
        env.Log().Clear();
        ::SendMessageW(connecting->GetHWND(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(container.IsConnectingWindowVisible());
        EXPECT_EQ(Requests().size(), row.cancels ? 1u : 0u);
    }
}

TEST_F(DirectShareWindow, LateStatusesAndAClosedContainerOpenNothing) {
    ASSERT_NE(Open(), nullptr);
    container.Uninit();
    Status(24);
    Status(16);
    EXPECT_EQ(::FindWindowW(L"qDirectShareWndClass", nullptr), nullptr);
    container.Init();
}

}  // namespace
