// The chat roads end to end, from the host's events through the main UI
// object, the chat callback manager and the chat UI manager to the scripted
// chat page: a message arriving, a group change written as its system line,
// and sign-in and sign-out.
#include "ChatTestSupport.h"
#include "chat/services/ChatPayloads.h"

#include "chat/services/CChatCallbackManager.h"
#include "chat/services/CChatSessionService.h"
#include "host/HostCallLog.h"
#include "host/HostMessenger.h"
#include "notify/CToasterManager.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"

using namespace chatui;

namespace {

ns_qumo_messager::qMessageInfo BenMessage(const wchar_t* id, const wchar_t* body, int64_t time) {
    ns_qumo_messager::qMessageInfo message;
    message.id = id;
    message.sessionId = kBen;
    message.senderJid = kBen;
    message.senderName = L"Ben Ortiz";
    message.body = body;
    message.time = time;
    return message;
}

class ChatRoads : public ChatModuleTest {
protected:
    HostMessenger& Messenger() { return env.App().Messenger(); }
    WideText Badge() {
        WideText text;
        chat->FormatBadgeCount(chat->GetTotalUnreadCount(0, 0), text);
        return text;
    }
};

}  // namespace

TEST_F(ChatRoads, AMessageFromBenIsListedUpdatedSoundedAndCounted) {
    // The user wants the new-message sound (the host's value B).
    env.App().FileTransfers().serviceValue = 1;
    SignIn();
    ASSERT_EQ(1, chat->initialized);
    EXPECT_EQ("2", N(Badge()));
    NotificationLog log;
    log.Listen({NotifyCode::UnreadChanged});
    Messenger().AddIncomingMessage(BenMessage(L"m-new-1", L"Lunch at noon?", Now()));
    RaiseNewMessage(kBen, L"m-new-1");

    // Not listed before: revealed, updated by kind 4 (which raises
    // UnreadChanged).
    EXPECT_NE(page->calls.end(), std::find(page->calls.begin(), page->calls.end(), "reveal " + N(kBen) + ",0"));
    EXPECT_EQ(std::vector<std::string>{N(kBen) + ":4"},
              std::vector<std::string>(page->updates.begin(), page->updates.begin() + 1));
    EXPECT_GE(log.Count(NotifyCode::UnreadChanged), 1);
    ASSERT_EQ(1u, system.sounds.size());
    EXPECT_EQ(253, system.sounds[0].id);
    EXPECT_EQ(DWORD(0x42017), system.sounds[0].flags);
    EXPECT_EQ("3", N(Badge()));
    // The toast names Ben and shows the text.
    ASSERT_FALSE(GetToasterList().Toasts().empty());
    const ToastRequest toast = GetToasterList().Toasts().back();
    EXPECT_EQ("Ben Ortiz", N(toast.name));
    EXPECT_EQ("Lunch at noon?", N(toast.text));
    EXPECT_EQ(1, toast.kind);

    // Open now: the second message goes into the view; 500 ms later is too
    // soon for a second sound.
    ScriptedHost* view = dynamic_cast<ScriptedHost*>(chat->OpenSession(kBen, 1));
    ASSERT_NE(nullptr, view);
    Later(500);
    Messenger().AddIncomingMessage(BenMessage(L"m-new-2", L"Or one?", Now() + 1));
    RaiseNewMessage(kBen, L"m-new-2");
    ASSERT_EQ(1u, view->items.size());
    EXPECT_EQ("m-new-2", N(view->items[0].messageId));
    EXPECT_EQ("Or one?", N(view->items[0].body));
    EXPECT_EQ(1, view->items[0].trailing[0]);
    EXPECT_EQ(1u, system.sounds.size());
    EXPECT_FALSE(chat->PlayIncomingMessageSound());
    Later(600);
    EXPECT_TRUE(chat->PlayIncomingMessageSound());
}

