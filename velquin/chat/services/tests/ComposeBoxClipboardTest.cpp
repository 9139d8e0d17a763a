// The compose box's clipboard, styles and context menu with the module
// running (chat data manager, host stand-in, deferred calls): real key and
// clipboard messages into real rich edits.
#include <shlobj.h>

#include <string>
#include <vector>

#include "ChatServicesFixture.h"
#include "ComposeBoxWindow.h"
#include "TestWaits.h"
#include "toolkit/tests/ToolkitTestSupport.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"
#include "windows/CAutoCloseTooltipWithXWnd.h"
#include "windows/CNewTipXWndMgr.h"

namespace chattest {
namespace {

using composetest::ComposeBoxWindow;

void SetBold(DuiLib::CRichEditUI* edit, long from, long to, bool on) {
    edit->SetSel(from, to);
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_BOLD;
    format.dwEffects = on ? CFE_BOLD : 0;
    edit->SetSelectionCharFormat(format);
}

// Puts `paths` on the clipboard as dropped files.
void PutFilesOnClipboard(HWND owner, const std::vector<std::wstring>& paths) {
    std::wstring list;
    for (const auto& path : paths) list += path + L'\0';
    list += L'\0';
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    memcpy(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(CF_HDROP, memory);
    CloseClipboard();
}

void PutBitmapOnClipboard(HWND owner) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 12, 12);
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, bitmap);
    CloseClipboard();
}

void PutTextOnClipboard(HWND owner, const wchar_t* text) {
    ASSERT_TRUE(OpenClipboard(owner));
    CopyTextToClipboard(text);
}

// The texts of the tips shown over the main frame, in order.
std::vector<std::string> ShownTips() {
    std::vector<std::string> texts;
    for (const auto* tip : CNewTipXWndMgr::GetInstance().GetShownTips()) texts.push_back(N(tip->GetTipText()));
    return texts;
}

class ComposeBoxClipboard : public ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        CNewTipXWndMgr::GetInstance().ClearAll();
    }
};

TEST_F(ComposeBoxClipboard, SixPastedFilesAreRefusedAndFiveGoToTheOwnerByAllowedType) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    std::vector<std::wstring> six;
    for (int i = 0; i < 6; ++i) six.push_back(L"C:\\files\\report" + std::to_wstring(i) + L".pdf");
    PutFilesOnClipboard(window.GetHWND(), six);
    window.Control(L'V');
    EXPECT_TRUE(box.owner.files.empty());
    // Five files: the host refuses ".exe" (its default), the rest are handed
    // on one by one; a path longer than MAX_PATH arrives whole.
    const std::wstring longPath = L"C:\\files\\" + std::wstring(300, L'n') + L".txt";
    PutFilesOnClipboard(window.GetHWND(),
                        {L"C:\\files\\a.pdf", L"C:\\files\\setup.exe", longPath, L"C:\\files\\b.png", L"C:\\files\\c"});
    window.Control(L'V');
    ASSERT_EQ(4u, box.owner.files.size());
    EXPECT_EQ(L"C:\\files\\a.pdf", box.owner.files[0]);
    EXPECT_EQ(longPath, box.owner.files[1]);
    EXPECT_EQ(L"C:\\files\\b.png", box.owner.files[2]);
    EXPECT_EQ(L"C:\\files\\c", box.owner.files[3]);
    EXPECT_EQ(5, env.Log().Count("IsFileTypeShareable"));
    // One notice for the refused type; the box itself pasted nothing.
    EXPECT_EQ(std::vector<std::string>{N(LoadResString(10849))}, ShownTips());
    EXPECT_EQ(L"", window.Text());
    // Text-only boxes paste no files, whether the box or the host says so.
    box.owner.files.clear();
    box.handler->SetPasteTextOnly(true);
    window.Control(L'V');
    EXPECT_TRUE(box.owner.files.empty());
    box.handler->SetPasteTextOnly(false);
    env.App().Script().appValueA = 1;
    window.Control(L'V');
    EXPECT_TRUE(box.owner.files.empty());
    env.App().Script().appValueA = 0;
    window.Control(L'V');
    EXPECT_EQ(4u, box.owner.files.size());
}

