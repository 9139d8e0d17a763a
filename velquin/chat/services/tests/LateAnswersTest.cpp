// Late answers of the host: messages waiting for their thread's context,
// unsupported messages waiting for a displayable form, and the app-template
// callbacks that only pass the host's reports on.
#include <windows.h>

#include <type_traits>

#include "ChatServicesFixture.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/CAppTemplateMessageCallbackHelper.h"
#include "chat/services/CUnsupportMessagesHelper.h"
#include "chat/services/UnsupportedMessages.h"
#include "ptui/CHVPTUI.h"

namespace {

using namespace chattest;
using chatui::ScriptedHost;

// The host interface has no destructor slot: the helper can only be deleted
// through its own type.
static_assert(!std::is_destructible<ns_qumo_messager::CommonAppUICallback>::value, "host callback is not deletable");
static_assert(std::is_destructible<CAppTemplateMessageCallbackHelper>::value, "helper is deletable");

class LateAnswers : public ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        SignIn();
        env.Log().Clear();
    }
    PendingThreadTable& Threads() { return *chat->unsupportedTableA; }
    UnsupportedRequestTable& Requests() { return *chat->unsupportedTableB; }
    // A message of Ben's conversation, added after the sample's.
    ns_qumo_messager::qMessageInfo& Add(const wchar_t* id, const wchar_t* thread = L"", int64_t serverMs = 5000) {
        ns_qumo_messager::qMessageInfo m;
        m.id = id;
        m.sessionId = kBen;
        m.senderJid = kBen;
        m.body = L"reply";
        m.time = 1700000000;
        m.serverTimeMs = serverMs;
        m.threadParentId = thread;
        m.isThreadReply = thread[0] ? 1 : 0;
        m.threadTime = 4000;
        M().AddIncomingMessage(m);
        return *M().MessageRecord(kBen, id);
    }
    ScriptedHost* OpenBen() { return dynamic_cast<ScriptedHost*>(chat->OpenSession(kBen, 1)); }
    // The host's thread-data events: finished (ThreadUnsupportedData) and not
    // finished (ThreadCount).
    void ThreadFinished(Text session, Text thread) {
        ASSERT_TRUE(M().RaiseThreadDataEvent("ThreadDataFourth", [&](ns_qumo_messager::ThreadDataUI& ui) {
            ui.OnThreadDataFourth(reinterpret_cast<UINT_PTR>(&session), reinterpret_cast<UINT_PTR>(&thread), 0);
        }));
    }
    void ThreadProgress(const Text& session, const Text& thread) {
        ASSERT_TRUE(M().RaiseThreadDataEvent(
            "ThreadCount", [&](ns_qumo_messager::ThreadDataUI& ui) { ui.OnThreadCount(0, session, thread, 1); }));
    }
    std::vector<std::string> ShownIds(ScriptedHost* view) {
        std::vector<std::string> ids;
        for (const ChatMessageItem& item : view->items) ids.push_back(chatui::N(item.messageId) + (item.trailing[2] ? "*" : ""));
        return ids;
    }
};

TEST_F(LateAnswers, RepliesOfAnUnknownThreadAskOnceAndAreShownWhenItArrives) {
    ScriptedHost* view = OpenBen();
    ASSERT_NE(view, nullptr);
    for (const wchar_t* id : {L"r-1", L"r-2", L"r-3"}) {
        Add(id, L"root-x");
        EXPECT_TRUE(TrackMessage(id, kBen, &Threads(), 0));
    }
    EXPECT_EQ(env.Log().Count("ThreadData.RequestThreadSync"), 1);
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.RequestThreadSync"), std::wstring(kBen) + L",root-x,4000");
    PendingThread* entry = Threads().Find(kBen, L"root-x");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->messageIds.size(), 3u);
    EXPECT_TRUE(entry->requested);
    EXPECT_FALSE(entry->synced);
    // The root arrives with the thread's data.
    Add(L"root-x", L"", 4000).hasThreadReplies = 1;
    M().MessageRecord(kBen, L"root-x")->replyCount = 3;
    ThreadFinished(kBen, L"root-x");
    EXPECT_EQ(ShownIds(view), (std::vector<std::string>{"r-1*", "r-2*", "r-3*"}));
    EXPECT_TRUE(Threads().sessions.empty());
    // Data for a thread nobody tracks, or for unknown sessions, does nothing.
    ThreadFinished(kBen, L"root-x");
    ThreadFinished(L"nobody", L"nothing");
    ThreadProgress(L"nobody", L"nothing");
    EXPECT_EQ(view->items.size(), 3u);
}

