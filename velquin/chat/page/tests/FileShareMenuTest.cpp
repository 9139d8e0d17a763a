// The menu of a shared file over the main window: the conversations it went
// to, its title and height by their number, opening one, asking to remove the
// file from one, and closing when it loses the focus.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmTime.h"
#include "Cmm/IHVUIProvider.h"
#include "chat/page/CFileShareChannelItem.h"
#include "chat/page/CFileShareChannelMenu.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "MainWindowFixture.h"
#include "core/tests/DrivenWindows.h"
#include "dialogs/CSimpleMessageDialog.h"
#include "entry/ModuleEntry.h"
#include "host/HostApp.h"
#include "host/HostEnvironment.h"
#include "strings/ResourceStrings.h"
#include "ptui/DialogCommands.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
const wchar_t kChen[] = L"chen.wei@chat.kovrano.test";
const wchar_t kDana[] = L"dana.kim@chat.kovrano.test";
const wchar_t kMine[] = L"file-launch-01";    // shared by the user
const wchar_t kChens[] = L"file-launch-02";   // shared by Chen
const wchar_t kLaunch[] = L"group-launch@conference.kovrano.test";  // where both were shared first

class FileShareMenu : public pagetest::SampleMainWindowTest {
protected:
    FileShareMenu() { chatTab = false; }
    void SetUp() override {
        SampleMainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ::SetForegroundWindow(Main());
    }
    void TearDown() override {
        if (CFileShareChannelMenu* menu = CFileShareChannelMenu::Instance())
            if (menu->IsWindow()) menu->DestroyWindow();
        SampleMainWindowTest::TearDown();
        drivenwnd::Pump();
    }
    // The file is shared in these sessions too (after the Launch group).
    void ShareTo(const wchar_t* fileId, const std::vector<Text>& sessions) {
        for (const Text& id : sessions) env.App().FileObjects().AddFileShare(fileId, id, 1700000000000);
    }
    static int Height(HWND window) {
        RECT r = {};
        ::GetWindowRect(window, &r);
        return r.bottom - r.top;
    }
    Text Title() { return Text(Menu().GetTitle()->GetText().GetData()); }
    static Text NameOf(const wchar_t* sessionId) {
        Text name;
        GetChatSessionService()->GetSessionDisplayName(name, sessionId, 0);
        return name;
    }

    // The module's menu (the module starts in SetUp).
    CFileShareChannelMenu& Menu() { return *CFileShareChannelMenu::Instance(); }
};

TEST_F(FileShareMenu, TitleSeparatorAndHeightFollowTheNumberOfConversations) {
    struct Case {
        int rows;
        Text title;
        int height;
    };
    Text five;
    five.Format(LoadResString(20251).GetString(), 5);
    const Case cases[] = {{0, LoadResString(20263), 66}, {1, LoadResString(20261), 106}, {5, five, 226}};
    for (const Case& c : cases) {
        Menu().CreateMenuWindow(Main(), 0);
        ASSERT_TRUE(Menu().IsWindow());
        for (int i = 0; i < c.rows; ++i) {
            Text name;
            name.Format(L"Conversation %d", i);
            Menu().AddRow(name, kBen, true);
        }
        Menu().SetFile(kMine, true);
        Menu().UpdateTitle();
        const POINT at = {400, 300};
        Menu().Position(at, 0);
        EXPECT_EQ(Title(), c.title) << c.rows;
        EXPECT_EQ(Menu().GetSeparator()->IsVisible(), c.rows > 0) << c.rows;
        EXPECT_EQ(Height(Menu().GetHWND()), c.height) << c.rows;
        RECT r = {};
        ::GetWindowRect(Menu().GetHWND(), &r);
        EXPECT_EQ(r.top, at.y) << c.rows;
        EXPECT_LE(std::abs((r.left + r.right) / 2 - at.x), 1) << c.rows;
        EXPECT_TRUE(::IsWindowVisible(Menu().GetHWND()));
        Menu().DestroyWindow();
        EXPECT_TRUE(Menu().Rows().empty());
        EXPECT_TRUE(Menu().GetFileId().IsEmpty());
    }
}