TEST_F(ComposeBoxClipboard, AnEmptyClipboardPastesNothingAndTooLongATextIsRefused) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"ok ");
    ASSERT_TRUE(OpenClipboard(window.GetHWND()));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(box.handler->PasteText());
    window.Control(L'V');
    PutTextOnClipboard(window.GetHWND(), L"  \r\n ");
    EXPECT_FALSE(box.handler->PasteText());
    EXPECT_EQ(L"ok ", window.Text());
    EXPECT_TRUE(box.owner.files.empty());
    EXPECT_TRUE(ShownTips().empty());
    // Over the box's limit: a notice, and the text stays out.
    box.edit->SetLimitText(10);
    PutTextOnClipboard(window.GetHWND(), L"0123456789A");
    EXPECT_FALSE(box.handler->PasteText());
    EXPECT_EQ(L"ok ", window.Text());
    EXPECT_EQ(std::vector<std::string>{N(LoadResString(12020))}, ShownTips());
    // Up to the limit it goes in, trimmed, at the caret.
    PutTextOnClipboard(window.GetHWND(), L" 0123456789 ");
    box.handler->PasteText();
    EXPECT_EQ(L"ok 0123456789", window.Text());
    // A clipboard line end is one character of the edit: ten characters go in.
    PutTextOnClipboard(window.GetHWND(), L"01234\r\n5678");
    box.handler->PasteText();
    EXPECT_EQ(L"ok 012345678901234\r5678", window.Text());
}

TEST_F(ComposeBoxClipboard, APastedPictureIsInsertedOnceAndCountsAgainstTheLimit) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    PutBitmapOnClipboard(window.GetHWND());
    window.Control(L'V');
    EXPECT_EQ(1u, box.edit->GetObjectIds().size());
    box.handler->SetMaxPictureCount(1);
    EXPECT_FALSE(box.handler->CanInsertPicture());
    window.Control(L'V');
    EXPECT_EQ(1u, box.edit->GetObjectIds().size());
    // A text-only box leaves a picture on the clipboard alone.
    box.handler->SetMaxPictureCount(-1);
    box.handler->SetPasteTextOnly(true);
    window.Control(L'V');
    EXPECT_EQ(1u, box.edit->GetObjectIds().size());
    box.handler->SetPasteTextOnly(false);
    // Copying only the pasted picture puts its bitmap on the clipboard and
    // still answers false.
    ASSERT_TRUE(OpenClipboard(window.GetHWND()));
    EmptyClipboard();
    CloseClipboard();
    box.edit->SetSel(0, 1);
    EXPECT_FALSE(box.handler->CopySelection(nullptr, false, false, false));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    // A right click on the pasted picture reports it selected.
    box.edit->SetSel(0, 1);
    const RECT pos = box.edit->GetPos();
    window.RightClick({pos.left + 6, pos.top + 6});
    ASSERT_EQ(1u, box.owner.menus.size());
    EXPECT_TRUE(box.owner.menus[0].pictureSelected);
}

TEST_F(ComposeBoxClipboard, StylesFollowTypingUndoAndRedo) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    window.Type(L"hello world");
    SetBold(box.edit, 0, 5, true);
    box.handler->ApplyFontStyle({kChatFontBold, 0, 4, 1});
    FontStyleMap styles;
    box.handler->GetFontStyles(styles);
    EXPECT_EQ("1:[0,4] ", composetest::ShowStyles(styles));
    // Typed before the word: the range moves.
    box.edit->SetSel(0, 0);
    window.Type(L">");
    box.handler->GetFontStyles(styles);
    EXPECT_EQ("1:[1,5] ", composetest::ShowStyles(styles));
    // Typed inside the word the typed letter is bold too, so it grows.
    box.edit->SetSel(3, 3);
    window.Type(L"l");
    box.handler->GetFontStyles(styles);
    EXPECT_EQ("1:[1,6] ", composetest::ShowStyles(styles));
    window.Backspace();
    box.handler->GetFontStyles(styles);
    EXPECT_EQ("1:[1,5] ", composetest::ShowStyles(styles));
    // A formatting change undone and redone with the keys.
    SetBold(box.edit, 7, 12, true);
    box.handler->ApplyFontStyle({kChatFontBold, 7, 11, 1});
    box.handler->GetFontStyles(styles);
    EXPECT_EQ("1:[1,5][7,11] ", composetest::ShowStyles(styles));
    window.Control(L'Z');
    box.handler->GetFontStyles(styles);
    EXPECT_EQ("1:[1,5] ", composetest::ShowStyles(styles));
    window.Control(L'Y');
    box.handler->GetFontStyles(styles);
    EXPECT_EQ("1:[1,5][7,11] ", composetest::ShowStyles(styles));
    // Before sending, a range the edit does not show bold is dropped.
    SetBold(box.edit, 7, 12, false);
    box.handler->GetFontStyles(styles);
    box.handler->ValidateFontStyles(styles);
    EXPECT_EQ("1:[1,5] ", composetest::ShowStyles(styles));
}

