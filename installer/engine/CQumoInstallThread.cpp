#include "CQumoInstallThread.h"

#include <memory>
#include <new>

#include "CQumoShortCutOpEvent.h"
#include "ErrorRecords.h"
#include "InstallerClock.h"
#include "InstallerLog.h"
#include "InstallerMessages.h"

IThread::IThread() { InitializeCriticalSection(&m_lock); }

IThread::~IThread() {
    if (m_thread) {
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    DeleteCriticalSection(&m_lock);
}

bool IThread::IsRunning() {
    EnterCriticalSection(&m_lock);
    bool r = m_running;
    LeaveCriticalSection(&m_lock);
    return r;
}

void IThread::SetRunning(bool running) {
    EnterCriticalSection(&m_lock);
    m_running = running;
    LeaveCriticalSection(&m_lock);
}

void IThread::RequestStop() {
    EnterCriticalSection(&m_lock);
    m_stop = true;
    LeaveCriticalSection(&m_lock);
}

bool IThread::StopRequested() {
    EnterCriticalSection(&m_lock);
    bool r = m_stop;
    LeaveCriticalSection(&m_lock);
    return r;
}

void IThread::StopAndWait() {
    RequestStop();
    while (IsRunning()) InstallerClock()->Sleep(100);
    if (m_thread) WaitForSingleObject(m_thread, INFINITE);
}

HANDLE IThread::BeginThread(LPTHREAD_START_ROUTINE proc, void* param, DWORD* id) {
    return CreateThread(nullptr, 0, proc, param, 0, id);
}

DWORD WINAPI IThread::Entry(void* self) { return static_cast<IThread*>(self)->ThreadProc(); }

bool IThread::StartThread() {
    SetRunning(true);
    if (m_thread) {
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    m_thread = BeginThread(&IThread::Entry, this, &m_threadId);
    if (!m_thread) SetRunning(false);
    return m_thread != nullptr;
}

CQumoInstallThread::CQumoInstallThread() { m_holder.sink = this; }

CQumoInstallThread::~CQumoInstallThread() {
    StopAndWait();
    delete m_root;
    m_holder.sink = nullptr;
}

bool CQumoInstallThread::Init(CQumoEventItem* root, HWND notify, int total) {
    delete m_root;
    m_root = nullptr;
    if (!root) {
        ErrorOccur(L"", kErrNoObject, 2, "[CQumoInstallThread::Init] installEventRoot is NULL", 0);
        return false;
    }
    m_root = root;
    m_notify = notify;
    m_total = total;
    m_done = 0;
    m_postedShare = -1;
    return true;
}

bool CQumoInstallThread::Start() { return StartThread(); }

DWORD CQumoInstallThread::ThreadProc() {
    int error = 0;
    if (!m_root) {
        error = kErrBadParameter;
        ErrorOccur(L"", kErrBadParameter, 2,
                   "[CQumoInstallThread::ThreadProc] Event object is NULL, call InitEnv and check its return value", 0);
    } else {
        DWORD start = GetTickCount();
        if (!__ExecuteEventTree(&error, &m_holder, m_root))
            ErrorOccur(L"", kErrSystemCall, 3, "[CQumoInstallThread::ThreadProc] Failed to execute event", GetLastError());
        LogLine(LOG_INFO) << "[CQumoInstallThread::ThreadProc] " << m_total << " operations ran in "
                          << (long long)(GetTickCount() - start) << " ms, result:" << error;
    }
    HWND notify = m_notify;
    SetRunning(false);
    if (notify) PostMessageW(notify, WM_INSTALLER_INSTALL_COMPLETE, (WPARAM)error, 0);
    return 0;
}

void CQumoInstallThread::StepForward() {
    ++m_done;
    PostProgress();
}

void CQumoInstallThread::StepBack() {
    --m_done;
    PostProgress();
}

void CQumoInstallThread::PostProgress() {
    // Every half percent (and the last step): a bar of 100 positions shows
    // no more, and a package of thousands of files would otherwise queue a
    // message per file.
    int share = m_total > 0 ? (int)((long long)m_done * 200 / m_total) : m_done;
    if (share == m_postedShare && m_done != m_total) return;
    m_postedShare = share;
    if (m_notify) PostMessageW(m_notify, WM_INSTALLER_STEP_PROGRESS, (WPARAM)m_total, (LPARAM)m_done);
}

bool CQumoInstallThread::RemoveQumoShortCuts(const wchar_t* desktopFolder, const wchar_t* programsFolder) {
    std::unique_ptr<CQumoEventItem> root(CreateEventItem());
    if (!root) {
        ErrorOccur(L"", kErrNoObject, 11, "[CQumoInstallThread::RemoveQumoShortCuts] CreateEventItem for shortcut root failed", 0);
        return false;
    }
    std::wstring desktop = desktopFolder ? desktopFolder : L"", programs = programsFolder ? programsFolder : L"";
    InstallScope scope;
    scope.desktopFolder = desktop.c_str();
    scope.programsFolder = programs.c_str();
    struct Item { int op; std::wstring path; };
    const Item items[] = {{SC_OP_REMOVE, desktop + L"\\Kovrano Meetings.lnk"},
                          {SC_OP_REMOVE, desktop + L"\\Kovrano.lnk"},
                          {SC_OP_REMOVE_DIR, programs + L"\\Kovrano"},
                          {SC_OP_REMOVE_DIR, programs + L"\\Kovrano Meetings"}};
    for (const Item& item : items) {
        ShortCutJob job;
        job.op = item.op;
        (item.op == SC_OP_REMOVE ? job.linkFile : job.target) = item.path.c_str();
        IQumoACIDEvent* e = new (std::nothrow) CQumoShortCutOpEvent(job, scope);
        if (!e) {
            ErrorOccur(L"", kErrNoObject, 2, "[CQumoInstallThread::RemoveQumoShortCuts] new object failed", 0);
            return false;
        }
        root->AddEvent(e);
    }
    QumoActionLoggerSinkHolder none;
    int error = 0;
    return __ExecuteEventTree(&error, &none, root.get());
}
