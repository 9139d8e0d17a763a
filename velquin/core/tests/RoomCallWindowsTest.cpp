#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "DrivenWindows.h"
#include "RecordingShell.h"
#include "strings/ResourceStrings.h"
#include "toolkit/dialogs/CCallSipWnd.h"
#include "toolkit/dialogs/CExtendedGroupMeetingWnd.h"
#include "toolkit/dialogs/CReportCrashWnd.h"

// The room-system call window with its room list, the group-meeting offer
// and the crash-report question, opened through the window container as
// real windows, driven with mouse and key messages; the host's call log
// shows what reached the host.

namespace {

using W = Cmm::CStringT<wchar_t>;
using namespace drivenwnd;

std::wstring Text(DuiLib::CControlUI* control) {
    return control ? std::wstring(control->GetText().GetData()) : L"(missing)";
}

class RoomCallWindows : public ModuleWindows {
protected:
    void SetUp() override {
        ModuleWindows::SetUp();
        env.App().MutableData().roomSystems = {
            RoomSystemRecord{L"Harbour Room", L"harbour@rooms.test", L"10.20.0.11", 2},
            RoomSystemRecord{L"Hangar Boardroom", L"10.20.0.12", L"", 1},
            RoomSystemRecord{L"North Harbour", L"north@rooms.test", L"", 2},
            RoomSystemRecord{L"", L"lab@rooms.test", L"", 2},
            RoomSystemRecord{L"", L"", L"", 1},  // nothing to show or call
        };
    }

