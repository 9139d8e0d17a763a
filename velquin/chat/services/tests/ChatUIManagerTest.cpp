// The chat UI manager on the scripted chat page: badges, opening and
// closing views and the 100-view limit, the special views, the idle sweep
// and the day change of the minute tick, and what the user can see.
#include "ChatTestSupport.h"

#include "chat/page/ISessionHost.h"
#include "chat/services/ChatSessionIds.h"

using namespace chatui;

namespace {

class ChatUIManagerTest : public ChatModuleTest {
protected:
    void SetUp() override {
        ChatModuleTest::SetUp();
        SignIn();
    }
};

}  // namespace

TEST(BadgeCount, ShowsUpToNinetyNineThenNinetyNinePlus) {
    struct Case {
        int count;
        const char* text;
        int shown;
    };
    const Case cases[] = {{0, "", 0}, {1, "1", 1}, {99, "99", 99}, {100, "99+", 99}, {5000, "99+", 99}};
    for (const Case& c : cases) {
        CChatUIManager manager;
        WideText out;
        EXPECT_EQ(c.shown, manager.FormatBadgeCount(c.count, out)) << c.count;
        EXPECT_EQ(c.text, N(out)) << c.count;
    }
}

TEST_F(ChatUIManagerTest, OpeningTheCurrentSessionSelectsItAgainWithoutANewView) {
    ISessionHost* first = chat->OpenSession(kBen, 1);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(N(kBen), N(chat->GetCurrentSessionId()));
    EXPECT_EQ(1, chat->saveCurrentSession);
    page->calls.clear();
    EXPECT_EQ(first, chat->OpenSession(kBen, 1));
    EXPECT_EQ(std::vector<std::string>{"select " + N(kBen)}, page->calls);
    EXPECT_EQ(nullptr, chat->OpenSession(L"", 1));
}

TEST_F(ChatUIManagerTest, TheHundredthViewMakesRoomByClosingTheLeastRecentOne) {
    for (int i = 0; i < 99; ++i) {
        WideText id;
        id.Format(L"view-%d@chat.kovrano.test", i);
        page->AddView(id)->lastActive = 1000 + i;
    }
    // 99 open: opening one more closes nothing.
    ASSERT_NE(nullptr, chat->OpenSession(kBen, 1));
    EXPECT_EQ(100u, page->views.size());
    EXPECT_EQ(page->calls.end(), std::find_if(page->calls.begin(), page->calls.end(),
                                              [](const std::string& c) { return c.rfind("close", 0) == 0; }));
    // 100 open: the oldest non-current view goes first (view-0).
    ASSERT_NE(nullptr, chat->OpenSession(L"chen.wei@chat.kovrano.test", 1));
    EXPECT_EQ(100u, page->views.size());
    EXPECT_EQ(nullptr, page->View(L"view-0@chat.kovrano.test"));
    EXPECT_NE(nullptr, page->View(kBen));
}

TEST_F(ChatUIManagerTest, ADockedOutSessionIsListedAgainOnCloseAndCountsOnlyWithUnreadMessages) {
    // Ben has unread messages in the sample, Chen none.
    const struct {
        const wchar_t* id;
        int posted43;
    } cases[] = {{kChen, 0}, {kBen, 1}};
    for (const auto& c : cases) {
        ASSERT_NE(nullptr, chat->OpenSession(c.id, 1));
        env.PumpPending();
        NotificationLog log;
        log.Listen({NotifyCode::UnreadChanged, NotifyCode::SessionListResort});
        ASSERT_TRUE(chat->DockOutSession(c.id)) << N(c.id);
        EXPECT_TRUE(chat->IsDockedOut(c.id));
        EXPECT_TRUE(chat->GetCurrentSessionId().IsEmpty());
        EXPECT_FALSE(chat->DockOutSession(c.id));
        env.PumpPending();
        EXPECT_EQ(c.posted43, log.Count(NotifyCode::UnreadChanged)) << N(c.id);
        log.events.clear();
        page->calls.clear();
        ASSERT_TRUE(chat->CloseSession(c.id));
        EXPECT_FALSE(chat->IsDockedOut(c.id));
        EXPECT_EQ(1, log.Count(NotifyCode::SessionListResort)) << N(c.id);
        EXPECT_NE(page->calls.end(), std::find(page->calls.begin(), page->calls.end(), "reveal " + N(c.id) + ",0"));
        env.PumpPending();
        EXPECT_EQ(c.posted43, log.Count(NotifyCode::UnreadChanged)) << N(c.id);
    }
}

