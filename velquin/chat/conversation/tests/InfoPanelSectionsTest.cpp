// The conversation's info side panel in the real main window, filled by its
// real controller: where and when it opens, its section headers and what a
// click on them does, the members section's highlight, the count of a
// section's entries, and the small rows' own sizes and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "InfoPanelWindowFixture.h"
#include "chat/conversation/info/CChatMsgInfoNotificationsItem.h"
#include "chat/conversation/info/CChatMsgInfoSharedImageWall.h"
#include "chat/services/tests/SampleIds.h"
#include "chat/page/CChatMsgInfoController.h"
#include "host/HostApp.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::wstring W(LPCTSTR text) { return text ? text : L""; }

// Screen-reader support on for a test (controls make their proxies then).
struct AccessibilityOn {
    AccessibilityOn() : was(DuiLib::CAccProxy::IsAccessibilityEnabled()) { DuiLib::CAccProxy::EnableAccessibility(true); }
    ~AccessibilityOn() { DuiLib::CAccProxy::EnableAccessibility(was); }
    bool was;
};

// The sections of the panel's headers, top to bottom.
std::vector<int> HeaderSections(CChatMsgInfoPanel* info) {
    std::vector<int> sections;
    for (int i = 0; info && i < info->GetItemCount(); ++i)
        if (dynamic_cast<CChatMsgInfoClassifiedTagItem*>(info->GetItemAt(i)))
            sections.push_back(info->GetItemAt(i)->GetSection());
    return sections;
}

// The row kinds under a header, in order.
std::vector<int> SectionRowKinds(CChatMsgInfoPanel* info, int section) {
    std::vector<int> kinds;
    for (int i = 0; info && i < info->GetItemCount(); ++i) {
        CChatMsgInfoItemBase* row = info->GetItemAt(i);
        if (row->GetSection() == section && !dynamic_cast<CChatMsgInfoClassifiedTagItem*>(row))
            kinds.push_back(row->GetItemKind());
    }
    return kinds;
}

class InfoPanelOpen : public convtest::InfoPanelWindowTest {};

// The sample's group keeps its panel open: a wide window shows it beside
// the conversation as soon as the conversation opens; a narrow one does
// not until it is widened.
TEST_F(InfoPanelOpen, TheSampleGroupOpensItsPanelBesideTheConversationWithoutInput) {
    env.App().Messenger().chat.groupInfoPanelFlags = 1;  // as the host program runs the sample
    SetClientWidth(560);
    ASSERT_NE(Open(), nullptr);
    CChatMsgInfoPanel* info = Info();
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsVisible()) << "no room beside the conversation";

    SetClientWidth(1200);
    ASSERT_TRUE(info->IsVisible());
    EXPECT_FALSE(panel->infoButton->IsVisible());
    const RECT list = panel->GetMessageList()->GetPos();
    const RECT at = info->GetPos();
    EXPECT_GE(at.left, list.right) << "beside the message list";
    EXPECT_EQ(at.right - at.left, info->GetFixedWidth());
    ASSERT_NE(info->GetHeaderLabel(), nullptr);
    EXPECT_FALSE(info->GetHeaderLabel()->GetText().IsEmpty());
    const std::vector<int> sections = HeaderSections(info);
    ASSERT_FALSE(sections.empty());
    EXPECT_TRUE(std::is_sorted(sections.begin(), sections.end()));
    EXPECT_EQ(sections.front(), kInfoDescription);
    EXPECT_EQ(sections.back(), kInfoMoreOptions);
    for (int section : {kInfoMembers, kInfoStarred, kInfoNotifications})
        EXPECT_NE(std::find(sections.begin(), sections.end(), section), sections.end()) << section;
    for (int section : sections) EXPECT_TRUE(Header(section)->IsCollapsed()) << section;
}

