#include <gtest/gtest.h>
#include <windows.h>

#include "TrayFixture.h"

// The window container's top windows with the real tray icon and main frame.

namespace {

using traytest::TrayModule;

class ContainerTray : public TrayModule {};

TEST_F(ContainerTray, ShowingTheCurrentTopWindowShowsTheMainFrameAndTurnsTheAlertBack) {
    const struct {
        const char* name;
        unsigned before;
        unsigned after;
    } cases[] = {{"alert", 125, 124}, {"normal", 124, 124}, {"no icon", 0, 0}};
    container.SetTopWindowState(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HideMainWindow();
        if (c.before) tray->SetIcon(c.before);
        else tray->RemoveIcon();
        shell.calls.clear();
        container.ShowCurrentTopWindow();
        EXPECT_TRUE(::IsWindowVisible(frame.GetHWND()));
        EXPECT_FALSE(::IsWindowVisible(container.GetTopWindowHandle(2)));
        EXPECT_EQ(tray->GetIconId(), c.after);
        EXPECT_EQ(ShownIds(), c.before == 125 ? std::vector<unsigned>{124} : std::vector<unsigned>{});
    }
}

TEST_F(ContainerTray, BeforeSignInTheFirstRunWindowShowsAndTheMainFrameHides) {
    container.SetTopWindowState(0);
    tray->SetIcon(125);
    container.ShowCurrentTopWindow();
    EXPECT_TRUE(::IsWindowVisible(container.GetTopWindowHandle(2)));
    EXPECT_FALSE(::IsWindowVisible(frame.GetHWND()));
    EXPECT_EQ(tray->GetIconId(), 125u);
}

TEST_F(ContainerTray, TheHostCanHaveTheIconRemovedWhenATopWindowShows) {
    const struct {
        int a, b;
        bool removed;
    } cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}};
    container.SetTopWindowState(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a * 10 + c.b);
        tray->SetIcon(124);
        env.App().Script().removeTrayIconA = c.a;
        env.App().Script().removeTrayIconB = c.b;
        shell.calls.clear();
        EXPECT_EQ(container.ShowTopWindow(0, 0), 1);
        EXPECT_TRUE(::IsWindowVisible(frame.GetHWND()));
        EXPECT_EQ(shell.Shows(tray->GetHwnd()), !c.removed);
        EXPECT_EQ(tray->GetIconId(), c.removed ? 0u : 124u);
        EXPECT_EQ(Count(NIM_DELETE), c.removed ? 1 : 0);
    }
}

}  // namespace
