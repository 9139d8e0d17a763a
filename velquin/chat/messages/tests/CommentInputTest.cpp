// A thread's comment input inside the conversation panel of the sample's
// launch group, in a real window: clicking the placeholder, typing and
// Enter send a comment; what is typed becomes the draft 1000 ms later;
// text, pictures and refused runs go out in order; an unused input hides
// itself after losing the focus; a birthday wish starts the emoji rain.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/CEmojiRainLayer.h"
#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatSessionService.h"
#include "chat/messages/tests/ConversationPanelFixture.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "list/CListUIEx.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

class CommentInput : public chattest::ConversationPanelFixture {
protected:
    void SetUp() override {
        ConversationPanelFixture::SetUp();
        if (HasFatalFailure()) return;
        OpenPanel({L"n-3", L"n-5"});
        notices.Listen({NotifyCode::TextSent, NotifyCode::ThreadRepliesChanged});
        env.Log().Clear();
    }
    // The thread's input as a thread that keeps its input open shows it:
    // the placeholder, the editor closed.
    CChatCommentInputItem* ShownInput(CMessageThreadItem* row) {
        if (!row) return nullptr;
        row->SetThreadUiFlags(1);
        row->SetCommentsExpanded(true);
        Settle();
        CChatCommentInputItem* input = row->GetCommentInput();
        if (!input || !input->IsVisible() || !input->GetPlaceholder()) return nullptr;
        panel->GetMessageList()->EnsureItemVisible(input);
        Settle();
        return input;
    }
    // The editor of the thread's input, open and focused.
    CChatCommentInputItem* OpenInput(const wchar_t* id) {
        CChatCommentInputItem* input = ShownInput(Thread(id));
        if (!input) return nullptr;
        input->OpenEditor(true);
        Settle();
        return input;
    }
    std::wstring EditText(CChatCommentInputItem* input) { return W(input->GetEdit()->GetText()); }
    int Sends() { return env.Log().Count("Messenger.SendMessage"); }
    std::wstring Send(int nth) { return env.Log().ArgsOf("Messenger.SendMessage", nth); }
    static HBITMAP Picture() {
        HDC screen = ::GetDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 8, 8);
        ::ReleaseDC(nullptr, screen);
        return bitmap;
    }

    chatui::NotificationLog notices;
};

// Click the placeholder, type, Enter: the comment goes to the thread as a
// reply, its row appears under the thread, ThreadRepliesChanged and TextSent
// are sent; the draft was kept 1000 ms after the typing stopped and is emptied
// by the send.
TEST_F(CommentInput, ClickThePlaceholderTypeAndEnterSendsAComment) {
    CMessageThreadItem* row = Thread(L"n-5");
    CChatCommentInputItem* input = ShownInput(row);
    ASSERT_NE(input, nullptr);
    DuiLib::CButtonUI* placeholder = input->GetPlaceholder();
    ASSERT_TRUE(placeholder->IsVisible());
    EXPECT_EQ(W(placeholder->GetText()), L"Reply...");
    const RECT at = placeholder->GetPos();
    host->Click(POINT{(at.left + at.right) / 2, (at.top + at.bottom) / 2});
    Settle();
    ASSERT_TRUE(input->GetEditWindow()->IsVisible());
    EXPECT_FALSE(placeholder->IsVisible());
    ASSERT_EQ(host->pm.GetFocus(), input->GetEdit());

    Type(L"Numbers check out");
    timers.Advance(999);
    EXPECT_FALSE(env.Log().WasCalled("ThreadData.SetCommentDraft"));
    timers.Advance(1);
    ASSERT_EQ(env.Log().Count("ThreadData.SetCommentDraft"), 1);
    EXPECT_NE(env.Log().ArgsOf("ThreadData.SetCommentDraft").find(L"n-5,Numbers check out"), std::wstring::npos);

    const int shown = row->GetShownCommentCount();
    host->Key(VK_RETURN);
    Settle();
    ASSERT_EQ(Sends(), 1);
    EXPECT_NE(Send(0).find(L"body=\"Numbers check out\""), std::wstring::npos) << Send(0);
    EXPECT_NE(Send(0).find(L"reply=n-5"), std::wstring::npos) << Send(0);
    EXPECT_EQ(row->GetShownCommentCount(), shown + 1);
    CMessageItemBase* comment = row->GetCommentItemAt(row->GetShownCommentCount() - 1);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(std::wstring(comment->GetMessageId().GetString()).rfind(L"sent-", 0), 0u);
    EXPECT_EQ(notices.Count(NotifyCode::ThreadRepliesChanged), 1);
    EXPECT_EQ(notices.Count(NotifyCode::TextSent), 1);
    const int drafts = env.Log().Count("ThreadData.SetCommentDraft");
    EXPECT_NE(env.Log().ArgsOf("ThreadData.SetCommentDraft", drafts - 1).find(L"n-5,"), std::wstring::npos);
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.SetCommentDraft", drafts - 1).back(), L',') << "the draft is emptied";
    EXPECT_TRUE(EditText(input).empty());
    EXPECT_EQ(host->pm.GetFocus(), input->GetEdit());
}

