// The avatar menu and its do-not-disturb and help sub-menus in the started
// module against the host stand-in: mouse and key messages to the menu's
// window, the hover and tooltip timers moved by hand, the host's calls read
// from its log.
#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "UIlib.h"
#include "CButtonUI.h"
#include "CHighDpi.h"
#include "CLabelUI.h"
#include "CListUI.h"
#include "COptionUI.h"
#include "CRichEditUI.h"
#include "Ulvent.h"
#include "RecordedWindows.h"
#include "chat/page/tests/MainWindowFixture.h"
#include "container/CHVWndContainer.h"
#include "container/ContainerWindowOps.h"
#include "notify/CAboutDlgEx.h"
#include "notify/CReportProblemWnd.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "chat/services/ISessionService.h"
#include "host/HostMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "managers/ptui_sipcall_plugin_manager_impl.h"
#include "menus/CMainMenuController.h"
#include "menus/CMainSubMenus.h"
#include "menus/CPTMenuController.h"
#include "menus/list/CMenuListControls.h"
#include "notification/SinkPayloads.h"
#include "strings/ResourceStrings.h"
#include "toolkit/window/CQUIWindowBaseImpl.h"
#include "toolkit/windows/CNewTooltipWnd.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

class ReportProblemDouble : public Recorded<CReportProblemWnd> {
public:
    HWND CreateOwnWindow(HWND parent) override { return Create(parent, L"report", containerwnd::kPopupDialog, 0, 0, 0, 0, 0); }
};

// The rows' heights in the layout (the do-not-disturb row without its period line).
const struct {
    const wchar_t* name;
    int height;
} kRowHeights[] = {
    {L"ele_user", 76},        {L"ele_personal_note", 48}, {L"ele_settings", 36},       {L"ele_available", 36},
    {L"ele_away", 36},        {L"ele_dnd", 38},           {L"ele_opt_out", 36},        {L"ele_my_profile", 36},
    {L"ele_try_top_features", 36}, {L"ele_help", 36},     {L"ele_check_update", 36},   {L"ele_tell_others", 36},
    {L"ele_switch_view", 36}, {L"ele_switch_account", 36}, {L"ele_sign_out", 36},      {L"ele_upgrade_to_pro", 43},
};

std::vector<DWORD> g_events;
HWND g_eventWindow = nullptr;
void CALLBACK RecordWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG, LONG, DWORD, DWORD) {
    if (!g_eventWindow || window == g_eventWindow) g_events.push_back(event);
}

class MainMenu : public pagetest::SampleMainWindowTest {
protected:
    MainMenu() { signIn = true; }

    void SetUp() override {
        pagetest::SampleMainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        drivenwnd::LayOut(Main(), Pm());
        env.Log().Clear();
    }
    void TearDown() override {
        CloseMainMenu(GetMenuController());
        drivenwnd::Pump();
        pagetest::SampleMainWindowTest::TearDown();
    }

    CMainMenuController* Controller() { return GetMainMenuController(); }
    CMainMenuWnd* Menu() { return Controller() ? Controller()->GetMenuWindow() : nullptr; }
    HWND MenuHwnd() { return Menu() ? Menu()->GetHWND() : nullptr; }
    DuiLib::CPaintManagerUI* MenuPm() { return Menu()->GetPaintManager(); }
    DuiLib::CControlUI* Control(const wchar_t* name) { return MenuPm()->FindControl(name); }
    bool Open() const { return GetMainMenuController() && GetMainMenuController()->IsMenuOpen(); }
    HostApp& App() { return env.App(); }

    // Opens the menu as the avatar button does, with a selection mode.
    void OpenMenu(int mode = -1) {
        POINT anchor = {};
        ASSERT_TRUE(GetMainFrameWindow()->GetAvatarMenuAnchor(anchor));
        ASSERT_EQ(ShowMainMenu(GetMenuController(), Main(), anchor, mode), 1);
        ASSERT_TRUE(Open());
        MenuPm()->UpdateLayout();
        drivenwnd::Pump();
    }
    void Key(UINT vk) { drivenwnd::Key(MenuHwnd(), vk); }
    void KeyTo(HWND window, UINT vk) { drivenwnd::Key(window, vk); }
    void Hover(const wchar_t* row, int dx = 0) {
        const RECT r = Control(row)->GetPos();
        ::SendMessageW(MenuHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2));
    }
    void Choose(const wchar_t* row) { drivenwnd::Click(MenuHwnd(), Control(row)); }
    int Row() { return Menu()->GetCurSel(); }
    bool RowIs(const wchar_t* name) { return Menu()->IsRowNamed(Row(), name); }
    CSubMenuController* Sub(int32_t id) { return Controller()->GetSubMenu(id); }
    bool SubOpen(int32_t id) { return Sub(id) && Sub(id)->IsMenuVisible(); }
    RECT Rect(HWND window) {
        RECT r = {};
        ::GetWindowRect(window, &r);
        return r;
    }
    // A do-not-disturb schedule until 23:59: the menu shows its period line.
    void SetDndSchedule() {
        ISessionService* settings = GetChatSubManager2();
        ASSERT_NE(settings, nullptr);
        DndSchedule schedule;
        schedule.toHour = 23;
        schedule.toMinute = 59;
        settings->SetDndSchedule(schedule);
    }
    // The visible rows' heights added up (the do-not-disturb row 48 with its
    // period line, else 38).
    int ExpectedHeight() {
        const bool period = Control(L"ele_dnd")->GetFixedHeight() == 48;
        int height = 0;
        for (const auto& row : kRowHeights)
            if (Control(row.name)->IsVisible())
                height += row.height + (period && std::wstring(row.name) == L"ele_dnd" ? 10 : 0);
        return height;
    }
};

