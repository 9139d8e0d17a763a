// The chat worker thread: jobs in order on one thread, equal jobs queued
// once, a stop that drops what has not started.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "UIDelegate.h"
#include "chat/services/ChatWorkerThread.h"

namespace {

class Jobs {
public:
    explicit Jobs(ChatWorkerThread& worker) : worker_(worker) {}
    bool A(void*) { return Note('A'); }
    bool B(void*) { return Note('B'); }
    bool C(void*) { return Note('C'); }
    // Runs until `release` is set or the worker is asked to stop.
    bool Hold(void*) {
        started = true;
        while (!release && !worker_.IsStopping()) Sleep(1);
        return Note('H');
    }
    // Queues A from inside a job: no deadlock, A runs after it.
    bool Requeue(void*) {
        worker_.Enqueue(DuiLib::MakeDelegate(this, &Jobs::A));
        return Note('R');
    }
    std::vector<char> Ran() {
        std::lock_guard<std::mutex> guard(lock_);
        return ran_;
    }
    std::vector<DWORD> Threads() {
        std::lock_guard<std::mutex> guard(lock_);
        return threads_;
    }
    // Waits up to two seconds for `count` jobs to have run.
    bool WaitFor(size_t count) {
        for (int i = 0; i < 2000 && Ran().size() < count; ++i) Sleep(1);
        return Ran().size() >= count;
    }
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};

private:
    bool Note(char c) {
        std::lock_guard<std::mutex> guard(lock_);
        ran_.push_back(c);
        threads_.push_back(GetCurrentThreadId());
        return true;
    }
    ChatWorkerThread& worker_;
    std::mutex lock_;
    std::vector<char> ran_;
    std::vector<DWORD> threads_;
};

void WaitStarted(Jobs& jobs) {
    for (int i = 0; i < 2000 && !jobs.started; ++i) Sleep(1);
    ASSERT_TRUE(jobs.started);
}

TEST(ChatWorkerThread, QueuesNothingWhileStopped) {
    ChatWorkerThread worker;
    Jobs jobs(worker);
    EXPECT_EQ(worker.Enqueue(DuiLib::MakeDelegate(&jobs, &Jobs::A)), 0);
    EXPECT_EQ(worker.Stop(), 1);  // before Start: nothing to do
    ASSERT_EQ(worker.Start(), 1);
    EXPECT_EQ(worker.Stop(), 1);
    EXPECT_EQ(worker.Stop(), 1);
    EXPECT_EQ(worker.Enqueue(DuiLib::MakeDelegate(&jobs, &Jobs::A)), 0);
    Sleep(20);
    EXPECT_TRUE(jobs.Ran().empty());
}

TEST(ChatWorkerThread, RunsJobsInOrderOnOneThreadAwayFromTheCaller) {
    ChatWorkerThread worker;
    Jobs jobs(worker);
    ASSERT_EQ(worker.Start(), 1);
    const DWORD thread = worker.GetThreadId();
    EXPECT_EQ(worker.Start(), 1);  // a second Start makes no second thread
    EXPECT_EQ(worker.GetThreadId(), thread);
    EXPECT_EQ(worker.Enqueue(DuiLib::MakeDelegate(&jobs, &Jobs::A)), 1);
    EXPECT_EQ(worker.Enqueue(DuiLib::MakeDelegate(&jobs, &Jobs::B)), 1);
    EXPECT_EQ(worker.Enqueue(DuiLib::MakeDelegate(&jobs, &Jobs::Requeue)), 1);
    ASSERT_TRUE(jobs.WaitFor(4));
    EXPECT_EQ(jobs.Ran(), (std::vector<char>{'A', 'B', 'R', 'A'}));
    for (DWORD id : jobs.Threads()) {
        EXPECT_EQ(id, thread);
        EXPECT_NE(id, GetCurrentThreadId());
    }
    worker.Stop();
}

TEST(ChatWorkerThread, AnEqualJobIsQueuedOnceWhileQueuedOrRunning) {
    ChatWorkerThread worker;
    Jobs jobs(worker);
    ASSERT_EQ(worker.Start(), 1);
    ASSERT_EQ(worker.Enqueue(DuiLib::MakeDelegate(&jobs, &Jobs::Hold)), 1);
    WaitStarted(jobs);
    // Running: the same target and member is not queued again.
    EXPECT_EQ(worker.Enqueue(DuiLib::MakeDelegate(&jobs, &Jobs::Hold)), 1);
    // Queued twice behind it: one entry.
    EXPECT_EQ(worker.Enqueue(DuiLib::MakeDelegate(&jobs, &Jobs::B)), 1);
    EXPECT_EQ(worker.Enqueue(DuiLib::MakeDelegate(&jobs, &Jobs::B)), 1);
    // Another target with the same member is another job.
    Jobs others(worker);
    EXPECT_EQ(worker.Enqueue(DuiLib::MakeDelegate(&others, &Jobs::B)), 1);
    jobs.release = true;
    ASSERT_TRUE(jobs.WaitFor(2));
    ASSERT_TRUE(others.WaitFor(1));
    Sleep(20);
    EXPECT_EQ(jobs.Ran(), (std::vector<char>{'H', 'B'}));
    worker.Stop();
}

TEST(ChatWorkerThread, StopWaitsForTheRunningJobAndDropsTheQueuedOnes) {
    ChatWorkerThread worker;
    Jobs jobs(worker);
    ASSERT_EQ(worker.Start(), 1);
    ASSERT_EQ(worker.Enqueue(DuiLib::MakeDelegate(&jobs, &Jobs::Hold)), 1);
    WaitStarted(jobs);
    for (auto job : {&Jobs::A, &Jobs::B, &Jobs::C}) EXPECT_EQ(worker.Enqueue(DuiLib::MakeDelegate(&jobs, job)), 1);
    // The held job ends at the stop request, the three never start.
    EXPECT_EQ(worker.Stop(), 1);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(jobs.Ran(), std::vector<char>{'H'});
    // Started again, the worker runs new jobs only.
    ASSERT_EQ(worker.Start(), 1);
    EXPECT_EQ(worker.Enqueue(DuiLib::MakeDelegate(&jobs, &Jobs::C)), 1);
    ASSERT_TRUE(jobs.WaitFor(2));
    EXPECT_EQ(jobs.Ran(), (std::vector<char>{'H', 'C'}));
}

}  // namespace
