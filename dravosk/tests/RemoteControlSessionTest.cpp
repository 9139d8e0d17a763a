// Remote control end to end in this process: a session shares a test window
// and the real remote control, reached through the main window's messages
// as the RPC procedures reach it, moves the pointer and types into that
// window through the system's input queue.
#include <gtest/gtest.h>

#include <string>

#include "HostTestHelpers.h"
#include "capture/GdiCapturer.h"
#include "control/RemoteControl.h"
#include "host/HostMainWindow.h"
#include "host/SharingSessionObject.h"
#include "rpc/RpcGuard.h"
#include "support/SystemUtils.h"

namespace {

class NullSink : public ICaptureSink {
public:
    long SinkData(const unsigned char*, unsigned long) override { return 0; }
    long SinkEvent(long, long, const unsigned char*, unsigned long) override { return 0; }
};

ScreenCapturer* MakeGdi(ICaptureEventSink* owner) { return new GdiCapturer(owner); }

// Handles this thread's messages, characters included, for `ms` milliseconds.
void Pump(DWORD ms) {
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        Sleep(2);
    }
}

template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs = 3000) {
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < timeoutMs;) {
        if (done()) return true;
        Pump(10);
    }
    return done();
}

const UINT kBringToFront = WM_APP + 1;

// Top-level windows filled by an edit control each, on a thread of their
// own (the capturer may call into the shared window while the test thread
// waits for it): what the remote user types is read back from them.
class EditWindows {
public:
    struct Place {
        int x, y, w, h;
    };
    EditWindows(Place a, Place b) : places_{a, b} {
        ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, ThreadProc, this, 0, &threadId_);
        WaitForSingleObject(ready_, 5000);
        Sleep(200);  // let the window system show them
    }
    ~EditWindows() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_, 10000);
        CloseHandle(thread_);
        CloseHandle(ready_);
    }
    HWND Frame(int i) const { return frames_[i]; }
    HWND Edit(int i) const { return edits_[i]; }
    std::wstring Text(int i) const {
        wchar_t text[256] = {};
        GetWindowTextW(edits_[i], text, 256);
        return text;
    }
    // Makes window i the foreground window with the focus in its edit.
    void BringToFront(int i) { SendMessageW(frames_[i], kBringToFront, 0, 0); }
    HWND Focus() const {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(threadId_, &info);
        return info.hwndFocus;
    }

private:
    static LRESULT CALLBACK FrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m != kBringToFront) return DefWindowProcW(w, m, wp, lp);
        SetForegroundWindow(w);
        SetFocus(GetWindow(w, GW_CHILD));
        return 0;
    }
    static DWORD WINAPI ThreadProc(void* self) {
        static_cast<EditWindows*>(self)->Run();
        return 0;
    }
    void Run() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = FrameProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"dvk test edit frame";
        RegisterClassW(&wc);
        for (int i = 0; i < 2; ++i) {
            const Place& p = places_[i];
            frames_[i] = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, p.x, p.y, p.w,
                                         p.h, nullptr, nullptr, wc.hInstance, nullptr);
            edits_[i] = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, p.w, p.h,
                                        frames_[i], nullptr, nullptr, nullptr);
        }
        SetEvent(ready_);
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0) > 0) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        for (HWND f : frames_) DestroyWindow(f);
    }

    Place places_[2];
    HWND frames_[2] = {};
    HWND edits_[2] = {};
    HANDLE ready_ = nullptr;
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
};

class RemoteControlSession : public ::testing::Test {
protected:
    // One pair of windows for the suite: taking a window down costs about
    // two seconds under this window system.
    static void SetUpTestSuite() { windows_ = new EditWindows({300, 200, 240, 120}, {600, 200, 200, 100}); }
    static void TearDownTestSuite() {
        delete windows_;
        windows_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(HostMainWindow::Get(), nullptr);
        SharingSession::SetCapturerFactory(MakeGdi);
        session_ = CreateSharingSessionObject();
        ASSERT_NE(session_, nullptr);
        ASSERT_TRUE(session_->Attach(&sink_));
        ASSERT_TRUE(session_->StartSharing());
        for (int i = 0; i < 2; ++i) SetWindowTextW(windows_->Edit(i), L"");
    }
    void TearDown() override {
        if (remote_) {
            EXPECT_TRUE(SendToRemoteControl(WM_CAPTURE_HOST_CLOSE_REMOTE_CONTROL, remote_, nullptr));
        }
        session_->StopSharing();
        session_->Detach();
        EXPECT_EQ(session_->Release(), 0);
        SharingSession::SetCapturerFactory(nullptr);
        SetOsVersionCodeForTests(0);
    }

