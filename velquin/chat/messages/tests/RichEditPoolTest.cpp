// Text rows in a long list lend and borrow their body rich edits: only rows
// near the visible part hold one, and nothing a user or caller sees (row
// heights, selected and copied text, accessible text) differs from a list
// whose rows all keep theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/reactions/CMessageEmojiReactionLayoutUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/tests/PooledListWindow.h"
#include "chat/services/tests/ChatServicesFixture.h"
#include "list/CListUIEx.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const int kWidth = 500;
const int kHeight = 400;

class RichEditPool : public chattest::ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        SignIn();
    }
    void TearDown() override {
        host.reset();
        ChatServicesFixture::TearDown();
    }
    // A list of `count` text rows of several shapes; with `keepAll` every
    // row keeps its rich edit.
    void Fill(int count, bool keepAll) {
        rows.clear();
        chattest::OpenPooledList(host, list, handler, kWidth, kHeight)->SetKeepAll(keepAll);
        for (int i = 0; i < count; ++i) {
            rows.push_back(dynamic_cast<CTextMsgItemUI*>(BuildRow(Record(i), list, handler, false)));
            ASSERT_NE(rows.back(), nullptr);
        }
        Settle();
    }
    // A page opened at its end as the conversation's page opens it (rows far
    // from the view wait for the first paint), laid out but not painted;
    // with `keepAll` every row keeps its edit instead.
    std::shared_ptr<CMessageRichEditPool> OpenPage(int count, bool keepAll) {
        rows.clear();
        std::shared_ptr<CMessageRichEditPool> pool = chattest::OpenPooledList(host, list, handler, kWidth, kHeight);
        pool->SetKeepAll(keepAll);
        pool->SetMeasureFarRowsAfterPaint(!keepAll);
        for (int i = 0; i < count; ++i)
            rows.push_back(dynamic_cast<CTextMsgItemUI*>(BuildRow(Record(i), list, handler, false)));
        list->ScrollItemIntoView(count - 1, 6, true, 0);
        host->Layout();
        return pool;
    }
    void Paint() { ::RedrawWindow(host->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
    // The window's messages until no row waits to be measured.
    void PumpUntilMeasured(const std::shared_ptr<CMessageRichEditPool>& pool) {
        MSG msg;
        while (pool->HasDeferredMeasures() && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // Message `i` of the conversation (older ones below 0).
    ChatMessageItem Record(int i) {
        ChatMessageItem record;
        record.sessionId = sampleids::kBen;
        record.messageId = Text(L"p") + std::to_wstring(i).c_str();
        record.senderJid = i % 4 == 3 ? sampleids::kAda : sampleids::kBen;
        record.isFromMe = i % 4 == 3;
        record.serverTime = Now() - 100000 + 400 * i;
        record.serverTimeMs = record.serverTime * 1000;
        record.body = Body(i);
        if (i % 3 == 0) record.fontStyles[1].push_back({0, 3});
        return record;
    }
    static Text Body(int i) {
        switch (i % 4) {
        case 0: return Text(L"row ") + std::to_wstring(i).c_str();
        case 1: return Text(L"see https://docs.kovrano.test/page/") + std::to_wstring(i).c_str() + L" and 555-123-4567";
        case 2:
            return Text(L"a longer message that wraps over more than one line of the bubble, number ") +
                   std::to_wstring(i).c_str() + L", with some more words after it to be sure";
        default: return Text(L"first line ") + std::to_wstring(i).c_str() + L"\nsecond line";
        }
    }
    // Lays out until the rows' measured heights hold still.
    void Settle() {
        for (int pass = 0; pass < 4; ++pass) host->Layout();
    }
    void ScrollTo(int y) {
        list->SetScrollPos(SIZE{0, y});
        Settle();
    }
    // Rows within one view height of the list's rectangle.
    bool IsNear(int index) {
        const RECT view = list->GetPos();
        const RECT r = rows[index]->GetPos();
        const int h = view.bottom - view.top;
        return r.bottom > view.top - h && r.top < view.bottom + h;
    }
    // A point left of row `index`'s avatar, level with its body: the row
    // (and so the list) gets the mouse there, the body's edit does not.
    POINT BesideBody(int index) {
        const RECT r = rows[index]->GetPos();
        return POINT{r.left + 2, r.top + (r.bottom - r.top) * 2 / 3};
    }
    void CtrlKey(WPARAM key) {
        tktest::HeldKeys ctrl({VK_CONTROL});
        host->Send(WM_KEYDOWN, key, 1);
    }

    CListUIEx* list = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
    CAddMessageHandler handler;
    std::vector<CTextMsgItemUI*> rows;
};

}  // namespace

// Scrolling a long list: rows near the view hold an edit, the others hold
// none, and every row is as high as it is when all keep theirs.
TEST_F(RichEditPool, OnlyRowsNearTheViewHoldAnEditAndRowsKeepTheirHeights) {
    const int count = 200;
    Fill(count, true);
    std::vector<int> heights;
    std::vector<Text> spoken;
    for (CTextMsgItemUI* row : rows) {
        heights.push_back(row->GetHeight());
        spoken.push_back(row->GetAccessibleText());
    }
    Fill(count, false);
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(list);
    for (int y : {0, 2500, 7000, 1200}) {
        ScrollTo(y);
        int inBand = 0;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(IsNear(i), rows[i]->GetBodyEdit() != nullptr) << "row " << i << " at " << y;
            EXPECT_EQ(heights[i], rows[i]->GetHeight()) << "row " << i << " at " << y;
            inBand += IsNear(i);
            // An edit renders unseen, then shows (also when rendered again).
            if (DuiLib::CRichEditUI* edit = rows[i]->GetBodyEdit()) {
                EXPECT_TRUE(edit->IsVisible()) << "row " << i << " at " << y;
                rows[i]->UpdateSelfMention();
                EXPECT_TRUE(edit->IsVisible()) << "row " << i << " at " << y;
            }
        }
        EXPECT_LT(inBand, count / 2);
        EXPECT_LE(pool->GetLentCount(), inBand);
        EXPECT_LE(pool->GetLiveCount(), inBand + inBand / 4 + 4);
    }
    // Far rows answer from what they showed.
    for (int i = 0; i < count; ++i) EXPECT_EQ(spoken[i], rows[i]->GetAccessibleText()) << i;
    // Real wheel notches take and give back edits the same way.
    POINT at = {kWidth / 2, kHeight / 2};
    host->MouseMove(at);
    ::ClientToScreen(host->GetHWND(), &at);
    for (int notch = 0; notch < 10; ++notch) {
        host->Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), tktest::At(at.x, at.y));
        host->Layout();
    }
    for (int i = 0; i < count; ++i) EXPECT_EQ(IsNear(i), rows[i]->GetBodyEdit() != nullptr) << "row " << i;
}

