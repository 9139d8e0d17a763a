// The list a conversation shows around a message its own list does not hold:
// the pages around the target, a comment opened in its thread in jump mode,
// the selection 100 ms after the page came, retry links, and the hand-over
// back to the conversation's own list. The launch group's panel in a real
// window; the host answers pages at once or, scripted, later.
#include <gtest/gtest.h>

#include <vector>

#include "chat/messages/CMsgLoadingItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/list/CMessageContextList.h"
#include "chat/messages/list/MessageMenuRules.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/tests/ConversationPanelFixture.h"
#include "chat/services/CChatSessionService.h"
#include "host/HostMessenger.h"
#include "menu/CDrawMenu.h"
#include "strings/ResourceStrings.h"

namespace {

using Script = HostChatScript::PageScript;
using chatui::N;

class ContextList : public chattest::ConversationPanelFixture {
protected:
    void SetUp() override {
        ConversationPanelFixture::SetUp();
        OpenPanel({L"n-12"});
    }
    // The record a search or the starred list hands over for message `id`
    // of the launch group (as the session service fills it).
    ChatMessageItem Record(const wchar_t* id) {
        ChatMessageItem record;
        CChatSessionService* service = GetChatSessionService();
        IHostMessage* message = service ? service->GetMessage(chatui::kLaunch, id) : nullptr;
        EXPECT_NE(message, nullptr) << N(Text(id));
        if (message) FillChatMessageItem(service, record, message);
        return record;
    }
    // A comment as a starred list hands it over: flagged, with its thread.
    ChatMessageItem Comment(const wchar_t* id, const wchar_t* root) {
        ChatMessageItem record = Record(id);
        record.isThreadReply = 1;
        record.threadId = root;
        record.threadSortTime = Record(root).serverTimeMs;
        return record;
    }
    CMessageContextList* Show(const ChatMessageItem& target) {
        EXPECT_EQ(1, panel->OpenTemporaryMessageList({target}));
        return panel->GetTemporaryList();
    }
    // The next `n` thread pages answer `delayMs` later.
    void LatePages(int n, unsigned delayMs) {
        for (int i = 0; i < n; ++i) M().chat.threadPages.push_back(Script{8, 0, delayMs});
    }
    void Later(uint32_t ms) {
        timers.Advance(ms);
        tktest::Pump();
        host->Layout();
    }
    static bool IsSelected(CMessageItemBase* row) {
        auto* list = row ? dynamic_cast<CListUIEx*>(row->GetOwner()) : nullptr;
        return list && list->GetCurSel() == list->GetItemIndex(row);
    }
    CMessageThreadItem* ThreadIn(CMessageContextList* list, const wchar_t* id) {
        return dynamic_cast<CMessageThreadItem*>(list->GetListHelper().FindMessageItem(id));
    }
    int PagesAsked() { return env.Log().Count("ThreadData.SyncThreads"); }
};

// A starred comment (flagged as one) and a search hit on a comment (not
// flagged: the page answer names its thread) both end with the thread in
// jump mode around the comment and the comment selected 100 ms after the
// page arrived.
TEST_F(ContextList, ACommentTargetOpensItsThreadInJumpModeAndIsSelected100MsAfterItsPage) {
    struct Case {
        const char* name;
        bool flagged;
    };
    for (const Case& c : {Case{"starred comment", true}, Case{"search hit", false}}) {
        SCOPED_TRACE(c.name);
        const ChatMessageItem target = c.flagged ? Comment(L"n-9-r30", L"n-9") : Record(L"n-9-r30");
        LatePages(2, 200);
        CMessageContextList* list = Show(target);
        ASSERT_NE(list, nullptr);
        // The search hit's first pages (around the comment) named its thread.
        EXPECT_TRUE(list->IsTargetComment());
        ASSERT_NE(list->GetFirstPageLoadingItem(), nullptr) << "waiting for the pages";
        EXPECT_TRUE(list->GetFirstPageLoadingItem()->IsWaitingShown());
        Later(190);
        EXPECT_EQ(ThreadIn(list, L"n-9"), nullptr);
        Later(20);  // the pages around the thread arrive
        CMessageThreadItem* thread = ThreadIn(list, L"n-9");
        ASSERT_NE(thread, nullptr);
        EXPECT_EQ(list->GetFirstPageLoadingItem(), nullptr);
        EXPECT_TRUE(thread->IsJumpMode());
        // Three older and two newer comments around the target.
        for (const wchar_t* id : {L"n-9-r27", L"n-9-r28", L"n-9-r29", L"n-9-r30", L"n-9-r31", L"n-9-r32"})
            EXPECT_NE(thread->FindCommentItem(id), nullptr) << N(Text(id));
        EXPECT_EQ(thread->FindCommentItem(L"n-9-r26"), nullptr);
        EXPECT_EQ(thread->FindCommentItem(L"n-9-r33"), nullptr);
        CMessageItemBase* comment = thread->FindCommentItem(L"n-9-r30");
        ASSERT_NE(comment, nullptr);
        EXPECT_FALSE(IsSelected(comment));
        Later(80);
        EXPECT_FALSE(IsSelected(comment)) << "not before 100 ms";
        EXPECT_TRUE(list->IsLookingForTarget());
        Later(30);
        EXPECT_TRUE(IsSelected(comment));
        EXPECT_FALSE(list->IsLookingForTarget());
        EXPECT_TRUE(panel->commentTarget.messageId.IsEmpty()) << "the panel highlighted it";
        EXPECT_EQ(1, panel->CloseTemporaryMessageList());
        Later(10);
    }
}

// A plain message far back: the pages around it, its row selected; a second
// target already listed is selected at once, without asking again.
TEST_F(ContextList, AMessageIsShownAmongItsNeighboursAndOneAlreadyListedIsSelectedAtOnce) {
    CMessageContextList* list = Show(Record(L"m-11"));
    ASSERT_NE(list, nullptr);
    CMessageItemBase* row = list->GetListHelper().FindMessageItem(L"m-11");
    ASSERT_NE(row, nullptr);
    for (const wchar_t* id : {L"m-10", L"m-14", L"n-5"})
        EXPECT_NE(list->GetListHelper().FindMessageItem(id), nullptr) << N(Text(id));
    EXPECT_EQ(list->GetListHelper().FindMessageItem(L"m-12"), nullptr) << "comments stay in their thread";
    EXPECT_FALSE(IsSelected(row));
    Later(110);
    EXPECT_TRUE(IsSelected(row));

    const int asked = PagesAsked();
    ASSERT_EQ(1, panel->OpenTemporaryMessageList({Record(L"n-3")}));
    EXPECT_EQ(list, panel->GetTemporaryList());
    EXPECT_EQ(PagesAsked(), asked);
    EXPECT_TRUE(IsSelected(list->GetListHelper().FindMessageItem(L"n-3")));
    EXPECT_FALSE(list->IsLookingForTarget());
}

// Bad input and races: an answer of a request the list did not make, a
// target the messenger does not have, the list closed while its pages are
// still coming, a page that never comes.
TEST_F(ContextList, StrayAnswersMissingTargetsClosingAndLostPagesEndCleanly) {
    LatePages(2, 200);
    CMessageContextList* list = Show(Record(L"m-11"));
    ASSERT_NE(list, nullptr);
    CChatSyncThreadRequest stranger;
    ThreadSyncParams params;
    ThreadSyncResult answer;
    answer.messageIds = {L"m-16"};
    list->OnSyncThreadResult(params, answer, 0, &stranger);
    list->OnSyncThreadResult(params, answer, 1, &stranger);
    EXPECT_EQ(list->GetListHelper().FindMessageItem(L"m-16"), nullptr);
    EXPECT_TRUE(list->IsLookingForTarget());
    ASSERT_NE(list->GetFirstPageLoadingItem(), nullptr);
    EXPECT_FALSE(list->GetFirstPageLoadingItem()->IsHintShown());

    // Closed with both pages on their way: they reach nobody.
    EXPECT_EQ(1, panel->CloseTemporaryMessageList());
    Later(300);
    EXPECT_EQ(panel->GetTemporaryList(), nullptr);
    EXPECT_TRUE(panel->GetMessageList()->IsVisible());

    // A message the messenger does not have: the conversation's own list
    // comes back a message turn later.
    ChatMessageItem missing;
    missing.sessionId = chatui::kLaunch;
    missing.messageId = L"no-such-message";
    ASSERT_NE(Show(missing), nullptr);
    Later(10);
    EXPECT_EQ(panel->GetTemporaryList(), nullptr);
    EXPECT_TRUE(panel->GetMessageList()->IsVisible());

    // Another target shown before the hand-over arrives keeps the list.
    ASSERT_NE(Show(missing), nullptr);
    list = Show(Record(L"m-11"));
    ASSERT_NE(list, nullptr);
    Later(110);
    ASSERT_EQ(panel->GetTemporaryList(), list);
    EXPECT_NE(list->GetListHelper().FindMessageItem(L"m-11"), nullptr);
    EXPECT_FALSE(list->IsLookingForTarget()) << "selected";
    EXPECT_EQ(1, panel->CloseTemporaryMessageList());

    // A record that names no message (no id, no time): nothing is asked and
    // the conversation's own list comes back.
    const int asked = PagesAsked();
    ASSERT_NE(Show(ChatMessageItem()), nullptr);
    Later(10);
    EXPECT_EQ(PagesAsked(), asked);
    EXPECT_EQ(panel->GetTemporaryList(), nullptr);
    EXPECT_TRUE(panel->GetMessageList()->IsVisible());

    // Pages that never come: given up after 15 s, the retry link shows; the
    // link asks again.
    LatePages(2, 60000);
    list = Show(Record(L"m-11"));
    ASSERT_NE(list, nullptr);
    Later(15100);
    ASSERT_EQ(panel->GetTemporaryList(), list);
    CMsgLoadingItem* retry = list->GetFirstPageLoadingItem();
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->IsHintShown());
    EXPECT_FALSE(retry->IsWaitingShown());
    EXPECT_EQ(N(Text(retry->GetHintLabel()->GetText().GetData())), N(LoadResString(CMessageContextList::kRetryText)));
    M().chat.threadPages.clear();
    host->pm.SendNotify(retry->GetHintLabel(), L"link", 0, 0);
    EXPECT_NE(list->GetListHelper().FindMessageItem(L"m-11"), nullptr);
    EXPECT_EQ(list->GetFirstPageLoadingItem(), nullptr);
}