TEST_F(InfoPanelOpen, AOneToOneConversationOpensThroughTheInfoButtonWithItsProfile) {
    ASSERT_NE(OpenWithInfo(sampleids::kBen), nullptr);
    ASSERT_NE(Info(), nullptr);
    EXPECT_FALSE(Info()->IsVisible()) << "a one-to-one panel waits for the button";
    OpenInfoPanel();
    ASSERT_TRUE(Info()->IsVisible());
    const std::vector<int> sections = HeaderSections(Info());
    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(sections.front(), kInfoProfile);
    for (int section : {kInfoDescription, kInfoMembers, kInfoNotifications})
        EXPECT_EQ(Header(section), nullptr) << section;
    EXPECT_NE(Header(kInfoMoreOptions), nullptr);

    Click(Info()->GetCloseButton());
    EXPECT_FALSE(Info()->IsVisible());
    EXPECT_TRUE(panel->infoButton->IsVisible());
}

class InfoSections : public convtest::InfoPanelWindowTest {
protected:
    void SetUp() override {
        InfoPanelWindowTest::SetUp();
        if (HasFatalFailure()) return;
        OpenWithInfoShown();
    }
};

// A click on a header opens its section (rows built after it, the bottom
// line last) and a second click folds it again; the header shows and
// announces its state.
TEST_F(InfoSections, AHeaderClickOpensItsSectionAndASecondClickFoldsIt) {
    AccessibilityOn accessibility;
    CChatMsgInfoClassifiedTagItem* header = Header(kInfoMoreOptions);
    ASSERT_NE(header, nullptr);
    DuiLib::CButtonUI* tag = header->GetTagButton();
    ASSERT_NE(tag, nullptr);
    ASSERT_NE(tag->GetAccProxyObject(), nullptr);
    EXPECT_EQ(tag->GetAccProxyObject()->GetControlStatus(), 0x400u) << "collapsed from the start";
    EXPECT_NE(W(tag->GetForeImage()).find(L"collapse_on_normal.svg"), std::wstring::npos);
    EXPECT_NE(W(tag->GetNormalImage()).find(L"setting_normal.svg"), std::wstring::npos);
    EXPECT_EQ(Text(tag->GetText().GetData()), header->GetTitle());

    Click(tag);
    EXPECT_FALSE(header->IsCollapsed());
    const std::vector<int> rows = SectionRowKinds(Info(), kInfoMoreOptions);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.back(), kInfoRowBottomLine);
    EXPECT_EQ(tag->GetAccProxyObject()->GetControlStatus(), 0x200u);
    EXPECT_NE(W(tag->GetForeImage()).find(L"collapse_off_normal.svg"), std::wstring::npos);
    EXPECT_EQ(tag->GetTextColor(), 0xFF232333u);
    // The last section's line is no entry either.
    EXPECT_EQ(Info()->GetSectionEntryCount(header), static_cast<int>(rows.size()) - 1);

    Click(tag);
    EXPECT_TRUE(header->IsCollapsed());
    EXPECT_TRUE(SectionRowKinds(Info(), kInfoMoreOptions).empty());
    EXPECT_EQ(tag->GetTextColor(), 0xFF747487u);
}

// A section in the middle counts its rows without the bottom line, and a
// header not in the panel counts nothing.
TEST_F(InfoSections, AnEntryCountLeavesTheBottomLineOut) {
    Expand(kInfoDescription);
    CChatMsgInfoClassifiedTagItem* description = Header(kInfoDescription);
    ASSERT_NE(description, nullptr);
    ASSERT_EQ(SectionRowKinds(Info(), kInfoDescription),
              (std::vector<int>{kInfoRowDescription, kInfoRowBottomLine}));
    EXPECT_EQ(Info()->GetSectionEntryCount(description), 1);
    EXPECT_EQ(Info()->GetSectionEntryCount(nullptr), 0);
    CChatMsgInfoClassifiedTagItem stray(Pm(), nullptr);
    EXPECT_EQ(Info()->GetSectionEntryCount(&stray), 0);
    int index = 7;
    EXPECT_EQ(Info()->FindClassifiedTagItem(kInfoProfile, index), nullptr);
    EXPECT_EQ(index, 7) << "untouched without the header";
}

