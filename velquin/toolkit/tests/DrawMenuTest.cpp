// Owner-drawn menus in real windows: items and their defaults, placement,
// keys and mouse in the modal loop, sub-menus, the order in which the owner
// hears of a choice, auto-close, layered painting, and owners that delete,
// re-show or outlive their menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "ToolkitTestSupport.h"
#include "menu/CDrawMenu.h"
#include "menu/CSafeDrawMenu.h"
#include "strings/ResourceStrings.h"
#include "utils/LayeredWindowPush.h"

// A menu is deleted through its class: through the interface (or the
// sink interfaces) it does not compile.
static_assert(!std::is_destructible<IDrawMenu>::value, "IDrawMenu must not be deleted through");
static_assert(!std::is_destructible<IDrawMenuSink>::value, "sinks are not deleted through their interface");
static_assert(std::is_destructible<CDrawMenu>::value, "a menu is deleted through its class");

namespace {

using tktest::At;
using tktest::OwnerWindow;

class MenuLog {
public:
    void Add(const std::string& entry) { entries.push_back(entry); }
    // The entries that start with one of the prefixes, in order.
    std::vector<std::string> Only(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            for (const char* p : prefixes)
                if (e.rfind(p, 0) == 0) out.push_back(e);
        return out;
    }
    std::vector<std::string> entries;
};

class RecordingSink : public IDrawMenuSink {
public:
    RecordingSink(MenuLog& log, const std::string& tag) : log_(log), tag_(tag) {}
    void OnMenuCommand(int id) override {
        log_.Add(tag_ + ":command:" + std::to_string(id));
        if (onCommand) onCommand(id);
    }
    void OnMenuItemHover(int id) override { log_.Add(tag_ + ":hover:" + std::to_string(id)); }
    void OnMenuItemLeave(int id) override { log_.Add(tag_ + ":leave:" + std::to_string(id)); }
    void OnSubMenuOpening(int id) override { log_.Add(tag_ + ":opening:" + std::to_string(id)); }
    void OnMenuShown() override { log_.Add(tag_ + ":shown"); }
    void OnMenuClosed() override { log_.Add(tag_ + ":closed"); }
    void OnDisabledItemHover(int id, const RECT&) override { log_.Add(tag_ + ":disabled-hover:" + std::to_string(id)); }
    void OnDisabledItemLeave(int id) override { log_.Add(tag_ + ":disabled-leave:" + std::to_string(id)); }
    void OnMenuDestroyed(CDrawMenu*) override { log_.Add(tag_ + ":destroyed"); }
    std::function<void(int)> onCommand;

private:
    MenuLog& log_;
    std::string tag_;
};

// A menu that reports its own command hook too.
class TestMenu : public CDrawMenu {
public:
    TestMenu(MenuLog& log, const std::string& tag) : log_(log), tag_(tag) {}
    void OnItemCommand(int id) override { log_.Add(tag_ + ":item-command:" + std::to_string(id)); }

private:
    MenuLog& log_;
    std::string tag_;
};

constexpr int kPad = 4;
constexpr int kItem = 24;

class DrawMenus : public ::testing::Test {
protected:
    struct Item {
        int id;
        const wchar_t* text;
    };
    // The test skin, 120 pixels wide, then plain items (no icon, kItem high).
    void Prepare(CDrawMenu& menu, IDrawMenuSink* sink, std::initializer_list<Item> items = {}, bool layered = false) {
        menu.Init(owner.hwnd, sink, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
                  MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4),
                  MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MenuSkinImage(), kPad, kPad, kPad, kPad,
                  layered);
        menu.SetFixedWidth(120);
        AddItems(menu, items);
    }
    static void AddItems(CDrawMenu& menu, std::initializer_list<Item> items) {
        for (const Item& item : items) menu.AddItem(item.id, item.text, L"", -1, -1, false, kItem, 0, nullptr, nullptr);
    }
    // Item `id` of `menu` opens `sub` (placement as SetItemSubMenu takes it).
    static void Nest(CDrawMenu& menu, int id, CDrawMenu& sub, int placement) {
        menu.SetItemSubMenu(id, &sub, placement);
        sub.SetParentMenu(&menu);
    }
    // Client point in the middle of item `index` (items kItem high).
    static LPARAM ItemPoint(int index) { return At(kPad + 20, kPad + index * kItem + kItem / 2); }
    static void PostClick(HWND window, int index) {
        ::PostMessageW(window, WM_MOUSEMOVE, 0, ItemPoint(index));
        ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(index));
        ::PostMessageW(window, WM_LBUTTONUP, 0, ItemPoint(index));
    }
    void PostKeys(std::initializer_list<UINT> keys) {
        for (UINT key : keys) ::PostMessageW(owner.hwnd, WM_KEYDOWN, key, 1);
    }
    void ShowModal(CDrawMenu& menu, POINT at = {100, 100}) {
        menu.Show(owner.hwnd, at, false, true, 0, false, false, nullptr);
    }

    tktest::ResourceModuleScope resources;
    OwnerWindow owner;
    MenuLog log;
    RecordingSink sink{log, "A"}, subSink{log, "B"};
};

