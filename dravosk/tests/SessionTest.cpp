// The sharing session in this process, with a capturer that records what
// the engine asks of it: share rules, commands and their bad inputs, pause
// bookkeeping, window events, the drag setting and Aero Peek.
#include <gtest/gtest.h>

#include <vector>

#include "PatternWindow.h"
#include "TestWaits.h"
#include "TrackingWindows.h"
#include "capture/CaptureEngine.h"
#include "capture/GdiCapturer.h"
#include "host/SharingSessionObject.h"
#include "support/HostSettings.h"

namespace {

struct Event {
    long code, argument;
};

class RecordingSink : public ICaptureSink {
public:
    long SinkData(const unsigned char*, unsigned long) override { return InterlockedIncrement(&data), 0; }
    long SinkEvent(long code, long argument, const unsigned char*, unsigned long) override {
        events.push_back(Event{code, argument});
        return 0;
    }
    bool Has(long code, long argument) const {
        for (const Event& e : events)
            if (e.code == code && e.argument == argument) return true;
        return false;
    }
    volatile LONG data = 0;
    std::vector<Event> events;
};

// Captures nothing: the session's own rules are under test.
class QuietCapturer : public GdiCapturer {
public:
    explicit QuietCapturer(ICaptureEventSink* owner) : GdiCapturer(owner) {}
    bool Init(uint32_t) override { return true; }
    int CaptureFullFrame() override { return 0; }
    int CaptureFrame(bool) override { return 0; }
};

ScreenCapturer* MakeQuiet(ICaptureEventSink* owner) { return new QuietCapturer(owner); }

RECT PrimaryMonitor() {
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcMonitor;
}

using dvktest::AsWindows7;
using dvktest::TitledWindow;

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        SharingSession::SetCapturerFactory(MakeQuiet);
        session_ = CreateSharingSessionObject();
        ASSERT_NE(session_, nullptr);
        ASSERT_TRUE(session_->Attach(&sink_));
        void* object = nullptr;
        ASSERT_EQ(session_->QueryInterface(kSessionObjectId, &object), 0);
        self_ = static_cast<SharingSession*>(object);
        self_->Release();
    }
    void TearDown() override {
        session_->Detach();
        EXPECT_EQ(session_->Release(), 0);
        SharingSession::SetCapturerFactory(nullptr);
    }
    ISharingSession* session_ = nullptr;
    SharingSession* self_ = nullptr;
    RecordingSink sink_;
};

TEST_F(Session, SharesNeedARunningEngineAndValidTargets) {
    EXPECT_TRUE(session_->ShareWindow(0));  // clearing works even before start
    EXPECT_FALSE(session_->ShareRect(10, 10, 200, 200));
    EXPECT_EQ(self_->CurrentTarget(), nullptr);
    ASSERT_TRUE(session_->StartSharing());
    EXPECT_FALSE(session_->ShareRect(0, 0, 0, 0));  // empty
    EXPECT_FALSE(session_->ShareMonitor(L"\\\\.\\NOSUCHDISPLAY"));
    std::wstring tooLong(80, L'x');
    EXPECT_FALSE(session_->ShareMonitor(tooLong.c_str()));
    EXPECT_EQ(self_->CurrentTarget(), nullptr);

    // The client's default rectangle: 800 x 520 centred on the primary screen.
    ASSERT_TRUE(session_->ShareRect(-999999, -999999, -999999, -999999));
    ASSERT_NE(self_->CurrentTarget(), nullptr);
    RECT expected = {0, 0, 800, 520};
    CenterRectOnScreen(&expected);
    RECT frame = {};
    for (int i = 0; i < 50 && IsRectEmpty(&frame); ++i) {
        Sleep(20);
        SendMessageW(self_->Frame()->Handle(), 1127, reinterpret_cast<WPARAM>(&frame), 0);
    }
    EXPECT_TRUE(EqualRect(&frame, &expected));
    EXPECT_EQ(self_->Frame()->frameMode, 2);

    // Command 116 limits the next window share only.
    dvktest::PatternWindow window(60, 60, 200, 150);
    long rect[4] = {60, 60, 160, 110};
    session_->SendCommand(116, reinterpret_cast<INT_PTR>(rect), 4);
    ASSERT_TRUE(session_->ShareWindow(static_cast<long>(reinterpret_cast<INT_PTR>(window.Handle()))));
    RECT app;
    ASSERT_TRUE(self_->CurrentTarget()->GetAppRect(&app));
    EXPECT_EQ(app.right, 160);
    ASSERT_TRUE(session_->ShareWindow(static_cast<long>(reinterpret_cast<INT_PTR>(window.Handle()))));
    EXPECT_FALSE(self_->CurrentTarget()->GetAppRect(&app));

    EXPECT_TRUE(session_->StopSharing());
    EXPECT_FALSE(session_->ShareWindow(static_cast<long>(reinterpret_cast<INT_PTR>(window.Handle()))));
}

