// Prints the module core's figures (not a test): the time from LoadLibraryW
// to the end of IHVUIProvider::Init (in fresh processes, with the part that
// is not the module's own work shown apart) and from Uninit to the end of
// TermModule with the in-memory host, and notifications sent and posted per second
// through the notification centre with 1, 10 and 100 subscribers, one
// messenger event delivered from the host's call to the last of 10
// subscribers, and 100 distinct resource pictures loaded and drawn, cold and
// cached; then the managers' figures (`managers` runs only those).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "Cmm/IHVUIProvider.h"
#include "PublisherCheck.h"
#include "BenchFigures.h"
#include "RunCapture.h"
#include "strings/ResourceStrings.h"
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

using vqtest::NowMs;

std::wstring ExeDir() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path);
    return dir.substr(0, dir.find_last_of(L'\\') + 1);
}

class Counter : public INotifcationHandler {
public:
    void OnNotification(NotifyCode, UINT_PTR, INT_PTR) override { ++count; }
    long long count = 0;
};

// One start and stop of the module in this (fresh) process: prints the
// loader's figures; with `warm` the work of the first start that is not the
// module's own is done (and timed) first: the first signature check of the
// resource module, the display connection and first window, and the font
// enumeration.
int StartupChild(bool warm) {
    double signature = 0, display = 0, fonts = 0;
    if (warm) {
        double start = NowMs();
        VerifyFilePublisher((ExeDir() + L"Palvern.dll").c_str(), VQ_PUBLISHER_NAME);
        signature = NowMs() - start;
        start = NowMs();
        if (HDC context = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr)) DeleteDC(context);
        if (HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr))
            DestroyWindow(window);
        display = NowMs() - start;
        start = NowMs();
        GetDefaultUIFontFace();
        fonts = NowMs() - start;
    }
    HostEnvironment env;
    HostModuleLoader loader;
    if (!loader.Load(ExeDir() + L"Velquin.dll") || !loader.Start() || !loader.InitUI()) {
        wprintf(L"module did not start: %ls\n", loader.Error().c_str());
        return 1;
    }
    loader.Stop();
    printf("startup %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", loader.LoadToReadyMs(), loader.LoadMs(),
           loader.InitModuleMs(), loader.InitMs(), loader.UninitToTermMs(), signature, display, fonts);
    loader.Unload();
    return 0;
}

using vqtest::Median;

// The eight figures of one child run, or false when it failed.
bool RunStartupChild(bool warm, std::vector<double>& figures) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring out = std::wstring(temp) + (warm ? L"vq-startup-warm.txt" : L"vq-startup-cold.txt");
    const std::wstring command = L"\"" + std::wstring(self) + L"\" --startup-child=" + (warm ? L"warm" : L"cold");
    DWORD code = 1;
    if (!RunCapturingOutput(command, out, 60000, &code) || code != 0) return false;
    FILE* f = _wfopen(out.c_str(), L"rb");
    if (!f) return false;
    char line[512] = {};
    bool found = false;
    while (!found && fgets(line, sizeof(line), f)) {
        double v[8] = {};
        found = sscanf(line, "startup %lf %lf %lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                       &v[6], &v[7]) == 8;
        if (found) figures.assign(v, v + 8);
    }
    fclose(f);
    DeleteFileW(out.c_str());
    return found;
}

// Load to the end of Init in fresh processes, cold and with the work that is
// not the module's own done first; medians of `runs` alternating runs.
void MeasureStartup(int runs) {
    std::vector<std::vector<double>> cold(8), warm(8);
    for (int i = 0; i < runs; ++i) {
        for (bool isWarm : {false, true}) {
            std::vector<double> figures;
            if (!RunStartupChild(isWarm, figures)) {
                printf("a start-up run failed\n");
                return;
            }
            for (size_t k = 0; k < 8; ++k) (isWarm ? warm : cold)[k].push_back(figures[k]);
        }
    }
    printf("start-up, fresh process per run, medians of %d runs:\n", runs);
    printf("  load to end of Init (cold):       %8.2f ms  (LoadLibraryW %.2f, InitModule %.2f, Init %.2f)\n",
           Median(cold[0]), Median(cold[1]), Median(cold[2]), Median(cold[3]));
    printf("  not the module's own work, measured alone in a fresh process:\n");
    printf("    first signature check:          %8.2f ms\n", Median(warm[5]));
    printf("    display connection, first window:%8.2f ms\n", Median(warm[6]));
    printf("    font enumeration:               %8.2f ms\n", Median(warm[7]));
    printf("  load to end of Init after those:  %8.2f ms  (LoadLibraryW %.2f, InitModule %.2f, Init %.2f)\n",
           Median(warm[0]), Median(warm[1]), Median(warm[2]), Median(warm[3]));
    printf("  Uninit to end of TermModule:      %8.2f ms\n", Median(cold[4]));
}

void MeasureNotifications(int subscribers) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.SetWindow(CNotificationCenter::CreateNotifyWindow(GetModuleHandleW(nullptr)));
    std::vector<std::unique_ptr<Counter>> handlers;
    for (int i = 0; i < subscribers; ++i) {
        handlers.push_back(std::make_unique<Counter>());
        centre.Subscribe(NotifyCode::AppStateReported, handlers.back().get());
    }
    const int sends = 2000000 / subscribers;
    double start = NowMs();
    for (int i = 0; i < sends; ++i) centre.Send(NotifyCode::AppStateReported, static_cast<UINT_PTR>(i), 0);
    const double sendMs = NowMs() - start;

    const int posts = 20000;
    start = NowMs();
    for (int i = 0; i < posts; ++i) {
        centre.Post(NotifyCode::AppStateReported, static_cast<UINT_PTR>(i), 0);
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
        CNotificationCenter::GetInstance().Subscribe(NotifyCode::SessionNotice, handlers.back().get());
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

// The managers' figures (ManagerBench.cpp).
void MeasureManagers();

int wmain(int argc, wchar_t** argv) {
    for (int i = 1; i < argc; ++i) {
        if (wcscmp(argv[i], L"--startup-child=cold") == 0) return StartupChild(false);
        if (wcscmp(argv[i], L"--startup-child=warm") == 0) return StartupChild(true);
        if (wcscmp(argv[i], L"managers") == 0) {
            MeasureManagers();
            return 0;
        }
    }
    MeasureStartup(7);
    for (int subscribers : {1, 10, 100}) MeasureNotifications(subscribers);
    MeasureModuleEvents();
    MeasureManagers();
    return 0;
}
