// The reactions row of a message: chips kept in step with the back end,
// ordered by first reaction, counts up to "999+", the user's clicks toggling
// the reaction, the add button while the pointer is over the row, and the
// reactor tooltip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/services/ChatPayloads.h"
#include "ToolkitTestSupport.h"
#include "chat/messages/reactions/CEmojiReactionItem.h"
#include "chat/messages/reactions/CEmojiReactionManager.h"
#include "chat/messages/reactions/CMessageEmojiReactionLayoutUI.h"
#include "chat/popups/CEmojiReactionBuddyListTooltipWnd.h"
#include "chat/popups/CEmojiReactionFullBuddyListWnd.h"
#include "chat/popups/CEmojiReactionSelectWindow.h"
#include "chat/popups/HoverPopupRules.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "container/CHVWndContainer.h"
#include "host/HostMessenger.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// The message row the reactions row sits under, as far as it is told.
class RecordingOwner : public IEmojiReactionOwner {
public:
    Text GetSessionId() const override { return L"g@chat.test"; }
    Text GetMessageId() const override { return L"m1"; }
    bool AreCommentsExpanded() const override { return commentsExpanded; }
    void ClearGroupedWithPrevious() override { ++ungrouped; }
    void UngroupNextItem() override { ++nextUngrouped; }
    void UpdateBodyMaxWidth() override {}
    void RecalcHeight() override { ++recalcs; }
    void DockRepliesBar(bool dock) override { docks.push_back(dock); }

    bool commentsExpanded = false;
    int ungrouped = 0, nextUngrouped = 0, recalcs = 0;
    std::vector<bool> docks;
};

class ReactionRow : public chatui::ChatModuleTest {
protected:
    void SetUp() override {
        chatui::ChatModuleTest::SetUp();
        auto* root = new DuiLib::CVerticalLayoutUI;
        row = new CMessageEmojiReactionLayoutUI;
        row->ApplyAttributeList(L"autoheight=\"true\" space=\"2\" linespace=\"2\"");
        row->SetPadding(RECT{0, 3, 80, 0});
        row->SetVisible(false);
        root->Add(row);
        host = std::make_unique<tktest::DuiHost>(root, 400, 200);
        manager = std::make_unique<CEmojiReactionManager>(&owner);
        manager->AttachRow(row);
        env.Log().Clear();
    }
    void TearDown() override {
        manager.reset();
        host.reset();
        chatui::ChatModuleTest::TearDown();
    }
    HostChatScript& Chat() { return env.App().Messenger().chat; }
    ReactionMap& Stored() { return Chat().reactions[L"g@chat.test|m1"]; }
    // The chips in row order as "key:text", own ones marked "*".
    std::vector<std::wstring> Chips() {
        std::vector<std::wstring> out;
        for (int i = 0; i < row->GetCount(); ++i) {
            if (auto* chip = dynamic_cast<CEmojiReactionItem*>(row->GetItemAt(i)))
                out.push_back(std::wstring(chip->GetEmojiKey().GetString()) + L":" + chip->GetText().GetData() +
                              (chip->IsOwn() ? L"*" : L""));
        }
        return out;
    }
    int Calls(const char* name) { return env.Log().Count(name); }

    RecordingOwner owner;
    CMessageEmojiReactionLayoutUI* row = nullptr;  // owned by the host's tree
    std::unique_ptr<tktest::DuiHost> host;
    std::unique_ptr<CEmojiReactionManager> manager;
};