// The members button's operation: a folded members section opens (no
// highlight); on an open one the header and the member rows are marked for
// 3000 ms of the test clock, and the close button takes the focus.
TEST_F(InfoSections, ShowingOpenMembersHighlightsThemForThreeSeconds) {
    CChatMsgInfoClassifiedTagItem* members = Header(kInfoMembers);
    ASSERT_NE(members, nullptr);
    ASSERT_NE(members->GetBackground(), nullptr);
    Info()->ShowMembersSection();
    EXPECT_FALSE(members->IsCollapsed());
    EXPECT_FALSE(SectionRowKinds(Info(), kInfoMembers).empty());
    EXPECT_EQ(Info()->GetMembersSectionHighlight(), 0);
    EXPECT_EQ(W(members->GetBackground()->GetBkImage()), L"");

    Info()->ShowMembersSection();
    EXPECT_EQ(Info()->GetMembersSectionHighlight(), 1);
    EXPECT_NE(W(members->GetBackground()->GetBkImage()).find(L"source='0,0,265,40'"), std::wstring::npos);
    EXPECT_EQ(Pm()->GetFocus(), Info()->GetCloseButton());
    // Every member row shows it, the last one closing the box, also when the
    // section is built again meanwhile (rows far from view included).
    auto rowsMarked = [&] {
        std::vector<CChatMsgInfoItemBase*> rows;
        for (int i = 0; i < Info()->GetItemCount(); ++i) {
            CChatMsgInfoItemBase* row = Info()->GetItemAt(i);
            if (row->GetSection() == kInfoMembers && row->GetItemKind() == kInfoRowMember) rows.push_back(row);
        }
        ASSERT_FALSE(rows.empty());
        for (CChatMsgInfoItemBase* row : rows) {
            DuiLib::CControlUI* frame = row->FindPart(L"layout_item_frame");
            ASSERT_NE(frame, nullptr);
            EXPECT_FALSE(W(frame->GetBkImage()).empty());
        }
        EXPECT_NE(W(rows.back()->FindPart(L"layout_item_frame")->GetBkImage()),
                  W(rows.front()->FindPart(L"layout_item_frame")->GetBkImage()));
    };
    rowsMarked();
    auto* controller = dynamic_cast<CChatMsgInfoController*>(Info()->GetController());
    ASSERT_NE(controller, nullptr);
    controller->RefreshSection(kInfoMembers);
    rowsMarked();
    RunHostEvents(2900);
    EXPECT_EQ(Info()->GetMembersSectionHighlight(), 1);
    RunHostEvents(200);
    EXPECT_EQ(Info()->GetMembersSectionHighlight(), 0);
    // The host's answers meanwhile may have rebuilt the headers.
    members = Header(kInfoMembers);
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(W(members->GetBackground()->GetBkImage()), L"");
}

// On a hidden panel the members section opens with the panel, unmarked.
TEST_F(InfoSections, ShowingMembersOnAHiddenPanelOpensItWithoutHighlight) {
    panel->HideInfoPanel();
    ASSERT_FALSE(Info()->IsVisible());
    Info()->ShowMembersSection();
    EXPECT_TRUE(Info()->IsVisible());
    ASSERT_NE(Header(kInfoMembers), nullptr);
    EXPECT_FALSE(Header(kInfoMembers)->IsCollapsed());
    EXPECT_EQ(Info()->GetMembersSectionHighlight(), 0);
}

// The conversation's members button on a hidden panel: the panel opens
// with the members section expanded and no highlight.
TEST_F(InfoSections, TheMembersButtonOpensAHiddenPanelAtTheMembersUnmarked) {
    panel->HideInfoPanel();
    LayOut();
    ASSERT_FALSE(Info()->IsVisible());
    ASSERT_NE(panel->membersButton, nullptr);
    ASSERT_TRUE(panel->membersButton->IsVisible());
    Click(panel->membersButton);
    EXPECT_TRUE(Info()->IsVisible());
    CChatMsgInfoClassifiedTagItem* members = Header(kInfoMembers);
    ASSERT_NE(members, nullptr);
    EXPECT_FALSE(members->IsCollapsed());
    EXPECT_FALSE(SectionRowKinds(Info(), kInfoMembers).empty());
    EXPECT_EQ(Info()->GetMembersSectionHighlight(), 0);
    ASSERT_NE(members->GetBackground(), nullptr);
    EXPECT_EQ(W(members->GetBackground()->GetBkImage()), L"");
}