TEST_F(ChatUIManagerTest, SpecialIdsShowTheirViewsAndOpenNoConversation) {
    struct Case {
        const wchar_t* id;
        const char* shown;
    };
    const Case cases[] = {{kStarredSessionId, "show starred"},
                          {kSystemNotificationSessionId, "show system notifications"},
                          {L"contactrequestsessionid", "show system notifications"}};
    for (const Case& c : cases) {
        page->calls.clear();
        EXPECT_EQ(nullptr, chat->OpenSession(c.id, 0)) << N(c.id);
        EXPECT_EQ(std::vector<std::string>{c.shown}, page->calls) << N(c.id);
    }
    EXPECT_EQ(N(kSystemNotificationSessionId), N(chat->GetCurrentSessionId()));
    // Without the session list the all-files view is refused, nothing changes.
    page->hasList = false;
    page->calls.clear();
    EXPECT_EQ(nullptr, chat->OpenSession(kAllFilesSessionId, 1));
    EXPECT_TRUE(page->calls.empty());
    EXPECT_EQ(N(kSystemNotificationSessionId), N(chat->GetCurrentSessionId()));
}

TEST_F(ChatUIManagerTest, TheMinuteTickClosesViewsIdleForHalfAnHourAndTrimsTheCurrentOne) {
    const int64_t now = Cmm::Time::Now().ToTimeT();
    page->AddView(L"fresh@chat.kovrano.test")->lastActive = now - 29 * 60;
    page->AddView(L"stale@chat.kovrano.test")->lastActive = now - 31 * 60;
    ScriptedHost* current = dynamic_cast<ScriptedHost*>(chat->OpenSession(kBen, 1));
    ASSERT_NE(nullptr, current);
    current->lastActive = now - 3600;
    current->itemCount = 150;
    // The user has been away for 30 minutes.
    system.tick = 50000000;
    system.lastInput = 50000000 - 1800000;
    ASSERT_TRUE(timers.Fire(chat->minuteTimer));
    EXPECT_NE(nullptr, page->View(L"fresh@chat.kovrano.test"));
    EXPECT_EQ(nullptr, page->View(L"stale@chat.kovrano.test"));
    EXPECT_NE(nullptr, page->View(kBen));
    EXPECT_TRUE(current->trimTimer);
    // A list of 100 or fewer items, or a user at the keyboard: no trim.
    current->trimTimer = false;
    current->itemCount = 100;
    ASSERT_TRUE(timers.Fire(chat->minuteTimer));
    EXPECT_FALSE(current->trimTimer);
    current->itemCount = 150;
    system.lastInput = system.tick - 1000;
    ASSERT_TRUE(timers.Fire(chat->minuteTimer));
    EXPECT_FALSE(current->trimTimer);
}

TEST_F(ChatUIManagerTest, TheFirstTickAfterMidnightPostsTheDayChangeOnce) {
    NotificationLog log;
    log.Listen({NotifyCode::DayChanged});
    clock.SetLocalTime(SYSTEMTIME{2023, 11, 2, 14, 23, 58, 0, 0});
    ASSERT_TRUE(timers.Fire(chat->minuteTimer));
    clock.SetLocalTime(SYSTEMTIME{2023, 11, 2, 14, 23, 59, 0, 0});
    ASSERT_TRUE(timers.Fire(chat->minuteTimer));
    env.PumpPending();
    EXPECT_EQ(0, log.Count(NotifyCode::DayChanged));
    clock.SetLocalTime(SYSTEMTIME{2023, 11, 3, 15, 0, 0, 30, 0});
    ASSERT_TRUE(timers.Fire(chat->minuteTimer));
    ASSERT_TRUE(timers.Fire(chat->minuteTimer));
    env.PumpPending();
    EXPECT_EQ(1, log.Count(NotifyCode::DayChanged));
}

TEST_F(ChatUIManagerTest, AWindowIsVisibleWhenItsWeightedSamplePointsShowIt) {
    HWND window = ::CreateWindowExW(0, L"STATIC", L"chat", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                    nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    HWND other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                   nullptr, nullptr);
    ::SetActiveWindow(other);
    // The area shrunk by 2: (102, 102) to (498, 398); the middle (300, 250).
    struct Case {
        const char* covered;
        std::function<bool(POINT)> hidden;
        bool visible;
    };
    const Case cases[] = {
        {"nothing", [](POINT) { return false; }, true},
        {"bottom half with the centre", [](POINT p) { return p.y >= 250; }, false},  // 2 of 8
        {"one bottom corner", [](POINT p) { return p.x == 498 && p.y == 398; }, true},  // 6 of 8
        {"both bottom corners", [](POINT p) { return p.y == 398; }, false},  // 4 of 8
        {"the top edge", [](POINT p) { return p.y == 102; }, true},  // 6 of 8
    };
    for (const Case& c : cases) {
        system.windowAt = [&](POINT p) { return c.hidden(p) ? other : window; };
        EXPECT_EQ(c.visible, chat->IsWindowMostlyVisible(window, nullptr, 0.6)) << c.covered;
    }
    // The active window is visible whatever covers it; a hidden one never.
    system.windowAt = [&](POINT) { return other; };
    ::SetActiveWindow(window);
    EXPECT_TRUE(chat->IsWindowMostlyVisible(window, nullptr, 0.6));
    ::ShowWindow(window, SW_HIDE);
    EXPECT_FALSE(chat->IsWindowMostlyVisible(window, nullptr, 0.6));
    EXPECT_FALSE(chat->IsWindowMostlyVisible(nullptr, nullptr, 0.6));
    ::DestroyWindow(other);
    ::DestroyWindow(window);
}