TEST_F(ReactionRow, ChipsFollowTheFetchedReactionsInFirstReactionOrder) {
    struct Step {
        const char* what;
        std::vector<std::pair<const wchar_t*, ReactionInfo>> stored;
        std::vector<std::wstring> chips;
    };
    const Step steps[] = {
        {"three emoji, ordered by time not by key",
         {{L"b", {L"b", 2, 300, 0}}, {L"a", {L"a", 1, 200, 1}}, {L"c", {L"c", 5, 100, 0}}},
         {L"c:5", L"a:1*", L"b:2"}},
        {"counts change in place; 1000 reads 999+, 999 itself",
         {{L"b", {L"b", 1000, 300, 1}}, {L"a", {L"a", 999, 200, 0}}, {L"c", {L"c", 5, 100, 0}}},
         {L"c:5", L"a:999", L"b:999+*"}},
        {"a count of 0 or below removes its chip and creates none",
         {{L"b", {L"b", 0, 300, 0}}, {L"a", {L"a", -4, 200, 0}}, {L"c", {L"c", 5, 100, 0}}, {L"d", {L"d", 0, 50, 0}}},
         {L"c:5"}},
        {"an equal time goes after the chip already there; no time sorts last",
         {{L"c", {L"c", 5, 100, 0}}, {L"e", {L"e", 1, 100, 0}}, {L"f", {L"f", 1, 0, 0}}, {L"0", {L"0", 1, -1, 0}}},
         {L"c:5", L"e:1", L"0:1", L"f:1"}},
        {"keys differing in case are different emoji", {{L"x", {L"x", 1, 10, 0}}, {L"X", {L"X", 2, 20, 0}}},
         {L"x:1", L"X:2"}},
        {"nothing left", {}, {}},
    };
    for (const Step& s : steps) {
        Stored().clear();
        for (const auto& entry : s.stored) Stored()[entry.first] = entry.second;
        manager->RefreshReactions(true);
        EXPECT_EQ(Chips(), s.chips) << s.what;
        EXPECT_EQ(manager->GetReactionCount(), static_cast<int>(s.chips.size())) << s.what;
        EXPECT_EQ(row->IsVisible(), !s.chips.empty()) << s.what;
    }
    // The replies bar docks with the first chip and comes back with the last.
    EXPECT_EQ(owner.docks, (std::vector<bool>{true, true, true, true, true, true, true, true, false}));
    EXPECT_GT(owner.ungrouped, 0);
    EXPECT_EQ(owner.ungrouped, owner.nextUngrouped);
}

TEST_F(ReactionRow, OnlyUnforcedRefreshesQueueACountSyncAndTheReReadStopsAfterFive) {
    Chat().reactionSyncNeeded.insert(L"g@chat.test|m1");
    manager->RefreshReactions(true);
    timers.Advance(1);
    EXPECT_EQ(Calls("ThreadData.SyncReactionCounts"), 0) << "forced";
    manager->RefreshReactions(false);
    manager->RefreshReactions(false);  // already queued
    timers.Advance(1);
    EXPECT_EQ(Calls("ThreadData.SyncReactionCounts"), 1);
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.SyncReactionCounts"), L"g@chat.test,m1");
    // The server keeps saying the counts need a sync: one re-read each 10 s,
    // five in all.
    for (int round = 0; round < 8; ++round) {
        Chat().reactionSyncNeeded.insert(L"g@chat.test|m1");
        timers.Advance(10010);  // the re-read, then its sync's flush
    }
    EXPECT_EQ(Calls("ThreadData.SyncReactionCounts"), 6);
}

