#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CQumoEventItem.h"
#include "ErrorRecords.h"
#include "EventEngine.h"
#include "TestSupport.h"

using namespace insttest;

namespace {

// An operation that fails its first `failures` executions and records every
// call in a shared journal.
class FakeEvent : public IQumoACIDEvent {
public:
    FakeEvent(std::vector<std::string>* journal, std::string name, int failures, bool optional = false,
              bool safe = true)
        : m_journal(journal), m_name(std::move(name)), m_failures(failures), m_optional(optional), m_safe(safe) {}
    bool Execute(int* error) override {
        m_journal->push_back("exec " + m_name);
        if (m_failures != 0) {
            if (m_failures > 0) --m_failures;
            *error = 10006;
            return false;
        }
        *error = 0;
        return true;
    }
    void Rollback() override { m_journal->push_back("undo " + m_name); }
    bool IsOptional() override { return m_optional; }
    bool CheckSafety(int* error) override {
        if (!m_safe) *error = 10003;
        return m_safe;
    }

private:
    std::vector<std::string>* m_journal;
    std::string m_name;
    int m_failures;  // -1: always
    bool m_optional, m_safe;
};

class CountingSink : public IQumoActionLoggerSink {
public:
    void StepForward() override { ++steps; }
    void StepBack() override { --steps; }
    int steps = 0;
};

TEST(EventEngine, AFailingOperationIsTriedSixTimesWithThreeRollbacks) {
    ScopedLog log;
    std::vector<std::string> j;
    CountingSink sink;
    QumoActionLoggerSinkHolder holder{&sink};
    FakeEvent e(&j, "a", -1);
    int error = 0;
    EXPECT_FALSE(__HandleEvent(&holder, &e, 3, &error));
    EXPECT_EQ(error, 10006);
    EXPECT_EQ(j, (std::vector<std::string>{"exec a", "undo a", "exec a", "exec a", "undo a", "exec a", "exec a",
                                           "undo a", "exec a"}));
    EXPECT_EQ(sink.steps, 0);
    EXPECT_EQ(log.Count("[__HandleEvent] Fail to execute event, now do rollback"), 3);
    EXPECT_TRUE(log.Contains("[__HandleEvent] Failed to execute event after tried:3 times"));
}

TEST(EventEngine, RetryAfterRollbackAndProgressSteps) {
    std::vector<std::string> j;
    CountingSink sink;
    QumoActionLoggerSinkHolder holder{&sink};
    int error = 0;
    FakeEvent once(&j, "b", 1);  // succeeds on the execution after the rollback
    EXPECT_TRUE(__HandleEvent(&holder, &once, 3, &error));
    EXPECT_EQ(j, (std::vector<std::string>{"exec b", "undo b", "exec b"}));
    EXPECT_EQ(sink.steps, 0);  // a success after a rollback makes no step
    FakeEvent twice(&j, "c", 2);  // succeeds at the start of round two
    EXPECT_TRUE(__HandleEvent(&holder, &twice, 3, &error));
    EXPECT_EQ(sink.steps, 1);
    FakeEvent optionalOk(&j, "d", 0, true);
    EXPECT_TRUE(__HandleEvent(&holder, &optionalOk, 3, &error));
    EXPECT_EQ(sink.steps, 3);  // executed, and once more for being optional
    FakeEvent optionalBad(&j, "e", -1, true);
    error = 0;
    EXPECT_TRUE(__HandleEvent(&holder, &optionalBad, 3, &error));
    EXPECT_EQ(error, 0);  // forgiven
    EXPECT_EQ(sink.steps, 4);
    j.clear();
    FakeEvent unsafe(&j, "f", 0, false, false);
    EXPECT_FALSE(__HandleEvent(&holder, &unsafe, 3, &error));
    EXPECT_TRUE(j.empty());  // refused before any execution
    EXPECT_EQ(error, 10003);
}

TEST(EventEngine, BadArgumentsGive10002) {
    ClearErrorRecords();
    std::vector<std::string> j;
    FakeEvent e(&j, "a", 0);
    QumoActionLoggerSinkHolder holder;
    int error = 0;
    EXPECT_FALSE(__HandleEvent(nullptr, &e, 3, &error));
    EXPECT_EQ(error, 10002);
    EXPECT_FALSE(__HandleEvent(&holder, &e, 0, &error));
    EXPECT_EQ(error, 10002);
    EXPECT_FALSE(__ExecuteEventTree(&error, &holder, nullptr));
    EXPECT_EQ(error, 10001);
    EXPECT_TRUE(j.empty());
    ClearErrorRecords();
}

// Failing the k-th of five file-like operations rolls back exactly the
// operations done before it, each once, in the order they were done; the
// forgiven groups never fail the tree.
TEST(EventEngine, RollbackOnFailureAtEveryStep) {
    for (int k = 0; k < 5; ++k) {
        std::vector<std::string> j;
        CQumoEventItem* root = CreateEventItem();
        CQumoEventItem* files = CreateEventItem();
        CQumoEventItem* regs = CreateEventItem();
        root->AddItem(files);
        root->AddItem(regs);
        for (int i = 0; i < 5; ++i) files->AddEvent(new FakeEvent(&j, "f" + std::to_string(i), i == k ? -1 : 0));
        regs->AddEvent(new FakeEvent(&j, "r0", -1, true));
        QumoActionLoggerSinkHolder holder;
        int error = 0;
        EXPECT_FALSE(__ExecuteEventTree(&error, &holder, root));
        EXPECT_EQ(error, 10006);
        std::vector<std::string> undone;
        for (const std::string& s : j)
            if (s.compare(0, 4, "undo") == 0 && s != "undo f" + std::to_string(k)) undone.push_back(s);
        std::vector<std::string> expected;
        for (int i = 0; i < k; ++i) expected.push_back("undo f" + std::to_string(i));
        EXPECT_EQ(undone, expected) << "k=" << k;
        for (const std::string& s : j) EXPECT_EQ(s.find("r0"), std::string::npos);  // never reached
        delete root;
    }
    ClearErrorRecords();
}

TEST(EventEngine, ForgivenGroupsLetTheTreeSucceed) {
    std::vector<std::string> j;
    CQumoEventItem* root = CreateEventItem();
    CQumoEventItem* files = CreateEventItem();
    CQumoEventItem* regs = CreateEventItem();
    root->AddItem(files);
    root->AddItem(regs);
    files->AddEvent(new FakeEvent(&j, "f0", 0));
    regs->AddEvent(new FakeEvent(&j, "r0", -1, true));
    regs->AddEvent(new FakeEvent(&j, "r1", 0, true));
    EXPECT_EQ(root->CountEvents(), 3);
    QumoActionLoggerSinkHolder holder;
    int error = 0;
    EXPECT_TRUE(__ExecuteEventTree(&error, &holder, root));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(j.back(), "exec r1");
    delete root;
    ClearErrorRecords();
}

}  // namespace
