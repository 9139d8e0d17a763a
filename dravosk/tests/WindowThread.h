#pragma once
#include <windows.h>

#include <functional>
#include <utility>

namespace dvktest {

// Windows made on a thread of their own that serves their messages until
// the object goes: to the host they are another program's windows, never
// part of a share of the test thread's windows. They are destroyed on
// that thread when it ends.
class WindowThread {
public:
    // Runs `create` on the new thread and returns once it has run.
    explicit WindowThread(std::function<void()> create) : create_(std::move(create)) {
        ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, Run, this, 0, &id_);
        WaitForSingleObject(ready_, 5000);
    }
    ~WindowThread() {
        PostThreadMessageW(id_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_, 5000);
        CloseHandle(thread_);
        CloseHandle(ready_);
    }
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

private:
    static DWORD WINAPI Run(void* p) {
        WindowThread* self = static_cast<WindowThread*>(p);
        self->create_();
        SetEvent(self->ready_);
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
        EnumThreadWindows(
            GetCurrentThreadId(), [](HWND w, LPARAM) -> BOOL { return DestroyWindow(w) || TRUE; }, 0);
        return 0;
    }

    std::function<void()> create_;
    HANDLE ready_ = nullptr, thread_ = nullptr;
    DWORD id_ = 0;
};

}  // namespace dvktest