// The same on a frame at 150 %.
class MainMenuAt150 : public MainMenu {
protected:
    void SetUp() override {
        DuiLib::CHighDpi::SetInitalDpiForTest(144);
        MainMenu::SetUp();
    }
    void TearDown() override {
        MainMenu::TearDown();
        DuiLib::CHighDpi::SetInitalDpiForTest(0);
    }
};

}  // namespace

// At 150 % the avatar's click opens the menu under the avatar (its right
// edge at the avatar's), 266 logical pixels wide, on the screen.
TEST_F(MainMenuAt150, TheAvatarOpensTheMenuUnderTheAvatar) {
    DuiLib::CControlUI* avatar = Pm()->FindControl(L"btn_avatar");
    ASSERT_NE(avatar, nullptr);
    ASSERT_EQ(Pm()->GetScaleFactor(), 150u);
    drivenwnd::Click(Main(), avatar);
    drivenwnd::Pump();
    ASSERT_TRUE(Open());
    RECT under = avatar->GetPos();
    ::MapWindowPoints(Main(), nullptr, reinterpret_cast<POINT*>(&under), 2);
    const RECT rect = Rect(MenuHwnd());
    EXPECT_NEAR(rect.right, under.right + 3, 2);
    EXPECT_NEAR(rect.top, under.bottom, 2);
    EXPECT_NEAR(rect.right - rect.left, 399, 1);
    const RECT screen = {0, 0, ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    EXPECT_LE(rect.right, screen.right);
    EXPECT_LT(rect.top, screen.bottom);
}

// At 150 % the do-not-disturb sub-menu opens beside its row (the menu's
// right edge is at the screen's, so on its left side), level with the row.
TEST_F(MainMenuAt150, TheSubMenuOpensBesideItsRow) {
    OpenMenu(0);
    Hover(L"ele_dnd");
    ASSERT_TRUE(RowIs(L"ele_dnd"));
    timers.Advance(200);
    ASSERT_TRUE(SubOpen(10824));
    const RECT sub = Rect(Sub(10824)->GetMenuHwnd());
    const RECT row = Menu()->ElementScreenRect(Row());
    const RECT menu = Rect(MenuHwnd());
    EXPECT_NEAR(sub.right - sub.left, 285, 1);
    EXPECT_NEAR(sub.top, row.top - 3, 2);
    const bool right = std::abs(sub.left - row.right) <= 2;
    const bool left = sub.left < menu.left && sub.right > menu.left - 3 * 190 / 2 && sub.right <= menu.left + 20;
    EXPECT_TRUE(right || left) << sub.left << ".." << sub.right << " menu " << menu.left << ".." << menu.right;
}

TEST_F(MainMenu, TheAvatarOpensTheMenuAtItsAnchorWithTheUsersLines) {
    DuiLib::CControlUI* avatar = Pm()->FindControl(L"btn_avatar");
    ASSERT_NE(avatar, nullptr);
    drivenwnd::Click(Main(), avatar);
    drivenwnd::Pump();
    ASSERT_TRUE(Open());
    POINT anchor = {};
    ASSERT_TRUE(GetMainFrameWindow()->GetAvatarMenuAnchor(anchor));
    const RECT rect = Rect(MenuHwnd());
    EXPECT_EQ(rect.right, anchor.x);
    EXPECT_EQ(rect.top, anchor.y);
    EXPECT_EQ(rect.right - rect.left, 266);
    EXPECT_EQ(rect.bottom - rect.top, ExpectedHeight());
    EXPECT_EQ(::GetWindow(MenuHwnd(), GW_OWNER), Main());
    Text name = Menu()->NameEdit()->GetText().GetData();
    EXPECT_EQ(name, Text(L"Ada Lind"));
    EXPECT_EQ(Text(Menu()->MailLabel()->GetText().GetData()), Text(L"ada.lind@kovrano.test"));
    EXPECT_FALSE(Menu()->UserTypeButton()->GetText().IsEmpty());
    EXPECT_EQ(Row(), -1);  // the click selects nothing
}

TEST_F(MainMenu, SelectionModesAndHeightsLessHiddenRows) {
    OpenMenu(0);
    EXPECT_TRUE(RowIs(L"ele_user"));
    const int base = Rect(MenuHwnd()).bottom - Rect(MenuHwnd()).top;
    EXPECT_EQ(base, ExpectedHeight());
    CloseMainMenu(GetMenuController());
    drivenwnd::Pump();
    // A do-not-disturb schedule adds the period line: 647 less the hidden rows;
    // the opt-out row offered and tell-others gone with a special sign-in.
    ASSERT_NO_FATAL_FAILURE(SetDndSchedule());
    App().Script().optOutFlags = 2;
    App().Script().loginType = 22;
    App().Script().accountLoginName = L"ada@gmail.test";
    App().SipCalls().provisioned = 1;  // the SIP phone usable: the opt-out row may show
    OpenMenu(1);
    int last = -1;
    for (int i = 0; i < Menu()->GetMenuList()->GetCount(); ++i)
        if (Menu()->GetMenuList()->GetItemAt(i)->IsVisible()) last = i;
    EXPECT_EQ(Row(), last);
    EXPECT_TRUE(Control(L"lb_dnd_period")->IsVisible());
    EXPECT_EQ(Control(L"ele_dnd")->GetFixedHeight(), 48);
    EXPECT_FALSE(Control(L"ele_tell_others")->IsVisible());
    EXPECT_TRUE(Control(L"ele_opt_out")->IsVisible());
    EXPECT_EQ(Rect(MenuHwnd()).bottom - Rect(MenuHwnd()).top, ExpectedHeight());
    EXPECT_EQ(Text(Menu()->MailLabel()->GetText().GetData()), Text(L"Signed in with Google as ada@gmail.test"));
    CloseMainMenu(GetMenuController());
    drivenwnd::Pump();
    // Without chat the presence rows go, the do-not-disturb row with its
    // period line (48): nothing is left blank under the last row.
    App().Script().messengerEnabled = false;
    OpenMenu(0);
    EXPECT_FALSE(Control(L"ele_dnd")->IsVisible());
    EXPECT_EQ(Control(L"ele_dnd")->GetFixedHeight(), 48);
    const int height = Rect(MenuHwnd()).bottom - Rect(MenuHwnd()).top;
    EXPECT_EQ(height, ExpectedHeight());
}

// The do-not-disturb row with its period and time lines keeps every line
// inside the row, and the rows' texts stand level with their dots.
TEST_F(MainMenu, TheDndLinesAndThePresenceTextsStayInsideTheirRows) {
    ASSERT_NO_FATAL_FAILURE(SetDndSchedule());
    if (IPTUIIMPresenceManager* presence = GetChatSubManager1()) presence->Snooze(60);
    OpenMenu(0);
    const RECT row = Control(L"ele_dnd")->GetPos();
    ASSERT_EQ(row.bottom - row.top, 48);
    for (const wchar_t* name : {L"lb_dnd", L"lb_dnd_period", L"lb_dnd_time"}) {
        DuiLib::CControlUI* line = Control(name);
        ASSERT_TRUE(line->IsVisible()) << name;
        const RECT r = line->GetPos();
        EXPECT_GE(r.top, row.top) << name;
        EXPECT_LE(r.bottom, row.bottom) << name;
        EXPECT_GT(r.bottom - r.top, 12) << name;
    }
    // Label and time share the first line, the period the second.
    const RECT label = Control(L"lb_dnd")->GetPos(), time = Control(L"lb_dnd_time")->GetPos();
    EXPECT_LE(std::abs((label.top + label.bottom) / 2 - (time.top + time.bottom) / 2), 1);
    EXPECT_GE(Control(L"lb_dnd_period")->GetPos().top, Control(L"lb_dnd")->GetPos().bottom);
    // Single-line rows: the label fills its row, so its centred text is level
    // with the row's dot and arrow.
    for (const wchar_t* pair : {L"ele_settings/lb_settings", L"ele_available/lb_available", L"ele_away/lb_away",
                                L"ele_help/lb_help", L"ele_sign_out/lb_sign_out"}) {
        const std::wstring both(pair);
        const std::wstring rowName = both.substr(0, both.find(L'/')), label = both.substr(both.find(L'/') + 1);
        const RECT outer = Control(rowName.c_str())->GetPos();
        const RECT inner = Control(label.c_str())->GetPos();
        EXPECT_EQ(inner.top, outer.top) << label;
        EXPECT_EQ(inner.bottom, outer.bottom) << label;
    }
    // The settings picture stands off the menu's left edge, level with the text.
    DuiLib::CControlUI* icon = Control(L"ctl_settings_icon");
    ASSERT_NE(icon, nullptr);
    const RECT settings_row = Control(L"ele_settings")->GetPos();
    EXPECT_GT(icon->GetPos().left, settings_row.left);
    EXPECT_EQ(icon->GetPos().top + 18 + 7, (settings_row.top + settings_row.bottom) / 2);
}

// Resting on the account type shows the container's link tooltip above it;
// its link closes the menu and opens the account page once the menu has
// gone; its losing the focus closes the menu unless the focus stayed with it.
TEST_F(MainMenu, TheAccountTypeTooltipLinksToTheAccountPageAndFollowsTheFocus) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    auto tooltipOf = [](HWND window) {
        return dynamic_cast<CNewTooltipWnd*>(DuiLib::CWindowWnd::FromHandle(window));
    };
    auto enterType = [this]() {
        const RECT r = Control(L"btn_user_type")->GetPos();
        ::SendMessageW(MenuHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    };
    OpenMenu(0);
    enterType();
    HWND tip = container.GetTooltipHwnd();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(::IsWindowVisible(tip));
    EXPECT_TRUE(Controller()->IsMenuTooltipWindow(tip));
    EXPECT_EQ(::GetWindow(tip, GW_OWNER), MenuHwnd());
    EXPECT_NE(Controller()->GetTooltipTimer(), 0u);
    CNewTooltipWnd* tooltip = tooltipOf(tip);
    ASSERT_NE(tooltip, nullptr);
    ASSERT_TRUE(tooltip->IsLinkMode());
    const std::wstring shown = tooltip->GetTextControl()->GetText().GetData();
    EXPECT_NE(shown.find(LoadResString(41001).c_str()), std::wstring::npos) << shown;
    // The focus going to the menu itself keeps everything open.
    ::SendMessageW(tip, WM_KILLFOCUS, reinterpret_cast<WPARAM>(MenuHwnd()), 0);
    drivenwnd::Pump();
    EXPECT_TRUE(Open());
    // The link: nothing until the posted action runs, then closed and page 19.
    env.Log().Clear();
    ::SendMessageW(tip, WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(tooltip->GetTextControl()), 0);
    EXPECT_TRUE(Open());
    EXPECT_FALSE(env.Log().WasCalled("OpenWebPage"));
    drivenwnd::Pump();
    EXPECT_FALSE(Open());
    EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"), L"19,");
    // Again, the tooltip losing the focus to the main frame closes the menu.
    OpenMenu(0);
    enterType();
    tip = container.GetTooltipHwnd();
    ASSERT_TRUE(Controller()->IsMenuTooltipWindow(tip));
    ::SendMessageW(tip, WM_KILLFOCUS, reinterpret_cast<WPARAM>(Main()), 0);
    EXPECT_TRUE(Open());
    drivenwnd::Pump();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(::IsWindow(tip));
}

TEST_F(MainMenu, HoverOpensTheSubMenuAfter200MsAndTheKeyboardOnlyOnRequest) {
    OpenMenu(0);
    Hover(L"ele_dnd");
    ASSERT_TRUE(RowIs(L"ele_dnd"));
    ASSERT_NE(Controller()->GetHoverTimer(), 0u);
    EXPECT_EQ(timers.ElapseOf(Controller()->GetHoverTimer()), 200u);
    timers.Advance(190);
    EXPECT_FALSE(SubOpen(10824));
    timers.Advance(10);
    ASSERT_TRUE(SubOpen(10824));
    // Beside its row, 190 wide, the menu keeping its place.
    const RECT sub = Rect(Sub(10824)->GetMenuHwnd());
    const RECT row = Menu()->ElementScreenRect(Row());
    EXPECT_EQ(sub.right - sub.left, 190);
    EXPECT_EQ(sub.left, row.right);
    EXPECT_EQ(sub.top, row.top - 2);
    EXPECT_EQ(::GetWindow(Sub(10824)->GetMenuHwnd(), GW_OWNER), MenuHwnd());
    // Moving to another row closes it; the help row opens its own by hover.
    Hover(L"ele_help");
    EXPECT_FALSE(SubOpen(10824));
    timers.Advance(200);
    EXPECT_TRUE(SubOpen(10826));
    // The keyboard reaching the do-not-disturb row opens nothing by itself.
    Hover(L"ele_settings");
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_DOWN);
    ASSERT_TRUE(RowIs(L"ele_dnd"));
    timers.Advance(400);
    EXPECT_FALSE(SubOpen(10824));
    Key(VK_RIGHT);
    ASSERT_TRUE(SubOpen(10824));
    EXPECT_EQ(Sub(10824)->GetSubMenuWnd()->GetCurSel(), 0);
}

