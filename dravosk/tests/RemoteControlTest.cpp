// Remote-control playback in this process with a recording system: the exact
// input events for mouse and key records, the owner's checks and the
// object's life cycle.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "control/RemoteControlFactory.h"
#include "control/RemoteControlObject.h"

namespace {

// Sees every event instead of sending it; the system's answers are set by the test.
class RecordingSystem : public PlaybackSystem {
public:
    RecordingSystem() { InitializeCriticalSection(&lock_); }
    ~RecordingSystem() override { DeleteCriticalSection(&lock_); }
    bool SendInputs(INPUT* events, UINT count) override {
        EnterCriticalSection(&lock_);
        calls_.push_back(count);
        sent_.insert(sent_.end(), events, events + count);
        LeaveCriticalSection(&lock_);
        return true;
    }
    bool ButtonsSwapped() override { return swapped; }
    DWORD DoubleClickTime() override { return 500; }
    DWORD TickCount() override { return tick; }
    SIZE PrimaryScreen() override { return SIZE{1000, 500}; }
    bool IsKeyDown(int key) override { return down.count(key) != 0; }
    bool IsKeyToggled(int key) override { return toggled.count(key) != 0; }
    DWORD ClientPid() override { return clientPid; }

    std::vector<INPUT> Sent() {
        EnterCriticalSection(&lock_);
        std::vector<INPUT> copy = sent_;
        LeaveCriticalSection(&lock_);
        return copy;
    }
    std::vector<UINT> Calls() {
        EnterCriticalSection(&lock_);
        std::vector<UINT> copy = calls_;
        LeaveCriticalSection(&lock_);
        return copy;
    }

    volatile bool swapped = false;
    volatile DWORD tick = 1000;
    std::set<int> down, toggled;
    DWORD clientPid = 0;

private:
    CRITICAL_SECTION lock_;
    std::vector<INPUT> sent_;
    std::vector<UINT> calls_;
};

// The session's side: a shared rectangle and a switch for the key check.
class FakeOwner : public IRemoteControlOwner {
public:
    long AddRef() override { return ++refs; }
    long Release() override { return --refs; }
    long QueryInterface(long, void**) override { return -1; }
    BOOL IsPointShared(POINT p, BOOL) override { return PtInRect(&shared, p); }
    BOOL CheckInputTarget(long bringToFront) override {
        lastCheck = bringToFront;
        return keysAllowed;
    }
    void SetRemoteControlRunning(BOOL r) override { notices.push_back(r != 0); }

    long refs = 1;
    RECT shared = {0, 0, 400, 300};
    BOOL keysAllowed = TRUE;
    long lastCheck = -1;
    std::vector<bool> notices;
};

const DWORD kAbs = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;

class RemoteControl : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(remote_.Start(&owner_)); }
    void TearDown() override { remote_.Stop(); }

    // Waits (pumping this thread's windows) until `count` events were sent,
    // then a little more to catch any event too many.
    std::vector<INPUT> WaitSent(size_t count) {
        for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 3000 && system_.Sent().size() < count;) Pump(5);
        Pump(30);
        return system_.Sent();
    }
    static void Pump(DWORD ms) {
        for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms;) {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
            Sleep(1);
        }
    }
    BOOL Mouse(long type, long x, long y, long data = 0, long flags = 0) {
        return remote_.InjectMouse(type, x, y, data, 0, flags);
    }
    BOOL Key(long action, long key, long flags = 0) { return remote_.InjectKeys(action, key, 0, flags, nullptr, 0, false); }
    BOOL Text(const wchar_t* text, long key = 0) {
        return remote_.InjectKeys(kKeyText, key, 0, 0, text, static_cast<long>(wcslen(text)), false);
    }

    RecordingSystem system_;
    FakeOwner owner_;
    dvk_remote_control remote_{&system_};
};

