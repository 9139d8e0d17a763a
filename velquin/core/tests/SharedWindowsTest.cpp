#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "StartedModule.h"
#include "notification/SinkPayloads.h"
#include "UIlib.h"
#include "container/CHVWndContainer.h"
#include "contacts/invite/CInviteToJoinDlgEx.h"
#include "custom/CEditPMIWndExPso.h"
#include "custom/CFTEWindowExPso.h"
#include "custom/CInviteToJoinDlgExPso.h"
#include "custom/CSchedulerWndExPso.h"
#include "custom/CustomizationHooks.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "sinks/SinkRecords.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "menus/CAcceleratorMgr.h"
#include "menus/CMainMenuController.h"
#include "menus/CMainMenuWnd.h"
#include "meetings/schedule/CEditPMIWndEx.h"
#include "meetings/schedule/CSchedulerWndEx.h"
#include "notification/CNotificationCenter.h"
#include "SinkRecorder.h"

// The windows the customization layer adapts, made from their own layouts:
// class names, class styles, message routing, notification dispatch, and
// the edition's subclasses the hooks make.

namespace {

std::vector<std::string> g_calls;

std::string ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    std::string out;
    for (const wchar_t* c = name; *c; ++c) out += static_cast<char>(*c);
    return out;
}

void Pump(DWORD ms = 0) {
    const DWORD end = GetTickCount() + ms;
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (ms) Sleep(10);
    } while (ms && static_cast<LONG>(end - GetTickCount()) > 0);
}

template <class T>
bool Make(T& window) {
    return window.Create(nullptr, L"test", WS_POPUP, 0, 0, 0, 0, 0) != nullptr;
}

class FirstRun : public CFTEWindowExPso {
public:
    ~FirstRun() override { g_calls.push_back("deleted"); }
    void OnCode(NotifyCode code, UINT_PTR, INT_PTR value) override {
        g_calls.push_back("code " + NameOf(code) + "," + std::to_string(value));
    }
    void ShowPagePanels(int page) override { g_calls.push_back("page " + std::to_string(page)); }
    void RefreshBrowser() override { g_calls.push_back("browser"); }
    void OnLinkMessage(WPARAM w, LPARAM l) override {
        g_calls.push_back("link " + std::to_string(w) + "," + std::to_string(l));
    }
    void OnApplicationMessage(WPARAM w) override { g_calls.push_back("application " + std::to_string(w)); }
    void OnControlNotify(DuiLib::TNotifyUI& msg) override {
        if (msg.sType == L"click") g_calls.push_back("notify click");
    }
    void OnCloseMessage(bool& handled) override {
        g_calls.push_back("close");
        handled = true;
    }
};

class SharedWindows : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        g_calls.clear();
    }
    void TearDown() override {
        CHVWndContainer::GetInstance().Uninit();
        StartedModule::TearDown();
    }
    void Send(NotifyCode code, UINT_PTR data = 0, INT_PTR value = 0) { CNotificationCenter::GetInstance().Send(code, data, value); }
};