TEST_F(MainMenu, TheKeyboardTable) {
    // Down from nothing: the user row, then into the type button, the list's
    // note row, the note edit; Up back the same way.
    OpenMenu(-1);
    DuiLib::CControlUI* list = Menu()->GetMenuList();
    Key(VK_DOWN);
    EXPECT_TRUE(RowIs(L"ele_user"));
    Key(VK_DOWN);
    EXPECT_EQ(MenuPm()->GetFocus(), Menu()->UserTypeButton());
    Key(VK_DOWN);
    EXPECT_EQ(MenuPm()->GetFocus(), list);
    EXPECT_TRUE(RowIs(L"ele_personal_note"));
    Key(VK_DOWN);
    EXPECT_EQ(MenuPm()->GetFocus(), Menu()->NoteEdit());
    Key(VK_DOWN);  // no delete button without a note: the next row
    EXPECT_EQ(MenuPm()->GetFocus(), list);
    EXPECT_TRUE(RowIs(L"ele_settings"));
    Key(VK_UP);  // from the row after the note into the note edit
    EXPECT_EQ(MenuPm()->GetFocus(), Menu()->NoteEdit());
    Key(VK_UP);
    EXPECT_EQ(MenuPm()->GetFocus(), list);
    Key(VK_UP);
    EXPECT_EQ(MenuPm()->GetFocus(), Menu()->UserTypeButton());
    // Tab on the user row toggles the type button and the list.
    Key(VK_TAB);
    EXPECT_EQ(MenuPm()->GetFocus(), list);
    Key(VK_TAB);
    EXPECT_EQ(MenuPm()->GetFocus(), Menu()->UserTypeButton());
    // Enter on the help row opens its sub-menu on the first entry; Down and
    // Up move there; Left closes it; Escape closes the sub-menu, then the menu.
    Menu()->GetMenuList()->SelectItem(9, false, true);
    ASSERT_TRUE(RowIs(L"ele_help"));
    MenuPm()->SetFocus(list, true);
    Key(VK_RETURN);
    ASSERT_TRUE(SubOpen(10826));
    EXPECT_EQ(Sub(10826)->GetSubMenuWnd()->GetCurSel(), 0);
    Key(VK_DOWN);
    EXPECT_EQ(Sub(10826)->GetSubMenuWnd()->GetCurSel(), 1);
    EXPECT_TRUE(RowIs(L"ele_help"));  // the main list stays
    // Keys pressed in the sub-menu reach the main menu's controller.
    KeyTo(Sub(10826)->GetMenuHwnd(), VK_UP);
    EXPECT_EQ(Sub(10826)->GetSubMenuWnd()->GetCurSel(), 0);
    Key(VK_LEFT);
    EXPECT_FALSE(SubOpen(10826));
    Key(VK_SPACE);
    ASSERT_TRUE(SubOpen(10826));
    KeyTo(Sub(10826)->GetMenuHwnd(), VK_ESCAPE);
    EXPECT_FALSE(SubOpen(10826));
    EXPECT_TRUE(Open());
    Key(VK_ESCAPE);
    drivenwnd::Pump();
    EXPECT_FALSE(Open());
}