std::vector<DWORD> MouseFlags(const std::vector<INPUT>& events) {
    std::vector<DWORD> flags;
    for (const INPUT& e : events) flags.push_back(e.type == INPUT_MOUSE ? e.mi.dwFlags : 0xFFFFFFFF);
    return flags;
}

// Key events as (virtual key or character, flags).
std::vector<std::pair<int, DWORD>> Keys(const std::vector<INPUT>& events) {
    std::vector<std::pair<int, DWORD>> keys;
    for (const INPUT& e : events) {
        if (e.type != INPUT_KEYBOARD) continue;
        bool unicode = (e.ki.dwFlags & KEYEVENTF_UNICODE) != 0;
        keys.push_back({unicode ? e.ki.wScan : e.ki.wVk, e.ki.dwFlags});
    }
    return keys;
}

TEST(RemoteControlLife, StartStopNoticesAndCallsWhileStopped) {
    RecordingSystem system;
    FakeOwner owner;
    dvk_remote_control remote(&system);
    EXPECT_FALSE(remote.IsRunning());
    EXPECT_FALSE(remote.InjectMouse(kMouseMove, 10, 10, 0, 0, 0));
    EXPECT_FALSE(remote.InjectKeys(kKeyDown, 'A', 0, 0, nullptr, 0, false));
    EXPECT_FALSE(remote.Stop());
    EXPECT_FALSE(remote.Start(nullptr));

    ASSERT_TRUE(remote.Start(&owner));
    EXPECT_TRUE(remote.IsRunning());
    EXPECT_EQ(owner.refs, 2);  // held until Stop
    EXPECT_FALSE(remote.Start(&owner));
    EXPECT_TRUE(remote.Stop());
    EXPECT_FALSE(remote.IsRunning());
    EXPECT_EQ(owner.refs, 1);
    EXPECT_EQ(owner.notices, (std::vector<bool>{true, false}));
    EXPECT_FALSE(remote.InjectMouse(kMouseMove, 10, 10, 0, 0, 0));
    EXPECT_TRUE(system.Sent().empty());

    // The session's factory makes a real, stopped object.
    IRemoteControl* made = CreateRemoteControlObject();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->IsRunning());
    delete made;
}

TEST_F(RemoteControl, PressesAreCheckedAgainstTheSharedAreaMovesAndReleasesAreNot) {
    // Outside the shared area: presses, double-clicks and the wheel are refused.
    for (long type : {kMouseLeftDown, kMouseLeftDouble, kMouseRightDown, kMouseRightDouble, kMouseMiddleDown,
                      kMouseMiddleDouble, kMouseWheel})
        EXPECT_FALSE(Mouse(type, 500, 100, 120)) << type;
    // A drag that left the area still moves and releases.
    for (long type : {kMouseMove, kMouseLeftUp, kMouseRightUp, kMouseMiddleUp}) EXPECT_TRUE(Mouse(type, 500, 100));
    std::vector<INPUT> sent = WaitSent(4);
    EXPECT_EQ(MouseFlags(sent), (std::vector<DWORD>{kAbs, kAbs | MOUSEEVENTF_LEFTUP, kAbs | MOUSEEVENTF_RIGHTUP,
                                                    kAbs | MOUSEEVENTF_MIDDLEUP}));
    // Positions on the 0-65535 scale of the 1000 x 500 screen, rounded.
    EXPECT_EQ(sent[0].mi.dx, 32768);
    EXPECT_EQ(sent[0].mi.dy, 13107);
    for (const INPUT& e : sent) {
        EXPECT_EQ(e.mi.dwExtraInfo, kInjectedInputTag);
        EXPECT_EQ(e.mi.time, 0u);
    }
}

