// A new chat cancelled with a real click on its own cancel button: the page
// drops the new-chat entry and closes the panel inside the panel's handler.
#include <gtest/gtest.h>

#include "ConversationWindowFixture.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatPageController.h"

namespace {

class NewChatCancel : public convtest::ConversationWindowTest {
protected:
    // The panel of the page's new chat, or null.
    CChatMsgPanel* NewChatPanel() {
        CChatPageController* page = GetChatPageController();
        ChatSessionEntry* entry = page ? page->FindSessionEntry(Text()) : nullptr;
        auto* controller = entry ? dynamic_cast<CChatMsgController*>(entry->controller) : nullptr;
        return controller ? controller->GetMessagePanel() : nullptr;
    }
};

TEST_F(NewChatCancel, ItsOwnCancelButtonClosesTheNewChat) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(GetChatUIManagerImpl()->ShowNewChat(1));
    panel = NewChatPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->cancelNewChatButton, nullptr);
    LayOut();
    ASSERT_NE(panel->newChatArea, nullptr);
    EXPECT_TRUE(panel->newChatArea->IsVisible()) << "a new chat shows its recipient row";
    const std::weak_ptr<int> alive = panel->GetLifeToken();
    CChatListController* list = GetChatPageController()->GetChatList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsNewChatEntryShown());

    // Dropping the entry opens the next row, and leaving an empty new chat
    // for it closes the new chat a second time, from inside the first.
    Click(panel->cancelNewChatButton);
    panel = nullptr;
    LayOut();
    EXPECT_TRUE(alive.expired()) << "the panel goes inside its own handler";
    EXPECT_EQ(NewChatPanel(), nullptr);
    EXPECT_FALSE(list->IsNewChatEntryShown());
    EXPECT_FALSE(GetChatUIManagerImpl()->GetCurrentSessionId().IsEmpty()) << "another conversation is shown";
}

}  // namespace
