// What the controller drives with no part of its own, in the real main
// window: the list's rectangle, the emoji prompt hidden, the compose
// box's controller taking mention choices, and the compose box switched off.
#include <gtest/gtest.h>

#include "ConversationWindowFixture.h"
#include "list/CListUIEx.h"

namespace {

class PanelNotices : public convtest::ConversationWindowTest {};

TEST_F(PanelNotices, TheControllersSmallRequestsReachTheControls) {
    ASSERT_NE(Open(), nullptr);
    RECT rect = {0, 0, 0, 0};
    ASSERT_TRUE(panel->GetMessageListRect(rect));
    const RECT list = panel->GetMessageList()->GetPos();
    EXPECT_TRUE(EqualRect(&rect, &list));
    EXPECT_EQ(panel->GetInputBoxSink(), static_cast<IAtListWndSink*>(&panel->GetInputBoxHelper()));

    // The emoji set has loaded: the download prompt goes, the strip stays
    // until its own timer.
    panel->chatNotificationArea->SetVisible(true);
    panel->emojiDownloadArea->SetVisible(true);
    panel->HideTransientNotice();
    EXPECT_FALSE(panel->emojiDownloadArea->IsVisible());
    EXPECT_TRUE(panel->chatNotificationArea->IsVisible());

    panel->SetComposeEnabled(false);
    EXPECT_FALSE(panel->composeBox->IsEnabled());
    panel->SetComposeEnabled(true);
    EXPECT_TRUE(panel->composeBox->IsEnabled());
}

}  // namespace