TEST_F(Session, CommandArraysShorterThanTheirOwnWordsAreRefused) {
    ASSERT_TRUE(session_->StartSharing());
    ASSERT_TRUE(session_->ShareRect(10, 10, 300, 300));
    CaptureTarget::ClearLists();
    // 107: [0] unused, [1] action and list, [2] n, then n items; the array
    // that arrived must hold them. Refused edits leave the lists alone.
    long overlong[4] = {0, 2 | (2 << 16), 0x7FFFFFFF, 77};  // 3 + n overflows
    long negative[4] = {0, 2 | (2 << 16), -1, 77};
    long shortList[4] = {0, 2 | (2 << 16), 3, 77};
    long twoValues[2] = {0, 2 | (2 << 16)};
    const struct { long* values; long count; const char* what; } refused[] = {
        {overlong, 4, "a count word beyond every array"},
        {negative, 4, "a negative count word"},
        {shortList, 4, "fewer items than the count word"},
        {twoValues, 2, "no count word"},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(session_->SendCommand(107, reinterpret_cast<INT_PTR>(c.values), c.count)) << c.what;
    EXPECT_TRUE(session_->SendCommand(107, 2 | (2 << 16), 1));  // a single value: nothing to edit
    EXPECT_TRUE(CaptureTarget::ProcessList().empty());
    long full[5] = {0, 2 | (2 << 16), 2, 77, 78};
    EXPECT_TRUE(session_->SendCommand(107, reinterpret_cast<INT_PTR>(full), 5));
    EXPECT_EQ(CaptureTarget::ProcessList(), (std::vector<DWORD>{77, 78}));
    CaptureTarget::ClearLists();

    // 116 needs its four longs; with fewer it is refused and keeps nothing.
    EXPECT_FALSE(session_->SendCommand(116, 55, 1));
    long three[3] = {1, 2, 3};
    EXPECT_FALSE(session_->SendCommand(116, reinterpret_cast<INT_PTR>(three), 3));
    const long* pending = self_->PendingWindowRect();
    EXPECT_EQ(pending[0] | pending[1] | pending[2] | pending[3], 0);
    EXPECT_TRUE(session_->SendCommand(999, 0, 0));  // unknown: nothing, TRUE
}

TEST_F(Session, RectanglesOffEveryMonitorOrOfOverflowingSizeAreRefused) {
    ASSERT_TRUE(session_->StartSharing());
    ASSERT_TRUE(session_->ShareRect(10, 10, 300, 300));
    CaptureTarget* shared = self_->CurrentTarget();
    RECT screen = PrimaryMonitor();
    const struct { RECT r; const char* what; } refused[] = {
        {{-5000, -5000, -4000, -4000}, "left of and above every monitor"},
        {{screen.right + 10, 0, screen.right + 500, 300}, "right of every monitor"},
        {{-2147483647, 0, 2147483647, 100}, "a width that overflows"},
        {{0, -2147483647 - 1, 100, 2147483647}, "a height that overflows"},
        {{300, 300, 10, 10}, "turned inside out"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(IsShareableRect(c.r)) << c.what;
        EXPECT_FALSE(session_->ShareRect(c.r.left, c.r.top, c.r.right, c.r.bottom)) << c.what;
        EXPECT_EQ(self_->CurrentTarget(), shared) << c.what;  // the earlier share goes on
    }
    // Partly on the monitor is still a share.
    EXPECT_TRUE(session_->ShareRect(-100, -100, 200, 200));
    EXPECT_NE(self_->CurrentTarget(), shared);
}

TEST_F(Session, EachSessionsMessageThreadOwnsItsWindowEventHooks) {
    SharingSession::SetCapturerFactory(MakeQuiet);
    ISharingSession* other = CreateSharingSessionObject();
    RecordingSink otherSink;
    ASSERT_TRUE(other->Attach(&otherSink));
    void* object = nullptr;
    ASSERT_EQ(other->QueryInterface(kSessionObjectId, &object), 0);
    SharingSession* otherSelf = static_cast<SharingSession*>(object);
    otherSelf->Release();
    auto hooksOf = [](SharingSession* s) {
        vqtest::WaitUntil([s] { return s->Hooks() && s->Hooks()->InstalledCount() != 0; });
        return s->Hooks() ? s->Hooks()->InstalledCount() : 0u;
    };
    ASSERT_TRUE(session_->StartSharing());
    ASSERT_TRUE(other->StartSharing());
    ASSERT_TRUE(session_->ShareRect(10, 10, 300, 300));
    ASSERT_TRUE(other->ShareRect(20, 20, 200, 200));
    ASSERT_GE(hooksOf(self_), 3u);
    ASSERT_GE(hooksOf(otherSelf), 3u);
    // The other session stopping removes its own hooks, not this one's.
    ASSERT_TRUE(other->StopSharing());
    vqtest::WaitUntil([otherSelf] { return otherSelf->Hooks()->InstalledCount() == 0; });
    EXPECT_EQ(otherSelf->Hooks()->InstalledCount(), 0u);
    EXPECT_GE(self_->Hooks()->InstalledCount(), 3u);
    other->Detach();
    EXPECT_EQ(other->Release(), 0);
    EXPECT_GE(self_->Hooks()->InstalledCount(), 3u);
}

TEST_F(Session, ClientPausesAreCountedWithCapturePauses) {
    ASSERT_TRUE(session_->StartSharing());
    EXPECT_FALSE(session_->ResumeSharing());
    ASSERT_TRUE(session_->PauseSharing());
    EXPECT_FALSE(session_->PauseSharing());
    EXPECT_TRUE(sink_.Has(253, 16));
    // A capture pause (reason 8) on top, then the capture resumes: the
    // client's pause still holds.
    long info[2] = {0, 1};
    self_->OnCaptureEvent(1001, info);
    EXPECT_EQ(self_->Engine()->pauseCount, 2);
    long visible[2] = {0, 2};
    self_->OnCaptureEvent(1001, visible);
    EXPECT_EQ(self_->Engine()->pauseCount, 1);  // the capture's pause ended
    self_->OnCaptureEvent(1001, visible);
    EXPECT_EQ(self_->Engine()->pauseCount, 1);  // the client's pause holds
    ASSERT_TRUE(session_->ResumeSharing());
    EXPECT_TRUE(sink_.Has(254, 16));
    EXPECT_EQ(self_->Engine()->pauseCount, 0);
    // A capture pause left over is undone by resume-all.
    self_->OnCaptureEvent(1001, info);
    EXPECT_TRUE(sink_.Has(253, 8));
    self_->ResumeAll();
    EXPECT_EQ(self_->Engine()->pauseCount, 0);
    EXPECT_TRUE(sink_.Has(254, 47));
}

TEST_F(Session, WindowEventsMarkFramesForRecapture) {
    ASSERT_TRUE(session_->StartSharing());
    dvktest::PatternWindow window(100, 100, 300, 200, false);
    ASSERT_TRUE(session_->ShareWindow(static_cast<long>(reinterpret_cast<INT_PTR>(window.Handle()))));
    self_->OnWindowEvent(window.Handle(), 54);
    EXPECT_TRUE(self_->RecaptureFlags() & kRecaptureMinimizing);
    EXPECT_EQ(self_->OnCaptureEvent(1006, nullptr), 1);  // the changed flag, read once
    EXPECT_EQ(self_->OnCaptureEvent(1007, nullptr), 0);
    self_->OnWindowEvent(window.Handle(), 55);
    EXPECT_FALSE(self_->RecaptureFlags() & kRecaptureMinimizing);
    // A frame during a re-capture flag is dropped (after a short wait).
    self_->OnWindowEvent(window.Handle(), 54);
    unsigned char word[4] = {};
    EXPECT_EQ(self_->DeliverFrame(word, 4), 0);
    EXPECT_EQ(sink_.data, 0);
    self_->OnWindowEvent(window.Handle(), 55);
    EXPECT_GE(self_->DeliverFrame(word, 4), 0);
    EXPECT_EQ(sink_.data, 1);
    // The target's process ending and the window going away reach the client.
    self_->OnTargetEnded(self_->CurrentTarget());
    EXPECT_TRUE(sink_.Has(255, 0));
    HWND h = window.Handle();
    self_->OnCaptureEvent(1002, &h);
    EXPECT_TRUE(sink_.Has(251, static_cast<long>(reinterpret_cast<INT_PTR>(h))));
}

TEST_F(Session, TheDragSettingIsRestoredOnlyWhenItHadBeenOn) {
    BOOL original = FALSE;
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &original, 0);
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
    session_->SendCommand(109, 1, 1);
    BOOL now = TRUE;
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &now, 0);
    EXPECT_FALSE(now);
    EXPECT_TRUE(self_->DragSettingChanged());
    session_->SendCommand(109, 0, 1);
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &now, 0);
    EXPECT_TRUE(now);

    // Off before: command 109 changes nothing, and turning it off again
    // does not switch it on.
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
    session_->SendCommand(109, 1, 1);
    EXPECT_FALSE(self_->DragSettingChanged());
    session_->SendCommand(109, 0, 1);
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &now, 0);
    EXPECT_FALSE(now);

    // A host ending with the session still open puts it back.
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
    session_->SendCommand(109, 1, 1);
    SharingSession::RestoreDragSettings();
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &now, 0);
    EXPECT_TRUE(now);
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, original, nullptr, 0);
}

