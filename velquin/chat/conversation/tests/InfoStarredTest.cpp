// The starred list of the info panel holding the sample group's starred
// messages, in a list of its own window between the section's header and
// the next one: real message rows in a list that grows to them, the records
// it refuses, removal by server time, and the keyboard's walk message by
// message and out of the row at both ends.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "InfoRowHostFixture.h"
#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/services/CChatSessionService.h"
#include "host/HostMessenger.h"
#include "host/HostSampleData.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "TestWaits.h"
#include "CAccProxy.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "list/CListUIEx.h"
#include "strings/ResourceStrings.h"

namespace {

using convtest::InfoRowHostTest;
using Text = Cmm::CStringT<wchar_t>;
using Starred = CChatMsgInfoStarredMessagesList;

// The starred section as the info panel lays it out: its header, the list
// of the sample group's starred messages, the bottom line and the next
// section's header.
class InfoStarred : public InfoRowHostTest {
protected:
    void SetUp() override {
        InfoRowHostTest::SetUp();
        AddRow(new CChatMsgInfoClassifiedTagItem(RowPm(), RowCallback()), kInfoStarred, kInfoRowHeader);
        starred = new Starred(RowPm(), RowCallback());
        AddRow(starred, kInfoStarred, kInfoRowStarred);
        AddRow(new CChatMsgInfoBottomLineItem(RowPm(), RowCallback()), kInfoStarred, kInfoRowBottomLine);
        AddRow(new CChatMsgInfoClassifiedTagItem(RowPm(), RowCallback()), kInfoNotifications, kInfoRowHeader);
        for (const ChatMessageItem& record : SampleStarred()) starred->AddMessage(std::make_shared<ChatMessageItem>(record));
        panelKeys.list = starred;
        RowPm()->AddMessageFilter(&panelKeys);
        LayOutRows();
        ASSERT_GT(List()->GetMessageCount(), 3);
    }
    void AddRow(CChatMsgInfoItemBase* row, int section, int kind) {
        row->SetSection(section);
        row->SetItemKind(kind);
        list->Add(row);
    }
    // The records of the sample group's starred messages, as the info
    // controller fills them.
    static std::vector<ChatMessageItem> SampleStarred() {
        std::vector<ChatMessageItem> records;
        IHostMessenger* messenger = GetHostMessengerFromUI();
        CChatSessionService* service = GetChatSessionService();
        const Text group = HostSampleData::ShippedFile(L"host-sample.json", 0).openChat;
        IHostChatSession* session = messenger ? messenger->FindSession(group) : nullptr;
        std::map<Text, std::vector<int64_t>> all;
        if (!session || !service || !messenger->GetStarredMessages(all)) return records;
        for (const auto& entry : all) {
            if (entry.first.CompareNoCase(group) != 0) continue;
            for (int64_t time : entry.second) {
                IHostMessage* message = session->GetMessageByServerTime(time, 1);
                if (!message) continue;
                records.emplace_back();
                FillChatMessageItem(service, records.back(), message);
            }
        }
        return records;
    }
    Starred* List() const { return starred; }
    // A record like a shown one, as another message of `serverTime` seconds.
    ChatMessageItem Copy(const wchar_t* id, int64_t serverTime) const {
        ChatMessageItem record = *List()->messages.front();
        record.messageId = id;
        record.serverTime = serverTime;
        record.serverTimeMs = serverTime * 1000;
        record.sortTimeMs = serverTime * 1000;
        return record;
    }
    int Height(DuiLib::CControlUI* control) const {
        const RECT r = control->GetPos();
        return r.bottom - r.top;
    }
    // Whether the message at `index` lies whole inside the info list's view.
    bool InView(int index) {
        LayOutRows();
        CMessageItemBase* row = List()->GetMessageItemAt(index);
        auto* body = dynamic_cast<DuiLib::CControlUI*>(List()->GetParent());
        if (!row || !body) return false;
        const RECT at = row->GetPos(), box = body->GetPos();
        return at.top >= box.top && at.bottom <= box.bottom;
    }
    CChatMsgInfoItemBase* RowBeside(int offset) const {
        return dynamic_cast<CChatMsgInfoItemBase*>(list->GetItemAt(list->GetItemIndex(starred) + offset));
    }