TEST_F(SharedWindows, TheFiveWindowsRegisterTheirClassesFromTheirLayouts) {
    auto* firstRun = new CFTEWindowEx();
    CMainMenuWnd menu;
    CMainFrameWindow frame;
    CSchedulerWndEx scheduler;
    CEditPMIWndEx pmi;
    ASSERT_TRUE(Make(*firstRun));
    ASSERT_TRUE(Make(menu));
    ASSERT_TRUE(Make(frame));
    ASSERT_TRUE(Make(scheduler));
    ASSERT_TRUE(Make(pmi));
    EXPECT_EQ(ClassOf(firstRun->GetHWND()), "QPFTEWndClass");
    EXPECT_EQ(ClassOf(menu.GetHWND()), "QPPTMainMenuWndClass");
    EXPECT_EQ(ClassOf(frame.GetHWND()), "QPPTMainFrmWndClassEx");
    EXPECT_EQ(ClassOf(scheduler.GetHWND()), "QPWndSchedulerClass");
    EXPECT_EQ(ClassOf(pmi.GetHWND()), "QPConfChatWndClass");
    EXPECT_TRUE(GetClassLongPtrW(menu.GetHWND(), GCL_STYLE) & CS_DBLCLKS);
    // The controls the windows and the hooks read are in the layouts.
    EXPECT_NE(firstRun->GetPaintManager()->FindControl(L"edit_password"), nullptr);
    EXPECT_NE(firstRun->GetPaintManager()->FindControl(L"panel_loginbk"), nullptr);
    EXPECT_NE(menu.GetPaintManager()->FindControl(L"edit_personal_note"), nullptr);
    EXPECT_NE(scheduler.GetPaintManager()->FindControl(L"panel_warning"), nullptr);
    EXPECT_NE(pmi.GetPaintManager()->FindControl(L"chk_auto_record"), nullptr);
    EXPECT_NE(frame.GetPaintManager()->GetRoot(), nullptr);
    RECT rect = {};
    GetWindowRect(frame.GetHWND(), &rect);
    EXPECT_EQ(rect.right - rect.left, 880);
    firstRun->DestroyWindow();  // deletes itself on its final message
    menu.DestroyWindow();
    frame.DestroyWindow();
    scheduler.DestroyWindow();
    pmi.DestroyWindow();
}

TEST_F(SharedWindows, FirstRunWindowRoutesItsMessages) {
    auto* window = new FirstRun();
    ASSERT_TRUE(Make(*window));
    g_calls.clear();  // the window opens on its start page
    const HWND hwnd = window->GetHWND();
    EXPECT_EQ(SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, 0), 0);
    EXPECT_EQ(SendMessageW(hwnd, 0x8006, 4, 0), 0);
    EXPECT_EQ(SendMessageW(hwnd, WM_PTUI_CONTROL_LINK, 5, 6), 0);
    SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    EXPECT_TRUE(env.Log().WasCalled("NotifySystemSuspend"));
    SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    EXPECT_EQ(env.Log().Count("NotifySystemSuspend"), 1);

    // Typing into the password box is noted.
    DuiLib::CControlUI* password = window->GetPaintManager()->FindControl(L"edit_password");
    window->GetPaintManager()->FindControl(L"panel_loginbk")->SetVisible(true);  // the sign-in page's frame
    window->GetPaintManager()->SetFocus(nullptr);
    SendMessageW(hwnd, WM_CHAR, L'a', 0);
    EXPECT_FALSE(window->passwordTyped);
    window->GetPaintManager()->SetFocus(password);
    SendMessageW(hwnd, WM_CHAR, L'a', 0);
    EXPECT_TRUE(window->passwordTyped);

    // A page switch during a move is repeated when the move ends.
    window->currentPage = 2;
    SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
    window->currentPage = 2;
    SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    window->currentPage = 5;
    SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"application 4", "link 5,6", "page 5", "close"}));
    DestroyWindow(hwnd);
    EXPECT_EQ(g_calls.back(), "deleted");
}

