// The page of a room system opened from its row in the chat list, in the
// main window: Meet and Call by the host's meeting status and type and the
// start-with-video option, the one context menu all room pages share, and
// the page's message list, which rows only leave: selection, Ctrl+A and
// Ctrl+C, Up and Down from the load-more row, and its end position kept
// across a switch to another conversation.
#include "contacts/BuddyActionStates.h"
#include "SpecialPageFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/CLinkActionItem.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/renderers/CIncomingCallMsgItemUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/page/CChatQumoRoomController.h"
#include "chat/page/CChatQumoRoomPanel.h"
#include "chat/page/ChatListKinds.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/IPTUIChatManager.h"
#include "controls/CNewAvatarUI.h"
#include "menu/CSafeDrawMenu.h"
#include "menus/CMeetingOptionDataModel.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "toolkit/tests/ToolkitTestSupport.h"

namespace {

using namespace pagetest;

// The sample's room system in the chat list (the session service's room
// test), and a conversation to switch to.
const wchar_t kRoom[] = L"boardroom@chat.kovrano.test";
const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";

class RoomPageFromList : public SpecialPage {
protected:
    CChatQumoRoomController* Open() {
        return OpenFromList<CChatQumoRoomController>(kChatListRoomSystem, 10019);
    }
    // Opens a session as a user's choice does (the current one is left).
    void Switch(const wchar_t* id) {
        ASSERT_NE(GetChatUIManager()->OpenSession(id, 1), nullptr);
        LayOut();
    }
    // A text message of the room, `minutes` old.
    ChatMessageItem Record(const wchar_t* id, const wchar_t* body, int64_t minutes) {
        ChatMessageItem record;
        record.sessionId = kRoom;
        record.messageId = id;
        record.body = body;
        record.senderJid = kRoom;
        record.serverTime = Cmm::Time::Now().ToTimeT() - minutes * 60;
        record.serverTimeMs = record.serverTime * 1000;
        return record;
    }
    // Rows reach the room list only through the page's item builder.
    CMessageItemBase* AddRow(CChatQumoRoomPanel* panel, const ChatMessageItem& record) {
        return panel->GetItemBuilder()->AddMessage(record, panel->GetList(), false);
    }
    static std::string Fore(LPCTSTR image) { return N(Text(image)); }
};

TEST_F(RoomPageFromList, OpenedFromTheListItOffersMeetAndCallByTheMeetingState) {
    CChatQumoRoomController* room = Open();
    ASSERT_NE(room, nullptr);
    CChatQumoRoomPanel* panel = room->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(room->GetSessionId(), Text(kRoom));
    EXPECT_EQ(GetChatUIManager()->GetCurrentSessionId(), Text(kRoom));
    EXPECT_TRUE(panel->IsVisible());
    DuiLib::CButtonUI* meet = panel->GetMeetButton();
    DuiLib::CButtonUI* call = panel->GetCallButton();
    ASSERT_NE(meet, nullptr);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(Text(meet->GetText()), LoadResString(20102));
    EXPECT_EQ(Text(call->GetText()), LoadResString(20103));

    CMeetingOptionDataModel* options = GetDataModel3();
    ASSERT_NE(options, nullptr);
    const std::string video = "res='ICON_MEET_LIGHT.SVG' restype='QPIMGRES' dest='15,10,27,22' "
                              "highcontrast_coloradaptive='true'";
    const std::string videoOff = "res='ICON_MEET_WITHOUT_VIDEO_LIGHT.SVG' restype='QPIMGRES' dest='15,10,27,22' "
                                 "highcontrast_coloradaptive='true'";
    struct Case {
        int status, type, withVideo;
        bool enabled;
        int text;
        const std::string* image;
        const char* disabledImage;
    };
    const Case cases[] = {
        {0, 0, 1, true, 20102, &video, "ICON_MEET_SELECTED_DISABLED.SVG"},
        {1, 0, 1, false, 20102, &video, "ICON_MEET_SELECTED_DISABLED.SVG"},
        {2, 0, 0, true, 6510, &videoOff, "ICON_MEET_WITHOUT_VIDEO_SELECTED_DISABLED.SVG"},
        {2, 16, 0, false, 6510, &videoOff, "ICON_MEET_WITHOUT_VIDEO_SELECTED_DISABLED.SVG"},  // takes no room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status * 100 + c.type);
        options->SetStartWithVideo(c.withVideo);
        env.App().Script().meetingStatus = c.status;
        env.App().Script().meetingType = c.type;
        CNotificationCenter::GetInstance().Send(NotifyCode::MeetingStateChanged, 0, 0);
        EXPECT_TRUE(meet->IsVisible());
        EXPECT_EQ(meet->IsEnabled(), c.enabled);
        EXPECT_EQ(Text(meet->GetText()), LoadResString(c.text));
        EXPECT_EQ(Fore(meet->GetHotForeImage()), *c.image);
        EXPECT_EQ(Fore(meet->GetPushedForeImage()), *c.image);
        EXPECT_NE(Fore(meet->GetDisabledForeImage()).find(c.disabledImage), std::string::npos);
        // Call is the phone action's, whatever the meeting does.
        bool callVisible = false, callEnabled = false;
        ASSERT_TRUE(GetBuddyPhoneActionState(callVisible, callEnabled, kRoom));
        EXPECT_EQ(call->IsVisible(), callVisible);
        EXPECT_EQ(call->IsEnabled(), callEnabled);
    }
    // A state the page does not know leaves Meet as it was, without text;
    // the room's details and the options apply the meet action's rule.
    env.App().Script().meetingStatus = 7;
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingStateChanged, 0, 0);
    EXPECT_FALSE(meet->IsEnabled());
    env.App().MeetingInterface().meetingState = 1;
    for (NotifyCode code : {NotifyCode::BuddyDetailsChanged,
                            NotifyCode::MeetingOptionChanged}) CNotificationCenter::GetInstance().Send(code, 0, 0);
    bool meetVisible = false, meetEnabled = true;
    ASSERT_TRUE(GetBuddyMeetActionState(meetVisible, meetEnabled, kRoom));
    EXPECT_EQ(meet->IsVisible(), meetVisible);
    EXPECT_EQ(meet->IsEnabled(), meetEnabled);
    env.App().MeetingInterface().meetingState = 0;
    EXPECT_TRUE(Text(meet->GetText()).IsEmpty());
    EXPECT_EQ(Fore(meet->GetHotForeImage()), videoOff);
}

