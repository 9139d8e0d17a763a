#include <gtest/gtest.h>
#include <shellapi.h>
#include <windows.h>

#include "TestPaths.h"
#include "TestProcess.h"

namespace {

TEST(TestKit, TempFoldersAreFreshAbsoluteFoldersUnderTheTempPath) {
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    std::wstring a = vqtest::MakeTempDir(L"kit");
    std::wstring b = vqtest::MakeTempDir(L"kit");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.compare(0, wcslen(base), base), 0) << "not under the temp path";
    EXPECT_EQ(a.back(), L'\\');
    DWORD attrs = GetFileAttributesW(a.c_str());
    ASSERT_NE(attrs, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attrs & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(vqtest::WriteFileBytes(a + L"f.bin", std::string("a\0b", 3)));
    std::string back;
    ASSERT_TRUE(vqtest::ReadFileBytes(a + L"f.bin", &back));
    EXPECT_EQ(back, std::string("a\0b", 3));
}

TEST(TestKit, QuotedArgumentsReadBackUnchanged) {
    const wchar_t* cases[] = {L"plain", L"with space", L"", L"quote\"inside", L"C:\\dir with space\\",
                              L"back\\\\slashes\\\"q"};
    std::wstring line = L"prog.exe";
    for (const wchar_t* c : cases) line += L" " + vqtest::QuoteArg(c);
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(line.c_str(), &argc);
    ASSERT_NE(argv, nullptr);
    ASSERT_EQ(argc, 1 + static_cast<int>(sizeof(cases) / sizeof(cases[0])));
    for (int i = 1; i < argc; ++i) EXPECT_STREQ(argv[i], cases[i - 1]) << i;
    LocalFree(argv);
}

}  // namespace
