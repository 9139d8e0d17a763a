#include <gtest/gtest.h>
#include <shlobj.h>

#include "TestPaths.h"
#include "TestProcess.h"
#include "TestSupport.h"

using namespace insttest;

namespace {

std::wstring UserLog() {
    wchar_t appData[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return std::wstring(appData) + L"\\Kovrano\\installer.txt";
}

// The program runs its start-up, writes its lines to the per-user log, masks
// secrets, and ends with 0 (the window is not part of this build).
TEST(InstallerProgram, StartsLogsAndEndsWithZero) {
    std::string before = ReadText(UserLog());
    vqtest::ProcessResult r =
        vqtest::RunProcess(vqtest::ExeDir() + L"Installer.exe", L"--window.password=secret --pwd=\"a b\" --cid=7");
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u);
    r = vqtest::RunProcess(vqtest::ExeDir() + L"Installer.exe", L"");
    EXPECT_EQ(r.exitCode, 0u);
    std::string after = ReadText(UserLog());
    ASSERT_GE(after.size(), before.size());
    EXPECT_EQ(after.compare(0, before.size(), before), 0);  // appended, nothing lost
    std::string added = after.substr(before.size());
    EXPECT_NE(added.find("[Main] Command line parameter:--window.password=* --pwd=* --cid=7"), std::string::npos);
    EXPECT_EQ(added.find("secret"), std::string::npos);
    size_t starts = 0;
    for (size_t p = added.find("[Main] start, current time: ["); p != std::string::npos;
         p = added.find("[Main] start, current time: [", p + 1))
        ++starts;
    EXPECT_EQ(starts, 2u);
    EXPECT_NE(added.find("[Main] stop for failed to init, current time: ["), std::string::npos);
}

}  // namespace