TEST_F(RoomPageFromList, RoomPagesShareOneMenuFromTheFirstToTheLast) {
    // A second room system, opened as a chat link would.
    const wchar_t kLab[] = L"lab-room@rooms.kovrano.test";
    ns_qumo_messager::qBuddyInfo lab;
    lab.jid = kLab;
    lab.name = L"Lab Room";
    lab.marks[0] = 1;  // the room test
    env.App().EditData().contacts.push_back(lab);
    // The menu is the module's one message menu: the conversation panels
    // take it too, so the counts are the room pages' share of it.
    const int before = CChatQumoRoomPanel::GetSharedRoomMenuUsers();
    ASSERT_NE(Open(), nullptr);
    CSafeDrawMenu* menu = CChatQumoRoomPanel::GetSharedRoomMenu();
    ASSERT_NE(menu, nullptr);
    const int withOne = CChatQumoRoomPanel::GetSharedRoomMenuUsers();
    EXPECT_GE(withOne, before + 1);
    Switch(kLab);
    auto* second = dynamic_cast<CChatQumoRoomController*>(page->FindChild(10020));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CChatQumoRoomPanel::GetSharedRoomMenu(), menu);
    const int withBoth = CChatQumoRoomPanel::GetSharedRoomMenuUsers();
    EXPECT_GE(withBoth, withOne + 1);

    page->CloseSession(kRoom);
    drivenwnd::Pump();
    EXPECT_EQ(CChatQumoRoomPanel::GetSharedRoomMenu(), menu);
    EXPECT_EQ(CChatQumoRoomPanel::GetSharedRoomMenuUsers(), withBoth - 1);
    // A closed page hears nothing more; the open one still does.
    env.App().Script().meetingStatus = 1;
    env.App().MeetingInterface().meetingState = 1;
    for (NotifyCode code : {NotifyCode::MeetingStateChanged, NotifyCode::BuddyDetailsChanged,
             NotifyCode::MeetingOptionChanged}) CNotificationCenter::GetInstance().Send(code, 0, 0);
    bool visible = false, enabled = true;
    ASSERT_TRUE(GetBuddyMeetActionState(visible, enabled, kLab));
    EXPECT_EQ(second->GetPanel()->GetMeetButton()->IsEnabled(), enabled);

    page->CloseSession(kLab);
    drivenwnd::Pump();
    EXPECT_EQ(CChatQumoRoomPanel::GetSharedRoomMenuUsers(), withBoth - 2);
    EXPECT_EQ(CChatQumoRoomPanel::GetSharedRoomMenu() != nullptr, withBoth - 2 > 0);
    for (NotifyCode code : {NotifyCode::MeetingStateChanged, NotifyCode::BuddyDetailsChanged,
             NotifyCode::MeetingOptionChanged}) CNotificationCenter::GetInstance().Send(code, 0, 0);
}

