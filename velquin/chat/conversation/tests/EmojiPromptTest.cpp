// The emoji-download prompt in an open conversation: a message in view whose
// emoji could not be drawn brings it when the list's view settles, its two
// buttons clicked with the mouse, and the emoji set's arrival hiding it.
#include <gtest/gtest.h>

#include <algorithm>

#include "ConversationWindowFixture.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CEmojiHelper.h"
#include "host/HostMessenger.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kDana[] = L"dana.kim@chat.kovrano.test";

class EmojiPrompt : public convtest::ConversationWindowTest {
protected:
    void SetUp() override {
        ConversationWindowTest::SetUp();
        if (HasFatalFailure()) return;
        data = GetChatDataManager();
        helper = GetEmojiHelper();
        ASSERT_TRUE(data && helper);
        ASSERT_FALSE(helper->IsEmojiSetLoaded() || helper->IsDownloading()) << "the package is to be offered";
        reminder = data->GetDownloadReminder();
        flag = data->GetEmojiFlag();
        data->SetDownloadReminder(1);
    }
    void TearDown() override {
        if (helper) helper->CancelPackageDownload();
        if (data) {
            data->SetDownloadReminder(reminder);
            data->SetEmojiFlag(flag);
        }
        env.App().Messenger().chat.emojiVersionInfo = Text();
        ConversationWindowTest::TearDown();
    }

    // Dana's message with `body` added at the bottom of the list, in view.
    void AddDanasMessage(const wchar_t* id, const wchar_t* body) {
        ChatMessageItem item;
        item.sessionId = panel->GetSessionId();
        item.messageId = id;
        item.senderJid = kDana;
        item.senderName = L"Dana Kim";
        item.body = body;
        item.serverTime = 1900000000;
        item.serverTimeMs = item.sortTimeMs = item.localTimeMs = item.serverTime * 1000;
        panel->InsertMessageItem(item);
        panel->ScrollToLatestMessage();
        LayOut();
    }
    // The list's view settled: the panel's visible-range timer fires.
    void ViewSettled() {
        DuiLib::TNotifyUI msg;
        msg.sType = DUI_MSGTYPE_TIMER;
        msg.pSender = panel;
        msg.wParam = CChatMsgPanel::kTimerListVisible;
        panel->OnNotify(&msg);
        LayOut();
    }
    bool PromptShown() const { return panel->emojiDownloadArea->IsVisible(); }

    CChatDataManager* data = nullptr;
    CEmojiHelper* helper = nullptr;
    int reminder = 0, flag = 0;
};

TEST_F(EmojiPrompt, AMessageInViewWhoseEmojiCouldNotBeDrawnBringsIt) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(panel->emojiDownloadArea, nullptr);
    // Words and a legacy shortcut draw without the package: no prompt.
    AddDanasMessage(L"emoji-plain", L"no pictures here :)");
    ViewSettled();
    EXPECT_FALSE(PromptShown());

    // The user asked not to hear of the package again.
    AddDanasMessage(L"emoji-thumbs", L"agreed \U0001F44D");
    data->SetDownloadReminder(0);
    ViewSettled();
    EXPECT_FALSE(PromptShown());

    const RECT listBefore = panel->GetMessageList()->GetPos();
    data->SetDownloadReminder(1);
    ViewSettled();
    ASSERT_TRUE(PromptShown());
    EXPECT_EQ(panel->emojiDownloadState, Text(L"Dana Kim")) << "the sender of the message";
    EXPECT_EQ(Text(panel->emojiDownloadText->GetText()), LoadResString(10808));
    EXPECT_TRUE(panel->emojiDownloadButton->IsVisible());
    // Right above the list and as wide: it covers no row, and the list
    // keeps its bottom (no empty band above the compose box).
    const RECT list = panel->GetMessageList()->GetPos(), prompt = panel->emojiDownloadArea->GetPos();
    EXPECT_EQ(prompt.bottom, list.top);
    EXPECT_EQ(prompt.top, listBefore.top);
    EXPECT_EQ(prompt.left, list.left);
    EXPECT_EQ(prompt.right, list.right);
    EXPECT_EQ(list.bottom, listBefore.bottom);
    EXPECT_EQ(prompt.bottom - prompt.top, panel->emojiDownloadArea->GetFixedHeight());

    // Shown already: a later check leaves it as it is.
    panel->emojiDownloadState = L"kept";
    ViewSettled();
    EXPECT_EQ(panel->emojiDownloadState, Text(L"kept"));

    // The emoji set arriving (EmojiSetLoaded) hides it.
    CNotificationCenter::GetInstance().Send(NotifyCode::EmojiSetLoaded, 0, 0);
    EXPECT_FALSE(PromptShown());
}

