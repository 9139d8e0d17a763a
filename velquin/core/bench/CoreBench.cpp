// Prints the module core's figures (not a test): the time from LoadLibraryW
// to the end of IHVUIProvider::Init and from Uninit to the end of TermModule
// with the in-memory host, and notifications sent and posted per second
// through the notification centre with 1, 10 and 100 subscribers, one
// messenger event delivered from the host's call to the last of 10
// subscribers, and 100 distinct resource pictures loaded and drawn, cold and
// cached.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Cmm/IHVUIProvider.h"
#include "entry/ModuleEntry.h"
#include "entry/ModuleResources.h"
#include "host/HostEnvironment.h"
#include "images/CQPPicture.h"
#include "images/PictureCache.h"
#include "ptui/CHVPTUI.h"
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

// Draws 100 distinct pictures (one SVG in 100 colours) into a bitmap.
double DrawPictures(HINSTANCE resources, HDC dc) {
    const double start = NowMs();
    for (int i = 0; i < 100; ++i) {
        wchar_t name[64];
        swprintf(name, 64, L"g_noti_warning.svg|#FF%06X", i * 2621);
        CQPPicture* picture = GetResourcePicture(resources, 1, 0, 0, 0, 0, name);
        if (picture) picture->DrawOnDC(0, dc, RECT{0, 0, 40, 32}, false, nullptr, 0, 1);
    }
    return NowMs() - start;
}

void MeasureModuleEvents() {
    HostEnvironment env;
    auto* client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
    if (!client || dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0) != 1) {
        printf("module did not start in-process\n");
        return;
    }
    static_cast<CHVPTUI*>(env.App().Sink())->OnSignStateChanged(0);
    ns_qumo_messager::IQumoMessengerUI* messenger = env.App().Messenger().UISink();
    std::vector<std::unique_ptr<Counter>> handlers;
    for (int i = 0; i < 10; ++i) {
        handlers.push_back(std::make_unique<Counter>());
        CNotificationCenter::GetInstance().Subscribe(106, handlers.back().get());
    }
    const int events = 200000;
    const Cmm::CStringT<wchar_t> first(L"session-1"), second(L"text");
    double start = NowMs();
    for (int i = 0; i < events; ++i) messenger->OnSessionNotice(first, i, second);
    const double eventMs = NowMs() - start;
    printf("messenger event to 10th subscriber: %8.3f us each (%lld delivered)\n", eventMs * 1000.0 / events,
           handlers.back()->count);

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const double cold = DrawPictures(GetResourceInstance(), dc);
    const double cached = DrawPictures(GetResourceInstance(), dc);
    printf("100 distinct pictures loaded and drawn: %8.2f ms cold, %8.2f ms cached\n", cold, cached);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    for (auto& handler : handlers) CNotificationCenter::GetInstance().Unsubscribe(handler.get());
    TermModule(client);
}

}  // namespace

int wmain() {
    MeasureModule(5);
    for (int subscribers : {1, 10, 100}) MeasureNotifications(subscribers);
    MeasureModuleEvents();
    return 0;
}
