// The hover bar of a conversation's list: placed in the row under the
// pointer, its buttons by the message's state, "more" opening the menu
// under itself.
#include <gtest/gtest.h>

#include "chat/messages/list/CMessageHoverOptionSession.h"
#include "chat/messages/list/CMessageHoverStarredMsgs.h"
#include "chat/messages/list/CStarredMessageListHelper.h"
#include "chat/messages/tests/ConversationPanelFixture.h"
#include "chat/messages/tests/MessageMenuFixture.h"
#include "chat/popups/CEmojiReactionSelectWindow.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/ChatWindowHelpers.h"
#include "container/CHVWndContainer.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

class LastReplyableBar : public chattest::ConversationPanelFixture {
protected:
    void SetUp() override {
        ConversationPanelFixture::SetUp();
        if (HasFatalFailure()) return;
        OpenPanel({L"n-3", L"n-5"});
        env.Log().Clear();
    }
    // The bar the list shows in a hovered row's corner.
    CMessageHoverOptionBase* helperBar() {
        CChatMessageListHelper* helper = panel->GetListHelperFor(panel->GetMessageList());
        return helper ? helper->GetHoverOptionBar() : nullptr;
    }
};

class HoverBar : public chattest::MessageMenuFixture {
protected:
    CMessageHoverOptionSession* Bar() {
        return dynamic_cast<CMessageHoverOptionSession*>(helper.GetHoverOptionBar());
    }
};

// Where the menu window stood while it was open.
RECT g_menuRect;
CDrawMenu* g_watchedMenu = nullptr;

void CALLBACK NoteMenuAndClose(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    if (!g_watchedMenu) return;
    ::GetWindowRect(g_watchedMenu->m_hWnd, &g_menuRect);
    g_watchedMenu->Close();
}

// The pointer resting on a row shows the bar in it; "more" opens the row's
// menu under the button with the whole text selected for copying, and the
// selection goes with the menu.
TEST_F(HoverBar, HoverShowsTheBarAndMoreOpensTheMenuUnderIt) {
    CTextMsgItemUI* row = BuildText(Held(L"h1", L"hover over me", sampleids::kAda));
    ASSERT_NE(row, nullptr);
    Hover(row);
    CMessageHoverOptionSession* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetItem(), row);
    EXPECT_EQ(bar->GetParent(), row->GetMenuContainer());
    EXPECT_TRUE(bar->IsVisible());
    ASSERT_NE(bar->GetMoreButton(), nullptr);
    ASSERT_TRUE(bar->GetMoreButton()->IsVisible());
    host->Layout();

    // The pointer going onto the bar's own button stays on the row.
    host->MouseMove(Middle(bar->GetMoreButton()));
    EXPECT_TRUE(bar->IsVisible());
    host->Click(Middle(bar->GetMoreButton()));
    EXPECT_TRUE(bar->GetMoreButton()->IsFocused());
    EXPECT_NE(nullptr, menu.FindItem(kMenuCopyText));  // the whole text is selected
    EXPECT_EQ(std::wstring(L"hover over me"), std::wstring(row->GetSelectedText().c_str()));
    // The selection's fill, painted in the text.
    auto selectionDrawn = [&] {
        int fill = 0;
        const RECT text = row->GetBodyEdit() ? row->GetBodyEdit()->GetPos() : row->GetPos();
        host->PaintOffscreen(text.right + 1, text.bottom + 1, [&](HDC dc) {
            for (int y = text.top; y < text.bottom; ++y)
                for (int x = text.left; x < text.right; ++x) {
                    const COLORREF c = ::GetPixel(dc, x, y);
                    fill += GetBValue(c) > 180 && GetRValue(c) < 120;
                }
        });
        return fill;
    };
    EXPECT_GT(selectionDrawn(), 20) << "the menu's selection is not drawn";
    g_watchedMenu = &menu;
    g_menuRect = RECT{};
    ::SetTimer(nullptr, 0, 50, NoteMenuAndClose);
    vqtest::PumpFor(600);
    g_watchedMenu = nullptr;
    EXPECT_FALSE(row->HasSelectedContent()) << "the text stays selected after the menu";
    host->Layout();
    EXPECT_EQ(selectionDrawn(), 0) << "the selection is still drawn after the menu";
    const RECT button = bar->GetMoreButton()->GetPos();
    POINT below{button.left, button.bottom};
    ::ClientToScreen(host->GetHWND(), &below);
    EXPECT_EQ(below.x, g_menuRect.left);
    EXPECT_EQ(below.y, g_menuRect.top);

    // The pointer leaving the row for the list's empty part hides the bar.
    const RECT rowRect = row->GetPos();
    host->MouseMove(POINT{(rowRect.left + rowRect.right) / 2, rowRect.bottom + 40});
    EXPECT_FALSE(bar->IsVisible());
}

