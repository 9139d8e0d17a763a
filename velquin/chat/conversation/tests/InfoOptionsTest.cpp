// The info panel's option rows, notification settings and retention texts,
// in a real window: option texts and their tooltips, clicks and keys
// reaching the sinks, one radio group per settings row, the walk of the
// arrow keys through a settings row, and the retention period as the
// outdated tips name it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "InfoRowsWindow.h"
#include "chat/conversation/info/CChatMsgInfoMoreOptionItem.h"
#include "chat/conversation/info/CChatMsgInfoNotificationsItem.h"
#include "chat/conversation/info/ChatInfoMoreOption.h"
#include "chat/messages/items/RetentionTip.h"
#include "strings/ResourceStrings.h"

namespace {

namespace Option = ChatInfoMoreOption;

using infotest::InfoRowsTest;
using Text = Cmm::CStringT<wchar_t>;
using Calls = std::vector<std::string>;

std::string N(const Text& text) { return Cmm::W2UTF8(text.GetString()).c_str(); }

class InfoOptions : public InfoRowsTest {
protected:
    CChatMsgInfoMoreOptionItem* AddOption(int type, bool variant = false) {
        auto* row = new CChatMsgInfoMoreOptionItem(Pm(), &controls);
        row->SetSinks(&sinks, &sinks);
        row->SetCode(type);
        row->SetGroupFlag(variant);
        Add(row);
        row->UpdateText();
        return row;
    }
    CChatMsgInfoNotificationsItem* AddSettings(int level, bool badge) {
        auto* row = new CChatMsgInfoNotificationsItem(Pm(), &controls);
        row->SetSinks(&sinks, &sinks);
        row->SelectChoice(level);
        row->SetCheckedQuietly(badge);
        return Add(row);
    }
};

TEST_F(InfoOptions, EachOptionTypeShowsItsTextTheVariantPickingBetweenTwo) {
    struct Case {
        int type;
        int plain, variant;  // string ids; 0: no text
    } cases[] = {
        {Option::AlertWhenAvailable, 12003, 12003},
        {Option::StopAlertWhenAvailable, 12004, 12004},
        {Option::AddContact, 33122, 33122},
        {Option::AutoAcceptOn, 2726, 2726},
        {Option::AutoAcceptOff, 2733, 2733},
        {Option::BlockContact, 20392, 20392},
        {Option::UnblockContact, 20393, 20393},
        {Option::AddMembers, 20308, 20308},
        {Option::EditChannel, 20305, 20364},
        {Option::RemoveMembers, 10879, 10879},
        {Option::SessionName, 33186, 33186},
        {Option::LeaveChannel, 20306, 10539},
        {Option::FlagSession, 20310, 20310},
        {Option::DeleteChannel, 20307, 20363},
        {0, 0, 0},
        {15, 0, 0},
        {-1, 0, 0},
    };
    for (const Case& c : cases) {
        for (bool variant : {false, true}) {
            SCOPED_TRACE(std::to_string(c.type) + (variant ? " with the variant" : ""));
            const int id = variant ? c.variant : c.plain;
            const Text expected = id ? LoadResString(id) : Text();
            EXPECT_EQ(N(CChatMsgInfoMoreOptionItem::GetOptionText(c.type, variant)), N(expected));
            if (id) {
                EXPECT_FALSE(expected.IsEmpty());
            }
        }
    }
    // The row shows it; an unknown type an empty button.
    CChatMsgInfoMoreOptionItem* known = AddOption(Option::LeaveChannel, true);
    CChatMsgInfoMoreOptionItem* unknown = AddOption(15);
    ASSERT_NE(known->GetButton(), nullptr);
    EXPECT_EQ(N(Text(known->GetButton()->GetText().GetData())), N(LoadResString(10539)));
    EXPECT_TRUE(unknown->GetButton()->GetText().IsEmpty());
    EXPECT_EQ(known->GetFixedHeight(), 32);
}

// A text wider than the button may grow becomes its tooltip; one that fits
// clears it again.
TEST_F(InfoOptions, ATextWiderThanTheButtonBecomesItsTooltip) {
    CChatMsgInfoMoreOptionItem* row = AddOption(Option::RemoveMembers);
    DuiLib::CButtonUI* button = row->GetButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetToolTip().IsEmpty());
    button->SetMaxWidth(20);
    row->UpdateText();
    EXPECT_EQ(N(Text(button->GetToolTip().GetData())), N(LoadResString(10879)));
    button->SetMaxWidth(248);
    row->UpdateText();
    EXPECT_TRUE(button->GetToolTip().IsEmpty());
    // Changed in place (auto-accept on and off), the text follows the type.
    row->SetCode(Option::AutoAcceptOff);
    row->UpdateText();
    EXPECT_EQ(N(Text(button->GetText().GetData())), N(LoadResString(2733)));
}

