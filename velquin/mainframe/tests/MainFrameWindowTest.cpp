// The main window built from its layout, driven with real window messages:
// placing, tabs, the layout switch while the user drags, closing, badges
// and the low-disk notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "CTabBarUI.h"
#include "controls/CNewAvatarUI.h"
#include "HeardNotifications.h"
#include "core/tests/DrivenWindows.h"
#include "core/tests/RecordingManagers.h"
#include "core/tests/RecordingShell.h"
#include "core/tests/TempFolder.h"
#include "container/CHVWndContainer.h"
#include "dialogs/CSimpleMessageDialog.h"
#include "managers/IRecordControlUIManager.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/QumoAppPropData.h"
#include "Cmm/CmmTime.h"
#include "host/HostApp.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/HostMessenger.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "mainframe/main/CNotifyBarContainerUI.h"
#include "mainframe/main/MainFrameOpenFile.h"
#include "mainframe/main/MainFramePages.h"
#include "mainframe/main/MainFrameSystem.h"
#include "notification/CNotificationCenter.h"
#include "navigation/TabNavigation.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// The system as a test scripts it: what it answers and what it was asked.
class ScriptedSystem : public IMainFrameSystem {
public:
    bool InitTaskbar(HWND) override { return taskbar; }
    void ReleaseTaskbar(HWND) override {}
    void SetOverlayIcon(HWND, HICON icon, const wchar_t* description) override {
        ++overlays;
        overlayShown = icon != nullptr;
        overlayText = description ? description : L"";
    }
    void FlashTaskbar(HWND, DWORD flags, UINT count) override {
        if (flags == FLASHW_STOP) ++stops;
        else flashes += count;
    }
    bool GetSystemDriveFreeBytes(uint64_t& bytes) override {
        bytes = freeBytes;
        return diskReadable;
    }
    DWORD GetIdleMilliseconds() override { return idle; }
    bool IsSessionLocked() override { return locked; }
    bool IsNetworkAlive() override { return network; }

    bool taskbar = true;
    uint64_t freeBytes = 10ull << 30;
    bool diskReadable = true;
    DWORD idle = 0;
    bool locked = false;
    bool network = true;
    int overlays = 0;
    bool overlayShown = false;
    std::wstring overlayText;
    int stops = 0;
    UINT flashes = 0;
};

class MainWindow : public StartedModule {
protected:
    void SetUp() override {
        previous_ = SetMainFrameSystem(&system);
        StartedModule::SetUp();
    }
    void TearDown() override {
        StartedModule::TearDown();
        DuiLib::CHighDpi::SetInitalDpiForTest(0);
        SetMainFrameSystem(previous_);
    }
    // Opens the main window at `percent` and lays it out.
    void Open(UINT percent = 100) {
        DuiLib::CHighDpi::SetInitalDpiForTest(MulDiv(96, static_cast<int>(percent), 100));
        ASSERT_TRUE(Controller()->OpenMainFrame());
        drivenwnd::Pump();
        drivenwnd::LayOut(Hwnd(), Pm());
    }
    CMainFrameController* Controller() { return GetMainFrameController(); }
    CMainFrameWindow* Window() { return Controller()->GetMainFrameWindow(); }
    HWND Hwnd() { return Controller()->GetMainFrameHwnd(); }
    DuiLib::CPaintManagerUI* Pm() { return Window() ? Window()->GetPaintManager() : nullptr; }
    template <class T>
    T* Named(const wchar_t* name) { return drivenwnd::Named<T>(Pm(), name); }
    SIZE Client() {
        RECT r = {};
        ::GetClientRect(Hwnd(), &r);
        return SIZE{r.right, r.bottom};
    }

    ScriptedSystem system;

private:
    IMainFrameSystem* previous_ = nullptr;
};

TEST_F(MainWindow, OpensOnHomeWideAtTheDefaultRectangleCentred) {
    Open();
    ASSERT_NE(Hwnd(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(Hwnd()));
    wchar_t className[64] = {};
    ::GetClassNameW(Hwnd(), className, 64);
    EXPECT_STREQ(className, L"QPPTMainFrmWndClassEx");
    EXPECT_EQ(Client().cx, 880);
    EXPECT_EQ(Client().cy, 600);
    RECT frame = {}, work = {};
    ::GetWindowRect(Hwnd(), &frame);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
    EXPECT_TRUE(GetWindowLongW(Hwnd(), GWL_STYLE) & WS_MAXIMIZEBOX);

    auto* tabs = Named<DuiLib::CHorizontalTabBarUI>(L"panel_tab_bar");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetParent(), Named<DuiLib::CControlUI>(L"tabbar_container_top"));
    EXPECT_EQ(Window()->GetSelectedTabPage(), 1);
    const std::pair<const wchar_t*, const wchar_t*> texts[] = {
        {L"tbtn_home", L"Home"}, {L"tbtn_chats", L"Chats"}, {L"tbtn_mymeeting", L"Meetings"},
        {L"tbtn_contacts", L"Contacts"}};
    for (const auto& t : texts) {
        auto* tab = Named<DuiLib::CBubbleOptionUI>(t.first);
        ASSERT_NE(tab, nullptr) << t.first;
        EXPECT_STREQ(tab->GetText().GetData(), t.second);
    }
    EXPECT_FALSE(Named<DuiLib::CControlUI>(L"tbtn_sipcall")->IsVisible());
    for (const wchar_t* name : {L"panel_home", L"panel_chat", L"panel_phone", L"panel_mettings", L"panel_contacts",
                                L"btn_avatar", L"edit_searchbox", L"notify_bar_common", L"notify_bar_pbx"})
        EXPECT_NE(Named<DuiLib::CControlUI>(name), nullptr) << name;
    EXPECT_NE(::GetPropW(Hwnd(), L"QUMOIMWND"), nullptr);
}

TEST_F(MainWindow, AtOneHundredFiftyPercentTheLayoutIsScaled) {
    Open(150);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->GetScaleFactor(), 150u);
    EXPECT_EQ(GetMainFrameScaleFactor(), 150) << "the tips over the frame take its scale";
    const RECT top = Named<DuiLib::CControlUI>(L"ctrl_top")->GetPos();
    EXPECT_EQ(top.bottom - top.top, 72);
    EXPECT_NE(Named<DuiLib::CBubbleOptionUI>(L"tbtn_home"), nullptr);
}