TEST_F(DrawMenus, ItemsKeepTheirDefaultsAndUnknownIdsAreHarmless) {
    CDrawMenu menu;
    EXPECT_EQ(menu.GetLastItemId(), 0);  // not the item count
    CDrawMenuItem* plain = menu.AddItem(7, L"Plain", L"", -1, 5, false, 30, 11, L"u", L"Ctrl+P");
    EXPECT_FALSE(plain->hasIcon);
    EXPECT_FALSE(plain->showIcon);
    EXPECT_EQ(plain->iconHoverFrame, 5);
    CDrawMenuItem* icon = menu.AddItem(8, L"Icon", L"menu_icon_check.png", 0, -1, false, 22, 0, nullptr, nullptr);
    EXPECT_TRUE(icon->hasIcon && icon->showIcon && icon->drawable);
    EXPECT_EQ(icon->iconHoverFrame, 0);  // -1 takes the icon frame
    CDrawMenuItem* twin = menu.AddItem(7, L"Twin", L"", -1, -1, false, 22, 0, nullptr, nullptr);
    EXPECT_EQ(menu.GetLastItemId(), 7);
    // Per-item operations reach the first item of an id only.
    menu.SetItemChecked(7, true);
    menu.EnableItem(7, false);
    EXPECT_TRUE(plain->checked && plain->disabled);
    EXPECT_FALSE(twin->checked || twin->disabled);
    EXPECT_EQ(menu.GetItemUserText(7), L"u");
    EXPECT_EQ(menu.GetItemUserValue(7), 11);
    // Unknown ids: nothing happens, queries give their defaults.
    menu.SetItemBold(99, true);
    EXPECT_TRUE(menu.IsItemEnabled(99));
    EXPECT_FALSE(menu.IsItemChecked(99));
    EXPECT_EQ(menu.GetItemUserValue(99), 0);
    EXPECT_TRUE(menu.GetItemUserText(99).IsEmpty());
    EXPECT_EQ(menu.FindItem(99), nullptr);
    menu.SetItemTextColors(8, 1, 2, 3);
    EXPECT_TRUE(icon->customColours);
    RECT r;
    menu.GetMenuRect(&r);
    EXPECT_EQ(r.bottom, 30 + 22 + 22);  // no paddings before Init
}

TEST_F(DrawMenus, SubMenuPlacementChangesEvenWithoutTheItemAndRemovingLeavesTheSubMenuOpen) {
    CDrawMenu menu, sub;
    Prepare(menu, &sink, {{1, L"More"}, {2, L"Last"}});
    Prepare(sub, &subSink, {{10, L"Inner"}});
    Nest(menu, 1, sub, 1);
    menu.Show(owner.hwnd, {100, 100}, false, false, 0, false, false, nullptr);
    // Entering the item opens its sub-menu below it (placement 1, no loop).
    ::SendMessageW(menu.m_hWnd, WM_MOUSEMOVE, 0, ItemPoint(0));
    ASSERT_TRUE(sub.IsVisible());
    RECT subRect;
    ::GetWindowRect(sub.m_hWnd, &subRect);
    EXPECT_EQ(subRect.left, 100 + kPad);
    EXPECT_EQ(subRect.top, 100 + kPad + kItem);
    menu.RemoveItem(1);
    EXPECT_TRUE(sub.IsVisible());
    menu.SetItemSubMenu(42, nullptr, 0);  // no such item: only the placement changes
    sub.Close();
    menu.Close();
    EXPECT_EQ(log.Only({"A:opening"}), std::vector<std::string>{"A:opening:1"});
}

