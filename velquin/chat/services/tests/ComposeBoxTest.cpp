// The compose box's input engine in a real window: a DuiLib rich edit and
// its CSessionEditInputHandler driven by key, mouse and clipboard messages.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "ComposeBoxWindow.h"

namespace {

using composetest::ComposeBoxWindow;

std::string Show(const std::vector<ComposeMention>& mentions) {
    std::string s;
    for (const ComposeMention& m : mentions)
        s += "[" + std::string(m.id.str().begin(), m.id.str().end()) + " " + std::to_string(m.start) + "-" +
             std::to_string(m.last) + " " + std::to_string(m.type) + "]";
    return s;
}

TEST(ComposeBox, AtAndLettersOpenAndFilterTheMentionList) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"@");
    EXPECT_TRUE(box.owner.Saw(L"ShowMentionList"));
    EXPECT_TRUE(box.handler->IsPopupActive());
    window.Type(L"an");
    EXPECT_TRUE(box.owner.Saw(L"FilterMentionList a"));
    EXPECT_TRUE(box.owner.Saw(L"FilterMentionList an"));
    EXPECT_EQ(kStatePopupFiltering, box.handler->GetCurrentState());
    // A first and a last name both filter.
    window.Type(L" o");
    EXPECT_TRUE(box.owner.Saw(L"FilterMentionList an o"));
    // The owner finds nobody: the list closes and the machine rests closed.
    box.owner.filterAnswer = 0;
    window.Type(L"x");
    EXPECT_TRUE(box.owner.Saw(L"ListVisible 0"));
    EXPECT_FALSE(box.handler->IsPopupActive());
    EXPECT_EQ(kStatePopupClosed, box.handler->GetCurrentState());
}

TEST(ComposeBox, AChosenPersonBecomesOneTokenTypingCannotEnter) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"@an");
    box.handler->OnMentionChosen(L"ann@kovrano.test", L"Ann", 1, false);
    EXPECT_EQ(L"@Ann ", window.Text());
    EXPECT_EQ(5, window.Caret());
    std::vector<ComposeMention> mentions;
    box.handler->GetMentions(mentions);
    EXPECT_EQ("[ann@kovrano.test 0-3 1]", Show(mentions));
    EXPECT_EQ(kStatePopupClosed, box.handler->GetCurrentState());
    // Typing inside the token is undone; the token stays.
    box.edit->SetSel(2, 2);
    window.Type(L"x");
    EXPECT_EQ(L"@Ann ", window.Text());
    box.handler->GetMentions(mentions);
    EXPECT_EQ("[ann@kovrano.test 0-3 1]", Show(mentions));
    // Text after the token moves nothing; text before it moves it.
    box.edit->SetSel(5, 5);
    window.Type(L"hi");
    box.edit->SetSel(0, 0);
    window.Type(L"ok ");
    EXPECT_EQ(L"ok @Ann hi", window.Text());
    box.handler->GetMentions(mentions);
    EXPECT_EQ("[ann@kovrano.test 3-6 1]", Show(mentions));
    // Backspace after the space behind the token takes only the space...
    box.edit->SetSel(8, 8);
    window.Backspace();
    EXPECT_EQ(L"ok @Annhi", window.Text());
    box.handler->GetMentions(mentions);
    EXPECT_EQ("[ann@kovrano.test 3-6 1]", Show(mentions));
    // ... and right after the token the whole token.
    window.Backspace();
    EXPECT_EQ(L"ok hi", window.Text());
    box.handler->GetMentions(mentions);
    EXPECT_TRUE(mentions.empty());
    EXPECT_EQ(3, window.Caret());
}

TEST(ComposeBox, TokensFollowTextUndoneAndRedoneWithTheKeys) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"@an");
    box.handler->OnMentionChosen(L"ann@kovrano.test", L"Ann", 1, false);
    window.Type(L"hi");
    // The caret moved by key, which ends the edit's undo step of typing.
    window.Key(VK_HOME);
    window.Type(L"ok ");
    std::vector<ComposeMention> mentions;
    box.handler->GetMentions(mentions);
    EXPECT_EQ("[ann@kovrano.test 3-6 1]", Show(mentions));
    window.Control(L'Z');
    EXPECT_EQ(L"@Ann hi", window.Text());
    box.handler->GetMentions(mentions);
    EXPECT_EQ("[ann@kovrano.test 0-3 1]", Show(mentions));
    window.Control(L'Y');
    EXPECT_EQ(L"ok @Ann hi", window.Text());
    box.handler->GetMentions(mentions);
    EXPECT_EQ("[ann@kovrano.test 3-6 1]", Show(mentions));
}