// Edits lent to measure rows while rows wait to take one come back rendered
// and wait for their row (as many as rows wait, the last ones given): the
// row finds its own as it was rendered; a row that changed since, or
// another row, does not; the settling gives back the rest, emptied.
TEST_F(RichEditPool, EditsRenderedForRowsWaitForThemUntilTheListSettles) {
    CMessageRichEditPool pool;
    auto make = [] { return new DuiLib::CRichEditUI; };
    auto a = std::make_shared<int>(), b = std::make_shared<int>(), c = std::make_shared<int>();
    DuiLib::CRichEditUI* edit = pool.Take(make);
    edit->SetText(L"a");
    pool.GiveRendered(edit, a, 1);
    EXPECT_EQ(pool.TakeRendered(a, 1), nullptr) << "no row waits: given back";
    EXPECT_EQ(pool.GetFreeCount(), 1);
    pool.ExpectTake();
    pool.ExpectTake();
    for (const auto& [row, text] : {std::make_pair(a, L"a"), std::make_pair(b, L"b"), std::make_pair(c, L"c")}) {
        edit = pool.Take(make);
        edit->SetText(text);
        pool.GiveRendered(edit, row, 1);
    }
    EXPECT_EQ(pool.GetMadeCount(), 3);
    EXPECT_EQ(pool.GetFreeCount(), 1) << "two kept, the oldest back among the free";
    EXPECT_EQ(pool.GetLiveCount(), 3);
    EXPECT_EQ(pool.TakeRendered(a, 1), nullptr) << "the oldest went back";
    EXPECT_EQ(pool.TakeRendered(c, 2), nullptr) << "the row changed since";
    DuiLib::CRichEditUI* forB = pool.TakeRendered(b, 1);
    ASSERT_NE(forB, nullptr);
    EXPECT_EQ(std::wstring(forB->GetText().GetData()), L"b");
    EXPECT_EQ(pool.GetLentCount(), 1);
    pool.Give(forB);
    pool.Settle();
    EXPECT_EQ(pool.TakeRendered(c, 1), nullptr) << "given back at the settling";
    EXPECT_EQ(pool.GetLiveCount(), pool.GetFreeCount());
    edit = pool.Take(make);
    EXPECT_TRUE(edit->GetText().IsEmpty());
    pool.Give(edit);
}

