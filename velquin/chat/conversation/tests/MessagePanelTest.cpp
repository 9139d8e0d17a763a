// The conversation panel's message list, in a real window with the module on
// the shipped sample: a conversation's newest page shows in order, a
// sender's run under one header, the failed send last with its bar,
// comments inside their threads rather than as rows of their own, and
// reaction chips that a click toggles.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chat/services/ChatPayloads.h"
#include "ToolkitTestSupport.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/reactions/CEmojiReactionItem.h"
#include "chat/messages/reactions/CEmojiReactionManager.h"
#include "chat/messages/reactions/CMessageEmojiReactionLayoutUI.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/SessionThreadUnreadCounter.h"
#include "chat/services/CUnsupportMessagesHelper.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "list/CListUIEx.h"
#include "menu/CSafeDrawMenu.h"
#include "notification/CNotificationCenter.h"
#include "sinks/MessengerRecords.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// Makes the layout's message list, as the conversation's controller does.
class ListFactory : public DuiLib::IDialogBuilderCallback {
public:
    DuiLib::CControlUI* CreateControl(LPCTSTR name) override {
        return name && wcscmp(name, L"ListEx") == 0 ? new CListUIEx : nullptr;
    }
};

class MessagePanel : public chatui::ChatModuleTest {
protected:
    MessagePanel() : ChatModuleTest(L"host-sample.json") {}
    void SetUp() override {
        ChatModuleTest::SetUp();
        SignIn();
        root = new DuiLib::CVerticalLayoutUI;
        // The header (56), typing labels (20) and compose area (104) above
        // and below a list of 684 pixels.
        host.reset(new tktest::DuiHost(root, 600, 880));
        panel = new CChatMsgPanel(&host->pm, &factory);
        root->Add(panel);
        host->Layout();
    }
    void TearDown() override {
        if (controller) {
            page->otherHosts.clear();
            controller->panel = nullptr;
        }
        host.reset();
        controller.reset();
        ChatModuleTest::TearDown();
    }
    // The newest page of a conversation, as the host's thread data answers it.
    std::vector<Text> NewestPage(const wchar_t* sessionId, int size) {
        ThreadSyncParams params;
        params.sessionId = sessionId;
        params.pageSize = size;
        params.direction = 1;
        ThreadSyncResult answer;
        IHostThreadData* threads = GetChatSessionService()->GetThreadData();
        EXPECT_NE(threads, nullptr);
        if (threads) threads->SyncThreads(params, answer);
        return answer.messageIds;
    }
    std::vector<CMessageItemBase*> Rows() {
        std::vector<CMessageItemBase*> rows;
        CListUIEx* list = panel->GetMessageList();
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (auto* row = dynamic_cast<CMessageItemBase*>(list->GetItemAt(i)))
                if (!row->GetMessageId().IsEmpty()) rows.push_back(row);  // not the day dividers
        return rows;
    }

    // Puts the conversation's controller in place, which serves the
    // threads' comment lists.
    void UseController() {
        controller.reset(new CChatMsgController());
        controller->panel = panel;
        controller->SetSessionId(sampleids::kLaunch);
        page->otherHosts[sampleids::kLaunch] = controller.get();
    }
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            tktest::Pump();
            timers.Advance(30);
            host->Layout();
        }
    }
    // The sample conversation's newest page under its controller, settled;
    // answers its thread row with three replies ("n-5").
    CMessageThreadItem* ShowSampleThread() {
        UseController();
        panel->AttachSession(sampleids::kLaunch);
        panel->ShowExactlyMessages(NewestPage(sampleids::kLaunch, 80), 1);
        Settle();
        return dynamic_cast<CMessageThreadItem*>(static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, L"n-5")));
    }

    ListFactory factory;
    DuiLib::CVerticalLayoutUI* root = nullptr;
    CChatMsgPanel* panel = nullptr;  // owned by the window's tree
    std::unique_ptr<CChatMsgController> controller;
    std::unique_ptr<tktest::DuiHost> host;
};

}  // namespace

TEST_F(MessagePanel, TheSampleConversationShowsItsNewestPageInOrderWithTheFailedSendLast) {
    ASSERT_NE(panel->GetMessageList(), nullptr);
    RECT before = {}, after = {};
    ::GetWindowRect(host->GetHWND(), &before);
    panel->AttachSession(sampleids::kLaunch);
    const std::vector<Text> page = NewestPage(sampleids::kLaunch, 80);
    ASSERT_FALSE(page.empty());
    panel->ShowExactlyMessages(page, 1);
    host->Layout();
    // Rows built into the window leave its size alone.
    ::GetWindowRect(host->GetHWND(), &after);
    EXPECT_TRUE(::EqualRect(&before, &after));

    const std::vector<CMessageItemBase*> rows = Rows();
    ASSERT_GE(rows.size(), 12u);
    // In order of time, every message of the page at most once (a rejoin
    // shows as two system lines), no comment.
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_LE(rows[i - 1]->GetTimes().first, rows[i]->GetTimes().first) << i;
        if (!dynamic_cast<CSystemMsgItemUI*>(rows[i])) EXPECT_NE(rows[i]->GetMessageId(), rows[i - 1]->GetMessageId());
    }
    for (const wchar_t* comment : {L"n-5-c1", L"n-5-c2", L"n-5-c3"})
        EXPECT_EQ(panel->FindMessageItem(nullptr, comment), nullptr) << comment;

    // Chen's run: 0, 120 and 300 s after the first under one header; 301 s
    // after it a header again.
    struct Case {
        const wchar_t* id;
        bool grouped;
    } const cases[] = {{L"n-1", false}, {L"n-2", true}, {L"n-3", true}, {L"n-4", false}, {L"n-5", false}};
    for (const Case& c : cases) {
        auto* row = static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, c.id));
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->IsGroupedWithPrevious(), c.grouped) << c.id;
    }

    // The user's failed send is the last row and shows its failure bar.
    auto* failed = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(rows.back());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->GetMessageId(), L"n-12");
    EXPECT_TRUE(failed->IsSendFailed());
    EXPECT_TRUE(failed->IsSendFailureShown());
    EXPECT_EQ(panel->GetLastMessageId(), L"n-12");

    // The same page again changes nothing; the oldest row pages older ones.
    panel->ShowExactlyMessages(page, 0);
    EXPECT_EQ(Rows().size(), rows.size());
    EXPECT_EQ(panel->GetOldestShownMessageId(), rows.front()->GetMessageId());
}