TEST(ComposeBox, DeletingIntoARestoredTokenTakesItWhole) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"@Ann hi");
    box.handler->SetMentions({{L"ann", 0, 3, 1}});
    box.edit->SetSel(2, 2);
    window.Backspace();
    EXPECT_EQ(L" hi", window.Text());
    std::vector<ComposeMention> mentions;
    box.handler->GetMentions(mentions);
    EXPECT_TRUE(mentions.empty());
}

TEST(ComposeBox, SavedMentionsComeBackAtTheirPlaces) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    const std::vector<ComposeMention> saved = {{L"ben", 4, 7, 1}, {L"ops", 0, 3, 3}};
    box.handler->SetMentions(saved);
    std::vector<ComposeMention> mentions;
    box.handler->GetMentions(mentions);
    EXPECT_EQ("[ops 0-3 3][ben 4-7 1]", Show(mentions));
    box.handler->ClearMentions();
    box.handler->GetMentions(mentions);
    EXPECT_TRUE(mentions.empty());
}

TEST(ComposeBox, ChannelsSlashCommandsAndMeetArguments) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"#de");
    EXPECT_TRUE(box.owner.Saw(L"ShowChannelList"));
    EXPECT_TRUE(box.owner.Saw(L"FilterChannelList de"));
    box.handler->OnMentionChosen(L"devs", L"devs", 3, false);
    EXPECT_EQ(L"#devs ", window.Text());
    std::vector<ComposeMention> mentions;
    box.handler->GetMentions(mentions);
    EXPECT_EQ("[devs 0-4 3]", Show(mentions));

    ComposeBoxWindow slash;
    auto& command = slash.Box();
    slash.Focus();
    slash.Type(L"/gi");
    EXPECT_TRUE(command.owner.Saw(L"SlashTypedRaw g"));
    EXPECT_TRUE(command.owner.Saw(L"SlashTypedRaw gi"));
    slash.Backspace();
    EXPECT_TRUE(command.owner.Saw(L"SlashTyped g"));

    ComposeBoxWindow meet;
    auto& m = meet.Box();
    meet.Focus();
    meet.Type(L"/meet ");
    EXPECT_TRUE(m.owner.Saw(L"ShowArguments meet"));
    EXPECT_TRUE(m.handler->IsSlashMode());
    meet.Type(L"Be");
    EXPECT_TRUE(m.owner.Saw(L"FilterArguments Be meet"));
    EXPECT_TRUE(m.handler->IsSlashMode());
    // The filter takes the argument without its leading blank.
    EXPECT_EQ(L"Be", std::wstring(m.handler->GetSlashArgument().c_str()));
}

TEST(ComposeBox, ColonStartsAnEmojiCodeAndADeletedTriggerReopensTheList) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"hi :");
    EXPECT_EQ(kStateEmojiCodeStarted, box.handler->GetCurrentState());
    // No emoji set knows a code this long: matching ends there.
    window.Type(L"x");
    EXPECT_EQ(kStateEmojiDone, box.handler->GetCurrentState());
    window.Type(L" @");
    EXPECT_EQ(kStatePopupOpening, box.handler->GetCurrentState());
    window.Type(L"b");
    window.Backspace();
    // The char before the caret is "@" again: the list opens anew.
    EXPECT_EQ(kStatePopupOpening, box.handler->GetCurrentState());
    int shown = 0;
    for (const auto& call : box.owner.calls) shown += call == L"ShowMentionList";
    EXPECT_EQ(2, shown);
}

int Count(const std::vector<std::wstring>& calls, const wchar_t* line) {
    int n = 0;
    for (const auto& call : calls) n += call == line;
    return n;
}

