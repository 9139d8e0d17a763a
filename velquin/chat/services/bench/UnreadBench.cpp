// The unread total over many conversations, against a bare loop making the
// same host calls.
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "Cmm/IHVUIProvider.h"
#include "chat/services/CChatUIManager.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "host/HostMessenger.h"
#include "ptui/CHVPTUI.h"

namespace {

const int kConversations = 10000;
// Each figure is the median of this many calls in one run.
const int kCalls = 21;

using WideText = Cmm::CStringT<wchar_t>;

struct Figures {
    double total = 0;
    double bare = 0;
    int counted = 0;
    int expected = 0;
};

// What the unread total asks of the host, and nothing else.
int BareTotal(IHostMessenger& m) {
    int total = 0;
    for (int i = 0, n = m.GetSessionCount(); i < n; ++i) {
        IHostChatSession* listed = m.GetSessionAt(i);
        if (!listed) continue;
        IHostChatSession* session = m.FindSession(listed->GetId());
        if (session) total += session->GetUnreadCountAll() + session->GetMentionCount();
    }
    return total;
}

Figures RunOnce() {
    Figures figures;
    HostEnvironment env(HostSampleData::Shipped(1700000000));
    HostMessenger& messenger = env.App().Messenger();
    chatbench::AddUnreadConversations(messenger, kConversations);
    Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "unread");
    if (!client) return figures;
    env.Log().SetEnabled(false);
    CChatUIManager* chat = GetChatUIManagerImpl();
    figures.expected = BareTotal(messenger);
    std::vector<double> total, bare;
    for (int call = 0; call < kCalls; ++call) {
        double start = chatbench::NowMs();
        figures.counted = chat->GetTotalUnreadCount(0, 0);
        total.push_back(chatbench::NowMs() - start);
        start = chatbench::NowMs();
        BareTotal(messenger);
        bare.push_back(chatbench::NowMs() - start);
    }
    figures.total = chatbench::Median(total);
    figures.bare = chatbench::Median(bare);
    TermModule(client);
    return figures;
}

}  // namespace

namespace chatbench {

void RunUnreadFigures(int runs) {
    std::vector<double> total, bare, ratio;
    for (int run = 0; run < runs; ++run) {
        const Figures figures = RunOnce();
        if (figures.total <= 0 || figures.bare <= 0) return;
        if (figures.counted != figures.expected)
            printf("unread: the total counted %d, the host holds %d\n", figures.counted, figures.expected);
        total.push_back(figures.total);
        bare.push_back(figures.bare);
        ratio.push_back(figures.total / figures.bare);
    }
    printf("unread: total over %d conversations, median of %d runs (each the median of %d calls)\n",
           kConversations, runs, kCalls);
    printf("  GetTotalUnreadCount                    %8.2f ms  (goal under 5)\n", Median(total));
    printf("  bare loop of the same host calls       %8.2f ms\n", Median(bare));
    printf("  ratio                                  %8.2f    (goal at most 1.50)\n", Median(ratio));
}

}  // namespace chatbench
