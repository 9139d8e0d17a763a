#pragma once
#include <windows.h>

#include "CQumoEventItem.h"
#include "EventEngine.h"

// A worker thread with running and stop flags under one lock.
class IThread {
public:
    IThread();
    virtual ~IThread();
    IThread(const IThread&) = delete;
    IThread& operator=(const IThread&) = delete;

    bool IsRunning();
    void SetRunning(bool running);
    void RequestStop();
    bool StopRequested();
    // Requests a stop and waits until the thread has ended.
    void StopAndWait();

protected:
    // Starts ThreadProc on a new thread; false (running flag cleared) when
    // the system refuses.
    bool StartThread();
    virtual DWORD ThreadProc() = 0;
    // The system call that makes the thread; tests replace it.
    virtual HANDLE BeginThread(LPTHREAD_START_ROUTINE proc, void* param, DWORD* id);

    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;

private:
    static DWORD WINAPI Entry(void* self);
    CRITICAL_SECTION m_lock;
    bool m_running = false;
    bool m_stop = false;
};

// Runs the install job tree and reports to the installer window with
// posted messages only.
class CQumoInstallThread : public IThread, public IQumoActionLoggerSink {
public:
    CQumoInstallThread();
    ~CQumoInstallThread() override;

    // Takes `root` (owned; an older root is deleted). A missing root records
    // 10001 and gives false.
    bool Init(CQumoEventItem* root, HWND notify, int total);
    // Starts the worker; false when the system would not start it.
    bool Start();
    // Removes the product's desktop links and Start-menu folders through a
    // shortcut job tree on the caller's thread.
    static bool RemoveQumoShortCuts(const wchar_t* desktopFolder, const wchar_t* programsFolder);

    // Count one operation done (or undone) and post WM_INSTALLER_STEP_PROGRESS
    // when the share done has moved by half a percent, and for the last one.
    void StepForward() override;
    void StepBack() override;
    int Done() const { return m_done; }

protected:
    DWORD ThreadProc() override;

private:
    void PostProgress();

    HWND m_notify = nullptr;
    int m_total = 0;
    int m_done = 0;
    int m_postedShare = -1;
    QumoActionLoggerSinkHolder m_holder;
    CQumoEventItem* m_root = nullptr;
};