// The separator under the panel's header follows the list's own scrolling:
// away from the top the line shows, back at the top it goes white.
TEST_F(InfoSections, TheSeparatorFollowsTheListScrolling) {
    for (int section : {kInfoMembers, kInfoFiles, kInfoStarred}) Expand(section);
    DuiLib::CListUI* list = Info()->GetList();
    ASSERT_NE(list, nullptr);
    DuiLib::CScrollBarUI* bar = list->GetVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsVisible()) << "the open sections are taller than the panel";
    ASSERT_NE(Info()->GetBottomLine(), nullptr);
    const struct {
        void (DuiLib::CListUI::*scroll)();
        DWORD colour;
    } cases[] = {{&DuiLib::CListUI::LineDown, 0xFFEBEEF4},
                 {&DuiLib::CListUI::EndDown, 0xFFEBEEF4},
                 {&DuiLib::CListUI::HomeUp, 0xFFFFFFFF},
                 {&DuiLib::CListUI::PageDown, 0xFFEBEEF4}};
    for (const auto& c : cases) {
        (list->*c.scroll)();
        LayOut();
        EXPECT_EQ(Info()->GetBottomLine()->GetBkColor(), c.colour) << list->GetScrollPos().cy;
    }
}

// The close button's accessible name names the panel.
TEST_F(InfoSections, TheCloseButtonIsNamedAfterThePanel) {
    AccessibilityOn accessibility;
    DuiLib::CButtonUI* close = Info()->GetCloseButton();
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->GetAccProxyObject(), nullptr);
    Text expected;
    expected.Format(LoadResString(61256).c_str(), Info()->GetHeaderLabel()->GetText().GetData());
    EXPECT_EQ(Text(close->GetAccProxyObject()->GetAccFullName().GetData()), expected);
}