TEST_F(RemoteControl, ButtonTypesFollowTheTableAndTheSwappedButtons) {
    struct Case {
        long type;
        DWORD normal, swapped;
    } cases[] = {
        {kMouseLeftDown, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTDOWN},
        {kMouseLeftUp, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP},
        {kMouseRightDown, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_LEFTDOWN},
        {kMouseRightUp, MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_LEFTUP},
        {kMouseMiddleDown, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEDOWN},
        {kMouseMiddleUp, MOUSEEVENTF_MIDDLEUP, MOUSEEVENTF_MIDDLEUP},
        {99, 0, 0},  // an unknown type is a move
    };
    std::vector<DWORD> expected;
    for (bool swapped : {false, true}) {
        system_.swapped = swapped;
        for (const Case& c : cases) {
            size_t before = system_.Sent().size();
            ASSERT_TRUE(Mouse(c.type, 100, 100));
            WaitSent(before + 1);
            expected.push_back(kAbs | (swapped ? c.swapped : c.normal));
        }
    }
    EXPECT_EQ(MouseFlags(system_.Sent()), expected);
}

TEST_F(RemoteControl, WheelDeltasBelowANotchBecomeANotchUnlessAskedNotTo) {
    ASSERT_TRUE(Mouse(kMouseMove, 200, 100));
    struct Case {
        long data, flags;
        DWORD kind;
        LONG delta;
    } cases[] = {
        {30, 0, MOUSEEVENTF_WHEEL, 120},
        {0xFFE2, 0, MOUSEEVENTF_WHEEL, -120},  // -30
        {30, 1, MOUSEEVENTF_WHEEL, 30},
        {240, 0, MOUSEEVENTF_WHEEL, 240},
        {30 << 16, 0, MOUSEEVENTF_HWHEEL, 120},
    };
    for (const Case& c : cases) ASSERT_TRUE(Mouse(kMouseWheel, 10, 10, c.data, c.flags));
    ASSERT_TRUE(Mouse(kMouseWheel, 10, 10, 0));  // no delta: nothing sent
    ASSERT_TRUE(Mouse(kMouseWheel, 10, 10, (0xFFE2 << 16) | 30));  // vertical first, then horizontal
    std::vector<INPUT> sent = WaitSent(8);
    ASSERT_EQ(sent.size(), 8u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(sent[1 + i].mi.dwFlags, kAbs | cases[i].kind) << i;
        EXPECT_EQ(static_cast<LONG>(sent[1 + i].mi.mouseData), cases[i].delta) << i;
        // At the last position, not the record's.
        EXPECT_EQ(sent[1 + i].mi.dx, sent[0].mi.dx);
        EXPECT_EQ(sent[1 + i].mi.dy, sent[0].mi.dy);
    }
    EXPECT_EQ(sent[6].mi.dwFlags, kAbs | MOUSEEVENTF_WHEEL);
    EXPECT_EQ(static_cast<LONG>(sent[6].mi.mouseData), 120);
    EXPECT_EQ(sent[7].mi.dwFlags, kAbs | MOUSEEVENTF_HWHEEL);
    EXPECT_EQ(static_cast<LONG>(sent[7].mi.mouseData), -120);
}

TEST_F(RemoteControl, ALateDoubleClickIsSentAsPressReleasePress) {
    system_.tick = 1000;
    ASSERT_TRUE(Mouse(kMouseLeftDown, 100, 100));
    ASSERT_TRUE(Mouse(kMouseLeftUp, 100, 100));
    WaitSent(2);
    system_.tick = 1300;  // within the double-click time: as it stands
    ASSERT_TRUE(Mouse(kMouseLeftDouble, 100, 100));
    WaitSent(3);
    system_.tick = 3000;  // two seconds after the last press
    ASSERT_TRUE(Mouse(kMouseLeftDouble, 100, 100));
    std::vector<INPUT> sent = WaitSent(6);
    EXPECT_EQ(MouseFlags(sent),
              (std::vector<DWORD>{kAbs | MOUSEEVENTF_LEFTDOWN, kAbs | MOUSEEVENTF_LEFTUP, kAbs | MOUSEEVENTF_LEFTDOWN,
                                  kAbs | MOUSEEVENTF_LEFTDOWN, kAbs | MOUSEEVENTF_LEFTUP, kAbs | MOUSEEVENTF_LEFTDOWN}));
    // The repair's release and press go in one call.
    EXPECT_EQ(system_.Calls(), (std::vector<UINT>{1, 1, 1, 1, 2}));
}