    // The session's owner side, as the remote control sees it.
    IRemoteControlOwner* Owner() {
        void* owner = nullptr;
        session_->QueryInterface(kRemoteControlOwnerId, &owner);
        static_cast<IRemoteControlOwner*>(owner)->Release();
        return static_cast<IRemoteControlOwner*>(owner);
    }
    virtual BOOL Mouse(long type, POINT p) {
        long values[6] = {type, p.x, p.y, 0, 0, 0};
        return static_cast<BOOL>(SendToRemoteControl(WM_CAPTURE_HOST_INJECT_MOUSE, remote_, values));
    }
    BOOL Keys(long action, long key, const wchar_t* text = nullptr, long check = 0) {
        long length = text ? static_cast<long>(wcslen(text)) + 1 : 0;
        InjectKeysArgs args = {action, key, 0, 0, length, text, check};
        return static_cast<BOOL>(SendToRemoteControl(WM_CAPTURE_HOST_INJECT_KEYS, remote_, &args));
    }

    // Moves the pointer to `inside`, on the first edit window, and clicks
    // there until the edit control has the focus.
    void ClickIntoTheEdit(POINT inside) {
        ASSERT_TRUE(Mouse(16, inside));
        EXPECT_TRUE(PumpUntil([&] {
            POINT p = {};
            GetCursorPos(&p);
            return p.x == inside.x && p.y == inside.y;
        }));
        ASSERT_TRUE(Mouse(17, inside));
        ASSERT_TRUE(Mouse(18, inside));
        EXPECT_TRUE(PumpUntil([&] { return windows_->Focus() == windows_->Edit(0); }));
    }

    NullSink sink_;
    ISharingSession* session_ = nullptr;
    void* remote_ = nullptr;
    static EditWindows* windows_;
};

EditWindows* RemoteControlSession::windows_ = nullptr;

TEST_F(RemoteControlSession, ThePointerMovesAndTheKeysTypeIntoTheSharedWindow) {
    EditWindows& windows = *windows_;
    windows.BringToFront(0);
    ASSERT_TRUE(session_->ShareWindow(static_cast<long>(reinterpret_cast<INT_PTR>(windows.Frame(0)))));
    const POINT inside = {360, 240}, outside = {40, 40};
    ASSERT_TRUE(PumpUntil([&] { return Owner()->IsPointShared(inside, TRUE) != 0; }));
    EXPECT_FALSE(Owner()->IsPointShared(outside, TRUE));

    // No remote control yet: nothing is played.
    EXPECT_FALSE(Mouse(16, inside));
    remote_ = reinterpret_cast<void*>(SendToSession(WM_CAPTURE_HOST_OPEN_REMOTE_CONTROL, session_, nullptr));
    ASSERT_NE(remote_, nullptr);

    // A click in the edit control gives it the focus; then the keys go there.
    ClickIntoTheEdit(inside);
    ASSERT_TRUE(Keys(34, 0, L"hi", 1));
    ASSERT_TRUE(Keys(32, 'X'));
    ASSERT_TRUE(Keys(33, 'X'));
    ASSERT_TRUE(Keys(34, 0, L"!"));
    EXPECT_TRUE(PumpUntil([&] { return windows.Text(0) == L"hix!"; }));

    // A press outside the shared window is refused and plays nothing: the
    // pointer stays where it was.
    EXPECT_FALSE(Mouse(17, outside));
    EXPECT_FALSE(Mouse(19, outside));
    Pump(100);
    POINT p = {};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, inside.x);
    EXPECT_EQ(p.y, inside.y);
}

TEST_F(RemoteControlSession, KeysAreRefusedWhileAnotherWindowIsInFrontOnEverySystem) {
    EditWindows& windows = *windows_;
    ASSERT_TRUE(session_->ShareWindow(static_cast<long>(reinterpret_cast<INT_PTR>(windows.Frame(0)))));
    remote_ = reinterpret_cast<void*>(SendToSession(WM_CAPTURE_HOST_OPEN_REMOTE_CONTROL, session_, nullptr));
    ASSERT_NE(remote_, nullptr);
    windows.BringToFront(1);
    for (int code : {61, 63, 100}) {
        SetOsVersionCodeForTests(code);
        EXPECT_FALSE(Keys(34, 0, L"q")) << code;
        EXPECT_FALSE(Keys(32, 'Q')) << code;
    }
    SetOsVersionCodeForTests(0);
    Pump(100);
    EXPECT_EQ(windows.Text(1), L"");
    // Asked to, the session brings the shared window to the front first.
    EXPECT_TRUE(Keys(32, VK_SHIFT, nullptr, 1));
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == windows.Frame(0); }));
    EXPECT_TRUE(Keys(33, VK_SHIFT));
    // Paused sharing takes no keys.
    ASSERT_TRUE(session_->PauseSharing());
    EXPECT_FALSE(Keys(32, VK_SHIFT));
    EXPECT_TRUE(session_->ResumeSharing());
}

