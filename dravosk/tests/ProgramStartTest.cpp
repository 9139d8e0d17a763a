#include <gtest/gtest.h>

#include "TestPaths.h"
#include "TestProcess.h"

namespace {

TEST(DravoskProgram, StartsWithoutClientAndEndsWithEFail) {
    vqtest::ProcessResult r = vqtest::RunProcess(vqtest::ExeDir() + L"Dravosk.exe", L"");
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0x80004005u);
}

}  // namespace
