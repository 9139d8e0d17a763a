// The menu of a shared file over the main window: the conversations it went
// to, its title and height by their number, opening one, asking to remove the
// file from one, and closing when it loses the focus.
#include <gtest/gtest.h>
#include <windows.h>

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
        if (menu.IsWindow()) menu.DestroyWindow();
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
    Text Title() { return Text(menu.GetTitle()->GetText().GetData()); }
    static Text NameOf(const wchar_t* sessionId) {
        Text name;
        GetChatSessionService()->GetSessionDisplayName(name, sessionId, 0);
        return name;
    }

    CFileShareChannelMenu& menu = CFileShareChannelMenu::Instance();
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
        menu.CreateMenuWindow(Main(), 0);
        ASSERT_TRUE(menu.IsWindow());
        for (int i = 0; i < c.rows; ++i) {
            Text name;
            name.Format(L"Conversation %d", i);
            menu.AddRow(name, kBen, true);
        }
        menu.SetFile(kMine, true);
        menu.UpdateTitle();
        const POINT at = {400, 300};
        menu.Position(at, 0);
        EXPECT_EQ(Title(), c.title) << c.rows;
        EXPECT_EQ(menu.GetSeparator()->IsVisible(), c.rows > 0) << c.rows;
        EXPECT_EQ(Height(menu.GetHWND()), c.height) << c.rows;
        RECT r = {};
        ::GetWindowRect(menu.GetHWND(), &r);
        EXPECT_EQ(r.top, at.y) << c.rows;
        EXPECT_LE(std::abs((r.left + r.right) / 2 - at.x), 1) << c.rows;
        EXPECT_TRUE(::IsWindowVisible(menu.GetHWND()));
        menu.DestroyWindow();
        EXPECT_TRUE(menu.Rows().empty());
        EXPECT_TRUE(menu.GetFileId().IsEmpty());
    }
}

TEST_F(FileShareMenu, AFileListsItsNamedConversationsRemovableWhereTheUserMayTakeItOut) {
    struct Case {
        const wchar_t* file;
        bool owned;
    };
    for (const Case& c : {Case{kMine, true}, Case{kChens, false}}) {
        ShareTo(c.file, {kBen, L"", kChen});
        menu.ShowForFile(Main(), c.file, POINT{300, 200}, 0);
        ASSERT_TRUE(menu.IsWindow());
        // The share without a conversation name is left out.
        ASSERT_EQ(menu.Rows().size(), 3u);
        EXPECT_EQ(menu.Rows()[0]->GetSessionId(), Text(kLaunch));
        EXPECT_EQ(menu.Rows()[1]->GetSessionId(), Text(kBen));
        EXPECT_EQ(Text(menu.Rows()[1]->GetNameLabel()->GetText().GetData()), NameOf(kBen));
        EXPECT_EQ(menu.Rows()[2]->GetSessionId(), Text(kChen));
        EXPECT_EQ(menu.GetFileId(), Text(c.file));
        EXPECT_EQ(menu.IsUserFileOwner(), c.owned);
        // Another's file leaves one-to-one chats alone.
        for (size_t i = 1; i < menu.Rows().size(); ++i)
            EXPECT_EQ(menu.Rows()[i]->GetRemoveButton()->IsVisible(), c.owned) << c.owned;
        if (c.owned) EXPECT_TRUE(menu.Rows()[0]->GetRemoveButton()->IsVisible());
        menu.DestroyWindow();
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
        menu.ShowForFile(Main(), kChens, POINT{300, 200}, 0);
        ASSERT_TRUE(menu.IsWindow());
        ASSERT_FALSE(menu.Rows().empty());
        ASSERT_EQ(menu.Rows()[0]->GetSessionId(), Text(kLaunch));
        EXPECT_EQ(menu.Rows()[0]->GetRemoveButton()->IsVisible(), c.admin) << c.admin << c.special;
        menu.DestroyWindow();
    }
}

