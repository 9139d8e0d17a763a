// The chat callback manager's reactions: quiet and marked arrivals, thread
// replies, re-sent states, deletions, calls, the connection, the chat
// policy dialog and contact-request results.
#include <algorithm>

#include "ChatTestSupport.h"
#include "chat/services/ChatPayloads.h"

#include "Cmm/CmmPolicy.h"
#include "chat/services/CChatCallbackManager.h"
#include "chat/messages/PendingEmojiRainMap.h"
#include "chat/services/CChatDataManager.h"
#include "host/HostMessenger.h"
#include "notification/SinkPayloads.h"
#include "notify/CToasterManager.h"
#include "services/PolicyIds.h"
#include "sinks/MessengerHostRecords.h"
#include "sinks/MessengerRecords.h"
#include "container/CHVWndContainer.h"
#include "strings/ResourceStrings.h"
#include "windows/CAutoCloseTooltipWithXWnd.h"
#include "windows/CNewTipXWndMgr.h"

using namespace chatui;

namespace {

class ChatCallbacks : public ChatModuleTest {
protected:
    void SetUp() override {
        ChatModuleTest::SetUp();
        env.App().FileTransfers().serviceValue = 1;
        SignIn();
        callbacks = GetChatCallbackManager();
        ASSERT_NE(nullptr, callbacks);
    }
    HostMessenger& Messenger() { return env.App().Messenger(); }
    ns_qumo_messager::qMessageInfo& Add(const wchar_t* session, const wchar_t* id, const wchar_t* from,
                                        const wchar_t* body) {
        ns_qumo_messager::qMessageInfo message;
        message.id = id;
        message.sessionId = session;
        message.senderJid = from;
        message.body = body;
        message.time = Now();
        const size_t index = Messenger().AddIncomingMessage(message);
        return Messenger().Data().messages[index];
    }
    void Send(NotifyCode code, UINT_PTR data, INT_PTR value) { CNotificationCenter::GetInstance().Send(code, data, value); }

    CChatCallbackManager* callbacks = nullptr;
};

}  // namespace

TEST_F(ChatCallbacks, AQuietArrivalIsListedWithoutSoundOrToast) {
    Add(kBen, L"q-1", kBen, L"synced").arrivalKind = 2;
    const size_t toasts = GetToasterList().Toasts().size();
    RaiseNewMessage(kBen, L"q-1");
    EXPECT_NE(page->calls.end(), std::find(page->calls.begin(), page->calls.end(), "reveal " + N(kBen) + ",0"));
    EXPECT_EQ(std::vector<std::string>{N(kBen) + ":4"}, std::vector<std::string>(page->updates.begin(),
                                                                                 page->updates.begin() + 1));
    EXPECT_TRUE(system.sounds.empty());
    EXPECT_EQ(toasts, GetToasterList().Toasts().size());
}

TEST_F(ChatCallbacks, AMarkedBuddyIsNeitherRevealedNorRefreshedButItsThreadReplyIsTold) {
    for (ns_qumo_messager::qBuddyInfo& buddy : Messenger().Data().contacts) {
        if (buddy.jid == kBen) buddy.marks[0] = 1;  // mark A
    }
    ns_qumo_messager::qMessageInfo& reply = Add(kBen, L"r-1", kBen, L"in a thread");
    reply.isThreadReply = 1;
    reply.threadParentId = L"m-1";
    NotificationLog log;
    log.Listen({NotifyCode::ThreadRepliesChanged});
    RaiseNewMessage(kBen, L"r-1");
    EXPECT_TRUE(page->updates.empty());
    EXPECT_EQ(page->calls.end(), std::find(page->calls.begin(), page->calls.end(), "reveal " + N(kBen) + ",0"));
    EXPECT_EQ(1, log.Count(NotifyCode::ThreadRepliesChanged));
}