// A row added at the bottom of a laid-out list (a message sent or received)
// is measured as it is built, and measured again and shown at its first
// layout: the edit it was measured in serves all three, unless the row's
// state changed the text's colour in between.
TEST_F(RichEditPool, ARowAddedAtTheEndShowsTheEditItWasMeasuredIn) {
    for (const bool recoloured : {false, true}) {
        SCOPED_TRACE(recoloured ? "recoloured" : "same colour");
        Fill(20, false);
        ScrollTo(100000);
        std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(list);
        ChatMessageItem record = Record(20);
        if (recoloured) record.messageId += L"-again";  // the handler maps each message once
        auto* row = dynamic_cast<CTextMsgItemUI*>(handler.AddMessage(record, list, false));
        ASSERT_NE(row, nullptr);
        rows.push_back(row);
        // The last row of a threaded conversation is made whole as it lands
        // (its reply options show), which measures it.
        row->EnsureWhole();
        const int held = pool->GetLiveCount() - pool->GetLentCount() - pool->GetFreeCount();
        ASSERT_EQ(held, 1) << "the edit it was measured in waits for its layout";
        const int made = pool->GetMadeCount();
        if (recoloured) {
            row->SetMessageState(2);
            row->UpdateBubbleBackground();
        }
        row->UpdateBubbleBackground();  // the same state again changes nothing
        ScrollTo(100000);
        DuiLib::CRichEditUI* edit = row->GetBodyEdit();
        ASSERT_NE(edit, nullptr);
        if (!recoloured) EXPECT_EQ(pool->GetMadeCount(), made) << "it took the held edit";
        EXPECT_EQ(pool->GetLiveCount(), pool->GetLentCount() + pool->GetFreeCount()) << "none held any more";
        EXPECT_EQ(std::wstring(edit->GetText().GetData()), std::wstring(Body(20).c_str()));
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        edit->SetSel(0, 1);
        edit->GetSelectionCharFormat(format);
        edit->SetSelNone();
        EXPECT_EQ(format.crTextColor == 0x808080, recoloured);
        // As high as the same row in a list whose rows keep their edits.
        const RECT at = row->GetPos();
        const int height = at.bottom - at.top;
        Fill(21, true);
        if (recoloured) {
            rows.back()->SetMessageState(2);
            rows.back()->UpdateBubbleBackground();
        }
        ScrollTo(100000);
        const RECT kept = rows.back()->GetPos();
        EXPECT_EQ(kept.bottom - kept.top, height);
    }
}