// The user's file lists every named conversation it went to, each once and
// in order of id, all removable. Another's file lists its groups and, where
// it was sent to the user directly, its owner; a one-to-one chat it merely
// passed through is left out, and the owner's chat is not removable.
TEST_F(FileShareMenu, AFileListsItsNamedConversationsRemovableWhereTheUserMayTakeItOut) {
    const wchar_t kMe[] = L"ada.lind@chat.kovrano.test";
    struct Case {
        const wchar_t* file;
        bool owned;
        std::vector<Text> sharedTo;  // after the Launch group
        std::vector<Text> listed;
        std::vector<int> removable;  // -1: as the user's rights in the group say
    } cases[] = {
        {kMine, true, {kBen, L"", kChen, kLaunch}, {kBen, kChen, kLaunch}, {1, 1, 1}},
        {kChens, false, {kBen, L"", kMe}, {kChen, kLaunch}, {0, -1}},
    };
    for (const Case& c : cases) {
        ShareTo(c.file, c.sharedTo);
        Menu().ShowForFile(Main(), c.file, POINT{300, 200}, 0);
        ASSERT_TRUE(Menu().IsWindow());
        std::vector<Text> listed;
        for (CFileShareChannelItem* row : Menu().Rows()) listed.push_back(row->GetSessionId());
        ASSERT_EQ(listed, c.listed) << c.owned;
        for (size_t i = 0; i < listed.size(); ++i)
            if (c.removable[i] >= 0)
                EXPECT_EQ(Menu().Rows()[i]->GetRemoveButton()->IsVisible(), c.removable[i] == 1) << c.owned << i;
        ASSERT_FALSE(Menu().Rows().empty());
        EXPECT_EQ(Text(Menu().Rows()[0]->GetNameLabel()->GetText().GetData()), NameOf(c.listed[0].c_str()));
        EXPECT_EQ(Menu().GetFileId(), Text(c.file));
        EXPECT_EQ(Menu().IsUserFileOwner(), c.owned);
        Menu().DestroyWindow();
    }
}

// On another's file a conversation is removable exactly where the user may
// manage it, special group or not.
TEST_F(FileShareMenu, AnothersFileIsRemovableWhereTheUserManagesTheConversation) {
    const Text me = L"ada.lind@chat.kovrano.test";
    struct Case {
        bool admin;
        int special;
    };
    for (const Case& c : {Case{true, 0}, Case{true, 1}, Case{false, 0}, Case{false, 1}}) {
        for (auto& group : env.App().EditData().groups) {
            if (group.id != kLaunch) continue;
            group.ownerJid = kChen;
            group.admins = c.admin ? std::vector<Text>{kChen, me} : std::vector<Text>{kChen};
            group.special = c.special;
        }
        Menu().ShowForFile(Main(), kChens, POINT{300, 200}, 0);
        ASSERT_TRUE(Menu().IsWindow());
        ASSERT_FALSE(Menu().Rows().empty());
        ASSERT_EQ(Menu().Rows()[0]->GetSessionId(), Text(kLaunch));
        EXPECT_EQ(Menu().Rows()[0]->GetRemoveButton()->IsVisible(), c.admin) << c.admin << c.special;
        Menu().DestroyWindow();
    }
}

