#include <gtest/gtest.h>
#include <shellapi.h>
#include <windows.h>

#include <gdiplus.h>

#include "PictureFiles.h"
#include "TestWaits.h"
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

// Pictures written for the code under test read back as what was asked:
// the encoded picture's pixels, the bitmap's size; no encoder, no bytes.
TEST(TestKit, PicturesReadBackAsWritten) {
    const std::wstring dir = vqtest::MakeTempDir(L"kit");
    const std::string png = vqtest::EncodeImage(3, 2, [](int x, int y) { return x == 2 && y == 1 ? 0xFF0000FFu : 0x80FF0000u; });
    ASSERT_TRUE(vqtest::WriteFileBytes(dir + L"p.png", png));
    const std::string bmp = vqtest::BitmapFileBytes(5, 3, '\x40');
    ASSERT_TRUE(vqtest::WriteFileBytes(dir + L"b.bmp", bmp));
    EXPECT_EQ(bmp.size(), sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 16 * 3);
    {
        Gdiplus::Bitmap read((dir + L"p.png").c_str());
        ASSERT_EQ(read.GetLastStatus(), Gdiplus::Ok);
        Gdiplus::Color corner, other;
        read.GetPixel(2, 1, &corner);
        read.GetPixel(0, 0, &other);
        EXPECT_EQ(corner.GetValue(), 0xFF0000FFu);
        EXPECT_EQ(other.GetValue(), 0x80FF0000u);
        Gdiplus::Bitmap grey((dir + L"b.bmp").c_str());
        ASSERT_EQ(grey.GetLastStatus(), Gdiplus::Ok);
        EXPECT_EQ(grey.GetWidth(), 5u);
        grey.GetPixel(4, 2, &other);
        EXPECT_EQ(other.GetValue(), 0xFF404040u);
    }
    EXPECT_TRUE(vqtest::EncodeImage(2, 2, [](int, int) { return 0u; }, L"image/none").empty());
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

TEST(TestKit, ChildrenStartedThroughTheShellAreWaitedFor) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring name = std::wstring(self).substr(std::wstring(self).find_last_of(L'\\') + 1);
    const std::wstring marker = vqtest::MakeTempDir(L"kit-child") + L"done.txt";
    // The child writes its test results when it ends.
    const std::wstring args = L"--gtest_filter=TestKit.QuotedArgumentsReadBackUnchanged --gtest_output=xml:" +
                              vqtest::QuoteArg(marker);
    ASSERT_GT(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", self, args.c_str(), nullptr, SW_HIDE)), 32);
    EXPECT_TRUE(vqtest::WaitForChildProcesses(name.c_str(), vqtest::kWaitCapMs));
    EXPECT_NE(GetFileAttributesW(marker.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(vqtest::WaitForChildProcesses(L"no-such-program.exe", 0));
}

// A run split into shards (gtest's settings in the environment) starts a test
// program as a child to run one chosen test: the child runs that test, not
// its own share of an empty list.
TEST(TestKit, ChildrenRunTheirChosenTestWhateverShardTheParentIs) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring result = vqtest::MakeTempDir(L"kit-shard") + L"child.xml";
    const std::wstring args = L"--gtest_filter=TestKit.QuotedArgumentsReadBackUnchanged --gtest_output=xml:" +
                              vqtest::QuoteArg(result);
    // Of two shards, the child's one test would fall in one: ask for both.
    for (const wchar_t* index : {L"0", L"1"}) {
        DeleteFileW(result.c_str());
        SetEnvironmentVariableW(L"GTEST_TOTAL_SHARDS", L"2");
        SetEnvironmentVariableW(L"GTEST_SHARD_INDEX", index);
        const vqtest::ProcessResult run = vqtest::RunProcess(self, args, 60000);
        SetEnvironmentVariableW(L"GTEST_TOTAL_SHARDS", nullptr);
        SetEnvironmentVariableW(L"GTEST_SHARD_INDEX", nullptr);
        ASSERT_TRUE(run.started && run.finished) << index;
        EXPECT_EQ(run.exitCode, 0u) << index;
        std::string xml;
        ASSERT_TRUE(vqtest::ReadFileBytes(result, &xml)) << index;
        EXPECT_NE(xml.find("name=\"QuotedArgumentsReadBackUnchanged\""), std::string::npos) << index;
    }
}

bool g_ticked = false;
void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) { g_ticked = true; }

TEST(TestKit, WaitsEndWhenTheirConditionHoldsOrAtTheirCap) {
    // Pumping runs the timer that ends the wait.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &OnTick);
    EXPECT_TRUE(vqtest::PumpUntil([] { return g_ticked; }));
    KillTimer(nullptr, timer);
    const DWORD start = GetTickCount();
    EXPECT_FALSE(vqtest::WaitUntil([] { return false; }, 100));
    EXPECT_GE(GetTickCount() - start, 100u);
}

}  // namespace
