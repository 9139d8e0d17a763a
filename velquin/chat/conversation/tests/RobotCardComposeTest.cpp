// A robot card's copyMsg action in the open conversation: the compose box
// takes the text and the next send from the box goes to the robot as a
// command (send mode 2), even for a text that is no slash command.
#include <gtest/gtest.h>

#include "BoundComposeFixture.h"
#include "chat/messages/robot/CRobotMsgItemUI.h"
#include "chat/messages/robot/CRobotMsgSubItem.h"

namespace {

class RobotCardCompose : public convtest::BoundComposeTest {};

TEST_F(RobotCardCompose, CopyMsgTwoSendsTheNextTextAsACommand) {
    ASSERT_TRUE(ListUntil(L"r-poll"));
    auto* row = dynamic_cast<CRobotMsgItemUI*>(static_cast<DuiLib::CControlUI*>(panel->FindMessageItem(nullptr, L"r-poll")));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetCard(), nullptr);
    row->GetCard()->ExecuteAction(L"copyMsg(2, 'close the poll')");
    drivenwnd::PumpFor(50);
    EXPECT_EQ(BoxText(), Text(L"close the poll"));
    env.Log().Clear();
    panel->SendComposedMessage();
    // Which robot a command of no robot's command word goes to is the
    // panel's matter; here it is sent as a command, not as a text.
    EXPECT_EQ(env.Log().ArgsOf("Session.SendCommand").rfind(std::wstring(row->GetSessionId().c_str()) +
                                                             L",close the poll,", 0),
              0u);
    EXPECT_TRUE(Sends().empty());

    // The mode holds for one send: the next text goes as the user's own.
    env.Log().Clear();
    panel->composeBox->SetText(L"thanks");
    panel->SendComposedMessage();
    EXPECT_FALSE(env.Log().WasCalled("Session.SendCommand"));
    ASSERT_EQ(Sends().size(), 1u);
    EXPECT_NE(Sends()[0].find(L"body=\"thanks\""), std::wstring::npos) << Sends()[0];
}

}  // namespace
