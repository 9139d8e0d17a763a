// The emoji picture control: a picture loaded from a file, resized keeping
// its aspect, and drawn centred, scaled down to fit and never up.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "GifWriter.h"
#include "chat/popups/CEmojiGifImageUI.h"

namespace {

// A 2 x 1 picture of two frames, as a file.
std::wstring WriteGif() {
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    tktest::GifLook look;
    look.width = 2;
    look.height = 1;
    return tktest::WriteGif(std::wstring(folder) + L"emoji-picture-test.gif", look);
}

std::wstring Text(const RECT& r) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
           std::to_wstring(r.bottom);
}

TEST(EmojiPicture, LoadsResizesAndCentresWithoutScalingUp) {
    const std::wstring path = WriteGif();
    CEmojiGifImageUI picture;
    EXPECT_TRUE(picture.GetPictureRect(RECT{0, 0, 40, 20}).right == 0) << "no picture";
    EXPECT_FALSE(picture.ResizeImage(16, 16, true));
    EXPECT_FALSE(picture.LoadImage(L"C:\\no\\such\\emoji.png", L""));
    EXPECT_FALSE(picture.LoadImage(L"emoji.png", L"NOSUCHTYPE"));
    ASSERT_TRUE(picture.LoadImage(path.c_str(), L""));
    EXPECT_EQ(picture.GetFrameCount(), 2u);
    EXPECT_EQ(Text(picture.GetPictureRect(RECT{0, 0, 40, 20})), L"19,9,21,10") << "never scaled up";
    picture.SetImageSize(16, 16);  // the 2:1 picture keeps its aspect
    EXPECT_EQ(picture.GetImageSize().cx, 16);
    EXPECT_EQ(picture.GetImageSize().cy, 8);
    struct Case {
        RECT box;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {{0, 0, 40, 20}, L"12,6,28,14"},     // room: centred at its size
        {{0, 0, 10, 10}, L"0,2,10,7"},       // too wide: scaled to the width
        {{5, 5, 45, 9}, L"21,5,29,9"},       // too tall: scaled to the height
        {{0, 0, 16, 8}, L"0,0,16,8"},        // exactly fitting
    };
    for (const Case& c : cases) EXPECT_EQ(Text(picture.GetPictureRect(c.box)), c.expected);
    ::DeleteFileW(path.c_str());
}

}  // namespace
