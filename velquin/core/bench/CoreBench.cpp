// Prints the module core's figures (not a test): the time from LoadLibraryW
// to the end of IHVUIProvider::Init and from Uninit to the end of TermModule
// with the in-memory host, and notifications sent and posted per second
// through the notification centre with 1, 10 and 100 subscribers.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/HostEnvironment.h"
#include "host/HostModuleLoader.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"

namespace {

double NowMs() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

std::wstring ExeDir() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path);
    return dir.substr(0, dir.find_last_of(L'\\') + 1);
}

class Counter : public INotifcationHandler {
public:
    void OnNotification(int, UINT_PTR, INT_PTR) override { ++count; }
    long long count = 0;
};

void MeasureModule(int rounds) {
    double ready = 0, term = 0;
    for (int i = 0; i < rounds; ++i) {
        HostEnvironment env;
        HostModuleLoader loader;
        if (!loader.Load(ExeDir() + L"Velquin.dll") || !loader.Start() || !loader.InitUI()) {
            wprintf(L"module did not start: %ls\n", loader.Error().c_str());
            return;
        }
        loader.Stop();
        ready += loader.LoadToReadyMs();
        term += loader.UninitToTermMs();
        loader.Unload();
    }
    printf("load to end of Init:   %8.2f ms (mean of %d)\n", ready / rounds, rounds);
    printf("Uninit to end of Term: %8.2f ms (mean of %d)\n", term / rounds, rounds);
}

void MeasureNotifications(int subscribers) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.SetWindow(CNotificationCenter::CreateNotifyWindow(GetModuleHandleW(nullptr)));
    std::vector<std::unique_ptr<Counter>> handlers;
    for (int i = 0; i < subscribers; ++i) {
        handlers.push_back(std::make_unique<Counter>());
        centre.Subscribe(100, handlers.back().get());
    }
    const int sends = 2000000 / subscribers;
    double start = NowMs();
    for (int i = 0; i < sends; ++i) centre.Send(100, static_cast<UINT_PTR>(i), 0);
    const double sendMs = NowMs() - start;

    const int posts = 20000;
    start = NowMs();
    for (int i = 0; i < posts; ++i) {
        centre.Post(100, static_cast<UINT_PTR>(i), 0);
        if (i % 1000 == 999) {  // a message queue holds 10000 posts at most
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        }
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    const double postMs = NowMs() - start;
    printf("%3d subscribers: %12.0f sent/s  %10.0f posted/s (posted and delivered)\n", subscribers,
           sends / (sendMs / 1000.0), posts / (postMs / 1000.0));
    centre.Shutdown();
}

}  // namespace

int wmain() {
    MeasureModule(5);
    for (int subscribers : {1, 10, 100}) MeasureNotifications(subscribers);
    return 0;
}
