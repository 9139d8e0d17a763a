// The panel's notifications, control events and timers in the real main
// window: which sender may ask for what, a new chat cancelled from its own
// button (the panel goes inside the handler), the toolbar's compacting, and
// timers of a closed conversation.
#include <gtest/gtest.h>

#include "ConversationWindowFixture.h"
#include "chat/page/CChatPageController.h"
#include "chat/services/CChatSessionService.h"
#include "registry/PTUIAccessors.h"
#include "controls/CBuddySelectBoxUI.h"
#include "list/CListUIEx.h"
#include "notification/ThreadTimers.h"
#include "strings/ResourceStrings.h"

namespace {

class PanelEvents : public convtest::ConversationWindowTest {
protected:
    // A notification as DuiLib delivers it to the sender's listeners.
    bool Notify(DuiLib::CControlUI* sender, const wchar_t* type, WPARAM wParam = 0, LPARAM lParam = 0) {
        DuiLib::TNotifyUI msg;
        msg.sType = type;
        msg.pSender = sender;
        msg.wParam = wParam;
        msg.lParam = lParam;
        return panel->OnNotify(&msg);
    }
    // The action bar laid out at `width` pixels (its size handler runs).
    void SizeActionBar(int width) {
        RECT pos = panel->actionBar->GetPos();
        pos.right = pos.left + width;
        panel->actionBar->SetPos(pos);
    }
};

TEST_F(PanelEvents, OnlyThePanelsOwnAsyncRequestsReachTheController) {
    ASSERT_NE(Open(), nullptr);
    panel->typingStateType = 1;
    // From a control: a stranger's request is dropped.
    EXPECT_TRUE(Notify(panel->composeBox, L"asyncop_userinputchanage", 3));
    EXPECT_EQ(panel->typingStateType, 1);
    EXPECT_TRUE(Notify(panel, L"asyncop_userinputchanage", 3));
    EXPECT_EQ(panel->typingStateType, 3);
}

TEST_F(PanelEvents, ReturnInTheRecipientEditMovesOnOnlyWithARecipient) {
    ASSERT_NE(OpenComposingPanel(), nullptr);
    ASSERT_NE(panel->recipientBox, nullptr);
    DuiLib::CRichEditUI* edit = panel->recipientBox->GetInput();
    ASSERT_NE(edit, nullptr);
    panel->recipientBox->SetVisible(true);
    panel->newChatArea->SetVisible(true);
    LayOut();
    edit->SetFocus();
    Notify(edit, L"return");
    EXPECT_FALSE(panel->composeBox->IsFocused()) << "no recipient yet";
    ASSERT_TRUE(panel->recipientBox->AddLayoutElement(L"dana@kovrano.test", L"Dana Kim",
                                                        BuilderCallback(), Pm()));
    Notify(edit, L"return");
    EXPECT_TRUE(panel->composeBox->IsFocused());
}

TEST_F(PanelEvents, CancellingANewChatStopsTheDispatch) {
    ASSERT_NE(OpenComposingPanel(), nullptr);
    ASSERT_NE(panel->cancelNewChatButton, nullptr);
    // No new chat is open: nothing to close, the dispatch stops all the same
    // and the sender is taken.
    DuiLib::TNotifyUI msg;
    msg.sType = DUI_MSGTYPE_CLICK;
    msg.pSender = panel->cancelNewChatButton;
    EXPECT_FALSE(panel->OnNotify(&msg));
    EXPECT_EQ(msg.pSender, nullptr);
}

TEST_F(PanelEvents, TheToolbarCompactsBelowItsButtonsAndComesBackAtTheRecordedWidth) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(panel->actionBar, nullptr);
    // All five buttons count, whatever the account shows.
    for (DuiLib::CControlUI* button : {panel->screenshotButton, panel->screenshotOptionButton, panel->uploadButton,
                                       panel->codeSnippetButton, panel->emojiButton})
        button->SetVisible(true);
    LayOut();
    SizeActionBar(0);
    EXPECT_EQ(panel->actionBarValue, 0) << "a bar of no width is not laid out yet";
    SizeActionBar(60);
    const int recorded = panel->actionBarValue;
    ASSERT_GT(recorded, 60);
    EXPECT_EQ(Text(panel->uploadButton->GetText().GetData()), Text());
    EXPECT_EQ(Text(panel->uploadButton->GetToolTip().GetData()), LoadResString(10543));
    EXPECT_EQ(panel->uploadButton->GetFixedWidth(), 24);
    SizeActionBar(recorded - 1);
    EXPECT_EQ(panel->actionBarValue, recorded) << "still too narrow";
    EXPECT_EQ(Text(panel->uploadButton->GetText().GetData()), Text());
    SizeActionBar(recorded);
    EXPECT_EQ(panel->actionBarValue, 0);
    EXPECT_EQ(Text(panel->uploadButton->GetText().GetData()), LoadResString(10543));
    EXPECT_EQ(Text(panel->uploadButton->GetToolTip().GetData()), Text());
}

