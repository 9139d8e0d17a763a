// Sharing across processes: the test is the meeting client, the host
// captures the virtual display and writes frames into the section.
#include <gtest/gtest.h>

#include "CraftedCalls.h"
#include "HostTestHelpers.h"
#include "PatternWindow.h"
#include "WindowThread.h"
#include "rpc/RpcGuard.h"

namespace {

using dvktest::FrameView;
using dvktest::HostOptions;
using dvktest::PatternWindow;

class CaptureProcess : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(MeetingClient::ServeSink(), RPC_S_OK); }

    // Starts the host, opens a session for `cookie` and maps its section.
    void Open(long cookie) {
        cookie_ = cookie;
        ASSERT_TRUE(client_.StartHost(HostOptions())) << client_.StartFailure();
        ASSERT_EQ(client_.Bind(), RPC_S_OK);
        ASSERT_EQ(client_.OpenSession(cookie, &session_), 0u);
        ASSERT_NE(session_, nullptr);
        SinkEventRecord announce;
        ASSERT_TRUE(client_.WaitForEvent(cookie, 1000, 2000, &announce));
        ASSERT_TRUE(client_.OpenFrameSection(dvktest::AnnouncedName(announce)));
    }

    // Waits (pumping this thread's windows) for more frames than now.
    bool WaitForFrames(size_t more, DWORD timeoutMs = 8000) {
        size_t start = MeetingClient::DataCount(cookie_, 201);
        DWORD t0 = GetTickCount();
        while (GetTickCount() - t0 < timeoutMs) {
            if (MeetingClient::DataCount(cookie_, 201) >= start + more) return true;
            PatternWindow::Pump(20);
        }
        return false;
    }

    bool Call(unsigned long (MeetingClient::*op)(DVK_SESSION, boolean*)) {
        boolean r = 0;
        EXPECT_EQ((client_.*op)(session_, &r), 0u);
        return r != 0;
    }

    MeetingClient client_;
    DVK_SESSION session_ = nullptr;
    long cookie_ = 0;
};

TEST_F(CaptureProcess, ARectangleShareCarriesTheDrawnPatternAtItsOffsets) {
    Open(301);
    PatternWindow pattern(120, 90, 200, 160);
    boolean r = 0;
    // Sharing before StartSharing fails and changes nothing.
    RECT area = {100, 80, 340, 260};
    ASSERT_EQ(client_.ShareRect(session_, area, &r), 0u);
    EXPECT_FALSE(r);
    EXPECT_TRUE(Call(&MeetingClient::StartSharing));
    ASSERT_EQ(client_.ShareRect(session_, area, &r), 0u);
    ASSERT_TRUE(r);
    ASSERT_TRUE(WaitForFrames(3));
    EXPECT_TRUE(Call(&MeetingClient::PauseSharing));
    EXPECT_FALSE(Call(&MeetingClient::PauseSharing));  // already paused
    PatternWindow::Pump(300);                          // a capture under way ends

    // The geometry record names the monitor and the shared rectangle.
    std::vector<unsigned char> geometry;
    ASSERT_GE(MeetingClient::DataCount(cookie_, 200, &geometry), 1u);
    ASSERT_EQ(geometry.size(), 60u);
    const int32_t* g = reinterpret_cast<const int32_t*>(geometry.data());
    EXPECT_EQ(g[0], 60);
    EXPECT_EQ(g[7], 100);  // shared left, top, right, bottom (monitor-relative)
    EXPECT_EQ(g[8], 80);
    EXPECT_EQ(g[9], 340);
    EXPECT_EQ(g[10], 260);
    EXPECT_EQ(g[13], 240);
    EXPECT_EQ(g[14], 180);

    FrameView frame(client_.FrameView());
    EXPECT_EQ(frame.kind, 201u);
    EXPECT_EQ(frame.width, 240);
    EXPECT_EQ(frame.height, 180);
    EXPECT_EQ(frame.blockX, 0u);
    EXPECT_EQ(frame.blockY, 0u);
    EXPECT_EQ(frame.total, 109u + frame.parts[0] + frame.parts[1] + frame.parts[2] + frame.parts[3] + 240u * 180u * 4u);
    // The window lies at (20, 10) inside the shared area; its quadrants
    // are 100 x 80 each.
    EXPECT_EQ(PatternWindow::PixelAt(frame.pixels, frame.stride, 20 + 50, 10 + 40), RGB(255, 0, 0));
    EXPECT_EQ(PatternWindow::PixelAt(frame.pixels, frame.stride, 20 + 150, 10 + 40), RGB(0, 255, 0));
    EXPECT_EQ(PatternWindow::PixelAt(frame.pixels, frame.stride, 20 + 50, 10 + 120), RGB(0, 0, 255));
    EXPECT_EQ(PatternWindow::PixelAt(frame.pixels, frame.stride, 20 + 150, 10 + 120), RGB(255, 255, 255));

    // The client hears the pause and the resume.
    EXPECT_TRUE(client_.WaitForEvent(cookie_, 253, 1000));
    EXPECT_TRUE(Call(&MeetingClient::ResumeSharing));
    EXPECT_FALSE(Call(&MeetingClient::ResumeSharing));
    EXPECT_TRUE(client_.WaitForEvent(cookie_, 254, 1000));
    EXPECT_TRUE(WaitForFrames(1));

    EXPECT_TRUE(Call(&MeetingClient::StopSharing));
    ASSERT_EQ(client_.ShareRect(session_, area, &r), 0u);
    EXPECT_FALSE(r);  // stopped: no new target
    boolean closed = 0;
    ASSERT_EQ(client_.CloseSession(&session_, &closed), 0u);
    EXPECT_TRUE(closed);
}

