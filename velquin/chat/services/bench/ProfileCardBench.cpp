// Profile card figures: from the card's show timer firing to the card painted,
// for a hover card beside its anchor and for the shared click card centred on
// the shown main window, which greys itself out behind its mask.
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchSupport.h"
#include "Cmm/CmmTestTimers.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "container/CHVWndContainer.h"
#include "mainframe/main/CMainFrameController.h"
#include "registry/PTUIAccessors.h"

namespace chatbench {

namespace {

constexpr double kGoalMs = 50.0;

void PumpMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
}

// Times `runs` shows of the card that `request` asks for (and returns), then
// closes it with `close`; prints the median.
void TimeShows(const char* what, int runs, Cmm::ManualTimerService& timers,
               const std::function<CChatProfileCardWnd*(const wchar_t*)>& request, const std::function<void()>& close) {
    const wchar_t* const people[] = {L"ben.ortiz@chat.kovrano.test", L"chen.wei@chat.kovrano.test"};
    std::vector<double> shown;
    for (int i = 0; i < runs; ++i) {
        CChatProfileCardWnd* card = request(people[i % 2]);
        if (!card || !card->ShowTimer()) break;
        const double start = NowMs();
        timers.Fire(card->ShowTimer());
        if (card->GetHWND()) ::RedrawWindow(card->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        shown.push_back(NowMs() - start);
        close();
        PumpMessages();
    }
    const double median = Median(shown);
    printf("profile card, %s: show timer to painted, median of %zu: %.2f ms (goal at most %.0f ms)%s\n", what,
           shown.size(), median, kGoalMs, median > kGoalMs ? " OVER THE GOAL" : "");
}

}  // namespace

void RunProfileCardFigures(int runs) {
    HostEnvironment env(HostSampleData::Shipped(1700000000));
    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService scoped{&timers};
    Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "profile card");
    if (!client) return;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    TimeShows(
        "hover", runs, timers,
        [&container](const wchar_t* id) {
            container.ShowHoverProfileCard(id, nullptr, RECT{200, 200, 236, 236}, 0, 0);
            return container.GetHoverProfileCard();
        },
        [&container]() { container.CloseHoverProfileCard(); });

    CMainFrameController* frame = GetMainFrameController();
    HWND main = frame ? frame->GetMainFrameHwnd() : nullptr;
    if (!main && frame && frame->OpenMainFrame()) main = frame->GetMainFrameHwnd();
    if (!main) {
        printf("profile card, click: the main window did not open\n");
    } else {
        PumpMessages();
        TimeShows(
            "click over the main window", runs, timers,
            [&container, main](const wchar_t* id) {
                container.ShowProfileCard(Cmm::CStringT<wchar_t>(), main, id, RECT{200, 200, 236, 236}, true);
                return container.GetProfileCard(Cmm::CStringT<wchar_t>(), true);
            },
            [&container]() { container.CloseSharedProfileCard(); });
    }
    TermModule(client);
}

}  // namespace chatbench
