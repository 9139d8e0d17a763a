// The message list's own rows and controls in an open conversation: the top
// rows, the new-message hint, the list's notifications, the unread and jump
// buttons and the temporary list shown around a jump target.
#include <gtest/gtest.h>

#include "ConversationWindowFixture.h"
#include "chat/messages/CLinkActionItem.h"
#include "chat/messages/CMsgLoadingItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/items/CNewMessageHintItem.h"
#include "chat/messages/items/COutdatedMessageTipsItemUI.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/list/CMessageContextList.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/CChatPagePanel.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "host/HostMessenger.h"
#include "list/CListUIEx.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// Counts the link rows' clicks.
struct LinkClicks : ILinkActionItemSink {
    int count = 0;
    void OnLinkActionClicked(CLinkActionItem*) override { ++count; }
};

class ListControls : public convtest::ConversationWindowTest {
protected:
    HostMessenger& M() { return env.App().Messenger(); }
    int MessageRows() { return convtest::MessageRowCount(panel); }
    static bool IsLoadMoreLink(DuiLib::CControlUI* row) {
        auto* link = dynamic_cast<CLinkActionItem*>(row);
        return link && link->m_linkKind == CLinkActionItem::kLoadMore;
    }

    CChatMsgPanel* OpenBound() {
        CChatMsgPanel* p = Open();
        if (!p) return nullptr;
        // The floating controls, as the panel finds them by name.
        p->unreadUpButton = p->FindSubControl(L"btn_unread_msg_up");
        p->unreadDownButton = p->FindSubControl(L"btn_unread_msg_down");
        p->jumpToRecentButton = p->FindSubControl(L"btn_jump_to_recent_msgs");
        p->jumpToLatestButton = p->FindSubControl(L"btn_jump_to_latest");
        p->jumpToFirstUnreadButton = p->FindSubControl(L"btn_jump_to_first_unread");
        p->markUnreadButton = p->FindSubControl(L"btn_mark_as_unread");
        return p;
    }

    // Adds `count` messages of another member, a minute apart, to the
    // messenger and their rows to the list.
    void AddMessages(int count) {
        for (int i = 0; i < count; ++i) {
            Text id;
            id.Format(L"filler-%d", i);
            AddMessage(Record(id, 1700000000 + 60 * i));
        }
        LayOut();
    }
    // Adds the record's message to the messenger and its row to the list.
    void AddMessage(const ChatMessageItem& item) {
        ns_qumo_messager::qMessageInfo message;
        message.id = item.messageId;
        message.altId = item.altMessageId;
        message.sessionId = item.sessionId;
        message.senderJid = item.senderJid;
        message.body = item.body;
        message.time = item.serverTime;
        message.threadTime = item.serverTimeMs;
        M().AddIncomingMessage(message);
        panel->InsertMessageItem(item);
    }
    // A text message of another member at `seconds`.
    ChatMessageItem Record(const Text& id, int64_t seconds) {
        ChatMessageItem item;
        item.sessionId = panel->GetSessionId();
        item.messageId = id;
        item.altMessageId = id;
        item.senderJid = L"someone@kovrano.test";
        item.senderName = L"Someone";
        item.body = L"line";
        item.serverTime = seconds;
        item.serverTimeMs = item.sortTimeMs = item.localTimeMs = seconds * 1000;
        return item;
    }

    static DuiLib::TNotifyUI Notice(const wchar_t* type, WPARAM wParam = 0) {
        DuiLib::TNotifyUI msg;
        msg.sType = type;
        msg.wParam = wParam;
        return msg;
    }

    static DuiLib::TEventUI KeyDown(TCHAR key) {
        DuiLib::TEventUI event;
        event.Type = DuiLib::UIEVENT_KEYDOWN;
        event.chKey = key;
        return event;
    }

    // The message id the controller was last asked to jump to (it opens the
    // temporary list for a message the list does not hold).
    Text JumpedTo() {
        if (panel->GetTemporaryList()) return panel->GetTemporaryList()->GetTarget().messageId;
        return panel->GetMsgController()->jumpTarget.messageId;
    }
};

TEST_F(ListControls, TheTopKeepsOneLoadingRowAndTheLoadMoreLinkReplacesIt) {
    ASSERT_NE(Open(), nullptr);
    CListUIEx* list = panel->GetMessageList();
    ASSERT_NE(list, nullptr);
    const int rows = list->GetCount();
    EXPECT_EQ(1, panel->ShowTopLoadingItem());
    EXPECT_EQ(1, panel->ShowTopLoadingItem());
    ASSERT_EQ(rows + 1, list->GetCount());
    EXPECT_NE(dynamic_cast<CMsgLoadingItem*>(list->GetItemAt(0)), nullptr);

    EXPECT_EQ(1, panel->ShowTopLoadMoreLink());
    EXPECT_EQ(1, panel->ShowTopLoadMoreLink());
    ASSERT_EQ(rows + 1, list->GetCount());
    auto* link = dynamic_cast<CLinkActionItem*>(list->GetItemAt(0));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(CLinkActionItem::kLoadMore, link->m_linkKind);
    EXPECT_EQ(LoadResString(2841), Text(link->GetText()));

    panel->RemoveTopLoadMoreLink();
    EXPECT_EQ(rows, list->GetCount());
    EXPECT_EQ(rows, panel->RemoveTopLoadingItem());  // nothing there: the count
}

