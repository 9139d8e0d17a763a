// The home page's new-meeting, personal-meeting-ID and share menus over the
// in-memory host, driven with window messages as the mouse and keys send
// them; the sub-menu's hover delay runs on the manual clock.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "UIlib.h"
#include "Cmm/CmmPolicy.h"
#include "ManagerFixture.h"
#include "PersonalMeetingSetup.h"
#include "ToolkitTestSupport.h"
#include "host/HostApp.h"
#include "invoke/CMethodInvokeManager.h"
#include "menus/CMeetingOptionDataModel.h"
#include "menus/CNewMeetingMenuController.h"
#include "menus/CNewMeetingMenuWnd.h"
#include "menus/CPMISubMenuController.h"
#include "menus/CPTMenuController.h"
#include "menus/CShareMenuController.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

namespace homemenus_test {

constexpr int64_t kHomePmi = 5551234567;
constexpr POINT kHomeAnchor = {500, 200};

std::wstring ClipboardText() {
    std::wstring text;
    if (!::OpenClipboard(nullptr)) return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (auto* p = static_cast<const wchar_t*>(::GlobalLock(data))) text = p;
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

void SetClipboardText(const wchar_t* text) {
    if (!::OpenClipboard(nullptr)) return;
    ::EmptyClipboard();
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(::GlobalLock(memory), text, bytes);
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_UNICODETEXT, memory);
    ::CloseClipboard();
}

class HomeMenus : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        AddPersonalMeeting(host, L"home-menus-user", kHomePmi, 1);
        CPTUIDataModelBase::WriteValue(L"is_start_with_video", Cmm::CStringT<wchar_t>());
        Cmm::RemovePolicyValueFromMemory(24);
        owner.reset(new tktest::DuiHost(L"<Window><VerticalLayout/></Window>", nullptr, 200, 100));
        root.reset(new CPTMenuController());
    }
    void TearDown() override {
        root.reset();
        owner.reset();
        Cmm::RemovePolicyValueFromMemory(24);
        ManagerFixture::TearDown();
    }
    CNewMeetingMenuController* NewMeeting() {
        return dynamic_cast<CNewMeetingMenuController*>(root->GetOrCreateChildController(kNewMeetingMenuControllerId));
    }
    CShareMenuController* Share() {
        return dynamic_cast<CShareMenuController*>(root->GetOrCreateChildController(kShareMenuControllerId));
    }
    CNewMeetingMenuWnd* Wnd() { return NewMeeting()->GetWindow(); }
    bool Open(CMenuWndBase* window) { return window && window->IsWindow(); }
    HWND Hwnd(CMenuWndBase* window) { return window->GetHWND(); }
    RECT Rect(CMenuWndBase* window) {
        RECT rc = {};
        ::GetWindowRect(window->GetHWND(), &rc);
        return rc;
    }
    LRESULT Send(CMenuWndBase* window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::SendMessageW(window->GetHWND(), message, wParam, lParam);
    }
    void Key(CMenuWndBase* window, UINT vk) {
        Send(window, WM_KEYDOWN, vk, 1);
        if (window->IsWindow()) Send(window, WM_KEYUP, vk, 0xC0000001);
    }
    // A real click at the middle of a control of the menu.
    void ClickOn(CMenuWndBase* window, DuiLib::CControlUI* control) {
        ASSERT_NE(control, nullptr);
        window->GetPaintManager()->UpdateLayout();
        const POINT pt = tktest::DuiHost::Centre(control->GetPos());
        const LPARAM at = MAKELPARAM(pt.x, pt.y);
        Send(window, WM_MOUSEMOVE, 0, at);
        Send(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        Send(window, WM_LBUTTONUP, 0, at);
    }
    void HoverOver(CMenuWndBase* window, DuiLib::CControlUI* control) {
        window->GetPaintManager()->UpdateLayout();
        const POINT pt = tktest::DuiHost::Centre(control->GetPos());
        Send(window, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    }
    void Pump() {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    DuiLib::CControlUI* Find(CMenuWndBase* window, const wchar_t* name) {
        return window->GetPaintManager()->FindControl(name);
    }
    CPMISubMenuWnd* Pmi() {
        CPMISubMenuController* pmi = NewMeeting()->GetPMIController();
        return pmi ? pmi->GetWindow() : nullptr;
    }
    tagHVMeetingOptionDetails& AccountOptions() { return host.MutableData().user.details.meetingOptions; }

    tktest::ResourceModuleScope resources;
    std::unique_ptr<tktest::DuiHost> owner;
    std::unique_ptr<CPTMenuController> root;
};

// The menu opens centred on its anchor with its rows' texts, start with
// video ticked (nothing saved yet) and the personal meeting's number.
TEST_F(HomeMenus, NewMeetingMenuOpensCentredWithItsOptions) {
    ASSERT_EQ(ShowNewMeetingMenu(root.get(), owner->GetHWND(), kHomeAnchor), 1);
    ASSERT_TRUE(Open(Wnd()));
    const RECT rc = Rect(Wnd());
    EXPECT_EQ(rc.left, kHomeAnchor.x - (rc.right - rc.left) / 2);
    EXPECT_EQ(rc.top, kHomeAnchor.y);
    wchar_t name[64] = {};
    ::GetClassNameW(Hwnd(Wnd()), name, 64);
    EXPECT_EQ(std::wstring(name), L"QPPTNewMeetingMenuWndClass");
    EXPECT_EQ(std::wstring(Wnd()->GetWithVideoBox()->GetText().GetData()), L"Start with video");
    EXPECT_TRUE(Wnd()->GetWithVideoBox()->GetCheck());
    EXPECT_EQ(std::wstring(Wnd()->GetUsePMIBox()->GetText().GetData()), L"Use My Personal Meeting ID (PMI)");
    EXPECT_FALSE(Wnd()->GetUsePMIBox()->GetCheck());
    EXPECT_EQ(std::wstring(Wnd()->GetPMILabel()->GetText().GetData()), L"555-123-4567");
    // Every row's text fits the window.
    for (const wchar_t* row : {L"chk_with_video", L"chk_use_pmi", L"lb_pmi"}) {
        auto* label = static_cast<DuiLib::CLabelUI*>(Find(Wnd(), row));
        Wnd()->GetPaintManager()->UpdateLayout();
        const SIZE text = DuiLib::CRenderEngine::NewGetTextSize(nullptr, Wnd()->GetPaintManager(),
                                                                label->GetText().GetData(), label->GetFont(),
                                                                label->GetTextStyle(), 9999);
        const RECT pos = label->GetPos(), padding = label->GetTextPadding(true);
        EXPECT_LE(text.cx + padding.left + padding.right, pos.right - pos.left) << std::string(row, row + 3);
    }
    // Opening again changes nothing.
    EXPECT_EQ(ShowNewMeetingMenu(root.get(), owner->GetHWND(), POINT{10, 10}), 1);
    EXPECT_EQ(Rect(Wnd()).top, kHomeAnchor.y);
}

// Ticking use-PMI makes start with video follow the personal meeting's
// video (off here); unticking leaves it.
TEST_F(HomeMenus, UsePmiMakesStartWithVideoFollowThePersonalMeeting) {
    ASSERT_EQ(ShowNewMeetingMenu(root.get(), owner->GetHWND(), kHomeAnchor), 1);
    ClickOn(Wnd(), Wnd()->GetUsePMIBox());
    EXPECT_EQ(log.ArgsOf("MeetingOptions.SetUsePMIOption"), L"1");
    EXPECT_TRUE(Wnd()->GetUsePMIBox()->GetCheck());
    EXPECT_FALSE(Wnd()->GetWithVideoBox()->GetCheck());
    EXPECT_EQ(GetDataModel3()->GetStartWithVideo(), 0);
    EXPECT_TRUE(Open(Wnd()));  // options keep the menu open

    ClickOn(Wnd(), Wnd()->GetWithVideoBox());
    EXPECT_EQ(GetDataModel3()->GetStartWithVideo(), 1);
    ClickOn(Wnd(), Wnd()->GetUsePMIBox());
    EXPECT_EQ(log.ArgsOf("MeetingOptions.SetUsePMIOption", 1), L"0");
    EXPECT_TRUE(Wnd()->GetWithVideoBox()->GetCheck());
    EXPECT_EQ(GetDataModel3()->GetStartWithVideo(), 1);

    // Enter and Space on a row tick its box as a click does.
    Send(Wnd(), WM_KEYDOWN, VK_HOME, 1);
    Wnd()->GetMenuList()->SelectItem(0, false, false);
    Key(Wnd(), VK_SPACE);
    EXPECT_EQ(GetDataModel3()->GetStartWithVideo(), 0);
    Key(Wnd(), VK_RETURN);
    EXPECT_EQ(GetDataModel3()->GetStartWithVideo(), 1);
}

// A hidden personal meeting ID switches use-PMI off and takes both of its
// rows away; a policy that forbids it leaves the row, disabled.
TEST_F(HomeMenus, HiddenOrForbiddenPersonalMeetingIdRows) {
    ASSERT_EQ(ShowNewMeetingMenu(root.get(), owner->GetHWND(), kHomeAnchor), 1);
    const int fullHeight = Rect(Wnd()).bottom - Rect(Wnd()).top;
    Wnd()->Close();

    AccountOptions().usePersonalMeetingIdByDefault = 1;
    AccountOptions().personalMeetingIdDisabled = 1;
    log.Clear();
    ASSERT_EQ(ShowNewMeetingMenu(root.get(), owner->GetHWND(), kHomeAnchor), 1);
    EXPECT_EQ(log.ArgsOf("MeetingOptions.SetUsePMIOption"), L"0");
    EXPECT_FALSE(Find(Wnd(), L"ele_chk_use_pmi")->IsVisible());
    EXPECT_FALSE(Find(Wnd(), L"ele_pmi")->IsVisible());
    EXPECT_EQ(Rect(Wnd()).bottom - Rect(Wnd()).top, fullHeight - 84);
    Wnd()->Close();

    AccountOptions().personalMeetingIdDisabled = 0;
    AccountOptions().usePersonalMeetingIdByDefault = 0;
    Cmm::SetBooleanPolicyValueInMemory(24, true);
    log.Clear();
    ASSERT_EQ(ShowNewMeetingMenu(root.get(), owner->GetHWND(), kHomeAnchor), 1);
    EXPECT_TRUE(Find(Wnd(), L"ele_chk_use_pmi")->IsVisible());
    EXPECT_FALSE(Find(Wnd(), L"ele_chk_use_pmi")->IsEnabled());
    EXPECT_FALSE(Wnd()->GetUsePMIBox()->IsEnabled());
    Wnd()->GetMenuList()->SelectItem(1, false, false);
    Key(Wnd(), VK_SPACE);
    EXPECT_FALSE(Wnd()->GetUsePMIBox()->GetCheck());
    EXPECT_FALSE(log.WasCalled("MeetingOptions.SetUsePMIOption"));
}

// Resting on the PMI row opens its sub-menu after 200 ms on the clock,
// beside the row; keys in the sub-menu are the new-meeting menu's.
TEST_F(HomeMenus, PmiSubMenuOpensAfterTheHoverDelayAndTakesTheParentsKeys) {
    ASSERT_EQ(ShowNewMeetingMenu(root.get(), owner->GetHWND(), kHomeAnchor), 1);
    HoverOver(Wnd(), Find(Wnd(), L"ele_pmi"));
    const UINT_PTR timer = NewMeeting()->GetHoverTimerId();
    ASSERT_TRUE(timers.IsRunning(timer));
    EXPECT_EQ(timers.ElapseOf(timer), 200u);
    EXPECT_FALSE(NewMeeting()->IsPMISubMenuVisible());
    timers.Fire(timer);
    ASSERT_TRUE(NewMeeting()->IsPMISubMenuVisible())
        << "row " << Wnd()->GetCurSel() << " window " << (Pmi() ? Pmi()->IsWindow() : -1) << " visible "
        << (Pmi() && Pmi()->IsWindow() ? ::IsWindowVisible(Hwnd(Pmi())) : -1);
    EXPECT_FALSE(timers.IsRunning(timer));
    const RECT menu = Rect(Wnd()), sub = Rect(Pmi());
    POINT rowTop = {0, Find(Wnd(), L"ele_pmi")->GetPos().top};
    ::ClientToScreen(Hwnd(Wnd()), &rowTop);
    EXPECT_EQ(sub.left, Find(Wnd(), L"ele_pmi")->GetPos().right + menu.left);
    EXPECT_EQ(sub.top, rowTop.y - 2);
    EXPECT_EQ(std::wstring(static_cast<DuiLib::CLabelUI*>(Find(Pmi(), L"lb_copy_pmi"))->GetText().GetData()),
              L"Copy ID");
    // The focus moving into the sub-menu keeps the menu open.
    Send(Wnd(), WM_KILLFOCUS, reinterpret_cast<WPARAM>(Hwnd(Pmi())));
    Pump();
    EXPECT_TRUE(Open(Wnd()));

    // Keys reach the sub-menu's owner: Down moves its selection, Left and
    // Escape close it, Right opens it again with its first row selected.
    Send(Pmi(), WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(Pmi()->GetCurSel(), 0);
    Send(Pmi(), WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(Pmi()->GetCurSel(), 1);
    Send(Pmi(), WM_KEYDOWN, VK_LEFT, 1);
    EXPECT_FALSE(NewMeeting()->IsPMISubMenuVisible());
    Pump();
    Send(Wnd(), WM_KEYDOWN, VK_RIGHT, 1);
    ASSERT_TRUE(NewMeeting()->IsPMISubMenuVisible());
    EXPECT_EQ(Pmi()->GetCurSel(), 0);
    Send(Pmi(), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(NewMeeting()->IsPMISubMenuVisible());
    Pump();
    EXPECT_TRUE(Open(Wnd()));
    Send(Wnd(), WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
    EXPECT_FALSE(Open(Wnd()));
}

// The sub-menu's rows: copy the ID (the menus close), copy the invitation
// (asking for the meeting first when it has none), edit after the close.
TEST_F(HomeMenus, PmiSubMenuCopiesTheIdAndTheInvitationAndEditsAfterTheClose) {
    struct Case {
        const char* name;
        int row;
        const wchar_t* invitation;
        const wchar_t* clipboard;
        const char* hostCall;
    };
    const Case cases[] = {
        {"copy id", 0, L"", L"555-123-4567", nullptr},
        // Without a main window to own the clipboard nothing is copied, and
        // no request goes out for an invitation already known.
        {"copy invitation", 1, L"Join my meeting", L"before", nullptr},
        {"invitation not known yet", 1, L"", L"before", "MeetingService.SendInfoRequest"},
        {"edit", 2, L"", L"before", "MeetingService.SendEditRequest"},
    };
    // The deferred calls' window, as the started module has it.
    CMethodInvokeManager invoke(::GetModuleHandleW(nullptr));
    HWND savedInvoke = GetMethodInvokeWnd();
    GetMethodInvokeWnd() = invoke.Window();
    for (const Case& c : cases) {
        host.MutableData().meetings[0].invitation = c.invitation;
        SetClipboardText(L"before");
        log.Clear();
        ASSERT_EQ(ShowNewMeetingMenu(root.get(), owner->GetHWND(), kHomeAnchor), 1) << c.name;
        Wnd()->GetMenuList()->SelectItem(2, false, false);
        Send(Wnd(), WM_KEYDOWN, VK_RETURN, 1);
        ASSERT_TRUE(NewMeeting()->IsPMISubMenuVisible()) << c.name;
        Pmi()->GetMenuList()->SelectItem(c.row, false, false);
        Send(Wnd(), WM_KEYDOWN, VK_RETURN, 1);
        EXPECT_FALSE(Open(Wnd())) << c.name;
        Pump();
        EXPECT_EQ(ClipboardText(), c.clipboard) << c.name;
        if (c.hostCall) EXPECT_TRUE(log.WasCalled(c.hostCall)) << c.name;
        else EXPECT_FALSE(log.WasCalled("MeetingService.SendInfoRequest")) << c.name;
    }
    GetMethodInvokeWnd() = savedInvoke;
    ::DestroyWindow(invoke.Window());
}

// The share menu: the host's option, changed by a click and kept open; a
// locked option shows its state and cannot change; it never activates and
// any focus loss closes it.
TEST_F(HomeMenus, ShareMenuShowsTheHostsOptionAndALockedOneCannotChange) {
    ASSERT_EQ(ShowShareMenu(root.get(), owner->GetHWND(), kHomeAnchor), 1);
    CShareMenuWnd* wnd = Share()->GetWindow();
    ASSERT_TRUE(Open(wnd));
    EXPECT_NE(::GetWindowLongW(Hwnd(wnd), GWL_EXSTYLE) & WS_EX_NOACTIVATE, 0);
    EXPECT_EQ(Send(wnd, WM_MOUSEACTIVATE), MA_NOACTIVATE);
    const RECT rc = Rect(wnd);
    EXPECT_EQ(rc.left, kHomeAnchor.x - (rc.right - rc.left) / 2);
    EXPECT_EQ(std::wstring(wnd->GetShareSoundBox()->GetText().GetData()), L"Share computer sound");
    EXPECT_TRUE(wnd->GetShareSoundBox()->GetCheck());
    ClickOn(wnd, wnd->GetShareSoundBox());
    EXPECT_EQ(log.ArgsOf("MeetingOptions.SetShareSoundOption"), L"0");
    EXPECT_TRUE(Open(wnd));
    Send(wnd, WM_KILLFOCUS, reinterpret_cast<WPARAM>(owner->GetHWND()));
    Pump();
    EXPECT_FALSE(Open(wnd));

    host.SetShareSoundLocked(true);
    log.Clear();
    ASSERT_EQ(ShowShareMenu(root.get(), owner->GetHWND(), kHomeAnchor), 1);
    EXPECT_FALSE(wnd->GetShareSoundBox()->GetCheck());
    EXPECT_FALSE(wnd->GetShareSoundBox()->IsEnabled());
    ClickOn(wnd, wnd->GetShareSoundBox());
    wnd->GetMenuList()->SelectItem(0, false, false);
    Key(wnd, VK_SPACE);
    EXPECT_FALSE(wnd->GetShareSoundBox()->GetCheck());
    EXPECT_FALSE(log.WasCalled("MeetingOptions.SetShareSoundOption"));
}

}  // namespace homemenus_test
