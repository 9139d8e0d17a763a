#pragma once
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace QumoInstaller {

// A few threads that run file writes while the archive goes on decoding.
// Results are read back in the order the writes were given.
class CPackageWriters {
public:
    // `write` returns 0 or a package result; it runs on the pool's threads.
    typedef std::function<int()> Write;

    explicit CPackageWriters(int threads);
    ~CPackageWriters();
    CPackageWriters(const CPackageWriters&) = delete;
    CPackageWriters& operator=(const CPackageWriters&) = delete;

    void Submit(Write write);
    // Waits for every given write; the first failure in order (its system
    // error set as the thread's last error), or 0. Starts a new round.
    int Drain();

private:
    void Worker();

    struct Slot {
        int result = 0;
        DWORD error = 0;
    };
    std::mutex m_lock;
    std::condition_variable m_wake, m_idle;
    std::deque<std::pair<size_t, Write>> m_queue;
    std::vector<Slot> m_slots;
    size_t m_busy = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

}  // namespace QumoInstaller
