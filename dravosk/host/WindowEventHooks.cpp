#include "host/WindowEventHooks.h"

#include <map>

#include "host/ProcessFacts.h"
#include "host/SharingSessionObject.h"

namespace {
HWINEVENTHOOK g_hooks[6] = {};
SharingSession* volatile g_receiver = nullptr;
std::map<HWND, RECT> g_rects;

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    SharingSession* receiver = g_receiver;
    if (!receiver) return;
    int code = MapWindowEvent(event, window, object, child);
    if (code) receiver->OnWindowEvent(window, code);
}

HWINEVENTHOOK Hook(DWORD first, DWORD last, DWORD pid, DWORD tid) {
    return SetWinEventHook(first, last, nullptr, OnWinEvent, pid, tid,
                           WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS | WINEVENT_SKIPOWNTHREAD);
}
}  // namespace

int MapWindowEvent(DWORD event, HWND window, LONG object, LONG child) {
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
            auto it = g_rects.find(window);
            if (it != g_rects.end() && EqualRect(&it->second, &r)) return 0;
            g_rects[window] = r;
            return 52;
        }
        default: return 0;
    }
}

void ClearWindowEventRecords() { g_rects.clear(); }

bool InstallWindowEventHooks(SharingSession* receiver, DWORD threadId, DWORD processId) {
    if (threadId && processId) {
        if (!g_hooks[0]) g_hooks[0] = Hook(EVENT_SYSTEM_MINIMIZESTART, EVENT_SYSTEM_MINIMIZEEND, processId, threadId);
        if (!g_hooks[3]) g_hooks[3] = Hook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, 0, 0);
    } else {
        const ProcessFacts& facts = GetProcessFacts();
        if (!g_hooks[2] && facts.clientParentPid)
            g_hooks[2] = Hook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, facts.clientParentPid, 0);
        if (!g_hooks[3] && facts.clientPid)
            g_hooks[3] = Hook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, facts.clientPid, 0);
    }
    if (!g_hooks[1]) g_hooks[1] = Hook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, 0, 0);
    if (!g_hooks[4]) g_hooks[4] = Hook(EVENT_SYSTEM_DESKTOPSWITCH, EVENT_SYSTEM_DESKTOPSWITCH, 0, 0);
    if (!g_hooks[5]) g_hooks[5] = Hook(EVENT_OBJECT_SHOW, EVENT_OBJECT_HIDE, 0, 0);
    g_receiver = receiver;
    return g_hooks[4] && g_hooks[5];
}

void ReleaseWindowEventHooks(SharingSession* receiver) {
    RemoveWindowEventHooks();
    InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&g_receiver), nullptr, receiver);
}

bool RemoveWindowEventHooks() {
    bool ok = true;
    for (HWINEVENTHOOK& hook : g_hooks) {
        if (hook) ok = UnhookWinEvent(hook) && ok;
        hook = nullptr;
    }
    return ok;
}
