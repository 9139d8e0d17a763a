// The emoji-download prompt in an open conversation: a message in view whose
// emoji could not be drawn brings it when the list's view settles, its two
// buttons clicked with the mouse, and the emoji set's arrival hiding it.
#include <gtest/gtest.h>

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

    data->SetDownloadReminder(1);
    ViewSettled();
    ASSERT_TRUE(PromptShown());
    EXPECT_EQ(panel->emojiDownloadState, Text(L"Dana Kim")) << "the sender of the message";
    EXPECT_EQ(Text(panel->emojiDownloadText->GetText()), LoadResString(10808));
    EXPECT_TRUE(panel->emojiDownloadButton->IsVisible());
    const RECT list = panel->GetMessageList()->GetPos(), prompt = panel->emojiDownloadArea->GetPos();
    EXPECT_EQ(prompt.top, list.top) << "over the top of the list";

    // Shown already: a later check leaves it as it is.
    panel->emojiDownloadState = L"kept";
    ViewSettled();
    EXPECT_EQ(panel->emojiDownloadState, Text(L"kept"));

    // The emoji set arriving (notification 236) hides it.
    CNotificationCenter::GetInstance().Send(236, 0, 0);
    EXPECT_FALSE(PromptShown());
}

// "Not now" hides the prompt; with "do not remind me" ticked the prompts stop.
TEST_F(EmojiPrompt, ItsDismissButtonHidesItAndRemembersTheTick) {
    ASSERT_NE(Open(), nullptr);
    AddDanasMessage(L"emoji-thumbs", L"agreed \U0001F44D");
    auto* remember = dynamic_cast<DuiLib::COptionUI*>(panel->emojiNoRemindCheckBox);
    ASSERT_NE(remember, nullptr);
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        data->SetEmojiFlag(1);
        ViewSettled();
        ASSERT_TRUE(PromptShown());
        remember->Selected(ticked);
        Click(panel->cancelEmojiDownloadButton);
        EXPECT_FALSE(PromptShown());
        EXPECT_EQ(data->GetDownloadReminder(), ticked ? 0 : 1);
        EXPECT_EQ(data->GetEmojiFlag(), 0) << "the next prompt offers the tick";
    }
    ViewSettled();
    EXPECT_FALSE(PromptShown()) << "ticked: no more prompts";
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