TEST_F(MainWindow, ClickingATabSwitchesThePageOnceAndTheSameTabNever) {
    Open();
    HeardNotifications heard({NotifyCode::MainPageChanged});
    auto* chats = Named<DuiLib::CBubbleOptionUI>(L"tbtn_chats");
    drivenwnd::Click(Hwnd(), chats);
    EXPECT_EQ(heard.Count(NotifyCode::MainPageChanged), 1);
    EXPECT_EQ(GetMainFrameModelCurrentPage(), MainFramePage::Chat);
    EXPECT_EQ(Named<DuiLib::CTabLayoutUI>(L"panel_main")->GetCurSel(), 1);
    drivenwnd::Click(Hwnd(), chats);
    EXPECT_EQ(heard.Count(NotifyCode::MainPageChanged), 1);
    drivenwnd::Click(Hwnd(), Named<DuiLib::CBubbleOptionUI>(L"tbtn_home"));
    EXPECT_EQ(heard.Count(NotifyCode::MainPageChanged), 2);
    EXPECT_EQ(Named<DuiLib::CTabLayoutUI>(L"panel_main")->GetCurSel(), 0);

    // Other subsystems switch through the model; the window follows.
    SetMainFrameCurrentPage(MainFramePage::Meetings);
    EXPECT_EQ(Window()->GetSelectedTabPage(), 4);
    for (UINT_PTR page : {0u, 6u}) CNotificationCenter::GetInstance().Send(NotifyCode::ShowMainPage, page, 0);
    EXPECT_EQ(GetMainFrameModelCurrentPage(), MainFramePage::Meetings);
}

