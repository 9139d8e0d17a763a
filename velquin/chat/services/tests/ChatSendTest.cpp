// Sending through the session service: what reaches the messenger, when
// MessageSent is raised, replies, the cloud-file descriptor, edits and
// group creation.
#include <windows.h>

#include <fstream>
#include <iterator>

#include "ChatServicesFixture.h"
#include "Cmm/CmmFileName.h"
#include "chat/services/CloudFileDescriptor.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace chattest;

class ChatSend : public ChatServicesFixture {
protected:
    NotificationLog sent{{NotifyCode::MessageSent}, {NotifyCode::MessageSent}};
};

TEST_F(ChatSend, TextWithGroupMentionStylesAndEmojiReachesTheMessengerAndRaisesMessageSent) {
    Text id, alt;
    const std::vector<ChatMention> mentions{{L"GROUP-LAUNCH@conference.kovrano.test", 0, 3, 2}, {kDana, 5, 8, 1}};
    const FontStyleMap styles{{1, {{0, 3}}}};
    const std::vector<ChatEmojiRange> emoji{{10, 16, 1, 4, L":tada:", L"tada.png"}};
    ASSERT_TRUE(S().SendTextMessage(kLaunch, L"@all @Dana tada", id, alt, mentions, styles, emoji, 1, L""));
    const SendMessageParams& p = M().LastSend();
    EXPECT_EQ(p.kind, 0);
    EXPECT_EQ(p.threadMode, 1);
    EXPECT_EQ(p.policyFlag, 1);
    EXPECT_EQ(p.toMyself, 0);
    EXPECT_EQ(p.mentionAll, 1);
    ASSERT_EQ(p.mentions.size(), 2u);
    EXPECT_EQ(N(p.mentions[0].jid), "GROUP-LAUNCH@conference.kovrano.test.atall");
    EXPECT_EQ(N(p.mentions[1].jid), N(kDana));
    EXPECT_EQ(p.fontStyles.at(1)[0].end, 3);
    EXPECT_EQ(N(p.fallbackText), N(LoadResString(61001)));
    ASSERT_EQ(M().CollectedEmoji().size(), 1u);
    EXPECT_EQ(M().CollectedEmoji()[0].end, 16);
    EXPECT_EQ(N(M().CollectedEmoji()[0].code), ":tada:");

    ASSERT_EQ(sent.entries.size(), 1u);
    EXPECT_EQ(N(sent.entries[0].text), N(kLaunch));
    EXPECT_EQ(sent.entries[0].value, 0);
    // The new message can be read back as the user's own.
    ChatMessageItem item;
    ASSERT_EQ(S().GetMessageItem(kLaunch, id, item), 1);
    EXPECT_EQ(N(item.altMessageId), N(alt));
    EXPECT_EQ(item.isFromMe, 1);
    EXPECT_EQ(N(item.body), "@all @Dana tada");
}