// Blanks send nothing; text, picture, text are three sends in that order
// and the picture ids start again at 1000; a run the messenger refuses
// stays in the edit while what went out leaves it.
TEST_F(CommentInput, RunsGoOutInOrderAndOnlyWhatWasSentLeavesTheEdit) {
    CChatCommentInputItem* input = OpenInput(L"n-5");
    ASSERT_NE(input, nullptr);
    Type(L"   ");
    host->Key(VK_RETURN);
    EXPECT_EQ(Sends(), 0);
    EXPECT_EQ(EditText(input), L"   ");
    EXPECT_EQ(notices.Count(NotifyCode::ThreadRepliesChanged), 0);

    struct Case {
        const char* name;
        std::vector<int32_t> answers;  // the messenger's answers to the three sends
        int sends;
        std::wstring left;
    };
    const Case cases[] = {
        {"all taken", {0, 0, 0}, 3, L""},
        {"the last text refused", {0, 0, 5}, 3, L"two"},
        {"the first text refused", {5, 0, 0}, 3, L"one "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->GetEdit()->SetText(L"");
        env.Log().Clear();
        M().chat.nextSendResults = c.answers;
        Type(L"one ");
        const int32_t id = input->GetNextPictureId();
        HBITMAP bitmap = Picture();
        input->InsertPicture(bitmap, Text());
        ::DeleteObject(bitmap);
        EXPECT_EQ(input->GetNextPictureId(), id + 1);
        Type(L"two");
        host->Key(VK_RETURN);
        Settle();
        ASSERT_EQ(Sends(), c.sends);
        EXPECT_NE(Send(0).find(L"body=\"one \""), std::wstring::npos) << Send(0);
        EXPECT_NE(Send(1).find(L"file="), std::wstring::npos) << Send(1);
        EXPECT_NE(Send(2).find(L"body=\"two\""), std::wstring::npos) << Send(2);
        EXPECT_EQ(EditText(input), c.left);
        EXPECT_EQ(input->GetNextPictureId(), c.left.empty() ? 1000 : id + 1);
    }
}

// Losing the focus with text keeps the input; a "killfocus" with wParam 1
// starts nothing; an empty input of a thread without comments goes 500 ms
// after the focus left.
TEST_F(CommentInput, AnUnusedInputOfAThreadWithoutCommentsHidesAfterTheFocusLeft) {
    CMessageThreadItem* row = Thread(L"n-3");
    ASSERT_NE(row, nullptr);
    row->ShowCommentInput(true);
    Settle();
    CChatCommentInputItem* input = row->GetCommentInput();
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(row->GetShownCommentCount(), 0);
    ASSERT_TRUE(input->IsVisible());
    Type(L"x");
    host->pm.SetFocus(nullptr);
    timers.Advance(500);
    EXPECT_TRUE(input->IsVisible()) << "text keeps it";

    input->GetEdit()->SetText(L"");
    input->OpenEditor(true);
    host->pm.SendNotify(input->GetEdit(), DUI_MSGTYPE_KILLFOCUS, 1, 0);
    timers.Advance(500);
    EXPECT_TRUE(input->IsVisible()) << "wParam 1 starts no timer";
    host->pm.SetFocus(nullptr);
    timers.Advance(499);
    EXPECT_TRUE(input->IsVisible());
    timers.Advance(1);
    // The thread has no replies: its whole area goes, the input with it.
    EXPECT_FALSE(row->IsCommentInputVisible());
    EXPECT_FALSE(row->IsCommentAreaBuilt());
}

// A comment wishing a happy birthday is sent with the emoji-rain flag and
// the conversation's rain starts; so does the compose box's own send.
TEST_F(CommentInput, ABirthdayWishStartsTheRainFromACommentAndFromTheComposeBox) {
    CChatCommentInputItem* input = OpenInput(L"n-5");
    ASSERT_NE(input, nullptr);
    Type(L"Happy\tBirthday Dana");
    host->Key(VK_RETURN);
    Settle();
    ASSERT_EQ(Sends(), 1);
    ASSERT_NE(controller->emojiRain, nullptr);
    EXPECT_TRUE(controller->emojiRain->IsRunning());
    controller->emojiRain->Stop();

    DuiLib::CRichEditUI* compose = panel->composeBox;
    ASSERT_NE(compose, nullptr);
    compose->SetFocus();
    Type(L"happy birthday!");
    host->Key(VK_RETURN);
    Settle();
    ASSERT_EQ(Sends(), 2);
    EXPECT_TRUE(controller->emojiRain->IsRunning());
}

// Replying to a comment's sender puts a mention of them at the start of
// what is already typed; the mention goes out with the comment.
TEST_F(CommentInput, TheSenderHandedToTheInputIsMentionedFirst) {
    CChatCommentInputItem* input = OpenInput(L"n-5");
    ASSERT_NE(input, nullptr);
    Type(L" thanks");
    ChatMessageItem record;
    record.sessionId = chatui::kLaunch;
    record.messageId = L"n-5";
    record.senderJid = chatui::kDana;
    Thread(L"n-5")->PassToCommentInput(record);
    Text dana;
    GetChatSessionService()->GetDisplayName(dana, chatui::kDana, 0);
    ASSERT_FALSE(dana.IsEmpty());
    const std::wstring text = EditText(input);
    EXPECT_EQ(text.rfind(L"@" + std::wstring(dana.GetString()), 0), 0u) << text;
    EXPECT_NE(text.find(L"thanks"), std::wstring::npos) << text;
    host->Key(VK_RETURN);
    Settle();
    ASSERT_EQ(Sends(), 1);
    EXPECT_NE(Send(0).find(L",@" + std::wstring(chatui::kDana)), std::wstring::npos) << Send(0);
}

// The list scrolled until the thread with the open editor is out of view:
// the focus holder keeps the keyboard (the row does not place its parts out
// of view, so only the row can tell), what is typed meanwhile still lands
// in the edit, and back in view the edit has the keyboard again.
TEST_F(CommentInput, KeysTypedWhileTheEditorIsScrolledAwayReachIt) {
    std::vector<Text> ids;
    for (const wchar_t* id : {L"m-9", L"m-10", L"m-11", L"m-12", L"m-13", L"m-14", L"m-15", L"m-16", L"n-1", L"n-2",
                              L"n-3", L"n-4", L"n-5"})
        ids.push_back(id);
    panel->ShowExactlyMessages(ids, 1);
    Settle();
    CChatCommentInputItem* input = OpenInput(L"n-5");
    ASSERT_NE(input, nullptr);
    Type(L"abc");
    CListUIEx* list = panel->GetMessageList();
    list->SetScrollPos(SIZE{0, 0});
    Settle();
    const RECT view = list->GetPos(), row = Thread(L"n-5")->GetPos();
    ASSERT_GE(row.top, view.bottom) << "the thread is out of view";
    EXPECT_EQ(host->pm.GetFocus(), input->GetFocusHolder());
    Type(L"d");
    Settle();
    EXPECT_EQ(EditText(input), L"abcd");
    EXPECT_EQ(host->pm.GetFocus(), input->GetFocusHolder()) << "still out of view";
    list->EnsureItemVisible(Thread(L"n-5"));
    Settle();
    EXPECT_EQ(host->pm.GetFocus(), input->GetEdit());
}

// The thread row goes while its input has text and its draft timer runs:
// the timer dies with the input and nothing is saved afterwards.
TEST_F(CommentInput, ARowRemovedWhileItsInputIsOpenLeavesNoTimerBehind) {
    CChatCommentInputItem* input = OpenInput(L"n-5");
    ASSERT_NE(input, nullptr);
    Type(L"half a thought");
    ASSERT_TRUE(panel->RemoveMessage(L"n-5"));
    Settle();
    timers.Advance(2000);
    EXPECT_FALSE(env.Log().WasCalled("ThreadData.SetCommentDraft"));
}

}  // namespace
