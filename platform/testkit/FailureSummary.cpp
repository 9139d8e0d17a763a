// Repeats every failure's place and message after the last test, so that a
// log shown only by its head and tail (CI pages) still says what failed.
// Linked into every test program that uses the standard test main.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class FailureSummary : public ::testing::EmptyTestEventListener {
public:
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed()) return;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string line = test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("(set-up)");
        line += ": ";
        line += result.file_name() ? result.file_name() : "?";
        line += ":" + std::to_string(result.line_number()) + ": ";
        std::string message = result.message();
        const size_t kMaxMessage = 600;
        if (message.size() > kMaxMessage) message = message.substr(0, kMaxMessage) + "...";
        for (char& c : message)
            if (c == '\n') c = ' ';
        failures_.push_back(line + message);
    }

    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        if (failures_.empty()) return;
        std::printf("\nFailures, repeated:\n");
        for (const std::string& f : failures_) std::printf("  %s\n", f.c_str());
        std::fflush(stdout);
    }

private:
    std::vector<std::string> failures_;
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailureSummary);
    return true;
}();

}  // namespace