TEST_F(ChatSend, RefusedSendsAndMissingRepliesRaiseNothing) {
    Text id = L"old";
    int error = -1;
    M().chat.sendResult = 7;
    EXPECT_FALSE(S().SendFileMessage(kBen, L"C:\\a.txt", id, error, 0, L""));
    EXPECT_EQ(error, 7);
    EXPECT_EQ(N(id), "");
    M().chat.sendResult = 0;
    const int sends = M().SendCount();
    error = -1;
    EXPECT_FALSE(S().SendFileMessage(kBen, L"C:\\a.txt", id, error, 0, L"no-such-message"));
    EXPECT_EQ(M().SendCount(), sends);  // nothing was sent
    EXPECT_EQ(error, -1);
    // A cloud file that replies to a missing message writes no descriptor.
    ChatFileInfo cloud;
    cloud.storageKind = 1;
    cloud.fileName = L"plan.pdf";
    Cmm::CFileName documents;
    ASSERT_TRUE(documents.GetSpecialDirectory(5, true));
    documents.MakeSlash();
    const Text descriptors = documents + kAda + L"\\3rd_File\\*";
    auto countEntries = [&] {
        int n = 0;
        WIN32_FIND_DATAW found;
        HANDLE h = FindFirstFileW(descriptors.c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) return 0;
        do ++n;
        while (FindNextFileW(h, &found));
        FindClose(h);
        return n;
    };
    const int folders = countEntries();
    EXPECT_FALSE(S().SendCloudFileMessage(kBen, cloud, id, error, 0, L"no-such-message"));
    EXPECT_EQ(countEntries(), folders);
    EXPECT_EQ(M().SendCount(), sends);
    M().chat.hasEmojiCollector = false;
    Text alt;
    EXPECT_FALSE(S().SendTextMessage(kBen, L"hi", id, alt, {}, {}, {}, 0, L""));
    EXPECT_EQ(M().SendCount(), sends);
    EXPECT_EQ(sent.Count(NotifyCode::MessageSent), 0);

    M().chat.hasEmojiCollector = true;
    ASSERT_TRUE(S().SendFileMessage(kBen, L"C:\\a.txt", id, error, 0, L"m-1"));
    const SendMessageParams& p = M().LastSend();
    EXPECT_EQ(p.kind, 10);
    EXPECT_EQ(N(p.filePath), "C:\\a.txt");
    EXPECT_EQ(p.threadMode, 2);
    EXPECT_EQ(N(p.replyTo.messageId), "m-1");
    EXPECT_EQ(N(p.replyTo.senderJid), N(kBen));
    EXPECT_EQ(p.replyTo.time, 1765526400000LL);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(sent.Count(NotifyCode::MessageSent), 1);
}

TEST_F(ChatSend, OtherKindsAndTheUsersOwnChat) {
    Text id;
    ASSERT_TRUE(S().SendKind12Message(kAda, L"https://giphy.kovrano.test/g/x", L"party", L"", id, 0, L""));
    EXPECT_TRUE(env.Log().WasCalled("Messenger.SendMessageEx"));
    EXPECT_EQ(M().LastSend().toMyself, 1);
    EXPECT_EQ(N(M().LastSend().linkText), "https://giphy.kovrano.test/g/x");
    ASSERT_TRUE(S().SendKind12Message(L"ADA.LIND@chat.kovrano.test", L"x", L"party", L"", id, 0, L""));
    EXPECT_EQ(M().LastSend().toMyself, 0);  // exact comparison
    MessageKindArgs args;
    args.values[0] = 4;
    ASSERT_TRUE(S().SendMessageOfKind(kBen, L"C:\\v.mp3", id, 2, args, 0, 9, L""));
    EXPECT_EQ(M().LastSend().kind, 2);
    EXPECT_EQ(M().LastSend().kindArgs[0] * 100 + M().LastSend().kindArgs[2] * 10 + M().LastSend().kindValue, 419);
    EXPECT_TRUE(M().LastSend().previewBytes.empty());
    args.previewBytes = {0xFF, 0xD8, 0x00};
    ASSERT_TRUE(S().SendMessageOfKind(kBen, L"C:\\p.jpg", id, 1, args, 0, 0, L""));
    EXPECT_EQ(M().LastSend().previewBytes, args.previewBytes);
    ASSERT_TRUE(SendCodeSnippetMessage(&S(), L"", kBen, L"C:\\s.zip", id));
    EXPECT_EQ(M().LastSend().kind, 13);
    EXPECT_EQ(sent.Count(NotifyCode::MessageSent), 5);
    EXPECT_EQ(S().SessionCommandA(kBen, L""), 0);
    EXPECT_FALSE(env.Log().WasCalled("Session.ResendMessage"));
}