TEST_F(LateAnswers, AKnownThreadIsTrackedWithoutASynchronisation) {
    M().chat.threadInfo[std::wstring(kBen) + L"|root-y"] = {0, 1, L"known"};
    Add(L"r-9", L"root-y");
    EXPECT_TRUE(TrackMessage(L"r-9", kBen, &Threads(), 0));
    EXPECT_FALSE(env.Log().WasCalled("ThreadData.RequestThreadSync"));
    ASSERT_NE(Threads().Find(kBen, L"root-y"), nullptr);
    EXPECT_FALSE(Threads().Find(kBen, L"root-y")->requested);
    // A second value without text is not knowledge.
    M().chat.threadInfo[std::wstring(kBen) + L"|root-z"] = {0, 1, L""};
    Add(L"r-10", L"root-z");
    EXPECT_TRUE(TrackMessage(L"r-10", kBen, &Threads(), 0));
    EXPECT_EQ(env.Log().Count("ThreadData.RequestThreadSync"), 1);
}

TEST_F(LateAnswers, ARootWaitingForItsRepliesIsShownItselfOnlyOnceTheyAreLoaded) {
    ScriptedHost* view = OpenBen();
    ASSERT_NE(view, nullptr);
    ns_qumo_messager::qMessageInfo& root = Add(L"root-q", L"", 6000);
    root.hasThreadReplies = 1;
    root.replyCount = 2;
    EXPECT_TRUE(TrackMessage(L"root-q", kBen, &Threads(), 0));
    // Synchronised from the root's own time; no message id waits.
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.RequestThreadSync"), std::wstring(kBen) + L",root-q,6000");
    ASSERT_NE(Threads().Find(kBen, L"root-q"), nullptr);
    EXPECT_TRUE(Threads().Find(kBen, L"root-q")->messageIds.empty());
    // The data ends with the replies still missing: dropped, nothing shown.
    ThreadFinished(kBen, L"root-q");
    EXPECT_TRUE(Threads().sessions.empty());
    EXPECT_TRUE(view->items.empty());
    // Tracked again; this time both replies are there when it ends.
    EXPECT_TRUE(TrackMessage(L"root-q", kBen, &Threads(), 0));
    Add(L"q-1", L"root-q");
    Add(L"q-2", L"root-q");
    ThreadFinished(kBen, L"root-q");
    EXPECT_EQ(ShownIds(view), std::vector<std::string>{"root-q*"});
    EXPECT_TRUE(Threads().sessions.empty());
}

TEST_F(LateAnswers, ASynchronisationThatDoesNotStartEndsTheEntryAtOnce) {
    ScriptedHost* view = OpenBen();
    M().chat.threadSyncStarts = 0;
    Add(L"r-4", L"root-gone");
    EXPECT_TRUE(TrackMessage(L"r-4", kBen, &Threads(), 0));
    // Synced at once, but the root is still missing: dropped, nothing shown.
    EXPECT_TRUE(Threads().sessions.empty());
    EXPECT_TRUE(view->items.empty());
    // Without the thread-data service nothing is tracked.
    M().chat.hasThreadData = false;
    Add(L"r-5", L"root-gone");
    EXPECT_FALSE(TrackMessage(L"r-5", kBen, &Threads(), 0));
    EXPECT_FALSE(TrackMessage(L"missing", kBen, &Threads(), 0));
    EXPECT_FALSE(TrackThread(nullptr, kBen, L"t", 0, L"", 0, false));
}