TEST_F(MessagePanel, ANewMessageOfTheSessionIsPlacedOnceAndRemovedByItsId) {
    panel->AttachSession(sampleids::kLaunch);
    panel->ShowExactlyMessages(NewestPage(sampleids::kLaunch, 80), 1);
    const size_t before = Rows().size();
    ChatMessageItem record;
    ASSERT_EQ(GetChatSessionService()->GetMessageItem(sampleids::kLaunch, L"n-10", record), 1);
    // Already shown: no second row.
    EXPECT_FALSE(panel->InsertMessageItem(record));
    EXPECT_TRUE(panel->RemoveMessage(L"N-10"));
    EXPECT_EQ(Rows().size(), before - 1);
    EXPECT_TRUE(panel->InsertMessageItem(record));
    EXPECT_EQ(Rows().size(), before);
    panel->ClearMessageList();
    EXPECT_EQ(panel->GetMessageCount(), 0);
    EXPECT_EQ(panel->FindMessageItem(nullptr, L"n-10"), nullptr);
}

// The chips of a row as "emoji:text", own ones marked "*"; empty without a
// reactions row.
static std::vector<std::wstring> ChipsOf(CMessageItemWithHeaderAndAvatar* row) {
    std::vector<std::wstring> chips;
    CMessageEmojiReactionLayoutUI* reactions = row ? row->GetReactionsRow() : nullptr;
    for (int i = 0; reactions && i < reactions->GetCount(); ++i) {
        if (auto* chip = dynamic_cast<CEmojiReactionItem*>(reactions->GetItemAt(i)))
            chips.push_back(std::wstring(chip->GetEmojiKey().GetString()) + L":" + chip->GetText().GetData() +
                            (chip->IsOwn() ? L"*" : L""));
    }
    return chips;
}

TEST_F(MessagePanel, ReactionChipsShowInTheRowsAndAClickTogglesTheUsersReaction) {
    panel->AttachSession(sampleids::kLaunch);
    panel->ShowExactlyMessages(NewestPage(sampleids::kLaunch, 80), 1);
    host->Layout();
    auto row = [&](const wchar_t* id) {
        return dynamic_cast<CMessageItemWithHeaderAndAvatar*>(
            static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, id)));
    };
    struct Case {
        const wchar_t* id;
        std::vector<std::wstring> chips;
    } const cases[] = {
        {L"n-4", {L"\U0001F44D:2*"}},
        {L"n-7", {L"\U0001F389:999+"}},
        {L"n-9", {L"\u2764\uFE0F:1"}},
        {L"n-3", {}},
    };
    for (const Case& c : cases) {
        CMessageItemWithHeaderAndAvatar* r = row(c.id);
        ASSERT_NE(r, nullptr) << c.id;
        EXPECT_EQ(ChipsOf(r), c.chips) << c.id;
        CMessageEmojiReactionLayoutUI* reactions = r->GetReactionsRow();
        ASSERT_NE(reactions, nullptr) << c.id;
        EXPECT_EQ(reactions->IsVisible(), !c.chips.empty()) << c.id;
        if (c.chips.empty()) continue;
        // The chips lie inside the row, below the body (rows are laid out
        // in view only).
        panel->GetMessageList()->EnsureVisible(panel->GetMessageList()->GetItemIndex(r));
        host->Layout();
        RECT inside;
        EXPECT_TRUE(::IntersectRect(&inside, &reactions->GetPos(), &r->GetPos())) << c.id;
        EXPECT_GT(reactions->GetPos().bottom - reactions->GetPos().top, 0) << c.id;
    }
    // A text row whose message has reactions heads its own group.
    EXPECT_TRUE(row(L"n-4")->GetReactionManager().IsMessageCounterPositive());
    EXPECT_FALSE(row(L"n-4")->CanGroupWithPrevious());
    EXPECT_FALSE(row(L"n-3")->GetReactionManager().IsMessageCounterPositive());
    EXPECT_TRUE(row(L"n-3")->CanGroupWithPrevious());
    // A real click on the user's own chip takes the reaction back.
    chatui::NotificationLog toggles;
    std::vector<std::wstring> records;
    toggles.onNotification = [&](NotifyCode, UINT_PTR data, INT_PTR) {
        const auto* r = ReadRecord<NotifyCode::ReactionToggled>(data, 0);
        records.push_back(std::wstring(r->first.GetString()) + L"," + r->second.GetString());
    };
    toggles.Listen({NotifyCode::ReactionToggled});
    CMessageItemWithHeaderAndAvatar* own = row(L"n-4");
    CEmojiReactionItem* chip = own->GetReactionManager().FindReactionItem(L"\U0001F44D");
    ASSERT_NE(chip, nullptr);
    panel->GetMessageList()->EnsureVisible(panel->GetMessageList()->GetItemIndex(own));
    host->Layout();
    Later(600);
    host->Click(tktest::DuiHost::Centre(chip->GetPos()));
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.RemoveReaction"),
              std::wstring(sampleids::kLaunch) + L",n-4,\U0001F44D");
    EXPECT_EQ(records, std::vector<std::wstring>{std::wstring(sampleids::kLaunch) + L",n-4"});
    EXPECT_EQ(ChipsOf(own), std::vector<std::wstring>{L"\U0001F44D:1"});

    // The host reports the change as its reaction event; meanwhile others
    // reacted: the count follows the event.
    ASSERT_GT(env.App().Messenger().PendingThreadDataEvents(), 0u);
    env.App().Messenger().chat.reactions[std::wstring(sampleids::kLaunch) + L"|n-4"][L"\U0001F44D"].count = 7;
    timers.Advance(20);
    EXPECT_EQ(env.Log().Count("Event.ReactionsChanged"), 1);
    EXPECT_EQ(ChipsOf(own), std::vector<std::wstring>{L"\U0001F44D:7"});

    // Clicking again adds it back, highlighted.
    Later(600);
    host->Click(tktest::DuiHost::Centre(chip->GetPos()));
    EXPECT_EQ(env.Log().Count("ThreadData.AddReaction"), 1);
    timers.Advance(20);
    EXPECT_EQ(ChipsOf(own), std::vector<std::wstring>{L"\U0001F44D:8*"});
}

