#pragma once
#include <windows.h>

namespace Cmm {

// A recursive lock (a critical section).
class CCritical {
public:
    CCritical() { InitializeCriticalSection(&m_cs); }
    ~CCritical() { DeleteCriticalSection(&m_cs); }
    CCritical(const CCritical&) = delete;
    CCritical& operator=(const CCritical&) = delete;
    void Lock() { EnterCriticalSection(&m_cs); }
    void Unlock() { LeaveCriticalSection(&m_cs); }

private:
    CRITICAL_SECTION m_cs;
};

// Holds a CCritical for the life of the object.
class CAutoLock {
public:
    explicit CAutoLock(CCritical& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CAutoLock() { m_lock.Unlock(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    CCritical& m_lock;
};

}  // namespace Cmm