TEST_F(ListControls, TheHintStandsAboveTheFirstMessageNewerThanTheReadTime) {
    ASSERT_NE(Open(), nullptr);
    FireThreadTimers();  // the first load
    LayOut();
    CListUIEx* list = panel->GetMessageList();
    // The newest message of another member gets a thread time; the others
    // keep none (0).
    Text me;
    GetChatSessionService()->GetMyJid(me);
    const int64_t t = 1700000000123;
    CMessageItemBase* newest = nullptr;
    for (int i = list->GetCount() - 1; i >= 0 && !newest; --i) {
        auto* row = dynamic_cast<CMessageItemBase*>(list->GetItemAt(i));
        if (row && row->GetItemKind() == kMessageItemText && row->GetSenderId().CompareNoCase(me) != 0) newest = row;
    }
    ASSERT_NE(newest, nullptr);
    ns_qumo_messager::qMessageInfo* record = M().MessageRecord(panel->GetSessionId(), newest->GetMessageId());
    ASSERT_NE(record, nullptr);
    record->threadTime = t;
    ASSERT_EQ(t, newest->GetThreadValue());
    auto valueBelowHint = [&](int& hints) {
        int64_t below = -1;
        hints = 0;
        for (int i = 0; i < list->GetCount(); ++i) {
            if (!dynamic_cast<CNewMessageHintItem*>(list->GetItemAt(i))) continue;
            ++hints;
            auto* next = i + 1 < list->GetCount() ? dynamic_cast<CMessageItemBase*>(list->GetItemAt(i + 1)) : nullptr;
            below = next ? next->GetThreadValue() : -1;
        }
        return below;
    };
    struct Case {
        const char* what;
        int64_t readTime;
        bool hint;
    };
    const Case cases[] = {
        {"read time 0 places no hint", 0, false},
        {"a message a millisecond after the read time goes below", t - 1, true},
        {"a message at exactly the read time stays above", t, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel->readTime = c.readTime;
        // A highlighted first new message loses its highlight to the hint.
        auto* newestText = dynamic_cast<CTextMsgItemUI*>(newest);
        ASSERT_NE(newestText, nullptr);
        newestText->HighlightRanges({{0, 1}});
        ASSERT_TRUE(newestText->IsHighlighted());
        panel->RefreshNewMessageHint(false);
        EXPECT_EQ(newestText->IsHighlighted(), !c.hint);
        newestText->ClearHighlight();
        int hints = 0;
        const int64_t below = valueBelowHint(hints);
        EXPECT_LE(hints, 1);
        if (c.hint) {
            EXPECT_TRUE(panel->HasNewMessageHint());
            EXPECT_EQ(1, hints);
            EXPECT_EQ(t, below);
            EXPECT_EQ(t - 1, panel->hintTime);
        } else if (hints == 1) {
            EXPECT_GT(below, c.readTime);  // only a later message goes below
        }
        panel->RemoveNewMessageHint();
        EXPECT_FALSE(panel->HasNewMessageHint());
        valueBelowHint(hints);
        EXPECT_EQ(0, hints);
    }
}

TEST_F(ListControls, TheWheelAtTheTopOfTheListActivatesTheLoadMoreLinkAndNowhereElse) {
    ASSERT_NE(Open(), nullptr);
    AddMessages(40);
    CListUIEx* list = panel->GetMessageList();
    ASSERT_EQ(1, panel->ShowTopLoadMoreLink());
    LinkClicks clicks;
    static_cast<CLinkActionItem*>(list->GetItemAt(0))->SetLinkSink(&clicks);
    LayOut();
    ASSERT_GT(list->GetScrollRange().cy, 0);

    DuiLib::TNotifyUI wheel = Notice(L"ExtendedListScrollWheel");
    list->SetScrollPos({0, list->GetScrollRange().cy});
    EXPECT_TRUE(panel->OnMessageListNotify(&wheel));
    EXPECT_EQ(0, clicks.count);

    list->SetScrollPos({0, 0});
    DuiLib::TNotifyUI handledWheel = Notice(L"ExtendedListScrollWheel", 1);
    EXPECT_TRUE(panel->OnMessageListNotify(&handledWheel));
    EXPECT_EQ(0, clicks.count);
    EXPECT_TRUE(panel->OnMessageListNotify(&wheel));
    EXPECT_EQ(1, clicks.count);
}

// The sample's group scrolled to its top with a real wheel notch: the
// loading row stands at the top while the host fetches the older page, then
// the older rows arrive above the ones shown, and a wheel notch at the top
// again pages on until the group's first message.
TEST_F(ListControls, TheGroupScrolledToItsTopShowsTheLoadingRowThenItsOlderRows) {
    // The test's clock: notches half a second apart are no double click.
    Cmm::ScopedClock useClock{&clock};
    ASSERT_NE(Open(), nullptr);
    for (int i = 0; i < 10 && MessageRows() == 0; ++i) {
        FireThreadTimers();
        drivenwnd::PumpFor(20);
    }
    CListUIEx* list = panel->GetMessageList();
    const int firstPage = MessageRows();
    ASSERT_GT(firstPage, 0);
    const Text oldest = panel->GetOldestShownMessageId();
    ASSERT_TRUE(IsLoadMoreLink(list->GetItemAt(0))) << "the group has older messages";
    // The host fetches the next page from its server first.
    M().chat.threadPages.push_back({4, 0, 200});
    const auto wheelUpAtTop = [&]() {
        LayOut();
        list->SetScrollPos({0, 0});
        LayOut();
        const RECT r = list->GetPos();
        POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(Main(), &at);
        ::SendMessageW(Main(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(at.x, at.y));
        LayOut();
    };
    ResetDoubleClickGuard();  // no click of an earlier test counts
    timers.Advance(600);
    wheelUpAtTop();
    auto* loading = dynamic_cast<CMsgLoadingItem*>(list->GetItemAt(0));
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->IsVisible());
    const RECT row = loading->GetPos(), shown = list->GetPos();
    EXPECT_GT(row.bottom, row.top);
    EXPECT_GE(row.top, shown.top) << "in view";
    EXPECT_EQ(MessageRows(), firstPage) << "nothing older yet";
    timers.Advance(250);
    drivenwnd::PumpFor(20);
    LayOut();
    EXPECT_EQ(dynamic_cast<CMsgLoadingItem*>(list->GetItemAt(0)), nullptr);
    EXPECT_GT(MessageRows(), firstPage);
    EXPECT_NE(panel->GetOldestShownMessageId(), oldest);
    // Further notches at the top page on until the group's beginning.
    for (int i = 0; i < 20 && IsLoadMoreLink(list->GetItemAt(0)); ++i) {
        timers.Advance(600);
        wheelUpAtTop();
    }
    EXPECT_FALSE(IsLoadMoreLink(list->GetItemAt(0)));
    EXPECT_FALSE(controller->HasOlderMessages());
    // No later test's click counts as this clock's double click.
    ResetDoubleClickGuard();
}

TEST_F(ListControls, TheTemporaryListStandsInForTheMainListUntilAJumpToALoadedMessageClosesIt) {
    ASSERT_NE(Open(), nullptr);
    AddMessages(2);
    CListUIEx* list = panel->GetMessageList();
    EXPECT_EQ(1, panel->IsListAtBottom());

    ChatMessageItem away;
    away.sessionId = panel->GetSessionId();
    away.messageId = L"not-loaded";
    EXPECT_EQ(0, panel->JumpToMessage(away));
    ASSERT_EQ(1, panel->OpenTemporaryMessageList({away}));
    CMessageContextList* temporary = panel->GetTemporaryList();
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(Text(L"not-loaded"), temporary->GetTarget().messageId);
    EXPECT_FALSE(list->IsVisible());
    EXPECT_TRUE(temporary->IsVisible());
    EXPECT_EQ(0, panel->IsListAtBottom());
    // A second page goes into the same list.
    ASSERT_EQ(1, panel->OpenTemporaryMessageList({away}));
    EXPECT_EQ(temporary, panel->GetTemporaryList());

    // The controller's jump closes the temporary list before it asks.
    ChatMessageItem loaded = away;
    loaded.messageId = L"filler-1";
    EXPECT_EQ(0, panel->JumpToMessage(loaded));  // the temporary list holds no such row
    panel->GetMsgController()->JumpToMessage(loaded, 0);
    EXPECT_EQ(nullptr, panel->GetTemporaryList());
    EXPECT_TRUE(list->IsVisible());
    EXPECT_EQ(1, panel->IsListAtBottom());
    EXPECT_NE(0u, panel->highlightTimer);
    EXPECT_EQ(Text(L"filler-1"), panel->commentTarget.messageId);
    // 100 ms later (the panel's timer routes here) the row is highlighted and
    // the target consumed.
    panel->OnHighlightTimer();
    EXPECT_TRUE(panel->commentTarget.messageId.IsEmpty());
    EXPECT_EQ(1, panel->CloseTemporaryMessageList());
}

TEST_F(ListControls, TheUnreadButtonTextCountsFromTwo) {
    ASSERT_NE(OpenBound(), nullptr);
    auto* session = M().SessionRecord(panel->GetSessionId());
    ASSERT_NE(session, nullptr);
    session->threadUnreadCount = 0;
    struct Case {
        int unread;
        Text text;
    };
    const Case cases[] = {
        {1, LoadResString(2929)},
        {2, Text(L"2 ") + LoadResString(2929)},
        {0, Text()},
    };
    for (const Case& c : cases) {
        session->unreadCount = c.unread;
        panel->UpdateUnreadJumpButton(false);
        if (c.unread > 0) {
            EXPECT_EQ(c.text, panel->markUnreadText) << c.unread;
            EXPECT_NE(0u, panel->markUnreadTextTimer);
        } else {
            EXPECT_FALSE(panel->markUnreadButton->IsVisible());
            EXPECT_EQ(0u, panel->markUnreadTextTimer);
        }
    }
    // Deferred: the list's next update refreshes it.
    panel->UpdateUnreadJumpButton(true);
    EXPECT_EQ(1, panel->unreadButtonPending);
    DuiLib::TNotifyUI updated = Notice(L"listupdated");
    panel->OnMessageListNotify(&updated);
    EXPECT_EQ(0, panel->unreadButtonPending);
}

TEST_F(ListControls, BothArrowsJumpToTheFirstFlaggedMessageBeforeAnyUnread) {
    ASSERT_NE(OpenBound(), nullptr);
    auto entry = [](const wchar_t* id, int64_t time) {
        FlaggedMessageEntry e;
        e.messageId = id;
        e.sortTime = e.serverTime = e.sendTime = time;
        return e;
    };
    // Two messages of the same moment stay two entries.
    panel->flaggedMessages.insert(entry(L"flag-b", 5000));
    panel->flaggedMessages.insert(entry(L"flag-a", 5000));
    panel->flaggedMessages.insert(entry(L"flag-c", 9000));
    ASSERT_EQ(3u, panel->flaggedMessages.size());

    panel->OnUpButton();
    EXPECT_EQ(Text(L"flag-a"), JumpedTo());
    EXPECT_EQ(0, panel->GetMsgController()->jumpMode);
    EXPECT_EQ(2u, panel->flaggedMessages.size());

    // Keys: Enter on the down button is consumed and selects the target.
    DuiLib::TEventUI other = KeyDown('A');
    EXPECT_TRUE(panel->OnDownButtonKey(&other));
    EXPECT_EQ(2u, panel->flaggedMessages.size());
    DuiLib::TEventUI enter = KeyDown(VK_RETURN);
    EXPECT_FALSE(panel->OnDownButtonKey(&enter));
    EXPECT_EQ(Text(L"flag-b"), JumpedTo());
    EXPECT_EQ(2, panel->GetMsgController()->jumpMode);
    DuiLib::TEventUI space = KeyDown(VK_SPACE);
    EXPECT_TRUE(panel->OnUpButtonKey(&space));
    EXPECT_EQ(Text(L"flag-c"), JumpedTo());
    EXPECT_TRUE(panel->flaggedMessages.empty());
}

TEST_F(ListControls, TheEarliestUnreadJumpWithNothingCountedStillAsksWithTheSessionAlone) {
    ASSERT_NE(Open(), nullptr);
    IHostThreadData* threads = M().GetThreadData();
    ASSERT_NE(threads, nullptr);
    threads->SetThreadsEnabled(1);
    CChatMsgController* controller = panel->GetMsgController();
    controller->GetThreadUnreadCounter()->threadUnread.clear();
    controller->jumpMode = 0;
    EXPECT_EQ(1, panel->JumpToUnreadMessage(true));
    EXPECT_EQ(1, controller->jumpMode);
    EXPECT_EQ(panel->GetSessionId(), controller->jumpTarget.sessionId);
    EXPECT_TRUE(controller->jumpTarget.messageId.IsEmpty());
}

TEST_F(ListControls, AMessageArrivingAtTheBottomFollowsAndOneWhileScrolledUpStays) {
    ASSERT_NE(Open(), nullptr);
    AddMessages(40);
    CListUIEx* list = panel->GetMessageList();
    auto arrive = [&](const wchar_t* id, int64_t seconds) { return panel->OnMessageAdded(Record(id, seconds)); };
    // Scrolled up: the list stays where it is.
    list->SetScrollPos({0, 0});
    panel->relayoutPending = 0;
    ASSERT_EQ(1, arrive(L"late-1", 1800000000));
    LayOut();
    EXPECT_EQ(0, list->GetScrollPos().cy);
    // At the bottom: it follows to the new row.
    list->SetScrollPos({0, list->GetScrollRange().cy});
    ASSERT_EQ(1, panel->IsListAtBottom());
    ASSERT_EQ(1, arrive(L"late-2", 1800000060));
    LayOut();
    EXPECT_EQ(1, panel->IsListAtBottom());
    // At the bottom while an earlier row is being brought into view: the
    // row keeps the view.
    ASSERT_TRUE(list->ScrollItemIntoView(5, 6, false, 0));
    ASSERT_EQ(6u, list->GetPendingAnchorMode());
    ASSERT_EQ(1, arrive(L"late-3", 1800000120));
    LayOut();
    EXPECT_EQ(0, panel->IsListAtBottom());
}

TEST_F(ListControls, TheJumpButtonsShowOnlyAwayFromTheBottomAndAloneAmongTheFloatingButtons) {
    ASSERT_NE(OpenBound(), nullptr);
    AddMessages(40);
    CListUIEx* list = panel->GetMessageList();
    struct Case {
        const char* what;
        bool atBottom, recentShown, downShown, latest;
    };
    const Case cases[] = {
        {"at the bottom", true, false, false, false},
        {"scrolled up", false, false, false, true},
        {"scrolled up, the down button shows", false, false, true, false},
        {"the temporary-list button shows", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->SetScrollPos({0, c.atBottom ? list->GetScrollRange().cy : 0});
        panel->jumpToRecentButton->SetVisible(c.recentShown);
        panel->unreadDownButton->SetVisible(c.downShown);
        panel->jumpToLatestButton->SetVisible(!c.latest);
        panel->UpdateJumpButtons();
        EXPECT_EQ(c.latest, panel->jumpToLatestButton->IsVisible());
        EXPECT_FALSE(panel->jumpToFirstUnreadButton->IsVisible());
    }
}

TEST_F(ListControls, FlaggedMessagesOutOfViewLabelTheArrowsFromTwoAndFallBackToTheUnreadCount) {
    ASSERT_NE(OpenBound(), nullptr);
    AddMessages(40);
    CListUIEx* list = panel->GetMessageList();
    list->SetScrollPos({0, list->GetScrollRange().cy});
    LayOut();
    M().SessionRecord(panel->GetSessionId())->unreadCount = 3;
    // Flagged messages mention every member, or the user (kind 1).
    auto flag = [&](const wchar_t* id, const wchar_t* mentioned = nullptr) {
        if (auto* record = M().MessageRecord(panel->GetSessionId(), id))
            record->mentions = {HostMention{mentioned ? Text(mentioned) : panel->GetSessionId(), 0, 3, mentioned ? 1 : 2}};
        FlaggedMessageEntry e;
        e.messageId = id;
        panel->flaggedMessages.insert(e);
    };
    // One flagged message above the view: no label, the count shows below.
    flag(L"filler-0");
    panel->RefreshUnreadUpDownButtons();
    EXPECT_EQ(Text(L"3"), panel->downButtonText);
    EXPECT_NE(0u, panel->downTextTimer);
    EXPECT_FALSE(panel->unreadUpButton->IsVisible());
    // Two: "2 " on the up button, the one above the view.
    flag(L"filler-1");
    panel->RefreshUnreadUpDownButtons();
    EXPECT_EQ(Text(L"2 "), panel->upButtonText);
    EXPECT_NE(0u, panel->upTextTimer);
    EXPECT_FALSE(panel->unreadDownButton->IsVisible());
    // Entries on screen, gone, or no longer mentioning anyone leave the set.
    flag(L"filler-39");
    flag(L"never-sent");
    panel->RefreshUnreadUpDownButtons();
    EXPECT_EQ(2u, panel->flaggedMessages.size());
    M().MessageRecord(panel->GetSessionId(), L"filler-1")->mentions.clear();
    panel->RefreshUnreadUpDownButtons();
    EXPECT_EQ(1u, panel->flaggedMessages.size());
    // One that mentions the user says so.
    Text me;
    GetChatSessionService()->GetMyJid(me);
    flag(L"filler-2", me.c_str());
    panel->RefreshUnreadUpDownButtons();
    EXPECT_EQ(Text(L"2 ") + LoadResString(2859), panel->upButtonText);
    M().MessageRecord(panel->GetSessionId(), L"filler-0")->mentions.clear();
    panel->RefreshUnreadUpDownButtons();
    EXPECT_EQ(LoadResString(2859), panel->upButtonText);
}

TEST_F(ListControls, TheTemporaryListButtonShowsOnlyWhileTheDownButtonIsHidden) {
    ASSERT_NE(OpenBound(), nullptr);
    ChatMessageItem away;
    away.sessionId = panel->GetSessionId();
    away.messageId = L"not-loaded";
    ASSERT_EQ(1, panel->OpenTemporaryMessageList({away}));
    panel->unreadDownButton->SetVisible(false);
    panel->UpdateUnreadJumpButton(false);
    EXPECT_TRUE(panel->jumpToRecentButton->IsVisible());
    panel->unreadDownButton->SetVisible(true);
    panel->UpdateUnreadJumpButton(false);
    EXPECT_FALSE(panel->jumpToRecentButton->IsVisible());
    panel->CloseTemporaryMessageList();
    panel->unreadDownButton->SetVisible(false);
    panel->UpdateUnreadJumpButton(false);
    EXPECT_FALSE(panel->jumpToRecentButton->IsVisible());
}

TEST_F(ListControls, AReplyThatCannotBePlacedOffersTheLoadMoreLinkOnlyWhenThreadsHaveMore) {
    ASSERT_NE(Open(), nullptr);
    CListUIEx* list = panel->GetMessageList();
    struct Case {
        const char* what;
        int threads;
        bool older;
        bool link;
    };
    const Case cases[] = {
        {"thread data off", 0, true, false},
        {"nothing older", 1, false, false},
        {"older messages wait", 1, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        M().GetThreadData()->SetThreadsEnabled(c.threads);
        if (c.older) {
            M().chat.olderMessagesIn.insert(panel->GetSessionId().c_str());
        } else {
            M().chat.olderMessagesIn.clear();
        }
        panel->RemoveTopLoadMoreLink();
        Text id;
        id.Format(L"reply-%d", n++);
        ChatMessageItem reply = Record(id, 1700000000);
        reply.isThreadReply = 1;
        reply.threadId = L"root-not-shown";
        EXPECT_EQ(0, panel->OnMessageAdded(reply));
        auto* top = dynamic_cast<CLinkActionItem*>(list->GetItemAt(0));
        EXPECT_EQ(c.link, top != nullptr && top->m_linkKind == CLinkActionItem::kLoadMore);
    }
}

TEST_F(ListControls, JumpingToAReplyWhoseThreadIsNotLoadedOpensTheTemporaryList) {
    ASSERT_NE(Open(), nullptr);
    FireThreadTimers();  // the first load: the controller jumps only after it
    ns_qumo_messager::qMessageInfo reply;
    reply.id = L"reply-away";
    reply.sessionId = panel->GetSessionId();
    reply.senderJid = L"someone@kovrano.test";
    reply.time = 1700000000;
    reply.isThreadReply = 1;
    reply.threadParentId = L"root-away";
    M().AddIncomingMessage(reply);
    ChatMessageItem target;
    target.sessionId = panel->GetSessionId();
    target.messageId = L"reply-away";
    EXPECT_EQ(0, panel->JumpToMessage(target));
    panel->GetMsgController()->JumpToMessage(target, 0);
    ASSERT_NE(panel->GetTemporaryList(), nullptr);
    EXPECT_EQ(Text(L"reply-away"), panel->GetTemporaryList()->GetTarget().messageId);
}

TEST_F(ListControls, TheDownButtonWithNothingBelowGoesToTheNewestAndMarksTheSessionRead) {
    ASSERT_NE(OpenBound(), nullptr);
    AddMessages(40);
    CListUIEx* list = panel->GetMessageList();
    list->SetScrollPos({0, 0});
    LayOut();
    ASSERT_EQ(0, panel->IsListAtBottom());
    M().SessionRecord(panel->GetSessionId())->unreadCount = 2;
    panel->OnDownButton();
    LayOut();
    EXPECT_EQ(1, panel->IsListAtBottom());
    EXPECT_EQ(0, M().SessionRecord(panel->GetSessionId())->unreadCount);
}

TEST_F(ListControls, OnlyTheMessagesOnScreenAreMarkedReadAndCommentsNotWhileThreadsAreOn) {
    ASSERT_NE(Open(), nullptr);
    AddMessages(40);
    CListUIEx* list = panel->GetMessageList();
    list->SetScrollPos({0, list->GetScrollRange().cy});
    LayOut();
    // The newest row's message is a reply for the messenger.
    M().MessageRecord(panel->GetSessionId(), L"filler-39")->isThreadReply = 1;
    auto read = [&](const wchar_t* id) { return M().MessageRecord(panel->GetSessionId(), id)->read; };
    M().GetThreadData()->SetThreadsEnabled(1);
    EXPECT_EQ(0, panel->MarkVisibleMessagesRead(list));
    EXPECT_EQ(1, read(L"filler-38"));
    EXPECT_EQ(0, read(L"filler-39"));
    EXPECT_EQ(0, read(L"filler-0"));  // far above the view
    EXPECT_EQ(1, panel->unreadMarkFlag);
    M().GetThreadData()->SetThreadsEnabled(0);
    panel->MarkVisibleMessagesRead(list);
    EXPECT_EQ(1, read(L"filler-39"));
    // Nothing unread left on screen: nothing is written and no one is told.
    panel->unreadMarkFlag = 0;
    const int writes = env.Log().Count("Message.SetRead");
    panel->MarkVisibleMessagesRead(list);
    EXPECT_EQ(writes, env.Log().Count("Message.SetRead"));
    EXPECT_EQ(0, panel->unreadMarkFlag);
}

TEST_F(ListControls, RecordsWithEmptyOrOversizedFieldsMakeRowsAndTheLastIdSkipsTrailingRows) {
    ASSERT_NE(Open(), nullptr);
    CListUIEx* list = panel->GetMessageList();
    ChatMessageItem empty = Record(L"empty-fields", 1700000000);
    empty.body.Empty();
    empty.senderName.Empty();
    ChatMessageItem named = Record(L"long-name", 1700000060);
    named.senderName = Text(std::wstring(10000, L'N').c_str());
    ASSERT_TRUE(panel->InsertMessageItem(empty));
    ASSERT_TRUE(panel->InsertMessageItem(named));
    LayOut();
    EXPECT_NE(panel->FindMessageItem(nullptr, L"empty-fields"), nullptr);
    EXPECT_NE(panel->FindMessageItem(nullptr, L"long-name"), nullptr);
    // A row without a message id at the end does not count.
    list->Add(new CLinkActionItem());
    EXPECT_EQ(Text(L"long-name"), panel->GetLastMessageId());
}

TEST_F(ListControls, TheHiddenContentBannerChangesOnlyWithItsTextAndReplacesTheOldOneQuietly) {
    ASSERT_NE(Open(), nullptr);
    AddMessages(3);
    CListUIEx* list = panel->GetMessageList();
    CChatPagePanel* page = GetChatPageController() ? GetChatPageController()->GetPagePanel() : nullptr;
    ASSERT_NE(page, nullptr);
    ns_qumo_messager::qMessageInfo* newest = M().MessageRecord(panel->GetSessionId(), L"filler-2");
    // The newest message holds media that can only be shown as plain text.
    newest->type = 5;
    panel->UpdateHiddenContentBanner(list);
    const int first = panel->bannerId;
    ASSERT_GT(first, 0);
    const Text mediaText = panel->bannerText;
    EXPECT_FALSE(mediaText.IsEmpty());
    EXPECT_NE(LoadResString(10727), mediaText);
    const size_t banners = page->Banners().size();
    panel->UpdateHiddenContentBanner(list);  // same text: the banner stays
    EXPECT_EQ(first, panel->bannerId);
    EXPECT_EQ(banners, page->Banners().size());
    // Plain text only: the old banner goes first, the new one is not
    // announced again (-10001).
    newest->type = 4;
    panel->UpdateHiddenContentBanner(list);
    ChatPageBanner banner;
    EXPECT_EQ(0, page->GetBanner(first, banner));
    ASSERT_NE(0, page->GetBanner(panel->bannerId, banner));
    EXPECT_EQ(LoadResString(10727), banner.text);
    EXPECT_EQ(-10001, banner.duration);
    // The user closed it once: none any more.
    const int second = panel->bannerId;
    panel->bannerShown1 = 1;
    panel->UpdateHiddenContentBanner(list);
    EXPECT_EQ(-1, panel->bannerId);
    EXPECT_TRUE(panel->bannerText.IsEmpty());
    EXPECT_EQ(0, page->GetBanner(second, banner));
}

TEST_F(ListControls, AHiddenContentBannerThePageRefusesLeavesTheOtherBannersAlone) {
    ASSERT_NE(Open(), nullptr);
    AddMessages(3);
    CListUIEx* list = panel->GetMessageList();
    CChatPageController* controller = GetChatPageController();
    CChatPagePanel* page = controller ? controller->GetPagePanel() : nullptr;
    ASSERT_NE(page, nullptr);
    // A banner of this text holds the strip: the page takes no other.
    const int holder = controller->ShowBanner(-1, 9, Text(), LoadResString(61018));
    ASSERT_GT(holder, 0);
    M().MessageRecord(panel->GetSessionId(), L"filler-2")->type = 5;
    panel->UpdateHiddenContentBanner(list);
    EXPECT_EQ(-1, panel->bannerId);
    // The next change has no banner of its own to remove.
    M().MessageRecord(panel->GetSessionId(), L"filler-2")->type = 4;
    panel->UpdateHiddenContentBanner(list);
    ChatPageBanner banner;
    EXPECT_NE(0, page->GetBanner(holder, banner));
}

TEST_F(ListControls, TheStartChatIndicatorShowsOverAnEmptyListOrBelowTheOutdatedTipAlone) {
    ASSERT_NE(Open(), nullptr);  // the first load has not come: no rows yet
    CListUIEx* list = panel->GetMessageList();
    ASSERT_EQ(0, list->GetCount());
    panel->startChatArea = panel->FindSubControl(L"vertical_start_chat");
    ASSERT_NE(panel->startChatArea, nullptr);
    M().GroupRecord(panel->GetSessionId())->special = 1;
    const RECT place = list->GetPos();

    panel->PlaceStartChatIndicator();
    EXPECT_TRUE(panel->startChatArea->IsVisible());
    EXPECT_EQ(place.top, panel->startChatArea->GetPos().top);

    panel->ShowOutdatedTipsRow();
    panel->PlaceStartChatIndicator();
    EXPECT_TRUE(panel->startChatArea->IsVisible());
    EXPECT_EQ(place.top + COutdatedMessageTipsItemUI::kHeight, panel->startChatArea->GetPos().top);

    ASSERT_TRUE(panel->InsertMessageItem(Record(L"first", 1700000000)));
    panel->PlaceStartChatIndicator();
    EXPECT_FALSE(panel->startChatArea->IsVisible());

    EXPECT_EQ(1, panel->RemoveTopOutdatedTips());
    ASSERT_EQ(1, convtest::MessageRowCount(panel));
    panel->startChatArea->SetVisible(true);
    panel->PlaceStartChatIndicator();
    EXPECT_FALSE(panel->startChatArea->IsVisible());
}

TEST_F(ListControls, AMissingCommentIsSearchedInThreeRoundsOnlyInThreadsOfMoreThanFiftyComments) {
    ASSERT_NE(Open(), nullptr);
    M().GetThreadData()->SetThreadsEnabled(1);
    struct Case {
        int replies;
        int rounds;
    };
    const Case cases[] = {{50, 1}, {51, 3}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replies);
        Text rootId;
        rootId.Format(L"root-%d", n++);
        ns_qumo_messager::qMessageInfo root;
        root.id = rootId;
        root.sessionId = panel->GetSessionId();
        root.senderJid = L"someone@kovrano.test";
        root.body = L"root";
        root.time = 1700000000 + n;
        root.hasThreadReplies = 1;
        root.replyCount = c.replies;
        M().AddIncomingMessage(root);
        for (int i = 0; i < 10; ++i) {
            ns_qumo_messager::qMessageInfo reply = root;
            reply.id.Format(L"%ls-reply-%d", rootId.c_str(), i);
            reply.hasThreadReplies = 0;
            reply.replyCount = 0;
            reply.isThreadReply = 1;
            reply.threadParentId = rootId;
            reply.time = root.time + 10 + i;
            M().AddIncomingMessage(reply);
        }
        ChatMessageItem record = Record(rootId, root.time);
        record.hasThreadReplies = 1;
        record.replyCount = c.replies;
        panel->InsertMessageItem(record);
        LayOut();
        auto* thread = dynamic_cast<CMessageThreadItem*>(static_cast<DuiLib::CControlUI*>(panel->FindMessageItem(nullptr, rootId)));
        ASSERT_NE(thread, nullptr);
        const size_t before = env.Log().Calls().size();
        // A time between no two comments: found by no page.
        panel->OnThreadItemGotNewComments(thread, Text(), root.time * 1000 + 5);
        int pages = 0;
        const auto& calls = env.Log().Calls();
        for (size_t i = before; i < calls.size(); ++i) {
            if (calls[i].name == "ThreadData.SyncComments" && calls[i].args.find(rootId.c_str()) != std::wstring::npos)
                ++pages;
        }
        // Each round asks for the comments before and after the time.
        EXPECT_EQ(2 * c.rounds, pages);
        // Still missing: the thread calls back when more comments come.
        EXPECT_EQ(1u, thread->GetWaiterCount());
    }
}

}  // namespace

TEST_F(ListControls, AnUnreadMentionOfTheUserOrOfEveryoneIsFlaggedOnArrival) {
    ASSERT_NE(OpenBound(), nullptr);
    Text me;
    GetChatSessionService()->GetMyJid(me);
    struct Case {
        const wchar_t* id;
        Text mentioned;
        int kind, read;
        bool flagged;
    };
    const Case cases[] = {
        {L"mention-me", me, 1, 0, true},
        {L"mention-all", panel->GetSessionId(), 2, 0, true},
        {L"mention-other", L"dana.kim@chat.kovrano.test", 1, 0, false},
        {L"mention-me-read", me, 1, 1, false},
    };
    int64_t seconds = 1800000000;
    for (const Case& c : cases) {
        const ChatMessageItem item = Record(c.id, seconds += 60);
        ns_qumo_messager::qMessageInfo message;
        message.id = item.messageId;
        message.sessionId = item.sessionId;
        message.senderJid = item.senderJid;
        message.body = L"@x hello";
        message.time = item.serverTime;
        message.read = c.read;
        message.mentions = {HostMention{c.mentioned, 0, 2, c.kind}};
        M().AddIncomingMessage(message);
        panel->flaggedMessages.clear();
        ASSERT_EQ(1, panel->OnMessageAdded(item)) << c.id;
        EXPECT_EQ(c.flagged ? 1u : 0u, panel->flaggedMessages.size()) << c.id;
    }
}

TEST_F(ListControls, AConversationOpensWithItsUnreadMentionsFlagged) {
    // The sample's Fatima Haddad mentions the user in an unread message;
    // the launch team's mention of everyone is the user's own.
    ASSERT_NE(Open(L"fatima.haddad@chat.kovrano.test"), nullptr);
    FireThreadTimers();
    ASSERT_EQ(1u, panel->flaggedMessages.size());
    EXPECT_EQ(Text(L"m-42"), panel->flaggedMessages.begin()->messageId);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(panel->flaggedMessages.empty());
}

TEST_F(ListControls, TheMarkUnreadButtonJumpsToTheEarliestMarkedMessage) {
    // The sample's Ben Ortiz conversation has one message marked unread.
    ASSERT_NE(Open(L"ben.ortiz@chat.kovrano.test"), nullptr);
    panel->unreadUpButton = panel->FindSubControl(L"btn_unread_msg_up");
    panel->unreadDownButton = panel->FindSubControl(L"btn_unread_msg_down");
    FireThreadTimers();
    LayOut();
    CChatMsgController* controller = panel->GetMsgController();
    struct Case {
        const wchar_t* alsoMarked;
        const wchar_t* target;
    };
    const Case cases[] = {{nullptr, L"m-3"}, {L"m-4", L"m-3"}, {L"m-1", L"m-1"}};
    for (const Case& c : cases) {
        if (c.alsoMarked) M().MessageRecord(panel->GetSessionId(), c.alsoMarked)->mark = 1;
        panel->unreadUpButton->SetVisible(true);
        controller->jumpMode = 0;
        panel->JumpToFirstMarkedUnread();
        // The message is loaded: the panel holds it as its jump target.
        EXPECT_EQ(Text(c.target), panel->commentTarget.messageId);
        EXPECT_EQ(3, controller->jumpMode);
        EXPECT_FALSE(panel->unreadUpButton->IsVisible());
    }
    // Nothing marked: no jump.
    for (const wchar_t* id : {L"m-1", L"m-3", L"m-4"}) M().MessageRecord(panel->GetSessionId(), id)->mark = 0;
    controller->jumpMode = 0;
    panel->JumpToFirstMarkedUnread();
    EXPECT_EQ(0, controller->jumpMode);
}

TEST_F(ListControls, AFreshMarkIsNotCountedAsUnreadAndMarksAreSyncedOnlyWhileTheSessionHoldsSome) {
    ASSERT_NE(OpenBound(), nullptr);
    AddMessages(40);
    CListUIEx* list = panel->GetMessageList();
    list->SetScrollPos({0, list->GetScrollRange().cy});
    LayOut();
    // The newest message, of another sender: its row has a header to carry the mark.
    ChatMessageItem newest = Record(L"newest", 1700000000 + 60 * 40);
    newest.senderJid = L"dana.kim@chat.kovrano.test";
    newest.senderName = L"Dana Kim";
    AddMessage(newest);
    list->SetScrollPos({0, list->GetScrollRange().cy});
    LayOut();
    auto* marked =
        dynamic_cast<CTextMsgItemUI*>(static_cast<DuiLib::CControlUI*>(panel->FindMessageItem(nullptr, L"newest")));
    ASSERT_NE(marked, nullptr);
    // The session holds no mark: the rows' marks are left as they are.
    marked->SetMarkUnreadShown(1);
    panel->SyncUnreadMarks(list);
    EXPECT_TRUE(marked->IsMarkUnreadLabelShown());

    // Marked from the message menu (command 64 on the row the menu was
    // opened on): the mark's time is now.
    marked->SetMarkUnreadShown(0);
    EXPECT_EQ(0, panel->UnreadMarkTime(marked));
    panel->listHelper.ShowContextMenu(panel->GetSessionId(), L"newest", 0, marked, Text(), 0, nullptr, 0);
    panel->OnMenuCommand(64);
    EXPECT_GT(panel->UnreadMarkTime(marked), 0);
    marked->SetMarkUnreadShown(1);

    // The user marks it now: it is not stale and the unread button does not
    // count it; once the conversation is shown again it is.
    M().MessageRecord(panel->GetSessionId(), L"newest")->mark = 1;
    panel->StampUnreadMark(marked);
    CChatMsgController* controller = panel->GetMsgController();
    controller->lastActivateTime = panel->UnreadMarkTime(marked);
    EXPECT_EQ(0, panel->IsUnreadMarkStale(marked));
    EXPECT_EQ(1, panel->CountRecentUnreadMarks());
    controller->lastActivateTime = panel->UnreadMarkTime(marked) + 1;
    EXPECT_EQ(1, panel->IsUnreadMarkStale(marked));
    EXPECT_EQ(0, panel->CountRecentUnreadMarks());

    // The arrow points to the earliest marked message: below the rows in
    // view, then above them.
    auto arrow = [&] {
        panel->markUnreadButton->SetForeImage(L"");
        panel->SyncUnreadMarks(list);
        return std::wstring(panel->markUnreadButton->GetForeImage());
    };
    const std::wstring down = arrow();
    EXPECT_NE(down.find(L"chat_unread_background_arrow.svg'"), std::wstring::npos) << down;
    M().MessageRecord(panel->GetSessionId(), L"filler-0")->mark = 1;
    const std::wstring up = arrow();
    EXPECT_NE(up.find(L"chat_unread_background_arrow.svg|r180'"), std::wstring::npos) << up;
}

TEST_F(ListControls, AFlaggedMessageOlderThanNowIsAboveAViewWithoutMessageRows) {
    ASSERT_NE(OpenBound(), nullptr);  // the first load has not come: no rows yet
    ASSERT_EQ(1, panel->ShowTopLoadingItem());
    LayOut();
    Text me;
    GetChatSessionService()->GetMyJid(me);
    ns_qumo_messager::qMessageInfo message;
    message.id = L"old-mention";
    message.sessionId = panel->GetSessionId();
    message.senderJid = L"dana.kim@chat.kovrano.test";
    message.body = L"@Ada look";
    message.time = 1700000000;
    message.threadTime = 1700000000000;
    message.mentions = {HostMention{me, 0, 4, 1}};
    M().AddIncomingMessage(message);
    FlaggedMessageEntry entry;
    entry.messageId = message.id;
    panel->flaggedMessages.insert(entry);
    // The view stands at the time of day, not at the computer's uptime.
    panel->RefreshUnreadUpDownButtons();
    EXPECT_EQ(LoadResString(2859), panel->upButtonText);
    EXPECT_NE(0u, panel->upTextTimer);
    EXPECT_TRUE(panel->downButtonText.IsEmpty());
}
