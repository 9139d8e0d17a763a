#include "ThreadObject.h"

#include <process.h>

ThreadObject::~ThreadObject() {
    if (handle_) CloseHandle(handle_);
}

bool ThreadObject::Start(const wchar_t* name) {
    if (handle_ || !entry_) return false;
    unsigned id = 0;
    uintptr_t h = _beginthreadex(nullptr, 0, entry_, argument_, CREATE_SUSPENDED, &id);
    if (!h) return false;
    handle_ = reinterpret_cast<HANDLE>(h);
    id_ = id;
    name_ = name ? std::wstring(name).substr(0, 63) : std::wstring();
    ResumeThread(handle_);
    return true;
}

DWORD ThreadObject::Stop(DWORD timeoutMs) {
    if (!handle_) return 1;
    if (WaitForSingleObject(handle_, timeoutMs) == WAIT_OBJECT_0) {
        DWORD code = 1;
        GetExitCodeThread(handle_, &code);
        return code;
    }
    TerminateThread(handle_, 1);
    WaitForSingleObject(handle_, 5000);
    return 1;
}