TEST_F(InfoOptions, AClickTellsTheOptionTypeAndKeysGoToTheControllerWithTheRowIndex) {
    AddOption(Option::AddContact);
    CChatMsgInfoMoreOptionItem* leave = AddOption(Option::EditChannel, true);
    Click(leave->GetButton());
    EXPECT_EQ(sinks.calls, (Calls{"option " + std::to_string(Option::EditChannel)}));
    EXPECT_EQ(Focused(), leave->GetButton());  // selected, the button takes the focus
    EXPECT_TRUE(leave->IsItemFocused());
    sinks.calls.clear();
    Key(VK_DOWN);
    Key(VK_UP);
    EXPECT_EQ(sinks.calls, (Calls{"key 40 row 1", "key 38 row 1"}));
}

// Two settings rows in one window keep their own choice; only the level
// chosen is told, not the ones it clears.
TEST_F(InfoOptions, TwoSettingsRowsInOneWindowDoNotShareTheirRadioGroup) {
    CChatMsgInfoNotificationsItem* first = AddSettings(2, false);
    CChatMsgInfoNotificationsItem* second = AddSettings(3, true);
    EXPECT_FALSE(first->GetOptionGroup().IsEmpty());
    EXPECT_NE(N(first->GetOptionGroup()), N(second->GetOptionGroup()));
    EXPECT_EQ(first->GetChoice(), 2);
    EXPECT_EQ(second->GetChoice(), 3);
    EXPECT_TRUE(sinks.calls.empty());  // the creator's choice is not a change

    Click(first->GetOption(1));
    EXPECT_EQ(first->GetChoice(), 1);
    EXPECT_EQ(second->GetChoice(), 3);
    Click(second->GetOption(2));
    EXPECT_EQ(first->GetChoice(), 1);
    EXPECT_EQ(second->GetChoice(), 2);
    Click(first->GetBadgeBox());
    Click(second->GetBadgeBox());
    EXPECT_EQ(sinks.calls, (Calls{"level 1", "level 2", "badge on", "badge off"}));
    EXPECT_TRUE(first->IsBadgeChecked());
    EXPECT_FALSE(second->IsBadgeChecked());
}

// The walk through a settings row: the box, then the levels; past either
// end the key goes to the controller with the row's index.
TEST_F(InfoOptions, ArrowKeysWalkTheSettingsRowBeforeLeavingIt) {
    AddOption(11);
    CChatMsgInfoNotificationsItem* row = AddSettings(2, false);
    row->FocusItem(true);
    EXPECT_EQ(Focused(), row->GetBadgeBox());
    EXPECT_TRUE(row->IsFocusInside());
    Key(VK_DOWN);
    EXPECT_EQ(Focused(), row->GetOption(2));  // the selected level
    Key(VK_DOWN);
    EXPECT_EQ(Focused(), row->GetOption(3));
    Key(VK_DOWN);
    EXPECT_EQ(Focused(), row->GetOption(3));
    EXPECT_EQ(sinks.calls, (Calls{"key 40 row 1"}));
    row->GetOption(1)->SetFocus();
    Key(VK_UP);
    EXPECT_EQ(Focused(), row->GetBadgeBox());
    Key(VK_UP);
    EXPECT_EQ(sinks.calls, (Calls{"key 40 row 1", "key 38 row 1"}));
    EXPECT_EQ(row->GetChoice(), 2);  // walking chooses nothing

    // Arriving from below, the selected level takes the focus.
    row->FocusItem(false);
    EXPECT_EQ(Focused(), row->GetOption(2));
}

