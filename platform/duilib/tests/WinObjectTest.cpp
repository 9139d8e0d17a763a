// A native child window hosted by a WinObject control follows the control's
// place and visibility, and its hiding parents, through layouts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DuiCtlTestWindow.h"

using namespace DuiLib;
using DuiCtlTest::TestWindow;

namespace {

struct HostedFixture {
    HostedFixture() {
        auto* root = new CVerticalLayoutUI;
        root->Add(new CControlUI);
        root->GetItemAt(0)->SetFixedHeight(40);
        panel = new CHorizontalLayoutUI;
        panel->SetFixedHeight(30);
        host = new CWinObjectUI;
        host->SetFixedWidth(120);
        panel->Add(host);
        root->Add(panel);
        window.reset(new TestWindow(root, 300, 200));
        child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 0, 0, window->GetHWND(), nullptr, nullptr,
                                  nullptr);
    }
    ~HostedFixture() {
        if (child) ::DestroyWindow(child);
    }
    RECT ChildRect() const {
        RECT r = {};
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, window->GetHWND(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    bool ChildShown() const { return (::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0; }

    CHorizontalLayoutUI* panel;
    CWinObjectUI* host;
    std::unique_ptr<TestWindow> window;
    HWND child = nullptr;
};

}  // namespace

TEST(WinObject, HostedWindowTakesTheControlsPlaceAtOnceAndAfterEveryLayout) {
    HostedFixture f;
    ASSERT_NE(f.child, nullptr);
    f.host->SetHostedWindow(f.child);
    EXPECT_EQ(f.host->GetHostedWindow(), f.child);
    const RECT placed = f.ChildRect();
    EXPECT_EQ(placed.left, f.host->GetPos().left);
    EXPECT_EQ(placed.top, 40);
    EXPECT_EQ(placed.right - placed.left, 120);
    EXPECT_EQ(placed.bottom - placed.top, 30);
    EXPECT_TRUE(f.ChildShown());

    f.panel->SetFixedHeight(50);
    f.window->pm.UpdateLayout();
    EXPECT_EQ(f.ChildRect().bottom - f.ChildRect().top, 50);
}

TEST(WinObject, HostedWindowHidesWithTheControlOrAParentAndComesBack) {
    HostedFixture f;
    f.host->SetHostedWindow(f.child);
    struct Case {
        const char* what;
        std::function<void(HostedFixture&, bool)> show;
    };
    const Case cases[] = {
        {"the control", [](HostedFixture& x, bool on) { x.host->SetVisible(on); }},
        {"its parent", [](HostedFixture& x, bool on) { x.panel->SetVisible(on); }},
    };
    for (const Case& c : cases) {
        c.show(f, false);
        f.window->pm.UpdateLayout();
        EXPECT_FALSE(f.ChildShown()) << c.what;
        c.show(f, true);
        f.window->pm.UpdateLayout();
        EXPECT_TRUE(f.ChildShown()) << c.what;
        EXPECT_EQ(f.ChildRect().top, 40) << c.what;
    }
}

TEST(WinObject, WithoutAWindowOrWithAGoneOneNothingHappens) {
    HostedFixture f;
    f.host->PlaceHostedWindow();
    f.host->SetHostedWindow(f.child);
    ::DestroyWindow(f.child);
    const HWND gone = f.child;
    f.child = nullptr;
    f.host->SetVisible(false);
    f.window->pm.UpdateLayout();
    EXPECT_EQ(f.host->GetHostedWindow(), gone);
}

TEST(WinObject, TheBuilderMakesItFromItsTag) {
    CControlUI* made = CControlFactory::Instance().CreateControl(L"WinObject");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetInterface(L"WinObject"), nullptr);
    delete made;
}
