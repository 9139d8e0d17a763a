// The list menus' shared parts: the row and button controls of their
// layouts, the menu window base (hover, accessibility, activation) and the
// menu controllers (finding, opening, closing) in the started module.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "UIlib.h"
#include "CLabelUI.h"
#include "CListUI.h"
#include "CPaintManagerUI.h"
#include "CRichEditUI.h"
#include "Ulvent.h"
#include "StartedModule.h"
#include "chat/page/tests/MainWindowFixture.h"
#include "menus/CMainMenuController.h"
#include "menus/CMainSubMenus.h"
#include "menus/CMenuWndBase.h"
#include "menus/CPTMenuController.h"
#include "menus/list/CMenuListControls.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// A menu window on the do-not-disturb layout that records its notifications.
class ProbeMenu : public CMenuWndBase {
public:
    UINT GetSkinResId() override { return 350; }
    bool IsActivatable() override { return activatable; }
    void OnInitWindow() override {
        if (auto* list = dynamic_cast<DuiLib::CListUI*>(GetPaintManager()->FindControl(L"list_menu")))
            RegisterAccList(list);
    }
    void OnNotify(DuiLib::TNotifyUI& msg) override {
        notes.push_back(std::string(msg.sType == L"listmenuclick" ? "listmenuclick"
                                    : msg.sType == L"itemselect"  ? "itemselect"
                                                                  : "other"));
    }
    void BuildAccItems() override {
        ++builds;
        accItems_.push_back(new CListMenuItem(L"first"));
        accItems_.push_back(new CListMenuItem(L"second"));
    }
    bool activatable = true;
    int builds = 0;
    std::vector<std::string> notes;

protected:
    LPCTSTR GetWindowClassName() const override { return L"VqProbeMenuClass"; }
};

// Builds a row from markup with the menu's control callback.
DuiLib::CControlUI* BuildRow(CMenuWndBase& callback, const wchar_t* xml) {
    DuiLib::CDialogBuilder builder;
    return builder.Create(xml, nullptr, &callback, nullptr);
}

int Count(const std::vector<std::string>& notes, const char* what) {
    int n = 0;
    for (const auto& note : notes) n += note == what;
    return n;
}

}  // namespace

// ---- Row and button controls -----------------------------------------------

TEST(MenuListControls, ColoursAreDealtRoundRobinToNamedLabelsAtAnyDepth) {
    ProbeMenu callback;
    DuiLib::CControlUI* built = BuildRow(callback,
        L"<ListContainerElementUIEx normal_clr=' #FF111111' normal_clr2='FF222222' normal_clr3='#FF333333'>"
        L"<Label name='a'/><VerticalLayout><Label name='b'/><Label/><HorizontalLayout><Label name='c'/></HorizontalLayout>"
        L"</VerticalLayout><Button name='d'/><Text name='e'/><RichEdit/></ListContainerElementUIEx>");
    auto* row = dynamic_cast<CListContainerElementUIEx*>(built);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->GetClass(), L"ListContainerElementUIEx");
    EXPECT_EQ(row->GetInterface(L"ListContainerElementUIEx"), row);
    EXPECT_NE(row->GetInterface(L"ListItem"), nullptr);
    ASSERT_EQ(row->GetNormalColors(), (std::vector<uint32_t>{0xFF111111, 0xFF222222, 0xFF333333}));
    row->Select(false, false);
    const std::vector<DuiLib::CControlUI*> named = row->CollectNamedControls();
    ASSERT_EQ(named.size(), 5u);  // the unnamed label and rich edit are left out
    const uint32_t expected[] = {0xFF111111, 0xFF222222, 0xFF333333, 0xFF111111, 0xFF222222};
    for (size_t i = 0; i < named.size(); ++i)
        EXPECT_EQ(static_cast<DuiLib::CLabelUI*>(named[i])->GetTextColor(), expected[i]) << i;
    delete row;
}