TEST_F(MessagePanel, ReactionEventsReachOnlyAListShowingReactionsOfItsSession) {
    panel->AttachSession(sampleids::kLaunch);
    panel->ShowExactlyMessages(NewestPage(sampleids::kLaunch, 80), 1);
    auto* shipped = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(
        static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, L"n-7")));
    ASSERT_NE(shipped, nullptr);
    int64_t& stored = env.App().Messenger().chat.reactions[std::wstring(sampleids::kLaunch) + L"|n-7"][L"\U0001F389"].count;
    const Text session(sampleids::kLaunch), other(L"other@conference.kovrano.test"), id(L"n-7"), unknown(L"n-404");
    auto send = [](NotifyCode code, const Text* sessionId, const Text* messageId) {
        CNotificationCenter& centre = CNotificationCenter::GetInstance();
        if (code == NotifyCode::ReactionToggled) {
            const ThreadPairNotice record{sessionId ? *sessionId : Text(), messageId ? *messageId : Text(), Text()};
            SendRecordAt<NotifyCode::ReactionToggled>(sessionId ? &record : nullptr);
        } else if (code == NotifyCode::SessionReactionsChanged) {
            centre.Send(NotifyCode::SessionReactionsChanged, reinterpret_cast<UINT_PTR>(sessionId), 0);
        } else {
            centre.Send(code, reinterpret_cast<UINT_PTR>(sessionId), reinterpret_cast<INT_PTR>(messageId));
        }
    };
    struct Case {
        const char* what;
        NotifyCode code;
        bool shown;
        const Text* sessionId;
        const Text* messageId;
        int64_t count;
        const wchar_t* text;
    } const cases[] = {
        {"reactions not shown", NotifyCode::ReactionsChanged, false, &session, &id, 5, L"999+"},
        {"toggle, reactions not shown", NotifyCode::ReactionToggled, false, &session, &id, 5, L"999+"},
        {"another session", NotifyCode::ReactionsChanged, true, &other, &id, 6, L"999+"},
        {"a message without a row", NotifyCode::ReactionsChanged, true, &session, &unknown, 7, L"999+"},
        {"no record", NotifyCode::ReactionsChanged, true, nullptr, nullptr, 8, L"999+"},
        {"no session", NotifyCode::SessionReactionsChanged, true, nullptr, nullptr, 8, L"999+"},
        {"changed", NotifyCode::ReactionsChanged, true, &session, &id, 9, L"9"},
        {"toggled", NotifyCode::ReactionToggled, true, &session, &id, 10, L"10"},
        {"the session's reactions changed", NotifyCode::SessionReactionsChanged, true, &session, nullptr, 0, L""},
    };
    for (const Case& c : cases) {
        panel->GetAddMessageHandler()->SetBuildReactions(c.shown);
        stored = c.count;
        send(c.code, c.sessionId, c.messageId);
        EXPECT_EQ(ChipsOf(shipped), c.text[0] ? std::vector<std::wstring>{std::wstring(L"\U0001F389:") + c.text}
                                                : std::vector<std::wstring>{})
            << c.what;
    }
}

// Up and Down reach the conversation's list through the panel's key filter;
// on a thread row they go through its replies (replies button, each
// comment, the comment input) before the list moves on.
TEST_F(MessagePanel, UpAndDownEnterAThreadsRepliesThroughTheList) {
    CMessageThreadItem* row = ShowSampleThread();
    CListUIEx* list = panel->GetMessageList();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->IsCommentAreaBuilt()) << "a thread with replies shows its bar";
    EXPECT_EQ(std::wstring(row->GetRepliesButton()->GetText().GetData()), L"3 replies");
    const int index = list->GetItemIndex(row);
    list->SelectItemEx(index, false, true, true);
    Settle();
    const RECT r = row->GetRepliesButton()->GetPos();
    host->Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    Settle();
    ASSERT_EQ(row->GetShownCommentCount(), 3);
    ASSERT_TRUE(row->IsCommentInputVisible());
    row->GetRepliesButton()->SetFocus();

    struct Step {
        UINT key;
        DuiLib::CControlUI* focus;
    };
    const Step steps[] = {
        {VK_DOWN, row->GetCommentItemAt(0)}, {VK_DOWN, row->GetCommentItemAt(1)}, {VK_DOWN, row->GetCommentItemAt(2)},
        {VK_DOWN, row->GetCommentInput()->GetEdit()}, {VK_UP, row->GetCommentItemAt(2)},   {VK_UP, row->GetCommentItemAt(1)},
        {VK_UP, row->GetCommentItemAt(0)},   {VK_UP, row->GetRepliesButton()},
    };
    int n = 0;
    for (const Step& step : steps) {
        host->Key(step.key);
        EXPECT_EQ(host->pm.GetFocus(), step.focus) << "step " << n;
        EXPECT_EQ(list->GetCurSel(), index) << "the list stays on the thread, step " << n;
        ++n;
    }
    // Up on the replies button leaves the thread: the list moves up a row.
    host->Key(VK_UP);
    EXPECT_EQ(list->GetCurSel(), index - 1);
}

