// Who reacted: the tooltip above a reaction (twelve names, the show-more
// button, its width) and the full list with a tab per reaction.
#include <algorithm>

#include "ReactionPopupsFixture.h"
#include "chat/messages/reactions/CEmojiReactionItem.h"
#include "chat/popups/CEmojiReactionBuddyListTooltipWnd.h"
#include "chat/popups/CEmojiReactionFullBuddyListWnd.h"
#include "chat/services/ChatPayloads.h"
#include "container/CHVWndContainer.h"
#include "controls/CNewAvatarUI.h"
#include "strings/ResourceStrings.h"

namespace reacttest {
namespace {

const wchar_t kDana[] = L"dana.kim@chat.kovrano.test";

std::vector<Text> People(int count, const wchar_t* prefix = L"Person ") {
    std::vector<Text> people;
    for (int i = 0; i < count; ++i) {
        Text name;
        name.Format(L"%s%d", prefix, i + 1);
        people.push_back(name);
    }
    return people;
}

TEST(ReactionTabCount, ZeroAndLessKeepTheTextAboveNineHundredNinetyNineIsCapped) {
    struct Case {
        int count;
        bool set;
        const wchar_t* text;
    };
    const Case cases[] = {{0, false, L""}, {-1, false, L""}, {-1000, false, L""}, {1, true, L"1"},
                          {999, true, L"999"}, {1000, true, L"999+"}, {2147483647, true, L"999+"}};
    for (const Case& c : cases) {
        Text text;
        EXPECT_EQ(ReactionTabCountText(c.count, text), c.set) << c.count;
        EXPECT_EQ(text, Text(c.text)) << c.count;
    }
}

class ReactionLists : public ReactionPopups {
protected:
    void SetUp() override {
        ReactionPopups::SetUp();
        if (HasFatalFailure()) return;
        React(L"\xD83D\xDC4D", 13, 10, People(13));
        ReactBy(L"\x2764\xFE0F", 1000, 20, {ReactorEntry{L"Dana Kim", 20, kDana}});
        manager->RefreshReactions(true);
        host->Layout();
    }
    CEmojiReactionBuddyListTooltipWnd* ShowTooltip(const std::vector<Text>& ids, const Text& emoji = L"\xD83D\xDC4D") {
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        const ReactionRequest request{L"g@chat.test", L"m1", emoji};
        container.ShowReactionBuddyListTooltip(&host->pm, Anchor(), request, request, ids);
        return container.GetReactionTooltip();
    }
    CEmojiReactionFullBuddyListWnd* ShowFull(const Text& emoji) {
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        container.ShowReactionFullBuddyList(&host->pm, ReactionRequest{L"g@chat.test", L"m1", emoji}, 0);
        return container.GetReactionFullList();
    }
    static std::vector<Text> Names(CEmojiReactionBuddyListTooltipWnd* tip) {
        std::vector<Text> names;
        for (auto* item : tip->ShownItems()) names.push_back(item->GetText().GetData());
        return names;
    }
    static int ClientWidth(CQUIWindowBaseImpl* window) {
        RECT client = {};
        window->GetClientRect(&client);
        return client.right - client.left;
    }
};

TEST_F(ReactionLists, TwelveReactorsShowTwelveNamesAndThirteenAddTheShowMoreButton) {
    struct Case {
        int reactors;
        int names;
        bool more;
        int rest;
    };
    const Case cases[] = {{1, 1, false, 0}, {12, 12, false, 0}, {13, 12, true, 1}, {10000, 12, true, 9988}, {3, 3, false, 0}};
    for (const Case& c : cases) {
        CEmojiReactionBuddyListTooltipWnd* tip = ShowTooltip(People(c.reactors));
        ASSERT_NE(tip, nullptr);
        ASSERT_TRUE(tip->IsWindowVisible()) << c.reactors;
        EXPECT_EQ(tip->ownerManager, manager.get());
        const std::vector<Text> names = Names(tip);
        ASSERT_EQ(static_cast<int>(names.size()), c.names) << c.reactors;
        EXPECT_EQ(names.front(), Text(L"Person 1"));
        EXPECT_EQ(names.back(), People(c.names).back());
        DuiLib::CButtonUI* more = tip->GetShowMoreButton();
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->IsVisible(), c.more) << c.reactors;
        if (c.more) {
            Text expected;
            expected.Format(LoadResString(33361).GetString(), c.rest);
            EXPECT_EQ(Text(more->GetText().GetData()), expected);
            EXPECT_EQ(Text(more->GetText().GetData()), Text(L"View ") + std::to_wstring(c.rest).c_str() + L" more");
        }
    }
}

TEST_F(ReactionLists, TheTooltipIsBetweenFiftyAndThreeHundredPixelsWide) {
    const Text longName = Text(std::wstring(10000, L'W').c_str());
    struct Case {
        const char* what;
        std::vector<Text> ids;
        int width;  // logical; 0: between the two
    };
    const Case cases[] = {
        {"a short name", {L"Al"}, 50},
        {"a very long name", {longName}, 300},
        {"a long name among short ones", {L"Al", longName, L"Bo"}, 300},
        {"a few names", {L"Dana Kim", L"Chen Wei"}, 0},
    };
    for (const Case& c : cases) {
        CEmojiReactionBuddyListTooltipWnd* tip = ShowTooltip(c.ids);
        ASSERT_TRUE(tip && tip->IsWindowVisible()) << c.what;
        SIZE content = {};
        tip->UpdateContent();
        host->Layout();
        tip->GetContentSize(content);
        const int low = DuiLib::CHighDpi::ToPixel(50, tip), high = DuiLib::CHighDpi::ToPixel(300, tip);
        if (c.width == 50) EXPECT_EQ(content.cx, low) << c.what;
        else if (c.width == 300) EXPECT_EQ(content.cx, high) << c.what;
        else {
            EXPECT_GT(content.cx, low) << c.what;
            EXPECT_LT(content.cx, high) << c.what;
        }
        EXPECT_EQ(content.cy, DuiLib::CHighDpi::ToPixel(19, tip) * static_cast<int>(c.ids.size())) << c.what;
        EXPECT_LE(ClientWidth(tip), high + DuiLib::CHighDpi::ToPixel(16, tip)) << c.what;
    }
}

TEST_F(ReactionLists, NoIdsOrNoRowShowNothing) {
    CEmojiReactionBuddyListTooltipWnd* tip = ShowTooltip({});
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->IsWindowVisible());
    EXPECT_EQ(tip->ownerManager, nullptr);
    CHVWndContainer::GetInstance().ShowReactionBuddyListTooltip(
        &host->pm, Anchor(), ReactionRequest{L"g@chat.test", L"other", L"x"},
        ReactionRequest{L"g@chat.test", L"other", L"x"}, {L"Ann"});
    EXPECT_FALSE(tip->IsWindowVisible()) << "no row shows that message";
}