TEST_F(RoomPageFromList, RowsOnlyLeaveTheListAndCanBeSelectedAndCopied) {
    CChatQumoRoomController* room = Open();
    ASSERT_NE(room, nullptr);
    CChatQumoRoomPanel* panel = room->GetPanel();
    CListUIEx* rows = panel->GetList();
    ASSERT_NE(rows, nullptr);
    std::vector<CTextMsgItemUI*> shown;
    const wchar_t* bodies[] = {L"room booked", L"camera on", L"call ended"};
    for (int i = 0; i < 3; ++i) {
        const Text id = Text(L"r") + Text(std::to_wstring(i).c_str());
        shown.push_back(dynamic_cast<CTextMsgItemUI*>(AddRow(panel, Record(id.c_str(), bodies[i], 30 - i * 10))));
        ASSERT_NE(shown.back(), nullptr);
    }
    // Nobody chats with a room: a message handed to the page adds nothing.
    EXPECT_EQ(room->AddMessage(Record(L"r9", L"late", 1)), 1);
    EXPECT_EQ(rows->GetCount(), 3);
    LayOut();

    // A real click selects a row: it takes the selected look and the focus,
    // and the row selected before loses the look.
    drivenwnd::Click(Hwnd(), shown[0]);
    drivenwnd::Pump();
    drivenwnd::Click(Hwnd(), shown[2]);
    drivenwnd::Pump();
    EXPECT_FALSE(shown[0]->HasSelectedLook());
    EXPECT_TRUE(shown[2]->HasSelectedLook());
    EXPECT_EQ(Pm()->GetFocus(), shown[2]);

    // Ctrl+A then Ctrl+C in the list: every row's header and body, in order.
    Text expected;
    for (CTextMsgItemUI* row : shown) {
        if (!expected.IsEmpty()) expected += L"\r\n";
        expected += Text(row->GetSenderLabel()->GetText().GetData()) + L" " +
                    Text(row->GetTimeLabel()->GetText().GetData()) + L"\r\n" +
                    Text(row->GetBodyEdit()->GetText().GetData());
    }
    rows->SetFocus();
    {
        tktest::HeldKeys ctrl({VK_CONTROL});
        drivenwnd::Key(Hwnd(), 'A');
        drivenwnd::Key(Hwnd(), 'C');
    }
    EXPECT_TRUE(shown[1]->HasSelectedContent());
    EXPECT_EQ(tktest::ClipboardText(), std::wstring(expected.c_str()));

    // Rows leave one by one or all at once.
    EXPECT_EQ(room->RemoveMessage(L"R1"), 1);  // ids without regard to case
    EXPECT_EQ(room->RemoveMessage(L"r1"), 0);
    EXPECT_EQ(room->RemoveMessage(L""), 0);
    EXPECT_EQ(rows->GetCount(), 2);
    EXPECT_EQ(room->ClearMessages(), 1);
    EXPECT_EQ(rows->GetCount(), 0);
}