// Real wheel messages over 1,000 rows of the conversation's list: each row
// enters the view and leaves it once as it passes, rows that stay out of
// view are not laid out (their children stay where they were), rows in view
// have their children in place.
TEST_F(MessagePanel, TheWheelScrollsAThousandRowsLayingOutOnlyTheRowsInView) {
    panel->AttachSession(sampleids::kLaunch);
    CListUIEx* list = panel->GetMessageList();
    ASSERT_NE(list, nullptr);
    const int count = 1000;
    for (int i = 0; i < count; ++i) {
        ChatMessageItem record;
        record.sessionId = sampleids::kLaunch;
        record.messageId = Text(L"w-") + std::to_wstring(i).c_str();
        record.senderJid = i % 2 ? sampleids::kBen : sampleids::kAda;
        record.serverTime = Now() - 1000000 + 400 * i;
        record.serverTimeMs = record.serverTime * 1000;
        record.body = Text(L"row ") + std::to_wstring(i).c_str();
        ASSERT_TRUE(panel->InsertMessageItem(record)) << i;
    }
    Settle();
    const std::vector<CMessageItemBase*> rows = Rows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(count));
    std::vector<bool> shown;
    for (CMessageItemBase* row : rows) shown.push_back(row->IsInViewport());
    const std::vector<bool> shownAtStart = shown;
    std::vector<int> entered(count), left(count);

    const RECT view = list->GetPos();
    POINT at = {(view.left + view.right) / 2, (view.top + view.bottom) / 2};
    host->MouseMove(at);
    ::ClientToScreen(host->GetHWND(), &at);
    const int viewHeight = view.bottom - view.top;
    for (int notch = 0; notch < 1000 && list->GetScrollPos().cy < 2 * viewHeight; ++notch) {
        host->Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), tktest::At(at.x, at.y));
        host->Layout();
        for (int i = 0; i < count; ++i) {
            const bool now = rows[i]->IsInViewport();
            if (now && !shown[i]) ++entered[i];
            if (!now && shown[i]) ++left[i];
            shown[i] = now;
        }
    }
    const int scrolled = list->GetScrollPos().cy;
    ASSERT_GE(scrolled, 2 * viewHeight) << "two view heights";
    int passedBy = 0;
    for (int i = 0; i < count; ++i) {
        EXPECT_LE(entered[i], 1) << i;
        EXPECT_LE(left[i], 1) << i;
        if (shownAtStart[i] && !shown[i]) {
            EXPECT_EQ(left[i], 1) << i;
        }
        if (!shownAtStart[i] && shown[i]) {
            EXPECT_EQ(entered[i], 1) << i;
        }
        passedBy += entered[i] && left[i];
        const RECT r = rows[i]->GetPos();
        const bool inView = r.bottom > view.top && r.top < view.bottom;
        EXPECT_EQ(inView, shown[i]) << i;
        // A row in view has its children where it is.
        if (inView) {
            EXPECT_EQ(rows[i]->GetChildrenLag().cy, 0) << i;
        }
    }
    EXPECT_GT(passedBy, 0) << "rows that came into view and left it again";
    EXPECT_NE(rows[count - 1]->GetChildrenLag().cy, 0) << "the last row, never in view, was not laid out";
}

namespace {

std::vector<std::wstring> IdsOf(const std::vector<CMessageItemBase*>& rows) {
    std::vector<std::wstring> ids;
    for (CMessageItemBase* row : rows) ids.push_back(row->GetMessageId().GetString());
    return ids;
}

}  // namespace

// HistoryTrimmed trims the conversation's list up to a thread time: rows
// whose thread time is not later go, the list keeps the rest; a time before
// every row removes nothing, one after every row empties the list; another
// session's trim leaves the list alone.
TEST_F(MessagePanel, AHistoryTrimRemovesTheRowsUpToItsTime) {
    for (ns_qumo_messager::qMessageInfo& m : Data().messages)
        if (m.sessionId == sampleids::kLaunch) m.threadTime = m.time * 1000;
    panel->AttachSession(sampleids::kLaunch);
    const std::vector<Text> page = NewestPage(sampleids::kLaunch, 80);
    panel->ShowExactlyMessages(page, 1);
    const std::vector<std::wstring> all = IdsOf(Rows());
    std::vector<int64_t> times;
    for (CMessageItemBase* row : Rows()) times.push_back(row->GetThreadValue());
    ASSERT_GE(all.size(), 6u);
    ASSERT_GT(times.front(), 0);
    const Text session(sampleids::kLaunch), other(L"other@conference.kovrano.test");
    struct Case {
        const char* what;
        const Text* sessionId;
        int64_t time;
        size_t kept;  // the newest rows left
    } const cases[] = {
        {"before every row", &session, times.front() - 1, all.size()},
        {"another session", &other, times[3], all.size()},
        {"up to the fourth row", &session, times[3], all.size() - 4},
        {"after every row", &session, times.back() + 1, 0},
    };
    for (const Case& c : cases) {
        panel->ShowExactlyMessages(page, 0);
        ASSERT_EQ(IdsOf(Rows()), all) << c.what;
        SendRecordsAt<NotifyCode::HistoryTrimmed>(c.sessionId, &c.time);
        EXPECT_EQ(IdsOf(Rows()), std::vector<std::wstring>(all.end() - c.kept, all.end())) << c.what;
        for (const std::wstring& id : all) {
            const bool kept = std::find(all.end() - c.kept, all.end(), id) != all.end();
            EXPECT_EQ(panel->FindMessageItem(nullptr, id.c_str()) != nullptr, kept) << c.what << " " << id;
        }
    }
}

// ThreadUnreadChanged (a thread's unread replies changed, the thread keyed by
// its first message's server time) opens that thread row's replies again.
TEST_F(MessagePanel, AThreadsUnreadChangeOpensItsReplies) {
    CMessageThreadItem* thread = ShowSampleThread();
    ASSERT_NE(thread, nullptr);
    const int64_t key = thread->GetServerTimeMs();
    struct Case {
        const char* what;
        const wchar_t* sessionId;
        int64_t key;
        bool opened;
    } const cases[] = {
        {"another session", L"other@conference.kovrano.test", key, false},
        {"no thread at that time", sampleids::kLaunch, key + 1, false},
        {"the thread", sampleids::kLaunch, key, true},
    };
    for (const Case& c : cases) {
        thread->CloseComments();
        ASSERT_FALSE(thread->IsCommentAreaBuilt()) << c.what;
        ThreadUnreadChange change{c.sessionId, c.key};
        SendRecord<NotifyCode::ThreadUnreadChanged>(change, 1);
        Settle();
        EXPECT_EQ(thread->IsCommentAreaBuilt(), c.opened) << c.what;
    }
}