TEST_F(MainWindow, DraggingNarrowerSwitchesTheLayoutOnceAndKeepsTheDraggedRectangle) {
    Open();
    CMainFrameDataModel* model = GetDataModel2();
    const RECT wideBefore = {100, 100, 1000, 800};
    model->SetFrameRect(wideBefore, 1);
    HeardNotifications heard({NotifyCode::LayoutModeChanged});
    ::SendMessageW(Hwnd(), WM_ENTERSIZEMOVE, 0, 0);
    RECT dragged = {};
    for (int width = 700; width >= 640; width -= 10) {
        const SIZE outer = Window()->ClientToWindowSize(width, 600, true);
        ::SetWindowPos(Hwnd(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (width == 650) ::GetWindowRect(Hwnd(), &dragged);
    }
    ::SendMessageW(Hwnd(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(heard.Count(NotifyCode::LayoutModeChanged), 1);
    EXPECT_EQ(GetMainFrameLayoutMode(), 0);
    RECT narrow = {}, wide = {};
    ASSERT_TRUE(model->GetFrameRect(narrow, 0));
    EXPECT_EQ(narrow.left, dragged.left);
    EXPECT_EQ(narrow.right - narrow.left, dragged.right - dragged.left);
    ASSERT_TRUE(model->GetFrameRect(wide, 1));
    EXPECT_TRUE(::EqualRect(&wide, &wideBefore)) << "the wide rectangle is left alone";
    EXPECT_EQ(Named<DuiLib::CHorizontalTabBarUI>(L"panel_tab_bar")->GetParent(),
              Named<DuiLib::CControlUI>(L"tabbar_container_bottom"));
    EXPECT_FALSE(GetWindowLongW(Hwnd(), GWL_STYLE) & WS_MAXIMIZEBOX);
}

// The narrow layout's top bar is no empty band: the search box and the
// avatar stand in it at the right, the search box drawn with its frame.
TEST_F(MainWindow, TheNarrowTopBarShowsTheSearchBoxAndTheAvatar) {
    Open();
    ::ShowWindow(Hwnd(), SW_SHOWNOACTIVATE);
    ::SendMessageW(Hwnd(), WM_ENTERSIZEMOVE, 0, 0);
    for (int width = 700; width >= 360; width -= 20) {
        const SIZE outer = Window()->ClientToWindowSize(width, 600, true);
        ::SetWindowPos(Hwnd(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::SendMessageW(Hwnd(), WM_EXITSIZEMOVE, 0, 0);
    ASSERT_EQ(GetMainFrameLayoutMode(), 0);
    drivenwnd::LayOut(Hwnd(), Pm());
    drivenwnd::LayOut(Hwnd(), Pm());
    ::InvalidateRect(Hwnd(), nullptr, FALSE);
    ::UpdateWindow(Hwnd());
    const RECT bar = Named<DuiLib::CControlUI>(L"top_bar")->GetPos();
    const RECT search = Named<DuiLib::CControlUI>(L"edit_searchbox")->GetPos();
    const RECT avatar = Named<DuiLib::CControlUI>(L"btn_avatar")->GetPos();
    EXPECT_EQ(bar.bottom - bar.top, 48);
    for (const RECT& r : {search, avatar}) {
        EXPECT_GT(r.right - r.left, 20);
        EXPECT_GE(r.top, bar.top);
        EXPECT_LE(r.bottom, bar.bottom);
        EXPECT_LE(r.right, Client().cx);
    }
    EXPECT_GE(avatar.left, search.right) << "the avatar after the search box";
    EXPECT_GE(avatar.right, Client().cx - 20) << "at the bar's right end";
    HDC dc = ::GetDC(Hwnd());
    int frame = 0;
    for (int x = search.left; x < search.right; ++x) {
        const COLORREF p = ::GetPixel(dc, x, search.top);
        if (std::abs(GetRValue(p) - 0xBA) < 24 && std::abs(GetBValue(p) - 0xCC) < 24) ++frame;
    }
    ::ReleaseDC(Hwnd(), dc);
    EXPECT_GT(frame, (search.right - search.left) / 2) << "the search box's frame is drawn";
}

TEST_F(MainWindow, CloseHidesOrMinimisesButNeverDestroys) {
    for (int hideOnClose : {1, 0}) {
        SCOPED_TRACE(hideOnClose);
        env.App().Script().hideOnClose = hideOnClose;
        Open();
        HeardNotifications heard({NotifyCode::MainWindowHidden});
        ::SendMessageW(Hwnd(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(::IsWindow(Hwnd()));
        EXPECT_GE(heard.Count(NotifyCode::MainWindowHidden), 1);
        if (hideOnClose) EXPECT_FALSE(::IsWindowVisible(Hwnd()));
        else EXPECT_TRUE(::IsIconic(Hwnd()));
        ::ShowWindow(Hwnd(), SW_RESTORE);
    }
}

TEST_F(MainWindow, LowDiskNoticeStartsBelowFiveHundredMebibytes) {
    Open();
    struct Case {
        uint64_t free;
        int shown;
    } cases[] = {{524288000ull, -1}, {524287999ull, 2}, {524288000ull, -1}};
    for (const Case& c : cases) {
        system.freeBytes = c.free;
        Window()->CheckDiskSpace();
        EXPECT_EQ(Window()->GetShownTopNotification(), c.shown) << c.free;
        EXPECT_EQ(Named<CNotifyBarContainerUI>(L"notify_bar_common")->IsVisible(), c.shown == 2);
    }
}

TEST_F(MainWindow, TopNotificationsShowTheSmallestKindFirst) {
    // The disk is low, so the check the window runs whenever it is activated
    // (a click may activate it) keeps the low-disk notice up until it is closed.
    system.freeBytes = 1ull << 20;
    Open();
    Window()->SetTopNotification(3, true, L"old messages");
    Window()->CheckDiskSpace();
    EXPECT_EQ(Window()->GetShownTopNotification(), 2);
    drivenwnd::LayOut(Hwnd(), Pm());
    drivenwnd::Click(Hwnd(), Named<DuiLib::CControlUI>(L"btn_top_notification_close"));
    EXPECT_EQ(Window()->GetShownTopNotification(), 3);
    // Once closed, activating the window no longer checks the disk.
    ::SendMessageW(Hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(Window()->GetShownTopNotification(), 3);
    EXPECT_STREQ(Named<DuiLib::CControlUI>(L"label_top_notification")->GetText().GetData(), L"old messages");
}

TEST_F(MainWindow, TaskbarOverlayDrawsCountsUpToNinetyNineOrADot) {
    Open();
    ::SendMessageW(Hwnd(), ::RegisterWindowMessageW(L"TaskbarButtonCreated"), 0, 0);
    struct Case {
        int count, dots;
        bool shown;
    } cases[] = {{99, 0, true}, {150, 0, true}, {0, 3, true}, {0, 0, false}};
    for (const Case& c : cases) {
        Window()->SetTaskbarOverlay(c.count, c.dots);
        EXPECT_EQ(system.overlayShown, c.shown) << c.count << "/" << c.dots;
    }
}

TEST_F(MainWindow, SignInFillsTheAvatarAndTheChatBubble) {
    env.App().MutableData().user.displayName = L"Ada Lovelace";
    ns_qumo_messager::qSessionInfo ben;
    ben.id = L"ben@chat.kovrano.test";
    ben.name = ben.id;
    ben.unreadCount = 2;
    env.App().Messenger().Data().sessions.push_back(ben);
    Open();
    ASSERT_TRUE(env.App().RaiseAppEvent("SignStateChanged",
                                        [](IHVPTAppSink& sink) { dynamic_cast<CHVPTUI&>(sink).OnSignStateChanged(0); }));
    CNotificationCenter::GetInstance().Send(NotifyCode::MessengerConnectionChanged, 0, 0);
    drivenwnd::Pump();
    CNewAvatarUI* avatar = Window()->GetAvatar();
    ASSERT_NE(avatar, nullptr);
    EXPECT_STREQ(avatar->GetDisplayName().c_str(), L"Ada Lovelace");
    EXPECT_TRUE(Controller()->HasAvatarDisplayName());
    IPTUIChatManager* chat = GetChatUIManager();
    ASSERT_NE(chat, nullptr);
    ASSERT_GE(chat->GetTotalUnreadCount(0, 1), 2) << "Ben's two unread messages count";
    Text expected;
    chat->FormatBadgeCount(chat->GetTotalUnreadCount(0, 1), expected);
    EXPECT_STREQ(Named<DuiLib::CBubbleOptionUI>(L"tbtn_chats")->GetBubbleText(), expected.c_str());
}

TEST_F(MainWindow, OpenRequestsActOnlyOnRecordsThisModuleQueued) {
    Open();
    RecordingShell shell;
    MainFrameOpenFileRecord stranger;
    stranger.text = L"C:\\Windows\\notepad.exe";
    ::SendMessageW(Hwnd(), 0x801F, reinterpret_cast<WPARAM>(&stranger), 0);
    EXPECT_TRUE(shell.calls.empty());

    auto* record = new MainFrameOpenFileRecord;
    record->text = L"C:\\Users\\ada\\My Recordings";
    const WPARAM queued = reinterpret_cast<WPARAM>(record);
    ASSERT_TRUE(PostOpenFileRequest(Hwnd(), record, 1));
    drivenwnd::Pump();
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|Explorer.exe|\"C:\\Users\\ada\\My Recordings\"");
    // The record is gone: the same value again is not used.
    ::SendMessageW(Hwnd(), 0x801F, queued, 1);
    EXPECT_EQ(shell.calls.size(), 1u);
}

TEST_F(MainWindow, TopNotificationLinksOpenOnlyTheHostsWebPage) {
    Open();
    RecordingShell shell;
    struct Case {
        const wchar_t* link;
        const wchar_t* address;
        size_t calls;
    } cases[] = {{L"Learn more", L"https://kovrano.test/", 0},
                 {L"LEARN MORE", L"https://kovrano.test/", 0},
                 {L"Information Barriers", L"file:///C:/Windows/system32/calc.exe", 0},
                 {L"Information Barriers", L"https://kovrano.test/barriers", 1}};
    for (const Case& c : cases) {
        shell.calls.clear();
        env.App().MutableData().host.webDomain = c.address;
        DuiLib::TNotifyUI msg;
        msg.sType = DUI_MSGTYPE_LINK;
        msg.pSender = Named<DuiLib::CControlUI>(L"label_top_notification");
        msg.lParam = reinterpret_cast<LPARAM>(c.link);
        Window()->Notify(msg);
        EXPECT_EQ(shell.calls.size(), c.calls) << c.link << " " << c.address;
    }
}

TEST_F(MainWindow, ARectangleOnNoMonitorOrTooSmallGivesTheDefaultOne) {
    Open();
    const RECT expected = Window()->GetDefaultFrameRect(nullptr, 1);
    const RECT cases[] = {{-9000, -9000, -8000, -8300}, {100, 100, 459, 800}, {}};
    for (const RECT& rect : cases) {
        EXPECT_FALSE(CMainFrameWindow::IsValidFrameRect(rect));
        Window()->PlaceWindow(rect, 1);
        RECT placed = {};
        ::GetWindowRect(Hwnd(), &placed);
        EXPECT_TRUE(::EqualRect(&placed, &expected)) << rect.left << "," << rect.right;
    }
}

TEST_F(MainWindow, LongHostTextsAndEventsAfterShutdownAreHarmless) {
    env.App().MutableData().user.displayName = Text(std::wstring(10000, L'A').c_str());
    Open();
    CNotificationCenter::GetInstance().Send(NotifyCode::AccountInfoChanged, 0, 0);
    EXPECT_EQ(Window()->GetAvatar()->GetDisplayName().GetLength(), 10000);
    wchar_t title[64] = {};
    ::GetWindowTextW(Hwnd(), title, 64);
    EXPECT_NE(title[0], 0);

    // The registry's shutdown destroys the window; later events find none.
    CNotificationCenter::GetInstance().Send(NotifyCode::ModuleUninitBegin, 0, 0);
    EXPECT_EQ(Controller()->GetMainFrameHwnd(), nullptr);
    for (NotifyCode code : {NotifyCode::SignInStateChanged, NotifyCode::UserDataLoaded,
                            NotifyCode::AccountInfoChanged, NotifyCode::MessengerConnectionChanged, NotifyCode::MyPresenceChanged, NotifyCode::MainPageChanged, NotifyCode::LayoutModeChanged, NotifyCode::ShowMainPage, NotifyCode::SearchDetailShown, NotifyCode::MinimizeRequested}) CNotificationCenter::GetInstance().Send(code, 1, 0);
    EXPECT_FALSE(Controller()->ShowMainFrame());
    EXPECT_FALSE(Controller()->HideMainFrame());
}

TEST_F(MainWindow, ABurstOfUnreadNotificationsRefreshesOnceAndCapsTheBadge) {
    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService scoped(&timers);
    Open();
    ::SendMessageW(Hwnd(), ::RegisterWindowMessageW(L"TaskbarButtonCreated"), 0, 0);
    ns_qumo_messager::qSessionInfo busy;
    busy.id = L"busy@chat.kovrano.test";
    busy.name = busy.id;
    busy.unreadCount = 150;
    env.App().Messenger().Data().sessions.push_back(busy);
    Controller()->SetLastUnreadTotal(-1);
    const int overlaysBefore = system.overlays;
    for (int i = 0; i < 10; ++i) CNotificationCenter::GetInstance().Send(NotifyCode::UnreadChanged, 0, 0);
    EXPECT_TRUE(Controller()->IsUnreadRefreshPending());
    EXPECT_EQ(system.overlays, overlaysBefore) << "nothing is counted before the timer fires";
    timers.Advance(1000);
    EXPECT_FALSE(Controller()->IsUnreadRefreshPending());
    EXPECT_EQ(system.overlays, overlaysBefore + 1);
    EXPECT_TRUE(system.overlayShown);
    EXPECT_STREQ(Named<DuiLib::CBubbleOptionUI>(L"tbtn_chats")->GetBubbleText(), L"99+");
}

TEST_F(MainWindow, ALaunchActionIsConsumedByOneSignIn) {
    IQumoAppPropData* properties = Cmm::GetQumoAppPropData();
    properties->WriteValue(L"com.qumo.client.launchAction", L"get-user-profile", L"PT", 0);
    properties->WriteValue(L"other.key", L"stay", L"PT", 0);
    auto signIn = [this] {
        env.App().RaiseAppEvent("SignStateChanged",
                                [](IHVPTAppSink& sink) { dynamic_cast<CHVPTUI&>(sink).OnSignStateChanged(0); });
    };
    env.Log().Clear();
    signIn();
    Text action;
    EXPECT_FALSE(properties->ReadValue(L"com.qumo.client.launchAction", action, L"PT") && !action.IsEmpty());
    const int sent = env.Log().Count("SendToAddin");
    signIn();
    EXPECT_EQ(env.Log().Count("SendToAddin"), sent) << "the action runs once";
    properties->WriteValue(L"com.qumo.client.launchAction", L"open-something", L"PT", 0);
    signIn();
    EXPECT_TRUE(properties->ReadValue(L"com.qumo.client.launchAction", action, L"PT"));
    EXPECT_STREQ(action.c_str(), L"open-something") << "an unknown action is left in place";
    properties->RemoveValue(L"com.qumo.client.launchAction", L"PT");
    properties->RemoveValue(L"other.key", L"PT");
}

TEST_F(MainWindow, TheInCallBarShowsTheCallBelowTheTopNotificationAndReportsClicks) {
    Open();
    RecordingManagers managers(&env.Log());
    auto* bar = Named<CNotifyBarContainerUI>(L"notify_bar_pbx");
    auto* common = Named<CNotifyBarContainerUI>(L"notify_bar_common");
    auto* button = Named<DuiLib::CButtonUI>(L"btn_topbar");
    ASSERT_TRUE(bar && common && button);
    struct Case {
        int state;
        const wchar_t* image;
    } cases[] = {{1, L"res='SIPCALL_INCALL.SVG'"}, {2, L"res='SIPCALL_ONHOLD.SVG'"}, {0, L"res='SIPCALL_ONHOLD.SVG'"}};
    for (const Case& c : cases) {
        Window()->SetInCallBar(L"Ada & Ben 01:02", L"Call with Ada", true, c.state);
        EXPECT_TRUE(bar->IsVisible()) << c.state;
        EXPECT_STREQ(button->GetText().GetData(), L"Ada && Ben 01:02");
        EXPECT_EQ(button->GetBkColor(), 0xFF0E71EBu);
        const std::wstring image = button->GetForeImage();
        EXPECT_EQ(image.find(c.image), 0u) << image;
        // The icon sits left of the text: its right inset is the text's
        // width plus 20.
        const size_t at = image.find(L"inset='0,0,");
        ASSERT_NE(at, std::wstring::npos);
        EXPECT_GT(_wtoi(image.c_str() + at + 11), 40) << image;
    }
    // The common top notification outranks the in-call bar.
    Window()->SetTopNotification(2, true, L"disk");
    EXPECT_TRUE(common->IsVisible());
    EXPECT_FALSE(bar->IsVisible());
    Window()->SetTopNotification(2, false, Text());
    EXPECT_TRUE(bar->IsVisible());

    drivenwnd::LayOut(Hwnd(), Pm());
    env.Log().Clear();
    drivenwnd::Click(Hwnd(), button);
    EXPECT_EQ(env.Log().Count("Sip.OnInCallBarClick"), 1);
    Window()->SetInCallBar(Text(), Text(), false, 0);
    EXPECT_FALSE(bar->IsVisible());
}

TEST_F(MainWindow, TheTopBarMakesRoomInANarrowWideWindow) {
    Open();
    struct Case {
        int width, tabs, right;
    } cases[] = {{900, 0, 0}, {811, 0, 0}, {810, 270, 0}, {691, 270, 0}, {690, 270, 210}, {660, 270, 210}, {880, 0, 0}};
    for (const Case& c : cases) {
        const SIZE outer = Window()->ClientToWindowSize(c.width, 600, true);
        ::SetWindowPos(Hwnd(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        drivenwnd::LayOut(Hwnd(), Pm());
        ASSERT_EQ(GetMainFrameLayoutMode(), 1) << "no drag, no layout switch";
        EXPECT_EQ(Named<DuiLib::CControlUI>(L"tabbar_container_top")->GetFixedWidth(), c.tabs) << c.width;
        EXPECT_EQ(Named<DuiLib::CControlUI>(L"topbar_right_area")->GetFixedWidth(), c.right) << c.width;
    }
}

TEST_F(MainWindow, TheTopNotificationGrowsWithItsWrappedText) {
    Open();
    auto* common = Named<CNotifyBarContainerUI>(L"notify_bar_common");
    auto* bar = Named<DuiLib::CControlUI>(L"top_notification");
    auto* label = Named<DuiLib::CControlUI>(L"label_top_notification");
    Window()->SetTopNotification(2, true, L"Low disk space");
    drivenwnd::LayOut(Hwnd(), Pm());
    EXPECT_EQ(common->GetFixedHeight(), 32);
    EXPECT_EQ(label->GetFixedHeight(), 32);

    std::wstring longText;
    for (int i = 0; i < 60; ++i) longText += L"Messages older than thirty days are removed. ";
    Window()->SetTopNotification(1, true, longText.c_str());
    drivenwnd::LayOut(Hwnd(), Pm());
    EXPECT_GT(label->GetFixedHeight(), 64);
    EXPECT_EQ(bar->GetFixedHeight(), label->GetFixedHeight());
    EXPECT_EQ(common->GetFixedHeight(), label->GetFixedHeight());
    const RECT shown = label->GetPos();
    EXPECT_LE(shown.right, bar->GetPos().right) << "the label keeps inside the bar";
    EXPECT_FALSE(Named<DuiLib::CControlUI>(L"btn_top_notification_close")->IsVisible()) << "kind 1 has no close";

    Window()->SetTopNotification(1, false, Text());
    drivenwnd::LayOut(Hwnd(), Pm());
    EXPECT_EQ(common->GetFixedHeight(), 32);
}

TEST_F(MainWindow, ThePhoneTabShowsWhatThePluginCounts) {
    Open();
    RecordingSip sip(&env.Log());
    ptui_plugin_manager* previous = g_ptuiManager->ReplacePluginManager(&sip);
    const std::wstring one = LoadResString(70221).c_str();
    struct Case {
        int total, flag, first;
        const wchar_t* text;
        bool dot;
        bool suffix;
    } cases[] = {{3, 0, 1, L"3", false, true}, {150, 0, 0, L"99+", false, false}, {0, 1, 0, L"", true, false},
                 {0, 0, 0, L"", false, false}};
    auto* phone = Named<DuiLib::CBubbleOptionUI>(L"tbtn_sipcall");
    for (const Case& c : cases) {
        sip.phoneTotal = c.total;
        sip.phoneFlag = c.flag;
        sip.phoneCounts[0] = c.first;
        Controller()->RefreshUnreadCounts();
        EXPECT_STREQ(phone->GetBubbleText(), c.text) << c.total;
        EXPECT_EQ(phone->IsDotVisible(), c.dot) << c.total;
        const std::wstring suffix = phone->GetAccessibleSuffix();
        EXPECT_EQ(suffix == one + L" ", c.suffix) << suffix;
    }
    g_ptuiManager->ReplacePluginManager(previous);
}

// The user's presence as the lock check sees and sets it.
class LockPresence : public CIMPresenceUIManager {
public:
    int GetBuddyPresence(IHostBuddy*) override { return state; }
    int PrepareManualPresence() override {
        ++prepared;
        return 1;
    }
    int SetMyPresence(int value) override {
        sets += std::to_wstring(value);
        state = value == 1 ? 1 : 4;
        return 0;
    }
    int state = 4;
    int prepared = 0;
    std::wstring sets;
};

TEST_F(MainWindow, LockingTheWorkstationSetsAnAvailableUserAwayUntilUnlocked) {
    Open();
    RecordingManagers managers(&env.Log());
    LockPresence presence;
    managers.chat.presence = &presence;
    struct Step {
        int presence;  // before the check
        bool locked;
        const wchar_t* sets;  // all presence changes so far
    };
    struct Case {
        const char* name;
        int option;
        std::vector<Step> steps;
    } cases[] = {
        {"available: away, then back", 0, {{4, true, L"1"}, {1, true, L"1"}, {1, false, L"13"}, {4, false, L"13"}}},
        {"busy: nothing either way", 0, {{6, true, L""}, {6, false, L""}}},
        {"switched off by the host", -1, {{4, true, L""}, {4, false, L""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.App().SignInScript().options.lockAwayOption = c.option;
        presence.sets.clear();
        for (const Step& step : c.steps) {
            presence.state = step.presence;
            system.locked = step.locked;
            Controller()->RunLockCheck();
            EXPECT_EQ(presence.sets, step.sets);
        }
        EXPECT_FALSE(Controller()->IsAwayByLock());
    }
    EXPECT_EQ(presence.prepared, 1);
}

TEST_F(MainWindow, IdleAndSessionLimitsSignOutOutsideMeetings) {
    Open();
    HostChatScript& chat = env.App().Messenger().chat;
    HostUserProfile& account = env.App().UserProfile();
    const int64_t nowMs = Cmm::Time::Now().ToTimeT() * 1000;
    struct Case {
        const char* name;
        int idleMinutes;
        DWORD idleMs;
        int exempt, meetingState, limitMinutes, startedMinutesAgo;
        int signOuts;
    } cases[] = {
        {"no limit at all", 0, 900000, 0, 0, 0, 0, 0},
        {"idle one millisecond short", 15, 899999, 0, 0, 0, 0, 0},
        {"idle 15 minutes", 15, 900000, 0, 0, 0, 0, 1},
        {"idle in a starting meeting", 15, 900000, 0, 1, 0, 0, 0},
        {"idle in a meeting", 15, 900000, 0, 2, 0, 0, 0},
        {"idle but exempt", 15, 900000, 1, 0, 0, 0, 0},
        {"session limit not reached", 0, 0, 0, 0, 60, 59, 0},
        {"session limit reached", 0, 0, 0, 0, 60, 60, 1},
        {"both limits at once", 15, 900000, 0, 0, 60, 61, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat.idleSignOutMinutes = c.idleMinutes;
        chat.idleSignOutExempt = c.exempt;
        account.sessionTimeoutMinutes = c.limitMinutes;
        account.sessionStartMs = nowMs - static_cast<int64_t>(c.startedMinutesAgo) * 60000;
        env.App().MeetingInterface().meetingState = c.meetingState;
        system.idle = c.idleMs;
        CNotificationCenter::GetInstance().Send(NotifyCode::AccountLimitsChanged, 0, 0);
        EXPECT_EQ(Controller()->IsIdleCheckRunning(), c.idleMinutes != 0 || c.limitMinutes != 0);
        env.Log().Clear();
        Controller()->RunIdleCheck();
        EXPECT_EQ(env.Log().Count("SignOut"), c.signOuts);
    }
}

TEST_F(MainWindow, SessionErrorsAndTheMessengerComingBack) {
    Open();
    for (UINT_PTR code : {1002u, 0u}) {
        env.Log().Clear();
        CNotificationCenter::GetInstance().Send(NotifyCode::SessionError, code, 0);
        EXPECT_EQ(env.Log().Count("SignOut"), 0) << code;
    }
    for (UINT_PTR code : {1001u, 1134u}) {
        env.Log().Clear();
        CNotificationCenter::GetInstance().Send(NotifyCode::SessionError, code, 0);
        EXPECT_EQ(env.Log().Count("SignOut"), 1) << code;
    }

    // Connected again: the host's connection resumes, unless the messenger
    // was found unavailable; the flagged form checks the messenger instead.
    env.Log().Clear();
    CNotificationCenter::GetInstance().Send(NotifyCode::MessengerConnectionChanged, 0, 0);
    EXPECT_EQ(env.Log().Count("Connection.Resume"), 1);
    env.App().Messenger().chat.online = 0;
    env.Log().Clear();
    CNotificationCenter::GetInstance().Send(NotifyCode::MessengerConnectionChanged, 1, 0);
    EXPECT_EQ(env.Log().Count("Connection.Resume"), 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::MessengerConnectionChanged, 0, 0);
    EXPECT_EQ(env.Log().Count("Connection.Resume"), 0);
}

TEST_F(MainWindow, AMeetingThatStartsOrRunsAnnouncesTheCurrentMeeting) {
    Open();
    env.App().MeetingInterface().pendingInvitation = L"81234567890";
    env.App().MeetingInterface().pendingInvitationId = 81234567890;
    for (int state : {0, 1, 2, 3}) {
        env.App().MeetingInterface().meetingState = state;
        HeardNotifications heard{NotifyCode::IncomingCallDeclined};
        CNotificationCenter::GetInstance().Send(NotifyCode::MeetingStateChanged, 0, 0);
        EXPECT_EQ(heard.Count(NotifyCode::IncomingCallDeclined), state == 1 || state == 2 ? 1 : 0) << state;
    }
}

// A recording left unconverted is offered once the window opens; one the
// host no longer knows, or one converted meanwhile, is forgotten.
TEST_F(MainWindow, APendingRecordingIsOfferedWhenTheWindowOpens) {
    env.App().MutableData().user.id = L"mainframe-recording-user";
    IRecordControlUIManager* recording = GetRecordingControlUIManager();
    ASSERT_NE(recording, nullptr);
    const std::wstring folder = AbsoluteTempDir(L"mainframe pending recording");
    for (const wchar_t* mark : {L"double_click_to_convert_01.kovrano", L"double_click_to_convert_02.kovrano"})
        ASSERT_TRUE(TouchFile(folder + mark));
    env.App().MutableData().recordings.push_back({4711, folder.c_str()});
    // 4713 was converted meanwhile: its folder no longer holds the marks.
    const std::wstring converted = AbsoluteTempDir(L"mainframe converted recording");
    env.App().MutableData().recordings.push_back({4713, converted.c_str()});
    Text pending;
    for (const wchar_t* unknown : {L"4712", L"x", L"4713"}) {
        recording->SetLastRecordItemId(unknown);
        Controller()->CheckPendingRecordingPrompt();
        EXPECT_FALSE(recording->GetLastRecordItemId(pending)) << unknown;
    }
    recording->SetLastRecordItemId(L"4711");
    Open();
    drivenwnd::Pump();
    CSimpleMessageDialog* dialog = CHVWndContainer::GetInstance().GetSimpleDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(::IsWindowVisible(dialog->GetHWND()));
    EXPECT_TRUE(recording->GetLastRecordItemId(pending));
    EXPECT_EQ(std::wstring(pending.c_str()), L"4711");
    recording->SetLastRecordItemId(L"");
}

TEST_F(MainWindow, ATabWhoseTextDoesNotFitShowsItAsItsTooltip) {
    Open();
    auto* home = Named<DuiLib::CBubbleOptionUI>(L"tbtn_home");
    const std::wstring fits = home->GetText().GetData();
    const std::wstring longName = L"Home of the whole organisation and its many departments";
    struct Case {
        std::wstring text;
        std::wstring tooltip;
    } cases[] = {{fits, L""}, {longName, longName}, {fits, L""}};
    for (const Case& c : cases) {
        home->SetText(c.text.c_str());
        home->SetFixedWidth(home->GetFixedWidth() == 90 ? 91 : 90);  // a new size: the layout event
        drivenwnd::LayOut(Hwnd(), Pm());
        EXPECT_EQ(std::wstring(home->GetToolTip().GetData()), c.tooltip) << c.text;
    }
}

// The bubble keeps to the button's right half from its top; the dot sits
// at (half width + 3, 6) with its own size. Sizes in logical units.
void ExpectBadgePlaced(DuiLib::CBubbleOptionUI* tab, int scale, int bubbleWidth) {
    auto px = [scale](int logical) { return MulDiv(logical, scale, 100); };
    const RECT item = tab->GetPos();
    const int half = (item.right - item.left) / 2;
    const RECT bubble = tab->GetBubblePos();
    if (bubbleWidth == 0) {
        EXPECT_TRUE(::IsRectEmpty(&bubble)) << "no text, no bubble";
    } else {
        EXPECT_GE(bubble.left, item.left + half);
        if (px(bubbleWidth) >= half) EXPECT_EQ(bubble.left, item.left + half) << "wider than the half";
        EXPECT_EQ(bubble.top, item.top);
        EXPECT_EQ(bubble.right, (std::min)(bubble.left + px(bubbleWidth), item.right));
        EXPECT_EQ(bubble.bottom, item.top + px(16));
    }
    const RECT dot = tab->GetDotPos();
    EXPECT_EQ(dot.left, item.left + half + px(3));
    EXPECT_EQ(dot.top, item.top + px(6));
    EXPECT_EQ(dot.right - dot.left, px(8));
}

TEST_F(MainWindow, TabBubblesAndDotsSitInTheButtonsRightHalf) {
    Open();
    auto* chats = Named<DuiLib::CBubbleOptionUI>(L"tbtn_chats");
    auto* contacts = Named<DuiLib::CBubbleOptionUI>(L"tbtn_contacts");
    ASSERT_NE(chats, nullptr);
    ASSERT_NE(contacts, nullptr);
    struct Case {
        int width;            // the buttons' width
        const wchar_t* text;  // the chat bubble
        int bubbleWidth;      // its own width
    } cases[] = {
        {90, L"2", 16}, {90, L"99+", 29}, {121, L"12", 22},
        {40, L"99+", 29},  // cut at the button's right edge
    };
    Window()->SetContactsTabBadge(L"");
    contacts->ShowDot(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.bubbleWidth);
        Window()->SetChatTabBadge(c.text, false);
        chats->SetFixedWidth(c.width);  // a new size: the layout event
        contacts->SetFixedWidth(c.width);
        drivenwnd::LayOut(Hwnd(), Pm());
        ASSERT_EQ(chats->GetPos().right - chats->GetPos().left, c.width);
        ExpectBadgePlaced(chats, 100, c.bubbleWidth);
        ExpectBadgePlaced(contacts, 100, 0);
    }
}

// The chat tab's bubble shrinking from "99+" to "3" on the shown window
// leaves nothing of the wider bubble behind: no red pixel right of the new
// one, also where the next tab begins.
TEST_F(MainWindow, AShrinkingTabBubbleLeavesNoRedBehind) {
    Open();
    ::ShowWindow(Hwnd(), SW_SHOWNOACTIVATE);
    ::ShowWindow(Hwnd(), SW_MAXIMIZE);  // as the demo shows it
    drivenwnd::Pump();
    auto* chats = Named<DuiLib::CBubbleOptionUI>(L"tbtn_chats");
    ASSERT_NE(chats, nullptr);
    Window()->SetChatTabBadge(L"99+", false);
    ::InvalidateRect(Hwnd(), nullptr, FALSE);  // the whole window paints once
    ::UpdateWindow(Hwnd());
    const RECT wide = chats->GetBubblePos();
    ASSERT_FALSE(::IsRectEmpty(&wide));
    Window()->SetChatTabBadge(L"3", false);
    ::UpdateWindow(Hwnd());
    const RECT narrow = chats->GetBubblePos();
    ASSERT_LT(narrow.right, wide.right);
    // What the window shows, read back from its surface.
    HDC window = ::GetDC(Hwnd());
    int red = 0;
    for (int y = wide.top; y < wide.bottom; ++y)
        for (int x = narrow.right + 1; x <= wide.right + 2; ++x) {
            const COLORREF p = ::GetPixel(window, x, y);
            if (GetRValue(p) > 0xC0 && GetGValue(p) < 0x60 && GetBValue(p) < 0x60) ++red;
        }
    ::ReleaseDC(Hwnd(), window);
    EXPECT_EQ(red, 0);
}

// The pixels of a tab's text as the window shows it: everything of the
// tab's area that is neither its background nor inside its bubble.
int TabTextPixels(HWND hwnd, DuiLib::CBubbleOptionUI* tab, int* rightmost) {
    const RECT item = tab->GetPos();
    const RECT bubble = tab->GetBubblePos();
    HDC window = ::GetDC(hwnd);
    const COLORREF background = ::GetPixel(window, item.left + 1, item.bottom - 2);
    int count = 0;
    *rightmost = item.left;
    for (int y = item.top; y < item.bottom; ++y)
        for (int x = item.left; x < item.right; ++x) {
            const POINT at = {x, y};
            if (::PtInRect(&bubble, at)) continue;
            const COLORREF p = ::GetPixel(window, x, y);
            const int diff = std::abs(GetRValue(p) - GetRValue(background)) +
                             std::abs(GetGValue(p) - GetGValue(background)) +
                             std::abs(GetBValue(p) - GetBValue(background));
            if (diff < 120) continue;
            ++count;
            *rightmost = (std::max)(*rightmost, x);
        }
    ::ReleaseDC(hwnd, window);
    return count;
}

// The chat tab's count bubble never covers the tab's name: the whole of
// "Chats" stays on screen, left of the bubble, at 100 % and 150 %.
void ExpectTabNameWhole(HWND hwnd, CMainFrameWindow* window, DuiLib::CBubbleOptionUI* chats) {
    ASSERT_NE(chats, nullptr);
    ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    drivenwnd::Pump();
    auto paint = [hwnd] {
        ::InvalidateRect(hwnd, nullptr, FALSE);
        ::UpdateWindow(hwnd);
    };
    window->SetChatTabBadge(L"", false);
    paint();
    int right = 0;
    const int plain = TabTextPixels(hwnd, chats, &right);
    ASSERT_GT(plain, 20) << "the tab's name is drawn";
    for (const wchar_t* bubble : {L"3", L"99+"}) {
        SCOPED_TRACE(bubble);
        window->SetChatTabBadge(bubble, false);
        paint();
        EXPECT_EQ(TabTextPixels(hwnd, chats, &right), plain) << "no pixel of the name covered";
        EXPECT_LT(right, chats->GetBubblePos().left);
    }
}

TEST_F(MainWindow, TheTabBubbleLeavesTheTabsNameWhole) {
    Open();
    ExpectTabNameWhole(Hwnd(), Window(), Named<DuiLib::CBubbleOptionUI>(L"tbtn_chats"));
}

TEST_F(MainWindow, TheTabBubbleLeavesTheTabsNameWholeAt150) {
    Open(150);
    ExpectTabNameWhole(Hwnd(), Window(), Named<DuiLib::CBubbleOptionUI>(L"tbtn_chats"));
}

TEST_F(MainWindow, TabBubblesAndDotsScaleWithTheWindow) {
    Open(150);
    auto* chats = Named<DuiLib::CBubbleOptionUI>(L"tbtn_chats");
    ASSERT_NE(chats, nullptr);
    Window()->SetChatTabBadge(L"2", true);
    drivenwnd::LayOut(Hwnd(), Pm());
    EXPECT_EQ(chats->GetPos().right - chats->GetPos().left, 135);
    ExpectBadgePlaced(chats, 150, 16);
}

TEST_F(MainWindow, TheScreenshotShortcutStartsTheOpenConversationsScreenshot) {
    Open();
    RecordingManagers managers(&env.Log());
    managers.chat.current = L"ben@chat.kovrano.test";
    env.Log().Clear();
    Window()->StartScreenshot();
    ::ShowWindow(Hwnd(), SW_MINIMIZE);
    Window()->StartScreenshot();
    ::ShowWindow(Hwnd(), SW_RESTORE);
    ASSERT_EQ(env.Log().Count("Chat.StartScreenCapture"), 2);
    EXPECT_EQ(env.Log().ArgsOf("Chat.StartScreenCapture", 0), L"0,ben@chat.kovrano.test");
    EXPECT_EQ(env.Log().ArgsOf("Chat.StartScreenCapture", 1), L"1,ben@chat.kovrano.test") << "minimised";
}

TEST_F(MainWindow, TheChatInputGetsTheFocusBackOnTheChatTabUnlessTheUserMovedIt) {
    Open();
    RecordingManagers managers(&env.Log());
    managers.chat.current = L"ben@chat.kovrano.test";
    managers.chat.inputFocused = true;
    ::SetActiveWindow(Hwnd());
    env.Log().Clear();
    SetMainFrameCurrentPage(MainFramePage::Chat);
    EXPECT_EQ(env.Log().Count("Chat.FocusInput"), 0) << "nothing was remembered";
    SetMainFrameCurrentPage(MainFramePage::Home);
    EXPECT_TRUE(Window()->HasRememberedChatInputFocus());
    SetMainFrameCurrentPage(MainFramePage::Chat);
    EXPECT_EQ(env.Log().Count("Chat.FocusInput"), 1);
    EXPECT_FALSE(Window()->HasRememberedChatInputFocus());

    // The user went to the search box: it keeps the focus.
    SetMainFrameCurrentPage(MainFramePage::Home);
    Window()->FocusSearchBox();
    SetMainFrameCurrentPage(MainFramePage::Chat);
    EXPECT_EQ(env.Log().Count("Chat.FocusInput"), 1);
}

TEST_F(MainWindow, ThePluginSeesTheFramesMessagesAndTheSearchDetailOnThePhonePage) {
    Open();
    RecordingManagers managers(&env.Log());
    ::SendMessageW(Hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(880, 600));
    EXPECT_GE(managers.sip.forwarded[WM_SIZE], 1);
    EXPECT_EQ(managers.sip.forwardedWindow, Hwnd());

    struct Case {
        int page;
        int reports;
    } cases[] = {{3, 1}, {1, 0}};
    for (const Case& c : cases) {
        SetMainFrameCurrentPage(c.page);
        env.Log().Clear();
        Controller()->ShowSearchDetail(false, -1, Text());
        EXPECT_EQ(env.Log().Count("Sip.SetSearchDetailShown"), c.reports) << c.page;
    }
}

// A stand-in for the phone plug-in's window on the phone page: it takes the
// focus when navigation hands it over and counts how often.
LRESULT CALLBACK PluginWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    static int* takes = nullptr;
    if (message == WM_CREATE) takes = static_cast<int*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    if (message == GetCanFocusMessage()) return 1;
    if (message == GetTakeFocusMessage()) {
        if (takes) ++*takes;
        ::SetFocus(window);
        return 1;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(MainWindow, TabOnThePhonePageMovesBetweenTheTopBarAndThePluginWindow) {
    Open();
    WNDCLASSW cls = {};
    cls.lpfnWndProc = PluginWindowProc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = L"VqTestPhonePluginWnd";
    ::RegisterClassW(&cls);
    int takes = 0;
    HWND plugin = ::CreateWindowExW(0, cls.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, 100, 400, 300, Hwnd(),
                                    nullptr, cls.hInstance, &takes);
    ASSERT_NE(plugin, nullptr);
    auto* tabs = Named<DuiLib::CHorizontalTabBarUI>(L"panel_tab_bar");
    CNewAvatarUI* avatar = Window()->GetAvatar();

    EXPECT_EQ(::SendMessageW(Hwnd(), GetCanFocusMessage(), 1, 0), 0) << "the home page takes no part";
    Window()->SetTabVisible(true, 3);
    SetMainFrameCurrentPage(MainFramePage::Phone);
    EXPECT_EQ(::SendMessageW(Hwnd(), GetCanFocusMessage(), 1, 0), 1);
    EXPECT_EQ(Window()->GetPageChildWindow(), plugin);

    // Leaving the plug-in's window forward: the tab bar; backward: the avatar.
    ::SetFocus(plugin);
    EXPECT_TRUE(NavigateTab(plugin, 1));
    EXPECT_EQ(::GetFocus(), Hwnd());
    ASSERT_NE(Pm()->GetFocus(), nullptr);
    EXPECT_EQ(Pm()->GetFocus(), Named<DuiLib::CControlUI>(L"tbtn_sipcall")) << "the selected tab";
    EXPECT_EQ(Pm()->GetFocus()->GetParent(), tabs);
    ::SetFocus(plugin);
    EXPECT_TRUE(NavigateTab(plugin, 0));
    EXPECT_EQ(Pm()->GetFocus(), avatar);

    // Past the avatar the plug-in's window takes the focus.
    EXPECT_TRUE(NavigateTab(Hwnd(), 1));
    EXPECT_EQ(takes, 1);
    EXPECT_EQ(::GetFocus(), plugin);

    ::ShowWindow(plugin, SW_HIDE);
    EXPECT_EQ(::SendMessageW(Hwnd(), GetCanFocusMessage(), 1, 0), 0) << "no plug-in window shown";
    ::DestroyWindow(plugin);
    SetMainFrameCurrentPage(MainFramePage::Home);
    Window()->SetTabVisible(false, 3);
}

// Counts the keyboard menu (SC_KEYMENU) a window is asked to enter and keeps
// it from the default handling, whose menu loop would wait for input.
struct KeyMenuProbe {
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
            if (window == watched) ++mainEntries;
            else ++strayEntries;
            return 0;
        }
        if (window == watched) return ::CallWindowProcW(previous, window, message, wParam, lParam);
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    static HWND watched;
    static WNDPROC previous;
    static int mainEntries;
    static int strayEntries;
};
HWND KeyMenuProbe::watched = nullptr;
WNDPROC KeyMenuProbe::previous = nullptr;
int KeyMenuProbe::mainEntries = 0;
int KeyMenuProbe::strayEntries = 0;

void SetShiftDown(bool down) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? static_cast<BYTE>(keys[VK_SHIFT] | 0x80) : static_cast<BYTE>(keys[VK_SHIFT] & ~0x80);
    ::SetKeyboardState(keys);
}

// A Shift+F10 the window hands to its controls is the controls' key to its
// key-up: an F10 pressed before in another window of the thread (whose
// default handling waits for the key-up) never turns that key-up into the
// main window's keyboard menu, whether Shift is still down or already up.
// A plain F10 afterwards still opens the keyboard menu as before.
TEST_F(MainWindow, TheKeyUpOfAShiftF10NeverEntersTheKeyboardMenu) {
    Open();
    WNDCLASSW cls = {};
    cls.lpfnWndProc = KeyMenuProbe::Proc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = L"VqTestStrayF10Wnd";
    ::RegisterClassW(&cls);
    HWND stray = ::CreateWindowExW(0, cls.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   cls.hInstance, nullptr);
    ASSERT_NE(stray, nullptr);
    KeyMenuProbe::watched = Hwnd();
    KeyMenuProbe::mainEntries = KeyMenuProbe::strayEntries = 0;
    KeyMenuProbe::previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeyMenuProbe::Proc)));
    ASSERT_NE(KeyMenuProbe::previous, nullptr);

    // The probe sees what the default handling does with a plain F10.
    ::SendMessageW(Hwnd(), WM_SYSKEYDOWN, VK_F10, 1);
    ::SendMessageW(Hwnd(), WM_SYSKEYUP, VK_F10, 0xC0000001);
    EXPECT_EQ(KeyMenuProbe::mainEntries, 1) << "a plain F10 opens the keyboard menu";

    for (bool shiftUpFirst : {false, true}) {
        KeyMenuProbe::mainEntries = 0;
        ::SendMessageW(stray, WM_SYSKEYDOWN, VK_F10, 1);
        SetShiftDown(true);
        ::SendMessageW(Hwnd(), WM_SYSKEYDOWN, VK_F10, 1);
        if (shiftUpFirst) SetShiftDown(false);
        ::SendMessageW(Hwnd(), WM_SYSKEYUP, VK_F10, 0xC0000001);
        SetShiftDown(false);
        drivenwnd::Pump();
        EXPECT_EQ(KeyMenuProbe::mainEntries, 0) << "Shift released first: " << shiftUpFirst;
        // The stray key-down's own key-up, so no F10 is left half pressed.
        ::SendMessageW(stray, WM_SYSKEYUP, VK_F10, 0xC0000001);
    }

    // Only that one key-up was the controls': the next plain F10 is the window's.
    KeyMenuProbe::mainEntries = 0;
    ::SendMessageW(Hwnd(), WM_SYSKEYDOWN, VK_F10, 1);
    ::SendMessageW(Hwnd(), WM_SYSKEYUP, VK_F10, 0xC0000001);
    EXPECT_EQ(KeyMenuProbe::mainEntries, 1);

    ::SetWindowLongPtrW(Hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KeyMenuProbe::previous));
    KeyMenuProbe::watched = nullptr;
    ::DestroyWindow(stray);
}

TEST(MainFrameRects, DefaultRectanglesFollowTheWorkAreasWidth) {
    struct Case {
        int workWidth;  // logical units at 100 %
        int wide;
        SIZE client;
    } cases[] = {{1359, 1, {880, 600}}, {1360, 1, {960, 660}}, {1440, 1, {960, 660}},
                 {1560, 1, {960, 660}}, {1600, 1, {1080, 780}}, {1600, 0, {360, 600}}};
    for (const Case& c : cases) {
        const RECT work = {0, 0, c.workWidth, 1200};
        const RECT r = CMainFrameWindow::ComputeDefaultFrameRect(work, 100, c.wide, SIZE{16, 39});
        EXPECT_EQ(r.right - r.left, c.client.cx + 16) << c.workWidth;
        EXPECT_EQ(r.bottom - r.top, c.client.cy + 39) << c.workWidth;
        if (c.wide) EXPECT_EQ(r.left, (c.workWidth - (c.client.cx + 16)) / 2);
        else EXPECT_EQ(r.right, c.workWidth - 60);
    }
    // Too large for the work area: kept inside it.
    const RECT small = {0, 0, 800, 500};
    const RECT r = CMainFrameWindow::ComputeDefaultFrameRect(small, 150, 1, SIZE{16, 39});
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, 800);
    EXPECT_LE(r.bottom, 500);
}

}  // namespace