TEST_F(RoomPageFromList, DownWhileTheLoadMoreRowHasTheFocusMovesTheSelection) {
    CChatQumoRoomController* room = Open();
    ASSERT_NE(room, nullptr);
    CChatQumoRoomPanel* panel = room->GetPanel();
    CListUIEx* rows = panel->GetList();
    auto* link = new CLinkActionItem();
    link->m_linkKind = CLinkActionItem::kLoadMore;
    ASSERT_TRUE(rows->AddAt(link, 0));
    auto* first = dynamic_cast<CTextMsgItemUI*>(AddRow(panel, Record(L"u1", L"first", 20)));
    auto* second = dynamic_cast<CTextMsgItemUI*>(AddRow(panel, Record(L"u2", L"second", 10)));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    LayOut();
    ASSERT_TRUE(rows->SelectItemQuiet(1, false, false));
    link->SetFocus();
    ASSERT_TRUE(panel->GetListHelper().IsLinkActionItemFocused());
    // The page takes the key from the link row: the next message is
    // selected, takes the focus and the selected look.
    drivenwnd::Key(Hwnd(), VK_DOWN);
    drivenwnd::Pump();
    EXPECT_EQ(rows->GetCurSel(), 2);
    EXPECT_TRUE(second->HasSelectedLook());
    EXPECT_FALSE(first->HasSelectedLook());
    EXPECT_EQ(Pm()->GetFocus(), second);
}

