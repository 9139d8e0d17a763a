// Public-channel rows in a list of a real window: what a row shows, Join
// under the pointer for a channel the user is not in, and the click that
// reaches the join-channel window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmTime.h"
#include "Cmm/IHVUIProvider.h"
#include "chat/popups/CChatJoinChannelPublicItem.h"
#include "chat/popups/CChatJoinChannelWnd.h"
#include "controls/CNewAvatarUI.h"
#include "MainWindowFixture.h"
#include "core/tests/DrivenWindows.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "strings/ResourceStrings.h"
#include "window/CQUIWindowBaseImpl.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// A window with one list (the layout of the shared-file menu serves).
class ListWindow : public CQUIWindowBaseImpl {
public:
    UINT GetSkinResId() override { return 422; }
    LPCTSTR GetWindowClassName() const override { return L"qPublicChannelRowsTestWndClass"; }
    ~ListWindow() override {
        if (IsWindow()) DestroyWindow();
    }
    DuiLib::CListUI* List() { return drivenwnd::Named<DuiLib::CListUI>(GetPaintManager(), L"list_main"); }
};

class Joins : public IChatJoinChannelRowOwner {
public:
    bool OnJoinChannel(CChatJoinChannelPublicItem* row) override {
        joined.push_back(row->channelId);
        return true;
    }
    std::vector<Text> joined;
};

class PublicChannelRows : public pagetest::SampleMainWindowTest {
protected:
    PublicChannelRows() { chatTab = false; }
    void SetUp() override {
        SampleMainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(window.Create(nullptr, L"rows", WS_POPUP, 0, 100, 100, 520, 320) != nullptr);
        // Room for the rows (the borrowed layout is sized for a small menu).
        ::SetWindowPos(window.GetHWND(), nullptr, 100, 100, 520, 320, SWP_NOZORDER | SWP_NOACTIVATE);
        window.ShowWindowCmd(SW_SHOWNOACTIVATE);
        ASSERT_NE(window.List(), nullptr);
    }
    void TearDown() override {
        window.DestroyWindow();
        SampleMainWindowTest::TearDown();
    }
    CChatJoinChannelPublicItem* AddRow(const PublicChannelRowData& data) {
        CChatJoinChannelPublicItem* row =
            CChatJoinChannelWnd::MakePublicChannelRow(window.GetPaintManager(), &joins, data);
        if (row) window.List()->Add(row);
        drivenwnd::LayOut(window.GetHWND(), window.GetPaintManager());
        return row;
    }
    void MoveTo(POINT point) { ::SendMessageW(window.GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y)); }
    static POINT Inside(DuiLib::CControlUI* control) {
        const RECT r = control->GetPos();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static Text TextOf(DuiLib::CControlUI* control) { return Text(control->GetText().GetData()); }

    ListWindow window;
    Joins joins;
};

TEST_F(PublicChannelRows, ARowShowsTheChannelItsCountOwnerAndMembership) {
    struct Case {
        PublicChannelRowData data;
        Text count;
        bool memberShown;
    };
    const Case cases[] = {
        {{L"ch-design@conference.kovrano.test", L"Design", L"Ben Ortiz", 12, false}, L"(12)", false},
        {{L"ch-empty@conference.kovrano.test", L"Quiet room", L"Chen Wei", 0, false}, L"(0)", false},
        {{L"ch-launch@conference.kovrano.test", L"Launch", L"Ada Lind", 25, true}, L"(25)", true},
    };
    for (const Case& c : cases) {
        CChatJoinChannelPublicItem* row = AddRow(c.data);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetFixedHeight(), 40);
        EXPECT_EQ(row->GetFixedWidth(), 496);
        EXPECT_EQ(row->GetPadding().top, 2);
        EXPECT_EQ(row->GetPadding().right, 4);
        EXPECT_EQ(TextOf(row->GetNameLabel()), c.data.name);
        EXPECT_EQ(TextOf(row->GetMemberCountLabel()), c.count);
        Text owner;
        owner.Format(LoadResString(20120).GetString(), c.data.ownerName.GetString());
        EXPECT_EQ(TextOf(row->GetOwnerLabel()), owner);
        EXPECT_EQ(row->GetMemberLabel()->IsVisible(), c.memberShown);
        if (c.memberShown) EXPECT_EQ(TextOf(row->GetMemberLabel()), LoadResString(11019));
        EXPECT_FALSE(row->GetJoinButton()->IsVisible());
        EXPECT_EQ(row->GetAvatar()->GetFixedWidth(), 28);
        EXPECT_EQ(row->GetAvatar()->GetPadding().left, 8);
    }
}

TEST_F(PublicChannelRows, JoinShowsUnderThePointerForAChannelTheUserIsNotIn) {
    CChatJoinChannelPublicItem* open = AddRow({L"ch-design@conference.kovrano.test", L"Design", L"Ben Ortiz", 12, false});
    CChatJoinChannelPublicItem* mine = AddRow({L"ch-launch@conference.kovrano.test", L"Launch", L"Ada Lind", 25, true});
    ASSERT_NE(open, nullptr);
    ASSERT_NE(mine, nullptr);

    MoveTo(Inside(open->GetNameLabel()));
    EXPECT_TRUE(open->IsHotRow());
    EXPECT_TRUE(open->GetJoinButton()->IsVisible());
    EXPECT_NE(Text(open->GetBackground()->GetBkImage()), Text());

    // The pointer on Join keeps the row hot; the click reaches the window.
    drivenwnd::LayOut(window.GetHWND(), window.GetPaintManager());
    drivenwnd::Click(window.GetHWND(), open->GetJoinButton());
    EXPECT_TRUE(open->IsHotRow());
    EXPECT_EQ(joins.joined, std::vector<Text>{L"ch-design@conference.kovrano.test"});

    // A channel the user is in offers no Join, even under the pointer.
    MoveTo(Inside(mine));
    EXPECT_FALSE(open->IsHotRow());
    EXPECT_FALSE(open->GetJoinButton()->IsVisible());
    EXPECT_EQ(Text(open->GetBackground()->GetBkImage()), Text());
    EXPECT_TRUE(mine->IsHotRow());
    EXPECT_FALSE(mine->GetJoinButton()->IsVisible());
    EXPECT_TRUE(mine->GetMemberLabel()->IsVisible());

    // Off every row: nothing is hot.
    MoveTo(POINT{2, 2});
    EXPECT_FALSE(mine->IsHotRow());
}

}  // namespace

namespace {

// The avatar shows the group icon, and the pending-channel presence exactly
// while the session service holds the channel pending.
TEST_F(PublicChannelRows, TheAvatarShowsTheGroupIconAndThePendingChannelsPresence) {
    const wchar_t kLaunchGroup[] = L"group-launch@conference.kovrano.test";
    for (int pending : {0, 1}) {
        for (auto& group : env.App().EditData().groups)
            if (group.id == kLaunchGroup) {
                group.pending = pending;
                group.special = 0;
            }
        CChatJoinChannelPublicItem* row = AddRow({kLaunchGroup, L"Launch", L"Ada Lind", 25, false});
        ASSERT_NE(row, nullptr);
        CNewAvatarUI* avatar = row->GetAvatar();
        EXPECT_EQ(avatar->GetPresenceImage().IsEmpty(), pending == 0) << pending;
        EXPECT_NE(std::wstring(avatar->GetOverlayImage().c_str()).find(L"ICON_GROUP_LIGHT"), std::wstring::npos);
    }
}

}  // namespace