TEST_F(ReactionLists, TheTooltipHidesHalfASecondAfterThePointerLeftIt) {
    CEmojiReactionBuddyListTooltipWnd* tip = ShowTooltip(People(2));
    ASSERT_TRUE(tip && tip->IsWindowVisible());
    const HWND window = tip->GetHWND();
    EXPECT_EQ(::SendMessageW(window, WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
    ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ::SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(tip->hideTimerRunning);
    ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    vqtest::Pump();
    EXPECT_FALSE(tip->hideTimerRunning);
    ::SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    ::SendMessageW(window, WM_TIMER, kHoverPopupHideTimer, 0);
    EXPECT_FALSE(tip->IsWindowVisible());
    EXPECT_EQ(tip->ownerManager, nullptr);
    EXPECT_TRUE(tip->emoji.IsEmpty());
    // Keys to the tooltip are swallowed; the owner's scroll closes it.
    tip = ShowTooltip(People(2));
    EXPECT_EQ(::SendMessageW(tip->GetHWND(), WM_KEYDOWN, VK_ESCAPE, 1), 0);
    EXPECT_TRUE(tip->IsWindowVisible());
    host->Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_FALSE(tip->IsWindowVisible());
}

TEST_F(ReactionLists, ShowMoreOpensTheFullListOnTheSameReaction) {
    CEmojiReactionBuddyListTooltipWnd* tip = ShowTooltip(People(13));
    ASSERT_TRUE(tip && tip->IsWindowVisible());
    ClickAt(tip->GetHWND(), tip->GetShowMoreButton());
    EXPECT_FALSE(tip->IsWindowVisible());
    CEmojiReactionFullBuddyListWnd* full = CHVWndContainer::GetInstance().GetReactionFullList();
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->IsWindowVisible());
    EXPECT_EQ(full->ownerManager, manager.get());
    ASSERT_EQ(full->tabs.size(), 2u);
    EXPECT_EQ(full->GetSelectedIndex(), 0);
    // The selected reaction's people, oldest first, each with avatar and name.
    const std::vector<CEmojiReactionFullBuddyItem*> people = full->ShownPeople();
    ASSERT_EQ(people.size(), 13u);
    EXPECT_EQ(std::wstring(people[0]->GetNameLabel()->GetText().GetData()), std::wstring(L"Person 1"));
    ASSERT_NE(people[0]->GetAvatar(), nullptr);
    EXPECT_EQ(people[0]->GetAvatar()->GetDisplayName(), Text(L"Person 1"));
    EXPECT_EQ(people[12]->GetFixedHeight(), 32);
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.GetReactors", env.Log().Count("ThreadData.GetReactors") - 1),
              L"0,g@chat.test,m1,\xD83D\xDC4D");
    // Centred over the conversation, 370 x 400 inside its frame.
    RECT window = {}, owner = {};
    full->GetWindowRect(&window);
    ::GetWindowRect(host->GetHWND(), &owner);
    EXPECT_NEAR((window.left + window.right) / 2, (owner.left + owner.right) / 2, 2);
    EXPECT_GE(ClientWidth(full), DuiLib::CHighDpi::ToPixel(370, full));
    EXPECT_LE(ClientWidth(full), DuiLib::CHighDpi::ToPixel(370 + 40, full));
    // A click activates it (its keys need that), and losing the activation
    // to another window closes it.
    EXPECT_FALSE(::GetWindowLongW(full->GetHWND(), GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    EXPECT_NE(::SendMessageW(full->GetHWND(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(host->GetHWND()),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
    ::SendMessageW(full->GetHWND(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(host->GetHWND()));
    EXPECT_FALSE(full->IsWindowVisible());
}

// With the message in two rows (the list and a thread view), show-more
// opens the full list for the row whose tooltip it is, not the oldest.
TEST_F(ReactionLists, ShowMoreOpensTheFullListForTheTooltipsOwnRow) {
    auto* secondRow = new CMessageEmojiReactionLayoutUI;
    static_cast<DuiLib::CContainerUI*>(row->GetParent())->Add(secondRow);
    auto later = std::make_unique<CEmojiReactionManager>(&message);
    later->AttachRow(secondRow);
    later->RefreshReactions(true);
    host->Layout();
    CEmojiReactionBuddyListTooltipWnd* tip = ShowTooltip(People(13));
    ASSERT_TRUE(tip && tip->IsWindowVisible());
    tip->ownerManager = later.get();  // as the later row's chip shows it
    ClickAt(tip->GetHWND(), tip->GetShowMoreButton());
    EXPECT_FALSE(tip->IsWindowVisible());
    CEmojiReactionFullBuddyListWnd* full = CHVWndContainer::GetInstance().GetReactionFullList();
    ASSERT_TRUE(full && full->IsWindowVisible());
    EXPECT_EQ(full->ownerManager, later.get());
    later.reset();
    EXPECT_FALSE(full->IsWindowVisible()) << "the list outlived its row";
}

// An id is one name even when it holds a line feed.
TEST_F(ReactionLists, AnIdWithALineFeedIsOneReactor) {
    CEmojiReactionBuddyListTooltipWnd* tip = ShowTooltip({L"Ann\nBell", L"Bo"});
    ASSERT_TRUE(tip && tip->IsWindowVisible());
    EXPECT_EQ(tip->names, (std::vector<Text>{L"Ann\nBell", L"Bo"}));
    EXPECT_EQ(tip->ShownItems().size(), 2u);
}

TEST_F(ReactionLists, TheFullListHasATabPerReactionWithItsCount) {
    CEmojiReactionFullBuddyListWnd* full = ShowFull(L"\x2764\xFE0F");
    ASSERT_TRUE(full && full->IsWindowVisible());
    CEmojiReactionFullBuddyListWndHeaderTabbar* bar = full->GetTabBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetCount(), 2);
    auto* thumbs = dynamic_cast<CEmojiReactionTabItem*>(bar->GetItemAt(0));
    auto* heart = dynamic_cast<CEmojiReactionTabItem*>(bar->GetItemAt(1));
    ASSERT_TRUE(thumbs && heart);
    EXPECT_EQ(std::wstring(thumbs->GetText().GetData()), std::wstring(L"13"));
    EXPECT_EQ(std::wstring(heart->GetText().GetData()), std::wstring(L"999+"));
    EXPECT_TRUE(heart->IsSelected());
    EXPECT_EQ(full->GetSelectedIndex(), 1);
    EXPECT_EQ(full->names, (std::vector<Text>{kDana}));
    EXPECT_TRUE(thumbs->HasPicture());
    // A tab clicked shows its people.
    ClickAt(full->GetHWND(), thumbs);
    EXPECT_EQ(full->GetSelectedIndex(), 0);
    EXPECT_EQ(full->names.size(), 13u);
    EXPECT_EQ(full->ShownPeople().size(), 13u);
    // A count going to 0 keeps the text; the list asks again.
    full->UpdateReactionTabCount(L"\xD83D\xDC4D", 0);
    EXPECT_EQ(std::wstring(thumbs->GetText().GetData()), std::wstring(L"13"));
    full->UpdateReactionTabCount(L"\xD83D\xDC4D", -4);
    EXPECT_EQ(std::wstring(thumbs->GetText().GetData()), std::wstring(L"13"));
    full->UpdateReactionTabCount(L"\xD83D\xDC4D", 999);
    EXPECT_EQ(std::wstring(thumbs->GetText().GetData()), std::wstring(L"999"));
    // People arriving for a tab no longer selected are ignored.
    full->SetReactionBuddies(L"\x2764\xFE0F", {L"Someone"});
    EXPECT_EQ(full->ShownPeople().size(), 13u);
    // The close button.
    ClickAt(full->GetHWND(), full->GetPaintManager()->FindControl(L"btn_close"));
    EXPECT_FALSE(full->IsWindowVisible());
    EXPECT_EQ(full->ownerManager, nullptr);
    EXPECT_TRUE(full->tabs.empty());
}

TEST_F(ReactionLists, RemovingTheLastTabSelectsTheNewLastAndNoTabsCloseTheList) {
    React(L"\xD83C\xDF89", 2, 30, {L"Bo", L"Cy"});
    manager->RefreshReactions(true);
    CEmojiReactionFullBuddyListWnd* full = ShowFull(L"\xD83C\xDF89");
    ASSERT_TRUE(full && full->IsWindowVisible());
    ASSERT_EQ(full->tabs.size(), 3u);
    EXPECT_EQ(full->GetSelectedIndex(), 2);
    // The last tab's last vote goes: the tab before it, now last, is selected.
    Unreact(L"\xD83C\xDF89");
    manager->RefreshReactions(true);
    ASSERT_EQ(full->tabs.size(), 2u);
    EXPECT_EQ(full->GetSelectedIndex(), 1);
    EXPECT_EQ(full->names, (std::vector<Text>{kDana}));
    auto* heart = dynamic_cast<CEmojiReactionTabItem*>(full->GetTabBar()->GetItemAt(1));
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(heart->IsSelected());
    // The first tab goes: its neighbour takes index 0 and is selected.
    Unreact(L"\xD83D\xDC4D");
    manager->RefreshReactions(true);
    ASSERT_EQ(full->tabs.size(), 1u);
    EXPECT_EQ(full->GetSelectedIndex(), 0);
    Unreact(L"\x2764\xFE0F");
    manager->RefreshReactions(true);
    EXPECT_FALSE(full->IsWindowVisible());
    EXPECT_EQ(full->ownerManager, nullptr);
}

TEST_F(ReactionLists, ManyTabsScrollByPagesAndSelectTheFirstVisible) {
    for (int i = 0; i < 14; ++i) {
        const wchar_t face[3] = {0xD83D, static_cast<wchar_t>(0xDE00 + i), 0};
        React(face, i + 1, 100 + i, {L"Ann"});
    }
    manager->RefreshReactions(true);
    CEmojiReactionFullBuddyListWnd* full = ShowFull(L"\xD83D\xDC4D");
    ASSERT_TRUE(full && full->IsWindowVisible());
    ASSERT_EQ(full->tabs.size(), 16u);
    CEmojiReactionFullBuddyListWndHeaderTabbar* bar = full->GetTabBar();
    full->GetPaintManager()->UpdateLayout();
    DuiLib::CControlUI* left = full->GetPaintManager()->FindControl(L"btn_scroll_left");
    DuiLib::CControlUI* right = full->GetPaintManager()->FindControl(L"btn_scroll_right");
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(left->IsVisible());
    EXPECT_TRUE(right->IsVisible());
    full->GetPaintManager()->UpdateLayout();
    EXPECT_GT(bar->GetLargestFirst(), 0);
    EXPECT_EQ(bar->GetFirstVisible(), 0);
    EXPECT_FALSE(left->IsEnabled());
    EXPECT_TRUE(right->IsEnabled());
    ClickAt(full->GetHWND(), right);
    full->GetPaintManager()->UpdateLayout();
    const int first = bar->GetFirstVisible();
    EXPECT_GT(first, 0);
    EXPECT_EQ(full->GetSelectedIndex(), first);
    EXPECT_GE(bar->GetItemAt(first)->GetPos().left, bar->GetPos().left) << "the first visible tab is in view";
    EXPECT_LT(bar->GetItemAt(first - 1)->GetPos().left, bar->GetPos().left) << "the tabs before it are out of view";
    bar->EndRight();
    EXPECT_EQ(bar->GetFirstVisible(), bar->GetLargestFirst());
    EXPECT_FALSE(right->IsEnabled());
    bar->HomeLeft();
    EXPECT_EQ(bar->GetFirstVisible(), 0);
    EXPECT_EQ(full->GetSelectedIndex(), 0);
}

TEST_F(ReactionLists, ThePersonWhoseDataChangedIsFilledAgain) {
    CEmojiReactionFullBuddyListWnd* full = ShowFull(L"\x2764\xFE0F");
    ASSERT_TRUE(full && full->IsWindowVisible());
    ASSERT_EQ(full->ShownPeople().size(), 1u);
    full->ShownPeople()[0]->GetNameLabel()->SetText(L"stale");
    // By name, nobody; by id, the person.
    SendRecord<NotifyCode::SenderChanged>(Text(L"Dana Kim"));
    EXPECT_EQ(std::wstring(full->ShownPeople()[0]->GetNameLabel()->GetText().GetData()), std::wstring(L"stale"));
    SendRecord<NotifyCode::SenderChanged>(Text(kDana));
    EXPECT_EQ(std::wstring(full->ShownPeople()[0]->GetNameLabel()->GetText().GetData()), std::wstring(L"Dana Kim"));
}

// Reactors are people by id: two of one name count twice in the tooltip and
// the full list; a known buddy shows the buddy's name, a stranger the name
// the record gave.
TEST_F(ReactionLists, TwoPeopleOfOneNameAreTwoReactorsEachShownByTheirId) {
    const Text party = L"\xD83C\xDF89";
    ReactBy(party, 3, 30,
            {ReactorEntry{L"Sam Lee", 30, L"sam.lee@elsewhere.test"}, ReactorEntry{L"Sam Lee", 31, L"sam.lee2@elsewhere.test"},
             ReactorEntry{L"D. Kim (old name)", 32, kDana}});
    manager->RefreshReactions(true);
    host->Layout();
    CEmojiReactionItem* chip = manager->FindReactionItem(party);
    ASSERT_NE(chip, nullptr);
    host->MouseMove(tktest::DuiHost::Centre(chip->GetPos()));
    manager->ShowReactorsTooltip(party, true);
    CEmojiReactionBuddyListTooltipWnd* tip = CHVWndContainer::GetInstance().GetReactionTooltip();
    ASSERT_TRUE(tip && tip->IsWindowVisible());
    const std::vector<Text> ids{L"sam.lee@elsewhere.test", L"sam.lee2@elsewhere.test", kDana};
    const std::vector<Text> shown{L"Sam Lee", L"Sam Lee", L"Dana Kim"};
    EXPECT_EQ(tip->names, ids);
    EXPECT_EQ(Names(tip), shown);

    CEmojiReactionFullBuddyListWnd* full = ShowFull(party);
    ASSERT_TRUE(full && full->IsWindowVisible());
    EXPECT_EQ(full->names, ids);
    std::vector<Text> people;
    for (CEmojiReactionFullBuddyItem* person : full->ShownPeople())
        people.push_back(person->GetNameLabel()->GetText().GetData());
    EXPECT_EQ(people, shown);
}

TEST_F(ReactionLists, TheRowGoingAwayClosesBothWindows) {
    CEmojiReactionBuddyListTooltipWnd* tip = ShowTooltip(People(3));
    CEmojiReactionFullBuddyListWnd* full = ShowFull(L"\xD83D\xDC4D");
    ASSERT_TRUE(tip && full);
    manager.reset();
    EXPECT_FALSE(tip->IsWindowVisible());
    EXPECT_FALSE(full->IsWindowVisible());
    EXPECT_EQ(full->ownerManager, nullptr);
}

}  // namespace
}  // namespace reacttest

namespace reacttest {
namespace {

// The sample's launch group has a message with thirteen people on one
// reaction: its tooltip shows twelve and "View 1 more".
TEST(ReactionSample, ThirteenPeopleClapForTheMovedTimeline) {
    const HostSampleData data = HostSampleData::ShippedFile(L"host-sample.json", 1700000000);
    std::wstring keys;
    const std::vector<ReactorEntry>* clap = nullptr;
    for (const auto& message : data.chat.reactors) {
        keys += message.first + L" ";
        // Kept by "session|message".
        if (std::wstring(message.first).find(L"|n-8") != std::wstring::npos) {
            const auto found = message.second.find(L"\xD83D\xDC4F");
            if (found != message.second.end()) clap = &found->second;
        }
    }
    ASSERT_NE(clap, nullptr) << std::string(keys.begin(), keys.end());
    EXPECT_EQ(clap->size(), 13u);
}

}  // namespace
}  // namespace reacttest