TEST_F(ChatRoads, SignInAndOutStartAndStopTheChatAgainAndAgain) {
    for (int round = 0; round < 2; ++round) {
        env.Log().Clear();
        SignIn();
        EXPECT_EQ(1, chat->initialized) << round;
        EXPECT_TRUE(timers.IsRunning(chat->minuteTimer));
        for (const char* sink : {"UnsupportedMessageService.SetSink", "AppTemplateService.SetSink",
                                 "FileTransferService.SetSink", "ChatSettings.SetSink"}) {
            EXPECT_TRUE(env.Log().WasCalled(sink)) << sink << " in round " << round;
        }
        SignOut();
        EXPECT_EQ(0, chat->initialized) << round;
        EXPECT_EQ(0u, chat->minuteTimer);
        EXPECT_TRUE(chat->GetCurrentSessionId().IsEmpty());
    }
}

TEST_F(ChatRoads, EventsOutsideTheCodesOrAfterTheChatStoppedChangeNothing) {
    SignIn();
    CChatCallbackManager* callbacks = GetChatCallbackManager();
    ASSERT_NE(nullptr, callbacks);
    page->calls.clear();
    // Codes the chat leaves to others, and numbers no code has.
    const NotifyCode unnamed357 = static_cast<NotifyCode>(357);
    const NotifyCode unnamed1000 = static_cast<NotifyCode>(1000);
    const NotifyCode negative = static_cast<NotifyCode>(-5);
    for (NotifyCode code : {NotifyCode::None, NotifyCode::FacebookSignInRequested, unnamed357, unnamed1000, negative,
                            NotifyCode::SignInKindNotice, NotifyCode::IdentityNoticeShown, NotifyCode::HostValueNotice,
                            NotifyCode::DirectoryLoaded, NotifyCode::DirectoryUpdated, NotifyCode::MessageTextValues,
                            NotifyCode::ChatIgnoredEvent, NotifyCode::MainWindowCreated}) {
        callbacks->OnNotification(code, 12345, 67890);
    }
    EXPECT_TRUE(page->calls.empty());
    SignOut();
    // After sign-out the messages still arrive safely; the page was reset.
    Messenger().AddIncomingMessage(BenMessage(L"m-late", L"late", Now()));
    RaiseNewMessage(kBen, L"m-late");
    SUCCEED();
}

TEST_F(ChatRoads, TheUnsupportedAndSettingsSinksStayThroughSignOutAndGoWithTheModule) {
    SignIn();
    const std::wstring none = HostCallLog::PointerText(nullptr);
    const char* sinks[] = {"UnsupportedMessageService.SetSink", "ChatSettings.SetSink"};
    env.Log().Clear();
    SignOut();
    for (const char* sink : sinks) EXPECT_FALSE(env.Log().WasCalled(sink)) << sink;

    SignIn();
    env.Log().Clear();
    TermModule(client);
    client = nullptr;
    // The host holds no pointer into the freed chat objects (the module went
    // while signed in: the sign-out steps run on the way).
    for (const char* sink : {"UnsupportedMessageService.SetSink", "ChatSettings.SetSink", "AppTemplateService.SetSink",
                             "FileTransferService.SetSink"}) {
        const int calls = env.Log().Count(sink);
        ASSERT_GE(calls, 1) << sink;
        EXPECT_EQ(none, env.Log().ArgsOf(sink, calls - 1)) << sink;
    }
    EXPECT_EQ(nullptr, GetChatUIManagerImpl());
    // Events after the shutdown reach no chat object.
    const size_t sounds = system.sounds.size();
    env.App().RaiseMessengerEvent("NewMessage", [](ns_qumo_messager::IQumoMessengerUI& ui) {
        ui.OnMessageTriple(kBen, L"", L"m-after");
    });
    TextTripleRecord notice{kBen, L"m-after", L""};
    SendRecord<NotifyCode::NewMessageNotice>(notice);
    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);
    EXPECT_EQ(sounds, system.sounds.size());
}