TEST_F(InfoOptions, TheSettingsRowNamesItsLevelsAndFitsItsLines) {
    CChatMsgInfoNotificationsItem* row = AddSettings(1, true);
    const int levels[] = {32163, 2914, 32165};
    for (int level = 1; level <= 3; ++level) {
        DuiLib::COptionUI* option = row->GetOption(level);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(N(Text(option->GetText().GetData())), N(LoadResString(levels[level - 1])));
    }
    const RECT rc = row->GetPos();
    // Every line shows whole: the row is as high as its lines.
    EXPECT_GT(rc.bottom - rc.top, 5 * 20);
    const RECT last = row->GetOption(3)->GetPos();
    EXPECT_LE(last.bottom, rc.bottom);
}

// Outside the panel's walk (no accessibility sink) a key still stays with
// the option row: the list does not move its selection on it.
TEST_F(InfoOptions, AnOptionRowKeepsItsKeysFromTheList) {
    CChatMsgInfoMoreOptionItem* first = AddOption(1);
    AddOption(2);
    first->SetSinks(&sinks, nullptr);
    first->FocusItem(true);
    ASSERT_EQ(list->GetCurSel(), 0);
    ASSERT_EQ(Focused(), first->GetButton());
    sinks.calls.clear();
    Key(VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(Focused(), first->GetButton());
    EXPECT_TRUE(sinks.calls.empty());
}

// With accessibility on, each level reads "<text>" through string 61257 as
// plain text (role whitespace) and the badge box reads string 61258.
TEST_F(InfoOptions, TheLevelsAndTheBadgeBoxCarryTheirAccessibleNames) {
    DuiLib::CAccProxy::EnableAccessibility(true);
    CChatMsgInfoNotificationsItem* row = AddSettings(1, false);
    const int levels[] = {32163, 2914, 32165};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        DuiLib::CAccProxy* acc = row->GetOption(level)->GetAccProxyObject();
        ASSERT_NE(acc, nullptr);
        Text expected;
        expected.Format(LoadResString(61257).c_str(), LoadResString(levels[level - 1]).c_str());
        EXPECT_NE(std::wstring(expected.c_str()).find(LoadResString(levels[level - 1]).c_str()), std::wstring::npos);
        EXPECT_EQ(N(Text(acc->GetAccDisplayName())), N(expected));
        EXPECT_EQ(acc->GetAccRole(), 0x3Bu);  // whitespace
    }
    DuiLib::CAccProxy* box = row->GetBadgeBox()->GetAccProxyObject();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(N(Text(box->GetAccDisplayName())), N(LoadResString(61258)));
    DuiLib::CAccProxy::EnableAccessibility(false);
}

// The badge box's text is markup in font 2 with a picture: its height is
// measured as the markup draws, in font 2, not in the box's own font.
TEST_F(InfoOptions, TheBadgeBoxIsAsHighAsItsMarkupDraws) {
    Pm()->AddFont(2, L"Tahoma", 40, false, false, false);
    CChatMsgInfoNotificationsItem* row = AddSettings(1, false);
    LayOut();
    DuiLib::CCheckBoxUI* box = row->GetBadgeBox();
    const int line = DuiLib::CRenderEngine::GetTextSize(Pm()->GetPaintDC(), Pm(), L"Ag", 2, DT_SINGLELINE).cy;
    const int plain = DuiLib::CRenderEngine::GetTextSize(Pm()->GetPaintDC(), Pm(), L"Ag", -1, DT_SINGLELINE).cy;
    ASSERT_GT(line, plain + 10);
    const RECT text = box->GetTextPadding(true);
    EXPECT_GE(box->GetFixedHeight(true), line + text.top + text.bottom);
    const RECT pos = box->GetPos();
    EXPECT_GE(pos.bottom - pos.top, line);
}

