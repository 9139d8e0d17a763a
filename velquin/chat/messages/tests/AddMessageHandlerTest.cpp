// The add-message handler: rows in sort order whatever order records come
// in, no duplicates, a sender's rows grouped within 300 s of the group's
// first, dividers asked per day and removed when left alone, and the list
// brought in line with a list of ids.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Cmm/CmmTime.h"
#include "ToolkitTestSupport.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/services/CChatSessionService.h"
#include "host/IQumoMessenger.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/tests/MessageListWindowFixture.h"
#include "list/CListUIEx.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// A row as the handler sees one: kind, ids, sender and time.
class Row : public CMessageItemBase {
public:
    Row(int kind, const wchar_t* id, const wchar_t* sender, int64_t seconds, bool groupable = true)
        : kind_(kind), id_(id), sender_(sender), groupable_(groupable) {
        SetTimes(seconds, seconds * 1000);
    }
    int GetItemKind() override { return kind_; }
    Text GetAccessibleText() override { return id_; }
    Text GetMessageId() override { return id_; }
    Text GetSenderId() override { return sender_; }
    bool CanGroupWithPrevious() override { return groupable_; }

private:
    int kind_;
    Text id_, sender_;
    bool groupable_;
};

struct Sink : IAddMessageHandlerSink {
    IMessageContextMenuSink* GetMessageContextMenuSink() override { return nullptr; }
    bool InsertDateDivider(int64_t localMidnight, DuiLib::CListUI*) override {
        days.push_back(localMidnight);
        return false;
    }
    void OnDateDividerRemoved(CMessageItemBase* row, DuiLib::CListUI*) override { removed.push_back(row); }
    std::vector<int64_t> days;
    std::vector<CMessageItemBase*> removed;
};

// The rows' grouping marks: "h" a row showing its header, "g" grouped.
std::string Marks(DuiLib::CListUI* list) {
    std::string out;
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* row = dynamic_cast<CMessageItemBase*>(list->GetItemAt(i));
        out += row && row->IsGroupedWithPrevious() ? "g" : "h";
    }
    return out;
}

std::wstring Ids(DuiLib::CListUI* list) {
    std::wstring out;
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* row = dynamic_cast<CMessageItemBase*>(list->GetItemAt(i));
        if (!out.empty()) out += L" ";
        // "-" for a row of no message (a divider).
        out += !row ? L"?" : row->GetMessageId().IsEmpty() ? L"-" : row->GetMessageId().GetString();
    }
    return out;
}

class RowOrder : public ::testing::Test {
protected:
    Row* Add(int kind, const wchar_t* id, const wchar_t* sender, int64_t seconds, bool groupable = true) {
        Row* row = new Row(kind, id, sender, seconds, groupable);
        list.Add(row);
        handler.UpdateGrouping(&list, list.GetCount() - 1);
        return row;
    }
    // A day's divider: a system line of kind 4 at the day's start.
    CSystemMsgItemUI* AddDivider(int64_t seconds) {
        auto* divider = new CSystemMsgItemUI;
        divider->SetSystemLineKind(CSystemMsgItemUI::kDateDivider);
        divider->SetTimes(seconds, seconds * 1000);
        list.Add(divider);
        return divider;
    }
    Sink sink;
    CAddMessageHandler handler{nullptr, nullptr, &sink};
    DuiLib::CListUI list;
};

}  // namespace

