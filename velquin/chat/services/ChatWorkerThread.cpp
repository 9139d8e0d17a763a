#include "chat/services/ChatWorkerThread.h"

#include <process.h>

#include "UIDelegate.h"

ChatWorkerThread::~ChatWorkerThread() { Stop(); }

int ChatWorkerThread::Start() {
    if (running) return 1;
    quit = 0;
    wakeEvent.Unsignal();
    unsigned id = 0;
    const uintptr_t handle = _beginthreadex(nullptr, 0, &ThreadProc, this, 0, &id);
    if (!handle) return 0;
    thread.handle = reinterpret_cast<HANDLE>(handle);
    thread.id = id;
    running = 1;
    return 1;
}

int ChatWorkerThread::Stop() {
    if (!running) return 1;
    InterlockedExchange(&quit, 1);
    wakeEvent.Signal();
    WaitThreadHandle(&thread);
    // The thread has ended: nobody else touches the queue now.
    for (DuiLib::CDelegateBase* job : queue) delete job;
    queue.clear();
    running = 0;
    return 1;
}

int ChatWorkerThread::Enqueue(const DuiLib::CDelegateBase& job) {
    if (!running) return 0;
    {
        Cmm::CAutoLock guard(lock);
        for (DuiLib::CDelegateBase* queued : queue) {
            if (queued && queued->Equals(job)) return 1;
        }
        queue.push_back(job.Copy());
    }
    wakeEvent.Signal();
    return 1;
}

unsigned __stdcall ChatWorkerThread::ThreadProc(void* param) {
    if (!param) return 0;
    return static_cast<unsigned>(static_cast<ChatWorkerThread*>(param)->Run());
}

int ChatWorkerThread::Run() {
    while (!quit) {
        wakeEvent.Lock();
        wakeEvent.Unsignal();
        if (quit) break;
        Drain();
    }
    return 0;
}

void ChatWorkerThread::Drain() {
    while (!quit) {
        DuiLib::CDelegateBase* job = nullptr;
        {
            Cmm::CAutoLock guard(lock);
            if (queue.empty()) return;
            // The job stays at the front while it runs, so an equal job
            // queued meanwhile is not queued twice.
            job = queue.front();
        }
        if (job) (*job)(nullptr);
        {
            Cmm::CAutoLock guard(lock);
            if (!queue.empty()) queue.pop_front();
        }
        delete job;
    }
}
