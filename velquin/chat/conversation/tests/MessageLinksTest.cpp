// Links clicked in a conversation's messages: mentions go to the compose
// box, mail addresses open as mail links, the host may take a link first.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "BoundComposeFixture.h"
#include "chat/conversation/panel/MessageLinkRules.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "list/CListUIEx.h"
#include "richedit/TextLinkInfo.h"
#include "core/tests/RecordingShell.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

TEST(MessageLinkRules, SelectionOverlapMailLinksAndTheLastCoveringMention) {
    const Text text = L"see https://a.test and https://a.test";
    const struct {
        long start, end;
        bool inside;
    } cases[] = {// only the first occurrence counts
                 {0, 0, false}, {4, 5, true}, {0, 4, false}, {21, 22, false}, {22, 40, false}, {5, 5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsLinkInSelection(text, c.start, c.end, L"https://a.test"), c.inside) << c.start << "-" << c.end;
    EXPECT_FALSE(IsLinkInSelection(text, 0, 40, L""));
    EXPECT_FALSE(IsLinkInSelection(text, 0, 40, L"https://b.test"));

    const Text mail = MailtoLinkOf(L"zo\x00EB+news@x.test");
    EXPECT_EQ(mail.Left(7), Text(L"mailto:"));
    EXPECT_NE(mail.FindIndex(L"%C3%AB"), -1) << mail.c_str();
    EXPECT_EQ(mail.FindIndex(L"+"), -1) << mail.c_str();

    const std::vector<ChatMention> mentions = {{L"a", 0, 9, 1}, {L"b", 2, 5, 1}, {L"c", 12, 14, 1}};
    EXPECT_EQ(LastMentionCovering(mentions, 3, 4), 1);  // both cover it: the later decides
    EXPECT_EQ(LastMentionCovering(mentions, 0, 9), 0);
    EXPECT_EQ(LastMentionCovering(mentions, 9, 12), -1);
}

// The "openChat" conversation listed back to "n-6" and the compose box
// bound to an input handler.
class MessageLinks : public convtest::BoundComposeTest {
protected:
    void SetUp() override {
        convtest::BoundComposeTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ListUntil(L"n-6"));
        LayOut();
    }
    // Row `id` scrolled into view, so that it holds its text's edit; null
    // when the row is not listed.
    CTextMsgItemUI* Row(const wchar_t* id) {
        auto* row = dynamic_cast<CTextMsgItemUI*>(static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, id)));
        if (!row) return nullptr;
        CListUIEx* list = panel->GetMessageList();
        list->EnsureVisible(list->GetItemIndex(row));
        LayOut();
        return row;
    }
    // Clicks character `index` of the row's text with real mouse messages;
    // the link click the edit posts reaches the panel through its window's
    // message filter. False when no link click was posted for the edit.
    bool ClickLink(CTextMsgItemUI* row, long index) {
        DuiLib::CRichEditUI* edit = row->GetBodyEdit();
        CListUIEx* list = panel->GetMessageList();
        list->EnsureVisible(list->GetItemIndex(row));
        LayOut();
        const DuiLib::CDuiPoint at = edit->GetCharPos(index);
        const LPARAM point = MAKELPARAM(at.x + 2, at.y + 4);
        ::SendMessageW(Main(), WM_MOUSEMOVE, 0, point);
        ::SendMessageW(Main(), WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessageW(Main(), WM_LBUTTONUP, 0, point);
        MSG msg = {};
        const bool posted = ::PeekMessageW(&msg, Main(), WM_TEXTLINK_CLICKED, WM_TEXTLINK_CLICKED, PM_NOREMOVE) &&
                            reinterpret_cast<DuiLib::CControlUI*>(msg.wParam) == edit;
        drivenwnd::Pump();
        return posted;
    }
    // Hands `link` to the panel as clicked in the text of row `id` (caret
    // at the start); the row's edit, or null when the row is not listed.
    DuiLib::CRichEditUI* HandLink(const wchar_t* id, const wchar_t* link) {
        CTextMsgItemUI* row = Row(id);
        if (!row) return nullptr;
        DuiLib::CRichEditUI* edit = row->GetBodyEdit();
        edit->SetSel(0, 0);
        edit->SetLinkAddress(link);
        panel->OnMessageLinkClicked(edit);
        return edit;
    }

};

