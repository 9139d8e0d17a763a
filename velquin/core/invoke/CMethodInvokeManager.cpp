#include "invoke/CMethodInvokeManager.h"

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

void DeletePending() {
    auto& pending = Pending();
    for (auto& entry : pending) delete entry.first;
    pending.clear();
}

void RunQueued(MethodInvoke* call) {
    auto& pending = Pending();
    auto found = pending.find(call);
    if (found == pending.end()) return;
    const bool dropped = found->second;
    pending.erase(found);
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
    Pending();  // built before the guard, so it outlives the guard's teardown
    static UnloadGuard guard;
    return window;
}

BOOL PostMethodInvoke(HWND window, MethodInvoke* call) {
    if (!call) return FALSE;
    if (!window || !IsWindow(window) ||
        !PostMessageW(window, WM_PTUI_METHOD_INVOKE, reinterpret_cast<WPARAM>(call), 0)) {
        delete call;  // creators ignore the result: a refused call is ours to free
        return FALSE;
    }
    Pending()[call] = false;
    return TRUE;
}

void DestroyMethodInvokeWnd(HWND& window) {
    if (window && IsWindow(window)) DestroyWindow(window);
    window = nullptr;
}

void DropMethodInvokes(const void* owner) {
    if (!owner) return;
    for (auto& entry : Pending()) {
        if (entry.first->Owner() == owner) entry.second = true;
    }
}

size_t PendingMethodInvokeCount() {
    return Pending().size();
}