TEST_F(RowOrder, ASendersRowsGroupWithin300SecondsOfTheGroupsFirst) {
    struct Case {
        const char* what;
        std::vector<std::pair<const wchar_t*, int64_t>> rows;  // sender, seconds
        std::string marks;
    } const cases[] = {
        {"300 s apart", {{L"a", 1000}, {L"a", 1300}}, "hg"},
        {"301 s apart", {{L"a", 1000}, {L"a", 1301}}, "hh"},
        {"measured from the group's first", {{L"a", 1000}, {L"a", 1120}, {L"a", 1300}, {L"a", 1301}}, "hggh"},
        {"another sender in between", {{L"a", 1000}, {L"b", 1010}, {L"a", 1020}}, "hhh"},
        {"senders compared without case", {{L"a@x", 1000}, {L"A@X", 1010}}, "hg"},
        {"an earlier time still groups", {{L"a", 1000}, {L"a", 900}}, "hg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.RemoveAll();
        int n = 0;
        for (const auto& r : c.rows) Add(kMessageItemText, std::to_wstring(++n).c_str(), r.first, r.second);
        EXPECT_EQ(Marks(&list), c.marks);
    }
}

TEST_F(RowOrder, ARowThatCannotGroupHeadsItselfAndTheNextRowShowsItsHeader) {
    Add(kMessageItemText, L"1", L"a", 1000);
    Row* second = Add(kMessageItemText, L"2", L"a", 1010);
    Row* third = Add(kMessageItemText, L"3", L"a", 1020);
    ASSERT_EQ(Marks(&list), "hgg");
    // The middle row can no longer group (it was edited, say).
    list.Remove(second, true);
    Row* middle = new Row(kMessageItemText, L"2", L"a", 1010, false);
    list.AddAt(middle, 1);
    middle->SetGroupedWithPrevious(true);
    handler.UpdateGrouping(&list, 1);
    EXPECT_EQ(Marks(&list), "hhh");
    EXPECT_FALSE(third->IsGroupedWithPrevious());
    delete second;
}

TEST_F(RowOrder, SortModeTwoNeverGroups) {
    handler.SetSortMode(2);
    handler.SetGroupingEnabled(true);
    EXPECT_FALSE(handler.IsGroupingEnabled());
    Add(kMessageItemText, L"1", L"a", 1000);
    Add(kMessageItemText, L"2", L"a", 1010);
    EXPECT_EQ(Marks(&list), "hh");
}

TEST_F(RowOrder, RemovingADaysOnlyMessageTakesItsDividerAndTheFollowerShowsItsHeader) {
    CSystemMsgItemUI* divider = AddDivider(86400);
    Row* only = Add(kMessageItemText, L"1", L"a", 90000);
    AddDivider(172800);
    Row* head = Add(kMessageItemText, L"2", L"a", 180000);
    Add(kMessageItemText, L"3", L"a", 180010);
    ASSERT_EQ(Marks(&list), "hhhhg");

    // The day's only message: its divider goes too, and the owner is told.
    EXPECT_TRUE(handler.RemoveItem(&list, only));
    EXPECT_EQ(sink.removed, std::vector<CMessageItemBase*>{divider});
    EXPECT_EQ(list.GetCount(), 3);

    // A header row whose follower was grouped under it: the follower shows
    // its own header; the day keeps its divider.
    EXPECT_TRUE(handler.RemoveItem(&list, head));
    EXPECT_EQ(Ids(&list), L"- 3");
    EXPECT_EQ(Marks(&list), "hh");
    EXPECT_EQ(sink.removed.size(), 1u);
}

// A record's key: in a conversation (mode 0) its sort time, which the
// thread data moves later with the thread's activity; in the lists sorted by
// thread time (modes 1 and 2) its server time. A failed send sorts last in
// every mode.
TEST_F(RowOrder, ARecordsKeyIsItsSortTimeInAConversationAndItsServerTimeByThreads) {
    ChatMessageItem record;
    record.serverTime = 1000;
    record.serverTimeMs = 1000250;
    record.sortTimeMs = 1500000;
    struct Case {
        int mode;
        bool failed;
        int64_t milliseconds;
        bool millisecondsValid;
    } const cases[] = {
        {0, false, 1500000, true}, {1, false, 1000250, false}, {2, false, 1000250, false},
        {0, true, 1500000, true},  {1, true, 1000250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.failed ? ", failed" : ""));
        handler.SetSortMode(c.mode);
        record.isFromMe = c.failed ? 1 : 0;
        record.state = c.failed ? 4 : 0;
        const MessageSortKey key = handler.MakeSortKey(record);
        EXPECT_EQ(key.seconds, 1000);
        EXPECT_EQ(key.milliseconds, c.milliseconds);
        EXPECT_EQ(key.millisecondsValid, c.millisecondsValid);
        EXPECT_EQ(key.failed, c.failed);
    }
}

