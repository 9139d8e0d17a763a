// The small rows lists show besides messages, in a real list window: the
// loading row, the link row and the new-messages divider.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIlib.h"
// after UIlib.h, which declares what it builds on
#include "CAccProxy.h"
#include "CGifAnimUI.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/CLinkActionItem.h"
#include "chat/messages/CMsgLoadingItem.h"
#include "chat/messages/items/CNewMessageHintItem.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/tests/MessageListWindowFixture.h"
#include "chat/services/ChatMessageItem.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

class SmallRows : public chattest::MessageListWindowFixture {
protected:
    CAddMessageHandler& Handler() override { return handler; }
    CAddMessageHandler handler;
};

struct LinkClicks : ILinkActionItemSink {
    void OnLinkActionClicked(CLinkActionItem* item) override { rows.push_back(item); }
    std::vector<CLinkActionItem*> rows;
};

// A message row of a sender at a time, for the order around the divider.
class TimedRow : public CMessageItemBase {
public:
    TimedRow(const wchar_t* id, int64_t seconds) : id_(id) { SetTimes(seconds, seconds * 1000); }
    int GetItemKind() override { return kMessageItemText; }
    Text GetAccessibleText() override { return id_; }
    Text GetMessageId() override { return id_; }

private:
    Text id_;
};

struct DividerAsks : IAddMessageHandlerSink {
    IMessageContextMenuSink* GetMessageContextMenuSink() override { return nullptr; }
    bool InsertDateDivider(int64_t localMidnight, DuiLib::CListUI*) override {
        days.push_back(localMidnight);
        return false;
    }
    std::vector<int64_t> days;
};

// The first point of `label` over its link, found by hit-testing.
POINT LinkPoint(DuiLib::CLabelUI* label) {
    const RECT rc = label->GetPos();
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (label->HitTestLink(POINT{x, y}) == 0) return POINT{x + 1, y + 1};
    return POINT{-1, -1};
}

}  // namespace

// A failed fetch shows the hint and stops the animation; screen readers
// hear the hint only while it shows.
TEST_F(SmallRows, TheLoadingRowSwitchesBetweenWaitingAndItsHint) {
    auto* row = new CMsgLoadingItem(nullptr, &host->pm);
    row->SetHintText(LoadResString(10584).c_str());
    ASSERT_TRUE(list->Add(row));
    ASSERT_NE(row->GetHintLabel(), nullptr);
    auto* waiting = dynamic_cast<DuiLib::CGifAnimUI*>(host->pm.FindSubControlByName(row, L"gif_waiting"));
    ASSERT_NE(waiting, nullptr);

    row->SetLoadingState(false, true, 25);
    host->Layout();
    EXPECT_TRUE(row->IsWaitingShown());
    EXPECT_TRUE(waiting->IsPlaying());
    EXPECT_FALSE(row->IsHintShown());
    EXPECT_EQ(row->GetFixedHeight(), 25);
    EXPECT_TRUE(row->GetAccessibleName().IsEmpty());

    row->SetLoadingState(true, false, 0);
    EXPECT_TRUE(row->IsHintShown());
    EXPECT_FALSE(row->IsWaitingShown());
    EXPECT_FALSE(waiting->IsPlaying());
    EXPECT_EQ(std::wstring(row->GetAccessibleName().GetData()), std::wstring(LoadResString(10584).c_str()) + L"\r\n");
    // What a screen reader is told about the row.
    EXPECT_EQ(std::wstring(DuiLib::CAccProxy(row).GetAccFullName().GetData()),
              std::wstring(LoadResString(10584).c_str()) + L"\r\n");
    row->SetLoadingState(false, true, 25);
    EXPECT_TRUE(DuiLib::CAccProxy(row).GetAccFullName().IsEmpty());
}