TEST_F(ChatCallbacks, AThreadReplyToAnOpenConversationOutOfSightMarksItsCounter) {
    ScriptedHost* view = dynamic_cast<ScriptedHost*>(chat->OpenSession(kBen, 1));
    ASSERT_NE(nullptr, view);
    ASSERT_FALSE(chat->IsSessionVisibleToUser(kBen));  // no main window on the chat tab
    ns_qumo_messager::qMessageInfo& reply = Add(kBen, L"r-2", kBen, L"reply");
    reply.isThreadReply = 1;
    reply.threadParentId = L"m-1";
    reply.localTimeMs = 5000;
    reply.serverTimeMs = 6000;
    RaiseNewMessage(kBen, L"r-2");
    // Counted by the messenger meanwhile; the counter takes it at its next merge.
    EXPECT_EQ(1, view->counter.dirty);
    EXPECT_EQ(0, view->counter.GetUnreadCount(5000));
    ASSERT_EQ(1u, view->items.size());
    // A reply whose thread start is missing is not shown.
    ns_qumo_messager::qMessageInfo& orphan = Add(kBen, L"r-3", kBen, L"orphan");
    orphan.isThreadReply = 1;
    orphan.threadParentId = L"missing";
    RaiseNewMessage(kBen, L"r-3");
    EXPECT_EQ(1u, view->items.size());
}