TEST_F(SharedWindows, FirstRunDispatchNeedsTheWindowForSomeCodes) {
    auto* window = new FirstRun();
    for (NotifyCode code : {NotifyCode::FacebookSignInRequested, NotifyCode::SignInBrowserRelayout,
             NotifyCode::FacebookSignInAnswer, NotifyCode::GoogleSignInAnswer,
             NotifyCode::GoogleSignInCodeAnswer, NotifyCode::BrowserSignInWaiting,
             NotifyCode::SignInPageRestore, NotifyCode::SignInErrorPage, NotifyCode::SignedOut,
             NotifyCode::ResumeSignIn, NotifyCode::SsoLookupResult, NotifyCode::SsoCompletion}) Send(code, 0, 1);
    for (NotifyCode code : {NotifyCode::SignInBrowserReload, NotifyCode::SignInBrowserResult,
             NotifyCode::SignInRefused, NotifyCode::UserDataLoaded, NotifyCode::SignInKindNotice,
             NotifyCode::MeetingStateChanged, NotifyCode::SignInStateChanged, NotifyCode::RoomRequestStatus,
             NotifyCode::VerificationCodeResult}) Send(code, 0, 1);
    Send(NotifyCode::ProviderSignInResult, 0, 1);  // no record: dropped
    // A queued record is owned by the window it was queued for, which frees
    // it: handed to this window alone (the module's own first-run window
    // listens too and would free it a second time).
    window->OnNotification(NotifyCode::ProviderSignInResult, reinterpret_cast<UINT_PTR>(new FeatureChangeRecord()), 0);
    Send(NotifyCode::ConnectionLost);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"code SignInBrowserReload,1", "code SignInBrowserResult,1", "code SignInRefused,1", "code UserDataLoaded,1", "code SignInKindNotice,1",
                                                 "code MeetingStateChanged,1", "code SignInStateChanged,1", "code RoomRequestStatus,1", "code VerificationCodeResult,1", "code ProviderSignInResult,0"}));
    ASSERT_TRUE(Make(*window));
    g_calls.clear();
    Send(NotifyCode::SignInBrowserRelayout);
    EXPECT_EQ(window->currentPage, 3);
    Send(NotifyCode::SignInPageRestore);  // the background panel's tag names page 4
    EXPECT_EQ(window->currentPage, 4);
    window->GetPaintManager()->FindControl(L"panel_loginbk")->SetTag(7);
    Send(NotifyCode::SignInPageRestore);
    EXPECT_EQ(window->currentPage, 7);
    Send(NotifyCode::SignInErrorPage);
    EXPECT_EQ(window->currentPage, 6);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"page 3", "browser", "code SignInBrowserRelayout,0", "page 4", "code SignInPageRestore,0", "page 7",
                                                 "code SignInPageRestore,0", "page 6", "code SignInErrorPage,0"}));
    window->DestroyWindow();
}

TEST_F(SharedWindows, CustomizedFirstRunWindowDropsNotificationsWithoutItsPaintManager) {
    auto* window = new FirstRun();
    DuiLib::TNotifyUI msg;
    msg.sType = L"click";
    window->Notify(msg);
    EXPECT_TRUE(g_calls.empty());
    ASSERT_TRUE(Make(*window));
    g_calls.clear();  // the window opens on its start page
    window->Notify(msg);
    EXPECT_EQ(g_calls, std::vector<std::string>{"notify click"});
    window->DestroyWindow();
}