TEST_F(LateAnswers, ANewReplyWithoutItsRootReturnsToTheNewMessageHandling) {
    ScriptedHost* view = OpenBen();
    Add(L"r-6", L"root-w");
    RaiseNewMessage(kBen, L"r-6");
    EXPECT_TRUE(view->items.empty());
    ASSERT_NE(Threads().Find(kBen, L"root-w"), nullptr);
    EXPECT_EQ(Threads().Find(kBen, L"root-w")->flags, 1);
    // Progress without the end asks again only while not synced; the end
    // with the root in place brings the reply in as a new message.
    Add(L"root-w", L"", 3000);
    ThreadProgress(kBen, L"root-w");
    EXPECT_EQ(env.Log().Count("ThreadData.RequestThreadSync"), 2);
    ThreadFinished(kBen, L"root-w");
    ASSERT_EQ(view->items.size(), 1u);
    EXPECT_EQ(chatui::N(view->items[0].messageId), "r-6");
    EXPECT_EQ(view->items[0].trailing[0], 1);
    EXPECT_TRUE(Threads().sessions.empty());
    // After sign-out the tables are empty and late data changes nothing.
    Add(L"r-7", L"root-v");
    RaiseNewMessage(kBen, L"r-7");
    ASSERT_NE(Threads().Find(kBen, L"root-v"), nullptr);
    SignOut();
    EXPECT_TRUE(Threads().sessions.empty());
    Add(L"root-v");
    Text session(kBen), thread(L"root-v");
    SendRecords<NotifyCode::ThreadUnsupportedData>(session, thread);
    EXPECT_TRUE(Threads().sessions.empty());
}

TEST_F(LateAnswers, UnsupportedMessagesAskForADisplayableFormAndComeBack) {
    ScriptedHost* view = OpenBen();
    Add(L"u-1").unsupportedKind = 1;
    Add(L"u-2", L"", 7000).unsupportedKind = 1;
    Add(L"plain");
    EXPECT_TRUE(RequestDisplayableForm(kBen, L"u-1", &Requests()));
    EXPECT_TRUE(RequestDisplayableForm(kBen, L"u-2", &Requests()));
    EXPECT_EQ(env.Log().ArgsOf("UnsupportedMessageService.RequestDisplayableForm", 1), std::wstring(kBen) + L",7000");
    EXPECT_FALSE(RequestDisplayableForm(kBen, L"plain", &Requests()));
    EXPECT_FALSE(RequestDisplayableForm(kBen, L"missing", &Requests()));
    EXPECT_EQ(Requests().sessions[kBen].size(), 2u);

    // The record lives only during the notification: its message id is read then.
    chatui::NotificationLog log;
    std::vector<Text> unresolved;
    log.onNotification = [&](NotifyCode, UINT_PTR data, INT_PTR) {
        unresolved.push_back(reinterpret_cast<const UnsupportedMessageResult*>(data)->messageId);
    };
    log.Listen({NotifyCode::HostAnswerArrived});
    auto* sink = env.App().ChatServices().UnsupportedSink();
    ASSERT_EQ(sink, chat->unsupportedHelper);
    sink->OnUnsupportedMessageResult(0, L"extra", kBen, L"u-1");
    EXPECT_EQ(Requests().sessions[kBen].size(), 1u);
    sink->OnUnsupportedMessageResult(0, L"extra", kBen, L"u-2");
    EXPECT_EQ(Requests().sessions.count(kBen), 0u);
    EXPECT_EQ(ShownIds(view), (std::vector<std::string>{"u-1", "u-2"}));
    EXPECT_EQ(log.Count(NotifyCode::HostAnswerArrived), 0);
    // Never requested: the message lists get HostAnswerArrived with the record.
    sink->OnUnsupportedMessageResult(0, L"extra", kBen, L"u-1");
    EXPECT_EQ(unresolved, std::vector<Text>{L"u-1"});
    // A failed answer is dropped.
    sink->OnUnsupportedMessageResult(5, L"", kBen, L"u-1");
    EXPECT_EQ(unresolved.size(), 1u);
}

