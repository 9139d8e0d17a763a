#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "Cmm/IHVUIProvider.h"
#include "UIlib.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "host/HostMessenger.h"
#include "ptui/CHVPTUI.h"

// Timing helpers of the chat figures program.
namespace chatbench {

// Handles every message waiting in this thread's queue.
inline void DrainMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Paints a DuiLib window's client area as it stands into an off-screen
// bitmap (what its next WM_PAINT would draw), at once.
inline void PaintClientOnce(HWND window, DuiLib::CPaintManagerUI* pm) {
    RECT client = {};
    ::GetClientRect(window, &client);
    HDC screen = ::GetDC(window);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    pm->PaintTo(dc, client);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(window, screen);
}

inline double NowMs() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median time of `runs` runs of `work`, in milliseconds.
inline double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = NowMs();
        work();
        times.push_back(NowMs() - start);
    }
    return Median(times);
}

// The bytes of the blocks in use on every heap of the process (the CRT's,
// the process heap the rich edits allocate from, any other).
inline SIZE_T HeapBytesInUse() {
    std::vector<HANDLE> heaps(64);
    DWORD count = ::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    if (count > heaps.size()) {
        heaps.resize(count + 16);
        count = std::min<DWORD>(::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()),
                                static_cast<DWORD>(heaps.size()));
    }
    SIZE_T total = 0;
    for (DWORD i = 0; i < count; ++i) {
        if (!::HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (::HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
        }
        ::HeapUnlock(heaps[i]);
    }
    return total;
}

// The module started in this process against `env` as the host starts it,
// and signed in; null (with a line naming `figures`) when it did not start.
// End it with TermModule.
inline Cmm::ICmmMessageQueueClient* StartSignedInModule(HostEnvironment& env, const char* figures) {
    auto* client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
    if (!client || dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0) != 1) {
        printf("%s: the module did not start\n", figures);
        return nullptr;
    }
    env.App().RaiseAppEvent("SignStateChanged",
                            [](IHVPTAppSink& sink) { dynamic_cast<CHVPTUI&>(sink).OnSignStateChanged(0); });
    return client;
}

// Lists `count` conversations with the messenger, with unread messages in
// two of three and a mention in one of seven.
inline void AddUnreadConversations(HostMessenger& messenger, int count) {
    for (int i = 0; i < count; ++i) {
        ns_qumo_messager::qSessionInfo session;
        session.id.Format(L"conversation%05d@chat.kovrano.test", i);
        session.name = session.id;
        session.unreadCount = i % 3;
        session.mentionCount = i % 7 == 0 ? 1 : 0;
        messenger.Data().sessions.push_back(session);
    }
}

// Whether the figures program's arguments ask for section `name` (no
// arguments: every section).
inline bool WantsSection(int argc, wchar_t** argv, const wchar_t* name) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i) {
        if (!wcscmp(argv[i], name)) return true;
    }
    return false;
}

// Whether figure `name` of a section is wanted: VQ_BENCH_ONLY holds a
// comma-separated list of figure names; unset or empty, every figure is.
inline bool WantsFigure(const wchar_t* name) {
    const wchar_t* only = _wgetenv(L"VQ_BENCH_ONLY");
    if (!only || !*only) return true;
    const size_t length = wcslen(name);
    for (const wchar_t* at = only; *at;) {
        const wchar_t* end = wcschr(at, L',');
        if (!end) end = at + wcslen(at);
        if (static_cast<size_t>(end - at) == length && !wcsncmp(at, name, length)) return true;
        at = *end ? end + 1 : end;
    }
    return false;
}

// A package's emoji.json and the matching compact index of 3,500 emoji: one
// base emoji in six with five skin-tone variants.
// Phone numbers found in 100,000-character peer texts.
void RunPhoneFigures(int runs);
// A hover profile card from its show timer to painted.
void RunProfileCardFigures(int runs);
// All files holding 20,000 files: a share-time change re-placed, a page of 40 applied.
void RunAllFilesFigures(int runs);

void MakeIndexes(std::string& package, std::string& compact);
// A copy of the resource module whose resource 950 is `index`, loaded as
// data; null when the copy cannot be made. Free it, then delete `copy`.
HMODULE ModuleWithIndex(const std::string& index, std::wstring& copy);

// The chat list's reload and first paint against a bare list, and a new
// message re-sorting its row.
void RunListFigures(int runs);
// The extraction figures (zip wrapper against a bare minizip loop).
void RunZipFigures(int runs);
// The new-message burst through the chat services.
void RunBurstFigures(int runs);
// The host calls of one burst event by operation, against the bare fill.
void RunBurstCalls();
// The unread total over many conversations against a bare loop.
void RunUnreadFigures(int runs);
// Typing into a full compose box with its input handler against without.
void RunComposeFigures(int runs);
// The emoji package's load on the worker and the compact index, each
// against a bare parse of the same JSON.
void RunEmojiFigures(int runs);
// The display parse of chat messages with the emoji sets of sign-in.
void RunParseFigures(int runs);
// One keystroke in the chat list's search box, from the debounce expiry to
// the rebuilt results.
void RunSearchFigures(int runs);
// The info side panel controller's rebuild for a large channel against a
// small group.
void RunInfoFigures(int runs);
// A conversation's message list at 100, 1,000 and 10,000 text messages:
// opening, older pages, wheel steps, rich edits alive, memory, Ctrl+A/C.
void RunMessageListFigures(int runs);
// A file row's transfer progress and message update, handled and painted,
// in lists of 100, 1,000 and 10,000 rows.
void RunFileRowFigures(int runs);
// 200 picture messages paged into a conversation: memory against rows
// without pictures, and a page's first paint against decoding its pictures.
void RunPictureRowFigures(int runs);
// The emoji rain over a 1280x1024 list at its busiest: the layer's frame
// against AlphaBlend of the same drops, and the list's frame while raining.
void RunRainFigures(int runs);
// A page of 20 robot cards to first paint against as many bare labels and
// buttons, and the heap of 2,000 robot rows.
void RunRobotRowFigures(int runs);
// Template texts with a 100,000-digit field (TemplateTextBench.cpp).
void RunTemplateTextFigures(int runs);
// A page of 20 app-template messages to first paint against as many bare
// rich edits and labels, and the heap of 2,000 such rows.
void RunTemplatePageFigures(int runs);
// 10 against 10,000 open conversations: a posted window message, a posted
// notification, a handler subscribing and leaving, one more opened.
void RunOpenConversationsFigures(int runs);

}  // namespace chatbench