// One full-screen window serves every case: under Wine closing one waits
// two seconds for a window manager that the test display does not have.
TEST_F(Session, WindowsOverTheWholeMonitorJoinTheSharedApplication) {
    ASSERT_TRUE(session_->StartSharing());
    TitledWindow editor(L"dvk editor", L"Deck.pptx - PowerPoint", RECT{100, 100, 400, 300});
    ASSERT_TRUE(session_->ShareWindow(editor.Value()));
    CaptureTarget* target = self_->CurrentTarget();
    // Brought to the front, a full-screen window of the editor's thread is
    // taken only when it is the editor's slide show; a window of another
    // size never.
    TitledWindow full(L"screenClass", L"Notes", PrimaryMonitor());
    TitledWindow smaller(L"screenClass", L"PowerPoint Slide Show - [Deck.pptx]", RECT{0, 0, 500, 400});
    self_->OnWindowEvent(full.Handle(), 53);
    self_->OnWindowEvent(smaller.Handle(), 53);
    EXPECT_EQ(target->CompanionWindow(), reinterpret_cast<HWND>(-1));
    SetWindowTextW(full.Handle(), L"PowerPoint Slide Show - [Deck.pptx]");
    self_->OnWindowEvent(full.Handle(), 53);
    EXPECT_EQ(target->CompanionWindow(), full.Handle());
    EXPECT_TRUE(target->QueryState(full.Handle()));

    // Shown, a full-screen window of the shared thread is taken whatever it is.
    ASSERT_TRUE(session_->ShareWindow(editor.Value()));
    target = self_->CurrentTarget();
    SetWindowTextW(full.Handle(), L"Notes");
    self_->OnWindowEvent(smaller.Handle(), 58);
    EXPECT_FALSE(target->QueryState(smaller.Handle()));
    self_->OnWindowEvent(full.Handle(), 58);
    EXPECT_TRUE(target->QueryState(full.Handle()));
    EXPECT_FALSE(self_->RecaptureFlags() & kRecaptureShown);
}