TEST_F(SharedWindows, MainMenuRoutesFocusObjectsAndKeys) {
    CMainMenuWnd menu;
    ASSERT_TRUE(Make(menu));
    const HWND hwnd = menu.GetHWND();
    // Only the client object is answered; it makes the accessibility proxy.
    EXPECT_EQ(SendMessageW(hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_WINDOW)), 0);
    EXPECT_EQ(menu.GetAccProxy(), nullptr);
    SendMessageW(hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_NE(menu.GetAccProxy(), nullptr);
    // A Tab typed in the note edit goes nowhere.
    menu.InitMenuControls();
    DuiLib::CControlUI* note = menu.GetPaintManager()->FindControl(L"edit_personal_note");
    menu.GetPaintManager()->SetFocus(note);
    EXPECT_EQ(SendMessageW(hwnd, WM_CHAR, VK_TAB, 0), 0);
    // Losing the focus to nothing closes the menu (its window is kept
    // hidden for the next opening).
    SendMessageW(hwnd, WM_KILLFOCUS, 0, 0);
    MSG msg;
    while (PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_TRUE(menu.IsParked());
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(menu.GetItemCount(), 0);
}

class MenuController : public CMainMenuController {
public:
    MenuController() : CMainMenuController(nullptr) {}
    using CMainMenuController::cachedNote_;
    using CMainMenuController::noteRequest_;
};

TEST_F(SharedWindows, MainMenuControllerFollowsItsFourCodes) {
    MenuController controller;
    EXPECT_EQ(controller.GetView(), nullptr);
    ASSERT_NE(controller.CreateView(nullptr), nullptr);
    EXPECT_EQ(controller.GetView(), static_cast<void*>(static_cast<CPTUIViewBase*>(controller.GetMenuWindow())));
    Send(NotifyCode::AccountInfoChanged);
    Send(NotifyCode::MyPresenceChanged);
    Send(NotifyCode::MessengerConnectionChanged);
    controller.noteRequest_ = L"Out to lunch";
    controller.cachedNote_ = L"Out to lunch";
    Cmm::CStringT<wchar_t> other = L"Busy";
    SendRecord<NotifyCode::PersonalNoteAnswer>(other, 1);
    EXPECT_FALSE(controller.noteRequest_.IsEmpty());
    Cmm::CStringT<wchar_t> same = L"OUT TO LUNCH";
    SendRecord<NotifyCode::PersonalNoteAnswer>(same, 0);
    EXPECT_TRUE(controller.noteRequest_.IsEmpty());
    EXPECT_FALSE(controller.cachedNote_.IsEmpty());
    controller.noteRequest_ = L"x";
    Cmm::CStringT<wchar_t> x = L"X";
    SendRecord<NotifyCode::PersonalNoteAnswer>(x, 1);
    EXPECT_TRUE(controller.cachedNote_.IsEmpty());
}

class Frame : public CMainFrameWindow, public CMainFrameWindow::IPopupHost, public CMainFrameWindow::IMessageHandler {
public:
    void Reposition() override { g_calls.push_back("reposition"); }
    void OnPopupMessage(WPARAM w, LPARAM l) override {
        g_calls.push_back("popup " + std::to_string(w) + "," + std::to_string(l));
    }
    bool HandleMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message != WM_APP + 7) return false;
        result = 77;
        return true;
    }
    void OnPopupRequest(WPARAM w, LPARAM) override { g_calls.push_back("request " + std::to_string(w)); }
    using CMainFrameWindow::HandleMessage;
};

TEST_F(SharedWindows, MainWindowRoutesHotKeysPopupsAndEnableRequests) {
    Frame frame;
    ASSERT_TRUE(Make(frame));
    frame.SetPopupHost(&frame);
    frame.SetMessageHandler(&frame);
    const HWND hwnd = frame.GetHWND();
    EXPECT_EQ(SendMessageW(hwnd, WM_APP + 7, 0, 0), 77);
    EXPECT_EQ(SendMessageW(hwnd, WM_HOTKEY, 12, 0), 0);
    SendMessageW(hwnd, 0x8013, 3, 4);
    SendMessageW(hwnd, 0x801F, 0, 0);
    SendMessageW(hwnd, 0x801F, 9, 0);
    SetWindowPos(hwnd, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"popup 3,4", "request 9", "reposition"}));

    // Only a window of this process is enabled or disabled on request.
    const HWND own = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    SendMessageW(hwnd, 0x8014, reinterpret_cast<WPARAM>(own), 0);
    EXPECT_FALSE(IsWindowEnabled(own));
    SendMessageW(hwnd, 0x8014, reinterpret_cast<WPARAM>(own), 1);
    EXPECT_TRUE(IsWindowEnabled(own));
    DestroyWindow(own);
    const HWND desktop = GetDesktopWindow();
    DWORD process = 0;
    GetWindowThreadProcessId(desktop, &process);
    ASSERT_NE(process, GetCurrentProcessId());
    SendMessageW(hwnd, 0x8014, reinterpret_cast<WPARAM>(desktop), 0);
    EXPECT_TRUE(IsWindowEnabled(desktop));
    frame.DestroyWindow();
}