// MessageUnstarred unstars a message of the list's session and shows its
// row again; another session's leaves both alone.
TEST_F(MessagePanel, AnUnstarNoticeClearsTheMarkAndRebuildsTheRow) {
    panel->AttachSession(sampleids::kLaunch);
    panel->ShowExactlyMessages(NewestPage(sampleids::kLaunch, 80), 1);
    CChatSessionService* service = GetChatSessionService();
    const Text session(sampleids::kLaunch), other(L"other@conference.kovrano.test"), id(L"n-10");
    chatui::NotificationLog starred;
    starred.Listen({NotifyCode::StarredMessagesChanged});
    for (const Text* sessionId : {&other, &session}) {
        SetSessionTimeMark(session, service, id, 1);
        ASSERT_TRUE(IsSessionTimeMarked(service, session, id));
        void* before = panel->FindMessageItem(nullptr, id);
        starred.events.clear();
        SendRecordsAt<NotifyCode::MessageUnstarred>(sessionId, &id);
        const bool ours = sessionId == &session;
        EXPECT_EQ(IsSessionTimeMarked(service, session, id), !ours);
        EXPECT_EQ(starred.Count(NotifyCode::StarredMessagesChanged), ours ? 1 : 0);
        void* after = panel->FindMessageItem(nullptr, id);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after != before, ours) << "the row is built again";
    }
}

// MessageUpdated for a message without a row adds it only when the
// messenger holds it among the session's messages.
TEST_F(MessagePanel, AnUpdateOfAMessageWithoutARowAddsItWhenTheSessionHoldsIt) {
    panel->AttachSession(sampleids::kLaunch);
    panel->ShowExactlyMessages(NewestPage(sampleids::kLaunch, 80), 1);
    ChatMessageItem record;
    ASSERT_EQ(GetChatSessionService()->GetMessageItem(sampleids::kLaunch, L"n-10", record), 1);
    ASSERT_TRUE(panel->RemoveMessage(L"n-10"));
    ChatMessageItem unknown = record;
    unknown.messageId = L"n-404";
    for (const ChatMessageItem* r : {&unknown, &record})
        CNotificationCenter::GetInstance().Send(NotifyCode::MessageUpdated, reinterpret_cast<UINT_PTR>(r), 0);
    EXPECT_EQ(panel->FindMessageItem(nullptr, L"n-404"), nullptr);
    EXPECT_NE(panel->FindMessageItem(nullptr, L"n-10"), nullptr);
}

// All conversation panels share one message menu, bound to their list
// helpers; it lives while any panel does.
TEST_F(MessagePanel, ConversationPanelsShareOneMessageMenuUntilTheLastGoes) {
    CSafeDrawMenu* menu = CChatMsgPanel::GetSharedMessageMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuUsers(), 1);
    auto* second = new CChatMsgPanel(&host->pm, &factory);
    root->Add(second);
    EXPECT_EQ(CChatMsgPanel::GetSharedMessageMenu(), menu);
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuUsers(), 2);
    root->Remove(panel);
    panel = nullptr;
    Settle();
    EXPECT_EQ(CChatMsgPanel::GetSharedMessageMenu(), menu);
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuUsers(), 1);
    root->Remove(second);
    Settle();
    EXPECT_EQ(CChatMsgPanel::GetSharedMessageMenu(), nullptr);
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuUsers(), 0);
}

// The module's one message menu outlives the panel that made it: a second
// panel in a window of its own (a docked-out conversation) keeps it once the
// first panel and its window are gone, takes its commands when it opens it
// and shows it in its own window.
TEST_F(MessagePanel, TheMessageMenuServesTheNextPanelOnceTheFirstIsGone) {
    CSafeDrawMenu* menu = CChatMsgPanel::GetSharedMessageMenu();
    ASSERT_NE(menu, nullptr);
    panel->AttachSession(sampleids::kLaunch);
    panel->GetListHelper().ShowContextMenu(sampleids::kLaunch, L"n-1", 0, nullptr, Text(), 0, nullptr, 0);
    EXPECT_EQ(menu->sink, &panel->GetListHelper());

    auto* otherRoot = new DuiLib::CVerticalLayoutUI;
    auto other = std::make_unique<tktest::DuiHost>(otherRoot, 400, 300);
    auto* second = new CChatMsgPanel(&other->pm, &factory);
    otherRoot->Add(second);
    other->Layout();
    second->AttachSession(sampleids::kBen);
    EXPECT_EQ(CChatMsgPanel::GetSharedMessageMenu(), menu);
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuUsers(), 2);

    host.reset();  // the first window closes with its panel
    panel = nullptr;
    tktest::Pump();
    ASSERT_EQ(CChatMsgPanel::GetSharedMessageMenu(), menu);
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuUsers(), 1);
    EXPECT_EQ(menu->sink, nullptr);  // nobody gone is called back

    second->GetListHelper().ShowContextMenu(sampleids::kBen, L"m-1", 0, nullptr, Text(), 0, nullptr, 0);
    EXPECT_EQ(menu->sink, &second->GetListHelper());
    menu->RemoveAllItems();
    menu->AddItem(7, L"Copy", nullptr, -1, -1, false, 0, 0, nullptr, nullptr);
    menu->Show(other->GetHWND(), POINT{10, 10}, false, false, 0, false, false, nullptr);
    ASSERT_NE(menu->GetWindow(), nullptr);
    EXPECT_EQ(::GetWindow(menu->GetWindow(), GW_OWNER), other->GetHWND());
    menu->Close();

    other.reset();
    tktest::Pump();
    EXPECT_EQ(CChatMsgPanel::GetSharedMessageMenu(), nullptr);
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuUsers(), 0);
}

