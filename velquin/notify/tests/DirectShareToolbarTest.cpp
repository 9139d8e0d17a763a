// The direct-share toolbar, opened through the window container in the
// signed-in module against the host stand-in, on manual timers with a
// scripted idle time: sliding out when the user is idle and back on input,
// the always-show setting and the open menu keeping it, its size from the
// share target, dragging along the top edge, the sound option and Stop.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmConvert.h"
#include "DrivenWindows.h"
#include "ScriptedPowerInput.h"
#include "menu/CSafeDrawMenu.h"
#include "notify/CDirectShareToolbar.h"
#include "notify/CDirectShareToolbarLayout.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace drivenwnd;
using Bar = CDirectShareToolbar;

std::string BarUtf8(const wchar_t* text) { return Cmm::W2UTF8(Cmm::CStringT<wchar_t>(text)).c_str(); }

class DirectShareToolbar : public ModuleWindows {
protected:
    void SetUp() override {
        ModuleWindows::SetUp();
        if (HasFatalFailure()) return;
        useTimers.reset(new Cmm::ScopedTimerService(&timers));
        env.App().MutableData().user.options[0] = 0;
    }
    void TearDown() override {
        ModuleWindows::TearDown();
        useTimers.reset();
    }
    Bar* Open() {
        container.ShowDirectShareToolbar();
        Pump();
        bar = WindowObject<Bar>(L"qDirectShareToolbarClass");
        if (bar) LayOut(bar->GetHWND(), bar->GetPaintManager());
        return bar;
    }
    template <class T = DuiLib::CControlUI>
    T* C(const wchar_t* name) {
        return Named<T>(bar->GetPaintManager(), name);
    }
    int Offset() { return bar->GetLayout()->GetOffset(); }
    // Runs the slide to its end; the offsets of its steps.
    std::vector<int> Slide() {
        std::vector<int> offsets;
        for (int i = 0; i < 40 && bar->IsTimerRunning(3); ++i) {
            timers.Advance(Bar::kSlideStepMs);
            offsets.push_back(Offset());
        }
        return offsets;
    }
    RECT BarRect() {
        RECT r = {};
        ::GetWindowRect(bar->GetHWND(), &r);
        return r;
    }
    static RECT WorkArea() {
        MONITORINFO info = {sizeof(info)};
        ::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
        return info.rcWork;
    }
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (const HostCallLog::Call& call : env.Log().Calls())
            if (call.name == "MeetingInterface.SendDirectShareCommand") out.push_back(HostCallLog::Line(call));
        return out;
    }

    Cmm::ManualTimerService timers;
    std::unique_ptr<Cmm::ScopedTimerService> useTimers;
    ScriptedPowerInput power;
    Bar* bar = nullptr;
};

TEST_F(DirectShareToolbar, IdleItSlidesOutInStepsAndInputBringsItBack) {
    for (UINT scale : {100u, 150u}) {
        SCOPED_TRACE(scale);
        Scale(scale);
        ASSERT_NE(Open(), nullptr);
        const int hidden = -DuiLib::CHighDpi::ToPixel(Bar::kBarHeight, bar);
        EXPECT_TRUE(bar->IsTimerRunning(4));
        power.idleMs = 60000;
        // The first five seconds nobody watches.
        timers.Advance(4990);
        EXPECT_EQ(bar->GetSlideState(), Bar::kShown);
        timers.Advance(10);
        EXPECT_FALSE(bar->IsTimerRunning(4));
        EXPECT_TRUE(bar->IsTimerRunning(5));
        power.idleMs = 4999;
        timers.Advance(1000);
        EXPECT_EQ(bar->GetSlideState(), Bar::kShown);
        power.idleMs = 5000;
        timers.Advance(1000);
        EXPECT_EQ(bar->GetSlideState(), Bar::kSlidingOut);
        EXPECT_TRUE(bar->GetLayout()->HasSnapshot());
        std::vector<int> expected;
        for (int offset = -3; offset > hidden; offset -= 3) expected.push_back(offset);
        expected.push_back(hidden);
        EXPECT_EQ(Slide(), expected);
        EXPECT_EQ(bar->GetSlideState(), Bar::kHidden);
        // Input 1.3 s before a check is too old; 1.2 s brings it back
        // (the checks run each second after the first, 7 s after the start).
        power.idleMs = 1300;
        timers.Advance(1000 - static_cast<uint32_t>(expected.size() * Bar::kSlideStepMs) % 1000);
        EXPECT_EQ(bar->GetSlideState(), Bar::kHidden);
        power.idleMs = 1200;
        timers.Advance(1000);
        EXPECT_EQ(bar->GetSlideState(), Bar::kSlidingIn);
        const std::vector<int> back = Slide();
        ASSERT_FALSE(back.empty());
        EXPECT_EQ(back.front(), hidden + 3);
        EXPECT_EQ(back.back(), 0);
        EXPECT_EQ(bar->GetSlideState(), Bar::kShown);
        EXPECT_FALSE(bar->GetLayout()->HasSnapshot());
        // Closed at the end of the share: no timer is left behind.
        container.CloseDirectShareToolbar();
        EXPECT_FALSE(bar->IsTimerRunning(3) || bar->IsTimerRunning(4) || bar->IsTimerRunning(5));
        EXPECT_EQ(bar->GetSlideState(), Bar::kShown);
    }
}