// The newest page opened at its end, as the chat page opens a conversation:
// the rows measured last are the ones near once the list is at its end,
// and each shows its own message in the edit it takes.
TEST_F(RichEditPool, RowsNearTheEndOfANewPageShowTheirOwnMessages) {
    host.reset();
    rows.clear();
    list = new CListUIEx;
    list->EnableScrollBar(true, false);
    host.reset(new tktest::DuiHost(list, kWidth, kHeight));
    handler.paintManager = &host->pm;
    const int count = 80;
    for (int i = 0; i < count; ++i) {
        rows.push_back(dynamic_cast<CTextMsgItemUI*>(BuildRow(Record(i), list, handler, false)));
        ASSERT_NE(rows.back(), nullptr);
    }
    list->ScrollItemIntoView(count - 1, 6, true, 0);
    Settle();
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(list);
    int held = 0;
    for (int i = 0; i < count; ++i) {
        DuiLib::CRichEditUI* edit = rows[i]->GetBodyEdit();
        EXPECT_EQ(IsNear(i), edit != nullptr) << i;
        if (!edit) continue;
        ++held;
        std::wstring shown = edit->GetText().GetData();
        std::replace(shown.begin(), shown.end(), L'\r', L'\n');  // the edit keeps a line end as "\r"
        EXPECT_EQ(shown, std::wstring(Body(i).c_str())) << i;
        edit->SetSel(1, 2);
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        edit->GetSelectionCharFormat(format);
        edit->SetSelNone();
        EXPECT_EQ(i % 3 == 0, (format.dwEffects & CFE_BOLD) != 0) << i;
    }
    EXPECT_GT(held, 0);
    EXPECT_LE(pool->GetMadeCount(), held + 1);
    EXPECT_LE(pool->GetLiveCount(), held + held / 4 + 4);
}

// Older pages added above the rows in view, which a scroll keeps in place
// (as the chat page pages in history): the rows placed in view for a moment
// before that scroll make no new edits, and once the list settles only rows
// near the view hold one.
TEST_F(RichEditPool, OlderPagesAddedAboveTheViewMakeNoNewEdits) {
    Fill(60, false);
    list->ScrollItemIntoView(list->GetCount() - 1, 6, true, 0);
    Settle();
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(list);
    const int made = pool->GetMadeCount();
    int oldest = 0;
    for (int page = 0; page < 6; ++page) {
        int first = 0, last = 0;
        list->GetVisibleRange(first, last);
        auto* kept = list->GetItemAt(first);
        const LONG keptTop = kept->GetPos().top;
        list->ScrollItemIntoView(first, 4, false, 0);
        for (int i = 0; i < 21; ++i) ASSERT_NE(BuildRow(Record(--oldest), list, handler, true), nullptr);
        Settle();
        EXPECT_EQ(keptTop, kept->GetPos().top) << "page " << page;
        const RECT view = list->GetPos();
        const int h = view.bottom - view.top;
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* row = dynamic_cast<CTextMsgItemUI*>(list->GetItemAt(i));
            ASSERT_NE(row, nullptr);
            const RECT r = row->GetPos();
            const bool isNear = r.bottom > view.top - h && r.top < view.bottom + h;
            EXPECT_EQ(isNear, row->GetBodyEdit() != nullptr) << "row " << i << " after page " << page;
        }
    }
    EXPECT_LE(pool->GetMadeCount(), made + 2);
}