TEST_F(ChatCallbacks, AnArrivalRevealsItsConversationOnlyWhenTheListOrTheMessengerLacksIt) {
    ASSERT_NE(nullptr, chat->OpenSession(kBen, 0));
    ns_qumo_messager::qSessionInfo* ben = nullptr;
    for (auto& session : Messenger().Data().sessions) {
        if (session.id == kBen) ben = &session;
    }
    ASSERT_NE(nullptr, ben);
    const std::string reveal = "reveal " + N(kBen) + ",0";
    struct Case {
        const char* name;
        bool listedByMessenger;
        bool rowInList;
        bool revealed;
    };
    const Case cases[] = {
        {"shown on both sides", true, true, false},
        {"the messenger stopped listing it", false, true, true},
        {"the row is gone", true, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        ben->listed = c.listedByMessenger ? 1 : 0;
        if (!c.rowInList) page->list.rows.erase(kBen);
        const WideText id = WideText(L"shown-") + std::to_wstring(n++).c_str();
        Add(kBen, id.c_str(), kBen, L"again");
        page->calls.clear();
        env.Log().Clear();
        RaiseNewMessage(kBen, id.c_str());
        EXPECT_EQ(c.revealed ? 1 : 0, std::count(page->calls.begin(), page->calls.end(), reveal)) << c.name;
        EXPECT_EQ(c.listedByMessenger ? "" : N(kBen) + ",1", N(env.Log().ArgsOf("Messenger.SetSessionListed")))
            << c.name;
        EXPECT_EQ(1, ben->listed) << c.name;
        EXPECT_EQ(1u, page->list.rows.count(kBen)) << c.name;
    }
}

TEST_F(ChatCallbacks, EachArrivalAsksTheHostAfresh) {
    // Frida is known only to the directory: her toast has no picture.
    CloseToastByKey(GetToasterList(), kFrida);
    Add(kLaunch, L"fresh-1", kFrida, L"one");
    RaiseNewMessage(kLaunch, L"fresh-1");
    ASSERT_FALSE(GetToasterList().Toasts().empty());
    EXPECT_EQ("", N(GetToasterList().Toasts().back().picture));
    // Between two arrivals she becomes a contact: the next toast has hers.
    ns_qumo_messager::qBuddyInfo frida;
    frida.jid = kFrida;
    frida.name = L"Frida Berg";
    frida.secondText = L"frida.png";
    Messenger().Data().contacts.push_back(frida);
    Add(kLaunch, L"fresh-2", kFrida, L"two");
    RaiseNewMessage(kLaunch, L"fresh-2");
    EXPECT_EQ(N(kFrida), N(GetToasterList().Toasts().back().key));
    EXPECT_EQ("frida.png", N(GetToasterList().Toasts().back().picture));
    // Ben toasts as a contact; once the messenger no longer knows him (nor
    // does the directory), his next message in the group toasts no one.
    CloseToastByKey(GetToasterList(), kBen);
    Add(kLaunch, L"fresh-3", kBen, L"three");
    RaiseNewMessage(kLaunch, L"fresh-3");
    EXPECT_EQ("Ben Ortiz", N(GetToasterList().Toasts().back().name));
    CloseToastByKey(GetToasterList(), kBen);
    auto& contacts = Messenger().Data().contacts;
    contacts.erase(std::remove_if(contacts.begin(), contacts.end(),
                                  [](const ns_qumo_messager::qBuddyInfo& buddy) { return buddy.jid == kBen; }),
                   contacts.end());
    const size_t toasts = GetToasterList().Toasts().size();
    Add(kLaunch, L"fresh-4", kBen, L"four");
    RaiseNewMessage(kLaunch, L"fresh-4");
    EXPECT_EQ(toasts, GetToasterList().Toasts().size());
}

TEST_F(ChatCallbacks, ResentStatesFollowTheResult) {
    NotificationLog log;
    std::vector<INT_PTR> pictureStates;
    log.onNotification = [&](NotifyCode code, UINT_PTR, INT_PTR value) {
        if (code == NotifyCode::PictureState) pictureStates.push_back(value);
    };
    log.Listen({NotifyCode::ThreadCommentChanged, NotifyCode::PictureState, NotifyCode::MessageUpdated,
                NotifyCode::TransferResult});
    TextTripleRecord ref{kBen, L"m-3"};
    SendRecord<NotifyCode::MessagePictureState>(ref, 5003);
    EXPECT_EQ(std::vector<NotifyCode>{NotifyCode::PictureState}, log.events);
    SendRecord<NotifyCode::MessagePictureState>(ref, 7);
    EXPECT_EQ((std::vector<NotifyCode>{NotifyCode::PictureState, NotifyCode::PictureState, NotifyCode::MessageUpdated}), log.events);
    EXPECT_EQ((std::vector<INT_PTR>{0, 1}), pictureStates);
    log.events.clear();
    SendRecord<NotifyCode::MessageSendState>(ref);
    EXPECT_EQ((std::vector<NotifyCode>{NotifyCode::ThreadCommentChanged, NotifyCode::MessageUpdated}), log.events);
    // A message that is not found sends nothing.
    log.events.clear();
    TextTripleRecord missing{kBen, L"nope"};
    SendRecord<NotifyCode::MessageSendState>(missing);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(ChatCallbacks, AMessageRefusedWithResult5003IsReportedBackWithItsIds) {
    struct Case {
        NotifyCode code;
        INT_PTR transferResult;
        bool reportedFirst;
    };
    const Case cases[] = {{NotifyCode::MessageUploadState, 0, false}, {NotifyCode::MessageSendResult, 1, true}};
    // Each code with the record it carries.
    const auto send = [](NotifyCode code, INT_PTR result) {
        if (code == NotifyCode::MessageSendResult)
            SendRecord<NotifyCode::MessageSendResult>(TextPairValuesRecord{kBen, L"m-3"}, result);
        else
            SendRecord<NotifyCode::MessageUploadState>(TextTripleRecord{kBen, L"m-3"}, result);
    };
    for (const Case& c : cases) {
        env.Log().Clear();
        INT_PTR transferResult = -1;
        bool reportedFirst = false;
        NotificationLog log;
        log.onNotification = [&](NotifyCode, UINT_PTR, INT_PTR value) {
            transferResult = value;
            reportedFirst = env.Log().WasCalled("Messenger.ReportMessage");
        };
        log.Listen({NotifyCode::TransferResult});
        send(c.code, 5003);
        EXPECT_EQ(1, env.Log().Count("Messenger.ReportMessage")) << NotifyNumber(c.code);
        EXPECT_EQ(std::wstring(kBen) + L",m-3,4", env.Log().ArgsOf("Messenger.ReportMessage")) << NotifyNumber(c.code);
        EXPECT_EQ(c.transferResult, transferResult) << NotifyNumber(c.code);
        EXPECT_EQ(c.reportedFirst, reportedFirst) << NotifyNumber(c.code);
        // Any other result is not reported back.
        env.Log().Clear();
        send(c.code, 7);
        EXPECT_FALSE(env.Log().WasCalled("Messenger.ReportMessage")) << NotifyNumber(c.code);
    }
}

TEST_F(ChatCallbacks, ADeletionNoticeWithFlagZeroOnlyAddsItsLine) {
    ScriptedHost* view = dynamic_cast<ScriptedHost*>(chat->OpenSession(kBen, 1));
    ASSERT_NE(nullptr, view);
    view->calls.clear();
    env.Log().Clear();
    ns_qumo_messager::qMessageChangeRecord record{kChen, L"m-3", kBen};
    SendRecord<NotifyCode::MessageDeletedWithNotice>(record);
    ASSERT_EQ(1u, view->items.size());
    EXPECT_EQ(N(LoadResString(10703)), N(view->items[0].body));
    EXPECT_EQ(2, view->items[0].isNotice);
    EXPECT_EQ((std::vector<std::string>{"invalidate 1"}), view->calls);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.AddLocalSystemMessage"));
}

TEST_F(ChatCallbacks, DeletionsWriteTheirLineForTheUsersActOrForAPictureOfTheUser) {
    ScriptedHost* view = dynamic_cast<ScriptedHost*>(chat->OpenSession(kBen, 1));
    ASSERT_NE(nullptr, view);
    const WideText me = LoadResString(8619);
    const WideText ben = L"Ben Ortiz";
    struct Case {
        const char* name;
        const wchar_t* actor;
        const wchar_t* sender;
        int type;
        int64_t batch;
        const WideText* who;  // null: no line
    } cases[] = {
        {"the user deletes a text", kAda, kAda, 0, 0, &me},
        {"the user's act in a batch", kAda, kAda, 0, 7, nullptr},
        {"Ben deletes the user's text", kBen, kAda, 0, 0, nullptr},
        {"Ben deletes the user's image", kBen, kAda, 1, 0, &ben},
        {"Ben deletes the user's Giphy", kBen, kAda, 12, 0, &ben},
        {"Ben deletes his own image", kBen, kBen, 5, 0, nullptr},
    };
    for (const Case& c : cases) {
        view->items.clear();
        env.Log().Clear();
        NotificationLog log;
        log.Listen({NotifyCode::MessageRemoved});
        ns_qumo_messager::qMessageChangeRecord record{c.actor, L"gone", kBen};
        record.senderJid = c.sender;
        record.messageType = c.type;
        record.timeMs = Now() * 1000;
        record.lineMessageId = L"line-1";
        record.batchStamp = c.batch;
        SendRecord<NotifyCode::MessageDeletedWithNotice>(record, 1);
        EXPECT_EQ(1, log.Count(NotifyCode::MessageRemoved)) << c.name;
        EXPECT_EQ(c.who != nullptr, env.Log().WasCalled("Messenger.AddLocalSystemMessage")) << c.name;
        if (!c.who) {
            EXPECT_TRUE(view->items.empty()) << c.name;
            continue;
        }
        EXPECT_NE(std::wstring::npos, env.Log().ArgsOf("Messenger.AddLocalSystemMessage").find(c.who->c_str()))
            << c.name;
        ASSERT_EQ(1u, view->items.size()) << c.name;
        EXPECT_EQ(88, view->items[0].type) << c.name;
        EXPECT_EQ("line-1", N(view->items[0].messageId)) << c.name;
        EXPECT_EQ(Now(), view->items[0].serverTime) << c.name;
    }
}

TEST_F(ChatCallbacks, ADeletedThreadReplyLeavesTheCounterAndRecountsItsThread) {
    ScriptedHost* view = dynamic_cast<ScriptedHost*>(chat->OpenSession(kBen, 1));
    ASSERT_NE(nullptr, view);
    ns_qumo_messager::qMessageInfo& start = Add(kBen, L"t-start", kBen, L"a thread");
    start.serverTimeMs = 8000;
    start.hasThreadReplies = 1;
    env.Log().Clear();
    ns_qumo_messager::qMessageChangeRecord record{kBen, L"t-reply", kBen};
    record.threadTimeMs = 9000;
    record.parentTimeMs = 8000;
    view->counter.threadUnread[8000] = {0, 2, 8500};
    SendRecord<NotifyCode::MessageDeletedWithNotice>(record, 1);
    EXPECT_EQ(1, view->counter.GetUnreadCount(8000));  // the reply came after the thread was read
    EXPECT_EQ(std::wstring(kBen) + L",t-start,0", env.Log().ArgsOf("Session.UpdateThreadReplyCount"));
    // A thread start that is not there is passed over.
    env.Log().Clear();
    record.parentTimeMs = 7000;
    SendRecord<NotifyCode::MessageDeletedWithNotice>(record, 1);
    EXPECT_FALSE(env.Log().WasCalled("Session.UpdateThreadReplyCount"));
}

TEST_F(ChatCallbacks, AClearedHistoryIsStoredEmptiedAndTheCounterReset) {
    ScriptedHost* view = dynamic_cast<ScriptedHost*>(chat->OpenSession(kBen, 1));
    ASSERT_NE(nullptr, view);
    view->counter.threadUnread[10] = {0, 2, 0};
    const WideText id = kBen;
    SendRecord<NotifyCode::HistoryCleared>(id);
    EXPECT_TRUE(env.Log().WasCalled("Messenger.AddLocalSystemMessage"));
    ASSERT_EQ(1u, view->items.size());
    EXPECT_EQ(N(LoadResString(222)), N(view->items[0].body));
    EXPECT_EQ(88, view->items[0].type);
    EXPECT_TRUE(view->counter.threadUnread.empty());
    EXPECT_NE(view->refreshes.end(), std::find(view->refreshes.begin(), view->refreshes.end(), 11));
}

TEST_F(ChatCallbacks, TheConnectionTogglesOnlyOnItsStates) {
    Send(NotifyCode::MessengerConnectionChanged, 17, 0);  // connected already
    EXPECT_EQ(1, callbacks->connectionFlag);
    EXPECT_TRUE(page->list.calls.empty());
    Send(NotifyCode::MessengerConnectionChanged, 0, 0);
    EXPECT_EQ(0, callbacks->connectionFlag);
    Send(NotifyCode::MessengerConnectionChanged, 0, 0);  // lost again: nothing
    EXPECT_EQ(0, callbacks->connectionFlag);
    page->AddView(L"background@chat.kovrano.test");
    Send(NotifyCode::MessengerConnectionChanged, 18, 0);
    EXPECT_EQ(1, callbacks->connectionFlag);
    EXPECT_EQ(nullptr, page->View(L"background@chat.kovrano.test"));
}

TEST_F(ChatCallbacks, ThePolicyDialogShowsOnlyWhenTheSettingChanged) {
    Send(NotifyCode::ChatPolicyChanged, 0, 0);  // unchanged since sign-in
    EXPECT_EQ(nullptr, CHVWndContainer::GetInstance().GetSimpleDialog());
    int value = 0;
    bool locked = false, recommended = false;
    Cmm::QueryInt32PolicyValueFromMemory(PolicyId::ChatThreads, value, locked, recommended);
    EXPECT_EQ(CChatCallbackManager::ComputeChatPolicyValue(), value);
    Messenger().chat.threadsEnabled = 0;
    Send(NotifyCode::ChatPolicyChanged, 0, 0);
    EXPECT_NE(nullptr, CHVWndContainer::GetInstance().GetSimpleDialog());
    EXPECT_EQ(CChatCallbackManager::ComputeChatPolicyValue(), callbacks->chatPolicyValue);
}

TEST_F(ChatCallbacks, AContactRequestResultNeedsARequestInProgress) {
    const WideText jid = kChen;
    CNewTipXWndMgr::GetInstance().ClearAll();
    SendRecord<NotifyCode::ContactRequestResult>(jid, 1);
    EXPECT_TRUE(CNewTipXWndMgr::GetInstance().GetShownTips().empty());
    GetChatDataManager()->SetContactRequestFlags(0, 1);
    SendRecord<NotifyCode::ContactRequestResult>(jid, 1);
    ASSERT_EQ(1u, CNewTipXWndMgr::GetInstance().GetShownTips().size());
    EXPECT_EQ(N(LoadResString(20290)), N(CNewTipXWndMgr::GetInstance().GetShownTips()[0]->GetTipText()));
    EXPECT_EQ(0, GetChatDataManager()->GetContactRequestFlag(1));
}

TEST_F(ChatCallbacks, ACallEventWritesItsLineAndTheCallHistory) {
    MessageMetaRecord call;
    call.kind = 52;
    call.id = kChen;
    call.v1 = 1700000000;
    call.text = L"m-20";
    call.s1 = L"";
    call.s2 = L"channel-design@conference.kovrano.test";
    MessageMetaCompanion counters;
    counters.values[0] = 123456789;
    counters.values[2] = 0;
    SendRecords<NotifyCode::CallEventLine>(counters, call);
    EXPECT_EQ(0, counters.values[0]);  // the counters are taken
    ASSERT_TRUE(env.Log().WasCalled("Messenger.AddLocalSystemMessage"));
    EXPECT_NE(std::wstring::npos, env.Log().ArgsOf("Messenger.AddLocalSystemMessage").find(LoadResString(5210).c_str()));
    ASSERT_TRUE(env.Log().WasCalled("CallHistory.AddEntry"));
    // Outgoing (value 0), state 4.
    EXPECT_EQ(L"2," + std::wstring(kChen) + L",m-20,4", env.Log().ArgsOf("CallHistory.AddEntry"));
}

TEST_F(ChatCallbacks, BirthdayWishesWaitForTheirConversationUntilWithdrawn) {
    PendingEmojiRainMap* rain = chat->emojiRainTable;
    ASSERT_NE(nullptr, rain);
    Add(kBen, L"hb-1", kBen, L"Happy Birthday, Ada!");
    Add(kBen, L"hb-2", kBen, L"happy\tbirthday");
    Add(kBen, L"hb-3", kBen, L"unhappy birthday").type = 0;
    Add(kBen, L"hb-4", kBen, L"happy birthday").type = 1;  // an image's caption never triggers
    for (const wchar_t* id : {L"hb-1", L"hb-2", L"hb-3", L"hb-4"}) RaiseNewMessage(kBen, id);
    // Ben's conversation is not on screen: both wishes wait for it.
    EXPECT_EQ(2u, rain->EntryFor(kBen).size());
    EXPECT_EQ(1, rain->CombinedFlags(kBen));

    // An edit that still wishes keeps its entry; one that no longer does drops it.
    ns_qumo_messager::qMessageChangeRecord edit{L"", kBen, L"hb-1"};
    SendRecord<NotifyCode::MessageEdited>(edit);
    EXPECT_EQ(2u, rain->EntryFor(kBen).size());
    Messenger().MessageRecord(kBen, L"hb-1")->body = L"see you at lunch";
    SendRecord<NotifyCode::MessageEdited>(edit);
    EXPECT_EQ(1u, rain->EntryFor(kBen).size());
    // The last one deleted (no view of Ben is open): the session's entry goes.
    TextTripleRecord deleted{kBen, L"hb-2", L""};
    SendRecord<NotifyCode::MessageDeleted>(deleted);
    EXPECT_FALSE(rain->HasSession(kBen));
}