TEST_F(ReactionRow, AChipClickTogglesTheUsersReactionOncePerHalfSecond) {
    Stored()[L"\U0001F44D"] = ReactionInfo{L"\U0001F44D", 2, 1000, 0};
    manager->RefreshReactions(true);
    host->Layout();
    ASSERT_EQ(Chips(), std::vector<std::wstring>{L"\U0001F44D:2"});
    chatui::NotificationLog toggles;
    std::vector<std::wstring> records;
    toggles.onNotification = [&](NotifyCode, UINT_PTR data, INT_PTR) {
        const auto* r = ReadRecord<NotifyCode::ReactionToggled>(data, 0);
        records.push_back(std::wstring(r->first.GetString()) + L"," + r->second.GetString() + L"," +
                          r->third.GetString());
    };
    toggles.Listen({NotifyCode::ReactionToggled});
    CEmojiReactionItem* chip = manager->FindReactionItem(L"\U0001F44D");
    const POINT centre = tktest::DuiHost::Centre(chip->GetPos());
    Later(600);
    host->Click(centre);
    host->Click(centre);  // within 500 ms: dropped
    EXPECT_EQ(Calls("ThreadData.AddReaction"), 1);
    EXPECT_EQ(records, std::vector<std::wstring>{L"g@chat.test,m1,"});
    // The list forces a refresh when the back end reports the change.
    manager->ForceRefreshReactions();
    EXPECT_EQ(Chips(), std::vector<std::wstring>{L"\U0001F44D:3*"});
    Later(600);
    host->Key(VK_RETURN);  // not focused: nothing
    chip->SetFocus();
    host->Key(VK_SPACE);
    EXPECT_EQ(Calls("ThreadData.RemoveReaction"), 1);
    manager->ForceRefreshReactions();
    EXPECT_EQ(Chips(), std::vector<std::wstring>{L"\U0001F44D:2"});
    // Reactions switched off: a click does nothing.
    Chat().reactionCapability = 0;
    Later(600);
    host->Click(centre);
    EXPECT_EQ(Calls("ThreadData.AddReaction"), 1);
}

TEST_F(ReactionRow, TheAddButtonShowsOverTheRowWhileReactingIsPossible) {
    auto enter = [&] {
        DuiLib::TEventUI e;
        e.Type = DuiLib::UIEVENT_MOUSEENTER;
        row->Event(e);
    };
    auto leave = [&] {
        DuiLib::TEventUI e;
        e.Type = DuiLib::UIEVENT_MOUSELEAVE;
        row->Event(e);
    };
    Stored()[L"a"] = ReactionInfo{L"a", 1, 10, 0};
    manager->RefreshReactions(true);  // a row with chips shows
    DuiLib::CButtonUI* add = manager->GetAddButton();
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->IsVisible());
    enter();
    EXPECT_TRUE(add->IsVisible());
    leave();
    EXPECT_FALSE(add->IsVisible());
    owner.commentsExpanded = true;
    enter();
    EXPECT_FALSE(add->IsVisible()) << "comments expanded";
    owner.commentsExpanded = false;
    Chat().reactionCapability = 0;
    enter();
    EXPECT_FALSE(add->IsVisible()) << "reactions off";
    Chat().reactionCapability = 1;
    enter();
    // The picker open from the button keeps it; closing the picker hides it.
    manager->ShowReactionWindow(true);
    EXPECT_TRUE(manager->IsPickerOpen());
    leave();
    EXPECT_TRUE(add->IsVisible());
    manager->OnReactionSelected(L"\u2764");
    EXPECT_FALSE(manager->IsPickerOpen());
    EXPECT_FALSE(add->IsVisible());
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.AddReaction"), L"g@chat.test,m1,\u2764");
    manager->ForceRefreshReactions();
    EXPECT_EQ(manager->IsReactionChosen(L"\u2764"), 1);
    EXPECT_EQ(manager->IsReactionChosen(L"x"), 0);
    // Detaching takes the button out of the row.
    manager->AttachRow(nullptr);
    EXPECT_EQ(manager->GetAddButton(), nullptr);
    EXPECT_EQ(row->GetCount(), 2);
}