// A real wheel turn over the middle of `list`, down or up.
void Wheel(tktest::DuiHost& host, DuiLib::CControlUI* list, bool down) {
    const RECT r = list->GetPos();
    POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(host.GetHWND(), &at);
    host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, down ? -WHEEL_DELTA : WHEEL_DELTA), MAKELPARAM(at.x, at.y));
}

// Turning the wheel down at the bottom brings newer pages until the
// conversation's newest message is listed; the next turn there hands the
// conversation back to its own list.
TEST_F(ContextList, TheWheelAtTheBottomPagesOnThenHandsBackToTheConversationsList) {
    CMessageContextList* list = Show(Record(L"m-11"));
    ASSERT_NE(list, nullptr);
    Later(110);
    ASSERT_EQ(list->GetListHelper().FindMessageItem(L"n-12"), nullptr);
    bool newestListed = false;
    for (int turn = 0; turn < 8 && panel->GetTemporaryList(); ++turn) {
        list->SetScrollPos({0, list->GetScrollRange().cy});
        host->Layout();
        const int asked = PagesAsked();
        const bool atNewest = list->GetListHelper().FindMessageItem(L"n-12") != nullptr;
        newestListed = newestListed || atNewest;
        Wheel(*host, list, true);
        if (!atNewest) EXPECT_EQ(PagesAsked(), asked + 1) << turn;
        Later(10);
    }
    EXPECT_TRUE(newestListed);
    EXPECT_EQ(panel->GetTemporaryList(), nullptr);
    EXPECT_TRUE(panel->GetMessageList()->IsVisible());
}