// A panel counts itself among the menu's users before its list helper may
// use the menu: one initialised while its manager has no window is not
// counted and leaves a menu made later by another panel alone; bound again
// once its window exists, it takes its share and keeps the menu alive after
// the panel that made it is gone.
TEST_F(MessagePanel, APanelHandsTheMessageMenuToItsListOnlyWhileHoldingAShare) {
    host.reset();
    panel = nullptr;
    tktest::Pump();
    ASSERT_EQ(CChatMsgPanel::GetSharedMessageMenu(), nullptr);
    auto late = std::make_unique<DuiLib::CPaintManagerUI>();
    late->Init(nullptr);
    auto* lateRoot = new DuiLib::CVerticalLayoutUI;
    auto* second = new CChatMsgPanel(late.get(), &factory);
    lateRoot->Add(second);
    late->AttachDialog(lateRoot);  // initialised without a window

    auto* firstRoot = new DuiLib::CVerticalLayoutUI;
    auto first = std::make_unique<tktest::DuiHost>(firstRoot, 400, 300);
    firstRoot->Add(new CChatMsgPanel(&first->pm, &factory));  // makes the menu
    CSafeDrawMenu* menu = CChatMsgPanel::GetSharedMessageMenu();
    ASSERT_NE(menu, nullptr);
    second->AttachSession(sampleids::kBen);
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuUsers(), 1);
    second->GetListHelper().ShowContextMenu(sampleids::kBen, L"m-1", 0, nullptr, Text(), 0, nullptr, 0);
    EXPECT_EQ(menu->sink, nullptr);

    tktest::DuiHost window(new DuiLib::CVerticalLayoutUI, 100, 100, false);
    late->Init(window.GetHWND());
    second->AttachSession(sampleids::kBen);
    second->AttachSession(sampleids::kBen);  // counted once however often it binds
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuUsers(), 2);

    first.reset();
    tktest::Pump();
    ASSERT_EQ(CChatMsgPanel::GetSharedMessageMenu(), menu);
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuUsers(), 1);
    second->GetListHelper().ShowContextMenu(sampleids::kBen, L"m-1", 0, nullptr, Text(), 0, nullptr, 0);
    EXPECT_EQ(menu->sink, &second->GetListHelper());

    late.reset();
    EXPECT_EQ(CChatMsgPanel::GetSharedMessageMenu(), nullptr);
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuUsers(), 0);
}

// The list's notifications after the chat was stopped: each code, with no
// data and with records of another session or an unknown message, leaves
// the rows as they are.
TEST_F(MessagePanel, MessageNoticesAfterTheChatStoppedLeaveTheListAlone) {
    panel->AttachSession(sampleids::kLaunch);
    panel->ShowExactlyMessages(NewestPage(sampleids::kLaunch, 80), 1);
    Settle();
    const std::vector<std::wstring> before = IdsOf(Rows());
    chat->UninitChat();
    const Text other(L"other@conference.kovrano.test"), unknown(L"n-404");
    ChatMessageItem record;
    record.sessionId = other;
    record.messageId = unknown;
    record.threadId = unknown;
    record.isThreadReply = 1;
    record.serverTime = Now();
    const ThreadPairNotice toggle{other, unknown, Text()};
    const ThreadUnreadChange change{other, 1};
    const UnsupportedMessageResult answer{0, Text(), other, unknown};
    ThreadTextsNotice reactors;
    reactors.texts[0] = other;
    reactors.texts[1] = unknown;
    const int64_t time = INT64_MAX;
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (int number = NotifyNumber(NotifyCode::ThreadCommentChanged);
         number <= NotifyNumber(NotifyCode::ThreadUnreadChanged); ++number) {
        const NotifyCode code = static_cast<NotifyCode>(number);
        centre.Send(code, 0, 0);
        UINT_PTR data = reinterpret_cast<UINT_PTR>(&other);
        INT_PTR value = reinterpret_cast<INT_PTR>(&unknown);
        switch (code) {
        case NotifyCode::ThreadCommentChanged:
        case NotifyCode::MessageUpdated:
        case NotifyCode::MessageEditedItem:
        case NotifyCode::TransferRecord:
        case NotifyCode::TransferProgress:
        case NotifyCode::TransferResult:
        case NotifyCode::MessageContentRefreshed:
        case NotifyCode::MessageContentAvailable:
            data = reinterpret_cast<UINT_PTR>(&record);
            break;
        case NotifyCode::HistoryTrimmed: value = reinterpret_cast<INT_PTR>(&time); break;
        case NotifyCode::HostAnswerArrived: data = reinterpret_cast<UINT_PTR>(&answer); break;
        case NotifyCode::ReactionToggled: data = reinterpret_cast<UINT_PTR>(&toggle); break;
        case NotifyCode::ThreadTexts: data = reinterpret_cast<UINT_PTR>(&reactors); break;
        case NotifyCode::ThreadUnreadChanged: data = reinterpret_cast<UINT_PTR>(&change); break;
        default: break;
        }
        centre.Send(code, data, value);
        Settle();
        EXPECT_EQ(IdsOf(Rows()), before) << number;
    }
}