TEST_F(RemoteControlSession, ARemoteControlThatOutlivesItsSessionGetsNothingThrough) {
    EditWindows& windows = *windows_;
    windows.BringToFront(0);
    ASSERT_TRUE(session_->ShareWindow(static_cast<long>(reinterpret_cast<INT_PTR>(windows.Frame(0)))));
    const POINT inside = {360, 240};
    ASSERT_TRUE(PumpUntil([&] { return Owner()->IsPointShared(inside, TRUE) != 0; }));
    remote_ = reinterpret_cast<void*>(SendToSession(WM_CAPTURE_HOST_OPEN_REMOTE_CONTROL, session_, nullptr));
    ASSERT_NE(remote_, nullptr);
    // The client closes the session without stopping it first.
    ASSERT_TRUE(session_->Detach());
    EXPECT_FALSE(Keys(34, 0, L"late"));
    EXPECT_FALSE(Keys(32, 'Q'));
    EXPECT_FALSE(Mouse(17, inside));
    Pump(100);
    EXPECT_EQ(windows.Text(0), L"");
}

// The same from the meeting client's side: the test process starts the
// host and drives it over RPC.
class RemoteControlProcess : public RemoteControlSession {
protected:
    static void SetUpTestSuite() {
        RemoteControlSession::SetUpTestSuite();
        ASSERT_EQ(MeetingClient::ServeSink(), RPC_S_OK);
    }
    void SetUp() override {}
    void TearDown() override {}

    BOOL Mouse(long type, POINT p) override {
        boolean r = 0;
        DVK_REMOTE remote = remote_;
        EXPECT_EQ(RpcGuard([&] { r = ::InjectMouse(remote, type, p.x, p.y, 0, 0, 0); }), 0u);
        return r;
    }
    boolean Keys(long action, long key, const wchar_t* text, long check) {
        boolean r = 0;
        DVK_REMOTE remote = remote_;
        long length = static_cast<long>(wcslen(text)) + 1;
        EXPECT_EQ(RpcGuard([&] { r = ::InjectKeys(remote, action, key, 0, 0, length, text, check); }), 0u);
        return r;
    }

    MeetingClient client_;
    DVK_SESSION session_ = nullptr;
    DVK_REMOTE remote_ = nullptr;
};

TEST_F(RemoteControlProcess, TheClientMovesThePointerAndTypesIntoTheSharedWindow) {
    EditWindows& windows = *windows_;
    windows.BringToFront(0);
    ASSERT_TRUE(client_.StartHost(dvktest::HostOptions())) << client_.StartFailure();
    ASSERT_EQ(client_.Bind(), RPC_S_OK);
    ASSERT_EQ(client_.OpenSession(401, &session_), 0u);
    ASSERT_NE(session_, nullptr);
    boolean r = 0;
    ASSERT_EQ(client_.StartSharing(session_, &r), 0u);
    ASSERT_TRUE(r);
    ASSERT_EQ(client_.ShareWindow(session_, static_cast<long>(reinterpret_cast<INT_PTR>(windows.Frame(0))), &r), 0u);
    ASSERT_TRUE(r);
    DVK_SESSION session = session_;
    DVK_REMOTE opened = nullptr;
    ASSERT_EQ(RpcGuard([&] { opened = ::OpenRemoteControl(session); }), 0u);
    ASSERT_NE(opened, nullptr);
    remote_ = opened;

    // A wheel event without a delta is checked but plays nothing: it tells
    // when the host has the window's area.
    const POINT inside = {360, 240}, outside = {40, 40};
    ASSERT_TRUE(PumpUntil([&] { return Mouse(26, inside) != 0; }));
    ClickIntoTheEdit(inside);
    ASSERT_TRUE(Keys(34, 0, L"ok", 1));
    EXPECT_TRUE(PumpUntil([&] { return windows.Text(0) == L"ok"; }));

    // Outside the shared window a press injects nothing.
    EXPECT_FALSE(Mouse(17, outside));
    Pump(100);
    POINT p = {};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, inside.x);

    DVK_REMOTE closing = remote_;
    ASSERT_EQ(RpcGuard([&] { r = ::CloseRemoteControl(&closing); }), 0u);
    EXPECT_TRUE(r);
    EXPECT_EQ(closing, nullptr);
    // With no remote control open the call never reaches the host.
    boolean injected = 1;
    EXPECT_NE(RpcGuard([&] { injected = ::InjectMouse(closing, 17, inside.x, inside.y, 0, 0, 0); }), 0u);
    boolean closed = 0;
    EXPECT_EQ(client_.CloseSession(&session_, &closed), 0u);
    EXPECT_TRUE(closed);
}

}  // namespace