// Cancel hides the prompt, and the conversation does not bring it back
// while it stays open; another conversation offers "do not remind me", and
// with that ticked the prompts stop.
TEST_F(EmojiPrompt, ItsDismissButtonHidesItAndRemembersTheTick) {
    const Text conversations[] = {Text(), Text(L"ben.ortiz@chat.kovrano.test")};
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        ASSERT_NE(Open(conversations[ticked ? 1 : 0]), nullptr);
        AddDanasMessage(L"emoji-thumbs", L"agreed \U0001F44D");
        auto* remember = dynamic_cast<DuiLib::COptionUI*>(panel->emojiNoRemindCheckBox);
        ASSERT_NE(remember, nullptr);
        if (!ticked) data->SetEmojiFlag(1);
        ViewSettled();
        ASSERT_TRUE(PromptShown());
        EXPECT_EQ(panel->emojiNoRemindArea->IsVisible(), ticked) << "offered after a first cancel";
        remember->Selected(ticked);
        Click(panel->cancelEmojiDownloadButton);
        EXPECT_FALSE(PromptShown());
        EXPECT_EQ(data->GetDownloadReminder(), ticked ? 0 : 1);
        EXPECT_EQ(data->GetEmojiFlag(), 0) << "the next prompt offers the tick";
        // The list's view changes with the prompt gone: it stays gone.
        ViewSettled();
        EXPECT_FALSE(PromptShown());
    }
    ASSERT_NE(Open(conversations[0]), nullptr);
    panel->emojiPromptCancelled = false;
    ViewSettled();
    EXPECT_FALSE(PromptShown()) << "ticked: no more prompts";
}

// "Don't remind me again" is a check box: its box is drawn to the left of
// its text (a square outline), not the words alone.
TEST_F(EmojiPrompt, DoNotRemindShowsItsBox) {
    ASSERT_NE(Open(), nullptr);
    AddDanasMessage(L"emoji-thumbs", L"agreed \U0001F44D");
    data->SetEmojiFlag(0);
    ViewSettled();
    ASSERT_TRUE(PromptShown());
    ASSERT_TRUE(panel->emojiNoRemindCheckBox->IsVisible());
    const RECT box = panel->emojiNoRemindCheckBox->GetPos();
    ASSERT_GE(box.bottom - box.top, 20);
    RECT client = {};
    ::GetClientRect(Main(), &client);
    const COLORREF background = RGB(0xF7, 0xF7, 0xFA);
    auto dark = [&](COLORREF c) {
        return GetRValue(c) < GetRValue(background) - 40 && GetGValue(c) < GetGValue(background) - 40;
    };
    int longestColumn = 0, longestRow = 0;
    HDC screen = ::GetDC(Main());
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    Pm()->PaintTo(dc, client);
    // The outline's left edge and top edge: long straight runs that no
    // glyph of the text has.
    for (int x = box.left; x < box.left + 4; ++x) {
        int run = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            run = dark(::GetPixel(dc, x, y)) ? run + 1 : 0;
            longestColumn = std::max(longestColumn, run);
        }
    }
    for (int y = box.top; y < box.top + 8; ++y) {
        int run = 0;
        for (int x = box.left; x < box.left + 20; ++x) {
            run = dark(::GetPixel(dc, x, y)) ? run + 1 : 0;
            longestRow = std::max(longestRow, run);
        }
    }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(Main(), screen);
    EXPECT_GE(longestColumn, 12);
    EXPECT_GE(longestRow, 12);
}

// "Download" fetches the package the messenger names and opens the emoji
// picker; with no package named, the emoji already there are loaded and the
// prompt stays.
TEST_F(EmojiPrompt, ItsDownloadButtonFetchesTheNamedPackageAndOpensThePicker) {
    ASSERT_NE(Open(), nullptr);
    AddDanasMessage(L"emoji-thumbs", L"agreed \U0001F44D");
    ViewSettled();
    ASSERT_TRUE(PromptShown());
    env.Log().Clear();
    Click(panel->emojiDownloadButton);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.StartWebDownload"));
    EXPECT_FALSE(helper->IsDownloading());
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(panel->GetInputBoxHelper().IsEmojiPickerShown());

    env.App().Messenger().chat.emojiVersionInfo = L"{\"emojione\":{\"version\":8}}";
    Click(panel->emojiDownloadButton);
    EXPECT_TRUE(env.Log().WasCalled("Messenger.StartWebDownload"));
    EXPECT_TRUE(helper->IsDownloading());
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(panel->GetInputBoxHelper().IsEmojiPickerShown());
    panel->GetInputBoxHelper().ShowEmojiPicker(false);
}

}  // namespace