// The descriptor of a cloud file: one safe component inside its own GUID
// folder, UTF-8 with a byte-order mark.
TEST_F(ChatSend, CloudFileDescriptorStaysInItsFolderWhateverTheName) {
    struct Case {
        const wchar_t* name;
        const wchar_t* expectedName;  // null: the GUID and the extension
        const wchar_t* expectedExt;
    };
    const Case cases[] = {
        {L"plan.pdf", L"plan.pdf", nullptr},
        {L"..\\..\\evil.txt", L"..-..-evil.txt", nullptr},
        {L"a/b:c?.txt", L"a-b-c-.txt", nullptr},
        {L"CON.txt", nullptr, L".txt"},
        {L"nul", nullptr, L""},
        {L"..", nullptr, L""},
        {L". .", nullptr, L""},
        {L"", nullptr, L""},
        {L"COM1", nullptr, L""},
    };
    Cmm::CFileName documents;
    ASSERT_TRUE(documents.GetSpecialDirectory(5, true));
    documents.MakeSlash();
    const Text root = documents + kAda + L"\\3rd_File\\";
    for (const Case& c : cases) {
        ChatFileInfo file;
        file.storageKind = 2;
        file.fileName = c.name;
        file.linkUrl = L"https://drive.kovrano.test/f/\u00e9t\u00e9";
        Text id;
        int error = -1;
        ASSERT_TRUE(S().SendCloudFileMessage(kBen, file, id, error, 0, L"")) << N(c.name);
        const SendMessageParams& p = M().LastSend();
        EXPECT_EQ(p.kind, 15);
        EXPECT_EQ(p.cloudFile.storageKind, 2);
        const Text path = p.filePath;
        ASSERT_EQ(N(path.Left(root.GetLength())), N(root)) << N(c.name);
        const Text rest = path.Mid(root.GetLength());  // "<GUID>\<name>"
        const int slash = rest.FindIndex(L"\\");
        ASSERT_GT(slash, 0) << N(rest);
        const Text guid = rest.Left(slash);
        const Text name = rest.Mid(slash + 1);
        EXPECT_EQ(name.FindIndex(L"\\"), -1);
        const Text expected = c.expectedName ? Text(c.expectedName) : guid + c.expectedExt;
        EXPECT_EQ(N(name), N(expected)) << N(c.name);

        std::ifstream in(N(path), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 3u) << N(path);
        EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
        EXPECT_NE(bytes.find(N(file.linkUrl)), std::string::npos);
        EXPECT_NE(bytes.find(N(p.body)), std::string::npos);
    }
    EXPECT_TRUE(IsUnsafeFileComponent(L"lpt9.log"));
    EXPECT_FALSE(IsUnsafeFileComponent(L"console.txt"));
}

TEST_F(ChatSend, EditsMarkTheWholeSessionAndGroupsHaveTheirOptions) {
    MessageEditRecord edit;
    ASSERT_EQ(S().PrepareMessageEdit(edit, kLaunch, L"new text", L"", {kDana, kLaunch},
                                     {{0, 2, 1, 1, L":x:", L"x.png"}}, {{kDana, 5, 8, 0}}, {}),
              1);
    EXPECT_EQ(edit.mentionAll, 1);  // mentions without kinds: the JID list names the session
    EXPECT_EQ(edit.mentionedJids, (std::vector<Text>{kDana, Text(kLaunch) + L".atall"}));
    EXPECT_EQ(M().CollectedEmoji().size(), 1u);
    ASSERT_EQ(S().PrepareMessageEdit(edit, kLaunch, L"x", L"", {kDana}, {}, {{kLaunch, 0, 3, 2}}, {}), 1);
    EXPECT_EQ(edit.mentionAll, 1);
    ASSERT_EQ(S().PrepareMessageEdit(edit, kLaunch, L"x", L"", {kDana}, {}, {{kDana, 0, 3, 1}}, {}), 1);
    EXPECT_EQ(edit.mentionAll, 0);
    M().chat.hasEmojiCollector = false;
    EXPECT_EQ(S().PrepareMessageEdit(edit, kLaunch, L"x", L"", {}, {}, {}, {}), 0);

    GroupCreateRequest group;
    group.name = Text(std::wstring(300, L'n'));
    group.members = {kBen, kDana};
    group.count = 2;
    S().CreateGroup(group);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.CreateGroup"),
              std::wstring(256, L'n') + L",8," + kBen + L";" + kDana + L",0,0");
    group.kind = 1;
    group.name = L"Private";
    S().CreateGroup(group);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.CreateGroup", 1).substr(0, 11), L"Private,14,");
    group.name = L"";
    EXPECT_EQ(S().CreateGroup(group), 0);

    ChannelCreateRequest channel;
    channel.name = L"News";
    M().chat.createGroupError = L"name taken";
    M().chat.createGroupAnswer = 3;
    EXPECT_EQ(S().CreateChannel(channel), 3);
    EXPECT_EQ(N(channel.errorText), "name taken");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.CreateGroup", 2).substr(0, 8), L"News,80,");
}

}  // namespace