    CCallSipWnd* OpenCall() {
        container.ShowCallSipWindow();
        auto* window = WindowObject<CCallSipWnd>(L"QPCallSipWndClass");
        if (window) LayOut(window->GetHWND(), window->GetPaintManager());
        return window;
    }
    template <class T>
    T* Control(CQUIWindowBaseImpl* window, const wchar_t* name) {
        return Named<T>(window->GetPaintManager(), name);
    }
    // The list's rows as "text" / "*text" (selected), joined by "|".
    std::wstring ListRows(CCallSipWnd* window) {
        DuiLib::CListUI* list = window->GetRoomList().GetList();
        if (!list || !window->IsRoomListShown()) return L"(no list)";
        std::wstring rows;
        for (int i = 0; i < list->GetCount(); ++i)
            rows += (i ? L"|" : L"") + std::wstring(i == list->GetCurSel() ? L"*" : L"") + Text(list->GetItemAt(i));
        return rows;
    }
    void TypingPauseEnds() { timers.Advance(CCallSipWnd::kTypingPauseMs); }

    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService useTimers{&timers};
};

// ---- Room-system call ----------------------------------------------------

TEST_F(RoomCallWindows, TypingListsMatchingRoomsCompletesTheAddressAndCallsThePickedRoom) {
    for (UINT scale : {100u, 150u}) {
        SCOPED_TRACE(scale);
        container.Uninit();  // the window object is kept: a new one takes the new scale
        container.Init();
        Scale(scale);
        env.Log().Clear();
        CCallSipWnd* window = OpenCall();
        ASSERT_NE(window, nullptr);
        const HWND hwnd = window->GetHWND();
        EXPECT_TRUE(::IsWindowVisible(hwnd));
        RECT r = {};
        ::GetWindowRect(hwnd, &r);
        EXPECT_EQ(r.right - r.left, MulDiv(440, static_cast<int>(scale), 100));
        EXPECT_EQ(env.Log().ArgsOf("NotifyHostOfCallSipWindow"), L"1");
        auto* address = Control<DuiLib::CRichEditUI>(window, L"edit_address");
        auto* call = Control<DuiLib::CControlUI>(window, L"btn_call");
        auto* sip = Control<DuiLib::COptionUI>(window, L"opt_sip");
        auto* h323 = Control<DuiLib::COptionUI>(window, L"opt_h323");
        ASSERT_TRUE(address && call && sip && h323);
        EXPECT_TRUE(h323->IsSelected());
        EXPECT_FALSE(call->IsEnabled());
        EXPECT_EQ(std::wstring(address->GetPromptText()), L" " + std::wstring(LoadResString(32008).GetString()));
        EXPECT_EQ(std::wstring(address->GetFloatLabel()), L" " + std::wstring(LoadResString(32008).GetString()));
        EXPECT_EQ(window->GetPaintManager()->GetFocus(), address);

        Type(hwnd, L"ha");
        EXPECT_TRUE(call->IsEnabled());
        EXPECT_EQ(ListRows(window), L"(no list)");  // not before the typing pause
        TypingPauseEnds();
        EXPECT_EQ(ListRows(window), L"*Harbour Room|Hangar Boardroom|North Harbour");
        EXPECT_EQ(Text(address), L"Harbour Room");
        long from = 0, to = 0;
        address->GetSel(from, to);
        EXPECT_EQ(from, 2);
        EXPECT_EQ(to, 12);
        EXPECT_TRUE(sip->IsSelected());
        EXPECT_FALSE(sip->IsEnabled());  // a named room brings its own protocol
        EXPECT_EQ(std::wstring(address->GetFloatLabel()), L" " + std::wstring(LoadResString(32006).GetString()));
        EXPECT_NE(::GetForegroundWindow(), window->GetRoomList().GetHWND());

        Key(hwnd, VK_DOWN);  // the list's, not the edit's
        EXPECT_EQ(ListRows(window), L"Harbour Room|*Hangar Boardroom|North Harbour");
        EXPECT_EQ(Text(address), L"Hangar Boardroom");
        EXPECT_TRUE(h323->IsSelected());
        Key(hwnd, VK_RETURN);  // closes the list only
        Pump();
        EXPECT_EQ(ListRows(window), L"(no list)");
        EXPECT_EQ(Calls("CallRoomSystem"), 0);
        Key(hwnd, VK_RETURN);
        Pump();
        EXPECT_EQ(env.Log().ArgsOf("CallRoomSystem"), L"Hangar Boardroom,10.20.0.12,,1,3,0,0");
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_EQ(Calls("CallRoomSystem"), 1);
        EXPECT_EQ(Calls("SetRoomCallWindowOpen"), 1);
        EXPECT_EQ(env.Log().ArgsOf("SetRoomCallWindowOpen"), L"0");
    }
}

TEST_F(RoomCallWindows, DeletingFiltersWithoutCompletingAndForcingListsEveryRoom) {
    CCallSipWnd* window = OpenCall();
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    auto* address = Control<DuiLib::CRichEditUI>(window, L"edit_address");
    Type(hwnd, L"harb");
    TypingPauseEnds();
    EXPECT_EQ(ListRows(window), L"*Harbour Room|North Harbour");
    address->SetSel(0, -1);
    Type(hwnd, L"h");  // fewer letters than before: filter, never complete
    TypingPauseEnds();
    EXPECT_EQ(Text(address), L"h");
    EXPECT_EQ(ListRows(window), L"Harbour Room|Hangar Boardroom|North Harbour");
    address->SetSel(0, -1);
    Type(hwnd, L"zzz");
    TypingPauseEnds();
    EXPECT_EQ(ListRows(window), L"(no list)");  // nothing matches: no list
    Key(hwnd, VK_DOWN);                         // ...unless asked for
    EXPECT_EQ(ListRows(window), L"Harbour Room|Hangar Boardroom|North Harbour|lab@rooms.test|");
    Key(hwnd, VK_ESCAPE);  // the list's: the window stays
    Pump();
    EXPECT_EQ(ListRows(window), L"(no list)");
    EXPECT_TRUE(::IsWindow(hwnd));
    Click(hwnd, Control<DuiLib::CControlUI>(window, L"btn_show_dev_list"));
    EXPECT_EQ(ListRows(window), L"Harbour Room|Hangar Boardroom|North Harbour|lab@rooms.test|");
    // Pressing the mouse elsewhere in the window hides the list.
    Click(hwnd, Control<DuiLib::CControlUI>(window, L"lb_title"));
    EXPECT_FALSE(window->IsRoomListShown());

    // A host that cannot list its rooms: no list, forced or not.
    env.App().Script().roomListAvailable = false;
    Click(hwnd, address);
    Key(hwnd, VK_DOWN);
    EXPECT_EQ(ListRows(window), L"(no list)");
    env.App().Script().roomListAvailable = true;

    // Ten thousand rooms: all listed, the list no taller than its cap.
    std::vector<RoomSystemRecord> many;
    for (int i = 0; i < 10000; ++i)
        many.push_back(RoomSystemRecord{(L"Room " + std::to_wstring(i)).c_str(), L"", L"", 2});
    env.App().MutableData().roomSystems = many;
    Click(hwnd, address);
    Key(hwnd, VK_DOWN);
    ASSERT_TRUE(window->IsRoomListShown());
    EXPECT_EQ(window->GetRoomList().GetList()->GetCount(), 10000);
    RECT r = {};
    window->GetRoomList().GetWindowRectHdpi(&r);
    EXPECT_EQ(r.bottom - r.top, CSipRoomListPopWnd::kMaxHeight);
    // The window goes while its list is shown: the list goes with it.
    const HWND list = window->GetRoomList().GetHWND();
    window->DestroyWindow();
    EXPECT_FALSE(::IsWindow(list));
    EXPECT_EQ(Calls("SetRoomCallWindowOpen"), 1);
}

TEST_F(RoomCallWindows, TypedAddressesAreCalledWithTheChosenProtocol) {
    struct Case {
        const char* what;
        const wchar_t* typed;
        const wchar_t* option;  // clicked before calling, or null
        const char* how;        // "enter", "button", "escape", "cancel"
        const wchar_t* call;    // the host's call, or null for none
    } cases[] = {
        {"H.323 by default", L"10.1.2.3", nullptr, "enter", L",10.1.2.3,,1,3,0,0"},
        {"SIP chosen", L"lobby@rooms.test", L"opt_sip", "button", L",lobby@rooms.test,,2,3,0,0"},
        {"a picked room without a name is a typed address", L"lab", L"opt_h323", "button",
         L",lab@rooms.test,,1,3,0,0"},
        {"spaces only: nothing", L"   ", nullptr, "enter", nullptr},
        {"escape", L"10.1.2.3", nullptr, "escape", nullptr},
        {"cancel", L"10.1.2.3", nullptr, "cancel", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.Log().Clear();
        CCallSipWnd* window = OpenCall();
        ASSERT_NE(window, nullptr);
        const HWND hwnd = window->GetHWND();
        Type(hwnd, c.typed);
        TypingPauseEnds();
        Pump();
        if (window->IsRoomListShown()) {
            Key(hwnd, VK_RETURN);  // takes the completed room, closes the list
            Pump();
        }
        if (c.option) Click(hwnd, Control<DuiLib::CControlUI>(window, c.option));
        const std::string how = c.how;
        if (how == "enter") Key(hwnd, VK_RETURN);
        else if (how == "escape") Key(hwnd, VK_ESCAPE);
        else if (how == "button") Click(hwnd, Control<DuiLib::CControlUI>(window, L"btn_call"));
        else Click(hwnd, Control<DuiLib::CControlUI>(window, L"btn_cancel"));
        Pump();
        EXPECT_EQ(Calls("CallRoomSystem"), c.call ? 1 : 0);
        if (c.call) {
            EXPECT_EQ(env.Log().ArgsOf("CallRoomSystem"), c.call);
        }
        EXPECT_EQ(::IsWindow(hwnd) != FALSE, !c.call && how == "enter");
        if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
        EXPECT_EQ(Calls("SetRoomCallWindowOpen"), 1);
    }
}

TEST_F(RoomCallWindows, AskedTwiceTheCallWindowIsReusedAndFollowsADpiChange) {
    CCallSipWnd* window = OpenCall();
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    container.ShowCallSipWindow();
    EXPECT_EQ(WindowObject<CCallSipWnd>(L"QPCallSipWndClass"), window);
    EXPECT_EQ(::FindWindowExW(nullptr, hwnd, L"QPCallSipWndClass", nullptr), nullptr);
    EXPECT_EQ(Calls("NotifyHostOfCallSipWindow"), 2);
    Key(hwnd, VK_DOWN);
    ASSERT_TRUE(window->IsRoomListShown());
    // Wine cannot change a monitor's DPI: the message is sent by hand.
    RECT r = {};
    ::GetWindowRect(hwnd, &r);
    RECT wanted = {r.left, r.top, r.left + (r.right - r.left) * 3 / 2, r.top + (r.bottom - r.top) * 3 / 2};
    ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&wanted));
    EXPECT_EQ(window->GetDpi(), 144u);
    Key(hwnd, VK_ESCAPE);
    Pump();
    Key(hwnd, VK_ESCAPE);
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(Calls("CallRoomSystem"), 0);
}

