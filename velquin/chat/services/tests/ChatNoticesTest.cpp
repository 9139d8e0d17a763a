// The chat manager's notices: error banners, the contact mark and its tips,
// message toasts, voice playback, the restored last session and the
// background Giphy downloads.
#include "ChatTestSupport.h"

#include "chat/services/CChatDataManager.h"
#include "chat/services/ChatNoticeRecords.h"
#include "chat/services/ChatSessionIds.h"
#include "host/HostMessenger.h"
#include "notify/CToasterManager.h"
#include "strings/ResourceStrings.h"
#include "windows/CAutoCloseTooltipWithXWnd.h"
#include "windows/CNewTipXWndMgr.h"

using namespace chatui;

namespace {

const wchar_t kGiphy[] = L"https://giphy.kovrano.test/g/celebrate";

std::string S(int id) { return N(LoadResString(id)); }
std::string Format(int id, const wchar_t* argument) {
    WideText text;
    text.Format(LoadResString(id).c_str(), argument);
    return N(text);
}

class ChatNotices : public ChatModuleTest {
protected:
    void SetUp() override {
        ChatModuleTest::SetUp();
        SignIn();
        CNewTipXWndMgr::GetInstance().ClearAll();
        env.Log().Clear();
    }
    ns_qumo_messager::qBuddyInfo& Contact(const wchar_t* jid) {
        for (auto& contact : Data().contacts) {
            if (contact.jid == jid) return contact;
        }
        ADD_FAILURE() << N(jid) << " is not a sample contact";
        return Data().contacts.front();
    }
    static ChatMessageItem Item(const wchar_t* session, const wchar_t* sender, int type, const wchar_t* body) {
        ChatMessageItem item;
        item.sessionId = session;
        item.messageId = L"m-toast";
        item.senderJid = sender;
        item.type = type;
        item.body = body;
        return item;
    }
    static ChatMessageItem WithEmoji(ChatMessageItem item) {
        ChatEmojiRange smile;
        smile.start = 6;
        smile.end = 8;
        smile.code = L"1f642";
        item.emojiRanges.push_back(smile);
        return item;
    }
    std::string LastTip() {
        const auto& tips = CNewTipXWndMgr::GetInstance().GetShownTips();
        if (tips.empty()) return "(none)";
        return N(tips.back()->GetTipText()) + "|" + std::to_string(tips.back()->GetTimeoutMs());
    }
};

}  // namespace

TEST_F(ChatNotices, ErrorBannersNameKnownCodesOrShowTheNumber) {
    struct Case {
        int code;
        std::string text;
    };
    WideText unknown;
    unknown.Format(LoadResString(31088).c_str(), 12);
    const Case cases[] = {{12, N(unknown)}, {25, S(31087)}, {11, S(31046)}, {24, S(31051)}};
    for (const Case& c : cases) {
        page->banners.clear();
        chat->ShowErrorBanner(L"disk full", c.code);
        EXPECT_EQ(std::vector<std::string>{c.text + " " + Format(31089, L"disk full") + "|5000|0"}, page->banners)
            << c.code;
    }
}

TEST_F(ChatNotices, TheMarkTogglesWithATipButARestrictedContactOnlyGetsTheContactTip) {
    Contact(kBen).marked = 1;
    chat->ToggleSessionFlag24(kBen);
    EXPECT_EQ(std::wstring(kBen), env.Log().ArgsOf("Messenger.UnmarkBuddy"));
    EXPECT_EQ(Format(12002, L"Ben Ortiz") + "|3000", LastTip());

    chat->ToggleSessionFlag24(kChen);
    EXPECT_EQ(std::wstring(kChen), env.Log().ArgsOf("Messenger.MarkBuddy"));
    EXPECT_EQ(Format(12001, L"Chen Wei") + "|3000", LastTip());

    env.Log().Clear();
    Contact(kChen).marked = 0;
    Contact(kChen).statusValue = 3;
    Contact(kChen).stateFlags[1] = 1;
    chat->ToggleSessionFlag24(kChen);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.MarkBuddy"));
    EXPECT_EQ("Chen Wei " + S(12007) + "|0", LastTip());

    EXPECT_EQ(0, chat->ToggleSessionFlag24(L"nobody@chat.kovrano.test"));  // unknown: nothing at all
    EXPECT_FALSE(env.Log().WasCalled("Messenger.MarkBuddy"));
}

