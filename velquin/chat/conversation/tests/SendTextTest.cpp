// Sending the compose box's content: how it is cut into text runs and
// pictures, and what the messenger and the list receive.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "BoundComposeFixture.h"
#include "chat/conversation/panel/ComposeSendRuns.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "container/CHVWndContainer.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

ComposeObject Emoji(int32_t position, int32_t id, const wchar_t* text) {
    ComposeObject o;
    o.position = position;
    o.kind = ComposeObject::kEmoji;
    o.objectId = id;
    o.text = text;
    o.listed = true;
    o.emoji.code = text;
    return o;
}

ComposeObject Picture(int32_t position, int32_t id) {
    ComposeObject o;
    o.position = position;
    o.kind = ComposeObject::kPicture;
    o.objectId = id;
    return o;
}

ComposeObject Unknown(int32_t position) {
    ComposeObject o;
    o.position = position;
    return o;
}

// Box "ab☺cd▣ef": an emoji at 2 sent as ":)" (two characters), a picture
// at 5. The first run is "ab:)cd", the second "ef".
TEST(ComposeSendRuns, RunsBetweenPicturesCarryTheirOwnPositions) {
    const Text box = L"ab\xFFFC" L"cd\xFFFC" L"ef";
    std::vector<ComposeMention> mentions = {{L"m1", 3, 4, 1}, {L"m2", 6, 7, 1}, {L"across", 4, 6, 1}};
    FontStyleMap styles = {{kChatFontBold, {{1, 3}, {4, 7}}}, {kChatFontItalic, {{-1, 2}, {7, 40}}}};
    const auto segments = SplitComposeContent(box, {Picture(5, 9), Emoji(2, 1, L":)")}, mentions, styles);
    ASSERT_EQ(segments.size(), 3u);

    const ComposeRun& first = segments[0].run;
    EXPECT_FALSE(segments[0].picture);
    EXPECT_EQ(first.text, Text(L"ab:)cd"));
    EXPECT_EQ(first.boxEnd, 5);
    ASSERT_EQ(first.emoji.size(), 1u);
    EXPECT_EQ(first.emoji[0].start, 2);
    EXPECT_EQ(first.emoji[0].end, 3);
    ASSERT_EQ(first.mentions.size(), 1u);  // "across" spans the picture: no run holds it whole
    EXPECT_EQ(first.mentions[0].jid, Text(L"m1"));
    EXPECT_EQ(first.mentions[0].start, 4);
    EXPECT_EQ(first.mentions[0].end, 5);
    // Bold [1, 3] takes the whole emoji; [4, 7] is cut at the picture.
    EXPECT_EQ(first.styles.at(kChatFontBold), (StyleRangeList{{1, 4}, {5, 5}}));
    EXPECT_EQ(first.styles.count(kChatFontItalic), 0u);  // the negative range goes

    EXPECT_TRUE(segments[1].picture);
    EXPECT_EQ(segments[1].objectId, 9);
    EXPECT_EQ(segments[1].position, 5);

    const ComposeRun& second = segments[2].run;
    EXPECT_EQ(second.text, Text(L"ef"));
    ASSERT_EQ(second.mentions.size(), 1u);
    EXPECT_EQ(second.mentions[0].start, 0);
    EXPECT_EQ(second.mentions[0].end, 1);
    EXPECT_EQ(second.styles.at(kChatFontBold), (StyleRangeList{{0, 1}}));
    EXPECT_EQ(second.styles.at(kChatFontItalic), (StyleRangeList{{1, 1}}));  // cut at the text's end
}

