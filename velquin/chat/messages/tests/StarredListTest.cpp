// The starred lists' helpers over real rows in a list window: a message deleted
// on the back end is unstarred (StarredMessagesChanged) and its row kept, and a
// reply to a starred thread only updates the row's posted-in line (the
// conversation's helper opens the thread instead: ThreadItemTest).
#include <gtest/gtest.h>

#include <memory>

#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/services/ChatPayloads.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/list/CStarredMessageListHelper.h"
#include "chat/messages/tests/MessageListWindowFixture.h"
#include "chat/services/ChatSessionRecords.h"
#include "notification/CNotificationCenter.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"

namespace {

using chatui::N;
using chattest::Text;

// What the 281s sent carried, read while they are sent.
class StarredChanges : public INotifcationHandler {
public:
    StarredChanges() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::StarredMessagesChanged, this); }
    ~StarredChanges() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode, UINT_PTR data, INT_PTR) override {
        if (const auto* record = reinterpret_cast<const SessionTimeMarkRecord*>(data)) seen.push_back(*record);
    }
    std::vector<SessionTimeMarkRecord> seen;
};

class StarredList : public chattest::MessageListWindowFixture {
protected:
    CAddMessageHandler& Handler() override { return handler; }
    void TearDown() override {
        handler.Clear(list);
        vqtest::Pump();
        helper.reset();
        MessageListWindowFixture::TearDown();
    }
    // `made` attached as a starred list of `kind` (empty session: every
    // session's events), with rows of m-10 (a thread with one reply) and m-11.
    void Attach(CChatMessageListHelper* made, int kind) {
        helper.reset(made);
        helper->SetPaintManager(&host->pm);
        helper->Attach(list, Text(), nullptr);
        helper->SetListKind(kind);
        helper->SetAddMessageHandler(&handler);
        handler.menuSink = static_cast<IFileTransferItemSink*>(helper.get());
        for (const wchar_t* id : {L"m-10", L"m-11"}) {
            ChatMessageItem record;
            ASSERT_TRUE(S().GetMessageItem(chattest::kLaunch, id, record));
            ASSERT_NE(handler.AddMessage(record, list, false), nullptr);
        }
        host->Layout();
    }
    CAddMessageHandler handler;
    std::unique_ptr<CChatMessageListHelper> helper;
};

TEST_F(StarredList, ADeletedMessageIsUnstarredAndKeptAndAReplyOnlyUpdatesThePostedInLine) {
    struct Case {
        const char* name;
        CChatMessageListHelper* (*make)();
        int kind;
    };
    const Case cases[] = {
        {"starred page", [] { return static_cast<CChatMessageListHelper*>(new CStarredMessageListHelper); },
         kListHelperStarredPage},
        {"starred side panel",
         [] { return static_cast<CChatMessageListHelper*>(new CStarredMessageListRightPanelHelper); },
         kListHelperStarredPanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Attach(c.make(), c.kind);
        CMessageItemBase* deleted = helper->FindMessageItem(L"m-11");
        ASSERT_NE(deleted, nullptr);
        const int64_t time = deleted->GetServerTimeMs();

        // The back end deletes m-11 (the module core's notice).
        StarredChanges changes;
        TextTripleRecord notice{chattest::kLaunch, L"m-11", L""};
        SendRecord<NotifyCode::MessageDeleted>(notice);
        EXPECT_EQ(helper->FindMessageItem(L"m-11"), deleted) << "the row stays";
        ASSERT_EQ(changes.seen.size(), 1u);
        EXPECT_EQ(changes.seen[0].marked, 0);
        EXPECT_EQ(N(changes.seen[0].sessionId), N(chattest::kLaunch));
        EXPECT_EQ(changes.seen[0].timeMs, time);

        // A second reply to m-10.
        auto* thread = dynamic_cast<CMessageThreadItem*>(helper->FindMessageItem(L"m-10"));
        ASSERT_NE(thread, nullptr);
        M().MessageRecord(chattest::kLaunch, L"m-10")->replyCount = 2;
        const Text session = chattest::kLaunch, root = L"m-10";
        env.Log().Clear();
        SendRecords<NotifyCode::ThreadRepliesChanged>(session, root);
        host->Layout();
        EXPECT_EQ(env.Log().Count("ThreadData.SyncComments"), 0) << "no replies asked for";
        EXPECT_EQ(thread->GetShownCommentCount(), 0) << "no reply rows";
        auto* row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(thread);
        ASSERT_TRUE(row && row->GetThreadInfoLabel());
        Text replies;
        replies.Format(LoadResString(33356).c_str(), 2);
        EXPECT_EQ(N(Text(row->GetThreadInfoLabel()->GetText().GetData())), N(replies));
        M().MessageRecord(chattest::kLaunch, L"m-10")->replyCount = 1;
        handler.Clear(list);
        vqtest::Pump();
    }
}

}  // namespace