TEST_F(MainMenu, CommandsRunAfterTheMenuClosedAndThreeCodesKeepItOpen) {
    struct Case {
        const wchar_t* row;
        const char* hostCall;
        std::wstring args;
    };
    const Case cases[] = {
        {L"ele_settings", "ShowSettingsWindow", L""},
        {L"ele_tell_others", "OpenWebPage", L"4,"},
        {L"ele_sign_out", "SignOut", L""},
    };
    for (const Case& c : cases) {
        OpenMenu(0);
        env.Log().Clear();
        Choose(c.row);
        // Closed at once; the host is called only once the menu has gone.
        EXPECT_FALSE(env.Log().WasCalled(c.hostCall));
        drivenwnd::Pump();
        EXPECT_FALSE(Open());
        EXPECT_TRUE(env.Log().WasCalled(c.hostCall)) << c.hostCall;
        if (!c.args.empty()) EXPECT_EQ(env.Log().ArgsOf(c.hostCall), c.args);
    }
    // 90 (the type button), 76 (the note's delete button), 19 (the note edit's
    // focus) keep it open.
    OpenMenu(0);
    Controller()->OnViewEvent(kViewEventCommand, 90, 0, nullptr);
    Controller()->OnViewEvent(kViewEventCommand, 19, 1, nullptr);
    Controller()->OnViewEvent(kViewEventCommand, 19, 0, nullptr);
    Controller()->OnViewEvent(kViewEventCommand, 76, 0, nullptr);
    drivenwnd::Pump();
    EXPECT_TRUE(Open());
    // Presence runs at once and closes the menu.
    env.Log().Clear();
    Choose(L"ele_away");
    EXPECT_TRUE(env.Log().WasCalled("Messenger.SetMyPresence"));
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SetMyPresence"), L"1");
    drivenwnd::Pump();
    EXPECT_FALSE(Open());
}