    // Up and down go to the starred list while the focus is in it, as the
    // info panel routes them.
    struct PanelKeys : DuiLib::IMessageFilterUI {
        Starred* list = nullptr;
        LRESULT MessageHandler(UINT message, WPARAM key, LPARAM, bool& handled) override {
            if (message == WM_KEYDOWN && list && list->IsFocusInside()) handled = list->OnArrowKey(static_cast<UINT>(key));
            return 0;
        }
    } panelKeys;
    Starred* starred = nullptr;  // owned by the list
};

TEST_F(InfoStarred, TheMessagesAreRealRowsAndTheRowGrowsToThemInsteadOfScrolling) {
    Starred* list = List();
    const int count = list->GetMessageCount();
    EXPECT_EQ(static_cast<size_t>(count), list->messages.size());
    int total = 0;
    for (int i = 0; i < count; ++i) {
        CMessageItemBase* row = list->GetMessageItemAt(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_FALSE(row->GetMessageId().IsEmpty()) << i;
        const RECT padding = row->GetPadding(true);
        total += Height(row) + padding.top + padding.bottom;
    }
    CListUIEx* messages = list->GetMessageList();
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(Height(messages), total);
    EXPECT_EQ(Height(list), total);
    DuiLib::CScrollBarUI* bar = messages->GetVerticalScrollBar();
    EXPECT_TRUE(!bar || !bar->IsVisible());

    // One more message: the row grows by its height.
    ASSERT_TRUE(list->AddStarredMessage(Copy(L"m-extra", 1765000000)));
    LayOutRows();
    EXPECT_EQ(list->GetMessageCount(), count + 1);
    EXPECT_GT(Height(list), total);
    EXPECT_EQ(Height(list), Height(messages));
}

TEST_F(InfoStarred, ARecordOfAThreadThatIsGoneOrUnavailableIsNotShown) {
    Starred* list = List();
    const int count = list->GetMessageCount();
    struct Case {
        const char* what;
        int deleted, unavailable;
        bool shown;
    } const cases[] = {{"deleted thread", 1, 0, false}, {"unavailable thread", 0, 1, false}, {"ordinary", 0, 0, true}};
    int64_t time = 1765000100;
    int expected = count;
    for (const Case& c : cases) {
        ChatMessageItem record = Copy(Cmm::UTF82W(std::string("m-") + c.what).c_str(), time++);
        record.threadDeleted = c.deleted;
        record.threadUnavailable = c.unavailable;
        EXPECT_EQ(list->AddStarredMessage(record), c.shown) << c.what;
        if (c.shown) ++expected;
        EXPECT_EQ(list->GetMessageCount(), expected) << c.what;
    }
}

TEST_F(InfoStarred, RemovingAServerTimeRemovesEveryMessageOfThatTime) {
    Starred* list = List();
    const int count = list->GetMessageCount();
    ASSERT_TRUE(list->AddStarredMessage(Copy(L"m-same-1", 1765000200)));
    ASSERT_TRUE(list->AddStarredMessage(Copy(L"m-same-2", 1765000200)));
    ASSERT_TRUE(list->AddStarredMessage(Copy(L"m-other", 1765000201)));
    ASSERT_EQ(list->GetMessageCount(), count + 3);
    EXPECT_TRUE(list->RemoveStarredMessage(1765000200LL * 1000));
    EXPECT_EQ(list->GetMessageCount(), count + 1);
    for (int i = 0; i < list->GetMessageCount(); ++i)
        EXPECT_NE(list->GetMessageItemAt(i)->GetServerTimeMs(), 1765000200LL * 1000) << i;
    EXPECT_FALSE(list->RemoveStarredMessage(1765000200LL * 1000));
    LayOutRows();
    EXPECT_EQ(Height(list), Height(list->GetMessageList()));
}

// Down from the row above, message by message to the last, each brought
// into the info list's view; past the last the next section's header (the
// section's bottom line skipped); up past the first the row above.
TEST_F(InfoStarred, TheKeyboardWalksMessageByMessageAndLeavesTheRowAtBothEnds) {
    Starred* list = List();
    const int count = list->GetMessageCount();
    list->FocusItem(true);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_TRUE(list->HasFocusInList());
    EXPECT_TRUE(list->GetMessageItemAt(0)->IsHot());
    for (int i = 1; i < count; ++i) {
        KeyToRows(VK_DOWN);
        ASSERT_EQ(list->GetSelectedIndex(), i);
        EXPECT_TRUE(list->GetMessageItemAt(i)->IsHot()) << i;
        EXPECT_TRUE(list->GetMessageItemAt(i)->IsSelected()) << i;
        EXPECT_FALSE(list->GetMessageItemAt(i - 1)->IsHot()) << i;
        EXPECT_TRUE(InView(i)) << i;
    }
    ASSERT_EQ(RowBeside(1)->GetItemKind(), kInfoRowBottomLine);
    CChatMsgInfoItemBase* nextHeader = RowBeside(2);
    ASSERT_NE(nextHeader, nullptr);
    ASSERT_EQ(nextHeader->GetItemKind(), kInfoRowHeader);
    KeyToRows(VK_DOWN);
    EXPECT_TRUE(nextHeader->IsItemFocused());
    EXPECT_FALSE(list->GetMessageItemAt(count - 1)->IsHot());

    // Back in from below: the last message; up to the first, then out.
    list->FocusItem(false);
    EXPECT_EQ(list->GetSelectedIndex(), count - 1);
    EXPECT_TRUE(InView(count - 1));
    for (int i = count - 2; i >= 0; --i) {
        KeyToRows(VK_UP);
        ASSERT_EQ(list->GetSelectedIndex(), i);
        EXPECT_TRUE(InView(i)) << i;
    }
    CChatMsgInfoItemBase* header = RowBeside(-1);
    ASSERT_NE(header, nullptr);
    KeyToRows(VK_UP);
    EXPECT_TRUE(header->IsItemFocused());
    EXPECT_EQ(list->GetSelectedIndex(), 0);
}

TEST_F(InfoStarred, KeysOtherThanUpAndDownAreLeftAlone) {
    Starred* list = List();
    list->FocusItem(true);
    for (UINT key : std::initializer_list<UINT>{VK_LEFT, VK_RIGHT, VK_HOME, 'A'}) EXPECT_FALSE(list->OnArrowKey(key)) << key;
    EXPECT_EQ(list->GetSelectedIndex(), 0);
}

// A message added to the list keeps its menu button hidden, says where it
// was posted (here: as a comment of a thread) and tells screen readers it
// is a starred message.
TEST_F(InfoStarred, AnAddedMessageHidesItsMenuShowsWhereItWasPostedAndIsNamedStarred) {
    const ChatMessageItem record = *List()->messages.front();
    ns_qumo_messager::qMessageInfo* posted = env.App().Messenger().MessageRecord(record.sessionId, record.messageId);
    ASSERT_NE(posted, nullptr);
    posted->threadParentId = L"m-thread-root";
    posted->isThreadReply = 1;
    ASSERT_TRUE(List()->RemoveStarredMessage(record.serverTimeMs));
    const bool accessible = DuiLib::CAccProxy::IsAccessibilityEnabled();
    DuiLib::CAccProxy::EnableAccessibility(true);
    const bool added = List()->AddStarredMessage(record);
    DuiLib::CAccProxy::EnableAccessibility(accessible);
    ASSERT_TRUE(added);
    CMessageItemWithHeaderAndAvatar* row = nullptr;
    for (int i = 0; i < List()->GetMessageCount() && !row; ++i)
        if (List()->GetMessageItemAt(i)->GetMessageId() == record.messageId)
            row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(List()->GetMessageItemAt(i));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetMenuContainer(), nullptr);
    EXPECT_FALSE(row->GetMenuContainer()->IsVisible());
    ASSERT_NE(row->GetThreadInfoLabel(), nullptr);
    EXPECT_FALSE(row->GetThreadInfoLabel()->GetText().IsEmpty());
    ASSERT_NE(row->GetAccProxyObject(), nullptr);
    EXPECT_EQ(Text(row->GetAccProxyObject()->GetAccSuffixName()), LoadResString(61255));
}

// Down on the last message goes to a view-all row right below the list
// (no bottom line to skip).
TEST_F(InfoStarred, DownOnTheLastMessageGoesToTheViewAllRowBelow) {
    auto* viewAll = new CChatMsgInfoViewAllItem(RowPm(), RowCallback());
    viewAll->SetSection(kInfoStarred);
    viewAll->SetItemKind(kInfoRowViewAll);
    ASSERT_TRUE(list->AddAt(viewAll, list->GetItemIndex(starred) + 1));
    viewAll->SetText(L"View all");
    viewAll->FitHeight();
    LayOutRows();
    List()->FocusItem(false);
    ASSERT_EQ(List()->GetSelectedIndex(), List()->GetMessageCount() - 1);
    KeyToRows(VK_DOWN);
    EXPECT_TRUE(viewAll->IsItemFocused());
    EXPECT_FALSE(List()->GetMessageItemAt(List()->GetMessageCount() - 1)->IsHot());
}

}  // namespace
