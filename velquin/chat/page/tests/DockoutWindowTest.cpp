// A conversation popped out of the chat page into its own window and back:
// the window and what it holds, closing it, its taskbar badge, the profile
// card's mask over it and the requests its conversation makes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "chat/services/ChatPayloads.h"
#include "Cmm/CmmTime.h"
#include "Cmm/IHVUIProvider.h"
#include "chat/page/CChatDockoutWindow.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatSystem.h"
#include "container/CHVWndContainer.h"
#include "controls/CMaskControl.h"
#include "core/tests/DrivenWindows.h"
#include "core/tests/RecordingManagers.h"
#include "core/tests/RecordingShell.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "MainWindowFixture.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kChen[] = L"chen.wei@chat.kovrano.test";
const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";

// The system calls the window makes that a test cannot see under Wine: the
// taskbar button's overlay and flashing.
class TaskbarSystem : public IChatSystem {
public:
    TaskbarSystem() : previous_(SetChatSystem(this)) {}
    ~TaskbarSystem() override { SetChatSystem(previous_); }
    ITaskbarList4* CreateTaskbarList() override {
        ++created;
        return withTaskbar ? reinterpret_cast<ITaskbarList4*>(&token_) : nullptr;
    }
    void ReleaseTaskbarList(ITaskbarList4*) override { ++released; }
    HRESULT SetOverlayIcon(ITaskbarList4*, HWND window, HICON icon, const wchar_t* description) override {
        overlays.push_back({window, icon != nullptr, description ? description : L""});
        return S_OK;
    }
    BOOL FlashWindow(const FLASHWINFO& info) override {
        flashes.push_back(info.dwFlags);
        return TRUE;
    }
    struct Overlay {
        HWND window;
        bool icon;
        std::wstring description;
    };
    std::vector<Overlay> overlays;
    std::vector<DWORD> flashes;
    int created = 0;
    int released = 0;
    bool withTaskbar = true;

private:
    IChatSystem* previous_;
    int token_ = 0;
};

class DockoutWindow : public pagetest::SampleMainWindowTest {
protected:
    void SetUp() override {
        SampleMainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        page = GetChatPageController();
        chat = GetChatUIManagerImpl();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(chat, nullptr);
    }
    void TearDown() override {
        SampleMainWindowTest::TearDown();
        drivenwnd::Pump();
    }
    // Opens `id` on the page and pops it out; its window.
    CChatDockoutWindow* DockOut(const wchar_t* id) {
        host = chat->OpenSession(id, 1);
        if (!host || !chat->DockOutSession(id)) return nullptr;
        return chat->FindSessionWindow(id);
    }
    static bool Alive(HWND window) { return window && ::IsWindow(window); }

    CChatPageController* page = nullptr;
    CChatUIManager* chat = nullptr;
    ISessionHost* host = nullptr;
};

TEST_F(DockoutWindow, AConversationGoesOutIntoItsOwnWindowAndComesBackTheSame) {
    CChatDockoutWindow* window = DockOut(kChen);
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    ASSERT_TRUE(Alive(hwnd));
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    wchar_t className[64] = {};
    ::GetClassNameW(hwnd, className, 64);
    EXPECT_EQ(std::wstring(L"QChatWindow"), className);
    Text title;
    GetChatSessionService()->GetSessionDisplayName(title, kChen, 0);
    wchar_t caption[128] = {};
    ::GetWindowTextW(hwnd, caption, 128);
    EXPECT_EQ(std::wstring(title.GetString()), caption);
    const LONG_PTR style = ::GetWindowLongPtrW(hwnd, GWL_STYLE);
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), nullptr);
    // Files may be dropped on it; it is layered and marked as such.
    const LONG_PTR exStyle = ::GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    EXPECT_NE(exStyle & WS_EX_ACCEPTFILES, 0);
    EXPECT_NE(exStyle & WS_EX_LAYERED, 0);

    // The same conversation, its view inside the window.
    EXPECT_EQ(window->GetSessionHost(), host);
    EXPECT_EQ(chat->GetSessionHost(kChen), host);
    EXPECT_EQ(page->FindControllerId(kChen), 0);
    auto* view = static_cast<DuiLib::CControlUI*>(window->GetHostedController()->GetView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetParent(), window->GetConversationContainer());
    EXPECT_EQ(view->GetManager(), window->GetPaintManager());
    // A window that holds a conversation takes no second one.
    CPTUIControllerBase* held = window->GetHostedController();
    EXPECT_EQ(window->AttachSession(held), 0);
    EXPECT_EQ(window->GetHostedController(), held);

    ASSERT_TRUE(chat->DockInSession(kChen));
    EXPECT_EQ(page->GetSessionHost(kChen), host);
    EXPECT_EQ(chat->GetCurrentSessionId(), Text(kChen));
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    drivenwnd::Pump();
    EXPECT_FALSE(Alive(hwnd));
    EXPECT_EQ(chat->GetSessionHost(kChen), host);
}

