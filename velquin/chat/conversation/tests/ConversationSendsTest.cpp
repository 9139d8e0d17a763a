// Sends a conversation makes beyond the plain text and what stays when one
// is refused: pasted files pass the file checks, a typed robot command goes
// to the robot that owns it, and a refused run keeps the rest of the box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoundComposeFixture.h"
#include "ScratchFilesFixture.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// A file the compose box hands over (a pasted file) meets the same checks
// as one chosen or dropped: missing, empty, blocked and oversized files are
// not sent.
class PastedFiles : public convtest::ScratchFilesTest {};

TEST_F(PastedFiles, GoThroughTheFileChecks) {
    CChatInputBoxHelper& box = panel->GetInputBoxHelper();
    const struct {
        const wchar_t* name;
        int64_t size;
        bool sent;
    } cases[] = {
        {L"empty.txt", 0, false},
        {L"tool.exe", 10, false},
        {L"over.bin", 536870913, false},
        {L"notes.txt", 3, true},
    };
    for (const auto& c : cases) {
        const size_t before = SendsOfKind(10).size();
        box.PasteFile(MakeFile(c.name, c.size));
        EXPECT_EQ(SendsOfKind(10).size() - before, c.sent ? 1u : 0u) << Text(c.name).c_str();
    }
    box.PasteFile(folder + L"\\gone.txt");
    EXPECT_EQ(SendsOfKind(10).size(), 1u);
}

class TypedCommands : public convtest::BoundComposeTest {
protected:
    DuiLib::CRichEditUI* Box() { return panel->composeBox; }
    HostMessenger& M() { return env.App().Messenger(); }
    void AddPollRobot() {
        Text id = panel->sessionId;
        id.MakeLower();
        M().chat.sessionRobots[std::wstring(id.c_str())] = {Text(L"pollbot@bots.kovrano.test")};
    }
};

// In a group with a robot, "/poll ..." goes to the poll robot (its owner)
// and is recorded under it; a command the robot refuses stays in the box.
TEST_F(TypedCommands, GoToTheRobotThatOwnsThemAndStayWhenRefused) {
    AddPollRobot();
    Box()->SetText(L"/poll new Lunch?");
    panel->SendComposedMessage();
    EXPECT_EQ(env.Log().ArgsOf("Session.SendCommand", 0), Text(panel->sessionId + L",/poll new Lunch?,pollbot@bots.kovrano.test").c_str());
    EXPECT_EQ(env.Log().ArgsOf("Messenger.RecordSlashCommand", 0), L"pollbot@bots.kovrano.test,/poll new Lunch?,");
    EXPECT_TRUE(Sends().empty());
    EXPECT_TRUE(BoxText().IsEmpty());

    M().chat.commandAnswer = 0;
    Box()->SetText(L"/poll close");
    panel->SendComposedMessage();
    EXPECT_EQ(env.Log().Count("Session.SendCommand"), 2);
    EXPECT_EQ(env.Log().Count("Messenger.RecordSlashCommand"), 1);
    EXPECT_EQ(BoxText(), Text(L"/poll close"));
}

class RefusedSends : public convtest::BoundComposeTest {
protected:
    DuiLib::CRichEditUI* Box() { return panel->composeBox; }
    HostMessenger& M() { return env.App().Messenger(); }
};

// Text, a picture and text whose second run is refused: the first run and
// the picture leave the box, the rest stays with its mention and style
// moved to where they now stand.
TEST_F(RefusedSends, KeepOnlyWhatWasNotHandedOver) {
    Box()->SetText(L"one ");
    std::vector<uint32_t> pixels(16 * 16, 0xFF20A040u);
    HBITMAP bitmap = ::CreateBitmap(16, 16, 1, 32, pixels.data());
    Box()->SetSel(-1, -1);
    ASSERT_TRUE(Box()->InsertBitmapWithID(bitmap, 1001));
    ::DeleteObject(bitmap);
    Box()->SetSel(-1, -1);
    Box()->ReplaceSel(L" two Dana", false);
    // "one ▣ two Dana": the picture at 4, "Dana" at 10-13.
    panel->inputHandler->SetMentions({{L"dana@kovrano.test", 10, 13, 1}});
    panel->inputHandler->SetFontStyles({{kChatFontBold, {{6, 8}}}});
    M().chat.nextSendResults = {0, 0, 7};
    panel->SendComposedMessage();
    const auto sends = Sends();
    ASSERT_GE(sends.size(), 2u);
    EXPECT_NE(sends[0].find(L"body=\"one \""), std::wstring::npos) << sends[0];
    EXPECT_EQ(BoxText(), Text(L" two Dana"));
    std::vector<ComposeMention> mentions;
    panel->inputHandler->GetMentions(mentions);
    ASSERT_EQ(mentions.size(), 1u);
    EXPECT_EQ(mentions[0].start, 5);
    EXPECT_EQ(mentions[0].last, 8);
    FontStyleMap styles;
    panel->inputHandler->GetFontStyles(styles);
    ASSERT_EQ(styles.count(kChatFontBold), 1u);
    EXPECT_EQ(styles[kChatFontBold], (StyleRangeList{{1, 3}}));
}

// A text the controller sends on the user's behalf goes out with the box's
// mention; an object value it passes along is not followed.
TEST_F(TypedCommands, TextsSentOnTheUsersBehalfIgnoreForeignObjectValues) {
    ISessionHost* host = panel->GetMsgController();
    ASSERT_NE(host, nullptr);
    panel->inputHandler->SetMentions({{L"dana.kim@chat.kovrano.test", 3, 6, 1}});
    host->SendTextMessage(L"hi Dana", static_cast<INT_PTR>(0x1234));
    const auto sends = Sends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_NE(sends[0].find(L"body=\"hi Dana\""), std::wstring::npos) << sends[0];
    EXPECT_NE(sends[0].find(L"@dana.kim@chat.kovrano.test[3:6]k1"), std::wstring::npos) << sends[0];
}

}  // namespace