// The pointer alone: coming onto the row by a chip brings out the add
// button, going on to the button keeps it, half a second's rest there opens
// the reaction bar; leaving the row keeps the button while the bar is up and
// starts the bar's one-second close, after which the button goes too.
TEST_F(ReactionRow, ThePointerOverTheRowsPartsShowsTheAddButtonAndItsRestOpensTheBar) {
    Stored()[L"a"] = ReactionInfo{L"a", 1, 10, 0};
    manager->RefreshReactions(true);
    host->Layout();
    DuiLib::CButtonUI* add = manager->GetAddButton();
    CEmojiReactionItem* chip = manager->FindReactionItem(L"a");
    ASSERT_TRUE(add && chip);
    host->MouseMove(tktest::DuiHost::Centre(chip->GetPos()));
    EXPECT_TRUE(add->IsVisible()) << "entering by a chip";
    host->Layout();
    const RECT rowRect = row->GetPos();
    const RECT addRect = add->GetPos();
    ASSERT_TRUE(::PtInRect(&rowRect, tktest::DuiHost::Centre(addRect)));
    host->MouseMove(tktest::DuiHost::Centre(addRect));
    EXPECT_TRUE(add->IsVisible()) << "from the chip onto the button";
    EXPECT_EQ(host->pm.FindControl(tktest::DuiHost::Centre(addRect)), add);
    timers.Advance(500);
    CEmojiReactionSelectWindow* bar = CHVWndContainer::GetInstance().GetReactionPicker();
    ASSERT_TRUE(bar && bar->IsShown() && bar->sink == manager.get()) << "resting on the add button";
    EXPECT_TRUE(manager->IsPickerOpen());

    host->MouseMove(POINT{rowRect.right + 5, rowRect.bottom + 20});
    EXPECT_TRUE(add->IsVisible()) << "the bar keeps the button";
    EXPECT_EQ(bar->hideTimerMs, 1000u);
    ::SendMessageW(bar->GetHWND(), WM_TIMER, kHoverPopupHideTimer, 0);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FALSE(add->IsVisible()) << "the bar gone with the pointer off the row";

    // Straight from the chip out of the row hides the button.
    host->MouseMove(tktest::DuiHost::Centre(chip->GetPos()));
    EXPECT_TRUE(add->IsVisible());
    host->MouseMove(POINT{rowRect.right + 5, rowRect.bottom + 20});
    EXPECT_FALSE(add->IsVisible());
}

TEST_F(ReactionRow, RestingOnAChipShowsWhoReactedOldestFirst) {
    Stored()[L"a"] = ReactionInfo{L"a", 2, 10, 0};
    manager->RefreshReactions(true);
    host->Layout();
    CEmojiReactionItem* chip = manager->FindReactionItem(L"a");
    Chat().reactors[L"g@chat.test|m1"][L"a"] = {ReactorEntry{L"Cy", 30}, ReactorEntry{L"Ann", 10}, ReactorEntry{L"Cy", 5}};
    Chat().reactorsPending = 1;
    host->MouseMove(tktest::DuiHost::Centre(chip->GetPos()));
    host->pm.SendNotify(chip, L"mouseenter");
    timers.Advance(300);
    EXPECT_TRUE(chip->IsPending()) << "the list is not ready yet";
    CEmojiReactionBuddyListTooltipWnd* tip = CHVWndContainer::GetInstance().GetReactionTooltip();
    EXPECT_TRUE(tip == nullptr || tip->ownerManager == nullptr);
    Chat().reactorsPending = 0;
    manager->ShowReactorsTooltip(L"a", true);
    tip = CHVWndContainer::GetInstance().GetReactionTooltip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->ownerManager, manager.get());
    EXPECT_EQ(tip->names, (std::vector<Text>{L"Cy", L"Ann"}));
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.GetReactors", 1), L"1,g@chat.test,m1,a");  // pending: refreshed
    host->pm.SendNotify(chip, L"mouseleave");
    EXPECT_TRUE(tip->hideTimerRunning);
    timers.Advance(10000);
    EXPECT_FALSE(chip->IsPending());
    // The row going away hides the tooltip it owns.
    manager.reset();
    EXPECT_EQ(tip->ownerManager, nullptr);
}