TEST_F(ComposeBoxClipboard, CopyAndPasteKeepTextAndStylesBetweenTwoBoxes) {
    ComposeBoxWindow window(2, &D());
    auto& from = window.Box(0);
    auto& to = window.Box(1);
    window.Focus(0);
    window.Type(L"say hello");
    SetBold(from.edit, 4, 9, true);
    from.handler->ApplyFontStyle({kChatFontBold, 4, 8, 1});
    from.edit->SetSel(4, 9);
    window.Control(L'C');
    EXPECT_EQ(L"hello", std::wstring(D().GetCopiedText().c_str()));
    EXPECT_EQ("1:[0,4] ", composetest::ShowStyles(D().GetCopiedStyles()));
    window.Focus(1);
    window.Type(L"ok ");
    to.handler->PasteText();
    EXPECT_EQ(L"ok hello", window.Text(1));
    // The styles reach the other box's owner after the paste, moved to
    // where the text went.
    vqtest::Pump();
    ASSERT_EQ(1u, to.owner.pastedStyles.size());
    EXPECT_EQ("1:[3,7] ", composetest::ShowStyles(to.owner.pastedStyles[0]));
    // A different text pasted forgets the remembered copy.
    ASSERT_TRUE(OpenClipboard(window.GetHWND()));
    CopyTextToClipboard(L"other");
    to.handler->PasteText();
    EXPECT_TRUE(D().GetCopiedText().IsEmpty());
}

// The edit keeps a line end as one "\r": other programs get "\r\n" from the
// clipboard, and a paste of the same text still finds its styles.
TEST_F(ComposeBoxClipboard, CopiedLinesGoWithCrLfAndPasteBackWithTheirStyles) {
    ComposeBoxWindow window(2, &D());
    auto& from = window.Box(0);
    auto& to = window.Box(1);
    window.Focus(0);
    window.Type(L"one");
    from.handler->InsertLineBreak();
    window.Type(L"two");
    ASSERT_EQ(L"one\rtwo", window.Text(0));
    SetBold(from.edit, 4, 7, true);
    from.handler->ApplyFontStyle({kChatFontBold, 4, 6, 1});
    from.edit->SetSel(0, 7);
    window.Control(L'C');
    EXPECT_EQ(L"one\r\ntwo", tktest::ClipboardText());
    window.Focus(1);
    window.Type(L"x ");
    to.handler->PasteText();
    EXPECT_EQ(L"x one\rtwo", window.Text(1));
    vqtest::Pump();
    ASSERT_EQ(1u, to.owner.pastedStyles.size());
    EXPECT_EQ("1:[6,8] ", composetest::ShowStyles(to.owner.pastedStyles[0]));
}

TEST_F(ComposeBoxClipboard, PastedStylesAreNotDeliveredToABoxThatIsGone) {
    ComposeBoxWindow window(2, &D());
    auto& from = window.Box(0);
    auto& to = window.Box(1);
    window.Focus(0);
    window.Type(L"bold");
    SetBold(from.edit, 0, 4, true);
    from.handler->ApplyFontStyle({kChatFontBold, 0, 3, 1});
    from.edit->SetSel(0, 4);
    window.Control(L'C');
    window.Focus(1);
    to.handler->PasteText();
    EXPECT_EQ(L"bold", window.Text(1));
    to.handler->DetachEdit();
    to.handler.reset();
    vqtest::Pump();
    EXPECT_TRUE(to.owner.pastedStyles.empty());
}

TEST_F(ComposeBoxClipboard, TheCopyAndPasteKeysCarryTextBetweenTwoBoxesOnce) {
    ComposeBoxWindow window(2, &D());
    auto& from = window.Box(0);
    window.Focus(0);
    window.Type(L"@an");
    from.handler->OnMentionChosen(L"ann", L"Ann", 1, false);
    window.Type(L"hi");
    from.edit->SetSel(0, 7);
    window.Control(L'C');
    window.Focus(1);
    window.Type(L"to ");
    window.Control(L'V');
    // The mention's text arrives as text, once; the token stays in its box.
    EXPECT_EQ(L"to @Ann hi", window.Text(1));
    std::vector<ComposeMention> mentions;
    window.Box(1).handler->GetMentions(mentions);
    EXPECT_TRUE(mentions.empty());
    from.handler->GetMentions(mentions);
    EXPECT_EQ(1u, mentions.size());
}

TEST_F(ComposeBoxClipboard, CutPutsTheTextOnTheClipboardAndForgetsCopiedEmoji) {
    ComposeBoxWindow window(1, &D());
    auto& box = window.Box();
    window.Focus();
    window.Type(L"hello world");
    D().RememberCopiedEmoji({reinterpret_cast<IEmojiItem*>(&box)});
    box.edit->SetSel(0, 6);
    window.Control(L'X');
    EXPECT_EQ(L"world", window.Text());
    EXPECT_EQ(0, window.Caret());
    ASSERT_TRUE(OpenClipboard(window.GetHWND()));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const std::wstring clip = data ? static_cast<const wchar_t*>(GlobalLock(data)) : L"";
    if (data) GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(L"hello ", clip);
    EmojiIdentitySet copied;
    EXPECT_FALSE(D().GetCopiedEmoji(copied));
    // The cut can be undone like any edit.
    window.Control(L'Z');
    EXPECT_EQ(L"hello world", window.Text());
}