TEST(DrawMenuPlacement, EdgesPopUpPopLeftAndSubMenuFlip) {
    const RECT area = {0, 0, 1000, 800};
    struct Case {
        const char* name;
        POINT point;
        bool popLeft, popUp;
        int parentWidth;
        POINT expected;
    } cases[] = {
        {"fits", {100, 100}, false, false, -1, {100, 100}},
        {"right edge", {950, 100}, false, false, -1, {800, 100}},
        {"bottom edge", {100, 750}, false, false, -1, {100, 500}},
        {"pop-up", {100, 500}, false, true, -1, {100, 200}},
        {"pop-up at top", {100, 100}, false, true, -1, {100, 0}},
        {"pop-up below area", {100, 900}, false, true, -1, {100, 500}},
        {"pop-left", {500, 100}, true, false, -1, {300, 100}},
        {"pop-left at left", {100, 100}, true, false, -1, {0, 100}},
        {"pop-left right of area", {1100, 100}, true, false, -1, {800, 100}},
        {"left of area", {-50, 100}, false, false, -1, {0, 100}},
        {"above area", {100, -20}, false, false, -1, {100, 0}},
        {"sub-menu flips left", {950, 100}, false, false, 150, {950 - 150 - 200 + 36, 100}},
        {"sub-menu fits", {500, 100}, false, false, 150, {500, 100}},
    };
    for (const Case& c : cases) {
        POINT at = PlaceDrawMenu(c.point, {200, 300}, area, c.popLeft, c.popUp, c.parentWidth);
        EXPECT_EQ(at.x, c.expected.x) << c.name;
        EXPECT_EQ(at.y, c.expected.y) << c.name;
    }
}