// Buttons by the message's state and the messenger's switches: an
// undelivered message offers no reaction nor reply, but still its menu.
TEST_F(HoverBar, ButtonsFollowTheMessagesStateAndTheSwitches) {
    struct Case {
        const wchar_t* id;
        int state;
        int reactionCapability, threadReplyCapability;
        bool reaction, comment, more;
    };
    const Case cases[] = {
        {L"s1", 2, 1, 1, true, true, true},
        {L"s2", 4, 1, 1, false, false, true},
        {L"s3", 2, 0, 1, false, true, true},
        {L"s4", 2, 1, 0, true, false, true},
    };
    for (const Case& c : cases) {
        M().chat.reactionCapability = c.reactionCapability;
        M().chat.threadReplyCapability = c.threadReplyCapability;
        CTextMsgItemUI* row = BuildText(Held(c.id, L"state words", sampleids::kAda, c.state));
        ASSERT_NE(row, nullptr);
        // The list shows no bar over a failed send: ask the bar itself.
        CMessageHoverOptionSession* bar = Bar();
        ASSERT_NE(bar, nullptr);
        bar->ShowForItem(row);
        ASSERT_TRUE(bar->GetMoreButton());
        EXPECT_EQ(c.reaction, bar->GetReactButton()->IsVisible()) << c.id;
        EXPECT_EQ(c.comment, bar->GetCommentButton()->IsVisible()) << c.id;
        EXPECT_EQ(c.more, bar->GetMoreButton()->IsVisible()) << c.id;
        helper.OnItemHoverLeave(row);
    }
}

// The react button opens the reaction picker at itself for the bar's row;
// while it is open the bar stays when the pointer leaves; a pick reacts to
// the row's message and closes it, and so does a pick in the emoji picker
// reached through "more".
TEST_F(HoverBar, PickersOpenedFromTheBarKeepItAndReactToItsRow) {
    CTextMsgItemUI* row = BuildText(Held(L"p1", L"react to me", sampleids::kAda));
    ASSERT_NE(row, nullptr);
    Hover(row);
    CMessageHoverOptionSession* bar = Bar();
    ASSERT_TRUE(bar && bar->GetReactButton() && bar->GetReactButton()->IsVisible());
    host->Layout();
    host->Click(Middle(bar->GetReactButton()));
    timers.Advance(1);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    CEmojiReactionSelectWindow* reactions = container.GetReactionPicker();
    ASSERT_TRUE(reactions && reactions->IsShown());
    EXPECT_EQ(reactions->sink, static_cast<IEmojiReactionSelectWindowSink*>(bar));
    RECT anchor = bar->GetReactButton()->GetPos();
    ::MapWindowPoints(host->GetHWND(), nullptr, reinterpret_cast<POINT*>(&anchor), 2);
    EXPECT_EQ(anchor.left, reactions->anchor.left);
    EXPECT_EQ(anchor.bottom, reactions->anchor.bottom);
    EXPECT_TRUE(bar->IsPickerOpen());
    Text session;
    bar->GetSessionId(session);
    EXPECT_EQ(Text(sampleids::kBen), session);

    const RECT rowRect = row->GetPos();
    const POINT below{(rowRect.left + rowRect.right) / 2, rowRect.bottom + 40};
    host->MouseMove(below);
    EXPECT_TRUE(bar->IsVisible()) << "the picker keeps the bar";
    env.Log().Clear();
    reactions->sink->OnReactionSelected(L"\u2764");
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.AddReaction"), std::wstring(sampleids::kBen) + L",p1,\u2764");
    EXPECT_FALSE(reactions->IsShown());
    EXPECT_FALSE(bar->IsPickerOpen());

    // The emoji picker, reached from the reaction picker's "more".
    Hover(row);
    bar->ShowReactionWindow(true);
    reactions->sink->OnMoreEmoji();
    CEmojiSelectWnd* emoji = container.GetEmojiPicker();
    ASSERT_TRUE(emoji && emoji->IsShown());
    EXPECT_EQ(emoji->sink, static_cast<IEmojiSelectWndSink*>(bar));
    EXPECT_TRUE(bar->IsPickerOpen());
    host->MouseMove(below);
    EXPECT_TRUE(bar->IsVisible());
    CEmojiItem picked;
    picked.SetEmojiText(L"\U0001F600");
    env.Log().Clear();
    emoji->sink->OnEmojiSelected(&picked);
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.AddReaction"), std::wstring(sampleids::kBen) + L",p1,\U0001F600");
    EXPECT_FALSE(emoji->IsShown());
    EXPECT_FALSE(bar->IsPickerOpen());
    Hover(row);
    host->MouseMove(below);
    EXPECT_FALSE(bar->IsVisible());
}