TEST_F(ReactionRow, TheFullReactorListShowingTheMessageFollowsItsChips) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.ShowReactionFullBuddyList(&host->pm, ReactionRequest{L"g@chat.test", L"m1", L"a"}, 2);
    CEmojiReactionFullBuddyListWnd* full = container.GetReactionFullList();
    ASSERT_NE(full, nullptr);
    using Tabs = std::vector<std::pair<Text, int>>;
    // Shown for another message: this row tells it nothing. (The container
    // shows the window this way once it has one; the stand-in window has
    // none, so the test shows it directly.)
    full->ShowFor(ReactionRequest{L"g@chat.test", L"m2", L"a"}, 2);
    Stored()[L"a"] = ReactionInfo{L"a", 2, 10, 0};
    manager->RefreshReactions(true);
    EXPECT_TRUE(full->tabs.empty());
    EXPECT_EQ(full->ownerManager, nullptr);
    // Shown for this row's message: it registers with the row and takes its
    // chips as tabs; then tabs come and go with the chips, in the chips'
    // order, with their counts.
    full->ShowFor(ReactionRequest{L"g@chat.test", L"m1", L"a"}, 2);
    EXPECT_EQ(full->tabs, (Tabs{{L"a", 2}}));
    Stored()[L"b"] = ReactionInfo{L"b", 1, 5, 0};
    Stored()[L"c"] = ReactionInfo{L"c", 1000, 20, 0};
    manager->RefreshReactions(true);
    EXPECT_EQ(full->ownerManager, manager.get());
    EXPECT_EQ(full->tabs, (Tabs{{L"b", 1}, {L"a", 2}, {L"c", 1000}}));
    Stored()[L"b"].count = 4;
    Stored().erase(L"c");
    manager->RefreshReactions(true);
    EXPECT_EQ(full->tabs, (Tabs{{L"b", 4}, {L"a", 2}}));
    // The selected tab's reactors fill the list.
    Chat().reactors[L"g@chat.test|m1"][L"b"] = {ReactorEntry{L"Bo", 2}, ReactorEntry{L"Ann", 1}};
    full->SelectTab(0);
    EXPECT_EQ(full->shownEmoji, L"b");
    EXPECT_EQ(full->names, (std::vector<Text>{L"Ann", L"Bo"}));
    // The row going away hides the list it owns.
    manager.reset();
    EXPECT_EQ(full->ownerManager, nullptr);
    EXPECT_TRUE(full->tabs.empty());
}

// The full list registers with its message's row as it is shown, so the
// row going away hides it though no chip ever changed. Of several rows of the
// message, the one whose reactor tooltip is open (its show-more opened the
// list) takes it, else the oldest.
TEST_F(ReactionRow, TheFullReactorListGoesWithTheRowItWasShownFor) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    const ReactionRequest request{L"g@chat.test", L"m1", L"a"};
    container.ShowReactionFullBuddyList(&host->pm, request, 2);
    container.ShowReactionBuddyListTooltip(&host->pm, RECT{}, request, request, {});
    CEmojiReactionFullBuddyListWnd* full = container.GetReactionFullList();
    CEmojiReactionBuddyListTooltipWnd* tip = container.GetReactionTooltip();
    ASSERT_NE(full, nullptr);
    ASSERT_NE(tip, nullptr);
    auto later = std::make_unique<CEmojiReactionManager>(&owner);  // another row of m1
    struct Case {
        const wchar_t* sessionId;
        const wchar_t* messageId;
        CEmojiReactionManager* tipOwner;
        CEmojiReactionManager* registered;
    };
    const Case cases[] = {
        {L"g@chat.test", L"m2", nullptr, nullptr},
        {L"h@chat.test", L"m1", nullptr, nullptr},
        {L"g@chat.test", L"", nullptr, nullptr},
        {L"g@chat.test", L"m1", nullptr, manager.get()},
        {L"g@chat.test", L"m1", later.get(), later.get()},
    };
    for (const Case& c : cases) {
        tip->ownerManager = c.tipOwner;
        full->ShowFor(ReactionRequest{c.sessionId, c.messageId, L"a"}, 2);
        EXPECT_EQ(full->ownerManager, c.registered) << c.sessionId << L" " << c.messageId;
    }
    tip->ownerManager = nullptr;

    full->ShowFor(request, 2);
    later.reset();
    EXPECT_TRUE(full->IsShowingMessage(L"g@chat.test", L"m1")) << "another row of the message went";
    ASSERT_EQ(manager->GetReactionCount(), 0);  // no chip ever changed
    manager.reset();
    EXPECT_EQ(full->ownerManager, nullptr);
    EXPECT_FALSE(full->IsShowingMessage(L"g@chat.test", L"m1"));
}