TEST_F(ChatNotices, ToastsSkipTheUsersOwnMessagesAndHideTheBodyOfSomeKinds) {
    // Chen has no display name: his profile names him by his other names.
    Contact(kChen).name = L"";
    Contact(kChen).secondText = L"chen.png";
    struct Case {
        const char* name;
        ChatMessageItem item;
        std::string text;  // "" for no toast
        int kind;
        std::string sender = "Ben Ortiz";
        std::string picture = "ben.ortiz.png";
    };
    const Case cases[] = {
        {"own message", Item(kBen, kAda, 0, L"hello"), "", 0},
        {"text", WithEmoji(Item(kBen, kBen, 0, L"hello :)")), "hello :)", 1},
        {"kind 70 names the sender", Item(kBen, kBen, 70, L"secret"), Format(61014, L"Ben Ortiz"), 1},
        {"voice, one-to-one", Item(kBen, kBen, 2, L"secret"), S(4043), 1},
        {"voice, group", Item(kLaunch, kBen, 2, L"secret"), S(4048), 4},
        {"unknown session", Item(L"nowhere", kBen, 0, L"hello"), "", 0},
        {"unknown sender", Item(kLaunch, L"nobody@chat.kovrano.test", 0, L"hello"), "", 0},
        {"a contact without display name", Item(kLaunch, kChen, 0, L"hi"), "hi", 4, "Wei Chen", "chen.png"},
        // Known only to the company directory: no picture.
        {"a directory contact", Item(kLaunch, kFrida, 0, L"hi"), "hi", 4, "Frida Berg", ""},
    };
    // A sender's (or a group's) toast replaces the one before, so each case
    // starts without any.
    for (const Case& c : cases) {
        GetToasterList().DestroyAllToasts();
        const size_t before = GetToasterList().Toasts().size();
        chat->ShowMessageToast(c.item);
        if (c.text.empty()) {
            EXPECT_EQ(before, GetToasterList().Toasts().size()) << c.name;
            continue;
        }
        ASSERT_EQ(before + 1, GetToasterList().Toasts().size()) << c.name;
        const ToastRequest toast = GetToasterList().Toasts().back();
        EXPECT_EQ(N(c.item.senderJid), N(toast.key)) << c.name;
        EXPECT_EQ(c.text, N(toast.text)) << c.name;
        EXPECT_EQ(c.sender, N(toast.name)) << c.name;
        EXPECT_EQ(c.picture, N(toast.picture)) << c.name;
        EXPECT_EQ(c.kind, toast.kind) << c.name;
        EXPECT_EQ(c.item.emojiRanges.size(), toast.emojiRanges.size()) << c.name;
    }
}

TEST_F(ChatNotices, OnlyVoiceMessagesPlayAndANewOneEndsTheOneBefore) {
    for (const wchar_t* id : {L"v-1", L"v-2", L"t-1"}) {
        ns_qumo_messager::qMessageInfo message;
        message.id = id;
        message.sessionId = kBen;
        message.senderJid = kBen;
        message.type = id[0] == L'v' ? 2 : 0;
        message.transferFlag = 1;
        message.localPath = WideText(L"C:\\voice\\") + id + L".amr";
        env.App().Messenger().AddIncomingMessage(message);
    }
    NotificationLog ended;
    ended.Listen({NotifyCode::VoiceStopped});
    ASSERT_EQ(0, chat->PlayVoiceMessage(kBen, L"v-1"));
    const int first = chat->voicePlayId;
    EXPECT_NE(-1, first);
    EXPECT_EQ(std::wstring(L"C:\\voice\\v-1.amr"), env.Log().ArgsOf("ConfMgr.AudioPlayer.PlayFile"));

    // A text message: 0, and the voice message plays on.
    EXPECT_EQ(0, chat->PlayVoiceMessage(kBen, L"t-1"));
    EXPECT_EQ(first, chat->voicePlayId);
    EXPECT_FALSE(env.Log().WasCalled("ConfMgr.AudioPlayer.StopPlayback"));
    EXPECT_TRUE(ended.events.empty());

    // Another voice message stops the first and tells its view first.
    ended.onNotification = [](NotifyCode, UINT_PTR data, INT_PTR value) {
        EXPECT_EQ("v-1", N(*reinterpret_cast<WideText*>(value)));
        EXPECT_EQ(N(kBen), N(*reinterpret_cast<WideText*>(data)));
    };
    EXPECT_EQ(0, chat->PlayVoiceMessage(kBen, L"v-2"));
    EXPECT_EQ(std::to_wstring(first), env.Log().ArgsOf("ConfMgr.AudioPlayer.StopPlayback"));
    EXPECT_EQ(std::vector<NotifyCode>{NotifyCode::VoiceStopped}, ended.events);
    EXPECT_EQ("v-2", N(chat->voiceMessageId));

    // Only a stop of the message that plays stops it.
    const int second = chat->voicePlayId;
    const struct {
        const wchar_t* sessionId;
        const wchar_t* messageId;
        bool stops;
    } stops[] = {{kBen, L"v-1"}, {L"nobody@chat.kovrano.test", L"v-2"}, {kBen, L"v-2", true}};
    for (const auto& stop : stops) {
        env.Log().Clear();
        EXPECT_EQ(stop.stops, chat->StopVoiceMessage(stop.sessionId, stop.messageId)) << N(stop.messageId);
        EXPECT_EQ(stop.stops, env.Log().WasCalled("ConfMgr.AudioPlayer.StopPlayback"));
        EXPECT_EQ(stop.stops ? -1 : second, chat->voicePlayId);
    }
}