TEST_F(ComposeBoxClipboard, ACommandOfTheUsersOwnBotOpensItsArgumentList) {
    Text me;
    S().GetMyJid(me);
    ASSERT_FALSE(me.IsEmpty());
    ComposeBoxWindow window;
    auto& box = window.Box();
    window.Focus();
    // Another bot's command: no argument list.
    box.handler->SetExpectBuiltInCommand(true);
    box.handler->InsertSlashCommand(L"bot@kovrano.test", L"/call");
    EXPECT_EQ(L"/call ", window.Text());
    EXPECT_FALSE(box.owner.Saw(L"ShowArguments call"));
    EXPECT_FALSE(box.handler->IsSlashMode());
    // The user's own, expected: the argument list opens for it.
    box.handler->SetExpectBuiltInCommand(true);
    box.handler->InsertSlashCommand(me, L"/meet");
    EXPECT_EQ(L"/meet ", window.Text());
    EXPECT_TRUE(box.owner.Saw(L"ShowArguments meet"));
    EXPECT_TRUE(box.handler->IsSlashMode());
    EXPECT_EQ(kStatePopupOpening, box.handler->GetCurrentState());
    // The expectation was used up.
    box.owner.calls.clear();
    box.handler->InsertSlashCommand(me, L"/call");
    EXPECT_FALSE(box.owner.Saw(L"ShowArguments call"));
}

// A scripted checker: every word it is asked is misspelled, with six
// suggestions.
class ScriptedSpelling : public ISpellCheckService {
public:
    bool IsAvailable() override { return available; }
    std::vector<Text> Suggest(const Text& word, size_t limit) override {
        asked.push_back(std::wstring(word.c_str()));
        std::vector<Text> all;
        for (const wchar_t* s : {L"1", L"2", L"3", L"4", L"5", L"6"}) all.push_back(word + Text(s));
        if (all.size() > limit) all.resize(limit);
        return all;
    }
    bool Ignore(const Text& word) override {
        ignored.push_back(std::wstring(word.c_str()));
        return true;
    }
    bool available = true;
    std::vector<std::wstring> asked;
    std::vector<std::wstring> ignored;
};

// Wine's rich edit finds no word breaks (EM_FINDWORDBREAK gives no range
// around the caret), so there the word at the caret is the character after
// it, as it is wherever the breaks give no range.
TEST_F(ComposeBoxClipboard, TheContextMenuOffersSuggestionsForTheWordAtTheCaret) {
    ComposeBoxWindow window;
    auto& box = window.Box();
    ScriptedSpelling spelling;
    box.handler->SetSpellCheckService(&spelling);
    window.Focus();
    window.Type(L"say helo now");
    box.edit->SetSel(6, 6);
    EditContextMenuInfo info = box.handler->BuildContextMenuInfo();
    EXPECT_FALSE(info.pictureSelected);
    ASSERT_EQ(1u, spelling.asked.size());
    EXPECT_EQ(L"l", spelling.asked[0]);
    ASSERT_EQ(5u, info.suggestions.size());
    EXPECT_EQ(L"l1", std::wstring(info.suggestions[0].c_str()));
    box.handler->ReplaceWithSuggestion(L"ll");
    EXPECT_EQ(L"say hello now", window.Text());
    // A selection has no word.
    box.edit->SetSel(0, 3);
    EXPECT_TRUE(box.handler->BuildContextMenuInfo().suggestions.empty());
    EXPECT_EQ(1u, spelling.asked.size());
    box.edit->SetSel(1, 1);
    box.handler->IgnoreWord();
    ASSERT_EQ(1u, spelling.ignored.size());
    EXPECT_EQ(L"a", spelling.ignored[0]);
    EXPECT_EQ(L"say hello now", window.Text());
    // Without a checker nothing is offered and nothing is ignored.
    spelling.available = false;
    box.edit->SetSel(6, 6);
    EXPECT_TRUE(box.handler->BuildContextMenuInfo().suggestions.empty());
    box.handler->IgnoreWord();
    EXPECT_EQ(1u, spelling.ignored.size());
    // A right click asks the owner to show its menu with the same data.
    spelling.available = true;
    const RECT pos = box.edit->GetPos();
    window.RightClick({pos.left + 2, pos.top + 4});
    ASSERT_EQ(1u, box.owner.menus.size());
    EXPECT_EQ(5u, box.owner.menus[0].suggestions.size());
}

}  // namespace
}  // namespace chattest