TEST(ComposeBox, DeletingBackToAChannelOrACommandReopensItsList) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"#de");
    window.Backspace();
    EXPECT_TRUE(box.owner.Saw(L"FilterChannelList d"));
    window.Backspace();
    EXPECT_EQ(2, Count(box.owner.calls, L"ShowChannelList"));
    EXPECT_EQ(kStatePopupOpening, box.handler->GetCurrentState());

    ComposeBoxWindow meet;
    auto& m = meet.Box();
    meet.Focus();
    meet.Type(L"/meet Be");
    meet.Backspace();
    EXPECT_TRUE(m.owner.Saw(L"FilterArguments B meet"));
    meet.Backspace();
    EXPECT_EQ(2, Count(m.owner.calls, L"ShowArguments meet"));
    EXPECT_TRUE(m.handler->IsSlashMode());
}

TEST(ComposeBox, AColonTheMentionListCannotFilterStartsAnEmojiCode) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"@an");
    box.owner.filterAnswer = 0;
    window.Type(L":");
    EXPECT_TRUE(box.owner.Saw(L"FilterMentionList an:"));
    EXPECT_FALSE(box.handler->IsPopupActive());
    EXPECT_EQ(kStateEmojiCodeStarted, box.handler->GetCurrentState());
}

TEST(ComposeBox, AnEmojiSearchUpdateWhileAListOpensIsRejected) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"@");
    ASSERT_EQ(kStatePopupOpening, box.handler->GetCurrentState());
    box.handler->OnEmojiSearchUpdated();
    EXPECT_EQ(kStatePopupOpening, box.handler->GetCurrentState());
    EXPECT_TRUE(box.handler->IsPopupActive());
}

TEST(ComposeBox, TriggersThatAreOffNeitherOpenNorFilterAList) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    box.handler->EnableMentionTrigger(false);
    window.Focus();
    window.Type(L"@an");
    EXPECT_FALSE(box.owner.Saw(L"ShowMentionList"));
    EXPECT_FALSE(box.owner.Saw(L"FilterMentionList a"));
    EXPECT_FALSE(box.owner.Saw(L"FilterMentionList an"));
    EXPECT_FALSE(box.handler->IsPopupActive());
    window.Backspace();
    window.Backspace();
    EXPECT_EQ(L"@", window.Text());
    EXPECT_FALSE(box.owner.Saw(L"FilterMentionList a"));
    EXPECT_FALSE(box.owner.Saw(L"ShowMentionList"));
    EXPECT_FALSE(box.handler->IsPopupActive());
    // The channel trigger is still on.
    window.Type(L" #d");
    EXPECT_TRUE(box.owner.Saw(L"ShowChannelList"));
    EXPECT_TRUE(box.owner.Saw(L"FilterChannelList d"));

    // With the slash filter on, a typed prefix is reported filtered.
    ComposeBoxWindow slash;
    auto& command = slash.Box();
    command.handler->EnableSlashFilter(true);
    slash.Focus();
    slash.Type(L"/gi");
    EXPECT_TRUE(command.owner.Saw(L"SlashTyped g"));
    EXPECT_TRUE(command.owner.Saw(L"SlashTyped gi"));
    EXPECT_FALSE(command.owner.Saw(L"SlashTypedRaw g"));
}

TEST(ComposeBox, SlashCommandsAndLineBreaksGoInOnRequest) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"/gi");
    // A command with a placeholder replaces what was typed and selects the
    // placeholder and what follows.
    box.handler->InsertSlashCommand(L"bot@kovrano.test", L"/giphy [search] ");
    EXPECT_EQ(L"/giphy [search]", window.Text());
    long start = 0, end = 0;
    box.edit->GetSel(start, end);
    EXPECT_EQ(7, start);
    EXPECT_EQ(15, end);
    // Without a placeholder a space follows, with the caret after it.
    box.handler->InsertSlashCommand(L"bot@kovrano.test", L"/remind");
    EXPECT_EQ(L"/remind ", window.Text());
    EXPECT_EQ(8, window.Caret());
    box.handler->InsertSlashCommand(L"", L"/remind");
    EXPECT_EQ(L"/remind ", window.Text());
    box.handler->InsertLineBreak();
    EXPECT_EQ(2, box.edit->GetLineCount());
    box.edit->SetEnabled(false);
    box.handler->InsertLineBreak();
    EXPECT_EQ(2, box.edit->GetLineCount());
}