TEST_F(DirectShareToolbar, WhileSlidingItPaintsItsPictureMovedUp) {
    ASSERT_NE(Open(), nullptr);
    const int x = 3;  // the bar's own background, left of the tip
    const COLORREF green = RGB(0x1F, 0x7A, 0x3A);
    RECT client = {};
    ::GetClientRect(bar->GetHWND(), &client);
    COLORREF bottomBefore = 0, bottomSliding = 0, topSliding = 0;
    PaintClient(bar->GetHWND(), bar->GetPaintManager(), [&](HDC dc) { bottomBefore = ::GetPixel(dc, x, client.bottom - 1); });
    bar->SlideOut();
    timers.Advance(Bar::kSlideStepMs * 2);
    ASSERT_EQ(Offset(), -6);
    PaintClient(bar->GetHWND(), bar->GetPaintManager(), [&](HDC dc) {
        bottomSliding = ::GetPixel(dc, x, client.bottom - 1);
        topSliding = ::GetPixel(dc, x, 0);
    });
    EXPECT_EQ(bottomBefore, green);
    EXPECT_EQ(topSliding, green);
    EXPECT_NE(bottomSliding, green);  // uncovered: nearly transparent white
}

// What the bar hands to UpdateLayeredWindow: opaque at rest, the picture
// moved up over white with alpha 1 while it slides, and nothing but alpha 1
// once hidden, so the top of the screen shows through.
TEST_F(DirectShareToolbar, HiddenItsPushedPixelsLetTheScreenThrough) {
    ASSERT_NE(Open(), nullptr);
    HWND window = bar->GetHWND();
    DuiLib::CPaintManagerUI* pm = bar->GetPaintManager();
    EXPECT_NE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_TRUE(pm->IsBackgroundTransparent());
    RECT client = {};
    ::GetClientRect(window, &client);
    ASSERT_GT(client.right, 0);
    ASSERT_GT(client.bottom, 0);
    const int width = client.right, height = client.bottom;
    // The pixels of one push, as top-down rows of premultiplied BGRA.
    auto pushed = [&]() {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC dc = ::CreateCompatibleDC(nullptr);
        HBITMAP dib = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        std::vector<uint32_t> out;
        if (dib) {
            HGDIOBJ old = ::SelectObject(dc, dib);
            pm->PaintLayeredBits(dc, static_cast<DWORD*>(bits), client);
            const uint32_t* first = static_cast<const uint32_t*>(bits);
            out.assign(first, first + static_cast<size_t>(width) * static_cast<size_t>(height));
            ::SelectObject(dc, old);
            ::DeleteObject(dib);
        }
        ::DeleteDC(dc);
        return out;
    };
    auto row = [&](const std::vector<uint32_t>& pixels, int y) {
        return std::vector<uint32_t>(pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
    };
    const uint32_t seeThrough = 0x01010101u;  // white, alpha 1, premultiplied
    auto alphaOf = [](uint32_t pixel) { return pixel >> 24; };

    std::vector<uint32_t> rest = pushed();
    ASSERT_EQ(rest.size(), static_cast<size_t>(width * height));
    for (int y : {0, height / 2, height - 1})
        for (uint32_t pixel : row(rest, y)) ASSERT_EQ(alphaOf(pixel), 0xFFu) << "row " << y;

    bar->SlideOut();
    timers.Advance(Bar::kSlideStepMs * 2);
    ASSERT_EQ(Offset(), -6);
    std::vector<uint32_t> sliding = pushed();
    ASSERT_FALSE(sliding.empty());
    for (uint32_t pixel : row(sliding, 0)) ASSERT_EQ(alphaOf(pixel), 0xFFu);
    for (int y = height - 6; y < height; ++y)
        for (uint32_t pixel : row(sliding, y)) ASSERT_EQ(pixel, seeThrough) << "row " << y;

    Slide();
    ASSERT_EQ(bar->GetSlideState(), Bar::kHidden);
    std::vector<uint32_t> hidden = pushed();
    ASSERT_FALSE(hidden.empty());
    for (size_t i = 0; i < hidden.size(); ++i)
        ASSERT_EQ(hidden[i], seeThrough) << "pixel " << i % width << "," << i / width;

    // Back in: opaque again.
    bar->SlideIn();
    Slide();
    ASSERT_EQ(bar->GetSlideState(), Bar::kShown);
    std::vector<uint32_t> back = pushed();
    for (uint32_t pixel : row(back, height - 1)) ASSERT_EQ(alphaOf(pixel), 0xFFu);
}

TEST_F(DirectShareToolbar, AlwaysShownOrWithItsMenuOpenItStays) {
    env.App().MutableData().user.options[0] = 0x20000;
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(bar->IsTimerRunning(4));
    Slide();
    power.idleMs = 600000;
    timers.Advance(20000);
    bar->SlideOut();
    EXPECT_EQ(bar->GetSlideState(), Bar::kShown);
    container.CloseDirectShareToolbar();

    env.App().MutableData().user.options[0] = 0;
    ASSERT_NE(Open(), nullptr);
    CSafeDrawMenu* menu = bar->GetOptionsMenu();
    ASSERT_NE(menu, nullptr);
    menu->CreateMenuWindow(bar->GetHWND());
    ::ShowWindow(menu->m_hWnd, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(menu->IsVisible());
    timers.Advance(8000);
    EXPECT_EQ(bar->GetSlideState(), Bar::kShown);
    ::ShowWindow(menu->m_hWnd, SW_HIDE);
    timers.Advance(1000);
    EXPECT_EQ(bar->GetSlideState(), Bar::kSlidingOut);
}

TEST_F(DirectShareToolbar, ItsWidthFollowsTheTargetWithinLimitsAtTheTopCentre) {
    struct Row {
        const wchar_t* target;
        int width;  // logical
    };
    std::wstring longName(300, L'W');
    const Row rows[] = {{L"", 200 + 104}, {L"A", 200 + 104}, {longName.c_str(), 400 + 104}};
    for (UINT scale : {100u, 150u}) {
        Scale(scale);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(scale) + "% " + BarUtf8(row.target).substr(0, 8));
            env.App().MeetingInterface().directShareTarget = row.target;
            ASSERT_NE(Open(), nullptr);
            Pump();
            const std::string tip = BarUtf8(C(L"lb_tip")->GetText().GetData());
            if (row.target[0]) {
                Cmm::CStringT<wchar_t> expected;
                expected.Format(LoadResString(6619).GetString(), row.target);
                EXPECT_EQ(tip, BarUtf8(expected.GetString()));
            } else {
                EXPECT_EQ(tip, BarUtf8(LoadResString(6615).GetString()));
            }
            const RECT r = BarRect(), work = WorkArea();
            EXPECT_EQ(r.right - r.left, DuiLib::CHighDpi::ToPixel(row.width, bar));
            EXPECT_EQ(r.bottom - r.top, DuiLib::CHighDpi::ToPixel(28, bar));
            EXPECT_EQ(r.top, work.top);
            EXPECT_NEAR(r.left - work.left, work.right - r.right, 1);
            // The tip never runs over the stop button.
            LayOut(bar->GetHWND(), bar->GetPaintManager());
            EXPECT_LE(C(L"lb_tip")->GetPos().right, C(L"btn_stopshare")->GetPos().left);
            container.CloseDirectShareToolbar();
        }
    }
}