// The pointer alone drives the react button: resting on it half a second
// opens the reaction picker, leaving it closes the picker a second later
// unless the pointer comes back first. Only mouse messages reach the
// window; the button itself tells the helper of the crossings.
TEST_F(HoverBar, HoveringTheReactButtonOpensThePickerAndLeavingClosesItASecondLater) {
    CTextMsgItemUI* row = BuildText(Held(L"r1", L"hover the react button", sampleids::kAda));
    ASSERT_NE(row, nullptr);
    Hover(row);
    CMessageHoverOptionSession* bar = Bar();
    ASSERT_TRUE(bar && bar->GetReactButton() && bar->GetReactButton()->IsVisible());
    host->Layout();
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    auto shown = [&] {
        CEmojiReactionSelectWindow* picker = container.GetReactionPicker();
        return picker && picker->IsShown() && picker->IsWindowVisible();
    };
    const POINT onButton = Middle(bar->GetReactButton());
    host->MouseMove(onButton);
    timers.Advance(499);
    EXPECT_FALSE(shown()) << "opened before the rest was long enough";
    timers.Advance(1);
    ASSERT_TRUE(shown()) << "resting on the react button did not open the picker";
    CEmojiReactionSelectWindow* picker = container.GetReactionPicker();
    EXPECT_EQ(picker->sink, static_cast<IEmojiReactionSelectWindowSink*>(bar));

    // Leaving arms the one-second close; coming back stops it.
    const RECT rowRect = row->GetPos();
    const POINT below{(rowRect.left + rowRect.right) / 2, rowRect.bottom + 40};
    host->MouseMove(below);
    EXPECT_EQ(picker->hideTimerMs, 1000u);
    host->MouseMove(onButton);
    EXPECT_EQ(picker->hideTimerMs, 0u);
    EXPECT_TRUE(shown());

    host->MouseMove(below);
    const DWORD left = ::GetTickCount();
    for (DWORD waited = 0; shown() && waited < 3000; waited = ::GetTickCount() - left) vqtest::PumpFor(20);
    EXPECT_FALSE(shown()) << "the picker stayed after the pointer left";
    EXPECT_GE(::GetTickCount() - left, 900u) << "the picker closed before its second was out";
    EXPECT_FALSE(bar->IsPickerOpen());
}

