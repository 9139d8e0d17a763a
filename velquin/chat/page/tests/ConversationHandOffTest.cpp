// Messages the chat services hand to an open conversation once their late
// answers arrive: an unsupported message in its displayable form and a
// reply whose thread was synchronised reach the conversation's list.
#include "ChatMsgControllerTestSupport.h"
#include "chat/services/UnsupportedMessages.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CUnsupportMessagesHelper.h"

namespace {

using namespace msgtest;
using namespace chattest;

class ConversationHandOff : public ChatMsgControllerTest {
protected:
    void SetUp() override {
        ChatMsgControllerTest::SetUp();
        if (HasFatalFailure()) return;
        SignIn();
        page->otherHosts[kBen] = controller.get();
        env.Log().Clear();
    }
    void TearDown() override {
        if (page) page->otherHosts.clear();
        ChatMsgControllerTest::TearDown();
    }
    ns_qumo_messager::qMessageInfo& Add(const wchar_t* id, const wchar_t* thread = L"") {
        ns_qumo_messager::qMessageInfo m;
        m.id = id;
        m.sessionId = kBen;
        m.senderJid = kBen;
        m.body = L"late";
        m.time = 1700000000;
        m.serverTimeMs = 5000;
        m.threadParentId = thread;
        m.isThreadReply = thread[0] ? 1 : 0;
        m.threadTime = 4000;
        M().AddIncomingMessage(m);
        return *M().MessageRecord(kBen, id);
    }
    std::vector<std::string> Added() const {
        std::vector<std::string> ids;
        for (const ChatMessageItem& item : panel.added) ids.push_back(N(item.messageId));
        return ids;
    }
};

TEST_F(ConversationHandOff, AnUnsupportedMessageInItsDisplayableFormIsAddedToTheList) {
    Add(L"u-1").unsupportedKind = 1;
    ASSERT_TRUE(RequestDisplayableForm(kBen, L"u-1", chat->unsupportedTableB));
    env.App().ChatServices().UnsupportedSink()->OnUnsupportedMessageResult(0, L"", kBen, L"u-1");
    EXPECT_EQ(Added(), std::vector<std::string>{"u-1"});
}

TEST_F(ConversationHandOff, ARepliesThreadArrivingShowsTheWaitingReplyOnce) {
    Add(L"r-1", L"root-x");
    ASSERT_TRUE(TrackMessage(L"r-1", kBen, chat->unsupportedTableA, 0));
    EXPECT_TRUE(panel.added.empty());
    // The root arrives with the thread's data.
    ns_qumo_messager::qMessageInfo& root = Add(L"root-x");
    root.serverTimeMs = 4000;
    root.hasThreadReplies = 1;
    root.replyCount = 1;
    Text session = kBen, thread = L"root-x";
    ASSERT_TRUE(M().RaiseThreadDataEvent("ThreadDataFourth", [&](ns_qumo_messager::ThreadDataUI& ui) {
        ui.OnThreadDataFourth(reinterpret_cast<UINT_PTR>(&session), reinterpret_cast<UINT_PTR>(&thread), 0);
    }));
    ASSERT_EQ(Added(), std::vector<std::string>{"r-1"});
    EXPECT_EQ(panel.added[0].trailing[2], 1) << "the list must not wait for its context again";
}

}  // namespace
