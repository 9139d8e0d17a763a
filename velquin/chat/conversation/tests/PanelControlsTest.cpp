// The panel's controls in the real main window: found and set up once, the
// compose box bound to its input handler and controller, every delegate
// hooked once and removed again, and what the panel holds given back when it
// goes (the draft to the session, the controller's pointer cleared).
#include <gtest/gtest.h>

#include "ConversationWindowFixture.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "chat/services/tests/SampleIds.h"

namespace {

class PanelControls : public convtest::ConversationWindowTest {};

// Reaches the panel's construction-only operations.
struct PanelAccess : CChatMsgPanel {
    using CChatMsgPanel::HookControls;
    using CChatMsgPanel::UnhookControls;
};

// The delegate counts of a sample of the hooked sources, one of each kind.
std::vector<int> HookCounts(CChatMsgPanel* panel) {
    auto notify = [](DuiLib::CControlUI* c) { return c->DuiLib::CControlUI::OnNotify.GetCount(); };
    return {notify(panel->composeBox),
            notify(panel),
            notify(panel->meetButton),
            panel->sessionHeader->OnEvent.GetCount(),
            panel->GetMessageList()->OnSize.GetCount(),
            panel->actionBar->OnSize.GetCount(),
            panel->FindSubControl(L"btn_unread_msg_up")->OnEvent.GetCount()};
}

TEST_F(PanelControls, TheComposeBoxIsBoundAndTheControlsSetUp) {
    CChatMsgPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->composeBox, nullptr);
    ASSERT_NE(panel->inputHandler, nullptr);
    // An attached conversation composes no new chat: the composer is gone.
    EXPECT_EQ(panel->newChatArea, nullptr);
    EXPECT_EQ(panel->recipientBox, nullptr);
    EXPECT_EQ(panel->recipientSelectHandler, nullptr);
    EXPECT_EQ(panel->FindSubControl(L"win_new_chat_ui"), nullptr);
    const struct {
        DuiLib::CControlUI* control;
        int stringId;
    } texts[] = {{panel->screenshotButton, 10541}, {panel->uploadButton, 10543}, {panel->codeSnippetButton, 10902},
                 {panel->jumpToRecentButton, 20409}, {panel->jumpToLatestButton, 15308},
                 {panel->jumpToFirstUnreadButton, 15309},
                 {panel->startChatLabel, 15410}, {panel->emojiDownloadButton, 10805}};
    for (const auto& row : texts) {
        ASSERT_NE(row.control, nullptr) << row.stringId;
        EXPECT_EQ(Text(row.control->GetText().GetData()), LoadResString(row.stringId)) << row.stringId;
    }
    EXPECT_EQ(Text(panel->phoneButton->GetToolTip().GetData()), LoadResString(10760));
    EXPECT_GE(panel->minInputHeight, panel->wholeInput->GetFixedHeight());
    EXPECT_TRUE(panel->startChatArea->IsFloat());
    EXPECT_TRUE(panel->emojiDownloadText->GetEventMask() & 0x40000);
}

TEST_F(PanelControls, EveryHookIsHeldOnceAndUnhookedAgain) {
    CChatMsgPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    auto* access = static_cast<PanelAccess*>(panel);
    const std::vector<int> hooked = HookCounts(panel);
    access->HookControls();
    EXPECT_EQ(HookCounts(panel), hooked) << "hooking again adds nothing";
    access->UnhookControls();
    const std::vector<int> unhooked = HookCounts(panel);
    for (size_t i = 0; i < hooked.size(); ++i) EXPECT_EQ(unhooked[i], hooked[i] - 1) << "source " << i;
    access->HookControls();
    EXPECT_EQ(HookCounts(panel), hooked);
}

TEST_F(PanelControls, AGoingPanelLeavesItsDraftAndTheControllerForgetsIt) {
    CChatMsgPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    CChatMsgController* controller = panel->GetMsgController();
    ASSERT_NE(controller, nullptr);
    const Text id = panel->GetSessionId();
    panel->composeBox->SetText(L"  Draft words ");
    DuiLib::CContainerUI* parent = dynamic_cast<DuiLib::CContainerUI*>(panel->GetParent());
    ASSERT_NE(parent, nullptr);
    parent->Remove(panel);
    LayOut();
    EXPECT_EQ(controller->GetMessagePanel(), nullptr);
    IHostChatSession* session = GetHostMessenger()->FindSession(id);
    ASSERT_NE(session, nullptr);
    HostText draft;
    session->GetStoredDraft(draft);
    EXPECT_EQ(draft, Text(L"Draft words"));
}

// The header of a one-to-one conversation names an external peer as such:
// the peer's rows leave their badge off, a group's rows keep it.
TEST_F(PanelControls, OnlyAGroupsRowsShowTheExternalBadge) {
    for (const auto& row : {std::make_pair(sampleids::kEmil, false), std::make_pair(sampleids::kLaunch, true)}) {
        SCOPED_TRACE(std::string(row.second ? "group" : "one-to-one"));
        ASSERT_NE(Open(row.first), nullptr);
        ChatMessageItem record;
        record.sessionId = row.first;
        record.messageId = L"badge-1";
        record.senderJid = sampleids::kEmil;
        record.serverTime = _time64(nullptr) - 60;
        record.serverTimeMs = record.serverTime * 1000;
        record.body = L"From outside";
        ASSERT_TRUE(panel->InsertMessageItem(record));
        auto* item = dynamic_cast<DuiLib::CContainerUI*>(static_cast<DuiLib::CControlUI*>(panel->FindMessageItem(nullptr, L"badge-1")));
        ASSERT_NE(item, nullptr);
        // The badge is built the first time it shows: none is not shown.
        DuiLib::CControlUI* badge = item->FindSubControl(L"icon_external");
        EXPECT_EQ(badge && badge->IsVisible(), row.second);
    }
}

// DoInit's work is done once; an empty id changes nothing; an id that is
// neither a group nor a contact keeps the kind the panel had.
TEST_F(PanelControls, InitialisingAndAttachingAgainKeepWhatThePanelHas) {
    CChatMsgPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    const std::vector<int> hooked = HookCounts(panel);
    const int menuPanels = CChatMsgPanel::GetSharedMenuPanels();
    panel->DoInit();
    EXPECT_EQ(HookCounts(panel), hooked);
    EXPECT_EQ(CChatMsgPanel::GetSharedMenuPanels(), menuPanels);

    const Text group = panel->GetSessionId();
    ASSERT_EQ(panel->GetSessionKind(), 1);
    panel->AttachSession(Text());
    EXPECT_EQ(panel->GetSessionId(), group);
    const struct {
        const wchar_t* first;
        int kind;
    } rows[] = {{sampleids::kLaunch, 1}, {sampleids::kDana, 0}};
    for (const auto& row : rows) {
        panel->AttachSession(row.first);
        ASSERT_EQ(panel->GetSessionKind(), row.kind);
        panel->AttachSession(L"nobody@nowhere.test");
        EXPECT_EQ(panel->GetSessionKind(), row.kind) << row.kind;
        EXPECT_EQ(panel->GetSessionId(), Text(L"nobody@nowhere.test"));
    }
}

}  // namespace
