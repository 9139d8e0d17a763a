#include <gtest/gtest.h>
#include <windows.h>

#include "SystemHelpers.h"

namespace {

TEST(SystemHelpers, ConversionsAndVersion) {
    char* out = reinterpret_cast<char*>(1);
    EXPECT_EQ(Utf8FromWide(L"", &out), 0);
    EXPECT_EQ(out, reinterpret_cast<char*>(1));  // untouched
    out = nullptr;
    EXPECT_EQ(Utf8FromWide(L"K\u00f6\u20ac", &out), 6);
    wchar_t* back = nullptr;
    EXPECT_EQ(WideFromUtf8(out, &back), 3);
    EXPECT_STREQ(back, L"K\u00f6\u20ac");
    delete[] out;
    delete[] back;
    char* ansi = WideToMultiByte(L"abc");
    EXPECT_STREQ(ansi, "abc");
    wchar_t* wide = MultiByteToWideString(ansi);
    EXPECT_STREQ(wide, L"abc");
    delete[] ansi;
    delete[] wide;
    EXPECT_EQ(WideToMultiByte(nullptr), nullptr);
    // Wine reports a current Windows: the newer-system tests hold.
    EXPECT_FALSE(IsPreVistaSystem());
    EXPECT_FALSE(IsOlderThanVista());
    EXPECT_TRUE(IsWin7OrLater());
    EXPECT_TRUE(IsWin7OrLaterRtl());
    SetLastError(ERROR_DISK_FULL);
    EXPECT_TRUE(IsDiskFull());
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_FALSE(IsDiskFull());
}

}  // namespace