TEST_F(FileShareMenu, AClickedConversationOpensAndTheMenuCloses) {
    ShareTo(kMine, {kBen, kDana});
    Menu().ShowForFile(Main(), kMine, POINT{300, 200}, 0);
    ASSERT_EQ(Menu().Rows().size(), 3u);  // Ben, Dana, Launch
    const HWND hwnd = Menu().GetHWND();
    drivenwnd::LayOut(hwnd, Menu().GetPaintManager());
    drivenwnd::Click(hwnd, Menu().Rows()[1]->GetNameLabel());
    EXPECT_EQ(GetChatUIManagerImpl()->GetCurrentSessionId(), Text(kDana));
    drivenwnd::Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(FileShareMenu, RemoveAsksForConfirmationOnceTheClickIsOver) {
    ShareTo(kMine, {kBen, kDana});
    Menu().ShowForFile(Main(), kMine, POINT{300, 200}, 0);
    ASSERT_EQ(Menu().Rows().size(), 3u);
    drivenwnd::LayOut(Menu().GetHWND(), Menu().GetPaintManager());
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    drivenwnd::Click(Menu().GetHWND(), Menu().Rows()[0]->GetRemoveButton());
    EXPECT_TRUE(container.GetSimpleDialog() == nullptr || !::IsWindowVisible(container.GetSimpleDialog()->GetHWND()));
    drivenwnd::Pump();
    CSimpleMessageDialog* confirm = container.GetSimpleDialog();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(::IsWindowVisible(confirm->GetHWND()));
    EXPECT_EQ(confirm->okCommand, DlgCmd::ShareFile);
    EXPECT_EQ(confirm->commandText, Text(kMine) + Text(L"", 1) + Text(kBen));
}

TEST_F(FileShareMenu, SelectionAndHoverWhitenTheNameAndALongNameGetsATooltip) {
    Menu().CreateMenuWindow(Main(), 0);
    const Text longName(std::wstring(300, L'n').c_str());
    Menu().AddRow(L"Short", kBen, false);
    Menu().AddRow(longName, kChen, false);
    Menu().UpdateTitle();
    Menu().Position(POINT{300, 200}, 0);
    drivenwnd::LayOut(Menu().GetHWND(), Menu().GetPaintManager());
    CFileShareChannelItem* shortRow = Menu().Rows()[0];
    CFileShareChannelItem* longRow = Menu().Rows()[1];
    EXPECT_EQ(Text(shortRow->GetNameLabel()->GetToolTip().GetData()), Text());
    EXPECT_EQ(Text(longRow->GetNameLabel()->GetToolTip().GetData()), longName);

    const DWORD plain = shortRow->GetNameLabel()->GetTextColor();
    Menu().GetList()->SelectItem(1, false, true);
    EXPECT_EQ(longRow->GetColorState(), static_cast<uint32_t>(CFileShareChannelItem::kSelected));
    EXPECT_EQ(longRow->GetNameLabel()->GetTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(shortRow->GetColorState(), 0u);
    EXPECT_EQ(shortRow->GetNameLabel()->GetTextColor(), plain);
    // The pointer over the first row, then away.
    const RECT r = shortRow->GetPos();
    ::SendMessageW(Menu().GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2));
    EXPECT_EQ(shortRow->GetNameLabel()->GetTextColor(), 0xFFFFFFFFu);
    ::SendMessageW(Menu().GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(shortRow->GetNameLabel()->GetTextColor(), plain);
}

// A name that fills the label but leaves no room for the "..." is cut by
// the label, so it is shown whole as the tooltip too.
TEST_F(FileShareMenu, ANameWithoutRoomForTheDotsGetsATooltip) {
    auto open = [&](const Text& name) {
        Menu().CreateMenuWindow(Main(), 0);
        Menu().AddRow(name, kBen, false);
        Menu().UpdateTitle();
        Menu().Position(POINT{300, 200}, 0);
        drivenwnd::LayOut(Menu().GetHWND(), Menu().GetPaintManager());
        return Menu().Rows()[0]->GetNameLabel();
    };
    DuiLib::CLabelUI* label = open(L"n");
    DuiLib::CPaintManagerUI* pm = Menu().GetPaintManager();
    auto width = [&](const Text& text) {
        return DuiLib::CRenderEngine::NewGetTextSize(pm->GetPaintDC(), pm, text.GetString(), label->GetFont(),
                                                     label->GetTextStyle(), 9999)
            .cx;
    };
    const RECT padding = label->GetTextPadding(true);
    const int space = (label->GetPos().right - label->GetPos().left) - padding.left - padding.right;
    const int dots = width(L"...");
    ASSERT_GT(dots, 0);
    Text name = L"n";
    while (width(name) <= space - dots) name += L"n";
    ASSERT_LE(width(name), space);
    Menu().DestroyWindow();
    label = open(name);
    EXPECT_EQ(Text(label->GetToolTip().GetData()), name);
    Menu().DestroyWindow();
    label = open(name.Left(name.GetLength() - 1));
    EXPECT_EQ(Text(label->GetToolTip().GetData()), Text());
}

TEST_F(FileShareMenu, LosingTheFocusClosesTheMenu) {
    Menu().CreateMenuWindow(Main(), 0);
    Menu().AddRow(L"Ben", kBen, true);
    Menu().UpdateTitle();
    Menu().Position(POINT{300, 200}, 0);
    const HWND hwnd = Menu().GetHWND();
    ::SendMessageW(hwnd, WM_KILLFOCUS, reinterpret_cast<WPARAM>(Main()), 0);
    drivenwnd::Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(Menu().Rows().empty());
    // The menu is made again on the next use.
    Menu().CreateMenuWindow(Main(), 0);
    EXPECT_TRUE(Menu().IsWindow());
}

// The windows in the order they went (a thread hook's record).
std::vector<HWND> g_destroyed;
LRESULT CALLBACK RecordDestroyed(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_DESTROYWND) g_destroyed.push_back(reinterpret_cast<HWND>(wParam));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The menu is the module's from its start to its end: the end takes the
// menu and its window before the module's other windows, and what was still
// posted to it (the close a lost focus asks for) then reaches nothing. The
// next start makes a new one.
TEST_F(FileShareMenu, TheModuleEndTakesTheMenuAndItsWindowFirst) {
    Menu().ShowForFile(Main(), kMine, POINT{300, 200}, 0);
    const HWND hwnd = Menu().GetHWND();
    ASSERT_TRUE(::IsWindowVisible(hwnd));
    ::PostMessageW(hwnd, WM_KILLFOCUS, 0, 0);
    const HWND main = Main();
    g_destroyed.clear();
    HHOOK hook = ::SetWindowsHookExW(WH_CBT, &RecordDestroyed, nullptr, ::GetCurrentThreadId());
    TermModule(client);
    client = nullptr;
    ::UnhookWindowsHookEx(hook);
    EXPECT_EQ(CFileShareChannelMenu::Instance(), nullptr);
    EXPECT_FALSE(::IsWindow(hwnd));
    const auto at = [](HWND window) { return std::find(g_destroyed.begin(), g_destroyed.end(), window); };
    ASSERT_NE(at(hwnd), g_destroyed.end());
    ASSERT_NE(at(main), g_destroyed.end());
    EXPECT_LT(at(hwnd), at(main));
    drivenwnd::Pump();

    void* again = InitModule();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(CFileShareChannelMenu::Instance(), nullptr);
    EXPECT_FALSE(CFileShareChannelMenu::Instance()->IsWindow());
    TermModule(again);
    EXPECT_EQ(CFileShareChannelMenu::Instance(), nullptr);
}

}  // namespace