// An older page built above the view: each row takes its height at the
// rows' width as it is built, out of the view's reach and without an edit of
// its own, so one layout of the list places the page (none of the rows asks
// for another as it settles), as high as the same messages shown in a list
// of their own.
TEST_F(RichEditPool, AnOlderPageTakesItsHeightsAsItIsBuiltSoOneLayoutPlacesIt) {
    const int page = 21;
    std::vector<int> heights;
    {
        auto* alone = new CListUIEx;
        alone->EnableScrollBar(true, false);
        tktest::DuiHost aloneHost(alone, kWidth, kHeight);
        CAddMessageHandler aloneHandler;
        aloneHandler.paintManager = &aloneHost.pm;
        for (int i = -page; i < 0; ++i) ASSERT_NE(BuildRow(Record(i), alone, aloneHandler, false), nullptr);
        for (int pass = 0; pass < 4; ++pass) aloneHost.Layout();
        for (int i = 0; i < page; ++i) heights.push_back(alone->GetItemAt(i)->GetHeight());
    }
    Fill(60, false);
    list->ScrollItemIntoView(list->GetCount() - 1, 6, true, 0);
    Settle();
    int first = 0, last = 0;
    list->GetVisibleRange(first, last);
    auto* kept = list->GetItemAt(first);
    const LONG keptTop = kept->GetPos().top;
    list->ScrollItemIntoView(first, 4, false, 0);
    const RECT view = list->GetPos();
    std::vector<CTextMsgItemUI*> built;
    for (int i = -1; i >= -page; --i) {
        built.insert(built.begin(), dynamic_cast<CTextMsgItemUI*>(BuildRow(Record(i), list, handler, true)));
        ASSERT_NE(built.front(), nullptr);
        const RECT r = built.front()->GetPos();
        EXPECT_LE(r.bottom, view.top - (view.bottom - view.top)) << i;
        EXPECT_EQ(nullptr, built.front()->GetBodyEdit()) << i;
    }
    host->msgs.clear();
    host->Layout();
    EXPECT_EQ(1, host->Count(L"listupdated"));
    EXPECT_FALSE(list->IsUpdateNeeded());
    EXPECT_EQ(keptTop, kept->GetPos().top);
    // Stacked above the rows that were there as those rows are stacked.
    const LONG gap = list->GetItemAt(page + 1)->GetPos().top - list->GetItemAt(page)->GetPos().bottom;
    for (int i = 0; i < page; ++i) {
        EXPECT_EQ(heights[i], built[i]->GetHeight()) << i;
        EXPECT_EQ(built[i], list->GetItemAt(i)) << i;
        EXPECT_EQ(gap, list->GetItemAt(i + 1)->GetPos().top - built[i]->GetPos().bottom) << i;
    }
}

// Whole and clear requests set a distant row's range without an edit; a row
// coming near shows the kept selection in the edit it takes.
TEST_F(RichEditPool, AFarRowKeepsItsSelectionAsARange) {
    Fill(120, false);
    CTextMsgItemUI* distant = rows[110];
    ASSERT_EQ(distant->GetBodyEdit(), nullptr);
    DuiLib::tagContentSelect whole;
    whole.bWhole = true;
    distant->SelectContent(whole);
    EXPECT_EQ(distant->GetBodyEdit(), nullptr);
    EXPECT_TRUE(distant->HasSelectedContent());
    EXPECT_EQ(std::wstring(Body(110).c_str()), std::wstring(distant->GetSelectedText().c_str()));
    ScrollTo(100000);
    ASSERT_NE(distant->GetBodyEdit(), nullptr);
    const std::pair<long, long> shown = distant->GetBodySelection();
    EXPECT_EQ(0, shown.first);
    EXPECT_GE(shown.second, Body(110).GetLength());
    EXPECT_EQ(std::wstring(Body(110).c_str()), std::wstring(distant->GetSelectedText().c_str()));
    DuiLib::tagContentSelect clear;
    clear.bClear = true;
    distant->SelectContent(clear);
    EXPECT_FALSE(distant->HasSelectedContent());
    ScrollTo(0);
    EXPECT_EQ(distant->GetBodyEdit(), nullptr);
    EXPECT_FALSE(distant->HasSelectedContent());
}