TEST_F(MainMenu, TheNoteIsSavedOnceAndNeverUnchanged) {
    OpenMenu(0);
    DuiLib::CRichEditUI* note = Menu()->NoteEdit();
    ASSERT_NE(note, nullptr);
    MenuPm()->SetFocus(note, true);
    note->SetText(L"  Out to lunch  ");
    MenuPm()->SetFocus(Menu()->GetMenuList(), true);
    EXPECT_EQ(env.Log().Count("Messenger.SetPersonalNote"), 1);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SetPersonalNote"), L"Out to lunch");
    EXPECT_EQ(Controller()->GetCachedNote(), Text(L"Out to lunch"));
    EXPECT_TRUE(Menu()->NoteDeleteButton()->IsVisible());
    // In and out again without a change: nothing sent.
    MenuPm()->SetFocus(note, true);
    MenuPm()->SetFocus(Menu()->GetMenuList(), true);
    EXPECT_EQ(env.Log().Count("Messenger.SetPersonalNote"), 1);
    // The messenger answers later (278): the request is done, the note kept.
    ASSERT_FALSE(Controller()->GetNoteRequest().IsEmpty());
    timers.Advance(100);
    EXPECT_TRUE(Controller()->GetNoteRequest().IsEmpty());
    EXPECT_EQ(Controller()->GetCachedNote(), Text(L"Out to lunch"));
    // An answer for another request changes nothing; the note's own failure
    // forgets the cached note.
    env.App().Messenger().chat.personalNoteAnswerMs = 60000;
    MenuPm()->SetFocus(note, true);
    note->SetText(L"Back at two");
    MenuPm()->SetFocus(Menu()->GetMenuList(), true);
    const Text request = Controller()->GetNoteRequest();
    ASSERT_FALSE(request.IsEmpty());
    Text other = L"note-request-999";
    SendRecord<NotifyCode::PersonalNoteAnswer>(other, 1);
    EXPECT_EQ(Controller()->GetNoteRequest(), request);
    EXPECT_EQ(Controller()->GetCachedNote(), Text(L"Back at two"));
    Text same = request;
    SendRecord<NotifyCode::PersonalNoteAnswer>(same, 1);
    EXPECT_TRUE(Controller()->GetNoteRequest().IsEmpty());
    EXPECT_TRUE(Controller()->GetCachedNote().IsEmpty());
    // The delete button clears at once, keeps the menu open and the focus
    // goes back into the note.
    env.Log().Clear();
    MenuPm()->UpdateLayout();
    drivenwnd::Click(MenuHwnd(), Menu()->NoteDeleteButton());
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SetPersonalNote"), L"");
    drivenwnd::Pump();
    EXPECT_TRUE(Open());
    EXPECT_EQ(MenuPm()->GetFocus(), note);
    EXPECT_TRUE(note->GetText().IsEmpty());
}

