// The page of a room system in the main window, opened from the chat page:
// Meet and Call by the host's meeting status and type, Meet as a real click
// (the room's details first, then the meeting with the session), and a
// message list that takes no messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "MainWindowFixture.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/CChatQumoRoomController.h"
#include "chat/page/CChatQumoRoomPanel.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/SessionUpdateKinds.h"
#include "notification/CNotificationCenter.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// The sample's room system (the buddy's room test).
const wchar_t kRoom[] = L"boardroom@chat.kovrano.test";

class RoomPage : public pagetest::SampleMainWindowTest {
protected:
    void SetUp() override {
        SampleMainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        page = GetChatPageController();
        ASSERT_NE(page, nullptr);
        host = dynamic_cast<CChatQumoRoomController*>(page->OpenSession(kRoom));
        ASSERT_NE(host, nullptr);
        drivenwnd::LayOut(Main(), Pm());
        panel = host->GetPanel();
        ASSERT_NE(panel, nullptr);
    }
    CChatPageController* page = nullptr;
    CChatQumoRoomController* host = nullptr;
    CChatQumoRoomPanel* panel = nullptr;
};

TEST_F(RoomPage, MeetFollowsTheMeetingStatusAndTypeAndCallIsNamed) {
    EXPECT_EQ(panel->GetId(), 10019);
    ASSERT_NE(panel->GetMeetButton(), nullptr);
    ASSERT_NE(panel->GetCallButton(), nullptr);
    EXPECT_EQ(Text(panel->GetCallButton()->GetText()), LoadResString(20103));
    struct Case {
        int status, type;
        bool enabled;
        Text text;
    };
    const Case cases[] = {
        {0, 0, true, LoadResString(20102)},
        {1, 0, false, LoadResString(20102)},
        {2, 0, true, LoadResString(6510)},
        {2, 16, false, LoadResString(6510)},  // a meeting of this type takes no room
        {-1, 0, false, L""},                  // unknown: the state stays, the text goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status * 100 + c.type);
        env.App().Script().meetingStatus = c.status;
        env.App().Script().meetingType = c.type;
        CNotificationCenter::GetInstance().Send(NotifyCode::MeetingStateChanged, 0, 0);
        EXPECT_TRUE(panel->GetMeetButton()->IsVisible());
        EXPECT_EQ(panel->GetMeetButton()->IsEnabled(), c.enabled);
        EXPECT_EQ(Text(panel->GetMeetButton()->GetText()), c.text);
    }
}

TEST_F(RoomPage, MeetIsARealClickThatRefreshesTheRoomThenMeetsWithTheSession) {
    env.App().Script().meetingStatus = 0;
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingStateChanged, 0, 0);
    ASSERT_TRUE(panel->GetMeetButton()->IsEnabled());
    drivenwnd::LayOut(Main(), Pm());
    env.Log().Clear();
    drivenwnd::Click(Main(), panel->GetMeetButton());
    EXPECT_EQ(env.Log().ArgsOf("Messenger.FetchBuddyData"), std::wstring(kRoom) + L",0");
    // Then the meeting-control manager meets with the session, which first
    // reads the host's meeting state.
    const int refreshed = env.Log().IndexOf("Messenger.FetchBuddyData");
    const int meeting = env.Log().IndexOf("MeetingControl.GetMeetingStatus");
    ASSERT_GE(refreshed, 0);
    EXPECT_GT(meeting, refreshed);
}

TEST_F(RoomPage, NobodyChatsWithARoomSoMessagesAreTakenAndDropped) {
    ChatMessageItem item;
    item.messageId = L"m1";
    item.sessionId = kRoom;
    EXPECT_EQ(host->AddMessage(item), 1);
    EXPECT_EQ(host->RemoveMessage(L"m1"), 0);  // no row to remove
    EXPECT_EQ(host->ClearMessages(), 1);
    EXPECT_EQ(host->IsAtBottom(), 1);  // an empty list is at its end
    // The page takes the session's own kinds of update once it has its view.
    EXPECT_EQ(host->OnSessionUpdated(SessionUpdate::PresenceChanged), 1);
    EXPECT_EQ(host->OnSessionUpdated(SessionUpdate::InfoChanged), 1);
    EXPECT_EQ(host->OnSessionUpdated(SessionUpdate::Reconnected), 0);
    // Deactivated at the end, reactivated: the buttons are checked again and
    // the activation time is stamped.
    host->OnDeactivate();
    host->OnActivate();
    EXPECT_GT(host->GetLastActivateTime(), 0);
    page->CloseSession(kRoom);
    EXPECT_EQ(page->FindControllerId(kRoom), 0);
}

}  // namespace