// A drag from row 10 to row 1,000 with the list scrolling itself, a
// Shift+click, Ctrl+C, then Ctrl+A and Ctrl+C: the clipboard holds the same
// as when every row keeps its edit.
TEST_F(RichEditPool, DragShiftClickAndSelectAllCopyTheSameAsRowsKeepingTheirEdits) {
    struct Copies {
        std::wstring dragged, everything;
        bool anchorHeldEdit = false;
        int liveDuringDrag = 0;
    };
    auto run = [&](bool keepAll) {
        Copies copies;
        Fill(1010, keepAll);
        ScrollTo(rows[10]->GetPos().top - list->GetPos().top);
        const POINT from = BesideBody(10);
        host->MouseMove(from);
        host->Send(WM_LBUTTONDOWN, MK_LBUTTON, tktest::At(from.x, from.y));
        host->MouseMove(POINT{from.x, list->GetPos().bottom + 4}, MK_LBUTTON);
        // The window paints before its drag timer ticks, as it would between
        // the pointer's messages and the timer's: each step then moves only
        // the rows near the view. The button stays down for the whole drag.
        host->Layout();
        {
            tktest::HeldKeys button({VK_LBUTTON});
            for (int step = 0; step < 20000 && list->GetFocusIndex() < 1000; ++step)
                host->pm.FireTimer(list, CListUIEx::kDragScrollTimer);
        }
        EXPECT_EQ(1000, list->GetFocusIndex());
        host->Layout();
        const POINT to = BesideBody(1000);
        host->MouseMove(to, MK_LBUTTON);
        host->Send(WM_LBUTTONUP, 0, tktest::At(to.x, to.y));
        EXPECT_EQ(10, list->GetAnchorIndex());  // a release is no double-click
        copies.anchorHeldEdit = rows[10]->GetBodyEdit() != nullptr;
        copies.liveDuringDrag = CMessageRichEditPool::ForList(list)->GetLiveCount();
        ::Sleep(600);  // not a double-click
        host->Click(BesideBody(994), MK_SHIFT);
        EXPECT_EQ(10, list->GetAnchorIndex());
        EXPECT_EQ(994, list->GetFocusIndex());
        list->SetFocus();
        CtrlKey('C');
        copies.dragged = tktest::ClipboardText();
        CtrlKey('A');
        CtrlKey('C');
        copies.everything = tktest::ClipboardText();
        return copies;
    };
    const Copies kept = run(true);
    const Copies pooled = run(false);
    EXPECT_FALSE(pooled.dragged.empty());
    EXPECT_TRUE(kept.dragged == pooled.dragged);
    EXPECT_TRUE(kept.everything == pooled.everything);
    // The drag took part of row 10, rows 11 to 993 whole and part of row 994.
    EXPECT_NE(std::wstring::npos, pooled.dragged.find(Body(500).c_str()));
    EXPECT_EQ(std::wstring::npos, pooled.dragged.find(Body(997).c_str()));
    EXPECT_NE(std::wstring::npos, pooled.everything.find(Body(1009).c_str()));
    EXPECT_TRUE(pooled.anchorHeldEdit);  // the anchor keeps its edit distant from the view
    EXPECT_LT(pooled.liveDuringDrag, 100);
    // The selection cleared by Ctrl+A's whole requests: the distant anchor gave its edit back.
    EXPECT_EQ(nullptr, rows[10]->GetBodyEdit());
}