// ---- Group-meeting offer ------------------------------------------------

TEST_F(RoomCallWindows, GroupMeetingOfferShowsItsModeAndItsButtonActsForIt) {
    env.App().MutableData().host.giftOfferUrl = L"https://offer.test/gift";
    struct Case {
        int mode;
        int kind;  // the host's offer kind
        const wchar_t* picture;
        SIZE size;
        int title, description, button;
        const char* action;  // what the gift button does
    } cases[] = {
        {0, 0, L"QUMOAPPICON.PNG", {52, 52}, 2039, 2040, 6016, "nothing"},
        {1, 0, L"GIFT.PNG", {60, 42}, 2031, 2032, 2033, "scheduler"},
        {2, 0, L"GIFT.PNG", {60, 42}, 2034, 2035, 2036, "page"},
        {3, 2, L"GIFT.PNG", {60, 42}, 2046, 2047, 2049, "page"},
        {4, 0, L"GIFT.PNG", {60, 42}, 2046, 2048, 2049, "page"},
    };
    for (UINT scale : {100u, 150u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(scale));
            container.Uninit();
            container.Init();
            Scale(scale);
            env.App().MutableData().host.giftOfferKind = c.kind;
            env.Log().Clear();
            container.ShowExtendedGroupMeetingWindow(c.mode);
            auto* notice = WindowObject<CExtendedGroupMeetingWnd>(L"QPExtendedGroupMeetingClass");
            ASSERT_NE(notice, nullptr);
            const HWND hwnd = notice->GetHWND();
            LayOut(hwnd, notice->GetPaintManager());
            EXPECT_TRUE(::IsWindowVisible(hwnd));
            // The shadow comes after the first paint.
            ::UpdateWindow(hwnd);
            Pump();
            EXPECT_TRUE(notice->HasShadowWindow());
            EXPECT_TRUE(::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
            auto* picture = Control<DuiLib::CControlUI>(notice, L"gift_pic");
            EXPECT_NE(std::wstring(picture->GetBkImage()).find(c.picture), std::wstring::npos);
            EXPECT_EQ(picture->GetFixedWidth(), c.size.cx);
            EXPECT_EQ(picture->GetFixedHeight(), c.size.cy);
            EXPECT_EQ(Text(Control<DuiLib::CLabelUI>(notice, L"lb_gift_title")), LoadResString(c.title).GetString());
            EXPECT_EQ(Text(Control<DuiLib::CLabelUI>(notice, L"lb_gift_desc")),
                      LoadResString(c.description).GetString());
            EXPECT_EQ(Text(Control<DuiLib::CControlUI>(notice, L"btn_gift")), LoadResString(c.button).GetString());
            Click(hwnd, Control<DuiLib::CControlUI>(notice, L"btn_gift"));
            Pump();
            EXPECT_TRUE(::IsWindow(hwnd));  // hidden, not destroyed
            EXPECT_FALSE(::IsWindowVisible(hwnd));
            const std::string action = c.action;
            EXPECT_EQ(Calls("OpenWebPage"), action == "page" ? 1 : 0);
            if (action == "page") {
                EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"), L"17,https://offer.test/gift");
            }
            HWND scheduler = ::FindWindowW(L"QPWndSchedulerClass", nullptr);
            EXPECT_EQ(scheduler != nullptr && ::IsWindowVisible(scheduler), action == "scheduler");
            if (scheduler) ::DestroyWindow(scheduler);
        }
    }
}

