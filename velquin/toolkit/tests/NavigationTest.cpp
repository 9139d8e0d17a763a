// Keyboard navigation between windows: the five registered messages, the
// Tab walk up real window trees, the focus memory of a top container, the
// navigable pop-up list and F6 cycling over it.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "controls/ModuleWindowCycle.h"
#include "navigation/TabNavigation.h"

namespace {

using tktest::OwnerWindow;

// A window that answers navigation messages from a table and logs what it was asked.
struct NavWindow {
    NavWindow(const char* name, std::vector<std::string>& log, HWND parent = nullptr)
        : window(parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE, parent, {0, 0, 100, 100}),
          name_(name),
          log_(log) {
        window.onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            const char* what = nullptr;
            if (message == GetIsRootMessage()) what = "root";
            else if (message == GetNextWindowMessage()) what = "next";
            else if (message == GetCanFocusMessage()) what = "can";
            else if (message == GetTakeFocusMessage()) what = "take";
            else if (message == GetInnerMoveMessage()) what = "inner";
            if (!what) return false;
            log_.push_back(name_ + ":" + what);
            auto it = answers.find(what);
            result = it == answers.end() ? 0 : it->second(wParam, lParam);
            return true;
        };
    }
    HWND hwnd() const { return window.hwnd; }
    OwnerWindow window;
    std::map<std::string, std::function<LRESULT(WPARAM, LPARAM)>> answers;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

LRESULT Yes(WPARAM, LPARAM) {
    return 1;
}

TEST(Navigation, MessagesAreRegisteredUnderTheirGuidNames) {
    EXPECT_EQ(GetIsRootMessage(), ::RegisterWindowMessageW(L"{217F76FF-154F-4542-8362-A313C96F3DBA}"));
    EXPECT_EQ(GetNextWindowMessage(), ::RegisterWindowMessageW(L"{7CB48D35-F21D-4ADB-A580-6089B04C5D4B}"));
    EXPECT_EQ(GetCanFocusMessage(), ::RegisterWindowMessageW(L"{3B5E672E-76DF-49AA-BE52-66B75DD32C5F}"));
    EXPECT_EQ(GetTakeFocusMessage(), ::RegisterWindowMessageW(L"{284A6869-E2DB-4437-A627-9EF0196FE948}"));
    EXPECT_EQ(GetInnerMoveMessage(), ::RegisterWindowMessageW(L"{{A5F9816C-9DEC-41D5-8A9B-C33EA37E3254}}"));
    EXPECT_NE(GetInnerMoveMessage(), ::RegisterWindowMessageW(L"{A5F9816C-9DEC-41D5-8A9B-C33EA37E3254}"));
}

TEST(Navigation, TheTabWalkThroughRealWindowTrees) {
    std::vector<std::string> log;
    // root (a navigation root) > panel > child, and a sibling of the panel.
    NavWindow root("root", log);
    NavWindow panel("panel", log, root.hwnd());
    NavWindow child("child", log, panel.hwnd());
    NavWindow sibling("sibling", log, root.hwnd());
    root.answers["root"] = Yes;
    child.answers["can"] = Yes;

    // The child keeps the focus inside itself: nothing else is asked.
    child.answers["inner"] = Yes;
    EXPECT_TRUE(NavigateTab(child.hwnd(), 1));
    EXPECT_EQ(log, std::vector<std::string>{"child:inner"});
    child.answers.erase("inner");

    // A visible window that refuses the focus ends the walk.
    log.clear();
    child.answers["can"] = [](WPARAM, LPARAM) { return LRESULT(0); };
    EXPECT_FALSE(NavigateTab(child.hwnd(), 1));
    EXPECT_EQ(log, (std::vector<std::string>{"child:inner", "child:can"}));
    child.answers["can"] = Yes;

    // The panel names the sibling as next, which takes the focus.
    log.clear();
    panel.answers["next"] = [&](WPARAM direction, LPARAM leaving) {
        EXPECT_EQ(direction, 0u);
        EXPECT_EQ(reinterpret_cast<HWND>(leaving), child.hwnd());
        return reinterpret_cast<LRESULT>(sibling.hwnd());
    };
    sibling.answers["take"] = Yes;
    EXPECT_TRUE(NavigateTab(child.hwnd(), 0));
    EXPECT_EQ(log, (std::vector<std::string>{"child:inner", "child:can", "child:root", "panel:next", "sibling:take"}));

    // A parent naming the starting window itself: the walk goes on upward,
    // and the root is asked to take the focus.
    log.clear();
    panel.answers["next"] = [&](WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(child.hwnd()); };
    root.answers["take"] = Yes;
    EXPECT_TRUE(NavigateTab(child.hwnd(), 1));
    EXPECT_EQ(log, (std::vector<std::string>{"child:inner", "child:can", "child:root", "panel:next", "panel:root",
                                             "root:next", "root:root", "root:take"}));

    // Without a root, the top-level window is asked.
    log.clear();
    root.answers.erase("root");
    root.answers["take"] = [](WPARAM, LPARAM) { return LRESULT(0); };
    EXPECT_FALSE(NavigateTab(child.hwnd(), 1));
    EXPECT_EQ(log.back(), "root:take");
    EXPECT_FALSE(NavigateTab(nullptr, 1));
}

TEST(Navigation, AWindowDestroyedInTheMiddleOfTheWalkEndsIt) {
    std::vector<std::string> log;
    NavWindow root("root", log);
    NavWindow panel("panel", log, root.hwnd());
    NavWindow child("child", log, panel.hwnd());
    child.answers["can"] = Yes;
    // The panel's answer destroys the panel (and the child with it).
    panel.answers["next"] = [&](WPARAM, LPARAM) {
        ::DestroyWindow(panel.hwnd());
        return LRESULT(0);
    };
    EXPECT_FALSE(NavigateTab(child.hwnd(), 1));
    EXPECT_EQ(log.back(), "panel:next");
}

// A top container over a real top-level window with two focusable children.
class TopContainer : public CConfTabTopContainerNavigateMap {
public:
    explicit TopContainer(HWND window) : window_(window) {}
    bool TakeFocus(int) override { return true; }
    bool CanFocus(int) override { return true; }
    HWND GetNextWindow(int, HWND) override { return nullptr; }
    HWND GetContainerWindow() override { return window_; }

private:
    HWND window_;
};

TEST(Navigation, TheContainerGivesTheFocusBackOnceAfterDeactivation) {
    OwnerWindow frame(WS_POPUP | WS_VISIBLE);
    TopContainer container(frame.hwnd);
    // Like the main frame, the window leaves the focus alone on activation
    // unless its map moves it (the default procedure would focus the frame).
    frame.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        const bool handled = container.ProcessWindowMessage(frame.hwnd, message, wParam, lParam, result, 0) != FALSE;
        return handled || message == WM_ACTIVATE;
    };
    HWND first = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, frame.hwnd, nullptr,
                                   nullptr, nullptr);
    HWND second = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 30, 50, 20, frame.hwnd, nullptr,
                                    nullptr, nullptr);
    // The frame is made the active window once, and the system's own
    // activation traffic is let through, before the memory is tried with
    // WM_ACTIVATE sent by hand.
    auto focusOn = [](HWND window) {
        ::SetFocus(window);
        tktest::Pump();
        return ::GetFocus() == window;
    };
    ::SetForegroundWindow(frame.hwnd);
    ASSERT_TRUE(focusOn(first));
    ::SendMessageW(frame.hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(container.GetSavedFocus(), first);
    ASSERT_TRUE(focusOn(second));
    ::SendMessageW(frame.hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(::GetFocus(), first);
    ASSERT_TRUE(focusOn(second));
    ::SendMessageW(frame.hwnd, WM_ACTIVATE, WA_ACTIVE, 0);  // no new deactivation: nothing moves
    EXPECT_EQ(::GetFocus(), second);
    // A remembered window that went hidden is not given the focus.
    ::SendMessageW(frame.hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    ::ShowWindow(second, SW_HIDE);
    ASSERT_TRUE(focusOn(first));
    ::SendMessageW(frame.hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(::GetFocus(), first);
    // The five messages are answered through the container's operations.
    EXPECT_EQ(::SendMessageW(frame.hwnd, GetIsRootMessage(), 0, 0), 1);
    EXPECT_EQ(::SendMessageW(frame.hwnd, GetInnerMoveMessage(), 1, 0), 0);
}

TEST(Navigation, PopupListKeepsTopLevelWindowsOnceInOrder) {
    std::vector<HWND> list;
    OwnerWindow a, b;
    OwnerWindow child(WS_CHILD, a.hwnd);
    EXPECT_TRUE(AddNavigablePopup(a.hwnd, list));
    EXPECT_TRUE(AddNavigablePopup(b.hwnd, list));
    EXPECT_TRUE(AddNavigablePopup(a.hwnd, list));
    EXPECT_FALSE(AddNavigablePopup(child.hwnd, list));
    EXPECT_FALSE(AddNavigablePopup(nullptr, list));
    EXPECT_EQ(list, (std::vector<HWND>{a.hwnd, b.hwnd}));
    RemoveNavigablePopup(list, a.hwnd);
    EXPECT_EQ(list, std::vector<HWND>{b.hwnd});

    // A pop-up with the navigation map joins the module's list on creation
    // and leaves it on destruction.
    CConfPopupWndNavigateMap<OwnerWindow> map;
    auto popup = std::make_unique<OwnerWindow>();
    LRESULT ignored = 0;
    map.ProcessWindowMessage(popup->hwnd, WM_CREATE, 0, 0, ignored, 0);
    auto& shared = GetNavigablePopupList();
    EXPECT_NE(std::find(shared.begin(), shared.end(), popup->hwnd), shared.end());
    map.ProcessWindowMessage(popup->hwnd, WM_DESTROY, 0, 0, ignored, 0);
    EXPECT_EQ(std::find(shared.begin(), shared.end(), popup->hwnd), shared.end());
}

TEST(Navigation, F6CyclesVisibleWindowsAndSkipsHiddenAndMinimized) {
    OwnerWindow a(WS_POPUP | WS_VISIBLE), b(WS_POPUP), c(WS_POPUP | WS_VISIBLE), d(WS_POPUP | WS_VISIBLE);
    ::ShowWindow(c.hwnd, SW_MINIMIZE);
    auto& list = GetNavigablePopupList();
    const std::vector<HWND> saved = list;
    list = {a.hwnd, b.hwnd, c.hwnd, d.hwnd};
    EXPECT_FALSE(IsCyclableWindow(b.hwnd));
    EXPECT_FALSE(IsCyclableWindow(c.hwnd));
    struct Case {
        HWND current;
        bool forward;
        HWND expected;
    } cases[] = {
        {a.hwnd, true, d.hwnd},   // b hidden, c minimized
        {d.hwnd, true, a.hwnd},   // round from the end
        {a.hwnd, false, d.hwnd},  // round from the start
        {d.hwnd, false, a.hwnd},
        {nullptr, true, a.hwnd},   // not in the list: past the end
        {nullptr, false, d.hwnd},  // not in the list: before the start
    };
    for (const Case& c : cases) EXPECT_EQ(FindNextModuleWindow(c.current, c.forward), c.expected);
    ::ShowWindow(d.hwnd, SW_HIDE);
    EXPECT_EQ(FindNextModuleWindow(a.hwnd, true), a.hwnd);  // only the current one: F6 changes nothing
    list = {b.hwnd};
    EXPECT_EQ(FindNextModuleWindow(a.hwnd, true), nullptr);
    list = saved;
}

}  // namespace