// A page opened at its end: before its first paint only the rows in view
// are measured and hold an edit; the rows near them (one view height above)
// and the far ones take theirs and their heights right after it, without
// moving anything in view. Input first, or code bringing a waiting row into
// view before the paint, does that work at once. Every row ends as high,
// and answering the same, as in a list where every row keeps its edit.
TEST_F(RichEditPool, RowsMeasuredAfterTheFirstPaintTakeLiveHeightsAndMoveNothingInView) {
    const int count = 60;
    Fill(count, true);
    std::vector<int> live;
    std::vector<Text> liveText, liveSelected;
    for (CTextMsgItemUI* row : rows) {
        live.push_back(row->GetHeight());
        liveText.push_back(row->GetAccessibleText());
        row->SelectAllText();
        liveSelected.push_back(row->GetSelectedText());
    }
    enum Mode { kSettled, kWheelFirst, kKeyFirst, kScrolledBeforePaint };
    for (Mode mode : {kSettled, kWheelFirst, kKeyFirst, kScrolledBeforePaint}) {
        std::shared_ptr<CMessageRichEditPool> pool = OpenPage(count, false);
        if (mode == kScrolledBeforePaint) {
            // Rows waiting above the view are brought into it by code: the
            // row two above the first visible one ends at the view's bottom.
            int first = -1, last = -1;
            list->GetVisibleRange(first, last);
            list->ClearScrollAnchor();
            const int up = rows[last]->GetPos().bottom - rows[first - 2]->GetPos().bottom;
            list->SetScrollPos(SIZE{0, list->GetScrollPos().cy - up});
            host->Layout();
        }
        Paint();
        ASSERT_TRUE(pool->HasDeferredMeasures()) << mode;
        // The far rows are not even built yet.
        EXPECT_TRUE(rows[0]->IsLightRow()) << mode;
        EXPECT_EQ(rows[0]->GetBodyEdit(), nullptr) << mode;
        int first = -1, last = -1;
        list->GetVisibleRange(first, last);
        if (mode != kScrolledBeforePaint) ASSERT_EQ(last, count - 1) << mode;
        // Near the view but out of it (and out of it at every layout so
        // far: the row just above was in view before the heights came): no
        // edit yet.
        ASSERT_TRUE(first > 1 && IsNear(first - 2)) << mode;
        EXPECT_EQ(rows[first - 2]->GetBodyEdit(), nullptr) << mode;
        EXPECT_TRUE(rows[first - 2]->IsLightRow()) << mode;
        std::vector<RECT> painted;
        for (int i = first; i <= last; ++i) {
            painted.push_back(rows[i]->GetPos());
            // Painted with its text in place: the row's edit stands inside it.
            DuiLib::CRichEditUI* edit = rows[i]->GetBodyEdit();
            ASSERT_NE(edit, nullptr) << "row " << i << ", " << mode;
            EXPECT_FALSE(rows[i]->IsLightRow()) << "row " << i << ", " << mode;
            RECT inside;
            const RECT box = edit->GetPos(), row = rows[i]->GetPos();
            EXPECT_FALSE(::IsRectEmpty(&box)) << "row " << i;
            EXPECT_TRUE(::IntersectRect(&inside, &box, &row) && ::EqualRect(&inside, &box)) << "row " << i;
            EXPECT_EQ(live[i], rows[i]->GetHeight()) << "row " << i << ", " << mode;
        }
        if (mode == kWheelFirst || mode == kKeyFirst) {
            POINT at = {kWidth / 2, kHeight / 2};
            ::ClientToScreen(host->GetHWND(), &at);
            if (mode == kWheelFirst) host->Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), tktest::At(at.x, at.y));
            else host->Send(WM_KEYDOWN, VK_UP, 1);
            // The input found every row whole.
            for (int i = 0; i < count; ++i) EXPECT_FALSE(rows[i]->IsLightRow()) << "row " << i << ", " << mode;
        } else {
            // Kept in place by the measuring itself, whatever anchor the
            // page opened the list with (none here).
            list->ClearScrollAnchor();
            PumpUntilMeasured(pool);
            for (int i = first; i <= last; ++i) {
                const RECT now = rows[i]->GetPos(), then = painted[i - first];
                EXPECT_TRUE(::EqualRect(&now, &then)) << "row " << i << " moved from " << then.top << " to " << now.top;
            }
        }
        EXPECT_FALSE(pool->HasDeferredMeasures()) << mode;
        Settle();
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(live[i], rows[i]->GetHeight()) << "row " << i << ", " << mode;
            EXPECT_EQ(liveText[i], rows[i]->GetAccessibleText()) << "row " << i << ", " << mode;
            DuiLib::CRichEditUI* edit = rows[i]->GetBodyEdit();
            EXPECT_EQ(IsNear(i), edit != nullptr) << "row " << i << ", " << mode;
            rows[i]->SelectAllText();
            EXPECT_EQ(liveSelected[i], rows[i]->GetSelectedText()) << "row " << i << ", " << mode;
        }
    }
}

