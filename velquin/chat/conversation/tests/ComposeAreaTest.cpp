// The conversation's compose area in the real main window: its visibility
// values, its height between the smallest and the box's largest, the
// mention-everyone confirmation and screenshots placed in the box.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ConversationWindowFixture.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "controls/CBuddySelectBoxUI.h"
#include "container/CHVWndContainer.h"

namespace {

class ComposeArea : public convtest::ConversationWindowTest {
protected:
    void SetUp() override {
        convtest::ConversationWindowTest::SetUp();
        ASSERT_NE(Open(), nullptr);
        // The panel finds its controls by name; fields it has not found yet
        // are looked up the same way here.
        Bind(panel->wholeInput, L"chat_msg_panel_whole_input");
        Bind(panel->inputArea, L"chat_msg_panel_input_area");
        Bind(panel->actionBar, L"chat_msg_panel_action_bar");
        Bind(panel->composeBox, L"chat_msg_panel_input");
        Bind(panel->fakeInput, L"fake_edit_input");
        ASSERT_TRUE(panel->wholeInput && panel->inputArea && panel->actionBar && panel->composeBox);
        if (!panel->inputHandler) {
            ownHandler = std::make_unique<CSessionEditInputHandler>(&panel->GetInputBoxHelper(), panel->composeBox,
                                                                    nullptr);
            ownHandler->AttachEdit(panel->composeBox);
            panel->inputHandler = ownHandler.get();
        }
    }
    void TearDown() override {
        if (ownHandler) {
            ownHandler->DetachEdit();
            panel->inputHandler = nullptr;
            ownHandler.reset();
        }
        convtest::ConversationWindowTest::TearDown();
    }
    template <class T>
    void Bind(T*& field, const wchar_t* name) {
        if (!field) field = dynamic_cast<T*>(panel->FindSubControl(name));
    }
    // The open group holds `count` members.
    void SetMemberCount(size_t count) {
        for (ns_qumo_messager::qGroupInfo& group : env.App().MutableData().groups) {
            if (group.id != panel->GetSessionId()) continue;
            group.members.clear();
            for (size_t i = 0; i < count; ++i) group.members.push_back(Text((L"m" + std::to_wstring(i) + L"@x").c_str()));
        }
    }
    static HBITMAP SmallBitmap() {
        HDC screen = ::GetDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 8, 8);
        ::ReleaseDC(nullptr, screen);
        return bitmap;
    }

    std::unique_ptr<CSessionEditInputHandler> ownHandler;
};

TEST_F(ComposeArea, OnlyEveryMayTypeBitShowsTheComposeArea) {
    const std::pair<int, bool> layouts[] = {{14, false}, {7, false}, {0, false}, {15, true}};
    for (const auto& c : layouts) {
        panel->inputLayoutValue = c.first;
        panel->ApplyComposeVisibility();
        EXPECT_EQ(c.second, panel->wholeInput->IsVisible()) << c.first;
    }
    const std::pair<int, bool> fakes[] = {{0, false}, {4, true}, {1, true}, {0, false}};
    for (const auto& c : fakes) {
        panel->fakeInputValue = c.first;
        panel->ApplyFakeInputVisibility();
        EXPECT_EQ(c.second, panel->fakeInput->IsVisible()) << c.first;
    }
}

TEST_F(ComposeArea, TheInputAreaGrowsWithItsTextBetweenItsLimits) {
    DuiLib::CRichEditUI* box = panel->composeBox;
    panel->minInputHeight = 104;
    box->SetText(L"short");
    panel->ResizeInputArea();
    EXPECT_EQ(104, panel->wholeInput->GetFixedHeight());
    std::wstring lines;
    for (int i = 0; i < 40; ++i) lines += L"line " + std::to_wstring(i) + L"\r";
    box->SetText(lines.c_str());
    LayOut();
    panel->ResizeInputArea();
    EXPECT_EQ(box->GetMaxHeight(true), panel->wholeInput->GetFixedHeight(true));
    // A larger smallest height wins over a short text.
    box->SetText(L"");
    panel->minInputHeight = 150;
    panel->ResizeInputArea();
    EXPECT_EQ(150, panel->wholeInput->GetFixedHeight());
    EXPECT_TRUE(panel->OnInputAreaSize(nullptr));
}

TEST_F(ComposeArea, MentioningEveryoneAsksOnlyAbove999Members) {
    panel->composeBox->SetFocus();
    panel->inputHandler->InsertMention(L"all", L"all", 2);
    std::vector<ComposeMention> mentions;
    panel->inputHandler->GetMentions(mentions);
    ASSERT_EQ(1u, mentions.size());
    ASSERT_EQ(2, mentions[0].type);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    SetMemberCount(999);
    EXPECT_FALSE(panel->ConfirmMentionAll());
    EXPECT_EQ(nullptr, container.GetSimpleDialog());
    SetMemberCount(1000);
    EXPECT_TRUE(panel->ConfirmMentionAll());
    EXPECT_NE(nullptr, container.GetSimpleDialog());
    // A person's mention never asks.
    panel->inputHandler->ClearMentions();
    EXPECT_FALSE(panel->ConfirmMentionAll());
}

