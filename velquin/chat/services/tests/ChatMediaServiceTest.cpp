// A message's media through the session service: each operation reaches
// the messenger's (or the session's) operation with the message, and asks
// nothing without a message.
#include <functional>

#include "ChatServicesFixture.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace chattest;

class ChatMediaService : public ChatServicesFixture {};

TEST_F(ChatMediaService, EachOperationReachesTheHostWithTheMessage) {
    const std::wstring fallback = LoadResString(61001).c_str();
    const std::wstring launch = kLaunch;
    struct Case {
        const char* call;
        const wchar_t* messageId;
        std::function<int(const Text& messageId)> run;
        std::wstring args;
    } cases[] = {
        {"Session.RequestPicture", L"m-13", [&](const Text& m) { return S().DownloadPicture(kLaunch, m, L"C:\\p\\a.jpg"); },
         launch + L",m-13,C:\\p\\a.jpg"},
        {"Messenger.PauseFileTransfer", L"m-14", [&](const Text& m) { return S().PauseFileTransfer(kLaunch, m); },
         launch + L",m-14"},
        {"Messenger.CancelFileTransfer", L"m-14", [&](const Text& m) { return S().CancelFileTransfer(kLaunch, m, 1); },
         launch + L",m-14,1"},
        {"Messenger.ResendFileMessage", L"m-14", [&](const Text& m) { return S().ResendFileMessage(kLaunch, m); },
         launch + L",m-14," + fallback},
        {"Session.ResendGiphyMessage", L"m-15", [&](const Text& m) { return S().ResendGiphyMessage(kLaunch, m); },
         launch + L",m-15"},
        {"Session.DownloadVoice", L"m-11", [&](const Text& m) { return S().DownloadVoice(kLaunch, m); }, launch + L",m-11"},
        {"Session.ResendMessageWithPayload", L"m-13",
         [&](const Text& m) { return S().ResendMessageWithPayload(kLaunch, m, std::vector<uint8_t>(15000, 7)); },
         launch + L",m-13," + fallback + L",15000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        env.Log().Clear();
        c.run(Text());
        EXPECT_FALSE(env.Log().WasCalled(c.call));
        c.run(c.messageId);
        EXPECT_EQ(env.Log().Count(c.call), 1);
        EXPECT_EQ(env.Log().ArgsOf(c.call), c.args);
    }
}

// A download to a path names the message's file by its id; a message
// without a file, or no path, downloads nothing.
TEST_F(ChatMediaService, DownloadToAPathNamesTheMessagesFile) {
    Msg(kLaunch, L"m-14").fileId = L"file-notes";
    EXPECT_EQ(S().DownloadFileTo(kLaunch, L"m-14", L""), 0);
    EXPECT_EQ(S().DownloadFileTo(kLaunch, L"m-11", L"C:\\out\\x.pdf"), 0);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.DownloadFileTo"));
    EXPECT_EQ(S().DownloadFileTo(kLaunch, L"m-14", L"C:\\out\\notes.pdf"), 1);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.DownloadFileTo"), L"file-notes,C:\\out\\notes.pdf,0,0");
    M().chat.downloadAnswer = 0;
    EXPECT_EQ(S().DownloadFileTo(kLaunch, L"m-14", L"C:\\out\\notes.pdf"), 0);
}

// Every resend of the service answers non-zero when the host took it and 0
// when it refused, whatever way round the host's own operation answers (its
// session: 0 taken, as a send; its messenger's file resend: non-zero).
TEST_F(ChatMediaService, ResendsAnswerNonZeroOnlyWhenTaken) {
    struct Case {
        const char* what;
        const wchar_t* messageId;
        std::function<int(const Text& messageId)> run;
    } const cases[] = {
        {"message", L"m-13", [&](const Text& m) { return S().SessionCommandA(kLaunch, m); }},
        {"image message", L"m-13", [&](const Text& m) { return S().SessionCommandB(kLaunch, m, 1); }},
        {"picture with payload", L"m-13",
         [&](const Text& m) { return S().ResendMessageWithPayload(kLaunch, m, std::vector<uint8_t>(10, 7)); }},
        {"GIF", L"m-15", [&](const Text& m) { return S().ResendGiphyMessage(kLaunch, m); }},
        {"file", L"m-14", [&](const Text& m) { return S().ResendFileMessage(kLaunch, m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        M().chat.sendResult = 0;
        EXPECT_EQ(c.run(c.messageId), 1);
        EXPECT_EQ(c.run(Text()), 0);
        M().chat.sendResult = 7;
        EXPECT_EQ(c.run(c.messageId), 0);
    }
    M().chat.sendResult = 0;
}

}  // namespace