TEST_F(RoomCallWindows, GroupMeetingOfferIsReusedKeepsItsHeightAndDragsByItsBackground) {
    env.App().MutableData().host.giftOfferUrl = L"file:///C:/Windows/notepad.exe";
    container.ShowExtendedGroupMeetingWindow(2);
    auto* notice = WindowObject<CExtendedGroupMeetingWnd>(L"QPExtendedGroupMeetingClass");
    ASSERT_NE(notice, nullptr);
    const HWND hwnd = notice->GetHWND();
    DuiLib::CPaintManagerUI* pm = notice->GetPaintManager();
    LayOut(hwnd, pm);
    RECT first = {};
    ::GetWindowRect(hwnd, &first);
    // The close button only hides; a new request shows the same window in
    // the new mode, at the height fitted when it was first shown.
    Click(hwnd, Control<DuiLib::CControlUI>(notice, L"btn_close"));
    Pump();
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    container.ShowExtendedGroupMeetingWindow(1);
    EXPECT_EQ(WindowObject<CExtendedGroupMeetingWnd>(L"QPExtendedGroupMeetingClass"), notice);
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    EXPECT_EQ(notice->GetMode(), 1);
    EXPECT_EQ(Text(Control<DuiLib::CLabelUI>(notice, L"lb_gift_title")), LoadResString(2031).GetString());
    RECT again = {};
    ::GetWindowRect(hwnd, &again);
    EXPECT_EQ(again.bottom - again.top, first.bottom - first.top);
    // A page address that is not a web address opens nothing.
    container.ShowExtendedGroupMeetingWindow(2);
    Click(hwnd, Control<DuiLib::CControlUI>(notice, L"btn_gift"));
    Pump();
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    EXPECT_EQ(Calls("OpenWebPage"), 0);
    // Dragged by the background and the picture, never by a button.
    container.ShowExtendedGroupMeetingWindow(2);
    LayOut(hwnd, pm);
    auto hit = [&](const wchar_t* name) {
        const RECT c = pm->FindControl(name)->GetPos();
        POINT at = {(c.left + c.right) / 2, (c.top + c.bottom) / 2};
        ::ClientToScreen(hwnd, &at);
        return ::SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
    };
    EXPECT_EQ(hit(L"btn_gift"), HTCLIENT);
    EXPECT_EQ(hit(L"btn_close"), HTCLIENT);
    EXPECT_EQ(hit(L"gift_pic"), HTCAPTION);
    EXPECT_EQ(hit(L"lb_gift_title"), HTCAPTION);
    ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&first));
    EXPECT_EQ(notice->GetDpi(), 144u);
    ::UpdateWindow(hwnd);
    Pump();
    EXPECT_TRUE(notice->HasShadowWindow());
}