TEST(ComposeSendRuns, UnknownObjectsAndPicturesAtTheEdgesLeaveNoEmptyRuns) {
    struct Case {
        const wchar_t* box;
        std::vector<ComposeObject> objects;
        std::vector<const wchar_t*> expected;  // run texts, "#" for a picture
    };
    const Case cases[] = {
        {L"\xFFFC", {Picture(0, 1)}, {L"#"}},
        {L"\xFFFC" L"ab\xFFFC", {Picture(0, 1), Picture(3, 2)}, {L"#", L"ab", L"#"}},
        {L"a\xFFFC" L"b", {Unknown(1)}, {L"ab"}},
        {L"\xFFFC", {Unknown(0)}, {}},
        {L"a\xFFFC" L"b\xFFFC", {}, {L"ab"}},  // objects OLE could not give
        {L"ab", {Picture(7, 1), Picture(-1, 2)}, {L"ab"}},  // positions outside the text
        {L"", {}, {}},
    };
    for (const Case& c : cases) {
        const auto segments = SplitComposeContent(c.box, c.objects, {}, {});
        std::vector<Text> got;
        for (const auto& s : segments) got.push_back(s.picture ? Text(L"#") : s.run.text);
        std::vector<Text> want(c.expected.begin(), c.expected.end());
        EXPECT_EQ(got, want) << "box of " << Text(c.box).GetLength() << " characters";
    }
}

// Counts TextSent (a text went out, or its notice showed) for a session.
class TextSentCounter : public INotifcationHandler {
public:
    explicit TextSentCounter(const Text& session) : session_(session) {
        CNotificationCenter::GetInstance().Subscribe(NotifyCode::TextSent, this);
    }
    ~TextSentCounter() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) override {
        if (code == NotifyCode::TextSent && data && *reinterpret_cast<const Text*>(data) == session_) ++count;
    }
    int count = 0;

private:
    Text session_;
};

class SendText : public convtest::BoundComposeTest {
protected:
    DuiLib::CRichEditUI* Box() { return panel->composeBox; }
    HostMessenger& M() { return env.App().Messenger(); }
    // The legacy emoji of `shortcut` as a picture at the caret; its text as
    // sent, empty when no picture went in.
    Text InsertLegacyEmoji(const wchar_t* shortcut) {
        CEmojiHelper* helper = GetEmojiHelper();
        IEmojiItem* item = helper ? helper->FindLegacyEmojiByShortcut(shortcut) : nullptr;
        const size_t before = Box()->GetObjectIds().size();
        if (!item) return Text();
        panel->inputHandler->InsertEmoji(item);
        if (Box()->GetObjectIds().size() != before + 1) return Text();
        Text text;
        helper->GetLegacyEmojiText(item->GetId(), text);
        return text;
    }

};

// The box empties as it was before the text: no undo back to it, no styles
// or mentions kept, the next character plain, the input area back to its
// smallest height.
TEST_F(SendText, TextGoesOutOnceAndShowsAtTheBottomWithAnEmptyBox) {
    const int rows = convtest::MessageRowCount(panel);
    panel->ResizeInputArea();
    const int emptyHeight = panel->wholeInput->GetFixedHeight();
    Box()->SetText(L"Ready for the review\r\r\r\r\r\r\rof the plan");
    Box()->SetSel(0, 5);
    CHARFORMAT2W bold = {};
    bold.cbSize = sizeof(bold);
    bold.dwMask = bold.dwEffects = CFM_BOLD;
    Box()->SetSelectionCharFormat(bold);
    panel->inputHandler->SetFontStyles({{1, {{0, 4}}}});
    panel->inputHandler->SetMentions({{panel->sessionId, 6, 8, 1}});
    Box()->ReplaceSel(L"Re", true);
    panel->ResizeInputArea();
    ASSERT_GT(panel->wholeInput->GetFixedHeight(), emptyHeight);
    panel->SendComposedMessage();
    const auto sends = Sends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_NE(sends[0].find(L"body=\"Re for the review"), std::wstring::npos) << sends[0];
    EXPECT_EQ(convtest::MessageRowCount(panel), rows + 1);
    EXPECT_TRUE(BoxText().IsEmpty());
    Box()->Undo();  // the sent text does not come back
    EXPECT_TRUE(BoxText().IsEmpty());
    EXPECT_EQ(emptyHeight, panel->wholeInput->GetFixedHeight());
    std::vector<ComposeMention> mentions;
    panel->inputHandler->GetMentions(mentions);
    FontStyleMap styles;
    panel->inputHandler->GetFontStyles(styles);
    EXPECT_TRUE(mentions.empty());
    EXPECT_TRUE(styles.empty());
    Box()->ReplaceSel(L"x", true);
    Box()->SetSel(0, 1);
    CHARFORMAT2W typed = {};
    typed.cbSize = sizeof(typed);
    Box()->GetSelectionCharFormat(typed);
    EXPECT_FALSE(typed.dwEffects & CFE_BOLD);
}