// An opened section's header is drawn as one piece: the tag button covers
// the whole row (its hover colour down to the row's foot) and the row the
// click selected shows no selection band under it.
TEST_F(InfoSections, AnOpenedSectionsHeaderIsDrawnWholeWithoutASelectionBand) {
    CChatMsgInfoClassifiedTagItem* header = Header(kInfoMoreOptions);
    ASSERT_NE(header, nullptr);
    Click(header->GetTagButton());
    ASSERT_FALSE(header->IsCollapsed());
    LayOut();
    const RECT row = header->GetPos();
    const RECT tag = header->GetTagButton()->GetPos();
    EXPECT_EQ(tag.bottom - tag.top, row.bottom - row.top);
    // Under the pointer: the hover colour reaches the row's foot.
    const int x = (row.left + row.right) / 2;
    COLORREF foot = 0;
    InspectPainting([&](HDC dc) { foot = ::GetPixel(dc, x, row.bottom - 2); });
    EXPECT_EQ(foot, RGB(0xF7, 0xF7, 0xFA));
    // The pointer gone, nothing of the row is drawn in the selection colour.
    ::SendMessageW(Main(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    LayOut();
    int selected = 0;
    InspectPainting([&](HDC dc) {
        for (int y = row.top; y < row.bottom; ++y) selected += ::GetPixel(dc, x, y) == RGB(0xC1, 0xE3, 0xFF);
    });
    EXPECT_EQ(selected, 0);
}

// The images section shows its thumbnails two to a line across the panel:
// the second one beside the first, inside the wall, and painted.
TEST_F(InfoSections, ThePictureWallFillsTwoColumns) {
    Expand(kInfoImages);
    RunHostEvents(300);  // the host's answer, then the thumbnails load
    LayOut();
    RunHostEvents(300);
    LayOut();
    auto* wall = Row<CChatMsgInfoSharedImageWall>(kInfoImages, kInfoRowImageWall);
    ASSERT_NE(wall, nullptr);
    ASSERT_GE(wall->GetImageCount(), 4);
    const RECT area = wall->GetPos();
    const RECT first = wall->GetImageItemAt(0)->GetPos();
    const RECT second = wall->GetImageItemAt(1)->GetPos();
    const RECT third = wall->GetImageItemAt(2)->GetPos();
    EXPECT_EQ(second.top, first.top);
    EXPECT_GT(second.left, first.right);
    EXPECT_LE(second.right, area.right);
    EXPECT_GT(third.top, first.top) << "the third starts the next line";
    EXPECT_GT(second.right, (area.left + area.right) / 2) << "the right half is used";
    COLORREF centre = 0;
    InspectPainting([&](HDC dc) { centre = ::GetPixel(dc, (second.left + second.right) / 2, (second.top + second.bottom) / 2); });
    EXPECT_NE(centre, RGB(0xFF, 0xFF, 0xFF));
}

// Choosing a notification level stores it and leaves the sections the user
// opened open, with the keyboard still in the settings.
TEST_F(InfoSections, ChoosingALevelKeepsTheOpenSectionsOpen) {
    Expand(kInfoDescription);
    Expand(kInfoNotifications);
    LayOut();  // the settings row fits its lines to their texts
    auto* settings = Row<CChatMsgInfoNotificationsItem>(kInfoNotifications, kInfoRowNotifications);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->GetChoice(), 1);
    settings->ScrollIntoView();
    LayOut();
    Click(settings->GetOption(3));
    EXPECT_EQ(env.Log().Count("ChatSettings.SetSessionLevels"), 1);
    RunHostEvents(10);
    LayOut();
    for (int section : {kInfoDescription, kInfoNotifications}) {
        ASSERT_NE(Header(section), nullptr);
        EXPECT_FALSE(Header(section)->IsCollapsed()) << section;
    }
    EXPECT_EQ(SectionRowKinds(Info(), kInfoDescription), (std::vector<int>{kInfoRowDescription, kInfoRowBottomLine}));
    settings = Row<CChatMsgInfoNotificationsItem>(kInfoNotifications, kInfoRowNotifications);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetChoice(), 3);
    EXPECT_TRUE(settings->IsFocusInside());
    EXPECT_TRUE(Header(kInfoMembers)->IsCollapsed()) << "a folded section stays folded";
}

class InfoRows : public convtest::InfoPanelWindowTest {
protected:
    void SetUp() override {
        InfoPanelWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(OpenWithInfo(), nullptr);
    }
};

// A section's bottom line takes the section's top padding and 12 below; the
// others keep the layout's 8 and 8. The row is the line and its padding.
TEST_F(InfoRows, BottomLinesTakeTheirSectionsPadding) {
    const struct {
        int section;
        int top, bottom;
    } cases[] = {{kInfoConversationHead, 8, 8}, {kInfoProfile, 10, 12},  {kInfoDescription, 8, 8},
                 {kInfoMembers, 12, 12},  {kInfoImages, 12, 12},   {kInfoFiles, 12, 12},
                 {kInfoStarred, 16, 12},  {kInfoNotifications, 18, 12}, {kInfoMoreOptions, 8, 8}};
    for (const auto& c : cases) {
        auto row = std::make_unique<CChatMsgInfoBottomLineItem>(Pm(), nullptr);
        row->SetSection(c.section);
        row->FitHeight();
        ASSERT_NE(row->GetLine(), nullptr);
        const RECT padding = row->GetLine()->GetPadding();
        EXPECT_EQ(padding.top, c.top) << c.section;
        EXPECT_EQ(padding.bottom, c.bottom) << c.section;
        EXPECT_EQ(row->GetFixedHeight(), row->GetLine()->GetFixedHeight() + c.top + c.bottom) << c.section;
    }
}