TEST(ComposeBox, ADetachedEditIsLeftAlone) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    box.handler->DetachEdit();
    EXPECT_EQ(nullptr, box.edit->GetMessageFilterHook());
    window.Type(L"@a");
    EXPECT_TRUE(box.owner.calls.empty());
    ISessionEditInputHandler::Text plain = L"x";
    box.handler->GetPlainText(plain);
    EXPECT_TRUE(plain.IsEmpty());
    // Attached again it follows the box from its next change on.
    EXPECT_EQ(window.GetHWND(), box.handler->AttachEdit(box.edit));
    box.handler->GetPlainText(plain);
    EXPECT_EQ(L"@a", std::wstring(plain.c_str()));
}

TEST(ComposeBox, ASlashTypedBeforeMeetIsNoCommandYet) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"meet Ben");
    box.edit->SetSel(0, 0);
    window.Type(L"/");
    EXPECT_EQ(L"/meet Ben", window.Text());
    EXPECT_FALSE(box.handler->IsSlashMode());
    EXPECT_FALSE(box.owner.Saw(L"ShowArguments meet"));
}

TEST(ComposeBox, AGivenMentionGoesInAtTheCaretAndMovesTheTokensAfterIt) {
    ComposeBoxWindow window(2);
    auto& box = window.Box(0);
    window.Focus(0);
    window.Type(L"@an");
    box.handler->OnMentionChosen(L"ann", L"Ann", 1, false);
    window.Type(L"hi");
    box.edit->SetSel(0, 0);
    box.handler->InsertMention(L"ben", L"@Ben", 1);
    EXPECT_EQ(L"@Ben @Ann hi", window.Text(0));
    EXPECT_EQ(5, window.Caret(0));
    std::vector<ComposeMention> mentions;
    box.handler->GetMentions(mentions);
    EXPECT_EQ("[ben 0-3 1][ann 5-8 1]", Show(mentions));
    EXPECT_EQ(kStatePopupClosed, box.handler->GetCurrentState());
    // With the focus in another box the mention goes at the end.
    box.edit->SetSel(0, 0);
    window.Focus(1);
    box.handler->InsertMention(L"ops", L"#ops", 3);
    EXPECT_EQ(L"@Ben @Ann hi#ops ", window.Text(0));
    box.handler->GetMentions(mentions);
    EXPECT_EQ("[ben 0-3 1][ann 5-8 1][ops 12-15 3]", Show(mentions));
    // An empty display text inserts nothing.
    box.handler->InsertMention(L"x", L"", 1);
    EXPECT_EQ(L"@Ben @Ann hi#ops ", window.Text(0));
}

TEST(ComposeBox, TheMentionUnderThePointIsFound) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"@an");
    box.handler->OnMentionChosen(L"ann", L"Ann", 1, false);
    window.Type(L"hello");
    ISessionEditInputHandler::Text id;
    const POINT onToken = box.edit->GetCharPos(2);
    EXPECT_TRUE(box.handler->GetMentionAtPoint(onToken.x, onToken.y + 2, id));
    EXPECT_EQ(L"ann", std::wstring(id.c_str()));
    const POINT after = box.edit->GetCharPos(8);
    EXPECT_FALSE(box.handler->GetMentionAtPoint(after.x, after.y + 2, id));
    EXPECT_TRUE(id.IsEmpty());
}

TEST(ComposeBox, DeleteAtATokenTakesItWholeAndReplacingHalfOfOneForgetsIt) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"@an");
    box.handler->OnMentionChosen(L"ann", L"Ann", 1, false);
    window.Type(L"hi");
    // Forward delete at the token's first character.
    box.edit->SetSel(0, 0);
    window.Key(VK_DELETE);
    EXPECT_EQ(L" hi", window.Text());
    std::vector<ComposeMention> mentions;
    box.handler->GetMentions(mentions);
    EXPECT_TRUE(mentions.empty());

    ComposeBoxWindow second;
    auto& other = second.Box();
    second.Focus();
    second.Type(L"@an");
    other.handler->OnMentionChosen(L"ann", L"Ann", 1, false);
    second.Type(L"hi");
    // A selection over the token's tail and the text after it, typed over:
    // the token is forgotten, its head stays as plain text.
    other.edit->SetSel(2, 6);
    second.Type(L"x");
    EXPECT_EQ(L"@Axi", second.Text());
    other.handler->GetMentions(mentions);
    EXPECT_TRUE(mentions.empty());
}