// The goal's click: "@Dana Kim" in a listed message lands in the compose box
// as a mention, and the send carries it with its position and kind.
TEST_F(MessageLinks, ClickedMentionGoesToTheComposeBoxAndIsSent) {
    CTextMsgItemUI* row = Row(L"n-6");
    ASSERT_NE(row, nullptr);
    const Text shown(row->GetBodyEdit()->GetText().GetData());
    const int at = shown.FindIndex(L"@Dana Kim");
    ASSERT_GE(at, 0);
    ASSERT_TRUE(ClickLink(row, at + 3));
    std::vector<ComposeMention> mentions;
    panel->inputHandler->GetMentions(mentions);
    ASSERT_EQ(mentions.size(), 1u);
    EXPECT_EQ(mentions[0].id, Text(L"dana.kim@chat.kovrano.test"));
    const Text box(panel->composeBox->GetText().GetData());
    EXPECT_NE(box.FindIndex(L"@Dana Kim"), -1) << box.c_str();

    // Enter in the compose box sends it.
    Click(panel->composeBox);
    Key(VK_RETURN);
    const auto sends = Sends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_NE(sends[0].find(L"@dana.kim@chat.kovrano.test[0:8]k1"), std::wstring::npos) << sends[0];
    EXPECT_EQ(panel->composeBox->GetTextLength(), 0);
}

// The user's own mention reads white on its blue: no letter of it is drawn
// in a link blue on that blue (the rich edit's link look) and no underline
// runs under it; a click on it is still a link click.
TEST_F(MessageLinks, TheUsersOwnMentionReadsWhiteOnBlueAndStillClicks) {
    CTextMsgItemUI* row = Row(L"n-6");
    ASSERT_NE(row, nullptr);
    DuiLib::CRichEditUI* edit = row->GetBodyEdit();
    const Text shown(edit->GetText().GetData());
    const int at = shown.FindIndex(L"@Ada Lind");
    ASSERT_EQ(at, 0);
    const DuiLib::CDuiPoint first = edit->GetCharPos(at);
    const DuiLib::CDuiPoint after = edit->GetCharPos(at + 9);
    const RECT area = edit->GetPos();
    int white = 0, blueOnBlue = 0, background = 0;
    drivenwnd::PaintClient(Main(), Pm(), [&](HDC dc) {
        for (int y = first.y; y < std::min<LONG>(first.y + 18, area.bottom); ++y)
            for (int x = first.x; x < after.x; ++x) {
                const COLORREF c = ::GetPixel(dc, x, y);
                const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                white += r > 0xE0 && g > 0xE0 && b > 0xE0;
                background += c == RGB(0x0E, 0x71, 0xEB);
                blueOnBlue += r < 0x30 && g < 0x30 && b > 0xC0;
            }
    });
    EXPECT_GT(background, 0) << "the mention's blue";
    EXPECT_GT(white, 10) << "its letters";
    EXPECT_EQ(blueOnBlue, 0) << "letters or underline in the link blue";
    // A click on it is a link click of the edit, for the mention's text.
    EXPECT_TRUE(ClickLink(row, at + 3));
}

// Names resolve through the row's mentioned ids; "all" is the session.
TEST_F(MessageLinks, MentionNamesResolveToIdsAndEveryoneToTheSession) {
    CTextMsgItemUI* row = Row(L"n-6");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(panel->FindMentionIdByName(row, L"Dana Kim"), Text(L"dana.kim@chat.kovrano.test"));
    EXPECT_TRUE(panel->FindMentionIdByName(row, L"Nobody").IsEmpty());
    EXPECT_TRUE(panel->FindMentionIdByName(nullptr, L"Dana Kim").IsEmpty());
    const Text shown(row->GetBodyEdit()->GetText().GetData());
    EXPECT_EQ(row->MentionNameAt(shown.FindIndex(L"@Dana Kim") + 9), Text(L"Dana Kim"));
    EXPECT_TRUE(row->MentionNameAt(shown.FindIndex(L"notes")).IsEmpty());
    EXPECT_EQ(panel->FindTextItemForEdit(row->GetBodyEdit()), row);
    EXPECT_EQ(panel->FindTextItemForEdit(panel->composeBox), nullptr);
}

// A mail address becomes a mail request to the window; a link the host
// takes is forgotten by the edit and nothing else happens.
TEST_F(MessageLinks, MailAddressesAndHostLinks) {
    DuiLib::CRichEditUI* edit = HandLink(L"n-6", L"dana@kovrano.test");
    ASSERT_NE(edit, nullptr);
    MSG msg = {};
    EXPECT_TRUE(::PeekMessageW(&msg, Main(), 0x801F, 0x801F, PM_NOREMOVE));
    drivenwnd::Pump();

    // A meeting link the host takes: offered once, then forgotten.
    const int offered = env.Log().Count("MeetingControl.AcceptsLink");
    edit->SetLinkAddress(L"https://kovrano.test/j/5551234");
    panel->OnMessageLinkClicked(edit);
    EXPECT_EQ(env.Log().Count("MeetingControl.AcceptsLink"), offered + 1);
    EXPECT_TRUE(Text(edit->GetLinkAddress()).IsEmpty());
    // A web link it does not take stays with the edit.
    edit->SetLinkAddress(L"https://kovrano.test/launch/notes");
    panel->OnMessageLinkClicked(edit);
    EXPECT_EQ(Text(edit->GetLinkAddress()), Text(L"https://kovrano.test/launch/notes"));
    std::vector<ComposeMention> mentions;
    panel->inputHandler->GetMentions(mentions);
    EXPECT_TRUE(mentions.empty());
}