// The view-all row is its button: text, height and the name it is read by
// (none while the button is hidden).
TEST_F(InfoRows, AViewAllRowIsItsButton) {
    CChatMsgInfoViewAllItem row(Pm(), nullptr);
    row.SetText(L"View all 25 members");
    ASSERT_NE(row.GetButton(), nullptr);
    EXPECT_EQ(W(row.GetButton()->GetText()), L"View all 25 members");
    row.FitHeight();
    const RECT padding = row.GetButton()->GetPadding();
    EXPECT_GT(row.GetButton()->GetFixedHeight(), 0);
    EXPECT_EQ(row.GetFixedHeight(), row.GetButton()->GetFixedHeight() + padding.top + padding.bottom);
    EXPECT_EQ(W(row.GetAccDisplayName()), L"View all 25 members");
    row.GetButton()->SetVisible(false);
    EXPECT_EQ(W(row.GetAccDisplayName()), L"");
}

// The retention text of the outdated tip: the first count that applies,
// the noun by row kind.
TEST_F(InfoRows, RetentionTextsNameTheFirstCountThatApplies) {
    const struct {
        int kind;
        int64_t years, months, days;
        const wchar_t* text;
    } cases[] = {
        {kInfoRowOlderImages, 0, 0, -5, L""},
        {kInfoRowOlderImages, 0, 0, 0, L""},
        {kInfoRowOlderFiles, 0, 0, 1, L"Files older than 1 day are not shown."},
        {kInfoRowOlderImages, 0, 0, 7, L"Images older than 7 days are not shown."},
        {kInfoRowOlderImages, 0, 1, 0, L"Images older than 1 month are not shown."},
        {kInfoRowOlderFiles, 0, 4, 9, L"Files older than 4 months are not shown."},
        {kInfoRowOlderImages, 1, 0, 0, L"Images older than 1 year are not shown."},
        {kInfoRowOlderFiles, 2, 3, 0, L"Files older than 2 years are not shown."},
        {kInfoRowOlderFiles, 0, -2, 0, L""},
        {kInfoRowOlderFiles, -1, 2, 0, L"Files older than 2 months are not shown."},
        {kInfoRowFile, 2, 0, 0, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(
                      CChatMsgInfoOutdatedTipsItem::RetentionText(c.kind, c.years, c.months, c.days).c_str()),
                  c.text)
            << c.kind << " " << c.years << "/" << c.months << "/" << c.days;
}

// The tip row asks the host: its label and accessible text follow the
// host's period, and an answer the host cannot give leaves them empty.
TEST_F(InfoRows, TheOutdatedTipAsksTheHostForItsText) {
    HostSampleData& data = env.App().EditData();
    data.hasRetention = 1;
    data.retention = HostRetentionRecord();
    data.retention.values[2] = 3;  // three months
    CChatMsgInfoOutdatedTipsItem tip(Pm(), nullptr);
    tip.SetSection(kInfoFiles);
    tip.SetItemKind(kInfoRowOlderFiles);
    tip.UpdateText();
    ASSERT_NE(tip.GetLabel(), nullptr);
    EXPECT_EQ(W(tip.GetLabel()->GetText()), L"Files older than 3 months are not shown.");
    EXPECT_EQ(std::wstring(tip.GetAccText().c_str()), L"Files older than 3 months are not shown.\r\n");

    data.hasRetention = 0;
    tip.UpdateText();
    EXPECT_EQ(W(tip.GetLabel()->GetText()), L"");
    EXPECT_EQ(W(tip.GetAccDisplayName()), L"") << "no name for an empty tip";
}

// Every section header: its icon (none outside 2-9) and the arrow and text
// colour of its state.
TEST_F(InfoRows, HeadersShowTheirSectionsIconAndState) {
    const struct {
        int section;
        const wchar_t* collapsed;
        const wchar_t* expanded;
    } cases[] = {
        {kInfoConversationHead, nullptr, nullptr},
        {kInfoProfile, L"res='profile_info_normal.svg' restype='QPIMGRES' halign='left' valign='center' "
                       L"inset='9,0,0,0' highcontrast_coloradaptive='true'",
         L"profile_info_pressed.svg"},
        {kInfoDescription, L"res='desc_normal.svg' restype='QPIMGRES' halign='left' valign='center' "
                           L"inset='8,0,0,0' highcontrast_coloradaptive='true'",
         L"desc_pressed.svg"},
        {kInfoMembers, L"members_normal.svg", L"members_normal.svg?pressed"},
        {kInfoImages, L"photo_normal.svg", L"photo_pressed.svg"},
        {kInfoFiles, L"g_file.svg|:#FF747487", L"res='g_file.svg' "},
        {kInfoStarred, L"star_normal.svg", L"star_pressed.svg"},
        {kInfoNotifications, L"notifications_normal.svg", L"notifications_pressed.svg"},
        {kInfoMoreOptions, L"setting_normal.svg", L"setting_normal.svg?pressed"},
        {10, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        CChatMsgInfoClassifiedTagItem header(Pm(), nullptr);
        header.SetSection(c.section);
        header.SetTitle(L"Title");
        header.RefreshTag();
        DuiLib::CButtonUI* tag = header.GetTagButton();
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(header.GetAccState() & 0x600, 0x400u) << c.section;
        for (bool collapsed : {true, false}) {
            const wchar_t* icon = collapsed ? c.collapsed : c.expanded;
            if (icon)
                EXPECT_NE(W(tag->GetNormalImage()).find(icon), std::wstring::npos) << c.section << " " << collapsed;
            else
                EXPECT_EQ(W(tag->GetNormalImage()), L"") << c.section;
            EXPECT_NE(W(tag->GetForeImage()).find(collapsed ? L"collapse_on_normal.svg" : L"collapse_off_normal.svg"),
                      std::wstring::npos);
            EXPECT_EQ(tag->GetTextColor(), collapsed ? 0xFF747487u : 0xFF232333u) << c.section;
            EXPECT_EQ(W(tag->GetText()), L"Title");
            header.ToggleCollapsed();
        }
        EXPECT_EQ(header.GetAccState() & 0x600, 0x400u) << "twice toggled";
    }
}

// The outdated tip's label is as wide as a short text; a long one wraps in
// the room the row leaves beside the button, and the row grows with it.
TEST_F(InfoRows, TheOutdatedTipFitsItsLabelBesideTheButton) {
    OpenInfoPanel();
    auto* tip = new CChatMsgInfoOutdatedTipsItem(Pm(), nullptr);
    tip->SetSection(kInfoConversationHead);
    tip->SetItemKind(kInfoRowOlderFiles);
    ASSERT_TRUE(Info()->AddItemAt(tip, 0));
    DuiLib::CLabelUI* label = tip->GetLabel();
    DuiLib::CControlUI* button = tip->GetInfoButton();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(button, nullptr);
    const auto fit = [&](const std::wstring& text) {
        label->SetText(text.c_str());
        tip->FitWidthAndHeight();
        LayOut();
        return label->GetPos().right - label->GetPos().left;
    };
    const int shortWidth = fit(L"Older files");
    const int oneLine = tip->GetFixedHeight();
    EXPECT_GT(shortWidth, 0);
    EXPECT_EQ(shortWidth, label->GetFitContentSize(9999).cx);

    const RECT row = tip->GetPos();
    const RECT pad = button->GetPadding(true);
    const int room = row.right - row.left - tip->Scale(88) - pad.left - pad.right - button->GetFixedWidth(true);
    std::wstring text;
    for (int i = 0; i < 12; ++i) text += L"Files older than the retention period ";
    fit(text);
    EXPECT_LE(label->GetFixedWidth(true), room);
    EXPECT_GT(label->GetFixedWidth(true), room - button->GetFixedWidth(true));
    EXPECT_LE(label->GetPos().right, button->GetPos().left);
    EXPECT_GT(tip->GetFixedHeight(), 2 * oneLine);

    EXPECT_EQ(fit(L"Older files"), shortWidth) << "short again";
}

// Keys on the small rows: a header keeps every key from the list (its sink,
// when set, is told); a view-all row tells its sink, and without one the
// list takes the key and moves its selection.
TEST_F(InfoRows, KeysOnHeadersStayOffTheListAndOnViewAllRowsWithoutSinkReachIt) {
    struct Keys : IChatMsgInfoAccEventSink {
        bool OnItemKeyDown(wchar_t key, int row) override {
            calls.push_back({key, row});
            return true;
        }
        void OnItemFocusChanged(bool) override {}
        std::vector<std::pair<wchar_t, int>> calls;
    } keys;
    OpenInfoPanel();
    DuiLib::CListUI* list = Info()->GetList();
    ASSERT_NE(list, nullptr);
    const struct {
        bool header, sink;
        bool moves;
    } cases[] = {{true, false, false}, {true, true, false}, {false, true, false}, {false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "header " << c.header << " sink " << c.sink);
        CChatMsgInfoItemBase* row = nullptr;
        if (c.header) {
            auto* header = new CChatMsgInfoClassifiedTagItem(Pm(), nullptr);
            header->SetAccSink(c.sink ? &keys : nullptr);
            row = header;
        } else {
            auto* viewAll = new CChatMsgInfoViewAllItem(Pm(), nullptr);
            viewAll->SetSinks(nullptr, c.sink ? &keys : nullptr);
            row = viewAll;
        }
        row->SetSection(kInfoConversationHead);
        row->SetItemKind(c.header ? kInfoRowHeader : kInfoRowViewAll);
        ASSERT_TRUE(Info()->AddItemAt(row, 0));
        LayOut();
        list->SelectItem(0);
        keys.calls.clear();
        DuiLib::TEventUI down;
        down.Type = DuiLib::UIEVENT_KEYDOWN;
        down.pSender = row;
        down.wParam = VK_DOWN;
        row->DoEvent(down);
        EXPECT_EQ(list->GetCurSel(), c.moves ? 1 : 0);
        using Calls = std::vector<std::pair<wchar_t, int>>;
        const Calls told = c.sink ? Calls{{VK_DOWN, 0}} : Calls();
        EXPECT_EQ(keys.calls, told);
        list->RemoveAt(0);
    }
}

// An empty section's text and the loading row: the text's row is as high
// as the text laid out in the row's width less 32, growing with it; the
// loading row as high as its icon is wide, with the icon's padding.
TEST_F(InfoRows, EmptyTextAndLoadingRowsTakeTheirContentsHeight) {
    OpenInfoPanel();
    auto* empty = new CChatMsgInfoEmptyDescriptionItem(Pm(), nullptr);
    empty->SetSection(kInfoConversationHead);
    empty->SetItemKind(kInfoRowEmpty);
    ASSERT_TRUE(Info()->AddItemAt(empty, 0));
    ASSERT_NE(empty->GetLabel(), nullptr);
    int previous = 0;
    for (const wchar_t* text : {L"No description", L"No description yet. Members who may edit it can add one here, "
                                                   L"telling what the group is for and who should join it."}) {
        empty->SetText(text);
        LayOut();
        const RECT row = empty->GetPos();
        const int expected = empty->Unscale(empty->GetLabel()->GetFitContentSize(row.right - row.left - empty->Scale(32)).cy);
        EXPECT_EQ(empty->GetFixedHeight(), expected) << W(text);
        EXPECT_EQ(empty->GetLabel()->GetFixedHeight(), expected) << W(text);
        EXPECT_GT(expected, previous) << W(text);
        previous = expected;
    }

    CChatMsgInfoLoadingItem loading(Pm(), nullptr);
    DuiLib::CControlUI* icon = loading.FindPart(L"icon_loading");
    ASSERT_NE(icon, nullptr);
    const RECT padding = icon->GetPadding();
    EXPECT_GT(icon->GetFixedWidth(), 0);
    EXPECT_EQ(loading.GetFixedHeight(), icon->GetFixedWidth() + padding.top + padding.bottom);
}

}  // namespace