// A message of the session arriving: placed once (1, then 0 for the same
// message), a picture standing in as text counted as a picture, an image
// whose row comes later not placed; the user's own reply goes into its
// thread's open replies.
TEST_F(MessagePanel, NewMessagesArePlacedCountedAndOwnRepliesJoinTheirThread) {
    CMessageThreadItem* thread = ShowSampleThread();
    ASSERT_NE(thread, nullptr);
    panel->Bind(controller.get(), nullptr, nullptr);  // as the controller makes its view
    HostMessenger& messenger = env.App().Messenger();
    const int64_t latest = Rows().back()->GetTimes().first;
    int n = 0;
    auto arrive = [&](int type, int e2e, int state, const wchar_t* sender, const wchar_t* threadId) {
        ns_qumo_messager::qMessageInfo m;
        const std::wstring id = L"new-" + std::to_wstring(n++);
        m.id = id.c_str();
        m.sessionId = sampleids::kLaunch;
        m.senderJid = sender;
        m.body = L"new words";
        m.time = latest + 60 * n;
        m.type = type;
        m.e2eState = e2e;
        m.state = state;
        m.threadParentId = threadId;
        m.isThreadReply = *threadId ? 1 : 0;
        messenger.AddIncomingMessage(m);
        ChatMessageItem record;
        FillChatMessageItem(GetChatSessionService(), record, GetChatSessionService()->GetMessage(sampleids::kLaunch, id.c_str()));
        return record;
    };
    const size_t before = Rows().size();
    const ChatMessageItem text = arrive(0, 0, 0, sampleids::kChen, L"");
    EXPECT_EQ(panel->OnMessageAdded(text), 1);
    EXPECT_EQ(panel->OnMessageAdded(text), 0) << "shown already";
    EXPECT_EQ(Rows().size(), before + 1);
    EXPECT_EQ(panel->GetImageMessageCount(), 0);
    EXPECT_EQ(panel->OnMessageAdded(arrive(1, 1, 5, sampleids::kChen, L"")), 1) << "an unreadable picture as text";
    EXPECT_EQ(panel->GetImageMessageCount(), 1);
    EXPECT_EQ(panel->OnMessageAdded(arrive(1, 0, 0, sampleids::kChen, L"")), 1) << "a picture row";
    EXPECT_EQ(panel->GetImageMessageCount(), 2);

    // With the messenger's thread data a thread keeps its place; the reply
    // shows in its open replies.
    const int at = panel->GetMessageList()->GetItemIndex(thread);
    const int replies = thread->GetShownCommentCount();
    EXPECT_EQ(panel->OnMessageAdded(arrive(0, 0, 0, sampleids::kAda, L"n-5")), 1);
    EXPECT_EQ(Rows().size(), before + 3) << "a reply is no row of its own";
    EXPECT_EQ(thread->GetShownCommentCount(), replies + 1);
    EXPECT_EQ(panel->GetMessageList()->GetItemIndex(thread), at);
}

// A message the list showed as a stand-in text becomes readable
// (MessageContentAvailable): its stand-in goes for the row of its kind. A
// notice of another session, or for a text that stands in for nothing, leaves
// the rows; so do the inline edit's end (BuddyEventLine) and the comment
// inputs' buttons (CodeSnippetSettingChanged).
TEST_F(MessagePanel, AReadableMessageReplacesItsStandInOnlyForItsOwnSession) {
    panel->AttachSession(sampleids::kLaunch);
    panel->ShowExactlyMessages(NewestPage(sampleids::kLaunch, 80), 1);
    Settle();
    HostMessenger& messenger = env.App().Messenger();
    ns_qumo_messager::qMessageInfo m;
    m.id = L"pic-1";
    m.sessionId = sampleids::kLaunch;
    m.senderJid = sampleids::kChen;
    m.body = L"picture";
    m.time = Rows().back()->GetTimes().first + 60;
    m.type = 1;
    m.e2eState = 1;
    m.state = 8;
    messenger.AddIncomingMessage(m);
    ChatMessageItem record;
    FillChatMessageItem(GetChatSessionService(), record, GetChatSessionService()->GetMessage(sampleids::kLaunch, L"pic-1"));
    ASSERT_TRUE(panel->InsertMessageItem(record));
    auto standIn = [&] { return dynamic_cast<CTextMsgItemUI*>(static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, L"pic-1"))); };
    ASSERT_NE(standIn(), nullptr);
    ASSERT_EQ(standIn()->GetMessageState(), 3);
    const std::vector<std::wstring> rows = IdsOf(Rows());
    CNotificationCenter& centre = CNotificationCenter::GetInstance();

    ChatMessageItem elsewhere = record;
    elsewhere.sessionId = L"other@conference.kovrano.test";
    SendRecord<NotifyCode::MessageContentAvailable>(elsewhere);
    EXPECT_EQ(IdsOf(Rows()), rows) << "another session's message";
    ChatMessageItem plain;
    ASSERT_EQ(GetChatSessionService()->GetMessageItem(sampleids::kLaunch, L"n-10", plain), 1);
    SendRecord<NotifyCode::MessageContentAvailable>(plain);
    EXPECT_EQ(IdsOf(Rows()), rows) << "a text standing in for nothing";
    centre.Send(NotifyCode::BuddyEventLine, 1, 10);
    centre.Send(NotifyCode::BuddyEventLine, 1, 3);
    centre.Send(NotifyCode::CodeSnippetSettingChanged, 0, 0);
    EXPECT_EQ(IdsOf(Rows()), rows);

    messenger.MessageRecord(sampleids::kLaunch, L"pic-1")->state = 7;  // decrypted now
    FillChatMessageItem(GetChatSessionService(), record, GetChatSessionService()->GetMessage(sampleids::kLaunch, L"pic-1"));
    SendRecord<NotifyCode::MessageContentAvailable>(record);
    EXPECT_EQ(standIn(), nullptr) << "the stand-in went; the picture's row comes with the pictures";
}

