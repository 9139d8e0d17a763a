#pragma once
#include <windows.h>

namespace Cmm {

// A manual-reset event: Lock waits until it is signalled and leaves it
// signalled; Unsignal resets it.
class CState {
public:
    // `signalled` non-zero starts it signalled.
    explicit CState(int signalled = 0) : m_event(CreateEventW(nullptr, TRUE, signalled ? TRUE : FALSE, nullptr)) {}
    ~CState() {
        if (m_event) CloseHandle(m_event);
    }
    CState(const CState&) = delete;
    CState& operator=(const CState&) = delete;

    void Signal() { SetEvent(m_event); }
    void Unsignal() { ResetEvent(m_event); }
    // Waits up to `timeoutMs` (INFINITE by default); true when signalled.
    bool Lock(DWORD timeoutMs = INFINITE) { return m_event && WaitForSingleObject(m_event, timeoutMs) == WAIT_OBJECT_0; }
    bool IsSignalled() { return Lock(0); }

private:
    HANDLE m_event;
};

}  // namespace Cmm