TEST_F(Session, TheTaskSwitcherOfWindows7HoldsFramesOnce) {
    ASSERT_TRUE(session_->StartSharing());
    TitledWindow editor(L"dvk editor", L"Report", RECT{100, 100, 400, 300});
    ASSERT_TRUE(session_->ShareWindow(editor.Value()));
    TitledWindow flip(L"Flip3D", L"", RECT{0, 0, 50, 50});
    self_->OnWindowEvent(flip.Handle(), 53);  // not Windows 7 here
    EXPECT_FALSE(self_->RecaptureFlags() & kRecaptureFlip3D);
    {
        AsWindows7 win7(true);
        self_->OnWindowEvent(flip.Handle(), 53);
        EXPECT_TRUE(self_->RecaptureFlags() & kRecaptureFlip3D);
        // The next foreground change waits for the animation and clears it.
        DWORD start = GetTickCount();
        self_->OnWindowEvent(editor.Handle(), 53);
        EXPECT_GE(GetTickCount() - start, 250u);
        EXPECT_FALSE(self_->RecaptureFlags() & kRecaptureFlip3D);
    }
    // A screen-area share does not watch for it.
    ASSERT_TRUE(session_->ShareRect(10, 10, 300, 300));
    AsWindows7 win7(true);
    self_->OnWindowEvent(flip.Handle(), 53);
    EXPECT_FALSE(self_->RecaptureFlags() & kRecaptureFlip3D);
}

TEST_F(Session, AeroPeekIsOffWhileWindowsAreSharedAndBackForScreenAreas) {
    const wchar_t root[] = L"Software\\DravoskTests\\SessionSettings";
    const std::wstring key = std::wstring(root) + L"\\Software\\Microsoft\\Windows\\DWM";
    RegDeleteTreeW(HKEY_CURRENT_USER, root);
    dvk_system_settings::SetKeyPrefixForTests(root);
    DWORD on = 1;
    RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"EnableAeroPeek", REG_DWORD, &on, sizeof(on));
    auto aeroPeek = [&key]() {
        DWORD value = 99, size = sizeof(value);
        RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"EnableAeroPeek", RRF_RT_REG_DWORD, nullptr, &value, &size);
        return value;
    };
    ASSERT_TRUE(session_->StartSharing());
    TitledWindow editor(L"dvk editor", L"Report", RECT{100, 100, 400, 300});
    ASSERT_TRUE(session_->ShareWindow(editor.Value()));
    EXPECT_EQ(aeroPeek(), 0u);
    ASSERT_TRUE(session_->ShareWindow(editor.Value()));  // still the user's value saved
    ASSERT_TRUE(session_->ShareRect(10, 10, 300, 300));
    EXPECT_EQ(aeroPeek(), 1u);
    dvk_system_settings::SetKeyPrefixForTests(nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, root);
}

}  // namespace
