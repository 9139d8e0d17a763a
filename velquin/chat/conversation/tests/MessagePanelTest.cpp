// The conversation panel's message list, in a real window with the module on
// the shipped sample: a conversation's newest page shows in order, a
// sender's run under one header, the failed send last with its bar,
// comments inside their threads rather than as rows of their own, and
// reaction chips that a click toggles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/reactions/CEmojiReactionItem.h"
#include "chat/messages/reactions/CEmojiReactionManager.h"
#include "chat/messages/reactions/CMessageEmojiReactionLayoutUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"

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
        host.reset(new tktest::DuiHost(root, 600, 700));
        panel = new CChatMsgPanel(&host->pm, &factory);
        root->Add(panel);
        host->Layout();
    }
    void TearDown() override {
        host.reset();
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
            if (auto* row = dynamic_cast<CMessageItemBase*>(list->GetItemAt(i))) rows.push_back(row);
        return rows;
    }

    ListFactory factory;
    DuiLib::CVerticalLayoutUI* root = nullptr;
    CChatMsgPanel* panel = nullptr;  // owned by the window's tree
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
    // In order of time, every message of the page at most once, no comment.
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_LE(rows[i - 1]->GetTimes().first, rows[i]->GetTimes().first) << i;
        EXPECT_NE(rows[i]->GetMessageId(), rows[i - 1]->GetMessageId());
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
        // The chips lie inside the row, below the body.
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
    toggles.onNotification = [&](int, UINT_PTR data, INT_PTR) {
        const auto* r = reinterpret_cast<const ReactionToggleRecord*>(data);
        records.push_back(std::wstring(r->sessionId.GetString()) + L"," + r->messageId.GetString());
    };
    toggles.Listen({316});
    CMessageItemWithHeaderAndAvatar* own = row(L"n-4");
    CEmojiReactionItem* chip = own->GetReactionManager().FindReactionItem(L"\U0001F44D");
    ASSERT_NE(chip, nullptr);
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
    auto send = [](int code, const Text* sessionId, const Text* messageId) {
        CNotificationCenter& centre = CNotificationCenter::GetInstance();
        if (code == 316) {
            const ReactionToggleRecord record{sessionId ? *sessionId : Text(), messageId ? *messageId : Text(), Text()};
            centre.Send(316, sessionId ? reinterpret_cast<UINT_PTR>(&record) : 0, 0);
        } else if (code == 320) {
            centre.Send(320, reinterpret_cast<UINT_PTR>(sessionId), 0);
        } else {
            centre.Send(code, reinterpret_cast<UINT_PTR>(sessionId), reinterpret_cast<INT_PTR>(messageId));
        }
    };
    struct Case {
        const char* what;
        int code;
        bool shown;
        const Text* sessionId;
        const Text* messageId;
        int64_t count;
        const wchar_t* text;
    } const cases[] = {
        {"reactions not shown", 317, false, &session, &id, 5, L"999+"},
        {"toggle, reactions not shown", 316, false, &session, &id, 5, L"999+"},
        {"another session", 317, true, &other, &id, 6, L"999+"},
        {"a message without a row", 317, true, &session, &unknown, 7, L"999+"},
        {"no record", 317, true, nullptr, nullptr, 8, L"999+"},
        {"no session", 320, true, nullptr, nullptr, 8, L"999+"},
        {"changed", 317, true, &session, &id, 9, L"9"},
        {"toggled", 316, true, &session, &id, 10, L"10"},
        {"the session's reactions changed", 320, true, &session, nullptr, 0, L""},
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
