#include "PackageWriters.h"

namespace QumoInstaller {

CPackageWriters::CPackageWriters(int threads) {
    for (int i = 0; i < threads; ++i) m_threads.emplace_back([this] { Worker(); });
}

CPackageWriters::~CPackageWriters() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
}

void CPackageWriters::Submit(Write write) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_slots.emplace_back();
        m_queue.emplace_back(m_slots.size() - 1, std::move(write));
    }
    m_wake.notify_one();
}

void CPackageWriters::Worker() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop) return;
        auto job = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_busy;
        lock.unlock();
        int result = job.second();
        DWORD error = GetLastError();
        lock.lock();
        m_slots[job.first].result = result;
        m_slots[job.first].error = error;
        if (--m_busy == 0 && m_queue.empty()) m_idle.notify_all();
    }
}

int CPackageWriters::Drain() {
    std::unique_lock<std::mutex> lock(m_lock);
    m_idle.wait(lock, [this] { return m_queue.empty() && m_busy == 0; });
    int code = 0;
    for (const Slot& s : m_slots) {
        if (s.result != 0) {
            SetLastError(s.error);
            code = s.result;
            break;
        }
    }
    m_slots.clear();
    return code;
}

}  // namespace QumoInstaller
