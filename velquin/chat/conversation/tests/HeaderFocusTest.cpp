// The dock button beside the header's focused item in the real main window:
// the session name sits in a row of its own beside the options bar and
// still counts as one of the bar's items.
#include <gtest/gtest.h>

#include "ConversationWindowFixture.h"

namespace {

class HeaderFocus : public convtest::ConversationWindowTest {};

TEST_F(HeaderFocus, TheNameButtonTakingTheFocusShowsTheDockButton) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(panel->sessionNameButton && panel->dockButton && panel->composeBox);
    panel->sessionNameButton->SetEnabled(true);
    panel->dockButton->SetVisible(false);
    LayOut();

    // Another control taking the focus leaves the dock button alone.
    panel->GetMessageList()->SetFocus();
    panel->composeBox->SetFocus();
    LayOut();
    EXPECT_FALSE(panel->dockButton->IsVisible());

    panel->sessionNameButton->SetFocus();
    LayOut();
    ASSERT_TRUE(panel->sessionNameButton->IsFocused());
    EXPECT_TRUE(panel->dockButton->IsVisible());
}

}  // namespace