// A row far from the view of a page just opened is built only when the
// measuring after the first paint gets to it. Updates that arrive before
// (a reaction, an edit, replies), made as the list's helper makes them,
// land as on a row built whole: after the settling it shows and answers
// the same.
TEST_F(RichEditPool, UpdatesForRowsNotBuiltYetLandAsOnWholeRows) {
    const int count = 60;
    ns_qumo_messager::qMessageInfo root;
    root.id = L"p2";
    root.sessionId = sampleids::kBen;
    root.senderJid = sampleids::kBen;
    root.body = Body(2);
    root.time = Now() - 100000 + 800;
    root.threadStateKnown = 1;
    M().AddIncomingMessage(root);
    const std::wstring reactionKey = std::wstring(sampleids::kBen) + L"|p0";
    struct Shown {
        std::vector<int> heights;
        std::vector<Text> spoken;
        int chips = 0;
        Text time, replies;
    };
    auto run = [&](bool keepAll) {
        Shown shown;
        M().chat.reactions.erase(reactionKey);
        M().MessageRecord(sampleids::kBen, L"p2")->hasThreadReplies = 0;
        M().MessageRecord(sampleids::kBen, L"p2")->replyCount = 0;
        std::shared_ptr<CMessageRichEditPool> pool = OpenPage(count, keepAll);
        Paint();
        for (int i : {0, 1, 2}) EXPECT_EQ(!keepAll, rows[i]->IsLightRow()) << i;
        // Someone reacts to row 0.
        M().chat.reactions[reactionKey][L"\u2764"] = ReactionInfo{L"\u2764", 2, 1000, 0};
        rows[0]->EnsureReactionsRow();
        rows[0]->GetReactionManager().ForceRefreshReactions();
        // Row 1 is edited.
        ChatMessageItem edited = Record(1);
        edited.body = L"an edited message, longer than it was, so that it wraps over more than one line";
        edited.editTime = Now() - 50;
        rows[1]->ApplyMessageState(edited);
        RenderTextBody(rows[1], edited);
        rows[1]->SetEditedTime(edited.editTime);
        // Row 2 gets replies (a list without comments says how many).
        M().MessageRecord(sampleids::kBen, L"p2")->hasThreadReplies = 1;
        M().MessageRecord(sampleids::kBen, L"p2")->replyCount = 2;
        rows[2]->UpdatePostedInLabel();
        rows[2]->RecalcHeight();
        PumpUntilMeasured(pool);
        Settle();
        for (CTextMsgItemUI* row : rows) {
            EXPECT_FALSE(row->IsLightRow());
            shown.heights.push_back(row->GetHeight());
            shown.spoken.push_back(row->GetAccessibleText());
        }
        if (CMessageEmojiReactionLayoutUI* chips = rows[0]->GetReactionsRow())
            shown.chips = chips->IsVisible() ? chips->GetCount() : 0;
        shown.time = rows[1]->GetTimeLabel()->GetText().GetData();
        if (DuiLib::CLabelUI* replies = rows[2]->GetThreadInfoLabel()) shown.replies = replies->GetText().GetData();
        return shown;
    };
    const Shown whole = run(true);
    const Shown light = run(false);
    EXPECT_GT(light.chips, 0);
    EXPECT_NE(std::wstring::npos, std::wstring(light.time.c_str()).find(L"("));  // "(edited)"
    EXPECT_EQ(std::wstring(L"2 replies"), std::wstring(light.replies.c_str()));
    EXPECT_EQ(whole.chips, light.chips);
    EXPECT_EQ(whole.time, light.time);
    EXPECT_EQ(whole.replies, light.replies);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(whole.heights[i], light.heights[i]) << "row " << i;
        EXPECT_EQ(whole.spoken[i], light.spoken[i]) << "row " << i;
    }
}

// A list removed (a conversation closed) while its rows wait to be
// measured leaves nothing behind in its window: the messages that were to
// measure them, and input after, are handled as before.
TEST_F(RichEditPool, AListRemovedWhileRowsWaitLeavesItsWindowAsItWas) {
    host.reset();
    rows.clear();
    auto* root = new DuiLib::CVerticalLayoutUI;
    list = new CListUIEx;
    list->EnableScrollBar(true, false);
    root->Add(list);
    host.reset(new tktest::DuiHost(root, kWidth, kHeight));
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(list);
    pool->SetMeasureFarRowsAfterPaint(true);
    handler.paintManager = &host->pm;
    for (int i = 0; i < 40; ++i) BuildRow(Record(i), list, handler, false);
    list->ScrollItemIntoView(39, 6, true, 0);
    host->Layout();
    ::RedrawWindow(host->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(pool->HasDeferredMeasures());
    root->Remove(list);
    list = nullptr;
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    EXPECT_FALSE(pool->HasDeferredMeasures());
    host->MouseMove({kWidth / 2, kHeight / 2});
    ::RedrawWindow(host->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(root->GetCount(), 0);
}