TEST_F(CaptureProcess, MonitorAndWindowSharesAndTheirRefusals) {
    Open(302);
    PatternWindow pattern(300, 200, 160, 120);
    EXPECT_TRUE(Call(&MeetingClient::StartSharing));
    boolean r = 1;
    ASSERT_EQ(client_.ShareMonitor(session_, L"\\\\.\\NOSUCHDISPLAY", &r), 0u);
    EXPECT_FALSE(r);
    MONITORINFOEXW info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    ASSERT_EQ(client_.ShareMonitor(session_, info.szDevice, &r), 0u);
    EXPECT_TRUE(r);
    ASSERT_TRUE(WaitForFrames(2));

    // A window handle that is gone is refused; a live one is shared.
    HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    ASSERT_EQ(client_.ShareWindow(session_, static_cast<long>(reinterpret_cast<INT_PTR>(gone)), &r), 0u);
    EXPECT_FALSE(r);
    ASSERT_EQ(client_.ShareWindow(session_, static_cast<long>(reinterpret_cast<INT_PTR>(pattern.Handle())), &r), 0u);
    EXPECT_TRUE(r);
    ASSERT_TRUE(client_.WaitForEvent(cookie_, 259, 3000));  // the capturer switched targets
    ASSERT_TRUE(WaitForFrames(2));
    EXPECT_TRUE(Call(&MeetingClient::PauseSharing));
    PatternWindow::Pump(300);
    FrameView frame(client_.FrameView());
    EXPECT_EQ(frame.width, 160);
    EXPECT_EQ(frame.height, 120);
    EXPECT_EQ(PatternWindow::PixelAt(frame.pixels, frame.stride, 40, 30), RGB(255, 0, 0));
    EXPECT_EQ(PatternWindow::PixelAt(frame.pixels, frame.stride, 120, 90), RGB(255, 255, 255));
    EXPECT_TRUE(Call(&MeetingClient::ResumeSharing));

    // The shared window closing ends the share with event 251.
    pattern.Close();
    EXPECT_TRUE(client_.WaitForEvent(cookie_, 251, 5000));
    // ShareWindow(0) clears the target and succeeds.
    ASSERT_EQ(client_.ShareWindow(session_, 0, &r), 0u);
    EXPECT_TRUE(r);
    boolean closed = 0;
    ASSERT_EQ(client_.CloseSession(&session_, &closed), 0u);
    EXPECT_TRUE(closed);
}

}  // namespace