// ---- Crash report ---------------------------------------------------------

TEST_F(RoomCallWindows, CrashReportAnswersTheHostOncePerCloseWithTheChoiceMade) {
    struct Case {
        const char* how;  // "send", "not send", "close box", "alt-f4", "uninit"
        bool remember;
        const wchar_t* typed;
        const wchar_t* answer;  // send,remember,description
    } cases[] = {
        {"send", true, L"it froze", L"1,1,it froze"},
        {"send", false, L"", L"1,0,"},
        {"not send", true, L"typed anyway", L"0,2,"},
        {"not send", false, L"", L"0,0,"},
        {"close box", true, L"typed anyway", L"0,0,"},
        {"alt-f4", true, L"typed anyway", L"0,0,"},
        {"uninit", true, L"typed anyway", L"0,0,"},
    };
    for (UINT scale : {100u, 150u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.how) + " at " + std::to_string(scale));
            container.Uninit();
            container.Init();
            Scale(scale);
            env.Log().Clear();
            container.ShowReportCrashWindow();
            container.ShowReportCrashWindow();  // asked twice: the same window
            auto* report = WindowObject<CReportCrashWnd>(L"QPWndReportCrashClass");
            ASSERT_NE(report, nullptr);
            const HWND hwnd = report->GetHWND();
            EXPECT_EQ(::FindWindowExW(nullptr, hwnd, L"QPWndReportCrashClass", nullptr), nullptr);
            EXPECT_TRUE(::IsWindowVisible(hwnd));
            DuiLib::CPaintManagerUI* pm = report->GetPaintManager();
            LayOut(hwnd, pm);
            RECT r = {};
            ::GetWindowRect(hwnd, &r);
            EXPECT_EQ(r.bottom - r.top, MulDiv(CReportCrashWnd::kWindowHeight, static_cast<int>(scale), 100));
            EXPECT_EQ(Text(Control<DuiLib::CLabelUI>(report, L"lb_input_word_tip")), L"400");
            if (c.remember) Click(hwnd, Control<DuiLib::CControlUI>(report, L"chk_not_ask_again"));
            pm->SetFocus(Control<DuiLib::CControlUI>(report, L"edit_topic"));
            Type(hwnd, c.typed);
            EXPECT_EQ(Text(Control<DuiLib::CLabelUI>(report, L"lb_input_word_tip")),
                      std::to_wstring(400 - static_cast<int>(wcslen(c.typed))));
            const std::string how = c.how;
            if (how == "send") Click(hwnd, Control<DuiLib::CControlUI>(report, L"btn_send"));
            else if (how == "not send") Click(hwnd, Control<DuiLib::CControlUI>(report, L"btn_not_send"));
            else if (how == "close box") ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
            else if (how == "alt-f4") ::SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            else container.Uninit();
            Pump();
            EXPECT_FALSE(::IsWindow(hwnd));
            EXPECT_EQ(Calls("SubmitCrashReportChoice"), 1);
            EXPECT_EQ(env.Log().ArgsOf("SubmitCrashReportChoice"), c.answer);
        }
    }
}

