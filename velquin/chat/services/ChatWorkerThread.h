#pragma once

#include <windows.h>

#include <cstdint>
#include <list>

#include "Cmm/CmmCritical.h"
#include "Cmm/CmmState.h"
#include "chat/services/ThreadHandleRecord.h"

namespace DuiLib {
class CDelegateBase;
}

// The module's one long-lived background thread: runs queued delegate jobs
// one at a time, in order, away from the UI thread. Jobs report back only by
// posting to the UI thread. The UI thread calls Start, Stop and Enqueue.
class ChatWorkerThread {
public:
    ChatWorkerThread() = default;
    // Stops the thread (a no-op when stopped).
    virtual ~ChatWorkerThread();
    ChatWorkerThread(const ChatWorkerThread&) = delete;
    ChatWorkerThread& operator=(const ChatWorkerThread&) = delete;

    // Starts the thread; 1 when it runs (also when it already ran), 0 when
    // no thread could be made.
    virtual int Start();
    // Asks the thread to stop, waits for the running job to end (long jobs
    // look at IsStopping between their entries) and deletes the queued jobs
    // unrun. Always 1.
    virtual int Stop();
    // Queues a copy of `job` (the caller keeps its own); 1 when queued or
    // when an equal job is already queued or running, 0 when not running.
    virtual int Enqueue(const DuiLib::CDelegateBase& job);
    // Whether a stop was asked for: jobs give up at their next entry.
    bool IsStopping() const { return quit != 0; }
    bool IsRunning() const { return running != 0; }
    // The worker's thread id, 0 when no thread exists.
    DWORD GetThreadId() const { return thread.id; }

private:
    static unsigned __stdcall ThreadProc(void* param);
    int Run();
    // Runs the queued jobs until the queue is empty or a stop is asked.
    void Drain();

    volatile LONG running = 0;
    Cmm::CCritical lock;  // guards queue only
    std::list<DuiLib::CDelegateBase*> queue;
    tagThreadHandleRecord thread;
    Cmm::CState wakeEvent{0};
    volatile LONG quit = 0;
};
