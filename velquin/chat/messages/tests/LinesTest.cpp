// The line rows of a message list in a real list window, with the module
// started on the host stand-in: system lines and date dividers, the
// outdated-messages tip and its retention texts, and call lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/COutdatedMessageTipsItemUI.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/items/RetentionTip.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/renderers/CIncomingCallMsgItemUI.h"
#include "chat/messages/tests/MessageListWindowFixture.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/tests/SampleIds.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

class Lines : public chattest::MessageListWindowFixture {
protected:
    CAddMessageHandler& Handler() override { return handler; }

    ChatMessageItem Line(const wchar_t* id, const wchar_t* body, int systemKind) {
        ChatMessageItem record;
        record.sessionId = sampleids::kBen;
        record.messageId = id;
        record.body = body;
        record.isSystemLine = 1;
        record.systemKind = systemKind;
        record.serverTime = Now() - 3600;
        record.serverTimeMs = record.sortTimeMs = record.serverTime * 1000;
        return record;
    }
    ChatMessageItem Call(const wchar_t* id, int type, const wchar_t* sender) {
        ChatMessageItem record = Line(id, L"Call ended", 0);
        record.isSystemLine = 0;
        record.type = type;
        record.senderJid = sender;
        record.isFromMe = Text(sender) == sampleids::kAda;
        return record;
    }
    // The retention period the host answers with (years, months, days).
    void SetRetention(int64_t first, int64_t second, int64_t third) {
        HostSampleData& data = env.App().MutableData();
        data.hasRetention = 1;
        const int64_t counts[] = {first, second, third};
        for (int i = 0; i < 3; ++i) {
            data.retention.values[2 * i] = static_cast<int32_t>(counts[i] & 0xFFFFFFFF);
            data.retention.values[2 * i + 1] = static_cast<int32_t>(counts[i] >> 32);
        }
    }
    COutdatedMessageTipsItemUI* AddTip(int mode) {
        auto* tip = new COutdatedMessageTipsItemUI(nullptr, &host->pm);
        EXPECT_TRUE(list->AddAt(tip, 0));
        host->Layout();
        tip->SetMode(mode);
        tip->BuildOutdatedMessagesTipText();
        host->Layout();
        return tip;
    }
    static Text Filled(int unitString, int subjectString) {
        Text text;
        text.Format(LoadResString(unitString).c_str(), LoadResString(subjectString).c_str());
        return text;
    }
    static Text Plural(int unitString, int subjectString, const wchar_t* count) {
        std::wstring text = LoadResString(unitString).c_str();
        text.replace(text.find(L"%1"), 2, LoadResString(subjectString).c_str());
        text.replace(text.find(L"%2"), 2, count);
        return Text(text.c_str());
    }

    CAddMessageHandler handler;
};

// What a call row asks its list for.
struct MenuProbe : IMessageContextMenuSink {
    bool PrepareContextMenu() override { return true; }
    int ShowContextMenu(const Text&, const Text& messageId, int itemKind, DuiLib::CControlUI*, const Text&, int,
                        DuiLib::CControlUI*, int) override {
        shown.push_back({messageId, itemKind});
        return 0;
    }
    int CountContextMenuItems(const Text&, const Text&, int, DuiLib::CControlUI*, const Text&, int) override {
        return 3;
    }
    void OnItemHoverEnter(DuiLib::CControlUI*) override { ++entered; }
    void OnItemHoverLeave(DuiLib::CControlUI*) override { ++left; }
    std::vector<std::pair<Text, int>> shown;
    int entered = 0;
    int left = 0;
};

}  // namespace

