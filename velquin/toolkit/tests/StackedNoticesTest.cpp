// Stacked notices over a parent window: placing, queueing, reuse, closing
// by timeout, click, button and Esc, and the delegate's part.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "ToolkitTestSupport.h"
#include "navigation/TabNavigation.h"
#include "windows/CAutoCloseTooltipWithXWnd.h"
#include "windows/CNewTipXWndMgr.h"

namespace {

using tktest::OwnerWindow;

struct OwnerSink : INewTipXWndActionSink {
    void OnTipShown(CAutoCloseTooltipWithXWnd*) override { calls.push_back("shown"); }
    void OnTipClicked(CAutoCloseTooltipWithXWnd*) override { calls.push_back("clicked"); }
    void OnTipLinkClicked(CAutoCloseTooltipWithXWnd*) override { calls.push_back("link"); }
    void OnTipCloseClicked(CAutoCloseTooltipWithXWnd*) override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

struct Delegate : INewTipXWndMgrActionSink {
    void OnTipWindowReady(CAutoCloseTooltipWithXWnd*) override { ++ready; }
    int ShowQueuedTip(CNewTipXWndMgr* manager, TipRequest* request) override {
        ++asked;
        if (!accept) return 0;
        manager->ShowRequest(*request);
        return 1;
    }
    void GetTipZOrder(CAutoCloseTooltipWithXWnd*, HWND& insertAfter, UINT&) override { insertAfter = HWND_TOP; }
    void OnTipTextShown(const Cmm::CStringT<wchar_t>& text) override { texts.push_back(text.c_str()); }
    void OnTipWindowClosed(CAutoCloseTooltipWithXWnd*) override { ++closed; }
    bool accept = false;
    int ready = 0, asked = 0, closed = 0;
    std::vector<std::wstring> texts;
};

class StackedNotices : public ::testing::Test {
protected:
    void SetUp() override { mgr.ClearAll(); }
    void TearDown() override {
        mgr.ClearAll();
        mgr.SetActionSink(nullptr);
    }
    void Show(const wchar_t* text, const wchar_t* id, int timeout = 0, const wchar_t* link = L"",
              INewTipXWndActionSink* sink = nullptr, int persistent = 0, HWND parent = nullptr) {
        mgr.ShowTip(parent ? parent : owner.hwnd, text, 100, 0, timeout, link, 7, sink, id, persistent, 0);
    }
    RECT Rect(CAutoCloseTooltipWithXWnd* tip) {
        RECT r = {};
        ::GetWindowRect(tip->GetHWND(), &r);
        return r;
    }
    void ClickBody(CAutoCloseTooltipWithXWnd* tip) {
        tktest::Pump();  // laid out when painted
        const LPARAM at = tktest::At(40, 10);
        ::SendMessageW(tip->GetHWND(), WM_MOUSEMOVE, 0, at);
        ::SendMessageW(tip->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(tip->GetHWND(), WM_LBUTTONUP, 0, at);
    }
    UINT_PTR OnlyTimer() { return timers.RunningCount() == 1 ? timers.RunningIds()[0] : 0; }
    UINT_PTR TimerOf(UINT elapse) {
        for (UINT_PTR id : timers.RunningIds())
            if (timers.ElapseOf(id) == elapse) return id;
        return 0;
    }

    tktest::ResourceModuleScope resources;
    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService scope{&timers};
    OwnerWindow owner{WS_POPUP | WS_VISIBLE, nullptr, RECT{40, 40, 640, 540}};
    CNewTipXWndMgr& mgr = GetNewTipXWndMgr();
};

}  // namespace

TEST_F(StackedNotices, SixStackDownFromTheParentsTopAndTheSeventhWaitsForAClose) {
    const wchar_t* ids[] = {L"a", L"b", L"c", L"d", L"e", L"f", L"g"};
    for (int i = 0; i < 7; ++i) Show(i == 2 ? L"A longer notice that wraps onto a second line of its label" : L"Copied", ids[i]);
    ASSERT_EQ(mgr.GetShownTips().size(), 6u);
    ASSERT_EQ(mgr.GetPendingTips().size(), 1u);
    int top = 40 + 100;
    for (CAutoCloseTooltipWithXWnd* tip : mgr.GetShownTips()) {
        const RECT r = Rect(tip);
        EXPECT_EQ(r.top, top) << tip->GetTipId().c_str();
        EXPECT_EQ(r.right, 640 - 15);
        EXPECT_TRUE(::IsWindowVisible(tip->GetHWND()));
        top += r.bottom - r.top;
    }
    EXPECT_GT(Rect(mgr.GetShownTips()[2]).bottom - Rect(mgr.GetShownTips()[2]).top,
              Rect(mgr.GetShownTips()[0]).bottom - Rect(mgr.GetShownTips()[0]).top);
    // The second closes: the others move up, the seventh follows 100 ms later.
    const int firstHeight = Rect(mgr.GetShownTips()[0]).bottom - Rect(mgr.GetShownTips()[0]).top;
    mgr.CloseTipById(L"B");
    tktest::Pump();
    ASSERT_EQ(mgr.GetShownTips().size(), 5u);
    EXPECT_EQ(mgr.GetSpareCount(), 1u);
    EXPECT_EQ(Rect(mgr.GetShownTips()[1]).top, 140 + firstHeight);
    const UINT_PTR queue = OnlyTimer();
    ASSERT_NE(queue, 0u);
    EXPECT_EQ(timers.ElapseOf(queue), 100u);
    timers.Fire(queue);
    ASSERT_EQ(mgr.GetShownTips().size(), 6u);
    EXPECT_TRUE(mgr.GetPendingTips().empty());
    EXPECT_EQ(mgr.GetShownTips().back()->GetTipId(), L"g");
    EXPECT_EQ(mgr.GetSpareCount(), 0u);  // the closed notice's object came back
    top = 140;
    for (CAutoCloseTooltipWithXWnd* tip : mgr.GetShownTips()) {
        EXPECT_EQ(Rect(tip).top, top);
        top += Rect(tip).bottom - Rect(tip).top;
    }
}

TEST_F(StackedNotices, TheSameIdUpdatesInPlaceAndAClosedIdDropsQueuedRequests) {
    Show(L"First", L"same", 0, L"{a}Open{/a}");
    Show(L"Second", L"SAME");
    ASSERT_EQ(mgr.GetShownTips().size(), 1u);
    EXPECT_EQ(mgr.GetShownTips()[0]->GetTipText(), L"Second");
    EXPECT_TRUE(mgr.GetShownTips()[0]->GetLinkText().IsEmpty());
    for (int i = 0; i < 5; ++i) Show(L"Other", std::to_wstring(i).c_str());
    Show(L"Queued", L"q");
    Show(L"Queued too", L"Q");
    Show(L"Also same", L"same");  // six shown: queued, not merged
    EXPECT_EQ(mgr.GetPendingTips().size(), 3u);
    mgr.CloseTipById(L"q");
    EXPECT_EQ(mgr.GetPendingTips().size(), 1u);
    mgr.CloseTipById(L"");
    EXPECT_EQ(mgr.GetShownTips().size(), 6u);
}

TEST_F(StackedNotices, TimeoutsLinksAndPersistenceDecideTheCloseButtonAndTheTimer) {
    struct Case {
        int timeout;
        const wchar_t* link;
        int persistent;
        bool closeButton;
        UINT timer;  // 0: none
    } cases[] = {
        {50, L"", 0, false, 100},   // at least 100 ms
        {3000, L"", 0, false, 3000},
        {0, L"", 0, true, 0},
        {3000, L"{a}Open{/a}", 0, true, 0},  // a link never closes by itself
        {3000, L"", 1, false, 0},
    };
    for (const Case& c : cases) {
        mgr.ClearAll();
        Show(L"Notice", L"n", c.timeout, c.link, nullptr, c.persistent);
        ASSERT_EQ(mgr.GetShownTips().size(), 1u);
        CAutoCloseTooltipWithXWnd* tip = mgr.GetShownTips()[0];
        EXPECT_EQ(tip->IsCloseButtonShown(), c.closeButton) << c.timeout << " " << c.persistent;
        EXPECT_EQ(tip->IsAutoCloseRunning(), c.timer != 0);
        if (c.timer) {
            const UINT_PTR id = TimerOf(c.timer);
            ASSERT_NE(id, 0u) << c.timer;
            timers.Fire(id);
            tktest::Pump();
            EXPECT_TRUE(mgr.GetShownTips().empty());
        }
    }
}

TEST_F(StackedNotices, ANarrowParentGetsTheNoticeCentred) {
    OwnerWindow narrow(WS_POPUP | WS_VISIBLE, nullptr, RECT{100, 50, 300, 250});
    Show(L"Copied", L"n", 0, L"", nullptr, 0, narrow.hwnd);
    const RECT r = Rect(mgr.GetShownTips()[0]);
    const int width = r.right - r.left;
    EXPECT_GT(width, 200);
    EXPECT_EQ(r.left, 100 + (300 - width - 100) / 2);
    EXPECT_EQ(r.top, 150);
}

TEST_F(StackedNotices, ClicksTheCloseButtonTheLinkAndEscReachTheOwner) {
    OwnerSink sink;
    Show(L"Body click closes", L"a", 0, L"", &sink);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"shown"}));
    ClickBody(mgr.GetShownTips()[0]);
    tktest::Pump();
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"shown", "clicked"}));
    EXPECT_TRUE(mgr.GetShownTips().empty());

    // With a visible link, a click on the body does not close.
    Show(L"Has a link", L"b", 0, L"{a}Undo{/a}", &sink);
    ClickBody(mgr.GetShownTips()[0]);
    tktest::Pump();
    ASSERT_EQ(mgr.GetShownTips().size(), 1u);
    EXPECT_EQ(sink.calls.back(), "clicked");
    // Its close button tells the owner and closes.
    CAutoCloseTooltipWithXWnd* tip = mgr.GetShownTips()[0];
    tktest::Pump();
    DuiLib::CControlUI* close = tip->GetPaintManager()->FindControl(L"btn_close");
    ASSERT_NE(close, nullptr);
    const RECT cr = close->GetPos();
    const LPARAM at = tktest::At((cr.left + cr.right) / 2, (cr.top + cr.bottom) / 2);
    ::SendMessageW(tip->GetHWND(), WM_MOUSEMOVE, 0, at);
    ::SendMessageW(tip->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(tip->GetHWND(), WM_LBUTTONUP, 0, at);
    tktest::Pump();
    EXPECT_EQ(sink.calls.back(), "close");
    EXPECT_TRUE(mgr.GetShownTips().empty());

    // Its link tells the owner and closes the notice, unless persistent.
    for (int persistent = 0; persistent < 2; ++persistent) {
        Show(L"Has a link", L"l", 0, L"{a}Undo{/a}", &sink, persistent);
        CAutoCloseTooltipWithXWnd* linked = mgr.GetShownTips()[0];
        tktest::Pump();  // painted: the link has its place
        auto* label = static_cast<DuiLib::CLabelUI*>(linked->GetPaintManager()->FindControl(L"action_link"));
        ASSERT_NE(label, nullptr);
        const RECT lr = label->GetPos();
        POINT on = {-1, -1};
        for (int y = lr.top; y < lr.bottom && on.x < 0; ++y)
            for (int x = lr.left; x < lr.right && on.x < 0; ++x)
                if (label->HitTestLink({x, y}) >= 0) on = {x, y};
        ASSERT_GE(on.x, 0) << persistent;
        const LPARAM onLink = tktest::At(on.x, on.y);
        ::SendMessageW(linked->GetHWND(), WM_MOUSEMOVE, 0, onLink);
        ::SendMessageW(linked->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, onLink);
        ::SendMessageW(linked->GetHWND(), WM_LBUTTONUP, 0, onLink);
        tktest::Pump();
        EXPECT_EQ(sink.calls.back(), "link") << persistent;
        EXPECT_EQ(mgr.GetShownTips().size(), persistent ? 1u : 0u);
        mgr.ClearAll();
    }

    // Activated (by the keyboard), its close button takes the focus, shown.
    Show(L"Activated", L"k");
    CAutoCloseTooltipWithXWnd* activated = mgr.GetShownTips()[0];
    ::SendMessageW(activated->GetHWND(), WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_NE(activated->GetPaintManager()->GetFocus(), nullptr);
    EXPECT_EQ(activated->GetPaintManager()->GetFocus()->GetName(), L"btn_close");
    EXPECT_TRUE(activated->GetPaintManager()->IsFocusIndicatorVisible());
    mgr.ClearAll();

    // Esc closes too. While it is shown, window navigation counts it among
    // the popups.
    Show(L"Esc closes", L"c");
    const HWND window = mgr.GetShownTips()[0]->GetHWND();
    const auto& popups = GetNavigablePopupList();
    EXPECT_EQ(std::count(popups.begin(), popups.end(), window), 1);
    ::SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
    tktest::Pump();
    EXPECT_TRUE(mgr.GetShownTips().empty());
    EXPECT_EQ(std::count(popups.begin(), popups.end(), window), 0);
}

TEST_F(StackedNotices, ADeclinedQueuedRequestWaitsForTheNextClose) {
    Delegate delegate;
    mgr.SetActionSink(&delegate);
    for (int i = 0; i < 8; ++i) Show(L"Message", std::to_wstring(i).c_str());
    EXPECT_EQ(delegate.ready, 6);
    EXPECT_EQ(delegate.texts.size(), 6u);
    mgr.CloseTipById(L"0");
    tktest::Pump();
    EXPECT_EQ(delegate.closed, 1);
    timers.Fire(OnlyTimer());
    EXPECT_EQ(delegate.asked, 1);  // asked once, not in a loop
    EXPECT_EQ(mgr.GetPendingTips().size(), 2u);
    EXPECT_EQ(mgr.GetShownTips().size(), 5u);
    delegate.accept = true;
    mgr.CloseTipById(L"1");
    tktest::Pump();
    timers.Fire(OnlyTimer());
    EXPECT_EQ(mgr.GetShownTips().size(), 6u);
    EXPECT_TRUE(mgr.GetPendingTips().empty());
    // Stamps touch only queued chat-message requests with that id.
    for (int i = 0; i < 2; ++i) mgr.ShowTip(owner.hwnd, L"Chat", 100, 0, 0, L"", 0, nullptr, L"chat", 0, 1);
    mgr.TouchPendingTip(L"CHAT");
    ASSERT_EQ(mgr.GetPendingTips().size(), 2u);
    EXPECT_NE(mgr.GetPendingTips()[0]->timeStamp, 0);
}

TEST_F(StackedNotices, LongTextsAndAGoneParentKeepNoticesUsable) {
    const std::wstring longText(10000, L'x');
    Show(longText.c_str(), L"long");
    ASSERT_EQ(mgr.GetShownTips().size(), 1u);
    EXPECT_EQ(mgr.GetShownTips()[0]->GetTipText().GetLength(), 10000);
    const RECT r = Rect(mgr.GetShownTips()[0]);
    EXPECT_GT(r.bottom - r.top, 0);
    // The parent goes while a notice is shown: re-placing and closing work.
    {
        OwnerWindow gone(WS_POPUP | WS_VISIBLE, nullptr, RECT{0, 0, 500, 400});
        Show(L"On a parent that goes", L"g", 0, L"", nullptr, 0, gone.hwnd);
    }
    tktest::Pump();
    mgr.RelayoutTips(true);
    mgr.CloseTipById(L"g");
    mgr.CloseTipById(L"long");
    tktest::Pump();
    EXPECT_TRUE(mgr.GetShownTips().empty());
}

TEST_F(StackedNotices, AtOneAndAHalfTheNoticeAndItsOffsetScale) {
    Show(L"Copied", L"a");
    const RECT at100 = Rect(mgr.GetShownTips()[0]);
    mgr.ClearAll();
    mgr.ShowTip(owner.hwnd, L"Copied", 150, 0, 0, L"", 0, nullptr, L"a", 0, 0);
    ASSERT_EQ(mgr.GetShownTips().size(), 1u);
    const RECT at150 = Rect(mgr.GetShownTips()[0]);
    EXPECT_NEAR(at150.right - at150.left, (at100.right - at100.left) * 3 / 2, 2);
    EXPECT_NEAR(at150.top - 40, 150, 2);
    EXPECT_NEAR(640 - at150.right, 22, 2);
    // A DPI change sent while shown leaves it usable and closable.
    RECT suggested = at150;
    ::SendMessageW(mgr.GetShownTips()[0]->GetHWND(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                   reinterpret_cast<LPARAM>(&suggested));
    mgr.RelayoutTips(false);
    mgr.CloseTipById(L"a");
    tktest::Pump();
    EXPECT_TRUE(mgr.GetShownTips().empty());
}
