// The search view's rows: message hits with their lines, comment
// expanders, the tip row, contact rows and the filter view, built in a real
// paint manager and driven with real mouse messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chat/messages/list/CMessageRichEditPool.h"
#include "controls/CHighlightLabel.h"
#include "list/CListUIEx.h"
#include "search/CFilterViewUI.h"
#include "search/CSearchContactsItem.h"
#include "search/CSearchContactsItemEventHandler.h"
#include "search/CSearchDetailCommentExpandCollapseItem.h"
#include "search/CSearchDetailItemMessage.h"
#include "search/CSearchDetailItemMessageContent.h"
#include "search/CSearchTipItem.h"
#include "search/IExpandCollapseCallBack.h"
#include "search/SearchHeaderFit.h"
#include "search/SearchHighlightRanges.h"
#include "strings/ResourceStrings.h"
#include "PictureFiles.h"
#include "TestPaths.h"
#include "tests/ToolkitTestSupport.h"

namespace {

using tktest::DuiHost;
using Text = Cmm::CStringT<wchar_t>;

std::wstring W(const Text& text) { return text.c_str(); }
std::wstring S(int id) { return LoadResString(id).c_str(); }

// ---- tables ----

TEST(SearchRanges, RangesAreClampedToTheirTextAndBadOnesDropped) {
    const struct {
        SearchRanges given;
        int32_t length;
        SearchRanges kept;
    } cases[] = {
        {{{0, 6}}, 10, {{0, 6}}},
        {{{4, 40}}, 10, {{4, 10}}},             // cut at the text's end
        {{{-1, 3}}, 10, {}},                    // negative
        {{{5, 2}}, 10, {}},                     // reversed
        {{{12, 14}}, 10, {}},                   // past the text
        {{{3, 3}}, 10, {}},                     // empty
        {{{1, 2}, {-5, -1}, {8, 9}}, 10, {{1, 2}, {8, 9}}},
        {{{0, 1}}, 0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ClampRangesToText(c.given, c.length), c.kept);
}

TEST(SearchRanges, TheShiftMapMovesKeywordsLeftOfEveryTwoUnitsOfEmoji) {
    // One two-unit emoji at 0..1: positions after it move one left.
    PositionShiftMap one = BuildPositionShiftMap({{0, 1}});
    EXPECT_EQ(one, (PositionShiftMap{{0, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(ShiftRangesForDisplay({{2, 5}}, one), (SearchRanges{{1, 4}}));
    // Two emoji (3..4 and 7..8): a keyword between moves one, after both two.
    PositionShiftMap two = BuildPositionShiftMap({{3, 4}, {7, 8}});
    const struct {
        int32_t position;
        int32_t shift;
    } shifts[] = {{0, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 2}, {9, 2}, {50, 2}};
    for (const auto& s : shifts) EXPECT_EQ(ShiftAt(two, s.position), s.shift) << s.position;
    EXPECT_EQ(ShiftRangesForDisplay({{0, 3}, {5, 7}, {9, 12}}, two), (SearchRanges{{0, 3}, {4, 6}, {7, 10}}));
    // No emoji: nothing moves.
    EXPECT_TRUE(BuildPositionShiftMap({}).empty());
    EXPECT_EQ(ShiftRangesForDisplay({{2, 5}}, {}), (SearchRanges{{2, 5}}));
}

TEST(SearchHeader, TheSenderAndConversationShareWhatTimeAndPostedLeave) {
    const struct {
        int line, sender, conversation, time, posted;
        bool show;
        SearchHeaderWidths fit;
    } cases[] = {
        {300, 100, 0, 60, 0, false, {100, 0, false, false}},
        {140, 100, 0, 60, 0, false, {80, 0, true, false}},
        {400, 100, 120, 60, 50, true, {100, 120, false, false}},   // fits
        {300, 60, 200, 60, 50, true, {60, 130, false, true}},      // short sender
        {300, 200, 40, 60, 50, true, {150, 40, true, false}},      // short conversation
        {300, 200, 180, 60, 50, true, {95, 95, true, true}},       // both long: half each
    };
    for (const auto& c : cases) {
        const SearchHeaderWidths fit = FitSearchHeader(c.line, c.sender, c.conversation, c.time, c.posted, c.show);
        EXPECT_EQ(fit.sender, c.fit.sender);
        EXPECT_EQ(fit.conversation, c.fit.conversation);
        EXPECT_EQ(fit.senderTip, c.fit.senderTip);
        EXPECT_EQ(fit.conversationTip, c.fit.conversationTip);
    }
}

// ---- rows in a real paint manager ----

DuiLib::CControlUI* ListFactory(const wchar_t* name) {
    if (std::wstring(name) == L"ListEx") return new CListUIEx();
    return nullptr;
}

const wchar_t* const kListWindow =
    L"<Window size=\"600,400\"><VerticalLayout bkcolor=\"#FFFFFFFF\"><ListEx name=\"list\" vscrollbar=\"true\"/></VerticalLayout>"
    L"</Window>";

struct ExpandRecorder : IExpandCollapseCallBack {
    void OnExpand(CSearchDetailCommentExpandCollapseItem* row) override { calls.push_back(L"expand:" + W(row->GetMessageId())); }
    void OnCollapse(CSearchDetailCommentExpandCollapseItem* row) override {
        calls.push_back(L"collapse:" + W(row->GetMessageId()));
    }
    std::vector<std::wstring> calls;
};

struct ContactRecorder : CSearchContactsItemEventHandler {
    void UpdateContactActions(const Text& id, int index, bool shown) override {
        calls.push_back(L"actions:" + W(id) + L":" + std::to_wstring(index) + L":" + std::to_wstring(shown));
    }
    void ChatWithContact(const Text& id) override { calls.push_back(L"chat:" + W(id)); }
    void MeetWithContact(const Text& id) override { calls.push_back(L"meet:" + W(id)); }
    void CallContactNumber(const Text& id) override { calls.push_back(L"phone:" + W(id)); }
    void ShowContactMenu(int index, const Text& id, int atRow) override {
        calls.push_back(L"menu:" + std::to_wstring(index) + L":" + W(id) + L":" + std::to_wstring(atRow));
    }
    bool CanVideoCallContact(const Text&) override { return true; }
    std::vector<std::wstring> calls;
};

class SearchRows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(resources.Module(), nullptr);
        list = static_cast<CListUIEx*>(host.Find(L"list"));
        ASSERT_NE(list, nullptr);
    }
    CSearchDetailItemMessage* AddHit(const wchar_t* sender, const wchar_t* session, const wchar_t* body,
                                     SearchRanges ranges) {
        auto* row = new CSearchDetailItemMessage(&host.pm, session[0] != 0);
        list->Add(row);
        row->GetData().collapsedText = body;
        row->GetData().peerId = L"s1@x.test";
        row->GetData().messageId = L"m1";
        row->GetMainContent()->SetContent(session, sender, L"10:42 AM", body, L"m1", L"s1@x.test", 0, L"", 0);
        row->GetData().AppendCollapsedRanges(ranges);
        row->RefreshMainContent();
        return row;
    }
    void Settle() {
        host.Layout();
        tktest::Pump();
        host.Layout();
    }

    tktest::ResourceModuleScope resources;
    DuiHost host{kListWindow, &ListFactory, 600, 400};
    CListUIEx* list = nullptr;
};

TEST_F(SearchRows, AccessibleNamesJoinTheHeaderAndTextOfEveryLine) {
    CSearchDetailItemMessage* withConversation =
        AddHit(L"Ben Ortiz", L"Launch team", L"Please review the plan", {{7, 13}});
    CSearchDetailItemMessage* direct = AddHit(L"Ben Ortiz", L"", L"review it", {{0, 6}});
    direct->AddContextLine(L"Ana Lee", L"10:40 AM", L"earlier words", 0);
    Settle();
    const std::wstring posted = W(Text(LoadResString(20230)));
    Text first = LoadResString(20230);
    first.Replace(L"%1", L"Ben Ortiz");
    first.Replace(L"%2", L"Launch team");
    first.Replace(L"%3", L"10:42 AM");
    Text plain = LoadResString(20217);
    plain.Replace(L"%1", L"Ben Ortiz");
    plain.Replace(L"%2", L"10:42 AM");
    Text context = LoadResString(20217);
    context.Replace(L"%1", L"Ana Lee");
    context.Replace(L"%2", L"10:40 AM");
    const struct {
        CSearchDetailItemMessage* row;
        std::wstring name;
    } cases[] = {
        {withConversation, W(first) + L"Please review the plan "},
        {direct, W(context) + L"earlier words " + W(plain) + L"review it "},
    };
    for (const auto& c : cases) EXPECT_EQ(std::wstring(c.row->GetAccDisplayName().GetData()), c.name);
    EXPECT_FALSE(posted.empty());
    // A line of a deleted thread reads its notice.
    withConversation->GetMainContent()->ShowThreadDeleted();
    EXPECT_NE(W(withConversation->GetMainContent()->GetAccessibleText()).find(S(33359)), std::wstring::npos);
    EXPECT_TRUE(withConversation->GetMainContent()->GetHighlights().empty());
}

TEST_F(SearchRows, KeywordsArePaintedOnlyWithinTheText) {
    CSearchDetailItemMessage* row = AddHit(L"Ben Ortiz", L"Launch team", L"Please review the plan",
                                           {{7, 13}, {-2, 4}, {9, 3}, {18, 400}});
    Settle();
    CSearchDetailItemMessageContent* line = row->GetMainContent();
    EXPECT_EQ(line->GetShownRanges(), (SearchRanges{{7, 13}, {18, 22}}));
    ASSERT_NE(line->GetTextBox(), nullptr);  // near the view: it holds its edit
    EXPECT_EQ(std::wstring(line->GetTextBox()->GetText().GetData()), L"Please review the plan");
    // Folding and opening take the other text and ranges.
    row->GetData().expandedText = L"The whole text: please review";
    row->GetData().AppendExpandedRanges({{23, 29}});
    row->SetContextVisible(true);
    row->RefreshMainContent();
    EXPECT_EQ(W(line->GetShownText()), L"The whole text: please review");
    EXPECT_EQ(line->GetShownRanges(), (SearchRanges{{23, 29}}));
    EXPECT_TRUE(line->IsCurrent());
    EXPECT_FALSE(line->IsShowConversation());
}

TEST_F(SearchRows, OnlyLinesNearTheViewHoldAnEditFromTheListsPool) {
    std::vector<CSearchDetailItemMessage*> rows;
    for (int i = 0; i < 60; ++i) rows.push_back(AddHit(L"Ben Ortiz", L"Launch team", L"review number", {{0, 6}}));
    Settle();
    auto holding = [&] {
        int n = 0;
        for (auto* row : rows) n += row->GetMainContent()->GetTextBox() != nullptr;
        return n;
    };
    const int nearCount = holding();
    EXPECT_GT(nearCount, 0);
    EXPECT_LT(nearCount, 60);
    EXPECT_NE(rows.front()->GetMainContent()->GetTextBox(), nullptr);
    EXPECT_EQ(rows.back()->GetMainContent()->GetTextBox(), nullptr);
    // Every line measures the same with an edit or without.
    const int heldHeight = rows.front()->GetPos().bottom - rows.front()->GetPos().top;
    const int farHeight = rows.back()->GetPos().bottom - rows.back()->GetPos().top;
    EXPECT_EQ(heldHeight, farHeight);
    list->SetScrollPos(SIZE{0, 1 << 20});
    Settle();
    EXPECT_EQ(rows.front()->GetMainContent()->GetTextBox(), nullptr);
    EXPECT_NE(rows.back()->GetMainContent()->GetTextBox(), nullptr);
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(list, L"search");
    EXPECT_EQ(pool->GetLentCount(), holding());
    EXPECT_LT(pool->GetMadeCount(), 60);
}

TEST_F(SearchRows, HoverShowsTheCommandBarAndItsButtonsReportThroughTheManager) {
    CSearchDetailItemMessage* row = AddHit(L"Ben Ortiz", L"Launch team", L"Please review the plan", {{7, 13}});
    Settle();
    ASSERT_NE(row->GetCommandBar(), nullptr);
    host.MouseMove(POINT{300, 390});  // below the rows
    EXPECT_FALSE(row->GetCommandBar()->IsVisible());
    host.MouseMove(DuiHost::Centre(row->GetPos()));
    EXPECT_TRUE(row->IsHotRow());
    EXPECT_TRUE(row->GetCommandBar()->IsVisible());
    Settle();
    // The bar lies over the row's top-right corner, 34 high.
    const RECT bar = row->GetCommandBar()->GetPos();
    EXPECT_EQ(bar.right, row->GetPos().right);
    EXPECT_EQ(bar.bottom - bar.top, 34);
    EXPECT_GE(bar.right - bar.left, 164);

    host.msgs.clear();
    host.Click(DuiHost::Centre(row->GetJumpButton()->GetPos()));
    ASSERT_EQ(host.Count(L"JumpContext"), 1);  // sent at once
    for (const auto& m : host.msgs)
        if (m.sType == L"JumpContext") {
            EXPECT_EQ(m.pSender, row);
        }

    host.msgs.clear();
    host.Click(DuiHost::Centre(row->GetViewContextButton()->GetPos()));
    EXPECT_EQ(host.Count(L"SetContextVisible"), 0);  // posted
    tktest::Pump();
    ASSERT_EQ(host.Count(L"SetContextVisible"), 1);
    for (const auto& m : host.msgs)
        if (m.sType == L"SetContextVisible") {
            EXPECT_EQ(m.wParam, 1u);
        }
    EXPECT_TRUE(row->IsContextOpen());
    EXPECT_TRUE(row->IsSelected());
    EXPECT_EQ(std::wstring(row->GetViewContextButton()->GetText().GetData()), S(20219));
    EXPECT_NE(std::wstring(row->GetPeel()->GetBkImage()).find(L"detail_item_content_loaded"),
              std::wstring::npos);
    // Folding keeps the selection.
    host.msgs.clear();
    host.Click(DuiHost::Centre(row->GetViewContextButton()->GetPos()));
    tktest::Pump();
    for (const auto& m : host.msgs)
        if (m.sType == L"SetContextVisible") {
            EXPECT_EQ(m.wParam, 0u);
        }
    EXPECT_TRUE(row->IsSelected());
    EXPECT_EQ(std::wstring(row->GetPeel()->GetBkImage()), L"");
}

TEST_F(SearchRows, LinesExpandersAndTheContextHeader) {
    ExpandRecorder callback;
    CSearchDetailItemMessage* row = AddHit(L"Ben Ortiz", L"Launch team", L"review", {{0, 6}});
    EXPECT_EQ(row->RemoveLinesBefore(), 0);
    EXPECT_EQ(row->RemoveLinesAfter(), 0);
    EXPECT_FALSE(row->RemoveRowAt(row->IndexOfMainContent()));
    row->AddContextLine(L"Ana Lee", L"10:40 AM", L"before", 0);
    CSearchDetailCommentExpandCollapseItem* expander = row->AddExpanderRow(-1, &callback);
    ASSERT_NE(expander, nullptr);
    row->AddContextLine(L"Ana Lee", L"10:50 AM", L"after", -1)->SetTopLevel(false);
    EXPECT_EQ(row->GetRowCount(), 4);
    EXPECT_EQ(row->GetLineCount(), 3);
    EXPECT_EQ(row->IndexOfMainContent(), 1);
    EXPECT_EQ(row->GetLineAt(2), nullptr);  // the expander
    EXPECT_EQ(W(row->GetNthLine(2)->GetBody()), L"after");
    EXPECT_EQ(row->FirstReplyLine(), row->GetNthLine(2));
    EXPECT_EQ(W(expander->GetMessageId()), L"m1");
    row->ShowContextHeader(true);
    ASSERT_NE(row->GetContextHeader(), nullptr);
    EXPECT_TRUE(row->GetContextHeader()->IsVisible());
    Settle();
    expander->GetExpandButton()->SetVisible(true);
    Settle();
    host.Click(DuiHost::Centre(expander->GetExpandButton()->GetPos()));
    EXPECT_EQ(callback.calls, (std::vector<std::wstring>{L"expand:m1"}));
    EXPECT_EQ(row->RemoveLinesAfter(), 2);
    EXPECT_EQ(row->RemoveLinesBefore(), 1);
    EXPECT_EQ(row->GetRowCount(), 1);
    // Only the separator shown: as high as the separator.
    CSearchDetailCommentExpandCollapseItem alone(&host.pm, nullptr);
    alone.GetExpandButton()->SetVisible(false);
    alone.GetCollapseButton()->SetVisible(false);
    alone.GetSeparator()->SetVisible(true);
    EXPECT_EQ(alone.EstimateSize(SIZE{400, 400}, false).cy, alone.GetSeparator()->GetFixedHeight());
    alone.GetSeparator()->SetVisible(false);
    EXPECT_EQ(alone.EstimateSize(SIZE{400, 400}, false).cy, 0);
}

TEST_F(SearchRows, TheTipRowSwitchesPagesByState) {
    auto* tip = new CSearchTipItem(&host.pm);
    list->Add(tip);
    Settle();
    ASSERT_NE(tip->GetPages(), nullptr);
    tip->SetTipState(1);
    EXPECT_EQ(tip->GetPages()->GetCurSel(), 1);
    tip->SetTipState(2);  // changes nothing
    EXPECT_EQ(tip->GetPages()->GetCurSel(), 1);
    tip->SetTipState(0);
    EXPECT_EQ(tip->GetPages()->GetCurSel(), 0);
    tip->SetTipStateWithText(2, L"Loading more");
    EXPECT_EQ(tip->GetPages()->GetCurSel(), 1);
    EXPECT_TRUE(tip->GetTextBelow()->IsVisible());
    EXPECT_EQ(std::wstring(tip->GetTextBelow()->GetText().GetData()), L"Loading more");
    tip->SetTipStateWithText(1, L"ignored");
    EXPECT_FALSE(tip->GetTextBelow()->IsVisible());
    EXPECT_EQ(tip->GetPages()->GetCurSel(), 1);
}

TEST_F(SearchRows, ContactRowsShowTheirButtonsOnHoverAndReportClicks) {
    ContactRecorder handler;
    auto* first = new CSearchContactsItem(&host.pm, CSearchContactsItem::kPerson, &handler);
    auto* person = new CSearchContactsItem(&host.pm, CSearchContactsItem::kPerson, &handler);
    list->Add(first);
    list->Add(person);
    first->SetSearchItemId(L"ana@x.test");
    first->SetContactName(L"Ana Lee");
    person->SetSearchItemId(L"ben@x.test");
    person->SetContactName(L"Ben Ortiz");
    person->SetHighlightKeyword(L"ben");
    person->SetExternal(1);
    person->SetDetailText(L"Engineering");
    Settle();
    EXPECT_EQ(person->GetFixedHeight(), 48);
    EXPECT_EQ(std::wstring(person->GetAccDisplayName().GetData()), L"Ben Ortiz," + S(20296));
    EXPECT_EQ(person->GetNameLabel()->GetMatchPositions(), (std::vector<int>{0}));
    host.MouseMove(POINT{300, 390});  // below the rows
    handler.calls.clear();
    host.MouseMove(DuiHost::Centre(person->GetPos()));
    EXPECT_EQ(handler.calls, (std::vector<std::wstring>{L"actions:ben@x.test:1:1"}));
    // The controller shows the buttons it offers.
    person->SetChatAction(true, true);
    person->SetMeetAction(true, true, true);
    person->SetPhoneAction(false, false);
    person->SetMoreAction(true);
    Settle();
    handler.calls.clear();
    host.Click(DuiHost::Centre(person->GetChatButton()->GetPos()));
    host.Click(DuiHost::Centre(person->GetMeetButton()->GetPos()));
    host.Click(DuiHost::Centre(person->GetMoreButton()->GetPos()));
    std::vector<std::wstring> clicks;
    for (const auto& c : handler.calls)
        if (c.rfind(L"actions:", 0) != 0) clicks.push_back(c);
    EXPECT_EQ(clicks, (std::vector<std::wstring>{L"chat:ben@x.test", L"meet:ben@x.test", L"menu:1:ben@x.test:0"}));
    // Leaving reports the actions as the selection has them.
    handler.calls.clear();
    host.MouseMove(DuiHost::Centre(first->GetPos()));
    ASSERT_FALSE(handler.calls.empty());
    EXPECT_EQ(handler.calls.front(), L"actions:ben@x.test:1:0");
    // A double click chats.
    handler.calls.clear();
    const POINT at = DuiHost::Centre(first->GetNameLabel()->GetPos());
    host.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, tktest::At(at.x, at.y));
    EXPECT_NE(std::find(handler.calls.begin(), handler.calls.end(), L"chat:ana@x.test"), handler.calls.end());
    // Without the detail line the name is as high as the row.
    person->ShowDetail(false);
    EXPECT_EQ(person->GetNameLabel()->GetFixedHeight(), 48);
    EXPECT_FALSE(person->GetDetailLabel()->IsVisible());
}

// Draws a few rows of each kind and leaves the picture beside the test
// program (search-rows.png) to be looked at; nothing of a header or text
// lies outside its row.
TEST_F(SearchRows, RowsAreDrawnWholeInsideTheirPlace) {
    ContactRecorder handler;
    CSearchDetailItemMessage* hit = AddHit(L"Ben Ortiz", L"Launch team", L"Please review the launch plan before Friday",
                                           {{7, 13}});
    AddHit(L"A sender with a very long display name indeed", L"A conversation with a long name as well",
           L"review: a much longer text that wraps onto a second line when the list is narrow enough to need it",
           {{0, 6}});
    CSearchDetailItemMessage* direct = AddHit(L"Ana Lee", L"", L"Shall we review tomorrow?", {{9, 15}});
    auto* contact = new CSearchContactsItem(&host.pm, CSearchContactsItem::kPerson, &handler);
    list->Add(contact);
    contact->SetSearchItemId(L"ben@x.test");
    contact->SetContactName(L"Ben Ortiz");
    contact->SetHighlightKeyword(L"ben");
    contact->SetDetailText(L"Engineering");
    contact->SetExternal(1);
    auto* tip = new CSearchTipItem(&host.pm);
    tip->SetFixedHeight(50);
    list->Add(tip);
    Settle();
    contact->SetChatAction(true, true);
    contact->SetMeetAction(true, true, true);
    contact->SetPhoneAction(true, true);
    contact->SetMoreAction(true);
    hit->Select(true);
    host.MouseMove(DuiHost::Centre(direct->GetPos()));
    Settle();
    for (CSearchDetailItemMessage* row : {hit, direct}) {
        CSearchDetailItemMessageContent* line = row->GetMainContent();
        const RECT info = line->GetInfoLine()->GetPos();
        for (DuiLib::CLabelUI* label : {line->GetSenderLabel(), line->GetConversationLabel(), line->GetTimeLabel()}) {
            if (!label->IsVisible()) continue;
            EXPECT_LE(label->GetPos().right, info.right);
            EXPECT_EQ(tktest::TextCutOff(label), 0) << label->GetText().GetData();
        }
        ASSERT_NE(line->GetTextBox(), nullptr);
        const RECT box = line->GetTextBox()->GetPos();
        EXPECT_LE(box.bottom, row->GetPos().bottom);
        EXPECT_GT(box.bottom - box.top, 10);
    }
    const int cx = 600, cy = 400;
    std::vector<uint32_t> pixels(cx * cy);
    host.PaintOffscreen(cx, cy, [&](HDC dc) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = cx;
        info.bmiHeader.biHeight = -cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        HBITMAP bitmap = static_cast<HBITMAP>(::GetCurrentObject(dc, OBJ_BITMAP));
        ::GetDIBits(dc, bitmap, 0, cy, pixels.data(), &info, DIB_RGB_COLORS);
    });
    const std::string png =
        vqtest::EncodeImage(cx, cy, [&](int x, int y) { return 0xFF000000u | pixels[y * cx + x]; });
    ASSERT_FALSE(png.empty());
    const std::wstring path = vqtest::ExeDir() + L"search-rows.png";
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, png.data(), static_cast<DWORD>(png.size()), &written, nullptr);
    ::CloseHandle(file);
}

TEST(SearchContactRow, TheMeetTooltipFollowsTheAccount) {
    const struct {
        bool usable, video;
        int type, option, id;
    } cases[] = {{false, true, 0, 0, 0}, {true, true, 0, 0, 6165}, {true, false, 0, 0, 6166},
                 {true, true, 2, 0, 6510}, {true, true, 2, 16, 0}, {true, true, 1, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(CSearchContactsItem::MeetTooltipId(c.usable, c.video, c.type, c.option), c.id);
}

}  // namespace