TEST_F(DockoutWindow, ClosingTheWindowClosesItsConversationUnlessItWasDockedIn) {
    struct Case {
        const char* name;
        bool detachFirst;
    };
    for (const Case& c : {Case{"with its conversation", false}, Case{"after the conversation left", true}}) {
        CChatDockoutWindow* window = DockOut(kChen);
        ASSERT_NE(window, nullptr) << c.name;
        const HWND hwnd = window->GetHWND();
        CPTUIControllerBase* detached = c.detachFirst ? window->DetachSession() : nullptr;
        // Sent: the window's own close handler ends the conversation.
        ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
        drivenwnd::Pump();
        EXPECT_FALSE(Alive(hwnd)) << c.name;
        // Either way the window is no longer the conversation's.
        EXPECT_FALSE(chat->IsDockedOut(kChen)) << c.name;
        EXPECT_EQ(chat->GetSessionHost(kChen), nullptr) << c.name;
        if (c.detachFirst) {
            // The conversation was handed back before the close: its
            // holder ends it.
            delete static_cast<DuiLib::CControlUI*>(detached->GetView());
            delete detached;
        } else {
            EXPECT_FALSE(chat->IsSessionOpen(kChen)) << c.name;
        }
    }
}

TEST_F(DockoutWindow, AControlOfTheWindowMayCloseItsConversationFromItsOwnHandler) {
    CChatDockoutWindow* window = DockOut(kChen);
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    DuiLib::CControlUI* close = window->GetPaintManager()->FindControl(L"warning_panel_btn_close");
    ASSERT_NE(close, nullptr);
    window->GetPaintManager()->FindControl(L"warning_panel")->SetVisible(true);
    drivenwnd::LayOut(hwnd, window->GetPaintManager());
    struct Closer {
        bool OnNotify(void* param) {
            auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
            if (msg->sType == L"click") chat->CloseSession(kChen);
            return true;
        }
        CChatUIManager* chat;
    } closer{chat};
    close->OnNotify += DuiLib::MakeDelegate(&closer, &Closer::OnNotify);
    drivenwnd::Click(hwnd, close);
    EXPECT_FALSE(chat->IsDockedOut(kChen));
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    drivenwnd::Pump();
    EXPECT_FALSE(Alive(hwnd));
}

TEST_F(DockoutWindow, TheTaskbarBadgeComesOnceTheShellMadeTheButton) {
    TaskbarSystem system;
    CChatDockoutWindow* window = DockOut(kChen);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetTaskbarButtonCreatedMessage(), 0u);
    // Nothing before the shell's message (Wine never sends it).
    CNotificationCenter::GetInstance().Send(NotifyCode::UnreadChanged, 0, 0);
    EXPECT_EQ(system.created, 0);
    EXPECT_TRUE(system.overlays.empty());

    ::SendMessageW(window->GetHWND(), window->GetTaskbarButtonCreatedMessage(), 0, 0);
    ::SendMessageW(window->GetHWND(), window->GetTaskbarButtonCreatedMessage(), 0, 0);
    EXPECT_EQ(system.created, 1);
    ASSERT_EQ(system.overlays.size(), 2u);
    const int count = chat->GetSystemNotificationBadgeCount(chat->IsChatUnavailable() ? 1 : 0) +
                      chat->GetTotalUnreadCount(0, 0);
    const bool dot = chat->GetTotalUnreadCount(1, 0) != 0;
    Text expected;
    if (count > 0) expected.Format(L"%d", CChatDockoutWindow::BadgeNumberFor(count));
    else if (dot) expected = L"dot";
    EXPECT_EQ(window->GetBadgeText(), expected);
    EXPECT_EQ(system.overlays.back().window, window->GetHWND());
    EXPECT_EQ(system.overlays.back().icon, !expected.IsEmpty());
    EXPECT_EQ(system.overlays.back().description, L"UnReaded");
    // Unread changes (UnreadChanged) and reloads (SessionReloaded) draw it
    // again.
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionReloaded, 0, 0);
    EXPECT_EQ(system.overlays.size(), 3u);

    const HWND hwnd = window->GetHWND();
    ASSERT_TRUE(chat->DockInSession(kChen));
    drivenwnd::Pump();
    EXPECT_FALSE(Alive(hwnd));
    EXPECT_EQ(system.released, 1);
}

