#include "host/WindowEventHooks.h"

#include "host/SharingSessionObject.h"
#include "support/ProcessFacts.h"

namespace {
// The hooks of the session whose message thread this is.
thread_local WindowEventHooks* t_hooks = nullptr;

HWINEVENTHOOK Hook(DWORD first, DWORD last, DWORD pid, DWORD tid, WINEVENTPROC proc) {
    return SetWinEventHook(first, last, nullptr, proc, pid, tid,
                           WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS | WINEVENT_SKIPOWNTHREAD);
}
}  // namespace

WindowEventHooks::WindowEventHooks(SharingSession* receiver) : receiver_(receiver), thread_(GetCurrentThreadId()) {
    t_hooks = this;
}

WindowEventHooks::~WindowEventHooks() {
    Remove();
    if (t_hooks == this) t_hooks = nullptr;
}

void CALLBACK WindowEventHooks::OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                                           DWORD) {
    WindowEventHooks* self = t_hooks;
    if (!self || !self->receiver_) return;
    int code = self->Map(event, window, object, child);
    if (code) self->receiver_->OnWindowEvent(window, code);
}

int WindowEventHooks::Map(DWORD event, HWND window, LONG object, LONG child) {
    bool self = object == OBJID_WINDOW && child == CHILDID_SELF;
    switch (event) {
        case EVENT_SYSTEM_FOREGROUND: return 53;
        case EVENT_SYSTEM_MINIMIZESTART: return 54;
        case EVENT_SYSTEM_MINIMIZEEND: return 55;
        case EVENT_SYSTEM_DESKTOPSWITCH: return 60;
        case EVENT_OBJECT_SHOW:
        case EVENT_OBJECT_HIDE:
            if (!self || (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) return 0;
            return event == EVENT_OBJECT_SHOW ? 58 : 59;
        case EVENT_OBJECT_LOCATIONCHANGE: {
            RECT r;
            if (!self || !window || !GetWindowRect(window, &r)) return 0;
            auto it = rects_.find(window);
            if (it != rects_.end() && EqualRect(&it->second, &r)) return 0;
            rects_[window] = r;
            return 52;
        }
        default: return 0;
    }
}

bool WindowEventHooks::Install(DWORD threadId, DWORD processId) {
    if (GetCurrentThreadId() != thread_) return false;  // only the owning thread hooks
    if (threadId && processId) {
        if (!hooks_[0]) hooks_[0] = Hook(EVENT_SYSTEM_MINIMIZESTART, EVENT_SYSTEM_MINIMIZEEND, processId, threadId, OnWinEvent);
        if (!hooks_[3]) hooks_[3] = Hook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, 0, 0, OnWinEvent);
    } else {
        const ProcessFacts& facts = GetProcessFacts();
        if (!hooks_[2] && facts.clientParentPid)
            hooks_[2] = Hook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, facts.clientParentPid, 0, OnWinEvent);
        if (!hooks_[3] && facts.clientPid)
            hooks_[3] = Hook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, facts.clientPid, 0, OnWinEvent);
    }
    if (!hooks_[1]) hooks_[1] = Hook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, 0, 0, OnWinEvent);
    if (!hooks_[4]) hooks_[4] = Hook(EVENT_SYSTEM_DESKTOPSWITCH, EVENT_SYSTEM_DESKTOPSWITCH, 0, 0, OnWinEvent);
    if (!hooks_[5]) hooks_[5] = Hook(EVENT_OBJECT_SHOW, EVENT_OBJECT_HIDE, 0, 0, OnWinEvent);
    return hooks_[4] && hooks_[5];
}

bool WindowEventHooks::Remove() {
    if (GetCurrentThreadId() != thread_) return false;
    bool ok = true;
    for (HWINEVENTHOOK& hook : hooks_) {
        if (hook) ok = UnhookWinEvent(hook) && ok;
        hook = nullptr;
    }
    return ok;
}

size_t WindowEventHooks::InstalledCount() const {
    size_t n = 0;
    for (HWINEVENTHOOK hook : hooks_) n += hook != nullptr;
    return n;
}
