// Typing figures of a compose box: real key and character messages into a
// box holding 3,000 characters, 40 mention tokens, 30 emoji pictures and 60
// style ranges, with its input handler and without it, in the same run. The
// module runs, so the handler has its emoji sets, provider and parser, and
// its pictures are real emoji pictures.
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "../tests/ComposeBoxWindow.h"
#include "chat/services/CEmojiHelper.h"

namespace chatbench {

namespace {

constexpr int kTextLength = 3000;
constexpr int kTokens = 40;
constexpr int kPictures = 30;
constexpr int kStyleRanges = 60;
constexpr int kTypedKeys = 2000;

// A bitmap of the legacy emoji pictures' size, for the bare box.
HBITMAP SmallBitmap() {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// Fills box 0: text with a token every 70 characters, emoji pictures spread
// between them (the handler's own; the bare box gets bitmaps of their size)
// and style ranges of all four kinds.
void FillBox(composetest::ComposeBoxWindow& window) {
    auto& box = window.Box();
    std::wstring text;
    std::vector<ComposeMention> mentions;
    while (static_cast<int>(text.size()) < kTextLength) {
        if (static_cast<int>(mentions.size()) < kTokens && text.size() % 70 == 0) {
            const int32_t start = static_cast<int32_t>(text.size());
            text += L"@Person ";
            mentions.push_back({L"person@kovrano.test", start, start + 6, 1});
        } else {
            text += L"word ";
        }
    }
    text.resize(kTextLength);
    box.edit->SetText(text.c_str());
    CEmojiHelper* emoji = GetEmojiHelper();
    HBITMAP bitmap = SmallBitmap();
    for (int i = 0; i < kPictures; ++i) {
        const long at = 35 + i * 95;
        box.edit->SetSel(at, at);
        IEmojiItem* item = emoji ? emoji->GetEmojiBySetAndId(0, i % 20) : nullptr;
        if (box.handler && item) box.handler->InsertEmoji(item);
        else box.edit->InsertBitmapWithID(bitmap, 1000 + i);
    }
    DeleteObject(bitmap);
    if (!box.handler) return;
    box.handler->SetMentions(mentions);
    FontStyleMap styles;
    for (int i = 0; i < kStyleRanges; ++i) {
        const int32_t start = i * 50;
        styles[1 + i % 4].push_back({start, start + 10});
    }
    box.handler->SetFontStyles(styles);
    box.handler->OnSelectionChanged();
    box.handler->OnTextChanged();
}

// Median milliseconds per typed key (down, character, up) in the middle of
// the box.
double TypeKeys(composetest::ComposeBoxWindow& window) {
    window.Focus();
    window.Box().edit->SetSel(kTextLength / 2, kTextLength / 2);
    std::vector<double> perKey;
    perKey.reserve(kTypedKeys);
    for (int i = 0; i < kTypedKeys; ++i) {
        const wchar_t ch = i % 7 == 6 ? L' ' : static_cast<wchar_t>(L'a' + i % 26);
        const double start = NowMs();
        window.Type(std::wstring(1, ch));
        perKey.push_back(NowMs() - start);
    }
    return Median(perKey);
}

// How many of the box's pictures are the handler's emoji.
int EmojiPictures(composetest::ComposeBox& box) {
    int count = 0;
    EmbeddedObjectInfo info;
    for (const auto& object : box.edit->GetObjectIds())
        count += box.handler && box.handler->FindEmbeddedObject(static_cast<int32_t>(object.second), info);
    return count;
}

double TypeIntoFreshBox(bool withHandler, int& emojiPictures) {
    composetest::ComposeBoxWindow window;
    if (!withHandler) {
        window.Box().handler->DetachEdit();
        window.Box().handler.reset();
    }
    FillBox(window);
    emojiPictures = EmojiPictures(window.Box());
    return TypeKeys(window);
}

}  // namespace

void RunComposeFigures(int runs) {
    HostEnvironment env(HostSampleData::Shipped(1700000000));
    Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "compose");
    if (!client) return;
    std::vector<double> with, without;
    int emojiPictures = 0, none = 0;
    for (int run = 0; run < runs; ++run) {
        without.push_back(TypeIntoFreshBox(false, none));
        with.push_back(TypeIntoFreshBox(true, emojiPictures));
    }
    const double handler = Median(with), bare = Median(without);
    printf("compose: %d keys into %d characters, %d tokens, %d pictures (%d of them the handler's emoji), %d style "
           "ranges\n",
           kTypedKeys, kTextLength, kTokens, kPictures, emojiPictures, kStyleRanges);
    printf("compose: median per key with the handler %.3f ms, without %.3f ms, ratio %.2f (goal <= 1.5, <= 2 ms)\n",
           handler, bare, bare > 0 ? handler / bare : 0.0);
    TermModule(client);
}

}  // namespace chatbench