TEST_F(RemoteControl, KeysNeedTheOwnersCheckAndBadActionsPlayNothing) {
    owner_.keysAllowed = FALSE;
    EXPECT_FALSE(remote_.InjectKeys(kKeyDown, 'A', 0, 0, nullptr, 0, true));
    EXPECT_EQ(owner_.lastCheck, 1);  // asks to bring the shared window to the front
    EXPECT_FALSE(Text(L"x"));
    owner_.keysAllowed = TRUE;
    EXPECT_TRUE(Key(99, 'A'));                                            // posted, plays nothing
    EXPECT_TRUE(remote_.InjectKeys(kKeyText, 0, 0, 0, L"", 0, false));  // an empty text
    EXPECT_TRUE(remote_.InjectKeys(kKeyText, 0, 0, 0, nullptr, 3, false));
    EXPECT_TRUE(Text(L"hi"));  // more than one character: as Unicode, pair by pair
    std::vector<INPUT> sent = WaitSent(4);
    EXPECT_EQ(Keys(sent), (std::vector<std::pair<int, DWORD>>{
                              {'h', KEYEVENTF_UNICODE}, {'h', KEYEVENTF_UNICODE | KEYEVENTF_KEYUP},
                              {'i', KEYEVENTF_UNICODE}, {'i', KEYEVENTF_UNICODE | KEYEVENTF_KEYUP}}));
    EXPECT_EQ(system_.Calls(), (std::vector<UINT>{2, 2}));
    EXPECT_EQ(sent[0].ki.dwExtraInfo, kInjectedInputTag);

    // A key that went down before another window came to the front still
    // comes up.
    owner_.keysAllowed = FALSE;
    EXPECT_TRUE(Key(kKeyUp, 'B'));
    sent = WaitSent(5);
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(Keys(std::vector<INPUT>(sent.begin() + 4, sent.end())),
              (std::vector<std::pair<int, DWORD>>{{'B', KEYEVENTF_KEYUP}}));
}

TEST_F(RemoteControl, ModifierKeysAreTrackedAndLocalOnesBroughtInLine) {
    struct Case {
        long action, key, flags;
        uint32_t after;
    } cases[] = {
        {kKeyDown, VK_SHIFT, 0, kModShift},
        {kKeyDown, VK_MENU, 0, kModShift | kModAlt | kModLeftAlt},
        {kKeyUp, VK_MENU, 0, kModShift},
        {kKeyDown, VK_RMENU, 0, kModShift | kModAlt},
        {kKeyDown, VK_LCONTROL, 0, kModShift | kModAlt | kModCtrl},
        {kKeyUp, VK_RMENU, 0, kModShift | kModCtrl},
        {kKeyDown, VK_RWIN, 0, kModShift | kModCtrl | kModWin},
        {kKeyUp, VK_LSHIFT, 0, kModCtrl | kModWin},
        {kKeyUp, VK_CONTROL, 0, kModWin},
        {kKeyUp, VK_LWIN, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Key(c.action, c.key, c.flags));
        EXPECT_EQ(remote_.TrackedModifiers(), c.after) << c.key;
    }
    WaitSent(10);
    // Right alt and the Windows keys are extended keys.
    std::vector<std::pair<int, DWORD>> keys = Keys(system_.Sent());
    ASSERT_EQ(keys.size(), 10u);
    EXPECT_EQ(keys[3], (std::pair<int, DWORD>{VK_RMENU, KEYEVENTF_EXTENDEDKEY}));
    EXPECT_EQ(keys[6], (std::pair<int, DWORD>{VK_RWIN, KEYEVENTF_EXTENDEDKEY}));

    // A key while the local shift is held but the remote one is not: the
    // local shift is lifted first. With the remote ctrl down and the local
    // one up, ctrl is pressed around the key and released after it.
    size_t before = system_.Sent().size();
    system_.down = {VK_LSHIFT, VK_SHIFT};
    ASSERT_TRUE(Key(kKeyDown, VK_CONTROL));
    ASSERT_TRUE(Key(kKeyDown, VK_LEFT));
    std::vector<INPUT> sent = WaitSent(before + 5);
    keys = Keys(std::vector<INPUT>(sent.begin() + before, sent.end()));
    EXPECT_EQ(keys, (std::vector<std::pair<int, DWORD>>{{VK_CONTROL, 0},
                                                         {VK_CONTROL, 0},
                                                         {VK_LSHIFT, KEYEVENTF_KEYUP},
                                                         {VK_LEFT, KEYEVENTF_EXTENDEDKEY},
                                                         {VK_CONTROL, KEYEVENTF_KEYUP}}));
}