TEST_F(SharedWindows, MainWindowClosesItsMenuOnEscapeAndDeactivation) {
    Frame frame;
    CMainMenuWnd menu;
    ASSERT_TRUE(Make(frame));
    ASSERT_TRUE(Make(menu));
    frame.SetShownMenu(&menu);
    const HWND hwnd = frame.GetHWND();
    menu.ShowWindowCmd(SW_SHOWNOACTIVATE);
    EXPECT_EQ(SendMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0), 0);
    EXPECT_FALSE(menu.IsWindowVisible());
    menu.ShowWindowCmd(SW_SHOWNOACTIVATE);
    menu.stayOpen = true;
    SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(menu.IsWindowVisible());
    menu.stayOpen = false;
    SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(menu.IsWindowVisible());
    menu.ShowWindowCmd(SW_SHOWNOACTIVATE);
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    EXPECT_FALSE(menu.IsWindowVisible());
    menu.DestroyWindow();
    frame.DestroyWindow();
}

class PersonalMeetingId : public CEditPMIWndExPso {
public:
    void OnCode(NotifyCode code, UINT_PTR,
                INT_PTR) override { g_calls.push_back("code " + NameOf(code)); }
    void OnSelectionChange(WPARAM w, LPARAM) override { g_calls.push_back("select " + std::to_string(HIWORD(w))); }
};

TEST_F(SharedWindows, PersonalMeetingIdWindowHidesOnCloseAndATimerFinishesIt) {
    PersonalMeetingId pmi;
    ASSERT_TRUE(Make(pmi));
    const HWND hwnd = pmi.GetHWND();
    for (WORD code : {1, 2, 5}) SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(463, code), 0);
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(464, 1), 0);
    Send(NotifyCode::AccountTypeChanged);
    Send(NotifyCode::PersonalMeetingIdle);
    Send(NotifyCode::PersonalMeetingNumberChanged);
    Send(NotifyCode::MeetingOptionsSaved);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"select 1", "select 5", "code AccountTypeChanged", "code PersonalMeetingNumberChanged", "code MeetingOptionsSaved"}));

    pmi.ShowWindowCmd(SW_SHOWNOACTIVATE);
    Send(NotifyCode::SignedOut);  // posts WM_CLOSE
    Pump();
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindowVisible(hwnd));
    Pump(1500);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(SharedWindows, HookElevenFillsTheFourSlotsWithTheEditionsWindows) {
    CFTEWindowEx* firstRun = nullptr;
    CSchedulerWndEx* scheduler = nullptr;
    CEditPMIWndEx* pmi = nullptr;
    CInviteToJoinDlgEx* invite = nullptr;
    RunHook(Hooks::NewFirstRunWindow, &firstRun);
    RunHook(Hooks::NewSchedulerWindow, &scheduler);
    RunHook(Hooks::NewPmiWindow, &pmi);
    RunHook(Hooks::NewInviteDialog, &invite);
    EXPECT_NE(dynamic_cast<CFTEWindowExPso*>(firstRun), nullptr);
    EXPECT_NE(dynamic_cast<CSchedulerWndExPso*>(scheduler), nullptr);
    EXPECT_NE(dynamic_cast<CEditPMIWndExPso*>(pmi), nullptr);
    EXPECT_NE(dynamic_cast<CInviteToJoinDlgExPso*>(invite), nullptr);
    CInviteToJoinDlgEx* untouched = nullptr;
    RunHook(Hooks::NewInviteDialog, &untouched, 0);  // wrong count
    EXPECT_EQ(untouched, nullptr);
    delete firstRun;
    delete scheduler;
    delete pmi;
    delete invite;
}

TEST_F(SharedWindows, TheContainerHidesTheFirstRunWindowWhenTheHostAsks) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    CFTEWindowEx* firstRun = container.GetFirstRunWindow();
    ASSERT_NE(firstRun, nullptr);
    ASSERT_TRUE(Make(*firstRun));
    firstRun->ShowWindowCmd(SW_SHOWNOACTIVATE);
    SendMessageW(firstRun->GetHWND(), 0x8007, 0, 0);
    EXPECT_TRUE(firstRun->IsWindowVisible());
    env.App().Script().hideFirstRunWindow = 1;
    SendMessageW(firstRun->GetHWND(), 0x8007, 0, 0);
    EXPECT_FALSE(firstRun->IsWindowVisible());
}

}  // namespace
