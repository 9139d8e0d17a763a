// Editing a sent message in place inside a real conversation panel, begun
// from the message menu as the user begins it: the panel's window filter
// leaves the editor its own copy key where copying from the list is off,
// and a cancel gives the compose box the keyboard back.
#include <gtest/gtest.h>

#include <string>

#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/MessageMenuRules.h"
#include "chat/messages/renderers/CTextMsgItemEditUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/tests/ConversationPanelFixture.h"
#include "chat/services/CChatSessionService.h"
#include "menu/CDrawMenu.h"

namespace {

class ConversationEdit : public chattest::ConversationPanelFixture {
protected:
    void SetUp() override {
        ConversationPanelFixture::SetUp();
        if (HasFatalFailure()) return;
        for (const wchar_t* id : {L"own-1", L"own-2"}) {
            ns_qumo_messager::qMessageInfo m;
            m.id = id;
            m.altId = Text(id) + L"-alt";
            m.sessionId = chatui::kLaunch;
            m.senderJid = chatui::kAda;
            m.body = L"my own words";
            m.time = Now() - 600;
            m.state = 2;
            M().AddIncomingMessage(m);
        }
        OpenPanel({L"n-3", L"own-1", L"own-2"});
    }
    void TearDown() override {
        CtrlHeld(false);
        ConversationPanelFixture::TearDown();
    }
    CTextMsgItemUI* Row(const wchar_t* id) {
        return dynamic_cast<CTextMsgItemUI*>(static_cast<CMessageItemBase*>(panel->FindMessageItem(nullptr, id)));
    }
    // The message menu's "Edit" on the row, as a click on it runs it.
    CTextMsgItemEditUI* EditFromMenu(CTextMsgItemUI* row) {
        if (!row) return nullptr;
        CChatMessageListHelper& helper = panel->GetListHelper();
        CDrawMenu hidden;
        const bool built = helper.BuildMessageMenu(chatui::kLaunch, row->GetMessageId(), &hidden, row->GetItemKind(),
                                                   row, Text(), 0, false, 0);
        const bool offered = built && hidden.FindItem(kMenuEditText);
        hidden.Destroy();
        if (!offered) return nullptr;
        helper.OnMenuCommand(kMenuEditText);
        Settle();
        return row->GetInlineEditor();
    }
    static void CtrlHeld(bool held) {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = held ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    // Whether the panel's window filter takes Ctrl+C away from the focus.
    bool CopyKeySwallowed() {
        CtrlHeld(true);
        bool handled = false;
        panel->MessageHandler(WM_KEYDOWN, 'C', 0, handled);
        CtrlHeld(false);
        return handled;
    }
};

}  // namespace

// Copying from the list is off: Ctrl+C is still the editor's own while its
// input has the keyboard, as it is the compose box's; elsewhere in the list
// the filter keeps taking it, also once the edited row has gone.
TEST_F(ConversationEdit, TheEditorKeepsItsCopyKeyWhereCopyingFromTheListIsOff) {
    M().chat.features[4] = 0;
    CTextMsgItemUI* row = Row(L"own-1");
    CTextMsgItemEditUI* editor = EditFromMenu(row);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(row->IsInlineEditorFocused());
    EXPECT_FALSE(CopyKeySwallowed());
    // The editor's buttons are not its input.
    editor->GetSaveButton()->SetFocus();
    EXPECT_TRUE(CopyKeySwallowed());
    editor->GetInput()->SetFocus();
    EXPECT_FALSE(CopyKeySwallowed());
    panel->GetMessageList()->SetFocus();
    EXPECT_TRUE(CopyKeySwallowed());

    // A row that goes while it is edited is not asked afterwards.
    editor->GetInput()->SetFocus();
    ASSERT_TRUE(panel->RemoveMessage(L"own-1"));
    Settle();
    panel->GetMessageList()->SetFocus();
    EXPECT_TRUE(CopyKeySwallowed());
    // With copying on the filter never takes it.
    M().chat.features[4] = 1;
    EXPECT_FALSE(CopyKeySwallowed());
}

// Cancel (a real click) puts the bubble back and, a moment later, the
// keyboard in the compose box.
TEST_F(ConversationEdit, CancelGivesTheComposeBoxTheKeyboardBack) {
    CTextMsgItemUI* row = Row(L"own-2");
    CTextMsgItemEditUI* editor = EditFromMenu(row);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(panel->composeBox, nullptr);
    ASSERT_FALSE(panel->IsComposeBoxFocused());
    panel->GetMessageList()->EnsureItemVisible(editor->GetCancelButton());
    Settle();
    const RECT at = editor->GetCancelButton()->GetPos();
    host->Click(POINT{(at.left + at.right) / 2, (at.top + at.bottom) / 2});
    EXPECT_FALSE(row->IsEditing());
    EXPECT_FALSE(panel->IsComposeBoxFocused()) << "not at once";
    EXPECT_TRUE(vqtest::PumpUntil([this] { return panel->IsComposeBoxFocused(); }));
}
