#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "RecordingShell.h"
#include "StartedModule.h"
#include "UIlib.h"
#include "container/CHVWndContainer.h"
#include "mainframe/CGDPRWnd.h"
#include "mainframe/CMainFrameController.h"
#include "mainframe/CMainFrameWindow.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

// The sign-in prompts and small windows the container opens, as real
// windows: opened through the container, laid out at 100 % and 150 %,
// driven with mouse and key messages; the host's call log shows the answers.

namespace {

using W = Cmm::CStringT<wchar_t>;

void Pump() {
    MSG msg;
    for (int i = 0; i < 1000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Clicks a control of a DuiLib window at its centre with mouse messages.
void Click(HWND window, DuiLib::CControlUI* control) {
    ASSERT_NE(control, nullptr);
    const RECT r = control->GetPos();
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessageW(window, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(window, WM_LBUTTONUP, 0, at);
}

void Key(HWND window, UINT vk) {
    ::SendMessageW(window, WM_KEYDOWN, vk, 1);
    ::SendMessageW(window, WM_KEYUP, vk, 0xC0000001);
}

// Lays the window's controls out and paints once (links get their places).
void LayOut(HWND window, DuiLib::CPaintManagerUI* pm) {
    ASSERT_NE(pm, nullptr);
    pm->UpdateLayout();
    RECT client = {};
    ::GetClientRect(window, &client);
    HDC dc = ::CreateCompatibleDC(pm->GetPaintDC());
    HBITMAP bitmap = ::CreateCompatibleBitmap(pm->GetPaintDC(), client.right, client.bottom);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    pm->PaintTo(dc, client);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

template <class T>
T* Named(DuiLib::CPaintManagerUI* pm, const wchar_t* name) {
    return pm ? dynamic_cast<T*>(pm->FindControl(name)) : nullptr;
}

class SignInWindows : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(frame.Create(nullptr, L"main", WS_OVERLAPPEDWINDOW, 0, 100, 100, 640, 480));
        frame.ShowWindowCmd(SW_SHOWNOACTIVATE);
        GetMainFrameController()->SetMainFrameWindow(&frame);
        env.Log().Clear();
    }
    void TearDown() override {
        container.Uninit();
        DuiLib::CHighDpi::SetInitalDpiForTest(0);
        if (CMainFrameController* controller = GetMainFrameController()) controller->SetMainFrameWindow(nullptr);
        frame.DestroyWindow();
        StartedModule::TearDown();
    }
    // The module's windows are made at this scale from now on.
    void Scale(UINT percent) { DuiLib::CHighDpi::SetInitalDpiForTest(MulDiv(96, static_cast<int>(percent), 100)); }
    int Calls(const char* name) { return env.Log().Count(name); }

    CHVWndContainer& container = CHVWndContainer::GetInstance();
    CMainFrameWindow frame;
};

// ---- Consent -------------------------------------------------------------

HWND ConsentWindow() {
    return ::FindWindowW(kConsentWindowClass, nullptr);
}

CGDPRWnd* ConsentObject() {
    HWND window = ConsentWindow();
    // The window object, as the framework keeps it with its window.
    return window ? dynamic_cast<CGDPRWnd*>(reinterpret_cast<DuiLib::CWindowWnd*>(
                        ::GetWindowLongPtrW(window, GWLP_USERDATA))) : nullptr;
}

TEST_F(SignInWindows, ConsentAnswersOnceWhicheverWayItCloses) {
    env.App().Script().consentKind = 2;
    struct Case {
        const char* what;
        std::vector<const wchar_t*> clicks;  // buttons, in order; "esc", "close", "alt-f4" for keys and commands
        const char* answer;  // the one answer expected, or null
        int modeAfter;       // the mode shown after the clicks, 0 when closed
    } cases[] = {
        {"continue", {L"btn_continue"}, "OnConsentAgreed", 0},
        {"escape", {L"esc"}, "OnConsentDeclined", 0},
        {"close box", {L"close"}, "OnConsentDeclined", 0},
        {"system close", {L"syscommand"}, "OnConsentDeclined", 0},
    };
    for (UINT scale : {100u, 150u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(scale));
            Scale(scale);
            env.Log().Clear();
            container.ShowConsentWindow(L"https://terms.test/", L"https://privacy.test/");
            HWND window = ConsentWindow();
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(::IsWindowVisible(window));
            RECT r = {};
            ::GetWindowRect(window, &r);
            EXPECT_EQ(r.right - r.left, MulDiv(592, static_cast<int>(scale), 100));
            EXPECT_EQ(r.bottom - r.top, MulDiv(320, static_cast<int>(scale), 100));
            // A second request opens nothing more.
            container.ShowConsentWindow(L"x", L"y");
            EXPECT_EQ(Calls("GetConsentHandler"), 1);
            DuiLib::CPaintManagerUI* pm = ConsentObject()->GetPaintManager();
            LayOut(window, pm);
            for (const wchar_t* step : c.clicks) {
                if (std::wstring(step) == L"esc") Key(window, VK_ESCAPE);
                else if (std::wstring(step) == L"close") ::SendMessageW(window, WM_CLOSE, 0, 0);
                else if (std::wstring(step) == L"syscommand") ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                else Click(window, pm->FindControl(step));
                Pump();
            }
            EXPECT_FALSE(::IsWindow(window));
            EXPECT_EQ(Calls("OnConsentAgreed") + Calls("OnConsentDeclined"), 1);
            EXPECT_EQ(Calls(c.answer), 1);
        }
    }
}

TEST_F(SignInWindows, ConsentBeforeAMeetingDisagreeThenAgreeOrLeave) {
    env.App().Script().consentKind = 1;
    for (const wchar_t* last : {L"btn_agree", L"btn_leave_meeting", L"close"}) {
        env.Log().Clear();
        container.ShowConsentWindow(L"https://terms.test/", L"https://privacy.test/");
        CGDPRWnd* consent = ConsentObject();
        ASSERT_NE(consent, nullptr);
        HWND window = consent->GetHWND();
        consent->SetConsentMode(2);
        DuiLib::CPaintManagerUI* pm = consent->GetPaintManager();
        LayOut(window, pm);
        EXPECT_FALSE(pm->FindControl(L"btn_continue")->IsVisible());
        EXPECT_TRUE(pm->FindControl(L"btn_disagree")->IsVisible());
        EXPECT_EQ(pm->GetFocus(), pm->FindControl(L"btn_agree"));
        Click(window, pm->FindControl(L"btn_disagree"));
        Pump();
        ASSERT_TRUE(::IsWindow(window));  // the window stays, now asking again
        EXPECT_EQ(consent->GetMode(), 3);
        EXPECT_TRUE(pm->FindControl(L"btn_leave_meeting")->IsVisible());
        EXPECT_FALSE(pm->FindControl(L"btn_disagree")->IsVisible());
        EXPECT_FALSE(env.Log().WasCalled("OnConsentDeclined"));
        LayOut(window, pm);
        if (std::wstring(last) == L"close") ::SendMessageW(window, WM_CLOSE, 0, 0);
        else Click(window, pm->FindControl(last));
        Pump();
        EXPECT_FALSE(::IsWindow(window));
        const bool agreed = std::wstring(last) == L"btn_agree";
        EXPECT_EQ(Calls("OnConsentAgreed"), agreed ? 1 : 0);
        EXPECT_EQ(Calls("OnConsentDeclined"), agreed ? 0 : 1);
    }
}

TEST_F(SignInWindows, ConsentWithoutHandlerStillClosesAndOpensOnlyWebLinks) {
    env.App().Script().consentKind = 2;
    env.App().SetConsentHandlerAvailable(false);
    container.ShowConsentWindow(L"https://terms.test/", L"file:///C:/Windows/notepad.exe");
    CGDPRWnd* consent = ConsentObject();
    ASSERT_NE(consent, nullptr);
    HWND window = consent->GetHWND();
    DuiLib::CPaintManagerUI* pm = consent->GetPaintManager();
    LayOut(window, pm);
    auto* detail = Named<DuiLib::CLabelUI>(pm, L"text_signin_detail");
    ASSERT_NE(detail, nullptr);
    RecordingShell shell;
    // Both links of the terms, by their places in the painted text.
    for (int link = 0; link < 2; ++link) {
        ::SendMessageW(window, WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(detail), link);
    }
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|https://terms.test/|");
    Click(window, pm->FindControl(L"btn_continue"));
    Pump();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(env.Log().WasCalled("OnConsentAgreed"));
    EXPECT_FALSE(env.Log().WasCalled("OnConsentDeclined"));
}

}  // namespace