TEST_F(RemoteControl, OneCharacterIsTypedAsItsKeyOrSentAsUnicode) {
    // 'a' types its key on this layout (the key found from the character).
    ASSERT_TRUE(Text(L"a"));
    WaitSent(2);
    EXPECT_EQ(Keys(system_.Sent()), (std::vector<std::pair<int, DWORD>>{{'A', 0}, {'A', KEYEVENTF_KEYUP}}));

    // The remote shift is down, the local one is not: the character that
    // key 'A' does not give here goes as Unicode between a pressed shift
    // and its release.
    ASSERT_TRUE(Key(kKeyDown, VK_SHIFT));
    ASSERT_TRUE(Text(L"\u00e9", 'A'));
    std::vector<INPUT> sent = WaitSent(7);
    std::vector<std::pair<int, DWORD>> keys = Keys(std::vector<INPUT>(sent.begin() + 2, sent.end()));
    EXPECT_EQ(keys, (std::vector<std::pair<int, DWORD>>{{VK_SHIFT, 0},
                                                         {VK_SHIFT, 0},
                                                         {0xE9, KEYEVENTF_UNICODE},
                                                         {0xE9, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP},
                                                         {VK_SHIFT, KEYEVENTF_KEYUP}}));
    ASSERT_TRUE(Key(kKeyUp, VK_SHIFT));

    // The remote AltGr makes a character this layout has not on that key:
    // alt and ctrl are lifted and the character goes as Unicode.
    size_t before = WaitSent(8).size();
    system_.down = {VK_MENU, VK_RMENU, VK_CONTROL, VK_RCONTROL};
    ASSERT_TRUE(Key(kKeyDown, VK_RMENU));
    ASSERT_TRUE(Key(kKeyDown, VK_RCONTROL));
    ASSERT_TRUE(Text(L"\u20ac", 'E'));
    sent = WaitSent(before + 7);
    keys = Keys(std::vector<INPUT>(sent.begin() + before + 2, sent.end()));
    EXPECT_EQ(keys, (std::vector<std::pair<int, DWORD>>{{VK_MENU, KEYEVENTF_KEYUP},
                                                         {VK_RMENU, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP},
                                                         {VK_CONTROL, KEYEVENTF_KEYUP},
                                                         {0x20AC, KEYEVENTF_UNICODE},
                                                         {0x20AC, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP}}));
}

