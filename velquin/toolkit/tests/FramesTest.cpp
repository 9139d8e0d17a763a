// Layered frames and shadows (checked through the bitmaps they push) and
// the screen-reader announcer.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "ToolkitTestSupport.h"
#include "images/CQPPicture.h"
#include "utils/LayeredWindowPush.h"
#include "windows/CLayeredWndFrame.h"
#include "windows/CPTAccNotifyWnd.h"
#include "windows/CShadowFrame.h"

namespace {

struct Pushes {
    Pushes() {
        SetLayeredPushObserver([this](const LayeredPush& push) {
            sizes.push_back(push.size);
            last.assign(push.pixels, push.pixels + push.size.cx * push.size.cy);
        });
    }
    ~Pushes() { SetLayeredPushObserver(nullptr); }
    uint32_t At(int x, int y) const { return last[y * sizes.back().cx + x]; }
    std::vector<SIZE> sizes;
    std::vector<uint32_t> last;
};

class Frames : public ::testing::Test {
protected:
    tktest::ResourceModuleScope resources;
    tktest::OwnerWindow owner{WS_POPUP | WS_VISIBLE, nullptr, {200, 200, 360, 300}};
};

TEST_F(Frames, TheFrameSurroundsItsTargetWithATransparentHole) {
    Pushes pushes;
    CLayeredWndFrame frame;
    frame.Show(owner.hwnd, 10, 10, 10, 10);
    EXPECT_TRUE(pushes.sizes.empty());  // rectangle mode with no rectangle yet: nothing to draw
    frame.targetRect = {200, 200, 360, 300};
    frame.Reposition();
    ASSERT_FALSE(pushes.sizes.empty());
    EXPECT_EQ(pushes.sizes.back().cx, 180);
    EXPECT_EQ(pushes.sizes.back().cy, 120);
    // The frame picture: no dark band round the hole (at most a thin light
    // line next to it), and the hole over the target.
    EXPECT_EQ(pushes.At(2, 2) >> 24, 0x00u);
    EXPECT_EQ(pushes.At(90, 60) >> 24, 0x00u);  // the hole over the target
    RECT placed;
    ::GetWindowRect(frame.m_hWnd, &placed);
    EXPECT_EQ(placed.left, 190);
    EXPECT_EQ(placed.bottom, 310);
    const size_t before = pushes.sizes.size();
    frame.targetRect = {220, 200, 380, 300};  // moved, same size: no new bitmap
    frame.Reposition();
    EXPECT_EQ(pushes.sizes.size(), before);
    // The target window's rectangle in mode 0, and the target put above the frame.
    frame.rectMode = 0;
    frame.targetWindow = owner.hwnd;
    frame.styleIndex = 3;
    frame.SyncToTarget();
    EXPECT_EQ(pushes.sizes.size(), before + 1);
    EXPECT_TRUE(::GetWindowLongW(frame.m_hWnd, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    frame.Destroy();
    EXPECT_FALSE(::IsWindow(frame.m_hWnd));
}

TEST_F(Frames, TwoFramesShareTheirPicturesAndHighContrastDrawsNothing) {
    auto first = std::make_unique<CLayeredWndFrame>();
    CLayeredWndFrame second;
    EXPECT_EQ(first->GetPicture(0), second.GetPicture(0));
    ASSERT_NE(second.GetPicture(3), nullptr);
    first.reset();
    EXPECT_GT(second.GetPicture(1)->GetFrameWidth(), 0);  // still cached and whole

    Pushes pushes;
    DuiLib::CHighContrastStateProvider::ForceHighContrast(1);
    second.Show(owner.hwnd, 4, 4, 4, 4);
    second.targetRect = {200, 200, 360, 300};
    second.SyncToTarget();
    DuiLib::CHighContrastStateProvider::ForceHighContrast(-1);
    EXPECT_TRUE(pushes.sizes.empty());
}

TEST_F(Frames, TheShadowFollowsItsTargetRedrawingOnlyOnResize) {
    Pushes pushes;
    CShadowFrame shadow;
    ShadowDescription description;
    description.imageName = L"bg_at_list.png";
    description.cornerLeft = description.cornerTop = description.cornerRight = description.cornerBottom = 20;
    description.marginLeft = description.marginTop = description.marginRight = description.marginBottom = 8;
    shadow.SetShadow(description);
    shadow.targetWindow = owner.hwnd;
    ASSERT_NE(shadow.CreateBeside(owner.hwnd), nullptr);
    shadow.SyncToTarget(0);
    ASSERT_EQ(pushes.sizes.size(), 1u);
    EXPECT_EQ(pushes.sizes.back().cx, 160 + 16);
    ::SetWindowPos(owner.hwnd, nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    shadow.SyncToTarget(SWP_NOSIZE);
    EXPECT_EQ(pushes.sizes.size(), 1u);  // moved, not drawn again
    RECT placed;
    ::GetWindowRect(shadow.m_hWnd, &placed);
    EXPECT_EQ(placed.left, 292);
    ::SetWindowPos(owner.hwnd, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    shadow.SyncToTarget(0);
    EXPECT_EQ(pushes.sizes.size(), 2u);
    // A later description changes the margins, not the picture.
    description.marginLeft = 2;
    shadow.SetShadow(description);
    EXPECT_EQ(shadow.marginLeft, 2);
}

TEST(Announcer, AnnouncesOnlyBetweenEnsureAndClose) {
    tktest::ResourceModuleScope resources;
    DuiLib::CPaintManagerUI::SetResourceDll(resources.Module());
    DuiLib::CAccProxy::EnableAccessibility(true);
    AnnouncerHolder holder;
    EXPECT_FALSE(AnnounceText(holder, L"too early"));
    ASSERT_TRUE(EnsureAnnouncerWindow(holder));
    HWND window = holder.window->GetHWND();
    ASSERT_TRUE(::IsWindow(window));
    const LONG exStyle = ::GetWindowLongW(window, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_NOACTIVATE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);  // no task-bar button
    EXPECT_NE(::GetForegroundWindow(), window);
    EXPECT_TRUE(EnsureAnnouncerWindow(holder));  // the same window again
    EXPECT_EQ(holder.window->GetHWND(), window);

    DuiLib::CLabelUI* alert = holder.window->GetAlertLabel();
    ASSERT_NE(alert, nullptr);
    auto* alertProxy = dynamic_cast<DuiLib::CAccLabelProxy*>(alert->GetAccProxyObject());
    auto* textProxy = dynamic_cast<DuiLib::CAccLabelProxy*>(holder.window->GetTextLabel()->GetAccProxyObject());
    ASSERT_TRUE(alertProxy && textProxy);
    EXPECT_EQ(alertProxy->GetLabelProxyType(), 1);
    EXPECT_EQ(textProxy->GetLabelProxyType(), 2);

    EXPECT_TRUE(AnnounceText(holder, L"Message sent"));
    EXPECT_EQ(std::wstring(alert->GetText()), L"Message sent");
    EXPECT_EQ(DuiLib::CAccProxy::GetLastNotifiedEvent(), static_cast<DWORD>(EVENT_SYSTEM_ALERT));
    EXPECT_FALSE(AnnounceText(holder, nullptr));
    EXPECT_TRUE(AnnounceTextString(L"", holder));
    EXPECT_EQ(std::wstring(alert->GetText()), L"");
    // With accessibility off the label keeps its text and nothing is raised.
    alert->SetText(L"kept");
    DuiLib::CAccProxy::EnableAccessibility(false);
    DuiLib::CAccProxy::AccNotifyEvent(0, nullptr, nullptr, 0);
    EXPECT_TRUE(AnnounceText(holder, L"dropped"));
    EXPECT_EQ(std::wstring(alert->GetText()), L"kept");
    EXPECT_EQ(DuiLib::CAccProxy::GetLastNotifiedEvent(), 0u);

    CloseAnnouncerWindow(holder);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(AnnounceText(holder, L"too late"));
    // The module's own announcer, never ensured here, announces nothing.
    EXPECT_FALSE(AnnounceText(L"nobody"));
    DuiLib::CPaintManagerUI::SetResourceDll(nullptr);
}

// An announcer window whose layout lacks its two labels.
class AnnouncerWithoutLabels : public CPTAccNotifyWnd {
public:
    UINT GetSkinResId() override { return 507; }  // the select-box element's layout
};

TEST(Announcer, ALayoutWithoutTheLabelsIsReportedAndAnnouncesNothing) {
    tktest::ResourceModuleScope resources;
    DuiLib::CPaintManagerUI::SetResourceDll(resources.Module());
    DuiLib::CAccProxy::EnableAccessibility(true);
    tktest::DebugTextRecorder debug;
    AnnouncerHolder holder;
    holder.window = new AnnouncerWithoutLabels();
    ASSERT_TRUE(EnsureAnnouncerWindow(holder));
    ASSERT_TRUE(::IsWindow(holder.window->GetHWND()));
    EXPECT_EQ(debug.Count(L"Attach UI fails. Check XML please!!!"), 1);
    EXPECT_EQ(holder.window->GetAlertLabel(), nullptr);
    EXPECT_EQ(holder.window->GetTextLabel(), nullptr);
    DuiLib::CAccProxy::AccNotifyEvent(0, nullptr, nullptr, 0);
    // The window is there, so the text is handed on; without its label it
    // raises nothing.
    EXPECT_TRUE(AnnounceText(holder, L"lost"));
    EXPECT_EQ(DuiLib::CAccProxy::GetLastNotifiedEvent(), 0u);
    CloseAnnouncerWindow(holder);
    DuiLib::CAccProxy::EnableAccessibility(false);
    DuiLib::CPaintManagerUI::SetResourceDll(nullptr);
}

}  // namespace