// A click on the link reaches the row's sink once; without a sink the
// click is still taken by the row and goes no further.
TEST_F(SmallRows, AClickOnTheLinkReachesTheSinkOrIsTakenWithoutOne) {
    LinkClicks clicks;
    for (ILinkActionItemSink* sink : {static_cast<ILinkActionItemSink*>(&clicks), static_cast<ILinkActionItemSink*>(nullptr)}) {
        SCOPED_TRACE(sink ? "sink" : "no sink");
        auto* link = new CLinkActionItem(nullptr, &host->pm, sink);
        ASSERT_TRUE(list->AddAt(link, 0));
        link->SetText(LoadResString(2841).c_str());
        host->Layout();
        // Painting places the links.
        ::RedrawWindow(host->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_NE(link->GetLinkLabel(), nullptr);
        EXPECT_EQ(link->GetItemKind(), 2);
        const POINT at = LinkPoint(link->GetLinkLabel());
        ASSERT_GE(at.x, 0);
        host->notes.clear();
        host->Click(at);
        EXPECT_EQ(host->Count(L"link"), 0) << "taken by the row";
        list->Remove(link);
    }
    ASSERT_EQ(clicks.rows.size(), 1u);
}

// The row's height follows its label at the row's width less 48: a width
// change measures again, a size change of the same width does not.
TEST_F(SmallRows, TheLinkRowGrowsWhenItsTextWrapsAfterAResize) {
    auto* link = new CLinkActionItem(nullptr, &host->pm, nullptr);
    ASSERT_TRUE(list->AddAt(link, 0));
    host->Layout();
    std::wstring words;
    for (int i = 0; i < 12; ++i) words += L"more words ";
    link->SetText((L"{a}" + words + L"{/a}").c_str());
    host->Layout();
    const int wide = link->GetFixedHeight();
    EXPECT_GT(wide, 8);
    EXPECT_EQ(std::wstring(link->GetAccessibleText().c_str()).substr(0, 3), L"{a}");

    // The same width: whatever height the row has now stays.
    link->SetFixedHeight(wide + 40);
    host->Layout();
    EXPECT_EQ(link->GetFixedHeight(), wide + 40);

    ::MoveWindow(host->GetHWND(), 0, 0, 220, 400, TRUE);
    host->Layout();
    EXPECT_GT(link->GetFixedHeight(), wide) << "wrapped to more lines";
    EXPECT_NE(link->GetFixedHeight(), wide + 40);
}

// End on the focused link goes to the list, which moves to its last row.
TEST_F(SmallRows, EndOnTheLinkMovesTheListToItsEnd) {
    auto* link = new CLinkActionItem(nullptr, &host->pm, nullptr);
    ASSERT_TRUE(list->Add(link));
    link->SetText(LoadResString(2841).c_str());
    for (int i = 0; i < 3; ++i) list->Add(new CMsgLoadingItem(nullptr, &host->pm));
    host->Layout();
    link->GetLinkLabel()->SetFocus();
    host->Key(VK_END);
    EXPECT_EQ(list->GetCurSel(), list->GetCount() - 1);
}

// The divider's label is opaque and sits in the middle of the line both
// ways, so the line shows left and right of it; readers hear its name.
TEST_F(SmallRows, TheDividersLabelCoversTheMiddleOfItsLine) {
    auto* hint = new CNewMessageHintItem(nullptr, &host->pm);
    ASSERT_TRUE(list->Add(hint));
    host->Layout();
    host->Layout();
    DuiLib::CLabelUI* label = hint->GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(hint->GetItemKind(), 15);
    EXPECT_EQ(hint->GetFixedHeight(), 40);
    EXPECT_EQ(label->GetBkColor(), 0xFFFFFFFFu);
    const RECT row = hint->GetPos(), at = label->GetPos();
    const int middle = (row.top + row.bottom) / 2;
    EXPECT_GT(at.left, row.left + 20);
    EXPECT_LT(at.right, row.right - 20);
    EXPECT_LE(at.top, middle);
    EXPECT_GE(at.bottom, middle);
    EXPECT_TRUE(hint->GetAccessibleText().IsEmpty());
    EXPECT_EQ(std::wstring(hint->GetAccDisplayName().GetData()), std::wstring(LoadResString(15329).c_str()));
    // Painted: the line left and right of the label, the label's white over it.
    COLORREF left = 0, right = 0, under = 0;
    host->PaintOffscreen(500, 400, [&](HDC dc) {
        left = ::GetPixel(dc, row.left + 5, middle);
        right = ::GetPixel(dc, row.right - 5, middle);
        under = ::GetPixel(dc, at.left + 2, middle);
    });
    EXPECT_EQ(left, RGB(0xF6, 0xBF, 0xBF));
    EXPECT_EQ(right, RGB(0xF6, 0xBF, 0xBF));
    EXPECT_EQ(under, RGB(0xFF, 0xFF, 0xFF));
}

// A message placed right after the divider sorts and is dated by the row
// above the divider: the same day asks for no date divider.
TEST_F(SmallRows, AMessageAfterTheDividerIsDatedByTheRowBeforeIt) {
    DividerAsks asks;
    CAddMessageHandler dating{nullptr, nullptr, &asks};
    dating.SetDateDividers(true);
    const int64_t noon = Now() - Now() % 86400 + 43200;
    list->Add(new TimedRow(L"a", noon));
    list->Add(new CNewMessageHintItem(nullptr, &host->pm));
    ChatMessageItem record;
    record.messageId = L"b";
    record.serverTime = noon + 60;
    record.serverTimeMs = record.sortTimeMs = record.serverTime * 1000;
    const int index = dating.FindInsertIndex(record, list, false);
    EXPECT_EQ(index, 2) << "below the divider";
    EXPECT_FALSE(dating.InsertDateDividerIfNeeded(record, list, index));
    EXPECT_TRUE(asks.days.empty());
    record.serverTime += 86400;
    record.serverTimeMs = record.sortTimeMs = record.serverTime * 1000;
    dating.InsertDateDividerIfNeeded(record, list, index);
    EXPECT_EQ(asks.days.size(), 1u);
}