namespace {

// The host's sharing-frame window, found by class among its windows.
HWND FindHostFrame(DWORD hostPid) {
    struct Search { DWORD pid; HWND found; } s = {hostPid, nullptr};
    EnumWindows([](HWND w, LPARAM p) -> BOOL {
        Search* s = reinterpret_cast<Search*>(p);
        wchar_t cls[64] = {};
        GetClassNameW(w, cls, 64);
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid != s->pid || wcscmp(cls, L"sharing frame") != 0) return TRUE;
        s->found = w;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// A window drawn by another thread of this process: to the host it is a
// window of a program that is not shared.
class CoveringWindow {
public:
    explicit CoveringWindow(const RECT& r)
        : thread_([r] {
              CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"cover", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, r.left, r.top,
                              r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
          }) {}

private:
    dvktest::WindowThread thread_;
};

TEST_F(CaptureProcess, AWindowShareLeavesCoveringWindowsInItsCoveredRegionAndTheFrameFollows) {
    Open(303);
    PatternWindow pattern(200, 150, 240, 160, false);
    CoveringWindow cover(RECT{380, 250, 500, 340});  // over the window's bottom-right corner
    EXPECT_TRUE(Call(&MeetingClient::StartSharing));
    boolean r = 0;
    ASSERT_EQ(client_.ShareWindow(session_, static_cast<long>(reinterpret_cast<INT_PTR>(pattern.Handle())), &r), 0u);
    ASSERT_TRUE(r);
    ASSERT_TRUE(WaitForFrames(2));
    EXPECT_TRUE(Call(&MeetingClient::PauseSharing));
    PatternWindow::Pump(300);
    FrameView frame(client_.FrameView());
    ASSERT_EQ(frame.width, 240);
    ASSERT_GT(frame.parts[1], sizeof(RGNDATAHEADER));
    const RGNDATA* covered = reinterpret_cast<const RGNDATA*>(client_.FrameView() + 108 + frame.parts[0]);
    EXPECT_EQ(covered->rdh.nCount, 1u);
    EXPECT_EQ(covered->rdh.rcBound.left, 180);  // relative to the shared window
    EXPECT_EQ(covered->rdh.rcBound.top, 100);
    EXPECT_EQ(covered->rdh.rcBound.right, 240);
    EXPECT_EQ(covered->rdh.rcBound.bottom, 160);
    EXPECT_TRUE(Call(&MeetingClient::ResumeSharing));

    // The sharing frame lies around the window and follows it.
    HWND hostFrame = FindHostFrame(client_.HostPid());
    ASSERT_NE(hostFrame, nullptr);
    RECT around = {};
    for (int i = 0; i < 100; ++i) {
        PatternWindow::Pump(20);
        GetWindowRect(hostFrame, &around);
        if (around.left == 195) break;
    }
    EXPECT_EQ(around.left, 195);
    EXPECT_EQ(around.top, 145);
    EXPECT_EQ(around.right, 445);
    EXPECT_EQ(around.bottom, 315);
    SetWindowPos(pattern.Handle(), nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int i = 0; i < 100; ++i) {
        PatternWindow::Pump(20);
        GetWindowRect(hostFrame, &around);
        if (around.left == 55) break;
    }
    EXPECT_EQ(around.left, 55);
    EXPECT_EQ(around.top, 65);
    // The client hears the new capture box.
    EXPECT_TRUE(client_.WaitForEvent(cookie_, 258, 3000));
    boolean closed = 0;
    ASSERT_EQ(client_.CloseSession(&session_, &closed), 0u);
    EXPECT_TRUE(closed);
}

// The user's Aero Peek setting comes back even when the host ends with the
// session still open. (The drag setting is changed for the running session
// only, without the user's profile, so its restore is checked in-process.)
DWORD UserDword(const wchar_t* key, const wchar_t* name) {
    DWORD value = 0xFFFFFFFFu, size = sizeof(value);
    RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

TEST_F(CaptureProcess, AHostEndingWithASessionOpenPutsTheUsersSettingsBack) {
    const wchar_t kDwm[] = L"Software\\Microsoft\\Windows\\DWM";
    DWORD on = 1;
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kDwm, L"EnableAeroPeek", REG_DWORD, &on, sizeof(on)), ERROR_SUCCESS);

    Open(304);
    PatternWindow pattern(200, 150, 160, 120);
    EXPECT_TRUE(Call(&MeetingClient::StartSharing));
    boolean r = 0;
    ASSERT_EQ(client_.ShareWindow(session_, static_cast<long>(reinterpret_cast<INT_PTR>(pattern.Handle())), &r), 0u);
    ASSERT_TRUE(r);
    ASSERT_TRUE(WaitForFrames(1));
    EXPECT_EQ(UserDword(kDwm, L"EnableAeroPeek"), 0u);  // off while a window is shared

    client_.SignalExit();
    DWORD code = 0;
    ASSERT_TRUE(client_.WaitHostExit(5000, &code));
    EXPECT_EQ(code, 0x80004005u);  // ended, not crashed under a running capture
    EXPECT_EQ(UserDword(kDwm, L"EnableAeroPeek"), 1u);
}

// The shared rectangle of the last geometry record.
RECT SharedRectOfLastGeometry(long cookie) {
    std::vector<unsigned char> geometry;
    if (MeetingClient::DataCount(cookie, 200, &geometry) == 0 || geometry.size() < 44) return RECT{};
    const int32_t* g = reinterpret_cast<const int32_t*>(geometry.data());
    return RECT{g[7], g[8], g[9], g[10]};
}

TEST_F(CaptureProcess, RectanglesOffEveryMonitorOrOfOverflowingSizeAreRefusedAndTheShareGoesOn) {
    Open(305);
    EXPECT_TRUE(Call(&MeetingClient::StartSharing));
    boolean r = 0;
    const RECT area = {100, 80, 340, 260};
    ASSERT_EQ(client_.ShareRect(session_, area, &r), 0u);
    ASSERT_TRUE(r);
    ASSERT_TRUE(WaitForFrames(2));
    const RECT refused[] = {{-5000, -5000, -4000, -4000}, {-2147483647, 0, 2147483647, 100}};
    for (const RECT& bad : refused) {
        r = 1;
        ASSERT_EQ(client_.ShareRect(session_, bad, &r), 0u);
        EXPECT_FALSE(r) << bad.left << "," << bad.right;
    }
    ASSERT_TRUE(WaitForFrames(2));
    RECT shared = SharedRectOfLastGeometry(cookie_);
    EXPECT_TRUE(EqualRect(&shared, &area));
}

TEST_F(CaptureProcess, CountAndLengthWordsBeyondWhatArrivedAreRefusedAndFramesGoOn) {
    Open(306);
    PatternWindow pattern(120, 90, 200, 160);
    EXPECT_TRUE(Call(&MeetingClient::StartSharing));
    boolean r = 0;
    RECT area = {100, 80, 340, 260};
    ASSERT_EQ(client_.ShareRect(session_, area, &r), 0u);
    ASSERT_TRUE(r);
    ASSERT_TRUE(WaitForFrames(2));

    // ShareMonitor: a name without its terminator never reaches the session;
    // the run time refuses the call (invalid bounds).
    DVK_SESSION session = session_;
    EXPECT_NE(RpcGuard([&] { r = CraftedShareMonitor(session, L"abc"); }), 0u);

    // SendCommand: a count word that claims more values than came.
    long two[2] = {30, 0};
    r = 1;
    ASSERT_EQ(RpcGuard([&] { r = CraftedSendCommand(session, 106, 100, two); }), 0u);
    EXPECT_FALSE(r);
    // Command 107 with its own count word far beyond the array that came
    // (it once had the host read past it while holding the target's lock).
    long overlong[4] = {0, 2 | (1 << 16), 0x7FFFFFFF, 1234};
    r = 1;
    ASSERT_EQ(client_.SendCommand(session_, 107, 4, overlong, &r), 0u);
    EXPECT_FALSE(r);
    long honest[4] = {0, 2 | (1 << 16), 1, 1234};
    ASSERT_EQ(client_.SendCommand(session_, 107, 4, honest, &r), 0u);
    EXPECT_TRUE(r);
    // No array carries nothing to check: the session gets the null pointer.
    const struct { long command, count; } nothing[] = {{107, 0}, {107, 1}, {113, 1}};
    for (const auto& c : nothing) {
        r = 0;
        ASSERT_EQ(client_.SendCommand(session_, c.command, c.count, nullptr, &r), 0u);
        EXPECT_TRUE(r) << c.command << " " << c.count;
    }
    // A one-value command sent with another count is refused: the array's
    // address never passes for its value (two values for 106 once set a
    // rate of 55 frames a second).
    long oneFrameASecond[3] = {1, 0, 0};
    for (long command : {106L, 108L, 109L, 110L, 111L, 112L, 113L, 114L, 119L, 120L, 122L}) {
        for (long count : {0L, 2L, 3L}) {
            r = 1;
            ASSERT_EQ(client_.SendCommand(session_, command, count, count ? oneFrameASecond : nullptr, &r), 0u);
            EXPECT_FALSE(r) << command << " " << count;
        }
    }

    // InjectKeys: a length word beyond the text that came, and a length
    // that runs past the text's own end. Action 99 is checked and queued
    // but plays nothing.
    DVK_REMOTE remote = nullptr;
    ASSERT_EQ(RpcGuard([&] { remote = ::OpenRemoteControl(session); }), 0u);
    ASSERT_NE(remote, nullptr);
    const long kPlaysNothing = 99;
    r = 1;
    ASSERT_EQ(RpcGuard([&] { r = CraftedInjectKeys(remote, kPlaysNothing, 0, 0, 0, 40, L"ab", 0); }), 0u);
    EXPECT_FALSE(r);
    r = 1;
    ASSERT_EQ(RpcGuard([&] { r = ::InjectKeys(remote, kPlaysNothing, 0, 0, 0, 5, L"ab\0cd", 0); }), 0u);
    EXPECT_FALSE(r);
    ASSERT_EQ(RpcGuard([&] { r = ::InjectKeys(remote, kPlaysNothing, 0, 0, 0, 3, L"ab", 0); }), 0u);
    EXPECT_TRUE(r);

    // The session goes on sending frames.
    EXPECT_TRUE(WaitForFrames(3));
    ASSERT_EQ(RpcGuard([&] { r = ::CloseRemoteControl(&remote); }), 0u);
    EXPECT_TRUE(r);
    boolean closed = 0;
    ASSERT_EQ(client_.CloseSession(&session_, &closed), 0u);
    EXPECT_TRUE(closed);
}

}  // namespace