TEST_F(ChatNotices, TheLastSessionIsRestoredOnceAndTheNewChatIsNot) {
    struct Case {
        const wchar_t* stored;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {kNewChatSessionId, {}},
        {kStarredSessionId, {"show starred"}},
        {L"nobody@chat.kovrano.test", {}},  // the messenger does not know it
        {kBen, {"open " + N(kBen)}},
    };
    for (const Case& c : cases) {
        GetChatDataManager()->SaveLastSession(c.stored);
        page->calls.clear();
        chat->restoreLastSession = 1;
        chat->RestoreLastSession();
        EXPECT_EQ(c.calls, page->calls) << N(c.stored);
        EXPECT_EQ(0, chat->restoreLastSession) << N(c.stored);
        chat->RestoreLastSession();  // cleared: nothing more
        EXPECT_EQ(c.calls, page->calls) << N(c.stored);
    }
}

TEST_F(ChatNotices, AConversationOpenedBeforeTheListLoadedIsNotReplacedByTheLastOne) {
    GetChatDataManager()->SaveLastSession(kBen);
    ASSERT_NE(nullptr, chat->OpenSession(kChen, 1));
    page->calls.clear();
    chat->restoreLastSession = 1;
    chat->RestoreLastSession();
    EXPECT_TRUE(page->calls.empty());
    EXPECT_EQ(0, chat->restoreLastSession);
    EXPECT_EQ(N(kChen), N(chat->GetCurrentSessionId()));
}

TEST_F(ChatNotices, AFinishedGiphyDownloadIsAskedForOnceMoreWhenTheImageIsMissing) {
    const auto downloads = [this] { return env.Log().Count("Messenger.DownloadGiphy"); };
    const std::wstring full = std::wstring(kGiphy) + L",https://giphy.kovrano.test/g/celebrate/full.gif";
    chat->RequestGiphyDownload(1, kGiphy);
    EXPECT_EQ(1, downloads());
    EXPECT_EQ(full, env.Log().ArgsOf("Messenger.DownloadGiphy"));
    chat->RequestGiphyDownload(1, kGiphy);  // already pending
    EXPECT_EQ(1, downloads());
    ASSERT_EQ(1u, chat->giphyFullPending.size());
    // The pending download is known by the request id the host handed out.
    const WideText request = chat->giphyFullPending[kGiphy];
    EXPECT_EQ("giphy-request-1", N(request));

    // Events for other downloads change nothing.
    chat->OnGiphyDownloaded(GiphyDownloadEvent{L"https://giphy.kovrano.test/g/other", request, 0});
    chat->OnGiphyDownloaded(GiphyDownloadEvent{kGiphy, kGiphy, 0});
    EXPECT_EQ(1u, chat->giphyFullPending.size());
    EXPECT_EQ(1, downloads());

    // Done, yet the image is not there: asked again once, not on and on.
    chat->OnGiphyDownloaded(GiphyDownloadEvent{kGiphy, L"GIPHY-REQUEST-1", 0});
    EXPECT_EQ(2, downloads());
    EXPECT_EQ(full, env.Log().ArgsOf("Messenger.DownloadGiphy", 1));
    ASSERT_EQ(1u, chat->giphyFullPending.size());
    chat->OnGiphyDownloaded(GiphyDownloadEvent{kGiphy, chat->giphyFullPending[kGiphy], 0});
    EXPECT_EQ(2, downloads());
    EXPECT_TRUE(chat->giphyFullPending.empty());

    // A failed download is only forgotten.
    chat->RequestGiphyDownload(1, kGiphy);
    chat->OnGiphyDownloaded(GiphyDownloadEvent{kGiphy, chat->giphyFullPending[kGiphy], 5});
    EXPECT_EQ(3, downloads());
    EXPECT_TRUE(chat->giphyFullPending.empty());

    // The preview comes from its own address; a download the host does not
    // start is not pending.
    chat->RequestGiphyDownload(0, kGiphy);
    EXPECT_EQ(std::wstring(kGiphy) + L",https://giphy.kovrano.test/g/celebrate/preview.gif",
              env.Log().ArgsOf("Messenger.DownloadGiphy", 3));
    EXPECT_EQ(1u, chat->giphyPreviewPending.size());
    chat->ForgetGiphyPreviewRequest(GiphyDownloadEvent{kGiphy, chat->giphyPreviewPending[kGiphy], 0});
    EXPECT_TRUE(chat->giphyPreviewPending.empty());
    env.App().Messenger().chat.giphyDownloadAnswer = false;
    chat->RequestGiphyDownload(0, kGiphy);
    EXPECT_TRUE(chat->giphyPreviewPending.empty());
}