// The badge adds the unread contact requests, the unread messages and,
// while the phone plug-in is loaded, its missed calls; nothing waiting
// clears the overlay.
TEST_F(DockoutWindow, TheBadgeCountsRequestsUnreadMessagesAndMissedCalls) {
    TaskbarSystem system;
    CChatDockoutWindow* window = DockOut(kChen);
    ASSERT_NE(window, nullptr);
    ::SendMessageW(window->GetHWND(), window->GetTaskbarButtonCreatedMessage(), 0, 0);
    HostSampleData& data = env.App().EditData();
    for (auto& session : data.sessions) session.unreadCount = session.threadUnreadCount = session.mentionCount = 0;
    ns_qumo_messager::qSessionInfo* ben = nullptr;
    for (auto& session : data.sessions)
        if (session.id == kBen) ben = &session;
    ASSERT_NE(ben, nullptr);
    RecordingSip phone(&env.Log());
    ptui_plugin_manager* installed = g_ptuiManager->ReplacePluginManager(nullptr);
    struct Restore {
        ptui_plugin_manager* manager;
        ~Restore() { g_ptuiManager->ReplacePluginManager(manager); }
    } restore{installed};
    struct Case {
        int requests, unread, missed;
        bool loaded;
        const wchar_t* badge;
    };
    const Case cases[] = {
        {0, 0, 0, false, L""},  {2, 0, 0, false, L"2"}, {2, 3, 0, false, L"5"}, {2, 3, 4, true, L"9"},
        {0, 0, 4, true, L"4"},  {0, 0, 4, false, L""},  {60, 30, 20, true, L"99"}, {0, 0, 0, true, L""},
    };
    for (const Case& c : cases) {
        env.App().Messenger().chat.unreadSystemNotifications = c.requests;
        ben->unreadCount = c.unread;
        phone.phoneCounts[2] = c.missed;
        g_ptuiManager->ReplacePluginManager(c.loaded ? &phone : installed);
        CNotificationCenter::GetInstance().Send(NotifyCode::UnreadChanged, 0, 0);
        EXPECT_EQ(window->GetBadgeText(), Text(c.badge)) << c.requests << "," << c.unread << "," << c.missed;
        ASSERT_FALSE(system.overlays.empty());
        EXPECT_EQ(system.overlays.back().icon, *c.badge != 0) << c.requests << "," << c.unread << "," << c.missed;
        EXPECT_EQ(system.overlays.back().description, L"UnReaded");
    }
}

TEST_F(DockoutWindow, TheBadgeShowsCountsUpTo98And99Beyond) {
    struct Case {
        int count;
        int shown;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{98, 98}, Case{99, 99}, Case{150, 99}})
        EXPECT_EQ(CChatDockoutWindow::BadgeNumberFor(c.count), c.shown) << c.count;
}

TEST_F(DockoutWindow, WithoutATaskbarThereIsNoBadgeAndTheRealCallsDoNoHarm) {
    {
        TaskbarSystem system;
        system.withTaskbar = false;
        CChatDockoutWindow* window = DockOut(kChen);
        ASSERT_NE(window, nullptr);
        ::SendMessageW(window->GetHWND(), window->GetTaskbarButtonCreatedMessage(), 0, 0);
        EXPECT_EQ(system.created, 1);
        EXPECT_TRUE(system.overlays.empty());
        EXPECT_TRUE(window->GetBadgeText().IsEmpty());
        ASSERT_TRUE(chat->DockInSession(kChen));
        drivenwnd::Pump();
    }
    // The system's own taskbar list, as far as Wine has one.
    CChatDockoutWindow* window = DockOut(kBen);
    ASSERT_NE(window, nullptr);
    ::SendMessageW(window->GetHWND(), window->GetTaskbarButtonCreatedMessage(), 0, 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::UnreadChanged, 0, 0);
    ASSERT_TRUE(chat->DockInSession(kBen));
    drivenwnd::Pump();
}