TEST_F(FileShareMenu, AClickedConversationOpensAndTheMenuCloses) {
    ShareTo(kMine, {kBen, kDana});
    menu.ShowForFile(Main(), kMine, POINT{300, 200}, 0);
    ASSERT_EQ(menu.Rows().size(), 3u);
    const HWND hwnd = menu.GetHWND();
    drivenwnd::LayOut(hwnd, menu.GetPaintManager());
    drivenwnd::Click(hwnd, menu.Rows()[2]->GetNameLabel());
    EXPECT_EQ(GetChatUIManagerImpl()->GetCurrentSessionId(), Text(kDana));
    drivenwnd::Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(FileShareMenu, RemoveAsksForConfirmationOnceTheClickIsOver) {
    ShareTo(kMine, {kBen, kDana});
    menu.ShowForFile(Main(), kMine, POINT{300, 200}, 0);
    ASSERT_EQ(menu.Rows().size(), 3u);
    drivenwnd::LayOut(menu.GetHWND(), menu.GetPaintManager());
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    drivenwnd::Click(menu.GetHWND(), menu.Rows()[1]->GetRemoveButton());
    EXPECT_TRUE(container.GetSimpleDialog() == nullptr || !::IsWindowVisible(container.GetSimpleDialog()->GetHWND()));
    drivenwnd::Pump();
    CSimpleMessageDialog* confirm = container.GetSimpleDialog();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(::IsWindowVisible(confirm->GetHWND()));
    EXPECT_EQ(confirm->okCommand, 19);
    EXPECT_EQ(confirm->commandText, Text(kMine) + Text(L"", 1) + Text(kBen));
}

TEST_F(FileShareMenu, SelectionAndHoverWhitenTheNameAndALongNameGetsATooltip) {
    menu.CreateMenuWindow(Main(), 0);
    const Text longName(std::wstring(300, L'n').c_str());
    menu.AddRow(L"Short", kBen, false);
    menu.AddRow(longName, kChen, false);
    menu.UpdateTitle();
    menu.Position(POINT{300, 200}, 0);
    drivenwnd::LayOut(menu.GetHWND(), menu.GetPaintManager());
    CFileShareChannelItem* shortRow = menu.Rows()[0];
    CFileShareChannelItem* longRow = menu.Rows()[1];
    EXPECT_EQ(Text(shortRow->GetNameLabel()->GetToolTip().GetData()), Text());
    EXPECT_EQ(Text(longRow->GetNameLabel()->GetToolTip().GetData()), longName);

    const DWORD plain = shortRow->GetNameLabel()->GetTextColor();
    menu.GetList()->SelectItem(1, false, true);
    EXPECT_EQ(longRow->GetColorState(), static_cast<uint32_t>(CFileShareChannelItem::kSelected));
    EXPECT_EQ(longRow->GetNameLabel()->GetTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(shortRow->GetColorState(), 0u);
    EXPECT_EQ(shortRow->GetNameLabel()->GetTextColor(), plain);
    // The pointer over the first row, then away.
    const RECT r = shortRow->GetPos();
    ::SendMessageW(menu.GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2));
    EXPECT_EQ(shortRow->GetNameLabel()->GetTextColor(), 0xFFFFFFFFu);
    ::SendMessageW(menu.GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(shortRow->GetNameLabel()->GetTextColor(), plain);
}

// A name that fills the label but leaves no room for the "..." is cut by
// the label, so it is shown whole as the tooltip too.
TEST_F(FileShareMenu, ANameWithoutRoomForTheDotsGetsATooltip) {
    auto open = [&](const Text& name) {
        menu.CreateMenuWindow(Main(), 0);
        menu.AddRow(name, kBen, false);
        menu.UpdateTitle();
        menu.Position(POINT{300, 200}, 0);
        drivenwnd::LayOut(menu.GetHWND(), menu.GetPaintManager());
        return menu.Rows()[0]->GetNameLabel();
    };
    DuiLib::CLabelUI* label = open(L"n");
    DuiLib::CPaintManagerUI* pm = menu.GetPaintManager();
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
    menu.DestroyWindow();
    label = open(name);
    EXPECT_EQ(Text(label->GetToolTip().GetData()), name);
    menu.DestroyWindow();
    label = open(name.Left(name.GetLength() - 1));
    EXPECT_EQ(Text(label->GetToolTip().GetData()), Text());
}

TEST_F(FileShareMenu, LosingTheFocusClosesTheMenu) {
    menu.CreateMenuWindow(Main(), 0);
    menu.AddRow(L"Ben", kBen, true);
    menu.UpdateTitle();
    menu.Position(POINT{300, 200}, 0);
    const HWND hwnd = menu.GetHWND();
    ::SendMessageW(hwnd, WM_KILLFOCUS, reinterpret_cast<WPARAM>(Main()), 0);
    drivenwnd::Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(menu.Rows().empty());
    // The menu is made again on the next use.
    menu.CreateMenuWindow(Main(), 0);
    EXPECT_TRUE(menu.IsWindow());
}

}  // namespace