// While chat is unavailable nothing is asked: the target waits behind the
// retry link, which asks again once chat is back.
TEST_F(ContextList, WithoutChatTheTargetWaitsBehindTheRetryLink) {
    M().mode = 2;
    const int asked = PagesAsked();
    CMessageContextList* list = Show(Record(L"m-11"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(PagesAsked(), asked);
    CMsgLoadingItem* retry = list->GetFirstPageLoadingItem();
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->IsHintShown());
    EXPECT_TRUE(list->IsLookingForTarget());
    M().mode = 1;
    host->pm.SendNotify(retry->GetHintLabel(), L"link", 0, 0);
    EXPECT_EQ(PagesAsked(), asked + 2);
    EXPECT_NE(list->GetListHelper().FindMessageItem(L"m-11"), nullptr);
}

// "Mark as unread" on a row of the list marks that row through the panel;
// the list's other commands are the helper's alone.
TEST_F(ContextList, MarkUnreadFromTheListsMenuMarksItsRow) {
    CMessageContextList* list = Show(Record(L"m-11"));
    ASSERT_NE(list, nullptr);
    Later(110);
    auto* row = dynamic_cast<CTextMsgItemUI*>(list->GetListHelper().FindMessageItem(L"m-11"));
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->IsMarkUnreadLabelShown());
    auto command = [&](int id) {
        CDrawMenu hidden;
        list->GetListHelper().BuildMessageMenu(chatui::kLaunch, L"m-11", &hidden, row->GetItemKind(), row, Text(), 0,
                                               false, 0);
        hidden.Destroy();
        list->GetListHelper().OnMenuCommand(id);
    };
    command(kMenuSelectAll);
    EXPECT_EQ(env.Log().Count("Session.MarkMessageUnread"), 0);
    command(kMenuMarkUnread);
    EXPECT_EQ(env.Log().Count("Session.MarkMessageUnread"), 1);
    EXPECT_TRUE(row->IsMarkUnreadLabelShown());
}