TEST_F(ComposeArea, EachPlacedScreenshotTakesTheNextId) {
    HBITMAP bitmap = SmallBitmap();
    ASSERT_NE(bitmap, nullptr);
    ::ShowWindow(Main(), SW_SHOWNOACTIVATE);
    LayOut();
    EXPECT_EQ(0, panel->CountComposeObjects());
    // Placing a screenshot gives the box the focus, wherever it was.
    panel->GetMessageList()->SetFocus();
    ASSERT_FALSE(panel->composeBox->IsFocused());
    panel->PlaceCapturedImage(bitmap, L"C:\\shots\\a.png");
    panel->PlaceCapturedImage(bitmap, L"C:\\shots\\b.png");
    EXPECT_EQ(1002, panel->pastedImageCounter);
    EXPECT_EQ(Text(L"C:\\shots\\b.png"), panel->pastedImageMap[1001]);
    EXPECT_EQ(2, panel->CountComposeObjects());
    EXPECT_TRUE(panel->composeBox->IsFocused());
    // A picture the box cannot take keeps the counter.
    HBITMAP gone = SmallBitmap();
    ::DeleteObject(gone);
    panel->PlaceCapturedImage(gone, L"C:\\shots\\c.png");
    EXPECT_EQ(1002, panel->pastedImageCounter);
    // A thread's screenshot does not go to the compose box.
    panel->captureText = L"thread-root";
    panel->PlaceCapturedImage(bitmap, L"C:\\shots\\d.png");
    EXPECT_EQ(2, panel->CountComposeObjects());
    panel->captureText = L"";
    // A minimised window drops it: the panel did not minimise it itself.
    ::ShowWindow(Main(), SW_MINIMIZE);
    panel->PlaceCapturedImage(bitmap, L"C:\\shots\\e.png");
    EXPECT_EQ(2, panel->CountComposeObjects());
    ::ShowWindow(Main(), SW_RESTORE);
    ::DeleteObject(bitmap);
}

TEST_F(ComposeArea, ContentCountsTextAndRecipients) {
    // An attached conversation has no recipient box: only a new chat's
    // composer counts.
    CChatMsgPanel* attached = panel;
    ASSERT_NE(OpenComposingPanel(), nullptr);
    CChatMsgPanel* composing = panel;
    panel = attached;  // the fixture's own handler goes with the attached panel
    ASSERT_NE(composing->recipientBox, nullptr);
    ASSERT_NE(composing->composeBox, nullptr);
    composing->composeBox->SetText(L"");
    EXPECT_FALSE(composing->HasComposeContent());
    composing->composeBox->SetText(L"draft");
    EXPECT_TRUE(composing->HasComposeContent());
    composing->composeBox->SetText(L"");
    std::vector<Text> ids = {L"kept"};
    composing->GetComposerContacts(ids);
    EXPECT_EQ(1u, ids.size());  // no recipient yet, and nothing cleared
    ASSERT_TRUE(composing->recipientBox->AddLayoutElement(L"dana@kovrano.test", L"Dana Kim", BuilderCallback(), Pm()));
    EXPECT_TRUE(composing->HasComposeContent());
    composing->GetComposerContacts(ids);
    EXPECT_EQ(ids, (std::vector<Text>{L"kept", L"dana@kovrano.test"}));  // appended after what was there
}

}  // namespace

namespace {

TEST_F(ComposeArea, TheGreetingIsSentAndListed) {
    const int rows = convtest::MessageRowCount(panel);
    panel->SendWave();
    const std::vector<std::wstring> sends = Sends();
    ASSERT_EQ(1u, sends.size());
    EXPECT_NE(std::wstring::npos, sends[0].find(L"Say hello")) << sends[0];
    EXPECT_EQ(rows + 1, convtest::MessageRowCount(panel));
}

TEST_F(ComposeArea, TheTypingNoticeTimerRunsOnlyWhileOn) {
    panel->SetTypingNotifyTimer(true);
    const UINT_PTR first = panel->typingNotifyTimer;
    EXPECT_NE(0u, first);
    panel->SetTypingNotifyTimer(true);  // restarted, not doubled
    const auto running = timers.RunningIds();
    EXPECT_EQ(1, std::count(running.begin(), running.end(), panel->typingNotifyTimer));
    EXPECT_EQ(0, std::count(running.begin(), running.end(), first == panel->typingNotifyTimer ? 0 : first));
    panel->SetTypingNotifyTimer(false);
    EXPECT_EQ(0u, panel->typingNotifyTimer);
}

}  // namespace
