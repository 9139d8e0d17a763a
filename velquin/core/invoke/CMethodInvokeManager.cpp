#include "invoke/CMethodInvokeManager.h"

#include <mutex>
#include <unordered_map>

#include "invoke/MethodInvoke.h"

namespace {

const wchar_t kWindowClass[] = L"MethodInvokeWnd";

// Calls queued and not yet run, with their dropped mark. Only calls found
// here are run: a stray 0x802B from elsewhere cannot make us call through an
// arbitrary pointer.
std::unordered_map<MethodInvoke*, bool>& Pending() {
    static std::unordered_map<MethodInvoke*, bool> pending;
    return pending;
}

// Any thread may post (the chat worker thread does): the table is shared
// with it, and a call is known before its message can be dispatched.
std::mutex& PendingLock() {
    static std::mutex lock;
    return lock;
}

void DeletePending() {
    std::unordered_map<MethodInvoke*, bool> dropped;
    {
        std::lock_guard<std::mutex> guard(PendingLock());
        dropped.swap(Pending());
    }
    for (auto& entry : dropped) delete entry.first;
}

void RunQueued(MethodInvoke* call) {
    bool dropped = false;
    {
        std::lock_guard<std::mutex> guard(PendingLock());
        auto& pending = Pending();
        auto found = pending.find(call);
        if (found == pending.end()) return;
        dropped = found->second;
        pending.erase(found);
    }
    if (!dropped) call->Invoke();
    delete call;
}

LRESULT CALLBACK MethodInvokeWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PTUI_METHOD_INVOKE) {
        if (wParam) RunQueued(reinterpret_cast<MethodInvoke*>(wParam));
        return 0;
    }
    if (message == WM_DESTROY) {
        HWND& stored = GetMethodInvokeWnd();
        if (stored == window) stored = nullptr;
        // The queue of a destroyed window is discarded: free what it held.
        DeletePending();
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

struct UnloadGuard {
    ~UnloadGuard() { DestroyMethodInvokeWnd(GetMethodInvokeWnd()); }
};

}  // namespace

CMethodInvokeManager::CMethodInvokeManager(HINSTANCE instance) {
    WNDCLASSEXW wc = {sizeof(wc)};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = &MethodInvokeWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&wc)) {
        OutputDebugStringW(L"CMethodInvokeManager - RegisterClass(MethodInvokeWnd) has registered");
    }
    window_ = CreateWindowExW(0, kWindowClass, nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                              0, nullptr, nullptr, instance, nullptr);
}

HWND& GetMethodInvokeWnd() {
    static HWND window = nullptr;
    Pending();  // built before the guard, so they outlive the guard's teardown
    PendingLock();
    static UnloadGuard guard;
    return window;
}

BOOL PostMethodInvoke(HWND window, MethodInvoke* call) {
    if (!call) return FALSE;
    if (!window || !IsWindow(window)) {
        delete call;  // creators ignore the result: a refused call is ours to free
        return FALSE;
    }
    // Known before the message can be dispatched on the window's thread.
    {
        std::lock_guard<std::mutex> guard(PendingLock());
        Pending()[call] = false;
    }
    if (!PostMessageW(window, WM_PTUI_METHOD_INVOKE, reinterpret_cast<WPARAM>(call), 0)) {
        std::lock_guard<std::mutex> guard(PendingLock());
        Pending().erase(call);
        delete call;
        return FALSE;
    }
    return TRUE;
}

void DestroyMethodInvokeWnd(HWND& window) {
    if (window && IsWindow(window)) DestroyWindow(window);
    window = nullptr;
}

void DropMethodInvokes(const void* owner) {
    if (!owner) return;
    std::lock_guard<std::mutex> guard(PendingLock());
    for (auto& entry : Pending()) {
        if (entry.first->Owner() == owner) entry.second = true;
    }
}

size_t PendingMethodInvokeCount() {
    std::lock_guard<std::mutex> guard(PendingLock());
    return Pending().size();
}
