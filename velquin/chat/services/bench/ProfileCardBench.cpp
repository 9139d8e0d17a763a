// Profile card figures: from the card's show timer firing to the card painted.
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "Cmm/CmmTestTimers.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "container/CHVWndContainer.h"

namespace chatbench {

void RunProfileCardFigures(int runs) {
    HostEnvironment env(HostSampleData::Shipped(1700000000));
    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService scoped{&timers};
    Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "profile card");
    if (!client) return;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    const wchar_t* const people[] = {L"ben.ortiz@chat.kovrano.test", L"chen.wei@chat.kovrano.test"};
    std::vector<double> shown;
    for (int i = 0; i < runs; ++i) {
        container.ShowHoverProfileCard(people[i % 2], nullptr, RECT{200, 200, 236, 236}, 0, 0);
        CChatProfileCardWnd* card = container.GetHoverProfileCard();
        if (!card || !card->ShowTimer()) break;
        const double start = NowMs();
        timers.Fire(card->ShowTimer());
        if (card->GetHWND()) ::RedrawWindow(card->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        shown.push_back(NowMs() - start);
        container.CloseHoverProfileCard();
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    }
    printf("profile card: show timer to painted, median of %zu: %.2f ms (goal at most 50 ms)\n", shown.size(),
           Median(shown));
    TermModule(client);
}

}  // namespace chatbench