TEST_F(RemoteControl, KeysFromTheRemoteLayoutAndToggleKeys) {
    // Translation by scan code: the key at scan code 0x1E here is 'A'.
    ASSERT_TRUE(remote_.InjectKeys(kKeyDown, 'Q', 0x1E, kKeyTranslate, nullptr, 0, false));
    // Number-pad keys and keys without the flag stay as they are.
    ASSERT_TRUE(remote_.InjectKeys(kKeyDown, VK_NUMPAD1, 0x4F, kKeyTranslate, nullptr, 0, false));
    ASSERT_TRUE(remote_.InjectKeys(kKeyDown, 'Q', 0x1E, 0, nullptr, 0, false));
    // Without a scan code: through the remote layout's scan code.
    ASSERT_TRUE(remote_.InjectKeys(kKeyDown, 'Z', 0, kKeyTranslate, nullptr, 0, false));
    system_.toggled = {VK_NUMLOCK};
    ASSERT_TRUE(Key(kToggleOn, VK_CAPITAL));   // off: pressed and released
    ASSERT_TRUE(Key(kToggleOn, VK_NUMLOCK));   // on already: nothing
    ASSERT_TRUE(Key(kToggleOff, VK_NUMLOCK));  // on: pressed and released
    ASSERT_TRUE(Key(kToggleOff, VK_SCROLL));   // off already: nothing
    std::vector<INPUT> sent = WaitSent(8);
    EXPECT_EQ(Keys(sent), (std::vector<std::pair<int, DWORD>>{{'A', 0},
                                                               {VK_NUMPAD1, 0},
                                                               {'Q', 0},
                                                               {'Z', 0},
                                                               {VK_CAPITAL, 0},
                                                               {VK_CAPITAL, KEYEVENTF_KEYUP},
                                                               {VK_NUMLOCK, 0},
                                                               {VK_NUMLOCK, KEYEVENTF_KEYUP}}));
    // The scan code comes from the key on this layout.
    EXPECT_EQ(sent[0].ki.wScan, 0x1E);
}

// A meeting-client window whose hit test answers with a chosen area.
class HitTestWindow {
public:
    HitTestWindow(int x, int y) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"dvk test hit test";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, x, y, 100, 60, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    }
    ~HitTestWindow() { DestroyWindow(window_); }
    void Answer(LRESULT area) { SetWindowLongPtrW(window_, GWLP_USERDATA, area); }

private:
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == WM_NCHITTEST) return GetWindowLongPtrW(w, GWLP_USERDATA);
        return DefWindowProcW(w, m, wp, lp);
    }
    HWND window_ = nullptr;
};

TEST_F(RemoteControl, APressOnTheMeetingClientsCaptionButtonsIsReleasedAtOnce) {
    struct Case {
        LRESULT area;
        long type;
        bool released;
    } cases[] = {
        {HTCLOSE, kMouseLeftDown, true},    {HTMINBUTTON, kMouseRightDown, true}, {HTCAPTION, kMouseLeftDown, false},
        {HTCAPTION, kMouseRightDown, true}, {HTCLIENT, kMouseLeftDown, false},
    };
    HitTestWindow window(150, 100);
    Pump(200);
    system_.clientPid = GetCurrentProcessId();
    for (const Case& c : cases) {
        window.Answer(c.area);
        size_t before = system_.Sent().size();
        ASSERT_TRUE(Mouse(c.type, 200, 130));
        std::vector<INPUT> sent = WaitSent(before + (c.released ? 2 : 1));
        DWORD down = c.type == kMouseLeftDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
        DWORD up = c.type == kMouseLeftDown ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
        std::vector<DWORD> expected = {kAbs | down};
        if (c.released) expected.push_back(kAbs | up);
        EXPECT_EQ(MouseFlags(std::vector<INPUT>(sent.begin() + before, sent.end())), expected) << c.area;
    }
    // Another process's window is never probed.
    system_.clientPid = GetCurrentProcessId() + 4;
    window.Answer(HTCLOSE);
    size_t before = system_.Sent().size();
    ASSERT_TRUE(Mouse(kMouseLeftDown, 200, 130));
    EXPECT_EQ(WaitSent(before + 1).size(), before + 1);
}

}  // namespace