TEST(ComposeBox, AnEditDetachedDuringAnEventIsLeftAlone) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    box.owner.onCall = [&box](const std::wstring& line) {
        if (line == L"ShowMentionList") box.handler->DetachEdit();
    };
    window.Focus();
    window.Type(L"@");
    EXPECT_EQ(nullptr, box.edit->GetMessageFilterHook());
    window.Type(L"an");
    EXPECT_EQ(L"@an", window.Text());
    EXPECT_EQ(std::vector<std::wstring>{L"ShowMentionList"}, box.owner.calls);
    box.handler->OnMentionChosen(L"ann", L"Ann", 1, false);
    box.handler->InsertMention(L"ben", L"@Ben", 1);
    box.handler->InsertSlashCommand(L"bot", L"/remind");
    EXPECT_EQ(L"@an", window.Text());
}

TEST(ComposeBox, TheTableOfOwnPicturesAndWhatCountsAsAPastedOne) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    auto& handler = *box.handler;
    handler.AddEmbeddedObject(7, 3, 42, 2);
    handler.AddEmbeddedObject2(7, 3, 99, 8);  // an existing entry stays
    EmbeddedObjectInfo info;
    ASSERT_TRUE(handler.FindEmbeddedObject(7, info));
    EXPECT_EQ(2, info.kind);
    EXPECT_EQ(42, info.item);
    EmbeddedObjectInfo update;
    update.id = 7;
    update.kind = 8;
    update.item = 77;
    update.valueA = 5;
    update.valueB = 6;
    EXPECT_FALSE(handler.UpdateEmbeddedObject(update));
    ASSERT_TRUE(handler.FindEmbeddedObject(7, info));
    EXPECT_EQ(3, info.source);
    EXPECT_EQ(8, info.kind);
    EXPECT_EQ(77, info.item);
    EXPECT_EQ(5, info.valueA);
    EXPECT_EQ(6, info.valueB);
    update.id = 8;
    EXPECT_FALSE(handler.UpdateEmbeddedObject(update));
    EXPECT_FALSE(handler.FindEmbeddedObject(8, info));
    // A picture with an entry is the handler's own: it is no pasted picture
    // for the context menu or the picture limit; one without an entry is.
    window.Focus();
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 12, 12);
    ReleaseDC(nullptr, screen);
    box.edit->InsertBitmapWithID(bitmap, 7);
    handler.SetMaxPictureCount(1);
    EXPECT_TRUE(handler.CanInsertPicture());
    box.edit->SetSel(0, 1);
    EXPECT_FALSE(handler.BuildContextMenuInfo().pictureSelected);
    box.edit->SetSel(1, 1);
    box.edit->InsertBitmapWithID(bitmap, 9);
    DeleteObject(bitmap);
    EXPECT_FALSE(handler.CanInsertPicture());
    box.edit->SetSel(1, 2);
    EXPECT_TRUE(handler.BuildContextMenuInfo().pictureSelected);
    // A right click on a picture with nothing selected selects it; the own
    // one is no picture for the menu, the pasted one is.
    const auto rightClick = [&](long cp) {
        box.edit->SetSel(2, 2);
        const POINT at = box.edit->GetCharPos(cp);
        window.RightClick({at.x + 3, at.y + 3});
    };
    rightClick(0);
    long start = 0, end = 0;
    box.edit->GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(1, end);
    ASSERT_EQ(1u, box.owner.menus.size());
    EXPECT_FALSE(box.owner.menus[0].pictureSelected);
    rightClick(1);
    box.edit->GetSel(start, end);
    EXPECT_EQ(1, start);
    EXPECT_EQ(2, end);
    ASSERT_EQ(2u, box.owner.menus.size());
    EXPECT_TRUE(box.owner.menus[1].pictureSelected);
    handler.RemoveEmbeddedObject(7);
    EXPECT_FALSE(handler.FindEmbeddedObject(7, info));
    handler.AddEmbeddedObject(7, 3, 42, 2);
    handler.ClearEmbeddedObjects();
    EXPECT_FALSE(handler.FindEmbeddedObject(7, info));
}

