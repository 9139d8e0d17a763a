// The day dividers of a conversation opened in the main window: the
// sample's conversation spans several days, each day's first message sits
// right under one divider that names its day (a call line or a second
// system line of the same message asks for none), and the panel keeps
// today's.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Cmm/CmmTime.h"
#include "ConversationWindowFixture.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/services/ChatTextFormat.h"

namespace {

using convtest::ConversationWindowTest;
using Text = Cmm::CStringT<wchar_t>;

int64_t DayOf(int64_t seconds) {
    const Cmm::CTime t(seconds);
    return t.GetYear() * 10000 + t.GetMonth() * 100 + t.GetDay();
}

CSystemMsgItemUI* AsDivider(DuiLib::CControlUI* control) {
    auto* line = dynamic_cast<CSystemMsgItemUI*>(control);
    return line && line->GetSystemLineKind() == CSystemMsgItemUI::kDateDivider ? line : nullptr;
}

}  // namespace

TEST_F(ConversationWindowTest, EachDayOfAConversationOpensUnderOneDividerNamingIt) {
    ASSERT_NE(Open(), nullptr);
    CListUIEx* list = panel->GetMessageList();
    ASSERT_NE(list, nullptr);
    // The first page comes in on the thread timers; older pages back to the
    // sample's first day.
    ASSERT_TRUE(ListUntil(L"n-1"));
    LayOut();

    std::set<int64_t> days;
    int dividers = 0;
    CSystemMsgItemUI* today = nullptr;
    int64_t lastDay = 0;
    for (int i = 0; i < list->GetCount(); ++i) {
        if (CSystemMsgItemUI* divider = AsDivider(list->GetItemAt(i))) {
            ++dividers;
            SCOPED_TRACE(i);
            EXPECT_EQ(AsDivider(list->GetItemAt(i + 1)), nullptr) << "a divider alone above its day";
            int isToday = 0, isYesterday = 0;
            Text label;
            FormatRelativeDate(label, Cmm::CTime(divider->GetTimes().first), &isToday, &isYesterday);
            EXPECT_EQ(divider->GetNoticeText(), label);
            if (isToday) today = divider;
            continue;
        }
        auto* row = dynamic_cast<CMessageItemBase*>(list->GetItemAt(i));
        if (!row || row->GetMessageId().IsEmpty() || row->IsSendFailed() ||
            row->GetItemKind() == kMessageItemNewMessagesDivider)
            continue;
        const int64_t day = DayOf(std::max<int64_t>(row->GetTimes().first, row->GetSortTimeMs() / 1000));
        if (day != lastDay) {
            SCOPED_TRACE(row->GetMessageId().c_str());
            // The row above the day's first message (past a new-messages
            // divider) is the day's divider.
            int above = i - 1;
            auto* hint = dynamic_cast<CMessageItemBase*>(list->GetItemAt(above));
            if (hint && hint->GetItemKind() == kMessageItemNewMessagesDivider) --above;
            CSystemMsgItemUI* divider = above >= 0 ? AsDivider(list->GetItemAt(above)) : nullptr;
            ASSERT_NE(divider, nullptr);
            EXPECT_EQ(DayOf(divider->GetTimes().first), day);
            days.insert(day);
            lastDay = day;
        }
    }
    EXPECT_GE(days.size(), 3u) << "the sample spans three days";
    EXPECT_EQ(dividers, static_cast<int>(days.size()));
    // Today's divider (none when the sample's days are past) is the one the
    // panel relabels after midnight.
    EXPECT_EQ(panel->todaySeparator, today);
}
