// Message records: what a host message becomes as a ChatMessageItem, file
// display states, and the session service's two record lookups.
#include "ChatServicesFixture.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace chattest;

TEST(ChatMessageItem, NewRecordsHaveTheirDefaultsAndCopyEveryField) {
    ChatMessageItem item;
    EXPECT_EQ(item.serverTime, -1);
    EXPECT_EQ(item.contentAvailable, 1);
    EXPECT_EQ(item.searchInfo.matchKind, 4);
    EXPECT_EQ(item.type | item.state | item.fileState | item.isFromMe | item.trailing[0], 0);
    item.fontStyles[1] = {{0, 3}};
    item.emojiRanges.push_back({1, 2, 3, 4, L"smile", L"smile.png"});
    item.mentions.push_back({L"x", 0, 1, 2});
    item.cloudFile.linkUrl = L"https://x";
    ChatMessageItem copy = item;
    copy.fontStyles[1][0].end = 9;
    copy.emojiRanges[0].code = L"other";
    EXPECT_EQ(item.fontStyles[1][0].end, 3);
    EXPECT_EQ(N(item.emojiRanges[0].code), "smile");
    EXPECT_EQ(N(copy.cloudFile.linkUrl), "https://x");
    ThreadSyncResult result;
    EXPECT_FALSE(IsThreadSyncResultPartial(result));
    result.flags = 8 | 1;
    EXPECT_TRUE(IsThreadSyncResultPartial(result));
}

class ChatMessageItems : public ChatServicesFixture {};

TEST_F(ChatMessageItems, TextMessageIsFilledWithStylesMentionsMarkAndSender) {
    Msg(kBen, L"m-4").mark = 5;
    Msg(kBen, L"m-4").editTimeMs = 1999;
    Msg(kBen, L"m-4").emojiRanges = {HostEmojiRange{L"", 5, 9, 2, 7, L"smile.png", L":smile:"}};
    Msg(kBen, L"m-4").hasEmojiRanges = 1;
    ChatMessageItem item;
    ASSERT_EQ(S().GetMessageItem(kBen, L"m-4", item), 1);
    EXPECT_EQ(N(item.sessionId), "ben.ortiz@chat.kovrano.test");
    EXPECT_EQ(N(item.altMessageId), "m-4-alt");
    EXPECT_EQ(item.serverTime, 1765526640);
    EXPECT_EQ(item.editTime, 1);
    EXPECT_EQ(item.isFromMe, 0);
    EXPECT_EQ(item.sessionMark, 5);  // asked by the alternative id
    EXPECT_EQ(item.fontStyles.size(), 2u);
    EXPECT_EQ(item.fontStyles[2][0].end, 40);
    ASSERT_EQ(item.emojiRanges.size(), 1u);
    EXPECT_EQ(item.emojiRanges[0].start, 5);
    EXPECT_EQ(N(item.emojiRanges[0].code), ":smile:");
    EXPECT_EQ(N(item.emojiRanges[0].imageName), "smile.png");
    EXPECT_NE(item.body.Find(L"kovrano.test/join/81234567890"), nullptr);

    Msg(kBen, L"m-4").editTimeMs = 999;
    Msg(kBen, L"m-2").senderJid = L"ADA.Lind@chat.kovrano.test";
    ChatMessageItem mine;
    ASSERT_EQ(S().GetMessageItem(kBen, L"m-2", mine), 1);
    EXPECT_EQ(mine.isFromMe, 1);
    ASSERT_EQ(S().GetMessageItem(kBen, L"m-4", item), 1);
    EXPECT_EQ(item.editTime, 0);

    // The group-wide mention and the thread marks.
    ChatMessageItem all, reply;
    ASSERT_EQ(S().GetMessageItem(kLaunch, L"m-16", all), 1);
    ASSERT_EQ(all.mentions.size(), 1u);
    EXPECT_EQ(all.mentions[0].mentionKind, 2);
    ASSERT_EQ(S().GetMessageItem(kLaunch, L"m-12", reply), 1);
    EXPECT_EQ(reply.isThreadReply, 1);
    EXPECT_EQ(N(reply.threadId), "m-10");
}