// Reactors are told apart by id: two people of one name are two, one id
// twice is one; a record with no id stands by its name.
TEST_F(ReactionRow, ReactorsComeOldestFirstEachIdOnce) {
    using Names = std::map<Text, Text>;
    struct Case {
        ReactorMap reactors;
        std::vector<Text> ids;
        Names names;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{{L"a", {}}}, {}, {}},
        {{{L"a", {ReactorEntry{L"B", 2}, ReactorEntry{L"A", 1}, ReactorEntry{L"B", 0}}}}, {L"B", L"A"},
         {{L"B", L"B"}, {L"A", L"A"}}},
        {{{L"a", {ReactorEntry{L"A", 1}, ReactorEntry{L"C", 1}}}, {L"b", {ReactorEntry{L"Z", 0}}}}, {L"A", L"C"},
         {{L"A", L"A"}, {L"C", L"C"}}},
        {{{L"a", {ReactorEntry{L"Sam Lee", 2, L"sam2@x"}, ReactorEntry{L"Sam Lee", 1, L"sam1@x"},
                  ReactorEntry{L"Sam", 3, L"sam1@x"}}}},
         {L"sam1@x", L"sam2@x"},
         {{L"sam1@x", L"Sam Lee"}, {L"sam2@x", L"Sam Lee"}}},
        {{{L"a", {ReactorEntry{L"", 1, L"ann@x"}, ReactorEntry{L"", 2}}}}, {L"ann@x"}, {}},
    };
    for (const Case& c : cases) {
        Names names;
        EXPECT_EQ(CEmojiReactionManager::CollectReactorIds(c.reactors, &names), c.ids);
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(ReactionRow, TheRepliesBarSharesTheChipsLineWhenTheyAreFew) {
    auto* bar = new DuiLib::CControlUI;
    bar->SetFixedWidth(90);
    bar->SetFixedHeight(20);
    Stored()[L"a"] = ReactionInfo{L"a", 1, 10, 0};
    manager->RefreshReactions(true);
    row->Add(bar);
    row->SetTrailingControl(bar);
    host->Layout();
    CEmojiReactionItem* chip = manager->FindReactionItem(L"a");
    EXPECT_EQ(bar->GetPos().top, chip->GetPos().top);
    EXPECT_LT(bar->GetPos().right, chip->GetPos().left) << "first on the line";
    EXPECT_EQ(manager->GetReactionCount(), 1);
    // Many chips wrap over several lines: the bar starts a line, overlaps no
    // chip, and the row grows to hold everything.
    for (int i = 0; i < 12; ++i) {
        const Text key(std::to_wstring(100 + i).c_str());
        Stored()[key] = ReactionInfo{key, 1000, 20 + i, 0};
    }
    manager->RefreshReactions(true);
    host->Layout();
    EXPECT_GT(manager->FindReactionItem(L"111")->GetPos().top, chip->GetPos().top) << "wrapped";
    EXPECT_EQ(bar->GetPos().left, row->GetPos().left);
    for (int i = 0; i < row->GetCount(); ++i) {
        DuiLib::CControlUI* child = row->GetItemAt(i);
        RECT overlap;
        if (child != bar) EXPECT_FALSE(::IntersectRect(&overlap, &child->GetPos(), &bar->GetPos())) << i;
        EXPECT_LE(child->GetPos().bottom, row->GetPos().bottom) << i;
    }
    EXPECT_EQ(manager->GetReactionCount(), 13);
    // Removing the bar forgets it.
    row->Remove(bar);
    EXPECT_EQ(row->GetTrailingControl(), nullptr);
}

}  // namespace