// The same notifications for the list's own session and a message it
// shows, after the chat stopped: the rows stay (a trim up to a time before
// them all included); the removal of a message by its id still takes its
// row.
TEST_F(MessagePanel, OwnSessionNoticesAfterTheChatStoppedHaveADefinedResult) {
    for (ns_qumo_messager::qMessageInfo& m : Data().messages)
        if (m.sessionId == sampleids::kLaunch) m.threadTime = m.time * 1000;
    panel->AttachSession(sampleids::kLaunch);
    panel->ShowExactlyMessages(NewestPage(sampleids::kLaunch, 80), 1);
    Settle();
    ChatMessageItem record;
    ASSERT_EQ(GetChatSessionService()->GetMessageItem(sampleids::kLaunch, L"n-10", record), 1);
    chat->UninitChat();
    const Text own(sampleids::kLaunch), shown(L"n-10");
    const ThreadPairNotice toggle{own, shown, Text()};
    const ThreadUnreadChange change{own, record.serverTime};
    const UnsupportedMessageResult answer{0, Text(), own, shown};
    ThreadTextsNotice reactors;
    reactors.texts[0] = own;
    reactors.texts[1] = shown;
    const int64_t time = Rows().front()->GetThreadValue() - 1;
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::ThreadCommentChanged, NotifyCode::PictureState,
             NotifyCode::MessageUpdated, NotifyCode::MessageEditedItem, NotifyCode::GiphyDownloadedItem,
             NotifyCode::SenderChanged, NotifyCode::TransferRecord, NotifyCode::TransferProgress,
             NotifyCode::TransferResult, NotifyCode::MessageContentRefreshed,
             NotifyCode::MessageContentAvailable, NotifyCode::VoiceStopped, NotifyCode::HostAnswerArrived,
             NotifyCode::TemplateMessageAnswer, NotifyCode::TemplateSelectAnswer,
             NotifyCode::TemplateActionAnswer, NotifyCode::TemplateFieldAnswer,
             NotifyCode::TemplateFieldClearedAnswer, NotifyCode::TemplateMessageRefreshed,
             NotifyCode::TemplateMessageRemovedAnswer, NotifyCode::ReactionToggled,
             NotifyCode::ReactionsChanged, NotifyCode::ThreadTexts, NotifyCode::ThreadDataChanged,
             NotifyCode::SessionReactionsChanged, NotifyCode::MessageUnstarred,
             NotifyCode::ThreadRepliesChanged, NotifyCode::ThreadUnreadChanged, NotifyCode::BuddyEventLine,
             NotifyCode::CodeSnippetSettingChanged, NotifyCode::CodeSnippetPackageReady,
             NotifyCode::DayChanged, NotifyCode::AccountInfoChanged, NotifyCode::HistoryTrimmed}) {
        const std::vector<std::wstring> before = IdsOf(Rows());
        UINT_PTR data = reinterpret_cast<UINT_PTR>(&own);
        INT_PTR value = reinterpret_cast<INT_PTR>(&shown);
        switch (code) {
        case NotifyCode::ThreadCommentChanged:
        case NotifyCode::MessageUpdated:
        case NotifyCode::MessageEditedItem:
        case NotifyCode::MessageContentRefreshed:
        case NotifyCode::MessageContentAvailable: data = reinterpret_cast<UINT_PTR>(&record); break;
        case NotifyCode::SenderChanged: data = reinterpret_cast<UINT_PTR>(&record.senderJid); break;
        case NotifyCode::HistoryTrimmed: value = reinterpret_cast<INT_PTR>(&time); break;
        case NotifyCode::HostAnswerArrived: data = reinterpret_cast<UINT_PTR>(&answer); break;
        case NotifyCode::ReactionToggled: data = reinterpret_cast<UINT_PTR>(&toggle); break;
        case NotifyCode::ThreadTexts: data = reinterpret_cast<UINT_PTR>(&reactors); break;
        case NotifyCode::ThreadUnreadChanged: data = reinterpret_cast<UINT_PTR>(&change); break;
        case NotifyCode::BuddyEventLine: data = 1; value = 10; break;
        default: break;
        }
        centre.Send(code, data, value);
        Settle();
        EXPECT_EQ(IdsOf(Rows()), before) << NotifyNumber(code);
    }
    std::vector<std::wstring> expected = IdsOf(Rows());
    expected.erase(std::remove(expected.begin(), expected.end(), L"n-10"), expected.end());
    SendRecords<NotifyCode::MessageRemoved>(own, shown);
    EXPECT_EQ(IdsOf(Rows()), expected);
}

// SenderChanged for the signed-in user also refreshes the user's avatar
// beside the comment inputs; another user's leaves it.
TEST_F(MessagePanel, TheUsersProfileChangeReachesTheCommentInputs) {
    CMessageThreadItem* thread = ShowSampleThread();
    ASSERT_NE(thread, nullptr);
    CChatCommentInputItem* input = thread->GetCommentInput();
    ASSERT_NE(input, nullptr);
    CChatSessionService* service = GetChatSessionService();
    Text me, name, renamed;
    service->GetMyJid(me);
    service->GetDisplayName(name, me, 0);
    ASSERT_EQ(std::wstring(input->GetMyName().GetString()), name.GetString());
    Data().user.displayName = L"Renamed User";
    service->GetDisplayName(renamed, me, 0);
    ASSERT_NE(renamed, name);
    const Text other(sampleids::kBen);
    SendRecord<NotifyCode::SenderChanged>(other);
    EXPECT_EQ(std::wstring(input->GetMyName().GetString()), name.GetString());
    SendRecord<NotifyCode::SenderChanged>(me);
    EXPECT_EQ(std::wstring(input->GetMyName().GetString()), renamed.GetString());
}

// MessageEditedItem (a message edited) shows the new text and keeps the
// record's thread flags on the row; with the flag set the row heads its
// own group.
TEST_F(MessagePanel, AnEditNoticeShowsTheNewTextWithTheRecordsThreadFlags) {
    panel->AttachSession(sampleids::kLaunch);
    panel->ShowExactlyMessages(NewestPage(sampleids::kLaunch, 80), 1);
    ChatMessageItem record;
    ASSERT_EQ(GetChatSessionService()->GetMessageItem(sampleids::kLaunch, L"n-3", record), 1);
    auto* row = static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, L"n-3"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->IsGroupedWithPrevious());
    struct Case {
        int flags;
        INT_PTR edited;
        bool grouped;
    } const cases[] = {{1, 0, true}, {0, 1, false}};
    for (const Case& c : cases) {
        record.body = Text(L"edited ") + std::to_wstring(c.flags).c_str();
        record.threadUiFlags = c.flags;
        SendRecord<NotifyCode::MessageEditedItem>(record, c.edited);
        EXPECT_EQ(row->GetThreadUiFlags(), c.flags);
        EXPECT_NE(std::wstring(row->GetAccessibleText().GetString()).find(record.body.GetString()), std::wstring::npos);
        EXPECT_EQ(row->IsGroupedWithPrevious(), c.grouped) << c.edited;
    }
}