// An older page that never comes turns its loading row at the top into a
// retry link; the link asks for the page again.
TEST_F(ContextList, AnOlderPageThatNeverComesLeavesARetryLinkAtTheTop) {
    CMessageContextList* list = Show(Record(L"m-11"));
    ASSERT_NE(list, nullptr);
    Later(110);
    ASSERT_FALSE(list->IsLookingForTarget());
    LatePages(1, 60000);
    list->SetScrollPos({0, 0});
    host->Layout();
    const int asked = PagesAsked();
    Wheel(*host, list, false);
    EXPECT_EQ(PagesAsked(), asked + 1);
    CMsgLoadingItem* older = list->GetOlderLoadingItem();
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(list->GetItemIndex(older), 0);
    EXPECT_TRUE(older->IsWaitingShown());
    Later(15100);
    ASSERT_EQ(list->GetOlderLoadingItem(), older);
    EXPECT_TRUE(older->IsHintShown());
    EXPECT_FALSE(older->IsWaitingShown());
    EXPECT_NE(list->GetListHelper().FindMessageItem(L"m-11"), nullptr) << "a failed page keeps the rows";
    M().chat.threadPages.clear();
    host->pm.SendNotify(older->GetHintLabel(), L"link", 0, 0);
    EXPECT_EQ(PagesAsked(), asked + 2);
    EXPECT_EQ(list->GetOlderLoadingItem(), nullptr);
}

}  // namespace
