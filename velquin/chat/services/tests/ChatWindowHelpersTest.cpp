// Window and control helpers on real windows of this process and of a
// child process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestPaths.h"
#include "TestProcess.h"
#include "UIlib.h"
#include "chat/services/ChatWindowHelpers.h"

namespace {

const wchar_t kChildReady[] = L"VqChatHelpersChildReady";
const wchar_t kChildRelease[] = L"VqChatHelpersChildRelease";

HWND MakeWindow(DWORD exStyle, int width, int height, bool visible) {
    HWND window = ::CreateWindowExW(exStyle, L"STATIC", L"chat helper test", WS_POPUP, 10, 10, width, height,
                                    nullptr, nullptr, nullptr, nullptr);
    if (visible) ::ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

RECT WorkAreaOf(HWND reference) {
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromWindow(reference, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

RECT RectOf(HWND window) {
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    return rect;
}

// Runs this test program again as a child that shows one window (topmost
// when asked) until the parent releases it.
class ChildWithWindow {
public:
    explicit ChildWithWindow(bool topmost) {
        ready_ = ::CreateEventW(nullptr, TRUE, FALSE, kChildReady);
        release_ = ::CreateEventW(nullptr, TRUE, FALSE, kChildRelease);
        ::SetEnvironmentVariableW(L"VQ_CHILD_TOPMOST", topmost ? L"1" : L"0");
        const std::wstring args =
            L"--gtest_also_run_disabled_tests --gtest_filter=ChildWindowHost.DISABLED_ShowsAWindowUntilReleased";
        started_ = vqtest::StartProcess(vqtest::ExeDir() + L"velquin_chat_services_tests.exe", args, &process_);
        if (started_) started_ = ::WaitForSingleObject(ready_, 20000) == WAIT_OBJECT_0;
    }
    ~ChildWithWindow() {
        ::SetEvent(release_);
        if (process_.hProcess) {
            ::WaitForSingleObject(process_.hProcess, 20000);
            ::CloseHandle(process_.hProcess);
            ::CloseHandle(process_.hThread);
        }
        ::CloseHandle(ready_);
        ::CloseHandle(release_);
    }
    bool Started() const { return started_; }
    DWORD Id() const { return process_.dwProcessId; }

private:
    HANDLE ready_ = nullptr;
    HANDLE release_ = nullptr;
    PROCESS_INFORMATION process_ = {};
    bool started_ = false;
};

}  // namespace

TEST(ChildWindowHost, DISABLED_ShowsAWindowUntilReleased) {
    wchar_t topmost[8] = L"";
    ::GetEnvironmentVariableW(L"VQ_CHILD_TOPMOST", topmost, 8);
    HWND window = MakeWindow(topmost[0] == L'1' ? WS_EX_TOPMOST : 0, 200, 100, true);
    HANDLE ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, kChildReady);
    HANDLE release = ::OpenEventW(SYNCHRONIZE, FALSE, kChildRelease);
    ASSERT_TRUE(ready && release);
    ::SetEvent(ready);
    while (::MsgWaitForMultipleObjects(1, &release, FALSE, 20000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    }
    ::DestroyWindow(window);
}

TEST(ChatWindowHelpers, CentringPlacesTheWindowInTheMiddleOfTheWorkArea) {
    HWND window = MakeWindow(0, 300, 200, false);
    ASSERT_TRUE(window);
    const RECT work = WorkAreaOf(window);
    ASSERT_TRUE(CenterWindowOnWorkArea(window, window));
    RECT placed = RectOf(window);
    EXPECT_EQ(work.left + (work.right - work.left - 300) / 2, placed.left);
    EXPECT_EQ(work.top + (work.bottom - work.top - 200) / 2, placed.top);
    EXPECT_EQ(300, placed.right - placed.left);

    // Wider than the work area: clamped to it on both sides.
    ::SetWindowPos(window, nullptr, 0, 0, (work.right - work.left) + 720, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(CenterWindowOnWorkArea(window, window));
    placed = RectOf(window);
    EXPECT_EQ(work.left, placed.left);
    EXPECT_EQ(work.right, placed.right);

    // A destroyed reference gives way to the desktop window.
    HWND gone = MakeWindow(0, 10, 10, false);
    ::DestroyWindow(gone);
    ::SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(CenterWindowOnWorkArea(window, gone));
    const RECT desktopWork = WorkAreaOf(::GetDesktopWindow());
    EXPECT_EQ(desktopWork.left + (desktopWork.right - desktopWork.left - 300) / 2, RectOf(window).left);
    ::DestroyWindow(window);
    EXPECT_FALSE(CenterWindowOnWorkArea(window, nullptr));
}

TEST(ChatWindowHelpers, ClientRectanglesBecomeScreenRectangles) {
    HWND window = MakeWindow(0, 300, 200, false);
    RECT rect = {5, 6, 50, 60};
    ClientRectToScreen(rect, window);
    POINT origin = {0, 0};
    ::ClientToScreen(window, &origin);
    EXPECT_EQ(origin.x + 5, rect.left);
    EXPECT_EQ(origin.y + 60, rect.bottom);
    ::DestroyWindow(window);
}

TEST(ChatWindowHelpers, OuterSizesAddThePadding) {
    EXPECT_EQ(0, GetControlOuterWidth(nullptr));
    EXPECT_EQ(0, GetControlOuterHeight(nullptr));
    DuiLib::CControlUI control;
    control.SetFixedWidth(40);
    control.SetFixedHeight(20);
    control.SetPadding({1, 2, 3, 4});
    EXPECT_EQ(44, GetControlOuterWidth(&control));
    EXPECT_EQ(26, GetControlOuterHeight(&control));
}

TEST(ChatWindowHelpers, OwnVisibleWindowSkipsToolWindowsAndOrdinaryWindowsOfChildren) {
    HWND tool = MakeWindow(WS_EX_TOOLWINDOW, 120, 80, true);
    HWND hidden = MakeWindow(0, 120, 80, false);
    EXPECT_EQ(nullptr, FindOwnVisibleWindow());
    {
        ChildWithWindow child(false);
        ASSERT_TRUE(child.Started());
        std::vector<DWORD> children;
        CollectChildProcessIds(children, ::GetCurrentProcessId());
        EXPECT_NE(children.end(), std::find(children.begin(), children.end(), child.Id()));
        EXPECT_EQ(nullptr, FindOwnVisibleWindow());
    }
    {
        ChildWithWindow child(true);
        ASSERT_TRUE(child.Started());
        HWND found = FindOwnVisibleWindow();
        ASSERT_NE(nullptr, found);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(found, &owner);
        EXPECT_EQ(child.Id(), owner);
    }
    HWND own = MakeWindow(0, 120, 80, true);
    EXPECT_EQ(own, FindOwnVisibleWindow());
    ::DestroyWindow(own);
    ::DestroyWindow(hidden);
    ::DestroyWindow(tool);
}

TEST(ChatWindowHelpers, AnEmbeddedObjectsInterfacesAreReleased) {
    struct Counted : IUnknown {
        ULONG refs = 1;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
        ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    };
    Counted object, site, storage;
    REOBJECT record = {};
    record.poleobj = reinterpret_cast<IOleObject*>(&object);
    record.polesite = reinterpret_cast<IOleClientSite*>(&site);
    ReleaseReObject(record);
    EXPECT_EQ(0u, object.refs);
    EXPECT_EQ(0u, site.refs);
    EXPECT_EQ(1u, storage.refs);
    EXPECT_EQ(record.poleobj, reinterpret_cast<IOleObject*>(&object));
}
