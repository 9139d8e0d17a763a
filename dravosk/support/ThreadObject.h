#pragma once
#include <windows.h>

#include <memory>
#include <string>

// A named thread shared by reference: Start runs the object's entry on a
// new thread, Stop joins it within a bound and terminates it after that.
class ThreadObject {
public:
    typedef unsigned(__stdcall* Entry)(void* argument);

    ThreadObject(Entry entry, void* argument) : entry_(entry), argument_(argument) {}
    ~ThreadObject();
    ThreadObject(const ThreadObject&) = delete;
    ThreadObject& operator=(const ThreadObject&) = delete;

    // Starts the thread suspended, records handle, id and name (63 chars
    // at most) and resumes it. False when the thread could not be made.
    bool Start(const wchar_t* name);
    // Waits up to `timeoutMs` (120 s by default); returns the thread's exit
    // code, or 1 after terminating a thread that did not end.
    DWORD Stop(DWORD timeoutMs = 120000);
    HANDLE GetHandle() const { return handle_; }
    DWORD GetId() const { return id_; }
    const std::wstring& Name() const { return name_; }

private:
    Entry entry_;
    void* argument_;
    HANDLE handle_ = nullptr;
    DWORD id_ = 0;
    std::wstring name_;
};

typedef std::shared_ptr<ThreadObject> ThreadObjectRef;
