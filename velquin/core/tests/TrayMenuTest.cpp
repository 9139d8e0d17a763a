#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "DrivenWindows.h"
#include "host/HostServiceObjects.h"
#include "Sendrel.h"
#include "menu/CMenuMgr.h"
#include "ptui/CHVPTUI.h"
#include "services/MainUIServices.h"
#include "host/HostCallLog.h"
#include "tests/ToolkitTestSupport.h"

// The tray menu tracked for real with TrackPopupMenu: steps queued before it
// opens run inside its modal loop, read the shown menu and end it with keys
// or WM_CANCELMODE; the host's call log shows what the command did.

namespace {

constexpr UINT kGetMenu = 0x01E1;  // MN_GETHMENU
constexpr UINT kPopup = 0xFFFFFFFFu;

std::vector<UINT> ShownItems(bool* greyed15 = nullptr, bool* greyed108 = nullptr) {
    std::vector<UINT> ids;
    HWND window = ::FindWindowW(L"#32768", nullptr);
    HMENU menu = window ? reinterpret_cast<HMENU>(::SendMessageW(window, kGetMenu, 0, 0)) : nullptr;
    if (!menu) return ids;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) ids.push_back(::GetMenuItemID(menu, i));
    if (greyed15) *greyed15 = (::GetMenuState(menu, 40015, MF_BYCOMMAND) & MF_GRAYED) != 0;
    if (greyed108) *greyed108 = (::GetMenuState(menu, 40108, MF_BYCOMMAND) & MF_GRAYED) != 0;
    return ids;
}

class TrayMenu : public drivenwnd::ModuleWindows {
protected:
    void PostKey(UINT vk) {
        ::PostMessageW(owner.hwnd, WM_KEYDOWN, vk, 1);
        ::PostMessageW(owner.hwnd, WM_KEYUP, vk, 0xC0000001);
    }
    int UiActions(const wchar_t* action) {
        int n = 0;
        for (const auto& call : env.Log().Calls()) n += call.name == "ReportUiAction" && call.args == action;
        return n;
    }

    tktest::OwnerWindow owner{WS_POPUP};
    CMenuMgr& menus = GetMenuMgr();
};

TEST_F(TrayMenu, SignedOutMenuLacksTheAccountCommandAndChoosingNothingRunsNothing) {
    container.SetTopWindowState(0);
    std::vector<UINT> shown;
    owner.Later([&] {
        shown = ShownItems();
        PostKey(VK_ESCAPE);
    });
    menus.ShowTrayMenu();
    EXPECT_EQ(shown, (std::vector<UINT>{40001, 0, 40060, 40015, 40108, 40009, kPopup, 40010, 40030, 40032, 0,
                                        40012}));
    EXPECT_EQ(env.Log().Count("ReportUiAction"), 0);
    EXPECT_FALSE(env.Log().WasCalled("OpenWebPage"));
    EXPECT_EQ(::FindWindowW(L"#32768", nullptr), nullptr);
}

TEST_F(TrayMenu, SignedInMenuRunsTheChosenCommand) {
    container.SetTopWindowState(1);
    std::vector<UINT> shown;
    owner.Later([&] {
        shown = ShownItems();
        PostKey(VK_DOWN);  // the first item: open the client
        PostKey(VK_RETURN);
    });
    menus.ShowTrayMenu();
    EXPECT_EQ(shown, (std::vector<UINT>{40001, 0, 40004, 40015, 40108, 0, kPopup, 40006, 40007, 0, 40008}));
    EXPECT_EQ(UiActions(L"4,"), 1);  // the action and an empty text
}

TEST_F(TrayMenu, InAMeetingStartAndShareAreGreyed) {
    env.App().Script().inMeeting = 1;
    struct Case {
        int top;
        int allowsStart;
        bool greyed15;
    } cases[] = {{1, 0, true}, {1, 1, false}, {0, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top * 10 + c.allowsStart);
        container.SetTopWindowState(c.top);
        env.App().Script().allowsStartDuringActivity = c.allowsStart;
        bool greyed15 = false, greyed108 = false;
        owner.Later([&] {
            ShownItems(&greyed15, &greyed108);
            menus.CancelTrayMenu();  // ends the menu as the module's exit does
        });
        menus.ShowTrayMenu();
        EXPECT_EQ(greyed15, c.greyed15);
        EXPECT_TRUE(greyed108);
    }
    EXPECT_EQ(env.Log().Count("ReportUiAction"), 0);
}

TEST_F(TrayMenu, ARestrictedProfileGreysSignIn) {
    container.SetTopWindowState(0);
    static_cast<HostMyProfile*>(env.App().GetMyProfile())->restrictsSignedOutCommand = 1;
    bool greyed = false;
    owner.Later([&] {
        HWND window = ::FindWindowW(L"#32768", nullptr);
        HMENU menu = window ? reinterpret_cast<HMENU>(::SendMessageW(window, kGetMenu, 0, 0)) : nullptr;
        greyed = menu && (::GetMenuState(menu, 40009, MF_BYCOMMAND) & MF_GRAYED);
        PostKey(VK_ESCAPE);
    });
    menus.ShowTrayMenu();
    static_cast<HostMyProfile*>(env.App().GetMyProfile())->restrictsSignedOutCommand = 0;
    EXPECT_TRUE(greyed);
}