TEST(MenuListControls, AttributeNamesAndColourTexts) {
    struct Case {
        const wchar_t* xml;
        std::vector<uint32_t> normal;
        std::vector<uint32_t> selected;
    };
    const Case cases[] = {
        {L"<ListContainerElementUIEx normal_clr='#FFFF0000'/>", {0xFFFF0000}, {}},
        {L"<ListContainerElementUIEx normal_clr1='FF00FF00' select_clr9='#FF0000FF'/>", {0xFF00FF00}, {0xFF0000FF}},
        // Case-sensitive prefix: the capital goes to the base.
        {L"<ListContainerElementUIEx Normal_clr='#FFFF0000'/>", {}, {}},
        // Blanks skipped, unreadable digits give 0.
        {L"<ListContainerElementUIEx normal_clr='\t #12' select_clr='zz'/>", {0x12}, {0}},
    };
    ProbeMenu callback;
    for (const Case& c : cases) {
        auto* row = dynamic_cast<CListContainerElementUIEx*>(BuildRow(callback, c.xml));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetNormalColors(), c.normal);
        EXPECT_EQ(row->GetSelectColors(), c.selected);
        delete row;
    }
    EXPECT_EQ(CListContainerElementUIEx::ParseColor(L"#FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(CListContainerElementUIEx::ParseColor(nullptr), 0u);
}

TEST(MenuListControls, SelectionKeepsColoursWithoutSelectListAndSwapsTheNoteBackground) {
    ProbeMenu callback;
    auto* row = dynamic_cast<CListContainerElementUIEx*>(BuildRow(callback,
        L"<ListContainerElementUIEx normal_clr='#FFFF0000' auto_set_edit_hover='true'>"
        L"<Label name='a'/><RichEdit name='note'/><RichEdit/></ListContainerElementUIEx>"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->SetsNoteHover());
    row->Select(false, false);
    auto* label = static_cast<DuiLib::CLabelUI*>(row->CollectNamedControls()[0]);
    auto* note = dynamic_cast<DuiLib::CRichEditUI*>(row->CollectNamedControls()[1]);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(label->GetTextColor(), 0xFFFF0000u);
    EXPECT_STREQ(note->GetNormalImage(), L"res='PERSONAL_NOTE_BG.SVG' restype='QPIMGRES'");
    row->Select(true, false);
    EXPECT_EQ(label->GetTextColor(), 0xFFFF0000u);
    EXPECT_STREQ(note->GetNormalImage(), L"res='PERSONAL_NOTE_BG.SVG?hover' restype='QPIMGRES'");
    // Only named rich edits count.
    EXPECT_EQ(row->CollectNamedControls().size(), 2u);
    delete row;
}

TEST(MenuListControls, ControlNamesOfTheBuilderCallback) {
    ProbeMenu menu;
    const struct {
        const wchar_t* name;
        const char* made;
    } cases[] = {
        {L"ListContainerElementUIEx", "row"},
        {L"CustomizeTabButton", "button"},
        {L"ListWithoutAccNotify", "list"},
        {L"UpTailVerticalLayout", nullptr},
        {L"Label", nullptr},
        {L"listcontainerelementuiex", nullptr},
    };
    for (const auto& c : cases) {
        DuiLib::CControlUI* control = menu.CreateControl(c.name);
        std::string made = !control                                          ? ""
                           : dynamic_cast<CListContainerElementUIEx*>(control) ? "row"
                           : dynamic_cast<CCustomizeTabButton*>(control)       ? "button"
                           : dynamic_cast<CListUIWithoutAccNotify*>(control)   ? "list"
                                                                               : "other";
        EXPECT_EQ(made, c.made ? c.made : "") << Cmm::CStringT<char>(std::string(c.name, c.name + wcslen(c.name)).c_str()).c_str();
        delete control;
    }
    CCustomizeTabButton button;
    CListUIWithoutAccNotify list;
    EXPECT_TRUE(button.IsMsgFocusControlWant(WM_KEYDOWN, VK_TAB, 0));
    EXPECT_FALSE(button.IsMsgFocusControlWant(WM_KEYUP, VK_TAB, 0));
    EXPECT_FALSE(button.IsMsgFocusControlWant(WM_KEYDOWN, VK_RETURN, 0));
    EXPECT_TRUE(list.IsMsgFocusControlWant(WM_KEYDOWN, VK_TAB, 0));
    EXPECT_FALSE(list.IsMsgFocusControlWant(WM_CHAR, VK_TAB, 0));
}

// ---- The menu window base --------------------------------------------------

// The module started (its resources serve the layouts).
class MenuWindowBase : public StartedModule {
protected:
    void TearDown() override {
        if (menu.IsWindow()) menu.DestroyWindow();
        StartedModule::TearDown();
    }
    bool Make() {
        menu.Create(nullptr, 100);
        return menu.IsWindow() != FALSE;
    }
    DuiLib::CPaintManagerUI* Pm() { return menu.GetPaintManager(); }
    POINT Centre(const wchar_t* name) {
        const RECT r = Pm()->FindControl(name)->GetPos();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Mouse(UINT message, POINT at) { ::SendMessageW(menu.GetHWND(), message, 0, MAKELPARAM(at.x, at.y)); }
    ProbeMenu menu;
};

TEST_F(MenuWindowBase, StylesPlacementAndActivation) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(menu.GetStyle() & (WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS),
              static_cast<DWORD>(WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS));
    // A tool window (the window edge Windows keeps only with a border).
    EXPECT_NE(menu.GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    EXPECT_EQ(menu.GetExStyle() & WS_EX_NOACTIVATE, 0u);
    menu.ShowAt(POINT{120, 140});
    RECT rect = {};
    menu.CPTUIWinPopupBase::GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.top, 140);
    EXPECT_TRUE(menu.IsWindowVisible());
    EXPECT_EQ(::SendMessageW(menu.GetHWND(), WM_MOUSEACTIVATE, 0, 0), MA_ACTIVATE);
    menu.DestroyWindow();
    // A menu that takes no activation.
    menu.activatable = false;
    ASSERT_TRUE(Make());
    EXPECT_NE(menu.GetExStyle() & WS_EX_NOACTIVATE, 0u);
    EXPECT_EQ(::SendMessageW(menu.GetHWND(), WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
}

TEST_F(MenuWindowBase, HoverSelectsTheRowUnderThePointerOnlyWhenThePointerMoved) {
    ASSERT_TRUE(Make());
    ::SetWindowPos(menu.GetHWND(), nullptr, 0, 0, 190, 300, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    Pm()->UpdateLayout();
    DuiLib::CListUI* list = menu.GetMenuList();
    ASSERT_NE(list, nullptr);
    const POINT second = Centre(L"ele_20_minutes");
    Mouse(WM_MOUSEMOVE, second);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(Count(menu.notes, "itemselect"), 1);
    // The keyboard moves on; the pointer resting at the same place keeps it.
    menu.SelectItem(true);
    EXPECT_EQ(list->GetCurSel(), 2);
    Mouse(WM_MOUSEMOVE, second);
    EXPECT_EQ(list->GetCurSel(), 2);
    Mouse(WM_MOUSEMOVE, POINT{second.x + 1, second.y});
    EXPECT_EQ(list->GetCurSel(), 1);
    menu.SelectItem(false);
    EXPECT_EQ(list->GetCurSel(), 0);
    // A release inside the row after a press elsewhere still clicks; a
    // release outside every row sends nothing.
    menu.notes.clear();
    Mouse(WM_LBUTTONDOWN, second);
    Mouse(WM_LBUTTONUP, second);
    EXPECT_EQ(Count(menu.notes, "listmenuclick"), 1);
    menu.notes.clear();
    Mouse(WM_LBUTTONDOWN, second);
    Mouse(WM_LBUTTONUP, POINT{second.x, 2000});
    EXPECT_EQ(Count(menu.notes, "listmenuclick"), 0);
    menu.notes.clear();
    Pm()->FindControl(L"ele_20_minutes")->SetEnabled(false);
    Mouse(WM_LBUTTONDOWN, second);
    Mouse(WM_LBUTTONUP, second);
    EXPECT_EQ(Count(menu.notes, "listmenuclick"), 0);
}

// Escape closes a list menu that does not handle it itself; the pointer's
// last position outlives the native window, so a reopened menu ignores a
// first move to where the pointer already was.
TEST_F(MenuWindowBase, EscapeClosesAndTheLastPointerPositionOutlivesTheNativeWindow) {
    auto make = [this]() {
        if (!Make()) return false;
        ::SetWindowPos(menu.GetHWND(), nullptr, 0, 0, 190, 300, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        Pm()->UpdateLayout();
        return true;
    };
    ASSERT_TRUE(make());
    menu.ShowAt(POINT{100, 100});
    const POINT second = Centre(L"ele_20_minutes");
    Mouse(WM_MOUSEMOVE, second);
    ASSERT_EQ(menu.GetCurSel(), 1);
    ::SetFocus(menu.GetHWND());
    drivenwnd::Key(menu.GetHWND(), VK_ESCAPE);
    EXPECT_FALSE(menu.IsWindowVisible());
    drivenwnd::Pump();
    EXPECT_FALSE(menu.IsWindow());
    ASSERT_TRUE(make());
    Mouse(WM_MOUSEMOVE, second);
    EXPECT_EQ(menu.GetCurSel(), -1);
    Mouse(WM_MOUSEMOVE, POINT{second.x, second.y + 1});
    EXPECT_EQ(menu.GetCurSel(), 1);
}

// The account-type button: its hot font while hot or pushed, its own
// otherwise; the pointer entering and leaving reaches its window.
TEST(MenuListControls, TheTypeButtonUsesItsHotFontWhileHot) {
    CCustomizeTabButton button;
    button.SetFont(1);
    EXPECT_EQ(button.GetPaintFont(), 1);
    DuiLib::TEventUI enter = {};
    enter.Type = DuiLib::UIEVENT_MOUSEENTER;
    button.DoEvent(enter);
    EXPECT_EQ(button.GetPaintFont(), 1);  // no hot font: its own
    button.SetAttribute(L"hotfont", L"3");
    EXPECT_EQ(button.GetHotFont(), 3);
    EXPECT_EQ(button.GetPaintFont(), 3);
    DuiLib::TEventUI leave = {};
    leave.Type = DuiLib::UIEVENT_MOUSELEAVE;
    button.DoEvent(leave);
    EXPECT_EQ(button.GetPaintFont(), 1);
    button.SetHotFont(-1);
    button.DoEvent(enter);
    EXPECT_EQ(button.GetPaintFont(), 1);
}

TEST_F(MenuWindowBase, ScreenReadersGetTheClientObjectThroughTheProxy) {
    ASSERT_TRUE(Make());
    const int proxies = qAccGetProxyCount();
    EXPECT_EQ(::SendMessageW(menu.GetHWND(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_WINDOW)), 0);
    EXPECT_EQ(menu.GetAccProxy(), nullptr);
    EXPECT_EQ(menu.builds, 0);
    ::SendMessageW(menu.GetHWND(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_NE(menu.GetAccProxy(), nullptr);
    EXPECT_EQ(qAccGetProxyCount(), proxies + 1);
    EXPECT_EQ(menu.builds, 1);
    ::SendMessageW(menu.GetHWND(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_EQ(menu.builds, 1);  // built once while the list is not empty
    EXPECT_EQ(menu.GetItemCount(), 2);
    EXPECT_EQ(menu.GetItem(2), nullptr);
    EXPECT_EQ(menu.GetItem(-1), nullptr);
    EXPECT_EQ(menu.GetHoveredIndex(), -1);
    menu.SetAccFocusItem(1);
    EXPECT_EQ(menu.GetHoveredIndex(), 1);
    menu.SetAccFocusItem(1, 0);  // beyond the window's limit: nothing marked
    EXPECT_EQ(menu.GetHoveredIndex(), -1);
    // The items go with the native window; the proxy with the object.
    menu.DestroyWindow();
    EXPECT_EQ(menu.GetItemCount(), 0);
    RECT empty = menu.GetWindowRect();
    EXPECT_TRUE(::IsRectEmpty(&empty));
}

// ---- The controllers in the started module ---------------------------------

class MenuControllers : public pagetest::SampleMainWindowTest {
protected:
    MenuControllers() { signIn = true; }
    CPTUIControllerBase* Root() { return GetMenuController(); }
    CMainMenuController* MainMenu() { return GetMainMenuController(); }
};

TEST_F(MenuControllers, TheRootMakesItsFourMenusAndNothingElse) {
    ASSERT_NE(Root(), nullptr);
    EXPECT_EQ(Root()->GetId(), 10821);
    const struct {
        int32_t id;
        bool made;
    } cases[] = {{10822, true}, {10823, true}, {10827, true}, {10828, true},
                 {10821, false}, {10824, false}, {10825, false}, {10826, false}, {0, false}, {-1, false}};
    size_t expected = Root()->ChildCount();
    for (const auto& c : cases) {
        const bool existed = Root()->FindChild(c.id) != nullptr;
        CPTUIControllerBase* child = Root()->GetOrCreateChildController(c.id);
        EXPECT_EQ(child != nullptr, c.made) << c.id;
        if (c.made && !existed) ++expected;
        EXPECT_EQ(Root()->ChildCount(), expected) << c.id;
        if (child) {
            EXPECT_EQ(child->GetId(), c.id);
            EXPECT_EQ(child->GetParent(), Root());
            EXPECT_EQ(Root()->GetOrCreateChildController(c.id), child);  // found, not made again
        }
    }
    EXPECT_EQ(Root()->ChildCount(), 4u);
    // The main menu makes its two sub-menus only.
    CMainMenuController* main = MainMenu();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(dynamic_cast<CDndSubMenuController*>(main->GetOrCreateChildController(10824)), nullptr);
    EXPECT_NE(dynamic_cast<CHelpSubMenuController*>(main->GetOrCreateChildController(10826)), nullptr);
    EXPECT_EQ(main->GetOrCreateChildController(10825), nullptr);
    EXPECT_EQ(main->ChildCount(), 2u);
}

TEST_F(MenuControllers, ClosingBeforeOpeningMakesNothingAndAnOpenMenuStaysAsItIs) {
    CloseMainMenu(Root());
    EXPECT_EQ(Root()->FindChild(10823), nullptr);
    EXPECT_EQ(ShowMainMenu(nullptr, Main(), POINT{400, 100}, 0), 0);
    ASSERT_EQ(ShowMainMenu(Root(), Main(), POINT{400, 100}, 0), 1);
    CMainMenuWnd* window = MainMenu()->GetMenuWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsWindow());
    EXPECT_EQ(::GetWindow(window->GetHWND(), GW_OWNER), Main());
    RECT first = {};
    window->CPTUIWinPopupBase::GetWindowRect(&first);
    const int selected = window->GetCurSel();
    const HWND hwnd = window->GetHWND();
    EXPECT_EQ(ShowMainMenu(Root(), Main(), POINT{600, 300}, 1), 1);
    RECT again = {};
    window->CPTUIWinPopupBase::GetWindowRect(&again);
    EXPECT_TRUE(::EqualRect(&first, &again));
    EXPECT_EQ(window->GetCurSel(), selected);
    EXPECT_EQ(window->GetHWND(), hwnd);
    CloseMainMenu(Root());
    drivenwnd::Pump();
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    EXPECT_FALSE(MainMenu()->IsMenuOpen());
    EXPECT_EQ(window->GetItemCount(), 0);
    // The object stays for the next opening.
    EXPECT_EQ(MainMenu()->GetMenuWindow(), window);
    // The home page's menus open under the same root (the bar menu keeps no
    // window without two upcoming meetings, but it was made).
    EXPECT_EQ(ShowNewMeetingMenu(Root(), Main(), POINT{10, 10}), 1);
    EXPECT_EQ(ShowShareMenu(Root(), Main(), POINT{10, 10}), 1);
    EXPECT_EQ(ShowUpcomingBarMenu(Root(), Main(), POINT{10, 10}), 1);
}

// A closed menu's kept window serves the next opening with the same owner
// only; it goes with its owner like an open one.
TEST_F(MenuControllers, AKeptMenuWindowServesTheSameOwnerAndGoesWithIt) {
    ASSERT_EQ(ShowMainMenu(Root(), Main(), POINT{400, 100}, 0), 1);
    CMainMenuWnd* window = MainMenu()->GetMenuWindow();
    const HWND first = window->GetHWND();
    CloseMainMenu(Root());
    drivenwnd::Pump();
    ASSERT_TRUE(window->IsParked());
    ASSERT_EQ(ShowMainMenu(Root(), Main(), POINT{400, 100}, 0), 1);
    EXPECT_EQ(window->GetHWND(), first);
    EXPECT_TRUE(MainMenu()->IsMenuOpen());
    EXPECT_GE(window->GetCurSel(), 0);
    CloseMainMenu(Root());
    drivenwnd::Pump();
    // Another owner: a window of its own.
    ASSERT_EQ(ShowMainMenu(Root(), nullptr, POINT{400, 100}, 0), 1);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_TRUE(MainMenu()->IsMenuOpen());
    EXPECT_EQ(::GetWindow(window->GetHWND(), GW_OWNER), nullptr);
    CloseMainMenu(Root());
    drivenwnd::Pump();
    // Back to the main window, which then goes with the hidden menu.
    ASSERT_EQ(ShowMainMenu(Root(), Main(), POINT{400, 100}, 0), 1);
    const HWND owned = window->GetHWND();
    CloseMainMenu(Root());
    drivenwnd::Pump();
    ASSERT_TRUE(::IsWindow(owned));
    ::DestroyWindow(Main());
    drivenwnd::Pump();
    EXPECT_FALSE(::IsWindow(owned));
    EXPECT_FALSE(window->IsParked());
    EXPECT_EQ(ShowMainMenu(Root(), nullptr, POINT{400, 100}, 0), 1);
    EXPECT_TRUE(MainMenu()->IsMenuOpen());
    CloseMainMenu(Root());
    drivenwnd::Pump();
}

TEST_F(MenuControllers, TheMainWindowDestroyedUnderAnOpenMenuTakesTheMenuWindowAlong) {
    ASSERT_EQ(ShowMainMenu(Root(), Main(), POINT{400, 100}, 0), 1);
    CMainMenuWnd* window = MainMenu()->GetMenuWindow();
    ASSERT_TRUE(window->IsWindow());
    const HWND hwnd = window->GetHWND();
    ::DestroyWindow(Main());
    drivenwnd::Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(window->GetItemCount(), 0);
    EXPECT_FALSE(MainMenu()->IsMenuOpen());
    // Opening again without an owner still works.
    EXPECT_EQ(ShowMainMenu(Root(), nullptr, POINT{400, 100}, 0), 1);
    EXPECT_TRUE(MainMenu()->IsMenuOpen());
    CloseMainMenu(Root());
    drivenwnd::Pump();
}