TEST_F(DrawMenus, AMenuPastTheScreensCornerEndsAtItsEdges) {
    CDrawMenu menu;
    Prepare(menu, &sink);
    for (int i = 0; i < 3; ++i) menu.AddItem(i + 1, L"Item", L"", -1, -1, false, kItem, 0, nullptr, nullptr);
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    menu.Show(owner.hwnd, {cx - 10, cy - 10}, false, false, 0, false, false, nullptr);
    RECT r;
    ::GetWindowRect(menu.m_hWnd, &r);
    EXPECT_EQ(r.right, cx);
    EXPECT_EQ(r.bottom, cy);
    EXPECT_EQ(r.right - r.left, 120 + 2 * kPad);
    EXPECT_EQ(r.bottom - r.top, 3 * kItem + 2 * kPad);
    EXPECT_TRUE(::GetWindowLongW(menu.m_hWnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    EXPECT_EQ(::GetWindow(menu.m_hWnd, GW_OWNER), owner.hwnd);
    menu.Destroy();
}

TEST_F(DrawMenus, ArrowKeysWrapAndSkipWhatCannotBeChosen) {
    TestMenu menu(log, "A");
    Prepare(menu, &sink, {{1, L"Header"}, {2, L"First"}});
    menu.AddItem(3, L"", L"", -1, -1, true, 9, 0, nullptr, nullptr);
    AddItems(menu, {{4, L"Off"}, {5, L"Last"}});
    menu.SetItemHeader(1, true);
    menu.EnableItem(4, false);

    struct Case {
        std::vector<UINT> keys;
        int chosen;
    } cases[] = {
        {{VK_DOWN}, 2},                  // nothing hovered: the first selectable item
        {{VK_UP}, 5},                    // nothing hovered: the last selectable item
        {{VK_DOWN, VK_DOWN}, 5},         // the separator, header and disabled item are skipped
        {{VK_DOWN, VK_DOWN, VK_DOWN}, 2},  // past the end: round to the first
        {{VK_UP, VK_UP, VK_UP}, 5},      // past the start: round to the last
    };
    for (const Case& c : cases) {
        log.entries.clear();
        for (UINT key : c.keys) ::PostMessageW(owner.hwnd, WM_KEYDOWN, key, 1);
        PostKeys({VK_RETURN});
        ShowModal(menu);
        EXPECT_EQ(log.Only({"A:command", "A:item-command"}),
                  (std::vector<std::string>{"A:command:" + std::to_string(c.chosen),
                                            "A:item-command:" + std::to_string(c.chosen)}));
        EXPECT_FALSE(menu.IsVisible());
    }
    // One selectable item, hovered: Up and Down change nothing.
    CDrawMenu single;
    Prepare(single, &sink, {{9, L"Only"}});
    single.Show(owner.hwnd, {100, 100}, false, false, 0, false, false, nullptr);
    single.OnArrowKey(VK_DOWN);
    EXPECT_TRUE(single.FindItem(9)->hovered);
    single.OnArrowKey(VK_DOWN);
    single.OnArrowKey(VK_UP);
    EXPECT_EQ(single.GetHoveredIndex(), 0);
    single.Destroy();
}

TEST_F(DrawMenus, EnterOnASubMenuItemOrOnNothingClosesTheMenu) {
    CDrawMenu menu, sub;
    Prepare(menu, &sink, {{1, L"More"}});
    Prepare(sub, &subSink, {{10, L"Inner"}});
    menu.SetItemSubMenu(1, &sub, 0);
    PostKeys({VK_DOWN, VK_RETURN});
    ShowModal(menu);
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_TRUE(log.Only({"A:command"}).empty());
    EXPECT_EQ(log.Only({"A:closed"}).size(), 1u);
    log.entries.clear();
    PostKeys({VK_RETURN});
    ShowModal(menu);
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_TRUE(log.Only({"A:command"}).empty());
}

TEST_F(DrawMenus, AChoiceInASubMenuReachesTheOwnerBeforeAnyMenuCloses) {
    TestMenu menu(log, "A"), sub(log, "B");
    Prepare(menu, &sink, {{1, L"Share"}, {2, L"Plain"}});
    Prepare(sub, &subSink, {{10, L"Screen"}, {11, L"Window"}});
    Nest(menu, 1, sub, 0);
    // Inside the menu's loop: the pointer enters item 1, whose sub-menu opens
    // with a loop of its own; inside that one, item 11 is clicked.
    owner.Later([&] {
        ::PostMessageW(menu.m_hWnd, WM_MOUSEMOVE, 0, ItemPoint(0));
        owner.Later([&] { PostClick(sub.m_hWnd, 1); });
    });
    ShowModal(menu);
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_FALSE(sub.IsVisible());
    EXPECT_EQ(log.Only({"A:opening", "B:command", "A:command", "A:item", "B:item", "A:closed", "B:closed",
                        "A:destroyed", "B:destroyed"}),
              (std::vector<std::string>{"A:opening:1", "B:command:11", "B:item-command:11", "B:closed",
                                        "B:destroyed", "A:closed", "A:destroyed"}));
}

TEST_F(DrawMenus, RightOpensASubMenuWithItsFirstItemSelectedAndLeftClosesIt) {
    CDrawMenu menu, sub;
    Prepare(menu, &sink, {{1, L"More"}});
    Prepare(sub, &subSink, {{10, L"Inner"}, {11, L"Second"}});
    Nest(menu, 1, sub, 0);
    // Down, Right (the sub-menu's loop starts with its first item selected),
    // Down, Enter: item 11. Then Down, Right, Left, Escape leaves nothing chosen.
    PostKeys({VK_DOWN, VK_RIGHT});
    owner.Later([&] {
        EXPECT_EQ(sub.GetHoveredIndex(), 0);
        PostKeys({VK_DOWN, VK_RETURN});
    });
    ShowModal(menu);
    EXPECT_EQ(log.Only({"B:command"}), std::vector<std::string>{"B:command:11"});
    log.entries.clear();
    PostKeys({VK_DOWN, VK_RIGHT});
    owner.Later([&] {
        EXPECT_TRUE(sub.IsVisible());
        PostKeys({VK_LEFT});
        owner.Later([&] {
            EXPECT_FALSE(sub.IsVisible());
            EXPECT_TRUE(menu.IsVisible());
            PostKeys({VK_ESCAPE});
        });
    });
    ShowModal(menu);
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_TRUE(log.Only({"A:command", "B:command"}).empty());
}

TEST_F(DrawMenus, DisabledItemsThatReportHoverAreToldOnEveryMove) {
    CDrawMenu menu;
    Prepare(menu, &sink, {{1, L"Off"}, {2, L"On"}});
    menu.EnableItem(1, false);
    menu.SetItemReportDisabledHover(1, true);
    menu.Show(owner.hwnd, {100, 100}, false, false, 0, false, false, nullptr);
    ::SendMessageW(menu.m_hWnd, WM_MOUSEMOVE, 0, ItemPoint(0));
    ::SendMessageW(menu.m_hWnd, WM_MOUSEMOVE, 0, At(kPad + 30, kPad + 5));
    ::SendMessageW(menu.m_hWnd, WM_MOUSEMOVE, 0, ItemPoint(1));
    EXPECT_EQ(log.Only({"A:disabled", "A:hover"}),
              (std::vector<std::string>{"A:disabled-hover:1", "A:disabled-hover:1", "A:disabled-leave:1",
                                        "A:hover:2"}));
    EXPECT_FALSE(menu.FindItem(1)->hovered);
    // A click on the disabled item chooses nothing.
    ::SendMessageW(menu.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(0));
    ::SendMessageW(menu.m_hWnd, WM_LBUTTONUP, 0, ItemPoint(0));
    EXPECT_TRUE(menu.IsVisible());
    EXPECT_TRUE(log.Only({"A:command"}).empty());
    menu.Destroy();
}

TEST_F(DrawMenus, APressOutsideFollowedByAReleaseInsideChoosesNothing) {
    CDrawMenu menu;
    Prepare(menu, &sink, {{1, L"One"}});
    owner.Later([&] {
        ::PostMessageW(owner.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
        ::PostMessageW(menu.m_hWnd, WM_LBUTTONUP, 0, ItemPoint(0));
    });
    ShowModal(menu);  // the press outside ends the loop and closes the chain
    tktest::Pump();
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_TRUE(log.Only({"A:command"}).empty());
}

TEST_F(DrawMenus, AutoCloseWaitsWhileThePointerIsOverTheMenu) {
    CDrawMenu menu;
    Prepare(menu, &sink, {{1, L"One"}});
    ASSERT_TRUE(tktest::MovePointerTo(0, 0));
    menu.Show(owner.hwnd, {100, 100}, false, false, 80, false, false, nullptr);
    tktest::PumpFor(250);
    EXPECT_FALSE(menu.IsVisible());

    ASSERT_TRUE(tktest::MovePointerTo(100 + kPad + 20, 100 + kPad + 10));
    menu.Show(owner.hwnd, {100, 100}, false, false, 80, false, false, nullptr);
    ::SendMessageW(menu.m_hWnd, WM_MOUSEMOVE, 0, ItemPoint(0));
    tktest::PumpFor(250);
    EXPECT_TRUE(menu.IsVisible());
    // Leaving starts the whole delay again.
    ::SendMessageW(menu.m_hWnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(menu.IsVisible());
    tktest::PumpFor(250);
    EXPECT_FALSE(menu.IsVisible());
    ::SetCursorPos(0, 0);
}

TEST_F(DrawMenus, AQuitMessageDuringAModalMenuClosesItAndKeepsItsExitCode) {
    CDrawMenu menu;
    Prepare(menu, &sink, {{1, L"One"}});
    owner.Later([] { ::PostQuitMessage(37); });
    ShowModal(menu);
    MSG msg;
    int quitCode = -1;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quitCode = static_cast<int>(msg.wParam);
            break;
        }
        ::DispatchMessageW(&msg);
    }
    EXPECT_EQ(quitCode, 37);
    EXPECT_FALSE(menu.IsVisible());
}

TEST_F(DrawMenus, ASinkThatDeletesOrReshowsItsMenuInsideTheCommand) {
    auto* menu = new CDrawMenu();
    Prepare(*menu, &sink, {{1, L"One"}});
    sink.onCommand = [&](int) {
        menu->Destroy();
        delete menu;
        menu = nullptr;
    };
    owner.Later([&] { PostClick(menu->m_hWnd, 0); });
    ShowModal(*menu);  // returns although the menu is gone
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(log.Only({"A:command"}), std::vector<std::string>{"A:command:1"});

    CDrawMenu again;
    Prepare(again, &sink, {{1, L"One"}});
    int shows = 0;
    sink.onCommand = [&](int) {
        if (++shows == 1) again.Show(owner.hwnd, {200, 200}, false, false, 0, false, false, nullptr);
    };
    owner.Later([&] { PostClick(again.m_hWnd, 0); });
    ShowModal(again);
    EXPECT_TRUE(again.IsVisible());  // the new showing stays
    RECT r;
    ::GetWindowRect(again.m_hWnd, &r);
    EXPECT_EQ(r.left, 200);
    again.Destroy();
}

// Closing hides the window and keeps it for the next showing (the sink
// hears of each close once); a close the menu posted for an earlier showing
// leaves a later one open; Destroy lets the window go.
TEST_F(DrawMenus, AClosedMenuKeepsItsWindowForTheNextShowing) {
    CDrawMenu menu;
    Prepare(menu, &sink, {{1, L"One"}});
    menu.Show(owner.hwnd, {100, 100}, false, false, 0, false, false, nullptr);
    const HWND window = menu.m_hWnd;
    ASSERT_TRUE(menu.IsVisible());
    ::SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);  // posts the close of this showing
    menu.Close();
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_EQ(log.Only({"A:closed", "A:destroyed"}), (std::vector<std::string>{"A:closed", "A:destroyed"}));
    menu.Show(owner.hwnd, {120, 120}, false, false, 0, false, false, nullptr);
    EXPECT_EQ(menu.m_hWnd, window);
    tktest::Pump();
    EXPECT_TRUE(menu.IsVisible()) << "the earlier showing's close is left alone";
    ::SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
    tktest::Pump();
    EXPECT_FALSE(menu.IsVisible());
    menu.Close();  // closed already: nothing more to tell
    EXPECT_EQ(log.Only({"A:closed"}).size(), 2u);
    menu.Destroy();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(log.Only({"A:closed"}).size(), 2u);
}

TEST_F(DrawMenus, TheOwnerDestroyedDuringAModalMenuEndsIt) {
    OwnerWindow other;
    CDrawMenu menu;
    menu.Init(other.hwnd, &sink, MenuSkinImage(), MenuSkinImage(), MenuSkinImage(), MenuSkinImage(),
              MenuSkinImage(), 0, 0, 0, 0, false);
    AddItems(menu, {{1, L"One"}});
    other.Later([&] { ::DestroyWindow(other.hwnd); });
    menu.Show(other.hwnd, {100, 100}, false, true, 0, false, false, nullptr);
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_EQ(log.Only({"A:closed"}).size(), 1u);
}

TEST_F(DrawMenus, AMenuDeletedWithoutDestroyLetsGoOfItsOwnerAndSinks) {
    auto* menu = new CDrawMenu();
    Prepare(*menu, &sink, {{1, L"One"}});
    menu->Show(owner.hwnd, {100, 100}, false, false, 0, false, false, nullptr);
    const HWND window = menu->m_hWnd;
    ASSERT_TRUE(::IsWindow(window));
    delete menu;
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(log.Only({"A:closed", "A:destroyed"}).empty());
    // The owner's keys and deactivation reach nobody any more.
    ::SendMessageW(owner.hwnd, WM_KEYDOWN, VK_DOWN, 1);
    ::SendMessageW(owner.hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(GetDrawMenuRegistry().count(menu), 0u);
}

TEST_F(DrawMenus, TheWatchedOwnerPassesKeysToTheMenuAndDeactivationClosesIt) {
    CDrawMenu menu;
    Prepare(menu, &sink, {{1, L"One"}, {2, L"Two"}});
    menu.Show(owner.hwnd, {100, 100}, false, false, 0, false, false, nullptr);
    owner.messages.clear();
    ::SendMessageW(owner.hwnd, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(menu.GetHoveredIndex(), 0);
    ::SendMessageW(owner.hwnd, WM_KEYDOWN, 'X', 1);  // not the menu's: the owner sees it
    EXPECT_EQ(owner.messages, std::vector<UINT>{WM_KEYDOWN});
    ::SendMessageW(owner.hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_EQ(log.Only({"A:closed"}).size(), 1u);
}

TEST_F(DrawMenus, ALayeredMenuPushesItsBitmapAndRepaintsOnHover) {
    std::vector<std::vector<uint32_t>> pushes;
    SIZE pushed = {0, 0};
    SetLayeredPushObserver([&](const LayeredPush& push) {
        pushes.emplace_back(push.pixels, push.pixels + push.size.cx * push.size.cy);
        pushed = push.size;
    });
    CDrawMenu menu;
    Prepare(menu, &sink, {{1, L"One"}, {2, L"Two"}}, true);
    menu.Show(owner.hwnd, {100, 100}, false, false, 0, false, false, nullptr);
    ASSERT_FALSE(pushes.empty());
    EXPECT_EQ(pushed.cx, 120 + 2 * kPad);
    EXPECT_EQ(pushed.cy, 2 * kItem + 2 * kPad);
    auto pixel = [&](int x, int y) { return pushes.back()[y * pushed.cx + x]; };
    const int x = pushed.cx - kPad - 3, y = kPad + kItem / 2;  // right of the text
    EXPECT_EQ(pixel(x, y), 0xFFFFFFFFu);  // the white panel
    EXPECT_EQ(pixel(0, 0) >> 24, 0xFFu);
    const size_t before = pushes.size();
    ::SendMessageW(menu.m_hWnd, WM_MOUSEMOVE, 0, ItemPoint(0));
    ASSERT_EQ(pushes.size(), before + 1);  // one new bitmap for the hover change
    EXPECT_EQ(pixel(x, y), 0xFF0E71EBu);   // the hover band
    EXPECT_EQ(pixel(x, y + kItem), 0xFFFFFFFFu);
    ::SendMessageW(menu.m_hWnd, WM_MOUSEMOVE, 0, At(x, y + 1));
    EXPECT_EQ(pushes.size(), before + 1);  // no change, no new bitmap
    SetLayeredPushObserver(nullptr);
    menu.Destroy();
}

// A menu without a fixed width is as wide as its widest item needs (the
// text as the UI font sets it, and the margins), and every item's text is
// drawn in its row: never a sliver with no words.
TEST_F(DrawMenus, AMenuIsAsWideAsItsWidestTextAndDrawsEveryText) {
    std::vector<uint32_t> pixels;
    SIZE pushed = {0, 0};
    SetLayeredPushObserver([&](const LayeredPush& push) {
        pixels.assign(push.pixels, push.pixels + push.size.cx * push.size.cy);
        pushed = push.size;
    });
    const std::vector<std::wstring> texts = {L"Copy text", L"Reply in thread", L"Mark as unread", L"Delete"};
    CDrawMenu menu;
    Prepare(menu, &sink, {}, true);
    menu.SetFixedWidth(0);
    menu.SetLeftMargin(10);
    menu.SetRightMargin(10);
    menu.SetTextColors(RGB(0, 0, 0), RGB(255, 255, 255));
    for (size_t i = 0; i < texts.size(); ++i)
        menu.AddItem(static_cast<int>(i + 1), texts[i].c_str(), L"", -1, -1, false, kItem, 0, nullptr, nullptr);
    menu.Show(owner.hwnd, {100, 100}, false, false, 0, false, false, nullptr);
    ASSERT_TRUE(::IsWindow(menu.m_hWnd));
    // The texts' extents as GDI sets them in the UI face at 12 pixels.
    HDC dc = ::GetDC(nullptr);
    HFONT font = ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                               GetDefaultUIFontFace().c_str());
    HGDIOBJ old = ::SelectObject(dc, font);
    int widest = 0;
    for (const auto& text : texts) {
        SIZE extent = {};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        widest = std::max<int>(widest, extent.cx);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, dc);
    ASSERT_GT(widest, 40);
    RECT window = {};
    ::GetWindowRect(menu.m_hWnd, &window);
    EXPECT_GE(window.right - window.left, widest + 20 + 2 * kPad);
    EXPECT_LE(window.right - window.left, widest * 3 / 2 + 20 + 2 * kPad) << "not far wider than its text";
    EXPECT_EQ(window.bottom - window.top, static_cast<int>(texts.size()) * kItem + 2 * kPad);
    // Ink in every row, from the left margin on.
    ASSERT_EQ(pushed.cx, window.right - window.left);
    for (size_t i = 0; i < texts.size(); ++i) {
        int ink = 0, right = 0;
        for (int y = kPad + static_cast<int>(i) * kItem + 3; y < kPad + static_cast<int>(i + 1) * kItem - 3; ++y) {
            for (int x = kPad; x < pushed.cx - kPad; ++x) {
                const uint32_t p = pixels[y * pushed.cx + x];
                if (((p >> 8) & 0xFF) < 0x80) {
                    ++ink;
                    right = std::max(right, x);
                }
            }
        }
        EXPECT_GT(ink, 20) << i;
        EXPECT_LT(right, pushed.cx - kPad - 2) << i << ": the text ends inside the menu";
    }
    SetLayeredPushObserver(nullptr);
    menu.Destroy();
}

TEST_F(DrawMenus, InHighContrastItemsAndSeparatorsTakeTheSystemColours) {
    std::vector<uint32_t> last;
    SIZE pushed = {0, 0};
    SetLayeredPushObserver([&](const LayeredPush& push) {
        last.assign(push.pixels, push.pixels + push.size.cx * push.size.cy);
        pushed = push.size;
    });
    DuiLib::CHighContrastStateProvider::ForceHighContrast(1);
    auto opaque = [](int role) { return 0xFF000000u | (DuiLib::HighContrastGetColor(role) & 0xFFFFFFu); };
    CDrawMenu menu;
    constexpr int kSeparator = 9;
    Prepare(menu, &sink, {{1, L"One"}}, true);
    menu.AddItem(2, L"", L"", -1, -1, true, kSeparator, 0, nullptr, nullptr);
    AddItems(menu, {{3, L"Three"}});
    menu.Show(owner.hwnd, {100, 100}, false, false, 0, false, false, nullptr);
    ASSERT_FALSE(last.empty());
    auto pixel = [&](int x, int y) { return last[y * pushed.cx + x]; };
    const int x = pushed.cx - kPad - 3;  // right of the texts
    const int first = kPad + kItem / 2, separator = kPad + kItem + kSeparator / 2, third = kPad + kItem + kSeparator + kItem / 2;
    EXPECT_EQ(pixel(x, first), opaque(2));
    EXPECT_EQ(pixel(x, separator), opaque(5));  // a 2-pixel line across the separator
    EXPECT_EQ(pixel(x, third), opaque(2));
    ::SendMessageW(menu.m_hWnd, WM_MOUSEMOVE, 0, ItemPoint(0));
    EXPECT_EQ(pixel(x, first), opaque(6));  // the hovered item
    EXPECT_EQ(pixel(x, third), opaque(2));
    DuiLib::CHighContrastStateProvider::ForceHighContrast(-1);
    SetLayeredPushObserver(nullptr);
    menu.Destroy();
}

}  // namespace

TEST_F(DrawMenus, ASafeModalMenuOpensFromTheOwnersLoopAndThenLeavesTheOwnerAlone) {
    CSafeDrawMenu menu;
    Prepare(menu, &sink, {{1, L"First"}, {2, L"Second"}});
    // Asked from inside a handler: it returns before the menu shows.
    menu.Show(owner.hwnd, {300, 300}, false, true, 0, false, false, nullptr);
    menu.Show(owner.hwnd, {120, 120}, false, true, 0, false, false, nullptr);  // the later request wins
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_EQ(menu.GetPendingOwner(), owner.hwnd);
    EXPECT_TRUE(log.entries.empty());
    RECT shownAt = {};
    owner.Later([&] { ::GetWindowRect(menu.m_hWnd, &shownAt); });
    PostKeys({VK_DOWN, VK_DOWN, VK_RETURN});
    owner.messages.clear();
    tktest::Pump();
    EXPECT_EQ(log.Only({"A:shown"}).size(), 1u);  // one show for the two requests
    EXPECT_EQ(log.Only({"A:command"}), (std::vector<std::string>{"A:command:2"}));
    EXPECT_EQ(shownAt.left, 120);
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_EQ(menu.GetPendingOwner(), nullptr);
    // The second request's message came after the menu had closed: the
    // owner's own procedure had it, as it has its messages again now.
    EXPECT_EQ(std::count(owner.messages.begin(), owner.messages.end(), WM_DRAWMENU_STARTMODAL), 1);
    ::PostMessageW(owner.hwnd, WM_DRAWMENU_STARTMODAL, 0, 0);
    tktest::Pump();
    EXPECT_EQ(std::count(owner.messages.begin(), owner.messages.end(), WM_DRAWMENU_STARTMODAL), 2);
    EXPECT_EQ(log.Only({"A:shown"}).size(), 1u);

    // Without the modal flag it is CDrawMenu's show and watches nothing more.
    menu.Show(owner.hwnd, {100, 100}, false, false, 0, false, false, nullptr);
    EXPECT_TRUE(menu.IsVisible());
    EXPECT_EQ(menu.GetPendingOwner(), nullptr);
    menu.Close();
    menu.Destroy();
}
