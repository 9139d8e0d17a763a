// The row that stands for a thread root the list cannot show, in a real
// list window with the sample's launch group: its picture and line by
// kind, its time with or without the date, its menu and hover only through
// a sink, and the comments of a deleted root still opening under it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LaunchGroupListFixture.h"
#include "ToolkitTestSupport.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/CMessageNotLoadableThreadItem.h"
#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatTextFormat.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "list/CListUIEx.h"
#include "utils/UITextUtils.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::wstring W(const DuiLib::CDuiString& s) { return s.GetData(); }

// Records what the row asks of its list.
struct RecordingSink : IMessageContextMenuSink {
    bool PrepareContextMenu() override { return true; }
    int ShowContextMenu(const Text& sessionId, const Text& messageId, int itemKind, DuiLib::CControlUI*, const Text&,
                        int, DuiLib::CControlUI*, int) override {
        shown.push_back(std::wstring(sessionId.GetString()) + L"|" + messageId.GetString() + L"|" +
                        std::to_wstring(itemKind));
        return 1;
    }
    int CountContextMenuItems(const Text&, const Text&, int, DuiLib::CControlUI*, const Text&, int) override { return 4; }
    void OnItemHoverEnter(DuiLib::CControlUI*) override { ++entered; }
    void OnItemHoverLeave(DuiLib::CControlUI*) override { ++left; }
    std::vector<std::wstring> shown;
    int entered = 0;
    int left = 0;
};

class NotLoadableThread : public chatui::LaunchGroupListTest {
protected:
    // The sample's message `id` as a root the list cannot show.
    CMessageNotLoadableThreadItem* Row(const wchar_t* id, bool deleted) {
        CChatSessionService* service = GetChatSessionService();
        ChatMessageItem record;
        FillChatMessageItem(service, record, service->GetMessage(chatui::kLaunch, id));
        record.threadDeleted = deleted ? 1 : 0;
        record.threadUnavailable = deleted ? 0 : 1;
        auto* row = dynamic_cast<CMessageNotLoadableThreadItem*>(handler->AddMessage(record, list, false));
        Settle();
        return row;
    }
};

TEST_F(NotLoadableThread, TheKindChoosesThePictureAndTheLine) {
    CMessageNotLoadableThreadItem* row = Row(L"n-3", true);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetItemKind(), kMessageItemNotLoadableThread);
    EXPECT_EQ(row->GetNotLoadableKind(), 1);
    auto* avatar = dynamic_cast<DuiLib::CButtonUI*>(row->GetFakeAvatar());
    ASSERT_NE(avatar, nullptr);
    struct Case {
        int kind;
        const wchar_t* image;
        const wchar_t* line;
    } const cases[] = {
        {1, L"not_loadable_thread_deleted.svg", L"This message has been deleted."},
        {0, L"not_loadable_thread_error.svg", L"This message could not be loaded."},
        {2, L"not_loadable_thread_error.svg", L"This message could not be loaded."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        row->SetNotLoadableKind(c.kind);
        EXPECT_NE(W(avatar->GetNormalImage()).find(c.image), std::wstring::npos) << W(avatar->GetNormalImage());
        EXPECT_EQ(W(row->GetMessageLabel()->GetText()), c.line);
        EXPECT_EQ(std::wstring(row->GetAccessibleText().GetString()), c.line);
    }
    EXPECT_EQ(W(row->GetAccDisplayName()), L"Unavailable message");
}

TEST_F(NotLoadableThread, TheTimeShowsTheDateUnlessTheTimeModeIsZero) {
    CMessageNotLoadableThreadItem* row = Row(L"n-3", false);
    ASSERT_NE(row, nullptr);
    const int64_t seconds = 1765530300;  // the sample's time of n-3
    Text withDate;
    FormatMessageTime(&seconds, withDate);
    const Text clock = Cmm::CTime(seconds).Format(IsLocale24HourClock() ? L"%#H:%M" : L"%#I:%M %p");
    ASSERT_NE(withDate, clock) << "the sample's day is not today";
    for (int mode : {0, 1, 3}) {
        SCOPED_TRACE(mode);
        row->SetTimeMode(mode);
        row->SetTimes(seconds, seconds * 1000);
        EXPECT_EQ(W(row->GetTimeLabel()->GetText()), std::wstring((mode ? withDate : clock).GetString()));
    }
}

TEST_F(NotLoadableThread, MenuAndHoverGoOnlyThroughASink) {
    CMessageNotLoadableThreadItem* row = Row(L"n-3", true);
    ASSERT_NE(row, nullptr);
    RecordingSink sink;
    row->SetMenuSink(nullptr);
    row->ShowContextMenu(0);
    row->HoverItem(true);
    row->HoverItem(false);
    EXPECT_EQ(row->GetContextMenuItemCount(0), 0);

    row->SetMenuSink(&sink);
    row->ShowContextMenu(0);
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0], std::wstring(chatui::kLaunch) + L"|n-3|16");
    EXPECT_EQ(row->GetContextMenuItemCount(0), 4);
    row->HoverItem(true);
    row->HoverItem(true);
    row->HoverItem(false);
    EXPECT_EQ(sink.entered, 1);
    EXPECT_EQ(sink.left, 1);
}

// A deleted root keeps its replies bar and its comments.
TEST_F(NotLoadableThread, TheCommentsOfADeletedRootStayReachable) {
    CMessageNotLoadableThreadItem* row = Row(L"n-5", true);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->EnsureCommentsOpen());
    Settle();
    ASSERT_NE(row->GetRepliesButton(), nullptr);
    EXPECT_EQ(W(row->GetRepliesButton()->GetText()), L"3 replies");
    const RECT at = row->GetRepliesButton()->GetPos();
    host->Click(POINT{(at.left + at.right) / 2, (at.top + at.bottom) / 2});
    Settle();
    EXPECT_EQ(row->GetShownCommentCount(), 3);
    EXPECT_GT(row->GetFixedHeight(), 36 + row->GetRepliesBar()->GetFixedHeight());
}

// A root without replies still takes its line's height once built.
TEST_F(NotLoadableThread, ARootWithoutRepliesHasItsLinesHeight) {
    CMessageNotLoadableThreadItem* row = Row(L"n-3", false);
    ASSERT_NE(row, nullptr);
    EXPECT_GE(row->GetFixedHeight(), 36);
    EXPECT_GE(row->GetPos().bottom - row->GetPos().top, 36);
}

}  // namespace