TEST_F(ChatMessageItems, KindsDecideBodySystemLineAndUnreadableContent) {
    struct Case {
        const wchar_t* session;
        const wchar_t* id;
        int type;
        int contentAvailable;
        int expectType, expectSystem, expectNotice;
        const char* body;  // null: string 10733
    };
    const Case cases[] = {
        {kLaunch, L"m-13", 1, 1, 1, 0, 0, "Banner draft"},      // image text
        {kLaunch, L"m-15", 12, 1, 12, 0, 0, "celebrate"},
        {kLaunch, L"m-9", 20, 1, 20, 1, 1, "Ada Lind created the group"},
        {kLaunch, L"m-11", 88, 1, 88, 1, 1, "Thanks, reviewing now."},
        {kLaunch, L"m-11", 28, 1, 28, 0, 0, "Thanks, reviewing now."},
        {kLaunch, L"m-13", 1, 0, 0, 0, 0, nullptr},            // unreadable, whatever its kind
        {kLaunch, L"m-14", 10, 0, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        auto& record = Msg(c.session, c.id);
        record.type = c.type;
        record.contentAvailable = c.contentAvailable;
        record.emojiRanges = {HostEmojiRange{}};
        record.hasEmojiRanges = 1;
        ChatMessageItem item;
        ASSERT_EQ(S().GetMessageItem(c.session, c.id, item), 1);
        EXPECT_EQ(item.type, c.expectType) << N(c.id);
        EXPECT_EQ(item.isSystemLine, c.expectSystem) << N(c.id) << " " << c.type;
        EXPECT_EQ(item.isNotice, c.expectNotice) << N(c.id);
        if (c.body) {
            EXPECT_EQ(N(item.body), c.body) << N(c.id);
        } else {
            EXPECT_EQ(N(item.body), N(LoadResString(10733)));
            EXPECT_EQ(item.state, 3);
            EXPECT_TRUE(item.emojiRanges.empty());
        }
    }
    ChatMessageItem giphy;
    Msg(kLaunch, L"m-15").type = 12;
    Msg(kLaunch, L"m-15").contentAvailable = 1;
    ASSERT_EQ(S().GetMessageItem(kLaunch, L"m-15", giphy), 1);
    EXPECT_EQ(N(giphy.giphyUrl), "https://giphy.kovrano.test/g/celebrate");
}

TEST_F(ChatMessageItems, FileStateFollowsTheFirstRuleThatApplies) {
    struct Case {
        int mine, cloud, ready, transferFlag, state, downloadFlag, r0;
        int expected;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 0, 0, 2, 17},   // a cloud file not ready, even mine
        {0, 0, 0, 1, 0, 0, 3, 10},   // someone else's, still transferring
        {1, 0, 1, 1, 0, 0, 0, 4},    // mine and ready
        {1, 0, 0, 0, 6, 0, 0, 5},
        {1, 0, 0, 1, 0, 1, 0, 3},    // mine, downloading
        {1, 0, 0, 0, 0, 1, 12, 13},
        {1, 0, 0, 0, 0, 1, 10, 9},
        {1, 0, 0, 0, 0, 1, 11, 11},
        {1, 0, 0, 0, 0, 1, 5, 0},
        {1, 0, 0, 0, 0, 0, 0, 4},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 1, 2},
        {0, 0, 0, 0, 0, 0, 2, 4},
        {0, 0, 0, 0, 0, 0, 3, 6},
        {0, 0, 0, 0, 0, 0, 4, 0},
        {0, 0, 0, 0, 0, 0, 13, 10},
        {0, 0, 0, 0, 6, 0, 18, 5},
        {0, 0, 0, 0, 0, 0, 18, 0},
        {1, 0, 0, 0, 0, 0, 99, 7},
        {0, 0, 0, 0, 0, 0, 99, 0},
    };
    auto& record = Msg(kLaunch, L"m-14");
    for (const Case& c : cases) {
        record.senderJid = c.mine ? kAda : kChen;
        record.cloudFile.storageKind = c.cloud;
        record.fileReady = c.ready;
        record.transferFlag = c.transferFlag;
        record.state = c.state;
        record.downloadFlag = c.downloadFlag;
        record.transfer[0] = c.r0;
        ChatMessageItem item;
        ASSERT_EQ(S().GetMessageItem(kLaunch, L"m-14", item), 1);
        EXPECT_EQ(item.fileState, c.expected) << c.mine << c.cloud << c.ready << c.transferFlag << " state " << c.state
                                              << " download " << c.downloadFlag << " r0 " << c.r0;
    }
    ChatMessageItem item;
    record.transfer[1] = 7;
    record.transfer[3] = 5;
    record.transfer[4] = 9;
    ASSERT_EQ(S().GetMessageItem(kLaunch, L"m-14", item), 1);
    EXPECT_EQ(item.fileSize, 248331);
    EXPECT_EQ(N(item.body), "release-notes.pdf");
    EXPECT_EQ(item.transferDone * 100 + item.transferTotal * 10 + item.transferExtra, 579);
}