TEST_F(SendText, BlanksAloneSendNothing) {
    Box()->SetText(L"   \r  ");
    panel->SendComposedMessage();
    EXPECT_TRUE(Sends().empty());
}

// A send the messenger refuses keeps the draft with its mentions and styles
// and shows the panel's own notice instead of losing what was typed.
TEST_F(SendText, RefusedTextStaysInTheBoxWithItsRangesAndTheNoticeShows) {
    Box()->SetText(L"hello Dana");
    panel->inputHandler->SetMentions({{L"dana@kovrano.test", 6, 9, 1}});
    panel->inputHandler->SetFontStyles({{kChatFontBold, {{0, 4}}}});
    M().chat.nextSendResults = {7};
    const int rows = convtest::MessageRowCount(panel);
    TextSentCounter notices(panel->sessionId);
    panel->SendComposedMessage();
    EXPECT_EQ(notices.count, 1);
    ASSERT_EQ(Sends().size(), 1u);
    EXPECT_EQ(BoxText(), Text(L"hello Dana"));
    std::vector<ComposeMention> mentions;
    panel->inputHandler->GetMentions(mentions);
    EXPECT_EQ(mentions.size(), 1u);
    FontStyleMap styles;
    panel->inputHandler->GetFontStyles(styles);
    EXPECT_EQ(styles.count(kChatFontBold), 1u);
    // Not the message; the notice is a system line of the panel's own.
    EXPECT_FALSE(convtest::MessageRowCount(panel) > rows + 1);
    CListUIEx* list = panel->GetMessageList();
    auto* notice = dynamic_cast<CSystemMsgItemUI*>(list->GetItemAt(list->GetCount() - 1));
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->GetLabel(), nullptr);
    EXPECT_EQ(Text(notice->GetLabel()->GetText().GetData()), LoadResString(200));

    panel->SendComposedMessage();  // the next try goes out
    const auto sends = Sends();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_NE(sends[1].find(L"@dana@kovrano.test[6:9]k1"), std::wstring::npos) << sends[1];
    EXPECT_NE(sends[1].find(L"style1=[0:4]"), std::wstring::npos) << sends[1];
    EXPECT_TRUE(BoxText().IsEmpty());
}

TEST_F(SendText, OfflineMessengerShowsTheNoticeAndKeepsTheBox) {
    M().chat.online = 0;
    TextSentCounter notices(panel->sessionId);
    Box()->SetText(L"later");
    panel->SendComposedMessage();
    EXPECT_TRUE(Sends().empty());
    EXPECT_EQ(BoxText(), Text(L"later"));
    EXPECT_EQ(notices.count, 1);
}

// Text, an emoji and text go as one message whose body holds the emoji's
// text and whose ranges count it whole; the mention after it moves along.
TEST_F(SendText, EmojiGoesAsItsTextWithRangesAfterItMoved) {
    Box()->SetText(L"hi ");
    Box()->SetSel(3, 3);
    const Text emoji = InsertLegacyEmoji(L":smile:");
    ASSERT_FALSE(emoji.IsEmpty());
    Box()->SetSel(-1, -1);
    Box()->ReplaceSel(L" Dana", false);
    panel->inputHandler->SetMentions({{L"dana@kovrano.test", 5, 8, 1}});
    panel->SendComposedMessage();
    const auto sends = Sends();
    ASSERT_EQ(sends.size(), 1u);
    const int shift = emoji.GetLength() - 1;
    const std::wstring body = L"body=\"hi " + std::wstring(emoji.GetString()) + L" Dana\"";
    EXPECT_NE(sends[0].find(body), std::wstring::npos) << sends[0];
    const std::wstring mention =
        L"@dana@kovrano.test[" + std::to_wstring(5 + shift) + L":" + std::to_wstring(8 + shift) + L"]";
    EXPECT_NE(sends[0].find(mention), std::wstring::npos) << sends[0];
    const std::wstring range = L"emoji[3:" + std::to_wstring(3 + shift) + L"]";
    EXPECT_NE(sends[0].find(range), std::wstring::npos) << sends[0];
}