TEST_F(RoomCallWindows, CrashReportCountsDownGrowsWithItsPolicyAndOpensOnlyWebLinks) {
    env.App().MutableData().host.privacyUrl = L"https://privacy.test/";
    container.ShowReportCrashWindow();
    auto* report = WindowObject<CReportCrashWnd>(L"QPWndReportCrashClass");
    ASSERT_NE(report, nullptr);
    const HWND hwnd = report->GetHWND();
    DuiLib::CPaintManagerUI* pm = report->GetPaintManager();
    LayOut(hwnd, pm);
    // More than the counter expects: it goes below zero.
    auto* topic = Control<DuiLib::CRichEditUI>(report, L"edit_topic");
    topic->SetLimitText(1000);
    topic->SetText(std::wstring(450, L'x').c_str());
    EXPECT_EQ(Text(Control<DuiLib::CLabelUI>(report, L"lb_input_word_tip")), L"-50");
    // The policy fits its room: the window keeps its layout height.
    RECT r = {};
    ::GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.bottom - r.top, 503);
    auto* policy = Control<DuiLib::CLabelUI>(report, L"tx_policy");
    ASSERT_NE(policy, nullptr);
    // A taller policy text makes the window taller by the excess.
    policy->SetFixedHeight(80);
    LayOut(hwnd, pm);
    ::GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.bottom - r.top, 503 + 30);
    LayOut(hwnd, pm);
    ::GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.bottom - r.top, 503 + 30);  // settled
    // Moved to a 150 % monitor (sent by hand: Wine cannot change a
    // monitor's DPI): the same rule in the new pixels.
    RECT wanted = {r.left, r.top, r.left + (r.right - r.left) * 3 / 2, r.top + (r.bottom - r.top) * 3 / 2};
    ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&wanted));
    EXPECT_EQ(report->GetDpi(), 144u);
    LayOut(hwnd, pm);
    ::GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.bottom - r.top, MulDiv(503, 3, 2) + MulDiv(80 - 50, 3, 2));
    // The policy's link opens the host's web page, later, through the shell.
    RecordingShell shell;
    ASSERT_GE(policy->GetLinkCount(), 1);
    EXPECT_EQ(std::wstring(policy->GetLinkContent(0).GetData()), L"https://privacy.test/");
    ::PostMessageW(hwnd, WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(policy), 0);
    Pump();
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|https://privacy.test/|");
    // An empty link or another control's does nothing.
    ::PostMessageW(hwnd, WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(policy), 5);
    ::PostMessageW(hwnd, WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(topic), 0);
    Pump();
    EXPECT_EQ(shell.calls.size(), 1u);
    ::DestroyWindow(hwnd);

    // A policy address that is not a web address is never opened.
    env.App().MutableData().host.privacyUrl = L"file:///C:/Windows/notepad.exe";
    container.ShowReportCrashWindow();
    report = WindowObject<CReportCrashWnd>(L"QPWndReportCrashClass");
    ASSERT_NE(report, nullptr);
    LayOut(report->GetHWND(), report->GetPaintManager());
    policy = Control<DuiLib::CLabelUI>(report, L"tx_policy");
    ::PostMessageW(report->GetHWND(), WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(policy), 0);
    Pump();
    EXPECT_EQ(shell.calls.size(), 1u);
}

TEST_F(RoomCallWindows, AHostThatEndsTheWindowsWhileTheyWaitForItsAnswerLeavesNothingBehind) {
    env.App().Script().whileAnswering = [this] {
        container.Uninit();
        container.Init();
    };
    env.App().MutableData().host.giftOfferUrl = L"https://offer.test/gift";
    env.App().Script().callRoomAnswer = 0;
    struct Case {
        const char* what;
        std::function<HWND()> open;
        const wchar_t* button;
        const char* answer;
    } cases[] = {
        {"room call", [this] { return OpenCall()->GetHWND(); }, L"btn_call", "CallRoomSystem"},
        {"crash report",
         [this] {
             container.ShowReportCrashWindow();
             auto* report = WindowObject<CReportCrashWnd>(L"QPWndReportCrashClass");
             LayOut(report->GetHWND(), report->GetPaintManager());
             return report->GetHWND();
         },
         L"btn_send", "SubmitCrashReportChoice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.Log().Clear();
        const HWND hwnd = c.open();
        ASSERT_TRUE(::IsWindow(hwnd));
        auto* window = dynamic_cast<CQUIWindowBaseImpl*>(DuiLib::CWindowWnd::FromHandle(hwnd));
        ASSERT_NE(window, nullptr);
        Type(hwnd, L"10.1.2.3");
        Click(hwnd, window->GetPaintManager()->FindControl(c.button));
        Pump();
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_EQ(Calls(c.answer), 1);
    }
    env.App().Script().whileAnswering = nullptr;
}

}  // namespace