TEST_F(ChatMessageItems, LookupsReportZeroWhenTheRecordCannotBeFilled) {
    ChatMessageItem item;
    item.body = L"untouched";
    EXPECT_EQ(S().GetMessageItem(kBen, L"missing", item), 0);
    EXPECT_EQ(S().GetMessageItem(L"nobody@x", L"m-1", item), 0);
    EXPECT_EQ(S().GetMessageItemAt(kBen, 99, item, 1), 0);
    EXPECT_EQ(S().GetMessageItemAt(kBen, -1, item, 1), 0);
    M().chat.hasThreadData = false;
    EXPECT_EQ(S().GetMessageItem(kBen, L"m-1", item), 0);
    EXPECT_EQ(S().GetMessageItemAt(kBen, 0, item, 1), 0);
    FillChatMessageItem(&S(), item, M().FindSession(kBen)->GetMessageAt(0));
    EXPECT_EQ(N(item.body), "untouched");
    EXPECT_FALSE(env.Log().WasCalled("Message.SetRead"));
    M().chat.hasThreadData = true;

    ASSERT_EQ(S().GetMessageItemAt(kBen, 0, item, 1), 1);
    EXPECT_EQ(N(item.messageId), "m-1");
    EXPECT_EQ(Msg(kBen, L"m-1").read, 1);
    ASSERT_EQ(S().GetMessageItemAt(kBen, 1, item, 0), 1);
    EXPECT_EQ(Msg(kBen, L"m-2").read, 0);
}

TEST_F(ChatMessageItems, EmptyAndHugeHostFieldsAreCopiedAsTheyAre) {
    auto& record = Msg(kBen, L"m-3");
    const Text huge(std::wstring(1 << 20, L'x'));
    record.body = huge;
    record.senderName = huge;
    record.senderJid = L"";
    record.altId = L"";
    record.mentions = {HostMention{huge, 0, 1 << 20, 2}};
    record.fontStyles = {{1, {HostStyleRange{-5, 1 << 30}}}};
    ChatMessageItem item;
    ASSERT_EQ(S().GetMessageItem(kBen, L"m-3", item), 1);
    EXPECT_EQ(item.body.GetLength(), 1 << 20);
    EXPECT_EQ(item.senderName.GetLength(), 1 << 20);
    EXPECT_EQ(item.isFromMe, 0);  // no sender is not the user
    EXPECT_EQ(item.sessionMark, 0);
    ASSERT_EQ(item.mentions.size(), 1u);
    EXPECT_EQ(item.mentions[0].jid.GetLength(), 1 << 20);
    EXPECT_EQ(item.fontStyles[1][0].end, 1 << 30);
    FillChatMessageItem(&S(), item, nullptr);  // nothing to copy
    EXPECT_EQ(item.body.GetLength(), 1 << 20);
    FillChatMessageItem(nullptr, item, M().FindSession(kBen)->GetMessageAt(0));
    EXPECT_EQ(item.body.GetLength(), 1 << 20);
}

}  // namespace