// A link click is posted with its edit; when the row goes before the post
// is handled, the panel leaves the edit alone.
TEST_F(MessageLinks, ClickOfARowRemovedBeforeItsHandlingIsIgnored) {
    CTextMsgItemUI* row = Row(L"n-6");
    ASSERT_NE(row, nullptr);
    DuiLib::CRichEditUI* edit = row->GetBodyEdit();
    edit->SetSel(0, 0);
    edit->SetLinkAddress(L"dana@kovrano.test");
    ASSERT_TRUE(panel->RemoveMessage(L"n-6"));
    drivenwnd::Pump();
    EXPECT_EQ(panel->OnMessageLinkClicked(edit), 0);
    MSG msg = {};
    EXPECT_FALSE(::PeekMessageW(&msg, Main(), 0x801F, 0x801F, PM_NOREMOVE)) << "the gone row's link acted";
}

}  // namespace

namespace {

// A mail address clicked in a docked-out conversation opens as a mail link
// too: its request reaches a window that runs it.
TEST_F(MessageLinks, MailAddressesOpenFromADockedOutConversation) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    ASSERT_TRUE(chat->DockOutSession(panel->sessionId));
    ASSERT_TRUE(chat->IsDockedOut(panel->sessionId));
    RecordingShell shell;
    ASSERT_NE(HandLink(L"n-6", L"dana@kovrano.test"), nullptr);
    drivenwnd::PumpFor(50);
    chat->DockInSession(panel->sessionId);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|mailto:dana%40kovrano.test|");
}

}  // namespace

namespace {

// "@all" clicked in a message whose mentions carry positions goes into the
// compose box as the mention of everyone (the session, kind 2), and sent
// again it is a mention of everyone.
TEST_F(MessageLinks, ClickedEveryoneMentionIsSentAsEveryone) {
    auto sendEveryone = [&]() -> CTextMsgItemUI* {
        panel->SendComposedMessage();
        IHostChatSession* session = env.App().Messenger().FindSession(panel->sessionId);
        IHostMessage* sent = session ? session->GetMessageAt(session->GetMessageCount() - 1) : nullptr;
        CTextMsgItemUI* row = sent ? Row(Text(sent->GetMessageId()).c_str()) : nullptr;
        if (row) {
            // Its text takes its edit once it is laid out in view.
            panel->GetMessageList()->EnsureVisible(panel->GetMessageList()->GetItemIndex(row));
            LayOut();
        }
        return row;
    };
    auto mentionsEveryone = [&](CTextMsgItemUI* row) {
        std::vector<Text> ids;
        row->CollectMentionIds(ids);
        return std::find(ids.begin(), ids.end(), panel->sessionId + L".atall") != ids.end();
    };
    panel->composeBox->SetText(L"@all the plan");
    panel->inputHandler->SetMentions({{panel->sessionId, 0, 3, 2}});
    CTextMsgItemUI* row = sendEveryone();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(mentionsEveryone(row));
    // By name (a message whose mentions carry no positions), "all" is the session.
    EXPECT_EQ(std::wstring(panel->FindMentionIdByName(row, L"all").c_str()), std::wstring(panel->sessionId.c_str()));

    DuiLib::CRichEditUI* edit = row->GetBodyEdit();
    edit->SetSel(1, 2);
    edit->SetLinkAddress(L"@all");
    panel->OnMessageLinkClicked(edit);
    std::vector<ComposeMention> mentions;
    panel->inputHandler->GetMentions(mentions);
    ASSERT_EQ(mentions.size(), 1u);
    EXPECT_EQ(std::wstring(mentions[0].id.c_str()), std::wstring(panel->sessionId.c_str()));
    EXPECT_EQ(mentions[0].type, 2);
    EXPECT_NE(Text(panel->composeBox->GetText().GetData()).FindIndex(L"@all"), -1);

    CTextMsgItemUI* again = sendEveryone();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, row);
    EXPECT_TRUE(mentionsEveryone(again));
}

}  // namespace