TEST_F(MainMenu, SnoozeEntriesAndTheScheduleSettings) {
    for (int value = 0; value <= 7; ++value)
        EXPECT_EQ(CDndSubMenuController::SnoozeMinutes(value),
                  std::vector<int>({0, 20, 60, 120, 240, 480, 1440, 0})[value]);
    const struct {
        const wchar_t* entry;
        const char* call;
        std::wstring prefix;
    } cases[] = {
        {L"ele_20_minutes", "ChatSettings.SetSnooze", L"20,"},
        {L"ele_1_hour", "ChatSettings.SetSnooze", L"60,"},
        {L"ele_24_hours", "ChatSettings.SetSnooze", L"1440,"},
        {L"ele_dnd_period", "ShowSettingsWindow", L""},
    };
    for (const auto& c : cases) {
        OpenMenu(0);
        Menu()->GetMenuList()->SelectItem(5, false, true);
        Key(VK_RIGHT);
        ASSERT_TRUE(SubOpen(10824));
        CDndSubMenuController* dnd = dynamic_cast<CDndSubMenuController*>(Sub(10824));
        DuiLib::CPaintManagerUI* pm = dnd->GetWindow()->GetPaintManager();
        pm->UpdateLayout();
        env.Log().Clear();
        drivenwnd::Click(dnd->GetMenuHwnd(), pm->FindControl(c.entry));
        EXPECT_TRUE(env.Log().WasCalled(c.call)) << c.call;
        EXPECT_EQ(env.Log().ArgsOf(c.call).rfind(c.prefix, 0), 0u) << std::string(c.prefix.begin(), c.prefix.end());
        drivenwnd::Pump();
        EXPECT_FALSE(Open());
        EXPECT_FALSE(SubOpen(10824));
    }
    // Value 7 closes the menus and changes nothing.
    OpenMenu(0);
    env.Log().Clear();
    auto* dnd = dynamic_cast<CDndSubMenuController*>(Controller()->GetOrCreateChildController(10824));
    dnd->OnViewEvent(kViewEventCommand, 14, 7, nullptr);
    drivenwnd::Pump();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(env.Log().WasCalled("ChatSettings.SetSnooze"));
    // With snooze running the turn-off entry shows; choosing it ends it.
    ISessionService* settings = GetChatSubManager2();
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    presence->Snooze(60);
    ASSERT_TRUE(settings->IsSnoozeActive());
    OpenMenu(0);
    EXPECT_TRUE(Control(L"lb_dnd_time")->IsVisible());
    Menu()->GetMenuList()->SelectItem(5, false, true);
    Key(VK_RIGHT);
    ASSERT_TRUE(SubOpen(10824));
    EXPECT_TRUE(dnd->GetWindow()->Row(0)->IsVisible());
    dnd->GetWindow()->ActivateSelectedItem();  // the first entry: turn off
    drivenwnd::Pump();
    EXPECT_FALSE(settings->IsSnoozeActive());
}