// The room layout's builder makes the page list's controls and the message
// list's system row; the incoming-call row comes with the call rows, and any
// other name gives nothing.
TEST_F(RoomPageFromList, TheRoomLayoutMakesTheListsAndTheSystemRows) {
    CChatQumoRoomController* room = Open();
    ASSERT_NE(room, nullptr);
    struct Case {
        const wchar_t* name;
        bool (*is)(DuiLib::CControlUI*);
    } cases[] = {
        {L"ListEx", [](DuiLib::CControlUI* c) { return dynamic_cast<CListUIEx*>(c) != nullptr; }},
        {L"NewAvatarUI", [](DuiLib::CControlUI* c) { return dynamic_cast<CNewAvatarUI*>(c) != nullptr; }},
        {L"SystemMsgItem", [](DuiLib::CControlUI* c) { return dynamic_cast<CSystemMsgItemUI*>(c) != nullptr; }},
        {L"IncomingCallMsgItem",
         [](DuiLib::CControlUI* c) { return dynamic_cast<CIncomingCallMsgItemUI*>(c) != nullptr; }},
        {L"TextMsgItem", [](DuiLib::CControlUI* c) { return c == nullptr; }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<DuiLib::CControlUI> control(room->CreateControl(c.name));
        EXPECT_TRUE(c.is(control.get())) << N(c.name);
    }
    EXPECT_EQ(room->CreateControl(nullptr), nullptr);
}

// Counts the link actions a row hands to its sink.
class LinkActions : public ILinkActionItemSink {
public:
    void OnLinkActionClicked(CLinkActionItem* item) override { rows.push_back(item); }
    std::vector<CLinkActionItem*> rows;
};

// The wheel turned up at the top of the list uses the load-more row there
// through the row's own "link", so whoever the row reports to hears it; a
// turn down, or another kind of link row, does nothing.
TEST_F(RoomPageFromList, TheWheelUpAtTheTopSendsTheLoadMoreRowsOwnLink) {
    CChatQumoRoomController* room = Open();
    ASSERT_NE(room, nullptr);
    CListUIEx* rows = room->GetPanel()->GetList();
    ASSERT_NE(rows, nullptr);
    struct Case {
        const char* what;
        int kind;
        short delta;
        size_t heard;
    } cases[] = {{"up at the top", CLinkActionItem::kLoadMore, WHEEL_DELTA, 1},
                 {"down", CLinkActionItem::kLoadMore, -WHEEL_DELTA, 0},
                 {"another link row", 0, WHEEL_DELTA, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkActions sink;
        auto* link = new CLinkActionItem(nullptr, Pm(), &sink);
        link->m_linkKind = c.kind;
        ASSERT_TRUE(rows->AddAt(link, 0));
        LayOut();
        ASSERT_EQ(rows->GetScrollPos().cy, 0);
        // The list tells its listeners the wheel's direction (SB_LINEUP: towards the top).
        Pm()->SendNotify(rows, L"ExtendedListScrollWheel", c.delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        ASSERT_EQ(sink.rows.size(), c.heard);
        if (c.heard) EXPECT_EQ(sink.rows[0], link);
        rows->Remove(link);
    }
}

TEST_F(RoomPageFromList, LinkEventsAreTakenOnlyFromTheLoadMoreRow) {
    CChatQumoRoomController* room = Open();
    ASSERT_NE(room, nullptr);
    CLinkActionItem more, other;
    more.m_linkKind = CLinkActionItem::kLoadMore;
    struct Case {
        CLinkActionItem* row;
        BOOL handled;
    };
    for (const Case& c : {Case{&more, TRUE}, Case{&other, FALSE}, Case{nullptr, FALSE}}) {
        BOOL handled = FALSE;
        room->OnViewEvent(5, 0, reinterpret_cast<INT_PTR>(c.row), &handled);
        EXPECT_EQ(handled, c.handled);
    }
}

TEST_F(RoomPageFromList, ReactivatedTheListReturnsToItsEndOnlyWhenLeftThere) {
    CChatQumoRoomController* room = Open();
    ASSERT_NE(room, nullptr);
    CChatQumoRoomPanel* panel = room->GetPanel();
    CListUIEx* rows = panel->GetList();
    int next = 0;
    auto addRows = [&](int count) {
        for (int i = 0; i < count; ++i, ++next) {
            const Text id = Text(L"s") + Text(std::to_wstring(next).c_str());
            AddRow(panel, Record(id.c_str(), L"a line of the room's history", 500 - next));
        }
    };
    addRows(30);
    LayOut();
    ASSERT_GT(rows->GetScrollRange().cy, 0);

    struct Case {
        bool leftAtEnd;
        bool atEndAgain;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.leftAtEnd);
        if (c.leftAtEnd) rows->EndDown();
        else rows->SetScrollPos(SIZE{0, 0});
        LayOut();
        EXPECT_EQ(room->IsAtBottom(), c.leftAtEnd ? 1 : 0);
        Switch(kBen);
        addRows(10);  // more history while the page is away
        Switch(kRoom);
        LayOut();
        EXPECT_EQ(room->IsAtBottom(), c.atEndAgain ? 1 : 0);
        if (!c.leftAtEnd) {
            EXPECT_EQ(rows->GetScrollPos().cy, 0);
        }
    }
}

// A divider the item builder asks for is a system line of kind 4 at the
// top of its day; the room keeps today's and yesterday's to relabel them.
TEST_F(RoomPageFromList, ADateDividerIsASystemLineTheRoomKeepsForTodayAndYesterday) {
    CChatQumoRoomController* room = Open();
    ASSERT_NE(room, nullptr);
    CChatQumoRoomPanel* panel = room->GetPanel();
    const int64_t now = Cmm::Time::Now().ToTimeT();
    int count = 0;
    for (int64_t day : {now - 10 * 86400, now - 86400, now}) {
        EXPECT_TRUE(panel->InsertDateDivider(day, panel->GetList()));
        ASSERT_EQ(panel->GetList()->GetCount(), ++count);
    }
    for (int i = 0; i < count; ++i) {
        auto* line = dynamic_cast<CSystemMsgItemUI*>(panel->GetList()->GetItemAt(i));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetSystemLineKind(), CSystemMsgItemUI::kDateDivider);
        EXPECT_FALSE(line->GetNoticeText().IsEmpty());
    }
    EXPECT_FALSE(panel->InsertDateDivider(now, nullptr));
    EXPECT_NE(panel->GetTodayDivider(), nullptr);
    EXPECT_NE(panel->GetYesterdayDivider(), nullptr);
}

}  // namespace
