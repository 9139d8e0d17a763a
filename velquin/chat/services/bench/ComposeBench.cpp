// Typing figures of a compose box: real key and character messages into a
// box holding 3,000 characters, 40 mention tokens, 30 emoji pictures and 60
// style ranges, with its input handler and without it, in the same run.
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "../tests/ComposeBoxWindow.h"

namespace chatbench {

namespace {

constexpr int kTextLength = 3000;
constexpr int kTokens = 40;
constexpr int kPictures = 30;
constexpr int kStyleRanges = 60;
constexpr int kTypedKeys = 2000;

HBITMAP SmallBitmap() {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// Fills box 0: text with a token every 70 characters, pictures spread
// between them and style ranges of all four kinds.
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
    HBITMAP bitmap = SmallBitmap();
    for (int i = 0; i < kPictures; ++i) {
        const long at = 35 + i * 95;
        box.edit->SetSel(at, at);
        box.edit->InsertBitmapWithID(bitmap, 1000 + i);
        if (box.handler) box.handler->AddEmbeddedObject(1000 + i, 3, i % 20, 2);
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

double TypeIntoFreshBox(bool withHandler) {
    composetest::ComposeBoxWindow window;
    if (!withHandler) {
        window.Box().handler->DetachEdit();
        window.Box().handler.reset();
    }
    FillBox(window);
    return TypeKeys(window);
}

}  // namespace

void RunComposeFigures(int runs) {
    std::vector<double> with, without;
    for (int run = 0; run < runs; ++run) {
        without.push_back(TypeIntoFreshBox(false));
        with.push_back(TypeIntoFreshBox(true));
    }
    const double handler = Median(with), bare = Median(without);
    printf("compose: %d keys into %d characters, %d tokens, %d pictures, %d style ranges\n", kTypedKeys,
           kTextLength, kTokens, kPictures, kStyleRanges);
    printf("compose: median per key with the handler %.3f ms, without %.3f ms, ratio %.2f (goal <= 1.5, <= 2 ms)\n",
           handler, bare, bare > 0 ? handler / bare : 0.0);
}

}  // namespace chatbench