TEST_F(PanelEvents, AClosedConversationLeavesNoTimerRunning) {
    ASSERT_NE(Open(), nullptr);
    const size_t before = timers.RunningCount();
    SetTimerOn(panel->jumpTimers[0], 600, panel);
    SetTimerOn(panel->typingNotifyTimer, 5000, panel);
    SetTimerOn(panel->upTextTimer, 200, panel);
    ASSERT_EQ(timers.RunningCount(), before + 3);
    // A tick the panel does not own changes nothing.
    panel->OnTimer(nullptr, 0, 0x7fff, 0);
    auto* parent = dynamic_cast<DuiLib::CContainerUI*>(panel->GetParent());
    ASSERT_NE(parent, nullptr);
    parent->Remove(panel);
    panel = nullptr;
    LayOut();
    EXPECT_LE(timers.RunningCount(), before);
    FireThreadTimers();
}

// The typing line names the peer, or "Me" where the user types on another
// device; other states hide it.
TEST_F(PanelEvents, TheTypingLineNamesWhoIsTyping) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(panel->typingLabel, nullptr);
    panel->AttachSession(L"dana.kim@chat.kovrano.test");
    Text rest;
    rest.Format(LoadResString(4021).c_str(), L"");
    EXPECT_EQ(panel->SetTypingState(3), 1);
    EXPECT_TRUE(panel->typingLabel->IsVisible());
    EXPECT_EQ(Text(panel->typingLabel->GetText().GetData()), Text(L"Dana Kim"));
    EXPECT_EQ(Text(panel->typingLabel2->GetText().GetData()), rest);
    for (int state : {0, 4}) {
        panel->SetTypingState(3);
        EXPECT_EQ(panel->SetTypingState(state), 1);
        EXPECT_FALSE(panel->typingLabel->IsVisible()) << state;
        EXPECT_FALSE(panel->typingLabel2->IsVisible()) << state;
    }
    Text me;
    GetChatSessionService()->GetMyJid(me);
    panel->AttachSession(me);
    panel->SetTypingState(3);
    EXPECT_EQ(Text(panel->typingLabel->GetText().GetData()), LoadResString(4024));
}

// The dock button shows while the pointer is anywhere over the header, its
// name, buttons and the dock button itself included, and hides once it
// leaves; the name lights up while the pointer is on it when the user may
// edit the channel.
TEST_F(PanelEvents, TheDockButtonShowsWhileThePointerIsOverTheHeader) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(panel->dockButton, nullptr);
    auto moveTo = [this](DuiLib::CControlUI* control) {
        LayOut();
        const RECT r = control->GetPos();
        ::SendMessageW(Main(), WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    };
    moveTo(panel->GetMessageList());
    panel->dockButton->SetVisible(false);
    moveTo(panel->sessionNameButton);
    EXPECT_TRUE(panel->dockButton->IsVisible());
    EXPECT_EQ(panel->sessionNameButton->GetBkColor(), panel->CanEditChannel() ? 0xFFF2F2F7 : 0u);
    for (DuiLib::CControlUI* over : {panel->infoButton, panel->dockButton, static_cast<DuiLib::CControlUI*>(panel->starCheckBox)}) {
        moveTo(over);
        EXPECT_TRUE(panel->dockButton->IsVisible()) << Text(over->GetName().GetData()).c_str();
        EXPECT_EQ(panel->sessionNameButton->GetBkColor(), 0u);
    }
    moveTo(panel->GetMessageList());
    EXPECT_FALSE(panel->dockButton->IsVisible());
}

// A name typed into the recipient box and left unpicked is marked red and
// keeps the toolbar off, even beside a chosen recipient; emptied, it is not.
TEST_F(PanelEvents, AnUnpickedRecipientNameKeepsTheToolbarOff) {
    ASSERT_NE(OpenComposingPanel(), nullptr);
    ASSERT_NE(panel->recipientBox, nullptr);
    DuiLib::CRichEditUI* edit = panel->recipientBox->GetInput();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(panel->recipientBox->AddLayoutElement(L"dana@kovrano.test", L"Dana Kim", BuilderCallback(), Pm()));
    panel->UpdateActionBarButtons();
    EXPECT_TRUE(panel->uploadButton->IsEnabled());
    edit->SetText(L"nobody here");
    Notify(edit, DUI_MSGTYPE_KILLFOCUS);
    EXPECT_EQ(edit->GetTextColor(), 0xFFFF0000u);
    EXPECT_FALSE(panel->uploadButton->IsEnabled());
    EXPECT_FALSE(panel->emojiButton->IsEnabled());
    edit->SetText(L"");
    Notify(edit, DUI_MSGTYPE_KILLFOCUS);
    EXPECT_TRUE(panel->uploadButton->IsEnabled());
}

}  // namespace