TEST_F(DockoutWindow, ActivatingTheWindowStopsItsFlashing) {
    TaskbarSystem system;
    CChatDockoutWindow* window = DockOut(kChen);
    ASSERT_NE(window, nullptr);
    system.flashes.clear();
    ::SendMessageW(window->GetHWND(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(system.flashes.empty());
    ::SendMessageW(window->GetHWND(), WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_EQ(system.flashes, std::vector<DWORD>{FLASHW_STOP});
}

TEST_F(DockoutWindow, CopiedDataIsLetThroughButNotActedOn) {
    RecordingShell shell;
    CChatDockoutWindow* window = DockOut(kChen);
    ASSERT_NE(window, nullptr);
    std::wstring path = L"C:\\windows\\notepad.exe";
    COPYDATASTRUCT data = {1, static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)), &path[0]};
    ::SendMessageW(window->GetHWND(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    drivenwnd::Pump();
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(window->GetSessionHost(), host);
    EXPECT_TRUE(chat->IsDockedOut(kChen));
}

TEST_F(DockoutWindow, OpenRequestsOfTheConversationGoThroughTheModulesOpener) {
    RecordingShell shell;
    CChatDockoutWindow* window = DockOut(kChen);
    ASSERT_NE(window, nullptr);
    DuiLib::CControlUI* view = static_cast<DuiLib::CControlUI*>(window->GetHostedController()->GetView());
    window->GetPaintManager()->SendNotify(view, L"asyncop_shellexecute",
                                          reinterpret_cast<WPARAM>(new Text(L"https://kovrano.test/doc")), 0);
    // A program named by outside text is not started.
    window->GetPaintManager()->SendNotify(view, L"asyncop_shellexecute",
                                          reinterpret_cast<WPARAM>(new Text(L"C:\\windows\\notepad.exe")), 0);
    EXPECT_EQ(shell.calls, (std::vector<std::wstring>{L"open|https://kovrano.test/doc|"}));
}

TEST_F(DockoutWindow, AClickCardOverTheWindowMasksItUntilEscapeClosesTheCard) {
    CChatDockoutWindow* window = DockOut(kChen);
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHWND();
    ASSERT_NE(window->GetProfileCardMask(), nullptr);
    EXPECT_FALSE(window->IsProfileCardMaskShown());
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.ShowProfileCard(kChen, hwnd, kBen, RECT{200, 200, 236, 236}, false);
    CChatProfileCardWnd* card = container.GetProfileCard(kChen, false);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(timers.IsRunning(card->ShowTimer()));
    timers.Fire(card->ShowTimer());
    drivenwnd::Pump();
    ASSERT_TRUE(window->IsProfileCardMaskShown());
    EXPECT_FALSE(window->GetConversationContainer()->IsEnabled());

    // The mask takes Escape and the card goes with it.
    EXPECT_EQ(::SendMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 1), 0);
    drivenwnd::Pump();
    EXPECT_FALSE(window->IsProfileCardMaskShown());
    EXPECT_TRUE(window->GetConversationContainer()->IsEnabled());
    ASSERT_TRUE(chat->DockInSession(kChen));
    drivenwnd::Pump();
}

// A click card shown again over the window stays a click card: the window
// stays masked through the new show, and the mask goes once the card closes.
TEST_F(DockoutWindow, AClickCardShownAgainKeepsTheWindowMaskedUntilItCloses) {
    CChatDockoutWindow* window = DockOut(kChen);
    ASSERT_NE(window, nullptr);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    HWND previous = nullptr;
    for (const wchar_t* person : {kBen, kChen, kBen}) {
        container.ShowProfileCard(kChen, window->GetHWND(), person, RECT{200, 200, 236, 236}, false);
        CChatProfileCardWnd* card = container.GetProfileCard(kChen, false);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(window->IsProfileCardMaskShown(), previous != nullptr);
        timers.Fire(card->ShowTimer());
        drivenwnd::Pump();
        EXPECT_FALSE(Alive(previous));
        previous = card->GetHWND();
        ASSERT_TRUE(Alive(previous) && ::IsWindowVisible(previous));
        EXPECT_EQ(card->clickMode, 1);
        EXPECT_TRUE(window->IsProfileCardMaskShown());
        EXPECT_EQ(window->GetProfileCardMask()->GetHost(), static_cast<IFakePopupViewHost*>(card));
    }
    EXPECT_EQ(::SendMessageW(window->GetHWND(), WM_KEYDOWN, VK_ESCAPE, 1), 0);
    drivenwnd::Pump();
    EXPECT_FALSE(Alive(previous));
    EXPECT_FALSE(window->IsProfileCardMaskShown());
    EXPECT_EQ(window->GetProfileCardMask()->GetHost(), nullptr);
    ASSERT_TRUE(chat->DockInSession(kChen));
    drivenwnd::Pump();
}

// The window closed, or docked in, while its click card is up: the card's
// window and object go with it, the main window never greys, and a window
// popped out again gets a fresh card that masks it.
TEST_F(DockoutWindow, TheWindowGoingUnderItsClickCardTakesTheCardWithIt) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    for (bool dockIn : {false, true}) {
        SCOPED_TRACE(dockIn ? "docked in" : "closed");
        CChatDockoutWindow* window = DockOut(kChen);
        ASSERT_NE(window, nullptr);
        const HWND hwnd = window->GetHWND();
        container.ShowProfileCard(kChen, hwnd, kBen, RECT{200, 200, 236, 236}, false);
        CChatProfileCardWnd* card = container.GetProfileCard(kChen, false);
        ASSERT_NE(card, nullptr);
        timers.Fire(card->ShowTimer());
        drivenwnd::Pump();
        const HWND cardWindow = card->GetHWND();
        ASSERT_TRUE(Alive(cardWindow));
        ASSERT_TRUE(window->IsProfileCardMaskShown());
        if (dockIn) ASSERT_TRUE(chat->DockInSession(kChen));
        else ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
        drivenwnd::Pump();
        EXPECT_FALSE(Alive(hwnd));
        EXPECT_FALSE(Alive(cardWindow));
        EXPECT_EQ(container.GetProfileCard(kChen, false), nullptr);
        EXPECT_EQ(chat->FindSessionWindow(kChen), nullptr);
        CMainFrameWindow* main = GetMainFrameWindow();
        DuiLib::CControlUI* mainMask = main->GetPaintManager()->FindControl(L"profile_card_mask_view");
        EXPECT_FALSE(mainMask && mainMask->IsVisible());
        // Messages and timers of the card's kind find nothing left to touch.
        Text id(kBen);
        SendRecord<NotifyCode::BuddyChanged>(id);
        CNotificationCenter::GetInstance().Send(NotifyCode::AccountInfoChanged, 0, 0);
        drivenwnd::Pump();
    }
    CChatDockoutWindow* window = DockOut(kChen);
    ASSERT_NE(window, nullptr);
    container.ShowProfileCard(kChen, window->GetHWND(), kBen, RECT{200, 200, 236, 236}, false);
    timers.Fire(container.GetProfileCard(kChen, false)->ShowTimer());
    drivenwnd::Pump();
    EXPECT_TRUE(window->IsProfileCardMaskShown());
    container.CloseProfileCard(kChen);
    drivenwnd::Pump();
    EXPECT_FALSE(window->IsProfileCardMaskShown());
    ASSERT_TRUE(chat->DockInSession(kChen));
    drivenwnd::Pump();
}

TEST_F(DockoutWindow, NotificationsAfterTheWindowIsGoneReachNothing) {
    TaskbarSystem system;
    CChatDockoutWindow* window = DockOut(kChen);
    ASSERT_NE(window, nullptr);
    ::SendMessageW(window->GetHWND(), window->GetTaskbarButtonCreatedMessage(), 0, 0);
    const size_t drawn = system.overlays.size();
    chat->CloseSession(kChen);
    // Hidden, not yet destroyed: the unread changes draw no badge for it.
    CNotificationCenter::GetInstance().Send(NotifyCode::UnreadChanged, 0, 0);
    drivenwnd::Pump();
    CNotificationCenter::GetInstance().Send(NotifyCode::UnreadChanged, 0, 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionReloaded, 0, 0);
    EXPECT_LE(system.overlays.size(), drawn + 1);
    EXPECT_EQ(chat->FindSessionWindow(kChen), nullptr);
}

}  // namespace
