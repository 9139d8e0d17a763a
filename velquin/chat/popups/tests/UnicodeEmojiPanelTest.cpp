// The Unicode emoji panel inside the picker: its sections from the emoji
// set, picking with the mouse and the keys, the recent emoji, the search,
// the skin tone, the categories and the download area.
#include "EmojiPickerFixture.h"
#include "chat/popups/emoji/CUnicodeEmojiCategoryTitleUI.h"
#include "chat/services/ChatPayloads.h"
#include "strings/ResourceStrings.h"

using namespace pickertest;

namespace {

class UnicodePanel : public EmojiPickerTest {
protected:
    DuiLib::CContainerUI* Grid(int listIndex) {
        return dynamic_cast<DuiLib::CContainerUI*>(Panel()->GetMainList()->GetItemAt(listIndex));
    }
    CUnicodeEmojiCategoryTitleUI* Title(int listIndex) {
        return dynamic_cast<CUnicodeEmojiCategoryTitleUI*>(Panel()->GetMainList()->GetItemAt(listIndex));
    }
};

using NameList = std::vector<std::wstring>;

TEST_F(UnicodePanel, SectionsFollowTheSetLeavingOutTonesGendersAndExcludedEmoji) {
    RecordingSink sink;
    Open(sink);
    CListUIEx* list = Panel()->GetMainList();
    ASSERT_NE(list, nullptr);
    // "Frequently used" (hidden: nothing used yet), then six categories.
    ASSERT_EQ(list->GetCount(), 14);
    EXPECT_FALSE(Title(0)->IsVisible());
    EXPECT_FALSE(Grid(1)->IsVisible());
    const struct {
        int index;
        const wchar_t* label;
        NameList names;
    } sections[] = {
        {2, L"Smileys & People",
         {L":grinning:", L":smile:", L":joy:", L":slight_smile:", L":slight_frown:", L":stuck_out_tongue:",
          L":thumbsup:", L":thumbsdown:", L":wave:", L":pray:", L":family_wwg:", L":eyes:", L":clap:", L":sunglasses:"}},
        {4, L"Animals & Nature", {L":fire:", L":coffee:"}},
        {6, L"Activity", {L":tada:", L":birthday:"}},
        {8, L"Travel & Places", {L":rocket:"}},
        {10, L"Symbols", {L":heart:", L":heavy_check_mark:", L":heavy_multiplication_x:", L":hash:", L":asterisk:", L":one:"}},
        {12, L"Flags", {L":rainbow_flag:", L":flag_us:", L":flag_jp:"}},
    };
    for (const auto& s : sections) {
        SCOPED_TRACE(s.index);
        EXPECT_STREQ(Title(s.index)->GetUserData().GetData(), s.label);
        EXPECT_EQ(Title(s.index)->GetTitle(), LoadResString(CUnicodeEmojiPanelUI::CategoryStringId(s.label)));
        EXPECT_EQ(Names(Grid(s.index + 1)), s.names);
    }
    // Cells carry their short name as tooltip and a spoken name without
    // colons or underscores.
    CUnicodeEmojiItemUI* thumbs = Cell(L":thumbsup:");
    ASSERT_NE(thumbs, nullptr);
    EXPECT_STREQ(thumbs->GetPicture()->GetToolTip().GetData(), L":thumbsup:");
}

TEST_F(UnicodePanel, AClickPicksTheEmojiAndTheRecentSectionKeepsAtMostSixteen) {
    RecordingSink sink;
    Open(sink);
    Click(Cell(L":smile:"));
    ASSERT_EQ(sink.picked, NameList{L":smile:"});
    // The compose box's sink closes the picker; this one does not, and the
    // recent section now leads with the pick.
    ASSERT_TRUE(Panel()->GetRecentContainer()->IsVisible());
    EXPECT_EQ(Names(Panel()->GetRecentContainer()), NameList{L":smile:"});
    Panel()->PickItem(Cell(L":fire:"));
    Panel()->PickItem(Cell(L":smile:"));
    EXPECT_EQ(Names(Panel()->GetRecentContainer()), (NameList{L":smile:", L":fire:"}));
    // Twenty different picks leave sixteen, newest first.
    for (const wchar_t* name : {L":grinning:", L":joy:", L":slight_smile:", L":slight_frown:", L":stuck_out_tongue:",
                                L":thumbsup:", L":thumbsdown:", L":wave:", L":pray:", L":eyes:", L":coffee:",
                                L":tada:", L":birthday:", L":rocket:", L":heart:", L":hash:", L":one:", L":flag_us:"})
        Panel()->PickItem(Cell(name));
    const NameList recent = Names(Panel()->GetRecentContainer());
    ASSERT_EQ(recent.size(), 16u);
    EXPECT_EQ(recent.front(), L":flag_us:");
    EXPECT_EQ(recent.back(), L":slight_smile:");
}

TEST_F(UnicodePanel, TypedSearchListsShortNamesThatContainTheTextAsTyped) {
    RecordingSink sink;
    Open(sink);
    // Typed into the search box, which has the focus when the picker opens.
    for (wchar_t c : std::wstring(L"smile")) ::SendMessageW(PickerWindow(), WM_CHAR, c, 0);
    Panel()->SearchEmoji(Text(Panel()->GetSearchEdit()->GetText().GetData()));
    LayOut();
    ASSERT_TRUE(Panel()->GetSearchList()->IsVisible());
    EXPECT_FALSE(Panel()->GetMainList()->IsVisible());
    EXPECT_EQ(Names(Panel()->GetSearchResults()), (NameList{L":smile:", L":slight_smile:"}));
    // Picking a result reports it.
    Click(Cell(L":slight_smile:", true));
    EXPECT_EQ(sink.picked, NameList{L":slight_smile:"});
    // Nothing matches in another case: the results stay as they were.
    TypeSearch(L"SMILE");
    EXPECT_TRUE(Panel()->GetSearchList()->IsVisible());
    EXPECT_EQ(Names(Panel()->GetSearchResults()), NameList{});
    // An empty text brings the sections back.
    TypeSearch(L"");
    EXPECT_TRUE(Panel()->GetMainList()->IsVisible());
    EXPECT_FALSE(Panel()->GetSearchList()->IsVisible());
    // A search on a fresh list that finds nothing leaves the sections.
    TypeSearch(L"zzz");
    EXPECT_TRUE(Panel()->GetMainList()->IsVisible());
}

// A sink that closes the picker on a pick, as the compose box does: the
// clicked result goes with the search it belonged to.
class ClosingSink : public RecordingSink {
public:
    explicit ClosingSink(CEmojiSelectWnd* picker) : picker_(picker) {}
    void OnEmojiSelected(IEmojiItem* emoji) override {
        RecordingSink::OnEmojiSelected(emoji);
        picker_->Hide();
    }

private:
    CEmojiSelectWnd* picker_;
};

TEST_F(UnicodePanel, APickThatClosesThePickerFromASearchResultLeavesItReset) {
    ClosingSink sink(Picker());
    Open(sink);
    TypeSearch(L"heart");
    ASSERT_TRUE(Panel()->GetSearchList()->IsVisible());
    Click(Cell(L":heart:", true));
    Pump();
    EXPECT_EQ(sink.picked, NameList{L":heart:"});
    EXPECT_EQ(sink.closed, 1);
    EXPECT_FALSE(::IsWindowVisible(PickerWindow()));
    EXPECT_TRUE(Panel()->GetMainList()->IsVisible());
    EXPECT_EQ(Text(Panel()->GetSearchEdit()->GetText().GetData()), Text());
    EXPECT_EQ(Names(Panel()->GetRecentContainer()), NameList{L":heart:"});
    // Events after the close change nothing.
    Picker()->Hide();
    ::SendMessageW(PickerWindow(), WM_TIMER, CEmojiSelectWnd::kHideTimer, 0);
    EXPECT_EQ(sink.closed, 1);
}

// Closed by its hover timer while the keyboard is in the conversation: the
// reset of its search leaves the keyboard there.
TEST_F(UnicodePanel, ClosingByTheHoverTimerLeavesTheKeyboardWhereItIs) {
    RecordingSink sink;
    Open(sink);
    ::SetFocus(owner->GetHWND());
    ASSERT_EQ(::GetFocus(), owner->GetHWND());
    Picker()->StartHideTimer();
    ::SendMessageW(PickerWindow(), WM_TIMER, CEmojiSelectWnd::kHideTimer, 0);
    ASSERT_FALSE(::IsWindowVisible(PickerWindow()));
    EXPECT_EQ(::GetFocus(), owner->GetHWND());
}

TEST_F(UnicodePanel, TheSkinToneRebindsTheCellsAndThePickReportsTheToneVariant) {
    RecordingSink sink;
    Open(sink);
    CUnicodeEmojiItemUI* thumbs = Cell(L":thumbsup:");
    ASSERT_NE(thumbs, nullptr);
    EXPECT_EQ(thumbs->GetTonedEmoji(), nullptr);
    H().SetSkinTone(L"1f3fd", 0);
    ASSERT_NE(thumbs->GetTonedEmoji(), nullptr);
    EXPECT_EQ(thumbs->GetTonedEmoji()->GetShortName(), Text(L":thumbsup_tone3:"));
    // An emoji without that tone shows itself.
    EXPECT_EQ(Cell(L":wave:")->GetTonedEmoji(), Cell(L":wave:")->GetEmoji());
    Panel()->PickItem(thumbs);
    EXPECT_EQ(sink.picked, NameList{L":thumbsup_tone3:"});
    // The recent list keeps the untoned emoji.
    EXPECT_EQ(Names(Panel()->GetRecentContainer()), NameList{L":thumbsup:"});
    H().SetSkinTone(L"", 0);
    EXPECT_EQ(thumbs->GetTonedEmoji(), nullptr);
}

TEST_F(UnicodePanel, KeysWalkTheGridAndEnterPicksTheFocusedCell) {
    RecordingSink sink;
    Open(sink);
    // Down from the search box: the first section's option and first cell.
    Panel()->GetSearchEdit()->SetFocus();
    Key(VK_DOWN);
    EXPECT_TRUE(Panel()->GetCategoryOption(1)->IsSelected()) << "no recent emoji: the first category";
    ASSERT_NE(Panel()->GetCurrentCell(), nullptr);
    EXPECT_EQ(Panel()->GetCurrentCell()->GetEmoji()->GetShortName(), Text(L":grinning:"));
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(Panel()->GetCurrentCell()->GetEmoji()->GetShortName(), Text(L":joy:"));
    Key(VK_DOWN);  // eight on
    EXPECT_EQ(Panel()->GetCurrentCell()->GetEmoji()->GetShortName(), Text(L":family_wwg:"));
    Key(VK_DOWN);  // past the section's end: the next one, same column or its last
    EXPECT_EQ(Panel()->GetCurrentCell()->GetEmoji()->GetShortName(), Text(L":coffee:"));
    Key(VK_UP);
    EXPECT_EQ(Panel()->GetCurrentCell()->GetEmoji()->GetShortName(), Text(L":pray:"));
    Key(VK_LEFT);
    EXPECT_EQ(Panel()->GetCurrentCell()->GetEmoji()->GetShortName(), Text(L":wave:"));
    EXPECT_TRUE(Panel()->GetCurrentCell()->IsHighlighted());
    Key(VK_RETURN);
    EXPECT_EQ(sink.picked, NameList{L":wave:"});
    // Left from the first cell stays there.
    Panel()->ResetCursor();
    Key(VK_LEFT);
    EXPECT_EQ(Panel()->GetCursorItem(), 0);
}

TEST_F(UnicodePanel, ScrollingAndDockingPickCategoriesByLabelWhateverTheTooltipsSay) {
    RecordingSink sink;
    Open(sink);
    // Tooltips in another language do not matter.
    for (int i = 0; i < CUnicodeEmojiPanelUI::kCategoryCount; ++i)
        Panel()->GetCategoryOption(i)->SetToolTip(L"autre langue");
    DuiLib::CScrollBarUI* bar = Panel()->GetMainList()->GetVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    Picker()->GetPaintManager()->SendNotify(bar, L"listscroll", 2);
    EXPECT_TRUE(Panel()->GetCategoryOption(8)->IsSelected()) << "the end: the last category";
    Picker()->GetPaintManager()->SendNotify(bar, L"listscroll", 1);
    EXPECT_TRUE(Panel()->GetCategoryOption(1)->IsSelected()) << "the top, no recent emoji";
    // A docking header selects its own category.
    Title(6)->Dock(true);
    EXPECT_TRUE(Panel()->GetCategoryOption(4)->IsSelected());
    // Choosing an option brings its header into view.
    Click(Panel()->GetCategoryOption(8));
    LayOut();
    const RECT flags = Title(12)->GetPos();
    const RECT box = Panel()->GetMainList()->GetPos();
    EXPECT_LT(flags.top, box.bottom);
    EXPECT_GE(flags.bottom, box.top);
}

TEST_F(UnicodePanel, PicturesLoadWhenSeenThenTenATick) {
    RecordingSink sink;
    Open(sink);
    CUnicodeEmojiItemUI* first = Cell(L":grinning:");
    CUnicodeEmojiItemUI* last = Cell(L":flag_jp:");
    ASSERT_TRUE(first && last);
    EXPECT_TRUE(first->IsPictureLoaded());
    int missing = 0;
    for (int i = 1; i < Panel()->GetMainList()->GetCount(); i += 2) {
        auto* grid = dynamic_cast<DuiLib::CContainerUI*>(Panel()->GetMainList()->GetItemAt(i));
        for (int j = 0; grid && j < grid->GetCount(); ++j)
            missing += !static_cast<CUnicodeEmojiItemUI*>(grid->GetItemAt(j))->IsPictureLoaded();
    }
    ASSERT_GT(missing, 0) << "the window shows only part of the list";
    for (int tick = 0; tick < 10 && Panel()->IsLoadTimerRunning(); ++tick) timers.Advance(CUnicodeEmojiPanelUI::kLoadTimerMs);
    EXPECT_TRUE(last->IsPictureLoaded());
    EXPECT_FALSE(Panel()->IsLoadTimerRunning());
}

TEST_F(UnicodePanel, ABuiltInEmojiCellShowsTheModulesPictureOfItsImageName) {
    RecordingSink sink;
    Open(sink);
    const std::vector<IEmojiItem*>& builtIn = GetEmojiHelper()->GetLegacySet();
    ASSERT_FALSE(builtIn.empty());
    CUnicodeEmojiItemUI* cell = Cell(L":grinning:");
    ASSERT_NE(cell, nullptr);
    cell->SetEmoji(builtIn.front());
    cell->LoadPicture();
    EXPECT_NE(cell->GetPicture()->GetImage(), nullptr);
}

// Without the emoji set the panel offers its download.
class UnicodePanelWithoutSet : public UnicodePanel {
protected:
    bool WithPackage() override { return false; }
};

TEST_F(UnicodePanelWithoutSet, TheDownloadAreaOffersTheSetAndShowsItsProgress) {
    RecordingSink sink;
    Open(sink);
    EXPECT_FALSE(Shown(L"win_unicode_emojis"));
    EXPECT_TRUE(Shown(L"win_unicode_emojis_download"));
    EXPECT_TRUE(Shown(L"btn_unicode_emojis_download_start"));
    EXPECT_FALSE(Shown(L"btn_unicode_emojis_download_cancel"));
    EXPECT_FALSE(Shown(L"btn_unicode_emojis_download_retry"));
    EXPECT_FALSE(Shown(L"progress_unicode_emojis_download"));
    EXPECT_FALSE(Shown(L"tabbar_emoji_skin_tone"));
    auto* tip = dynamic_cast<DuiLib::CLabelUI*>(Find(L"lb_unicode_emojis_download_tip"));
    ASSERT_NE(tip, nullptr);
    EXPECT_STREQ(tip->GetText().GetData(), LoadResString(10807).GetString());
    EXPECT_EQ(tip->GetTextColor(), 0xFF232333u);
    EXPECT_STREQ(Find(L"btn_unicode_emojis_download_start")->GetText().GetData(), LoadResString(10805).GetString());
    // The picker hands Enter to the panel: a focused download button takes
    // it, a focused search box does not.
    Find(L"btn_unicode_emojis_download_start")->SetFocus();
    EXPECT_TRUE(Panel()->OnKeyDown(VK_RETURN));
    if (DuiLib::CControlUI* search = Find(L"emoji_panel_search_edit")) {
        search->SetFocus();
        EXPECT_FALSE(Panel()->OnKeyDown(VK_SPACE));
    }
    // Progress reaches the tip and the bar.
    EmojiPackageProgressRecord progress;
    progress.state = 1;
    progress.percent = 42;
    SendRecord<NotifyCode::EmojiPackageProgress>(progress);
    Text expected;
    expected.Format(LoadResString(10806).GetString(), 42);
    EXPECT_STREQ(tip->GetText().GetData(), expected.GetString());
    // The set arriving swaps the download area for the emoji.
    emojitest::WritePackage(folder, "7");
    H().StartLoadJobs();
    ASSERT_TRUE(PumpUntil([&] { return H().IsEmojiSetLoaded() != 0; }));
    Pump();
    EXPECT_TRUE(Shown(L"win_unicode_emojis"));
    EXPECT_FALSE(Shown(L"win_unicode_emojis_download"));
    EXPECT_TRUE(Shown(L"tabbar_emoji_skin_tone"));
    EXPECT_NE(Cell(L":smile:"), nullptr);
}

}  // namespace