TEST_F(LateAnswers, AnAnswerForAClosedViewOrAStillUnreadableMessageGoesToTheLists) {
    Add(L"u-3").unsupportedKind = 1;
    Add(L"u-4").unsupportedKind = 1;
    ASSERT_TRUE(RequestDisplayableForm(kBen, L"u-3", &Requests()));
    ASSERT_TRUE(RequestDisplayableForm(kBen, L"u-4", &Requests()));
    NotificationLog log({NotifyCode::HostAnswerArrived});
    auto* sink = env.App().ChatServices().UnsupportedSink();
    sink->OnUnsupportedMessageResult(0, L"", kBen, L"u-3");  // no open view
    EXPECT_EQ(log.Count(NotifyCode::HostAnswerArrived), 1);
    ScriptedHost* view = OpenBen();
    M().MessageRecord(kBen, L"u-4")->displayable = 0;
    sink->OnUnsupportedMessageResult(0, L"", kBen, L"u-4");
    EXPECT_EQ(log.Count(NotifyCode::HostAnswerArrived), 2);
    EXPECT_TRUE(view->items.empty());
    EXPECT_TRUE(Requests().sessions.empty());
    // The service refuses, or is missing.
    Add(L"u-5").unsupportedKind = 1;
    env.App().ChatServices().displayableFormAnswer = 0;
    EXPECT_FALSE(RequestDisplayableForm(kBen, L"u-5", &Requests()));
    env.App().SetServiceAvailable(HostService::ChatServices, false);
    env.App().ChatServices().displayableFormAnswer = 1;
    EXPECT_FALSE(RequestDisplayableForm(kBen, L"u-5", &Requests()));
    env.App().SetServiceAvailable(HostService::ChatServices, true);
    EXPECT_FALSE(ResolveDisplayableForm(L"u-5", nullptr, kBen));
}

TEST_F(LateAnswers, AppTemplateReportsArePassedOnUntouched) {
    NotificationLog log({NotifyCode::TemplateMessageAnswer, NotifyCode::TemplateSelectAnswer,
                         NotifyCode::TemplateActionAnswer, NotifyCode::TemplateFieldAnswer,
                         NotifyCode::TemplateFieldClearedAnswer, NotifyCode::TemplateMessageRefreshed,
                         NotifyCode::TemplateMessageRemovedAnswer});
    ns_qumo_messager::CommonAppUICallback* sink = env.App().ChatServices().AppTemplateSink();
    ASSERT_EQ(sink, chat->appTemplateHelper);
    int record = 0;
    const UINT_PTR r = reinterpret_cast<UINT_PTR>(&record);
    sink->OnAppEventA(1, r);
    sink->OnAppEventB(2, r);
    sink->OnTemplateMessageChanged(11, r);
    sink->OnSelectElementChanged(12, r);
    sink->OnTemplateActionResult(13, r);
    sink->OnFieldValueChanged(14, r);
    sink->OnFieldValueCleared(15, r);
    sink->OnTemplateMessageRefresh(r);
    sink->OnTemplateMessageRemoved(r);
    const NotifyCode codes[] = {NotifyCode::TemplateMessageAnswer,     NotifyCode::TemplateSelectAnswer,
                                NotifyCode::TemplateActionAnswer,      NotifyCode::TemplateFieldAnswer,
                                NotifyCode::TemplateFieldClearedAnswer, NotifyCode::TemplateMessageRefreshed,
                                NotifyCode::TemplateMessageRemovedAnswer};
    const INT_PTR values[] = {11, 12, 13, 14, 15, 0, 0};
    ASSERT_EQ(log.entries.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(log.entries[i].code, codes[i]);
        EXPECT_EQ(log.entries[i].data, r);
        EXPECT_EQ(log.entries[i].value, values[i]);
    }
    // Sign-out takes the callback back from the host.
    SignOut();
    EXPECT_EQ(env.App().ChatServices().AppTemplateSink(), nullptr);
}

}  // namespace