// Only the user's own undelivered sends sort last, as only their rows show
// the failure: someone else's file whose transfer broke keeps its time.
TEST_F(RowOrder, OnlyTheUsersOwnUndeliveredSendsSortAsFailed) {
    struct Case {
        const char* what;
        int type, state, fileState, own;
        bool failed;
    } const cases[] = {
        {"own text not delivered", 0, 4, 0, 1, true},
        {"someone else's text in state 4", 0, 4, 0, 0, false},
        {"own file not sent", 10, 0, 4, 1, true},
        {"someone else's file in transfer state 4", 10, 0, 4, 0, false},
        {"someone else's file in transfer state 5", 10, 0, 5, 0, false},
        {"own delivered file", 10, 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChatMessageItem record;
        record.serverTime = 1000;
        record.type = c.type;
        record.state = c.state;
        record.fileState = c.fileState;
        record.isFromMe = c.own;
        EXPECT_EQ(handler.MakeSortKey(record).failed, c.failed);
    }
}

namespace {

// Rows built from records in a real list window, with the module started
// on the host stand-in.
class AddMessageHandler : public chattest::MessageListWindowFixture {
protected:
    ChatMessageItem Record(const wchar_t* id, int64_t seconds, const wchar_t* sender = sampleids::kBen) {
        ChatMessageItem record;
        record.sessionId = sampleids::kBen;
        record.messageId = id;
        record.body = L"hello";
        record.senderJid = sender;
        record.isFromMe = Text(sender) == sampleids::kAda;
        record.serverTime = seconds;
        record.serverTimeMs = seconds * 1000;
        record.sortTimeMs = record.serverTimeMs;
        return record;
    }
    CMessageItemBase* Add(const ChatMessageItem& record, bool prepend = false) {
        return handler.AddMessage(record, list, prepend);
    }

    CAddMessageHandler& Handler() override { return handler; }

    Sink sink;
    CAddMessageHandler handler{nullptr, nullptr, &sink};
};

}  // namespace

TEST_F(AddMessageHandler, RowsTakeTheirSortedPlaceWhateverOrderTheyComeIn) {
    const int64_t t = Now() - 3600;
    struct Step {
        const wchar_t* id;
        int64_t seconds;
        bool prepend;
        bool failed;  // the user's own message that was not delivered
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const wchar_t* order;
    } const cases[] = {
        {"appended out of order", {{L"b", t + 20, false, false}, {L"a", t + 10, false, false}, {L"c", t + 30, false, false}}, L"a b c"},
        {"prepended pages", {{L"c", t + 30, true, false}, {L"b", t + 20, true, false}, {L"a", t + 10, true, false}}, L"a b c"},
        {"an equal key appended goes after", {{L"a", t, false, false}, {L"b", t, false, false}}, L"a b"},
        {"an equal key prepended goes before", {{L"a", t, true, false}, {L"b", t, true, false}}, L"b a"},
        {"a failed send sorts after later messages", {{L"f", t, false, true}, {L"a", t + 10, false, false}, {L"b", t + 20, false, false}}, L"a b f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handler.Clear(list);
        for (const Step& s : c.steps) {
            ChatMessageItem record = Record(s.id, s.seconds, s.failed ? sampleids::kAda : sampleids::kBen);
            if (s.failed) record.state = 4;
            ASSERT_NE(Add(record, s.prepend), nullptr) << s.id;
        }
        EXPECT_EQ(Ids(list), c.order);
    }
}

TEST_F(AddMessageHandler, DuplicatesAndRecordsWithoutATimeMakeNoRow) {
    const int64_t t = Now() - 3600;
    CMessageItemBase* first = Add(Record(L"m-1", t));
    ASSERT_NE(first, nullptr);
    struct Case {
        const char* what;
        ChatMessageItem record;
    } const cases[] = {
        {"the same id", Record(L"m-1", t + 5)},
        {"the id in another case", Record(L"M-1", t + 5)},
        {"time 0", Record(L"m-2", 0)},
        {"time -1", Record(L"m-3", -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Add(c.record), nullptr);
        EXPECT_EQ(list->GetCount(), 1);
    }
    EXPECT_EQ(handler.FindItem(sampleids::kBen, L"M-1", list), first);
    EXPECT_EQ(handler.AddMessage(Record(L"m-4", t), nullptr, false), nullptr);

    // Once removed, the message may come back.
    EXPECT_TRUE(handler.RemoveMessage(list, L"m-1", Record(L"", t)));
    EXPECT_EQ(handler.FindItem(sampleids::kBen, L"m-1", list), nullptr);
    EXPECT_NE(Add(Record(L"m-1", t)), nullptr);
}

TEST_F(AddMessageHandler, EachNewDayAsksTheOwnerForItsDivider) {
    handler.SetDateDividers(true);
    const int64_t day = Cmm::CTime(2023, 11, 1, 0, 0, 0).GetTime();
    Add(Record(L"a", day + 3600));
    Add(Record(L"b", day + 7200));
    Add(Record(L"c", day + 86400 + 60));
    EXPECT_EQ(sink.days, (std::vector<int64_t>{day, day + 86400}));
    // A sink that placed no row leaves the rows where they belong.
    EXPECT_EQ(Ids(list), L"a b c");
}

TEST_F(AddMessageHandler, SyncingWithIdsRemovesAddsAndReloads) {
    ChatMessageItem record;
    for (const wchar_t* id : {L"m-1", L"m-2"}) {
        ASSERT_EQ(S().GetMessageItem(sampleids::kBen, id, record), 1) << id;
        ASSERT_NE(Add(record), nullptr) << id;
    }
    ASSERT_NE(Add(Record(L"gone", record.serverTime + 1)), nullptr);
    CMessageItemBase* kept = handler.FindItem(sampleids::kBen, L"m-2", list);

    handler.SyncWithIds(list, {L"M-2", L"m-4", L"", L"m-3"}, sampleids::kBen, false);
    EXPECT_EQ(Ids(list), L"m-2 m-3 m-4");
    // The row shown in both is built again from the back end.
    EXPECT_NE(handler.FindItem(sampleids::kBen, L"m-2", list), kept);
    EXPECT_EQ(handler.FindItem(sampleids::kBen, L"m-1", list), nullptr);
    EXPECT_EQ(handler.GetLastDeliveredIndex(list), 2);
    Text oldest;
    handler.GetEdgeMessageId(oldest, list);
    EXPECT_EQ(oldest, L"m-2");
}

// A list that removes threads once they changed (remove mode) takes such a
// row out and forgets its id first: nothing finds the destroyed row, and the
// message may come back as a new row. Unchanged threads stay.
TEST_F(AddMessageHandler, RemoveModeTakesAChangedThreadOutAndForgetsItsId) {
    env.App().Messenger().chat.threadsEnabled = 0;  // rows keep their own thread marks
    const int64_t t = Now() - 3600;
    CMessageItemBase* changed = Add(Record(L"m-1", t));
    CMessageItemBase* same = Add(Record(L"m-2", t + 10));
    ASSERT_TRUE(changed && same);
    changed->SetThreadUpdated(true);
    ASSERT_TRUE(changed->IsThreadUpdated());
    handler.SetRemoveUpdatedThreads(true);
    handler.RepositionThread(list, same, false, false);
    EXPECT_EQ(Ids(list), L"m-1 m-2") << "an unchanged thread stays";
    handler.RepositionThread(list, changed, false, false);
    EXPECT_EQ(Ids(list), L"m-2");
    EXPECT_EQ(handler.FindItem(sampleids::kBen, L"m-1", list), nullptr);
    CMessageItemBase* back = Add(Record(L"m-1", t));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(handler.FindItem(sampleids::kBen, L"M-1", list), back);
    EXPECT_EQ(Ids(list), L"m-1 m-2");
}

// A thread root the thread data sorts by its latest activity goes below the
// messages before that activity, and its row keeps the record's sort time
// apart from its own time and server time.
TEST_F(AddMessageHandler, AThreadBumpedByActivitySortsByItsSortTime) {
    const int64_t t = Now() - 3600;
    ns_qumo_messager::qMessageInfo root;
    root.id = L"bumped";
    root.sessionId = sampleids::kBen;
    root.senderJid = sampleids::kChen;
    root.body = L"a thread";
    root.time = t + 10;
    root.serverTimeMs = (t + 10) * 1000;
    root.sortTimeMs = (t + 90) * 1000;  // a reply came at t + 90
    root.hasThreadReplies = 1;
    M().AddIncomingMessage(root);
    ChatMessageItem record;
    FillChatMessageItem(GetChatSessionService(), record, GetChatSessionService()->GetMessage(sampleids::kBen, L"bumped"));
    EXPECT_EQ(record.sortTimeMs, (t + 90) * 1000);
    EXPECT_EQ(record.serverTimeMs, (t + 10) * 1000);

    Add(Record(L"a", t));
    Add(Record(L"b", t + 60));
    Add(Record(L"c", t + 120));
    CMessageItemBase* row = Add(record);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Ids(list), L"a b bumped c");
    EXPECT_EQ(row->GetSortTimeMs(), (t + 90) * 1000);
    EXPECT_EQ(row->GetTimes().first, t + 10);
    EXPECT_EQ(row->GetServerTimeMs(), (t + 10) * 1000);
}