// The settings row as the user sees it, at 100% and 150%: the checked box
// and the chosen level show their whole pictures down to their lower edge
// (a box only as high as its text would cut them in half), and the badge
// caption shows the badge picture between its parentheses.
TEST_F(InfoOptions, TheSettingsRowDrawsWholeBoxesAndTheBadgePicture) {
    for (int scale : {100, 150}) {
        SCOPED_TRACE(scale);
        Pm()->SetScaleFactor(scale);
        CChatMsgInfoNotificationsItem* row = AddSettings(1, true);
        LayOut();
        const auto px = [scale](int logical) { return logical * scale / 100; };
        struct Look {
            DuiLib::CControlUI* control;
            int blueRow;  // a row of the picture, from the box's top, that is drawn blue
        } looks[] = {{row->GetBadgeBox(), px(18)}, {row->GetOption(1), px(18)}};
        int reds = 0;
        std::vector<bool> blue(2, false);
        window->PaintOffscreen(300, 600, [&](HDC dc) {
            for (int i = 0; i < 2; ++i) {
                const RECT rc = looks[i].control->GetPos();
                const int y = rc.top + looks[i].blueRow;
                for (int x = rc.left; x < rc.left + px(16); ++x) {
                    const COLORREF c = ::GetPixel(dc, x, y);
                    if (GetBValue(c) > 0xC0 && GetRValue(c) < 0x60) blue[i] = true;
                }
            }
            const RECT box = row->GetBadgeBox()->GetPos();
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left + px(24); x < box.right; ++x) {
                    const COLORREF c = ::GetPixel(dc, x, y);
                    reds += GetRValue(c) > 0xC0 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60;
                }
        });
        for (int i = 0; i < 2; ++i) {
            const RECT rc = looks[i].control->GetPos();
            EXPECT_GE(rc.bottom - rc.top, px(20)) << i;
            EXPECT_TRUE(blue[i]) << i;
        }
        EXPECT_GT(reds, px(6) * px(6)) << "the badge picture";
        list->Remove(row);
    }
}

// The tips of the images and files sections name the retention period:
// the first positive count of years, months and days; zero or negative
// counts name nothing.
TEST_F(InfoOptions, RetentionTextsOfTheImagesAndFilesSections) {
    const int kFiles = 2, kImages = 3;  // the tips' subjects: 10873 and 10874
    auto filled = [](int pattern, int subject) {
        Text text;
        text.Format(LoadResString(pattern).c_str(), LoadResString(subject).c_str());
        return text;
    };
    auto plural = [](int pattern, int subject, const wchar_t* count) {
        std::wstring text = LoadResString(pattern).c_str();
        text.replace(text.find(L"%1"), 2, LoadResString(subject).c_str());
        text.replace(text.find(L"%2"), 2, count);
        return Text(text.c_str());
    };
    struct Case {
        const char* what;
        int64_t years, months, days;
        int mode;
        Text expected;
    } cases[] = {
        {"one day of images", 0, 0, 1, kImages, filled(10866, 10874)},
        {"days of files", 0, 0, 45, kFiles, plural(10867, 10873, L"45")},
        {"one month", 0, 1, 0, kImages, filled(10868, 10874)},
        {"two years and three months", 2, 3, 0, kFiles, plural(10871, 10873, L"2")},
        {"nothing kept", 0, 0, 0, kImages, Text()},
        {"negative days", 0, 0, -5, kFiles, Text()},
        {"negative years, then months", -1, 4, 0, kImages, plural(10869, 10874, L"4")},
        {"negative months, then days", 0, -2, 7, kFiles, plural(10867, 10873, L"7")},
        {"all negative", -1, -1, -1, kFiles, Text()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int unit = 0;
        int64_t count = 0;
        MessageRetentionPeriod period;
        period.first = c.years;
        period.second = c.months;
        period.third = c.days;
        const bool named = ChooseRetentionUnit(period, unit, count);
        EXPECT_EQ(named, !c.expected.IsEmpty());
        EXPECT_GT(count, named ? 0 : -1);
        EXPECT_EQ(N(named ? FormatRetentionTip(c.mode, unit, count) : Text()), N(c.expected));
    }
}

}  // namespace
