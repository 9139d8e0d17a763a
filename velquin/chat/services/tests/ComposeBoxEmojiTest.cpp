// Emoji in the compose box with the module running (emoji sets, chat data
// manager, host stand-in): real key and clipboard messages into real rich
// edits. Typed codes become pictures, the picker's insertion, emoji through
// the real clipboard between two boxes, and pictures that outlive a
// package load.
#include <richole.h>

#include <string>
#include <vector>

#include "ComposeBoxWindow.h"
#include "EmojiTestSupport.h"
#include "RichEditPictures.h"
#include "TestWaits.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatUIManager.h"
#include "images/CQPPicture.h"
#include "utils/UIWindowUtils.h"

namespace emojitest {
namespace {

using composetest::ComposeBox;
using composetest::ComposeBoxWindow;

// The handler's record of the picture at `position`.
bool EmojiAt(ComposeBox& box, long position, EmbeddedObjectInfo& info) {
    for (const auto& object : box.edit->GetObjectIds())
        if (object.first == position) return box.handler->FindEmbeddedObject(static_cast<int32_t>(object.second), info);
    return false;
}

std::wstring Plain(ComposeBox& box) {
    Text text;
    box.handler->GetPlainText(text);
    return text.c_str();
}

std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void SetBold(DuiLib::CRichEditUI* edit, long from, long to) {
    edit->SetSel(from, to);
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_BOLD;
    format.dwEffects = CFE_BOLD;
    edit->SetSelectionCharFormat(format);
}

class ComposeBoxEmoji : public EmojiTest {
protected:
    CChatDataManager& D() { return *chat->dataManager; }
    IEmojiItem* Legacy(const wchar_t* shortcut) { return H().FindLegacyEmojiByShortcut(shortcut); }
    std::wstring LegacyText(const wchar_t* shortcut) {
        Text text;
        IEmojiItem* item = Legacy(shortcut);
        if (item) H().GetLegacyEmojiText(item->GetId(), text);
        return text.c_str();
    }
    std::wstring TextOf(const wchar_t* shortName) {
        IEmojiItem* item = H().FindEmojiByShortName(shortName);
        return item ? std::wstring(item->GetEmojiText().c_str()) : std::wstring();
    }
    // Signs in with the package on disk and waits for its set and images.
    void LoadPackage() {
        WritePackage(folder, "7");
        SignIn();
        ASSERT_TRUE(PumpUntil([&] { return H().IsEmojiSetLoaded() && H().AreImagesCached(); }));
    }
};

// Without the package the legacy shortcuts are matched, right to left, when
// a space follows them, also typed without their closing colon (":smile"
// and a space); a code and no space stays text.
TEST_F(ComposeBoxEmoji, ATypedCodeAndASpaceBecomeOnePictureWithTheCaretAfterIt) {
    const std::wstring smile = LegacyText(L":smile:"), cry = LegacyText(L":cry:");
    ASSERT_FALSE(smile.empty());
    const struct {
        const wchar_t* typed;
        std::wstring plain;
        long caret;
        size_t pictures;
    } cases[] = {
        {L"hi :smile: ", L"hi " + smile + L" ", 5, 1},
        {L":cry::smile: ", cry + smile + L" ", 3, 2},
        {L"x :smile:", L"x :smile:", 9, 0},
        {L"x :smile ", L"x " + smile + L" ", 4, 1},
        {L":smile ok", smile + L" ok", 4, 1},
        {L"x :smile", L"x :smile", 8, 0},
        {L"a :nothing: ", L"a :nothing: ", 12, 0},
    };
    for (const auto& c : cases) {
        ComposeBoxWindow window(1, &D());
        auto& box = window.Box();
        window.Focus();
        window.Type(c.typed);
        EXPECT_EQ(c.plain, Plain(box)) << c.typed;
        EXPECT_EQ(c.caret, window.Caret()) << c.typed;
        EXPECT_EQ(c.pictures, box.edit->GetObjectIds().size()) << c.typed;
    }
    // The picture is the handler's emoji; typing goes on after it.
    ComposeBoxWindow window(1, &D());
    auto& box = window.Box();
    window.Focus();
    window.Type(L"hi :smile: ");
    EXPECT_EQ(kStateEmojiDone, box.handler->GetCurrentState());
    EmbeddedObjectInfo info;
    ASSERT_TRUE(EmojiAt(box, 3, info));
    EXPECT_EQ(2, info.kind);
    EXPECT_EQ(3, info.source);
    EXPECT_EQ(Legacy(L":smile:")->GetId(), info.item);
    window.Type(L"ok");
    EXPECT_EQ(L"hi " + smile + L" ok", Plain(box));
    EXPECT_EQ(kStateTyping, box.handler->GetCurrentState());
    // A code that grows longer than any code is no code: matching ends.
    window.Type(L" :a");
    EXPECT_EQ(kStateEmojiCodeTyping, box.handler->GetCurrentState());
    int letters = 0;
    for (; box.handler->GetCurrentState() == kStateEmojiCodeTyping && letters < 60; ++letters) window.Type(L"a");
    EXPECT_EQ(kStateEmojiDone, box.handler->GetCurrentState());
    EXPECT_LT(letters, 60);
    EXPECT_EQ(1u, box.edit->GetObjectIds().size());
}

TEST_F(ComposeBoxEmoji, WithThePackageShortNamesAndAliasesBecomeItsPicturesInTheSkinTone) {
    LoadPackage();
    H().SetSkinTone(L"1f3fc", 0);
    ComposeBoxWindow window(1, &D());
    auto& box = window.Box();
    window.Focus();
    window.Type(L"ok :fire: :) :thumbsup: ");
    EXPECT_EQ(L"ok " + TextOf(L":fire:") + L" " + TextOf(L":)") + L" " + TextOf(L":thumbsup_tone2:") + L" ",
              Plain(box));
    EXPECT_EQ(3u, box.edit->GetObjectIds().size());
    EXPECT_EQ(9, window.Caret());
    EmbeddedObjectInfo info;
    ASSERT_TRUE(EmojiAt(box, 3, info));
    EXPECT_EQ(8, info.kind);
    EXPECT_EQ(reinterpret_cast<intptr_t>(H().FindEmojiByShortName(L":fire:")), info.item);
}

TEST_F(ComposeBoxEmoji, InsertEmojiPutsThePictureOfTheItemAtTheCaret) {
    // The fire emoji's image is 64 pixels square: the box draws it at 24.
    WritePackage(folder, "7");
    ASSERT_TRUE(WriteFileBytes(folder + L"Emojis\\1f525.png", SmallPng(3, 64)));
    SignIn();
    ASSERT_TRUE(PumpUntil([&] { return H().IsEmojiSetLoaded() && H().AreImagesCached(); }));
    // Once the set is loaded the image comes from its cache.
    ASSERT_TRUE(DeleteFileW((folder + L"Emojis\\1f525.png").c_str()));
    ComposeBoxWindow window(1, &D());
    auto& box = window.Box();
    window.Focus();
    window.Type(L"ab");
    box.edit->SetSel(1, 1);
    IEmojiItem* smile = Legacy(L":smile:");
    IEmojiItem* fire = H().FindEmojiByShortName(L":fire:");
    box.handler->InsertEmoji(smile);
    box.handler->InsertEmoji(fire);
    box.handler->InsertEmoji(nullptr);
    EXPECT_EQ(L"a" + LegacyText(L":smile:") + TextOf(L":fire:") + L"b", Plain(box));
    EXPECT_EQ(3, window.Caret());
    EmbeddedObjectInfo info;
    ASSERT_TRUE(EmojiAt(box, 1, info));
    EXPECT_EQ(1, info.id);
    EXPECT_EQ(2, info.kind);
    EXPECT_EQ(smile->GetId(), info.item);
    ASSERT_TRUE(EmojiAt(box, 2, info));
    EXPECT_EQ(2, info.id);
    EXPECT_EQ(8, info.kind);
    EXPECT_EQ(reinterpret_cast<intptr_t>(fire), info.item);
    CQPPicture* legacyPicture = smile->LoadResourcePicture();
    ASSERT_NE(legacyPicture, nullptr);
    const SIZE legacySize = PictureSize(box.edit, 1);
    EXPECT_EQ(legacyPicture->GetFrameWidth(), legacySize.cx);
    EXPECT_EQ(legacyPicture->GetHeight(), legacySize.cy);
    const SIZE fireSize = PictureSize(box.edit, 2);
    EXPECT_EQ(24, fireSize.cx);
    EXPECT_EQ(24, fireSize.cy);
    // In a box at 150 % the pictures are drawn larger.
    window.pm.SetScaleFactor(150);
    box.handler->InsertEmoji(smile);
    box.handler->InsertEmoji(fire);
    EXPECT_EQ(legacyPicture->GetFrameWidth() * 3 / 2, PictureSize(box.edit, 3).cx);
    EXPECT_EQ(36, PictureSize(box.edit, 4).cx);
    window.pm.SetScaleFactor(100);
    // An emoji picture is no pasted picture: it does not count against the
    // limit, and a right click on it does not report a picture.
    box.handler->SetMaxPictureCount(1);
    EXPECT_TRUE(box.handler->CanInsertPicture());
    box.edit->SetSel(1, 2);
    EXPECT_FALSE(box.handler->BuildContextMenuInfo().pictureSelected);
}

// A picture put in before a mention moves the mention's token; deleting
// the picture moves it back.
TEST_F(ComposeBoxEmoji, APictureBeforeAMentionMovesItsToken) {
    ComposeBoxWindow window(1, &D());
    auto& box = window.Box();
    window.Focus();
    window.Type(L"hi @an");
    box.handler->OnMentionChosen(L"ann@kovrano.test", L"Ann", 1, false);
    ASSERT_EQ(L"hi @Ann ", window.Text());
    box.edit->SetSel(0, 0);
    box.handler->InsertEmoji(Legacy(L":smile:"));
    std::vector<ComposeMention> mentions;
    box.handler->GetMentions(mentions);
    ASSERT_EQ(1u, mentions.size());
    EXPECT_EQ(4, mentions[0].start);
    EXPECT_EQ(7, mentions[0].last);
    EXPECT_EQ(LegacyText(L":smile:") + L"hi @Ann ", Plain(box));
    window.Backspace();
    EXPECT_EQ(L"hi @Ann ", Plain(box));
    box.handler->GetMentions(mentions);
    ASSERT_EQ(1u, mentions.size());
    EXPECT_EQ(3, mentions[0].start);
    EXPECT_EQ(6, mentions[0].last);
}

TEST_F(ComposeBoxEmoji, CopyAndPasteKeepEmojiMentionsAndStylesBetweenTwoBoxes) {
    ComposeBoxWindow window(2, &D());
    auto& from = window.Box(0);
    auto& to = window.Box(1);
    const std::wstring smile = LegacyText(L":smile:");
    window.Focus(0);
    window.Type(L"@an");
    from.handler->OnMentionChosen(L"ann@kovrano.test", L"Ann", 1, false);
    window.Type(L"hi :smile: bold");
    // "@Ann hi <smile> bold": the picture at 8, "bold" at 10.
    ASSERT_EQ(L"@Ann hi " + smile + L" bold", Plain(from));
    SetBold(from.edit, 10, 14);
    from.handler->ApplyFontStyle({kChatFontBold, 10, 13, 1});
    from.edit->SetSel(5, 14);
    window.Control(L'C');
    EXPECT_EQ(L"hi " + smile + L" bold", ClipboardText(window.GetHWND()));
    EmojiIdentitySet copied;
    EXPECT_TRUE(D().GetCopiedEmoji(copied));
    EXPECT_EQ(EmojiIdentitySet{Legacy(L":smile:")}, copied);
    EXPECT_EQ(L"hi " + smile + L" bold", std::wstring(D().GetCopiedText().c_str()));
    EXPECT_EQ("1:[5,8] ", composetest::ShowStyles(D().GetCopiedStyles()));

    // The other box holds a mention after the paste position.
    window.Focus(1);
    window.Type(L"@bo");
    to.handler->OnMentionChosen(L"bob@kovrano.test", L"Bob", 1, false);
    to.edit->SetSel(0, 0);
    window.Control(L'V');
    EXPECT_EQ(L"hi " + smile + L" bold@Bob ", Plain(to));
    EXPECT_EQ(9, window.Caret(1));
    EmbeddedObjectInfo info;
    ASSERT_TRUE(EmojiAt(to, 3, info));
    EXPECT_EQ(2, info.kind);
    std::vector<ComposeMention> mentions;
    to.handler->GetMentions(mentions);
    ASSERT_EQ(1u, mentions.size());
    EXPECT_EQ(9, mentions[0].start);
    EXPECT_EQ(12, mentions[0].last);
    // Pasted through the owner's menu the styles come too, moved to where
    // the text went.
    const long end = to.edit->GetTextLength();
    to.edit->SetSel(end, end);
    to.handler->PasteText();
    EXPECT_EQ(L"hi " + smile + L" bold@Bob hi " + smile + L" bold", Plain(to));
    vqtest::Pump();
    ASSERT_EQ(1u, to.owner.pastedStyles.size());
    EXPECT_EQ("1:[19,22] ", composetest::ShowStyles(to.owner.pastedStyles[0]));
    // The first box is as it was.
    EXPECT_EQ(L"@Ann hi " + smile + L" bold", Plain(from));
    from.handler->GetMentions(mentions);
    ASSERT_EQ(1u, mentions.size());
    EXPECT_EQ(0, mentions[0].start);
}

TEST_F(ComposeBoxEmoji, ACutEmojiBecomesAPictureWhereItIsPasted) {
    ComposeBoxWindow window(2, &D());
    auto& from = window.Box(0);
    auto& to = window.Box(1);
    window.Focus(0);
    window.Type(L"a");
    from.handler->InsertEmoji(Legacy(L":cry:"));
    window.Type(L"b");
    from.edit->SetSel(0, 3);
    window.Control(L'X');
    EXPECT_EQ(L"", Plain(from));
    EXPECT_EQ(L"a" + LegacyText(L":cry:") + L"b", ClipboardText(window.GetHWND()));
    window.Focus(1);
    window.Control(L'V');
    EXPECT_EQ(L"a" + LegacyText(L":cry:") + L"b", Plain(to));
    EXPECT_EQ(1u, to.edit->GetObjectIds().size());
}

// Before the package, the resource module's picture stands in for an emoji
// of the compact index; a legacy character that was never copied from a box
// stays text. Once the images are there, the same paste into the middle of
// a text gives a picture and leaves the caret after the paste.
TEST_F(ComposeBoxEmoji, PastedEmojiWithoutAPictureKeepTheirCharacters) {
    SignIn();  // the compact index knows the emoji; no package, no images
    ComposeBoxWindow window(1, &D());
    auto& box = window.Box();
    window.Focus();
    const std::wstring thumbs = U({0x1F44D}).c_str();
    const std::wstring pasted = L"a" + thumbs + L"b" + LegacyText(L":cry:");
    ASSERT_TRUE(OpenClipboard(window.GetHWND()));
    CopyTextToClipboard(pasted.c_str());
    window.Control(L'V');
    EXPECT_EQ(pasted, Plain(box));
    EXPECT_EQ(1u, box.edit->GetObjectIds().size());
    EXPECT_EQ(static_cast<long>(pasted.size()) - 1, window.Caret());  // the picture is one character

    WritePackage(folder, "");
    box.edit->SetSel(0, -1);
    window.Backspace();
    window.Type(L"xy");
    box.edit->SetSel(1, 1);
    window.Control(L'V');
    EXPECT_EQ(L"xa" + thumbs + L"b" + LegacyText(L":cry:") + L"y", Plain(box));
    EXPECT_EQ(1u, box.edit->GetObjectIds().size());
    EXPECT_EQ(6, window.Caret());
}

TEST_F(ComposeBoxEmoji, AnEmojiSearchUpdateTurnsCodesTypedBeforeTheSetLoadedIntoPictures) {
    WritePackage(folder, "7");
    M().chat.emojiVersionInfo = L"{\"emojione\":{\"version\":8}}";  // newer than on disk: the index first
    SignIn();
    ASSERT_EQ(H().IsEmojiSetLoaded(), 0);
    ComposeBoxWindow window(1, &D());
    auto& box = window.Box();
    window.Focus();
    // Not a legacy shortcut: nothing is matched yet.
    window.Type(L"hot :fire: ");
    EXPECT_TRUE(box.edit->GetObjectIds().empty());
    EXPECT_EQ(kStateEmojiCodeTyping, box.handler->GetCurrentState());
    H().StartLoadJobs();
    ASSERT_TRUE(PumpUntil([&] { return H().IsEmojiSetLoaded() && H().AreImagesCached(); }));
    box.handler->OnEmojiSearchUpdated();
    EXPECT_EQ(L"hot " + TextOf(L":fire:") + L" ", Plain(box));
    EXPECT_EQ(1u, box.edit->GetObjectIds().size());
    EXPECT_EQ(6, window.Caret());  // still at the end
    EXPECT_EQ(kStateEmojiDone, box.handler->GetCurrentState());
}

// A package whose image of an emoji is missing: its typed code stays as it
// was typed (it used to be removed with no picture in its place), the other
// codes of the same text still become pictures, and the caret stays at the
// end.
TEST_F(ComposeBoxEmoji, ATypedCodeWhosePictureIsMissingStaysText) {
    WritePackage(folder, "7");
    ASSERT_TRUE(DeleteFileW((folder + L"Emojis\\1f525.png").c_str()));
    SignIn();
    ASSERT_TRUE(PumpUntil([&] { return H().IsEmojiSetLoaded() && H().AreImagesCached(); }));
    ASSERT_NE(H().FindEmojiByShortName(L":fire:"), nullptr);
    ComposeBoxWindow window(1, &D());
    auto& box = window.Box();
    window.Focus();
    window.Type(L"ok :fire: :) ");
    EXPECT_EQ(L"ok :fire: " + TextOf(L":)") + L" ", Plain(box));
    EXPECT_EQ(1u, box.edit->GetObjectIds().size());
    EXPECT_EQ(12, window.Caret());
    EXPECT_EQ(kStateEmojiDone, box.handler->GetCurrentState());
}

// Two emoji and nothing else: the plain text is their two texts in order.
TEST_F(ComposeBoxEmoji, ThePlainTextOfTwoEmojiAloneIsTheirTextsInOrder) {
    ComposeBoxWindow window(1, &D());
    auto& box = window.Box();
    window.Focus();
    box.handler->InsertEmoji(Legacy(L":cry:"));
    box.handler->InsertEmoji(Legacy(L":smile:"));
    EXPECT_EQ(2u, box.edit->GetObjectIds().size());
    EXPECT_EQ(LegacyText(L":cry:") + LegacyText(L":smile:"), Plain(box));
}

// The compact index's items stand for the pictures until the package's
// set replaces them; a box still holding such a picture reads its item
// after the load.
TEST_F(ComposeBoxEmoji, APackageLoadEndsWhileABoxHoldsAUnicodePicture) {
    WritePackage(folder, "7");
    M().chat.emojiVersionInfo = L"{\"emojione\":{\"version\":8}}";
    SignIn();
    CEmojiHelper& h = H();
    ASSERT_EQ(h.IsEmojiSetLoaded(), 0);
    int count = 0;
    IEmojiItem* held = nullptr;
    ASSERT_TRUE(h.MatchEmojiAtStart(U({0x1F44D, 0x1F3FD}), count, &held));
    ComposeBoxWindow window(1, &D());
    auto& box = window.Box();
    window.Focus();
    window.Type(L"ok ");
    box.handler->InsertEmoji(held);
    ASSERT_EQ(1u, box.edit->GetObjectIds().size());
    h.StartLoadJobs();
    ASSERT_TRUE(PumpUntil([&] { return h.IsEmojiSetLoaded() != 0; }));
    ASSERT_NE(h.FindEmojiByText(U({0x1F44D, 0x1F3FD})), held);
    EmbeddedObjectInfo info;
    ASSERT_TRUE(EmojiAt(box, 3, info));
    auto* item = reinterpret_cast<IEmojiItem*>(info.item);
    ASSERT_EQ(held, item);
    EXPECT_EQ(U({0x1F44D, 0x1F3FD}), item->GetEmojiText());
    EXPECT_EQ(Text(L":thumbsup_tone3:"), item->GetShortName());
    EXPECT_EQ(L"ok " + std::wstring(U({0x1F44D, 0x1F3FD}).c_str()), Plain(box));
    box.edit->SetSel(0, 4);
    window.Control(L'C');
    EXPECT_EQ(L"ok " + std::wstring(U({0x1F44D, 0x1F3FD}).c_str()), ClipboardText(window.GetHWND()));
}

}  // namespace
}  // namespace emojitest