TEST_F(MainMenu, HelpEntriesOpenTheirWindowsThroughTheContainerAfterClosing) {
    InstallDouble<CAboutDlgEx>("about");
    InstallDouble<CReportProblemWnd, ReportProblemDouble>("report");
    WindowLog().clear();
    OpenMenu(0);
    auto* help = dynamic_cast<CHelpSubMenuController*>(Controller()->GetOrCreateChildController(10826));
    ASSERT_NE(help, nullptr);
    Menu()->GetMenuList()->SelectItem(9, false, true);
    Key(VK_RIGHT);
    ASSERT_TRUE(SubOpen(10826));
    EXPECT_EQ(help->GetWindow()->GetEntryCount(), 3);
    help->ActivateSelectedItem();  // about
    EXPECT_FALSE(Open());
    EXPECT_TRUE(WindowLog().empty());
    drivenwnd::Pump();
    EXPECT_NE(std::find(WindowLog().begin(), WindowLog().end(), "about.new"), WindowLog().end());
    // Report a problem, with an empty text.
    OpenMenu(0);
    WindowLog().clear();
    help->OnViewEvent(kViewEventCommand, 89, 0, nullptr);
    EXPECT_TRUE(WindowLog().empty());
    drivenwnd::Pump();
    EXPECT_NE(std::find(WindowLog().begin(), WindowLog().end(), "report.new"), WindowLog().end());
    // The help center is the host's page.
    OpenMenu(0);
    env.Log().Clear();
    help->OnViewEvent(kViewEventCommand, 88, 0, nullptr);
    EXPECT_FALSE(env.Log().WasCalled("OpenWebPage"));
    drivenwnd::Pump();
    EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"), L"7,");
    CHVWndContainer::GetInstance().Uninit();
    ResetWindowFactories();
}

TEST_F(MainMenu, SpaceOnTheOptOutRowAppliesTheOptionAsAClickDoes) {
    App().Script().optOutFlags = 2;  // offered, not set
    App().SipCalls().provisioned = 1;
    OpenMenu(0);
    ASSERT_TRUE(Control(L"ele_opt_out")->IsVisible());
    Menu()->GetMenuList()->SelectItem(6, false, true);
    ASSERT_TRUE(RowIs(L"ele_opt_out"));
    env.Log().Clear();
    Key(VK_SPACE);
    EXPECT_EQ(env.Log().Count("SetOptOutOption"), 1);
    EXPECT_EQ(env.Log().ArgsOf("SetOptOutOption"), L"1,0,1,0,0");
    EXPECT_TRUE(Menu()->IsOptOutChecked());
    Key(VK_RIGHT);  // already set: nothing more
    EXPECT_EQ(env.Log().Count("SetOptOutOption"), 1);
    Key(VK_LEFT);
    EXPECT_EQ(env.Log().Count("SetOptOutOption"), 2);
    EXPECT_FALSE(Menu()->IsOptOutChecked());
    // A refusal leaves the box as it was.
    App().Script().optOutAnswer = 5;
    Key(VK_SPACE);
    EXPECT_FALSE(Menu()->IsOptOutChecked());
}

TEST(MainMenuNameFitting, CutsByHalvingToTheSameResultAsOneCharacterAtATime) {
    const struct {
        int length;
        int fitting;  // the longest text length that fits
    } cases[] = {{10000, 40}, {10000, 3}, {50, 49}, {50, 50}, {3, 1}, {8, 2}};
    for (const auto& c : cases) {
        const Text full(std::wstring(static_cast<size_t>(c.length), L'x').c_str());
        int measured = 0;
        auto fits = [&](const Text& text) {
            ++measured;
            return static_cast<int>(text.GetLength()) <= c.fitting;
        };
        const Text got = CMainMenuWnd::FitWithEllipsis(full, fits);
        // One character at a time, as it was.
        Text slow = full;
        if (c.length > c.fitting && c.length > 3) {
            int n = c.length - 1;
            while (n > 3 && static_cast<int>(Text(full.Left(n) + L"...").GetLength()) > c.fitting) --n;
            slow = full.Left(n) + L"...";
        }
        EXPECT_EQ(got, slow) << c.length << " " << c.fitting;
        EXPECT_LE(measured, 20) << c.length;
    }
}