// "/meet" with a blank is taken as a command (the box empties, nothing is
// sent), with a mention it meets that contact; "/meeting" is ordinary text.
TEST_F(SendText, MeetCommandIsTakenAndOtherSlashTextIsSent) {
    Box()->SetText(L"/meet ");
    panel->SendComposedMessage();
    EXPECT_TRUE(Sends().empty());
    EXPECT_TRUE(BoxText().IsEmpty());

    EXPECT_EQ(env.Log().Count("Messenger.FetchBuddyData"), 0) << "no mention: nobody to meet";

    Box()->SetText(L"/meet @Dana");
    panel->inputHandler->SetMentions({{L"dana.kim@chat.kovrano.test", 6, 10, 1}});
    panel->SendComposedMessage();
    EXPECT_TRUE(Sends().empty());
    EXPECT_EQ(env.Log().ArgsOf("Messenger.FetchBuddyData", 0), L"dana.kim@chat.kovrano.test,0");
    EXPECT_TRUE(BoxText().IsEmpty());
    std::vector<ComposeMention> mentions;
    panel->inputHandler->GetMentions(mentions);
    EXPECT_TRUE(mentions.empty());

    Box()->SetText(L"/meeting at noon");
    panel->SendComposedMessage();
    ASSERT_EQ(Sends().size(), 1u);
}

// Text, an emoji, text and a pasted picture: one text message holding the
// emoji's text, then the picture as a picture message of its own (once the
// panel has a capture folder to save it in).
TEST_F(SendText, TextEmojiTextAndPictureGoAsOneTextThenOnePicture) {
    Box()->SetText(L"look ");
    Box()->SetSel(5, 5);
    const Text emoji = InsertLegacyEmoji(L":smile:");
    ASSERT_FALSE(emoji.IsEmpty());
    Box()->SetSel(-1, -1);
    Box()->ReplaceSel(L" here", false);
    std::vector<uint32_t> pixels(16 * 16, 0xFF20A040u);
    HBITMAP bitmap = ::CreateBitmap(16, 16, 1, 32, pixels.data());
    Box()->SetSel(-1, -1);
    ASSERT_TRUE(Box()->InsertBitmapWithID(bitmap, 1001));
    ::DeleteObject(bitmap);
    panel->inputHandler->SetFontStyles({{kChatFontBold, {{0, 3}}}});
    const bool picturesSaved = !panel->GetCaptureFolder().IsEmpty();
    panel->SendComposedMessage();
    const auto sends = Sends();
    ASSERT_EQ(sends.size(), picturesSaved ? 2u : 1u);
    const std::wstring body = L"body=\"look " + std::wstring(emoji.GetString()) + L" here\"";
    EXPECT_EQ(sends[0].compare(0, 2, L"0,"), 0) << sends[0];
    EXPECT_NE(sends[0].find(body), std::wstring::npos) << sends[0];
    EXPECT_NE(sends[0].find(L"style1=[0:3]"), std::wstring::npos) << sends[0];
    if (picturesSaved) EXPECT_EQ(sends[1].compare(0, 2, L"5,"), 0) << sends[1];
    EXPECT_TRUE(BoxText().IsEmpty());
}

// The draft's typing state follows the box: input starts it (with the time
// the user began), an empty box ends it.
TEST_F(SendText, TypingStateFollowsTheBox) {
    panel->typingStartTime = 0;
    Box()->SetText(L"  hello ");
    panel->composeChangedFlag = 2;
    panel->OnComposeTextChanged();
    EXPECT_NE(panel->typingStartTime, 0);
    EXPECT_EQ(panel->previousComposeText, Text(L"hello"));
    EXPECT_EQ(panel->composeChangedFlag, 0);

    panel->restoringDraft = 1;
    panel->typingStartTime = 42;
    panel->OnComposeTextChanged();
    EXPECT_EQ(panel->typingStartTime, 42) << "a restored draft keeps its time";
    panel->restoringDraft = 0;

    Box()->SetText(L"");
    panel->OnComposeTextChanged();
    EXPECT_TRUE(panel->previousComposeText.IsEmpty());
}