// The unit is the first count set (years, then months, then days), each
// string filled with the subject of the list the tip stands in.
TEST_F(Lines, TheTipNamesTheRetentionPeriodInTheWordsOfItsList) {
    struct Case {
        const char* what;
        int64_t years, months, days;
        int mode;
        Text expected;
    };
    const Case cases[] = {
        {"one day", 0, 0, 1, 1, Filled(10866, 10872)},
        {"days", 0, 0, 30, 1, Plural(10867, 10872, L"30")},
        {"one month", 0, 1, 0, 2, Filled(10868, 10873)},
        {"twelve months", 0, 12, 0, 1, Plural(10869, 10872, L"12")},
        {"one year", 1, 0, 0, 3, Filled(10870, 10874)},
        {"years before months and days", 5000000000LL, 3, 4, 2, Plural(10871, 10873, L"5000000000")},
        {"nothing set", 0, 0, 0, 1, Text()},
        {"negative days", 0, 0, -2, 1, Text()},
        {"no mode", 0, 0, 1, 0, Text()},
        {"unknown mode", 0, 0, 1, 4, Text()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRetention(c.years, c.months, c.days);
        COutdatedMessageTipsItemUI* tip = AddTip(c.mode);
        ASSERT_NE(tip->GetLabel(), nullptr);
        EXPECT_EQ(Text(tip->GetLabel()->GetText().GetData()), c.expected);
        EXPECT_EQ(tip->GetAccessibleText(), c.expected + L"\r\n");
        list->Remove(tip);
    }
    // A host that cannot answer leaves the tip empty.
    env.App().MutableData().hasRetention = 0;
    COutdatedMessageTipsItemUI* tip = AddTip(1);
    EXPECT_TRUE(tip->GetLabel()->GetText().IsEmpty());
}

// A long tip in a narrow list wraps inside the row less 88 and the button,
// and the row grows with it; the label's height decides the row's.
TEST_F(Lines, ANarrowListWrapsTheTipAndTheRowGrows) {
    SetRetention(0, 0, 1);
    COutdatedMessageTipsItemUI* tip = AddTip(1);
    const int oneLine = tip->GetFixedHeight();
    EXPECT_GT(oneLine, 0);
    EXPECT_LT(tip->GetLabel()->GetFixedWidth(), 500 - 88);

    tip->GetLabel()->SetText(std::wstring(40, L'w').append(L" ").append(40, L'w').c_str());
    tip->Relayout();
    host->Layout();
    DuiLib::CControlUI* button = tip->GetInfoButton();
    ASSERT_NE(button, nullptr);
    const RECT pad = button->GetPadding();
    const int rowWidth = tip->GetPos().right - tip->GetPos().left;
    EXPECT_EQ(tip->GetLabel()->GetFixedWidth(), rowWidth - 88 - pad.left - pad.right - button->GetFixedWidth());
    EXPECT_GT(tip->GetFixedHeight(), oneLine);
}

// A date divider's line is 20 high; any other system line at least 24;
// both centre their text and keep what the record said.
TEST_F(Lines, ADateDividerIsTwentyHighAndOtherLinesAtLeastTwentyFour) {
    struct Case {
        int systemKind;
        bool divider;
    };
    for (const Case& c : {Case{CSystemMsgItemUI::kDateDivider, true}, Case{1, false}, Case{3, false}}) {
        SCOPED_TRACE(c.systemKind);
        auto* line = dynamic_cast<CSystemMsgItemUI*>(
            BuildRow(Line((L"s" + std::to_wstring(c.systemKind)).c_str(), L"Monday", c.systemKind), list, handler,
                     false));
        ASSERT_NE(line, nullptr);
        host->Layout();
        EXPECT_EQ(line->GetSystemLineKind(), c.systemKind);
        EXPECT_EQ(line->GetNoticeText(), Text(L"Monday"));
        EXPECT_EQ(line->GetAccessibleText(), Text(L"Monday\r\n"));
        if (c.divider) {
            EXPECT_EQ(line->GetFixedHeight(), 20);
        } else {
            EXPECT_GE(line->GetFixedHeight(), 24);
        }
        // Until the next size change.
        line->RecalcHeight();
        EXPECT_EQ(line->GetFixedHeight(), 28);
        list->Remove(line);
    }
}

// Content selection takes the label only when the dragged span crosses its
// top or bottom edge (or on select-all); the copy gets its text.
TEST_F(Lines, ASelectionCrossingTheLabelsEdgeSelectsTheLine) {
    auto* line = dynamic_cast<CSystemMsgItemUI*>(BuildRow(Line(L"sel", L"Ben joined", 1), list, handler, false));
    ASSERT_NE(line, nullptr);
    host->Layout();
    const RECT label = line->GetLabel()->GetPos();
    ASSERT_GT(label.bottom - label.top, 4);
    struct Case {
        const char* what;
        bool clear, whole;
        LONG top, bottom;
        bool selected;
    };
    const Case cases[] = {
        {"inside the label", false, false, label.top + 1, label.bottom - 1, false},
        {"across the top", false, false, label.top - 5, label.top + 1, true},
        {"across the bottom, upwards", false, false, label.bottom + 5, label.bottom - 1, true},
        {"above it", false, false, label.top - 20, label.top - 10, false},
        {"select all", false, true, 0, 0, true},
        {"clear", true, false, label.top - 5, label.bottom + 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DuiLib::tagContentSelect select;
        select.bClear = c.clear;
        select.bWhole = c.whole;
        select.ptStart = POINT{10, c.top};
        select.ptEnd = POINT{200, c.bottom};
        line->SelectContent(select);
        EXPECT_EQ(line->IsLabelSelected(), c.selected);
        DuiLib::tagSelectedContent content;
        content.sText = L"before";
        line->GetSelectedContent(content);
        EXPECT_EQ(std::wstring(content.sText.GetData()), c.selected ? L"before\r\nBen joined" : L"before");
    }
}

// A call line shows the picture of its kind and its text, reads as the
// text and its time, has its list's menu for its message, and tells its
// list when the pointer comes and goes.
TEST_F(Lines, ACallLineShowsItsKindAndAsksItsListForItsMenu) {
    MenuProbe menus;
    handler.menuSink = &menus;
    struct Case {
        int type;
        const wchar_t* picture;
    };
    int n = 0;
    for (const Case& c : {Case{50, L"missed_call.svg"}, Case{55, L"outgoing_call.svg"}, Case{52, L"incoming_call.svg"}}) {
        SCOPED_TRACE(c.type);
        const Text id = Text(L"call") + std::to_wstring(n++).c_str();
        auto* row = dynamic_cast<CIncomingCallMsgItemUI*>(BuildRow(Call(id.c_str(), c.type, sampleids::kBen), list,
                                                                   handler, false));
        ASSERT_NE(row, nullptr);
        host->Layout();
        EXPECT_EQ(row->GetItemKind(), 6);
        EXPECT_EQ(row->GetCallType(), c.type);
        EXPECT_NE(std::wstring(row->GetCallPicture()->GetBkImage()).find(c.picture), std::wstring::npos);
        EXPECT_EQ(Text(row->GetCallTextLabel()->GetText().GetData()), Text(L"Call ended"));
        const Text time = row->GetTimeLabel()->GetText().GetData();
        EXPECT_EQ(row->GetAccessibleText(), Text(L"Call ended ") + time + L"\r\n");
        EXPECT_FALSE(row->CanReplyInThread());
        EXPECT_TRUE(row->GetMessageId().IsEmpty());
        EXPECT_EQ(row->GetContextMenuItemCount(0), 3);
        row->ShowContextMenu(0);
        ASSERT_FALSE(menus.shown.empty());
        EXPECT_EQ(menus.shown.back(), std::make_pair(id, 6));
    }
    auto* last = dynamic_cast<CIncomingCallMsgItemUI*>(list->GetItemAt(list->GetCount() - 1));
    ASSERT_NE(last, nullptr);
    // The list's hover, as keyboard selection and hot tracking give it; a
    // repeat of the same state tells nobody.
    last->HoverItem(true);
    last->HoverItem(true);
    EXPECT_EQ(menus.entered, 1);
    last->HoverItem(false);
    EXPECT_EQ(menus.left, 1);
    handler.menuSink = nullptr;
}

// The pointer on the information button opens the tip window there; Enter
// on the button does too.
TEST_F(Lines, TheInformationButtonOpensTheOutdatedMessagesTip) {
    SetRetention(0, 0, 1);
    COutdatedMessageTipsItemUI* tip = AddTip(1);
    DuiLib::CControlUI* button = tip->GetInfoButton();
    ASSERT_NE(button, nullptr);
    // Real moves: onto the button the tip opens once, however the pointer
    // moves over it; off it the tip closes half a second later.
    host->MouseMove(Middle(tip->GetLabel()));
    EXPECT_EQ(::FindWindowW(nullptr, L"QumoPTUIShadow"), nullptr);
    const POINT at = Middle(button);
    host->MouseMove(at);
    const HWND shown = ::FindWindowW(nullptr, L"QumoPTUIShadow");
    ASSERT_NE(shown, nullptr);
    host->MouseMove(POINT{at.x + 1, at.y});
    EXPECT_EQ(::FindWindowW(nullptr, L"QumoPTUIShadow"), shown) << "opened once";
    timers.Advance(500);
    host->MouseMove(Middle(tip->GetLabel()));
    EXPECT_TRUE(::IsWindow(shown));
    timers.Advance(500);
    vqtest::Pump();
    EXPECT_FALSE(::IsWindow(shown));

    DuiLib::TEventUI enter;
    enter.Type = DuiLib::UIEVENT_KEYUP;
    enter.chKey = VK_RETURN;
    enter.pSender = button;
    button->Event(enter);
    EXPECT_NE(::FindWindowW(nullptr, L"QumoPTUIShadow"), nullptr);
}

namespace {

struct DividerOwner : IAddMessageHandlerSink {
    IMessageContextMenuSink* GetMessageContextMenuSink() override { return nullptr; }
    void OnDateDividerRemoved(CMessageItemBase* row, DuiLib::CListUI*) override { removed.push_back(row); }
    std::vector<CMessageItemBase*> removed;
};

}  // namespace

// A date divider the list takes away (a page trimmed from the top) is
// reported to the owner that keeps it, before it is gone.
TEST_F(Lines, ARemovedDateDividerIsReportedToItsOwner) {
    DividerOwner owner;
    CAddMessageHandler dividers{&host->pm, nullptr, &owner};
    CMessageItemBase* divider = BuildRow(Line(L"", L"Today", CSystemMsgItemUI::kDateDivider), list, dividers, false);
    CMessageItemBase* line = BuildRow(Line(L"joined", L"Ben joined", 1), list, dividers, false);
    ASSERT_NE(divider, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(dividers.RemoveItem(list, divider));
    ASSERT_EQ(owner.removed.size(), 1u);
    EXPECT_EQ(owner.removed[0], divider);
    EXPECT_EQ(list->GetItemIndex(line), 0);
}

namespace {

// An owner that puts a real divider in for each day it is asked for, as the
// conversation does: a system line of kind 4 at the day's midnight.
struct DayDividers : IAddMessageHandlerSink {
    IMessageContextMenuSink* GetMessageContextMenuSink() override { return nullptr; }
    bool InsertDateDivider(int64_t localMidnight, DuiLib::CListUI* list) override {
        ChatMessageItem divider;
        divider.sessionId = sampleids::kBen;
        divider.isSystemLine = 1;
        divider.systemKind = CSystemMsgItemUI::kDateDivider;
        divider.body = L"Today";
        divider.serverTime = localMidnight;
        divider.serverTimeMs = divider.sortTimeMs = localMidnight * 1000;
        return handler && handler->AddMessage(divider, list, true);
    }
    void OnDateDividerRemoved(CMessageItemBase* row, DuiLib::CListUI*) override { removed.push_back(row); }
    CAddMessageHandler* handler = nullptr;
    std::vector<CMessageItemBase*> removed;
};

int CountDividers(DuiLib::CListUI* list) {
    int count = 0;
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* line = dynamic_cast<CSystemMsgItemUI*>(list->GetItemAt(i));
        if (line && line->GetSystemLineKind() == CSystemMsgItemUI::kDateDivider) ++count;
    }
    return count;
}

}  // namespace

// A local notice (a member change, "too old to resend") belongs to no
// message and carries only its seconds: it is neither taken for a divider
// nor does it make the next message of its day ask for a second one.
TEST_F(Lines, ALocalNoticeIsNoDateDividerAndDatesTheNextMessage) {
    DayDividers owner;
    CAddMessageHandler dating{&host->pm, nullptr, &owner};
    owner.handler = &dating;
    dating.SetDateDividers(true);
    const int64_t noon = Now() - Now() % 86400 + 43200;
    ChatMessageItem first = Line(L"first", L"Ben joined", 1);
    first.serverTime = noon - 60;
    first.serverTimeMs = first.sortTimeMs = first.serverTime * 1000;
    ASSERT_NE(dating.AddMessage(first, list, false), nullptr);
    ChatMessageItem notice = Line(L"", L"Ada was added", 0);
    notice.serverTime = noon;
    notice.serverTimeMs = notice.sortTimeMs = 0;
    ASSERT_NE(dating.AddMessage(notice, list, false), nullptr);
    ChatMessageItem next = Line(L"next", L"Ben left", 1);
    next.serverTime = noon + 60;
    next.serverTimeMs = next.sortTimeMs = next.serverTime * 1000;
    CMessageItemBase* nextRow = dating.AddMessage(next, list, false);
    ASSERT_NE(nextRow, nullptr);
    EXPECT_EQ(CountDividers(list), 1) << "one divider for the day";
    ASSERT_EQ(list->GetCount(), 4);

    // The last message goes: the notice above it stays, and no divider is
    // reported for it.
    EXPECT_TRUE(dating.RemoveItem(list, nextRow));
    EXPECT_EQ(list->GetCount(), 3);
    auto* kept = dynamic_cast<CSystemMsgItemUI*>(list->GetItemAt(2));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetNoticeText(), Text(L"Ada was added"));
    EXPECT_TRUE(owner.removed.empty());
}

// A divider relabelled after midnight (through its row, as the room does, or
// its own text) shows the new text whole: the label refits at once.
TEST_F(Lines, ARelabelledDividerShowsItsNewTextWhole) {
    auto* line = dynamic_cast<CSystemMsgItemUI*>(
        BuildRow(Line(L"", L"Today", CSystemMsgItemUI::kDateDivider), list, handler, false));
    ASSERT_NE(line, nullptr);
    host->Layout();
    const int before = line->GetLabel()->GetFixedWidth();
    CMessageItemBase* row = line;
    row->SetText(L"Yesterday, Monday 12 December");
    host->Layout();
    EXPECT_EQ(std::wstring(line->GetLabel()->GetText().GetData()), L"Yesterday, Monday 12 December");
    EXPECT_EQ(line->GetNoticeText(), Text(L"Yesterday, Monday 12 December"));
    const SIZE fit = line->GetLabel()->GetFitContentSize(9999);
    EXPECT_GT(line->GetLabel()->GetFixedWidth(), before);
    EXPECT_GE(line->GetLabel()->GetFixedWidth(), fit.cx);
    EXPECT_EQ(line->GetFixedHeight(), 20);
}