// Reading the style a typed character carries moves the selection behind
// the box's back: its owners hear only where the caret went.
TEST(ComposeBox, TheCarriedStyleIsReadWithoutReportingTheSelectionsItReads) {
    struct SelectionLog : DuiLib::INotifyUI {
        std::vector<std::pair<LONG, LONG>> seen;
        void Notify(DuiLib::TNotifyUI& msg) override {
            if (msg.sType == L"richedit_selchange") seen.emplace_back(LONG(msg.wParam), LONG(msg.lParam));
        }
    } log;
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"bold text");
    box.edit->SetSel(0, 4);
    CHARFORMAT2W bold = {};
    bold.cbSize = sizeof(bold);
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    box.edit->SetSelectionCharFormat(bold);
    box.handler->ApplyFontStyle({kChatFontBold, 0, 4, 1});
    box.edit->SetSel(2, 2);
    box.handler->OnSelectionChanged();
    window.pm.AddNotifier(&log);
    window.Type(L"x");
    window.pm.RemoveNotifier(&log);
    ASSERT_FALSE(log.seen.empty());
    for (const auto& sel : log.seen) EXPECT_EQ(3, sel.first) << sel.second;
    for (const auto& sel : log.seen) EXPECT_EQ(3, sel.second) << sel.first;
    FontStyleMap styles;
    box.handler->GetFontStyles(styles);
    EXPECT_EQ("1:[0,5] ", composetest::ShowStyles(styles));
}

TEST(ComposeBox, FormattingRequestsStayInsideTheText) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"hello world");
    FontStyleMap styles;
    // Removing a style that has no ranges changes nothing.
    box.handler->ApplyFontStyle({kChatFontItalic, 0, 4, 0});
    // An end past the text is lowered to its last character.
    box.handler->ApplyFontStyle({kChatFontBold, 6, 40, 1});
    // A negative start ends the request.
    box.handler->ApplyFontStyle({kChatFontStrikeout, -2, 3, 1});
    box.handler->GetFontStyles(styles);
    EXPECT_EQ("1:[6,10] ", composetest::ShowStyles(styles));
    box.handler->ApplyFontStyle({kChatFontBold, 8, 10, 0});
    box.handler->GetFontStyles(styles);
    EXPECT_EQ("1:[6,7] ", composetest::ShowStyles(styles));
    box.handler->ClearFontStyles();
    box.handler->GetFontStyles(styles);
    EXPECT_TRUE(styles.empty());
}

TEST(ComposeBox, ValidationCutsBulletedRangesToTheBulletedLines) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    box.edit->SetText(L"first\rsecond");
    // Only the second line is bulleted in the edit.
    box.edit->SetSel(8, 8);
    PARAFORMAT2 bullet = {};
    bullet.cbSize = sizeof(bullet);
    bullet.dwMask = PFM_NUMBERING;
    bullet.wNumbering = PFN_BULLET;
    box.edit->SetParaFormat(bullet);
    FontStyleMap claimed = {{kChatFontBullet, {{0, 11}}}};
    box.handler->ValidateFontStyles(claimed);
    EXPECT_EQ("4:[6,11] ", composetest::ShowStyles(claimed));
    FontStyleMap kept;
    box.handler->GetFontStyles(kept);
    EXPECT_EQ(composetest::ShowStyles(claimed), composetest::ShowStyles(kept));
    // A single one-character bold range whose character is not bold drops
    // the whole style.
    FontStyleMap bold = {{kChatFontBold, {{2, 2}}}};
    box.handler->ValidateFontStyles(bold);
    EXPECT_TRUE(bold.empty());
}

int CountTooltipWindows() {
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring(name) == L"tooltips_class32") ++*reinterpret_cast<int*>(param);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST(ComposeBox, OneTooltipIsSharedAndGoesWhenHidden) {
    ComposeBoxWindow window(2);
    const int before = CountTooltipWindows();
    window.Box(0).handler->ShowTooltip(window.GetHWND(), L"Press Enter to send", true);
    window.Box(1).handler->ShowTooltip(window.GetHWND(), L"Shift+Enter adds a line", true);
    EXPECT_EQ(before + 1, CountTooltipWindows());
    window.Box(0).handler->ShowTooltip(window.GetHWND(), nullptr, false);
    EXPECT_EQ(before, CountTooltipWindows());
    // The other box's tip went with the window; hiding it again is harmless.
    window.Box(1).handler->ShowTooltip(window.GetHWND(), nullptr, false);
    EXPECT_EQ(before, CountTooltipWindows());
}

}  // namespace