TEST_F(DirectShareToolbar, DraggedItStaysAtTheTopInsideTheWorkArea) {
    ASSERT_NE(Open(), nullptr);
    const RECT tip = C(L"lb_tip")->GetPos();
    const POINT at = {(tip.left + tip.right) / 2, (tip.top + tip.bottom) / 2};
    const RECT start = BarRect(), work = WorkArea();
    const HWND window = bar->GetHWND();
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(::GetCapture(), window);
    ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 60, at.y + 40));
    EXPECT_EQ(BarRect().left, start.left + 60);
    EXPECT_EQ(BarRect().top, work.top);
    // Client points follow the bar: far to the left, then far to the right.
    ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x - 5000, at.y));
    EXPECT_EQ(BarRect().left, work.left);
    ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 5000, at.y));
    EXPECT_EQ(BarRect().right, work.right);
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_NE(::GetCapture(), window);
    const RECT dropped = BarRect();
    ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(at.x - 100, at.y));
    EXPECT_EQ(BarRect().left, dropped.left);
}

TEST_F(DirectShareToolbar, TheSoundOptionFollowsTheModelAndALockDisablesIt) {
    env.App().SetShareSoundLocked(true);
    ASSERT_NE(Open(), nullptr);
    CSafeDrawMenu* menu = bar->GetOptionsMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsItemEnabled(Bar::kShareSoundItem));
    EXPECT_TRUE(menu->IsItemChecked(Bar::kShareSoundItem));
    EXPECT_TRUE(C(L"lb_icon_sound")->IsVisible());
    EXPECT_EQ(C<DuiLib::CLabelUI>(L"lb_tip")->GetTextPadding().left, 0);
    container.CloseDirectShareToolbar();

    env.App().SetShareSoundLocked(false);
    ASSERT_NE(Open(), nullptr);
    menu = bar->GetOptionsMenu();
    EXPECT_TRUE(menu->IsItemEnabled(Bar::kShareSoundItem));
    const int width = BarRect().right - BarRect().left;
    bar->OnMenuCommand(Bar::kShareSoundItem);
    EXPECT_FALSE(menu->IsItemChecked(Bar::kShareSoundItem));
    EXPECT_FALSE(C(L"lb_icon_sound")->IsVisible());
    EXPECT_EQ(C<DuiLib::CLabelUI>(L"lb_tip")->GetTextPadding().left, 16);
    EXPECT_EQ(BarRect().right - BarRect().left, width);  // both fit the 200 minimum
    bool locked = true;
    EXPECT_EQ(env.App().GetShareSoundOption(locked), 0);
    bar->OnMenuCommand(Bar::kShareSoundItem);
    EXPECT_TRUE(menu->IsItemChecked(Bar::kShareSoundItem));
    EXPECT_EQ(BarUtf8(menu->FindItem(Bar::kShareSoundItem)->text.GetString()), BarUtf8(LoadResString(64120).GetString()));
}

TEST_F(DirectShareToolbar, StopShareAsksTheHostToStop) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(BarUtf8(C(L"btn_stopshare")->GetText().GetData()), BarUtf8(LoadResString(6007).GetString()));
    env.Log().Clear();
    Click(bar->GetHWND(), C(L"btn_stopshare"));
    Pump();
    EXPECT_EQ(Requests(), std::vector<std::string>{"MeetingInterface.SendDirectShareCommand(10,,0,0,1)"});
    EXPECT_FALSE(::GetWindowLongW(bar->GetHWND(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(::GetWindowLongW(bar->GetHWND(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

}  // namespace