// A mention of everyone goes out as the session's id with ".atall" (the
// session service writes it so), and the row the panel places names it the
// same way, as rows read from the messenger do.
TEST_F(SendText, EveryoneMentionIsSentWithTheSessionIdAndShownAsEveryone) {
    Box()->SetText(L"@all the plan");
    panel->inputHandler->SetMentions({{panel->sessionId, 0, 3, 2}});
    panel->SendComposedMessage();
    const auto sends = Sends();
    ASSERT_EQ(sends.size(), 1u);
    const std::wstring mention = L"@" + std::wstring(panel->sessionId.c_str()) + L".atall[0:3]k2";
    EXPECT_NE(sends[0].find(mention), std::wstring::npos) << sends[0];
    IHostChatSession* session = M().FindSession(panel->sessionId);
    ASSERT_NE(session, nullptr);
    IHostMessage* sent = session->GetMessageAt(session->GetMessageCount() - 1);
    ASSERT_NE(sent, nullptr);
    auto* row = dynamic_cast<CTextMsgItemUI*>(
        static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, Text(sent->GetMessageId()))));
    ASSERT_NE(row, nullptr);
    std::vector<Text> ids;
    row->CollectMentionIds(ids);
    EXPECT_NE(std::find(ids.begin(), ids.end(), panel->sessionId + L".atall"), ids.end());
}

// Everyone of a group above 999 members: the send waits for the dialog with
// the box as it was; once confirmed the controller sends without asking.
// At 999 members it goes at once.
TEST_F(SendText, EveryoneOfALargeGroupIsSentOnlyAfterTheConfirmation) {
    auto setMembers = [&](int count) {
        bool found = false;
        for (ns_qumo_messager::qGroupInfo& group : env.App().MutableData().groups) {
            if (group.id != panel->sessionId) continue;
            group.members.clear();
            for (int i = 0; i < count; ++i) group.members.push_back(Text((L"m" + std::to_wstring(i) + L"@x").c_str()));
            found = true;
        }
        return found;
    };
    ASSERT_TRUE(setMembers(999)) << "the open conversation is a group";
    Box()->SetText(L"@all the plan");
    panel->inputHandler->SetMentions({{panel->sessionId, 0, 3, 2}});
    panel->SendComposedMessage();
    ASSERT_EQ(Sends().size(), 1u);
    EXPECT_EQ(CHVWndContainer::GetInstance().GetSimpleDialog(), nullptr);
    env.Log().Clear();

    ASSERT_TRUE(setMembers(1000));
    Box()->SetText(L"@all the plan");
    panel->inputHandler->SetMentions({{panel->sessionId, 0, 3, 2}});
    panel->SendComposedMessage();
    EXPECT_TRUE(Sends().empty());
    EXPECT_EQ(BoxText(), Text(L"@all the plan"));
    EXPECT_NE(CHVWndContainer::GetInstance().GetSimpleDialog(), nullptr);
    panel->SendComposeContent(false);
    EXPECT_EQ(Sends().size(), 1u);
    EXPECT_TRUE(BoxText().IsEmpty());
}

// In a robot's conversation a typed command goes to the robot and is sent
// as text too; plain text there gets the robot's prefix for the robot.
class RobotSend : public SendText {
protected:
    void SetUp() override {
        convtest::ConversationWindowTest::SetUp();
        ASSERT_NE(Open(L"pollbot@bots.kovrano.test"), nullptr);
        BindOwnHandler();
    }
};

TEST_F(RobotSend, CommandsGoToTheRobotAndAsText) {
    Box()->SetText(L"/poll new Lunch?");
    panel->SendComposedMessage();
    EXPECT_EQ(env.Log().ArgsOf("Session.SendCommand", 0), L"pollbot@bots.kovrano.test,/poll new Lunch?,pollbot@bots.kovrano.test");
    ASSERT_EQ(Sends().size(), 1u);
    EXPECT_NE(Sends()[0].find(L"body=\"/poll new Lunch?\""), std::wstring::npos) << Sends()[0];

    Box()->SetText(L"close it");
    panel->SendComposedMessage();
    EXPECT_EQ(env.Log().ArgsOf("Session.SendCommand", 1), L"pollbot@bots.kovrano.test,poll close it,pollbot@bots.kovrano.test");
    EXPECT_EQ(Sends().size(), 2u);
}

}  // namespace