// The last replyable thread of a conversation keeps its bar (the
// controller's, made on first use) in its replies bar, sized to the
// buttons the thread allows: one that has replies offers no reply button,
// and a bar with no button is hidden. Hiding leaves it with its thread.
TEST_F(LastReplyableBar, SitsInTheRepliesBarSizedToItsButtons) {
    controller->paintManager = &host->pm;
    struct Case {
        const char* name;
        int replies, state;
        bool comment, reaction, more;
    };
    const Case cases[] = {
        {"no replies yet", 0, 2, true, true, true},
        {"has replies", 1, 2, false, true, true},
        {"undelivered", 0, 4, false, false, false},
    };
    for (const Case& c : cases) {
        ns_qumo_messager::qMessageInfo* record = M().MessageRecord(chatui::kLaunch, L"n-5");
        ASSERT_NE(record, nullptr);
        record->hasThreadReplies = c.replies;
        record->state = c.state;
        CMessageThreadItem* row = Thread(L"n-5");
        ASSERT_NE(row, nullptr);
        row->SetCommentsExpanded(true);
        Settle();
        row->ShowLastReplyableOptions();
        CMessageLastReplyableItemOptions* bar = controller->GetLastReplyableOptions();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(row, bar->GetItem()) << c.name;
        ASSERT_NE(row->GetRepliesBar(), nullptr) << c.name;
        EXPECT_EQ(row->GetRepliesBar(), bar->GetParent()) << c.name;
        EXPECT_EQ(c.comment, bar->GetCommentButton()->IsOwnVisible()) << c.name;
        EXPECT_EQ(c.reaction, bar->GetReactButton()->IsOwnVisible()) << c.name;
        EXPECT_EQ(c.more, bar->GetMoreButton()->IsOwnVisible()) << c.name;
        int width = bar->Scale(6);
        for (DuiLib::CControlUI* button : {bar->GetCommentButton(), bar->GetReactButton(), bar->GetMoreButton()})
            if (button->IsOwnVisible()) width += GetControlOuterWidth(button);
        EXPECT_EQ(width, bar->GetFixedWidth(true)) << c.name;
        // Seen only while the pointer rests on the thread, like any other
        // message's bar: nothing stands under the newest message by itself.
        const bool offers = c.comment || c.reaction || c.more;
        EXPECT_FALSE(bar->IsVisible()) << c.name;
        const RECT rowRect = row->GetPos();
        host->MouseMove(POINT{(rowRect.left + rowRect.right) / 2, rowRect.top + 4});
        EXPECT_EQ(offers, bar->IsVisible()) << c.name;
        // It stands for the row: the corner bar does not show a second time.
        if (offers && helperBar()) EXPECT_NE(helperBar()->GetItem(), row) << c.name;
        bar->HideForItem(row);
        EXPECT_EQ(offers, bar->IsVisible()) << c.name;
        host->MouseMove(POINT{rowRect.left + 1, 1});
        host->MouseMove(POINT{-20, -20});
        host->Send(WM_MOUSELEAVE);
        EXPECT_FALSE(bar->IsVisible()) << c.name;
        EXPECT_EQ(row->GetRepliesBar(), bar->GetParent()) << c.name << ": it stays with its thread";
    }
}