TEST_F(TrayMenu, NoMenuWithoutTheHostsProfile) {
    env.App().SetServiceAvailable(HostService::MyProfile, false);
    bool menuShown = true;
    owner.Later([&] { menuShown = ::FindWindowW(L"#32768", nullptr) != nullptr; });
    menus.ShowTrayMenu();
    tktest::Pump();
    env.App().SetServiceAvailable(HostService::MyProfile, true);
    EXPECT_FALSE(menuShown);
}

TEST_F(TrayMenu, NoMenuWithoutTheMenuResource) {
    // A resource module without menu 104 (the test program itself).
    HMODULE resources = SendrelGetResourceModule();
    SendrelShutdown();
    SendrelStartup(::GetModuleHandleW(nullptr), 0);
    bool menuShown = true;
    owner.Later([&] { menuShown = ::FindWindowW(L"#32768", nullptr) != nullptr; });
    menus.ShowTrayMenu();
    tktest::Pump();
    SendrelShutdown();
    SendrelStartup(resources, 0);
    EXPECT_FALSE(menuShown);
    EXPECT_EQ(env.Log().Count("ReportUiAction"), 0);
}

TEST(TrayMenuWithoutHost, ShowsNothingAndRunsNothing) {
    CHVPTUI ui;  // never started: it holds no host API
    tktest::OwnerWindow owner{WS_POPUP};
    CMenuMgr& menus = GetMenuMgr();
    ASSERT_NE(menus.GetMenuWindow(), nullptr);
    bool menuShown = true;
    owner.Later([&] { menuShown = ::FindWindowW(L"#32768", nullptr) != nullptr; });
    menus.ShowTrayMenu();
    menus.ExecuteTrayCommand(40001);
    tktest::Pump();
    EXPECT_FALSE(menuShown);
    menus.Uninit();
}

// The tray window's handle as the host's log writes it.
std::string TrayOwnerText() {
    const std::wstring text = HostCallLog::PointerText(GetTrayOwnerHwnd());
    return std::string(text.begin(), text.end());
}

TEST_F(TrayMenu, CommandsReportAndCallTheHost) {
    env.App().EditData().host.linkUrl = L"file:///C:/windows/notepad.exe";
    struct Case {
        UINT id;
        std::vector<std::string> calls;  // "name(args)" of the host calls that matter
    } cases[] = {
        {0, {}},
        {40099, {}},
        {40030, {"ReportUiAction(11,)", "OpenWebPage(2,)"}},
        {40032, {"ReportUiAction(15,)", "OpenWebPage(4,)"}},
        {40025, {"ReportUiAction(10,)", "OpenWebPage(1,file:///C:/windows/notepad.exe)"}},
        {40004, {"ReportUiAction(5,)", "ShowSettingsWindow(" + TrayOwnerText() + ",0,0)"}},  // under the tray window
        {40103, {}},                     // a language the client cannot show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        env.Log().Clear();
        menus.ExecuteTrayCommand(c.id);
        std::vector<std::string> calls;
        for (const auto& call : env.Log().Calls()) {
            if (call.name != "ReportUiAction" && call.name != "OpenWebPage" && call.name != "ShowSettingsWindow" &&
                call.name != "InstallAndRestart")
                continue;
            calls.push_back(call.name + "(" + std::string(call.args.begin(), call.args.end()) + ")");
        }
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(TrayMenu, TheWebPortalOpensOnlyAfterTheMenuClosed) {
    // Not a web address: read, and refused.
    env.App().EditData().host.linkUrl = L"file:///C:/windows/notepad.exe";
    env.Log().Clear();
    menus.ExecuteTrayCommand(40120);
    EXPECT_FALSE(env.Log().WasCalled("GetLinkUrl"));
    tktest::Pump();
    EXPECT_EQ(env.Log().Count("GetLinkUrl"), 1);
}

TEST_F(TrayMenu, CloseCancelsButKeepsTheHiddenWindow) {
    HWND hidden = menus.GetMenuWindow();
    ASSERT_NE(hidden, nullptr);
    wchar_t name[64] = {};
    ::GetClassNameW(hidden, name, 64);
    EXPECT_EQ(std::wstring(name), L"QPMenuHandlerWnd");
    EXPECT_EQ(::GetWindowLongW(hidden, GWL_STYLE) & WS_POPUP, static_cast<LONG>(WS_POPUP));
    EXPECT_EQ(::GetWindowLongW(hidden, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
    ::SendMessageW(hidden, WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(hidden));
}

}  // namespace