TEST_F(MainMenu, AccessibilityItemsThroughTheStubAndTheProxyAndWinEvents) {
    g_events.clear();
    g_eventWindow = nullptr;
    HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_SYSTEM_MENUPOPUPSTART, EVENT_OBJECT_FOCUS, nullptr, &RecordWinEvent,
                                           ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    OpenMenu(0);
    g_eventWindow = MenuHwnd();
    ::SendMessageW(MenuHwnd(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    ASSERT_EQ(Menu()->GetItemCount(), 19);
    EXPECT_EQ(Text(Menu()->GetItem(0)->GetName()),
              Text(L"Ada Lind ") + Text(Menu()->UserTypeButton()->GetText().GetData()) + L" ada.lind@kovrano.test");
    void* own = nullptr;
    EXPECT_EQ(Menu()->GetItem(3)->GetOwnProxy(&own), 1);
    EXPECT_EQ(Menu()->GetItem(5)->GetOwnProxy(&own), 0);
    EXPECT_EQ(Text(Menu()->GetItem(5)->GetName()), LoadResString(6012));
    EXPECT_EQ(Menu()->GetItem(9)->GetUserFlag(), 1);
    EXPECT_EQ(Menu()->GetHoveredIndex(), 0);
    // The keyboard moves the focus mark; the proxy reads it.
    Key(VK_DOWN);  // into the type button: item 1
    EXPECT_EQ(Menu()->GetHoveredIndex(), 1);
    IAccessible* acc = nullptr;
    ASSERT_NE(Menu()->GetAccProxy(), nullptr);
    ASSERT_EQ(static_cast<IUnknown*>(Menu()->GetAccProxy())->QueryInterface(__uuidof(IAccessible),
                                                                             reinterpret_cast<void**>(&acc)),
              S_OK);
    qAccClearProxyCalls();
    VARIANT focus;
    ASSERT_EQ(acc->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.lVal, 2);
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = 6;
    BSTR name = nullptr;
    ASSERT_EQ(acc->get_accName(child, &name), S_OK);
    EXPECT_EQ(Text(name), LoadResString(6012));
    SysFreeString(name);
    EXPECT_EQ(qAccGetProxyCallCount(), 2);
    acc->Release();
    // Hovering the settings row marks item 5.
    Hover(L"ele_settings");
    EXPECT_EQ(Menu()->GetHoveredIndex(), 5);
    Key(VK_ESCAPE);
    drivenwnd::Pump();
    vqtest::PumpFor(100);
    ::UnhookWinEvent(hook);
    g_eventWindow = nullptr;
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), static_cast<DWORD>(EVENT_SYSTEM_MENUPOPUPSTART)), g_events.end());
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), static_cast<DWORD>(EVENT_OBJECT_FOCUS)), g_events.end());
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), static_cast<DWORD>(EVENT_SYSTEM_MENUPOPUPEND)), g_events.end());
}

// The menu keeps its window between openings: closed, it is hidden and
// screen readers hear the popup end; opened again, it is the same window
// built as new (nothing left of the last opening) and filled again.
TEST_F(MainMenu, AClosedMenuKeepsItsWindowHiddenAndOpensAgainAsNew) {
    OpenMenu(0);
    const HWND first = MenuHwnd();
    Control(L"lb_settings")->SetText(L"left over");
    Control(L"ele_tell_others")->SetVisible(false);
    Hover(L"ele_settings");
    ASSERT_TRUE(RowIs(L"ele_settings"));
    g_events.clear();
    g_eventWindow = first;
    HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_SYSTEM_MENUPOPUPSTART, EVENT_SYSTEM_MENUPOPUPEND, nullptr,
                                           &RecordWinEvent, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    Key(VK_ESCAPE);
    drivenwnd::Pump();
    vqtest::PumpFor(50);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(::IsWindow(first));
    EXPECT_FALSE(::IsWindowVisible(first));
    EXPECT_EQ(Menu()->GetItemCount(), 0);
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), static_cast<DWORD>(EVENT_SYSTEM_MENUPOPUPEND)), g_events.end());
    EXPECT_EQ(std::find(g_events.begin(), g_events.end(), static_cast<DWORD>(EVENT_SYSTEM_MENUPOPUPSTART)), g_events.end());
    g_events.clear();

    OpenMenu(-1);
    vqtest::PumpFor(50);
    ::UnhookWinEvent(hook);
    g_eventWindow = nullptr;
    EXPECT_EQ(MenuHwnd(), first);
    EXPECT_EQ(g_events, std::vector<DWORD>{EVENT_SYSTEM_MENUPOPUPSTART}) << "no end heard on opening";
    EXPECT_EQ(Row(), -1) << "no selection is left from the last opening";
    EXPECT_EQ(Text(Control(L"lb_settings")->GetText().GetData()), LoadResString(6012));
    EXPECT_TRUE(Control(L"ele_tell_others")->IsVisible());
    EXPECT_EQ(Text(Menu()->NameEdit()->GetText().GetData()), Text(L"Ada Lind"));
    EXPECT_EQ(Rect(MenuHwnd()).bottom - Rect(MenuHwnd()).top, ExpectedHeight());
    // Its rows work as on the first opening.
    Choose(L"ele_available");
    drivenwnd::Pump();
    EXPECT_FALSE(Open());
}

TEST_F(MainMenu, ADeferredCommandQueuedWhenTheControllerGoesIsDropped) {
    OpenMenu(0);
    Choose(L"ele_settings");
    ASSERT_GT(PendingMethodInvokeCount(), 0u);
    ASSERT_EQ(GetMenuController()->RemoveChild(10823), 1);
    drivenwnd::Pump();
    EXPECT_FALSE(env.Log().WasCalled("ShowSettingsWindow"));
}

TEST_F(MainMenu, TheSipPluginOperationReachesTheMenuController) {
    auto* callbacks = dynamic_cast<ptui_sipcall_plugin_manager_impl*>(GetSipcallPluginManager());
    ASSERT_NE(callbacks, nullptr);
    const int record[2] = {1, 0};
    const int other[2] = {2, 0};
    EXPECT_EQ(callbacks->MainMenuOperation(record), 0);  // no main menu yet
    OpenMenu(0);
    EXPECT_EQ(callbacks->MainMenuOperation(record), 1);
    EXPECT_EQ(callbacks->MainMenuOperation(other), 0);
}