// The starred bars read the star state of a new row (the right panel's at
// every showing), show it with its tooltip, and star or unstar on a click.
TEST_F(HoverBar, StarredBarsShowAndToggleTheStar) {
    Held(L"t1", L"starred one", sampleids::kAda);
    Held(L"t2", L"plain one", sampleids::kAda, 2, 1);  // another time: stars go by time
    M().MessageRecord(sampleids::kBen, L"t1")->starred = 1;
    ChatMessageItem starredRecord, plainRecord;
    FillChatMessageItem(GetChatSessionService(), starredRecord, GetChatSessionService()->GetMessage(sampleids::kBen, L"t1"));
    FillChatMessageItem(GetChatSessionService(), plainRecord, GetChatSessionService()->GetMessage(sampleids::kBen, L"t2"));
    starredRecord.sessionId = plainRecord.sessionId = sampleids::kBen;
    CTextMsgItemUI* starred = BuildText(starredRecord);
    CTextMsgItemUI* plain = BuildText(plainRecord);
    ASSERT_TRUE(starred && plain);
    auto tipOf = [](CMessageHoverStarredMsgs& bar) { return Text(bar.GetStarOption()->GetToolTip().GetData()); };

    CMessageHoverStarredMsgs bar(&host->pm);
    EXPECT_EQ(0, bar.GetWidth());
    bar.ShowForItem(starred);
    ASSERT_NE(nullptr, bar.GetStarOption());
    EXPECT_GT(bar.GetWidth(), 0);
    EXPECT_EQ(starred->GetMenuContainer(), bar.GetParent());
    EXPECT_TRUE(bar.GetStarOption()->IsSelected());
    EXPECT_EQ(LoadResString(15268), tipOf(bar));
    EXPECT_EQ(LoadResString(20220), Text(bar.GetJumpButton()->GetText().GetData()));
    env.Log().Clear();
    bar.ShowForItem(starred);
    EXPECT_EQ(0, env.Log().Count("Messenger.IsMessageStarred")) << "same row: not read again";
    bar.ShowForItem(plain);
    EXPECT_FALSE(bar.GetStarOption()->IsSelected());
    EXPECT_EQ(LoadResString(15267), tipOf(bar));
    env.Log().Clear();
    bar.GetStarOption()->Selected(true);  // as a click does
    vqtest::Pump();
    EXPECT_EQ(1, env.Log().Count("Session.SetTimeMark"));
    EXPECT_EQ(LoadResString(15268), tipOf(bar));
    bar.GetStarOption()->Selected(false);
    vqtest::Pump();
    EXPECT_EQ(1, env.Log().Count("Session.ClearTimeMark"));
    bar.HideForItem(plain);
    EXPECT_FALSE(bar.IsVisible());

    CMessageHoverStarredMsgsRightPanel side(&host->pm);
    side.ShowForItem(plain);
    EXPECT_EQ(plain, side.GetParent());
    env.Log().Clear();
    side.ShowForItem(plain);
    EXPECT_EQ(1, env.Log().Count("Messenger.IsMessageStarred")) << "read at every showing";
    side.HideForItem(starred);
    EXPECT_TRUE(side.IsVisible());
    side.HideForItem(plain);
    EXPECT_FALSE(side.IsVisible());
}

// The starred helpers make their own bars; the side panel's helper leaves
// its list's wheel and Ctrl+A alone while a row's menu is open.
TEST_F(HoverBar, StarredHelpersMakeTheirBarsAndOnlyThePageLocksItsList) {
    struct Case {
        const char* name;
        std::unique_ptr<CStarredMessageListHelper> helper;
        bool rightPanelBar, locksList;
    };
    Case cases[] = {
        {"page", std::make_unique<CStarredMessageListHelper>(), false, true},
        {"side panel", std::make_unique<CStarredMessageListRightPanelHelper>(), true, false},
    };
    for (Case& c : cases) {
        c.helper->SetPaintManager(&host->pm);
        c.helper->Attach(list, Text(), &menu);
        CMessageHoverStarredMsgs* bar = c.helper->GetStarredHoverBar();
        ASSERT_NE(bar, nullptr) << c.name;
        EXPECT_EQ(c.rightPanelBar, dynamic_cast<CMessageHoverStarredMsgsRightPanel*>(bar) != nullptr) << c.name;
        c.helper->OnMenuShown();
        EXPECT_EQ(c.locksList, list->inputLocked) << c.name;
        c.helper->OnMenuClosed();
        EXPECT_FALSE(list->inputLocked) << c.name;
        c.helper.reset();
    }
}

// Hovering the same row again asks nothing again; a row removed with the
// bar inside leaves the bar to its list.
TEST_F(HoverBar, SameRowTwiceAsksOnceAndARemovedRowKeepsNoBar) {
    CTextMsgItemUI* row = BuildText(Held(L"r1", L"first row", sampleids::kAda));
    CTextMsgItemUI* next = BuildText(Held(L"r2", L"second row", sampleids::kAda));
    ASSERT_TRUE(row && next);
    helper.OnItemHoverEnter(row);
    env.Log().Clear();
    helper.OnItemHoverEnter(row);
    EXPECT_EQ(0, env.Log().Count("Session.GetMessageById"));
    CMessageHoverOptionSession* bar = Bar();
    handler.RemoveItem(list, row);
    vqtest::Pump();  // rows go at the end of the message turn
    EXPECT_EQ(nullptr, bar->GetItem());
    helper.OnItemHoverEnter(next);
    EXPECT_EQ(bar, Bar());
    EXPECT_EQ(bar->GetParent(), next->GetMenuContainer());
    EXPECT_TRUE(bar->IsVisible());
}

}  // namespace
