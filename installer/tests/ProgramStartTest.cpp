#include <gtest/gtest.h>

#include "TestPaths.h"
#include "TestProcess.h"

namespace {

TEST(InstallerProgram, StartsAndEndsWithZero) {
    vqtest::ProcessResult r = vqtest::RunProcess(vqtest::ExeDir() + L"Installer.exe", L"");
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u);
}

}  // namespace
