// Prints the toasts' figures (not a test): 50 messages arriving in 50
// conversations, from the host's new-message event to the toast stack laid
// out, against a bare layout-212 window created and shown in the same run.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "chat/services/bench/BenchProfiler.h"
#include "chat/services/bench/BenchSupport.h"
#include "host/HostEnvironment.h"
#include "host/HostMessenger.h"
#include "notify/CToasterManager.h"
#include "sinks/IQumoMessengerUI.h"
#include "window/CQUIWindowBaseImpl.h"

namespace {

using chatbench::Median;
using chatbench::NowMs;
using Text = Cmm::CStringT<wchar_t>;

constexpr int kConversations = 50;

// The toast's layout in a plain window: what a toast costs at least.
class BareToastWindow : public CQUIWindowBaseImpl {
public:
    UINT GetSkinResId() override { return 212; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"VqBareToastWindow"; }
};

Text Jid(int i) {
    Text jid;
    jid.Format(L"toast-sender%02d@chat.kovrano.test", i);
    return jid;
}

// Fifty people, each with a one-to-one conversation.
void AddSenders(HostMessenger& messenger) {
    for (int i = 0; i < kConversations; ++i) {
        ns_qumo_messager::qBuddyInfo buddy;
        buddy.jid = Jid(i);
        buddy.name.Format(L"Sender %02d", i);
        messenger.Data().contacts.push_back(buddy);
        ns_qumo_messager::qSessionInfo session;
        session.id = buddy.jid;
        session.name = buddy.name;
        messenger.Data().sessions.push_back(session);
    }
}

void RunToasts() {
    HostEnvironment env(HostSampleData::Shipped(1700000000));
    AddSenders(env.App().Messenger());
    Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "toasts");
    if (!client) return;
    env.Log().SetEnabled(false);
    chatbench::DrainMessages();
    // Toasts beyond the six shown wait without a window: `shown` holds the
    // events whose toast took one.
    std::vector<double> toast, bare, shown;
    for (int i = 0; i < kConversations; ++i) {
        ns_qumo_messager::qMessageInfo message;
        message.id.Format(L"toast-message-%02d", i);
        message.sessionId = Jid(i);
        message.senderJid = Jid(i);
        message.body = L"Are you joining the design review?";
        message.time = 1700000000 + i;
        env.App().Messenger().AddIncomingMessage(message);
        const size_t before = GetToasterList().Toasts().size();
        const size_t windowsBefore = GetToasterList().ToastWindows().size();
        double start = NowMs();
        {
            // VQ_BENCH_PROFILE=<file> samples the toasts only.
            chatbench::BenchProfiler::Scope profiling;
            env.App().RaiseMessengerEvent("NewMessage", [&](ns_qumo_messager::IQumoMessengerUI& ui) {
                ui.OnMessageTriple(message.sessionId, L"", message.id);
            });
        }
        toast.push_back(NowMs() - start);
        if (GetToasterList().ToastWindows().size() > windowsBefore) shown.push_back(toast.back());
        if (GetToasterList().Toasts().size() != before + 1)
            printf("toasts: message %d made no toast\n", i);
        start = NowMs();
        auto* window = new BareToastWindow();
        window->Create(nullptr, L"", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
        window->ShowWindowCmd(SW_SHOWNOACTIVATE);
        bare.push_back(NowMs() - start);
        window->DestroyWindow();
        delete window;
        chatbench::DrainMessages();
    }
    GetToasterList().DestroyAll();
    chatbench::DrainMessages();
    TermModule(client);
    printf("toasts: %d messages in %d conversations, host event to the toast stack laid out\n", kConversations,
           kConversations);
    printf("  event to stack laid out, median       %8.2f ms  (goal under 16)\n", Median(toast));
    printf("  event to stack laid out, worst        %8.2f ms\n", *std::max_element(toast.begin(), toast.end()));
    printf("  bare layout-212 window shown, median  %8.2f ms\n", Median(bare));
    printf("  ratio                                 %8.2f    (goal at most 1.5)\n", Median(toast) / Median(bare));
    if (!shown.empty())
        printf("  event to a toast shown, median        %8.2f ms  (%.2fx the bare window; the %d that took a window)\n",
               Median(shown), Median(shown) / Median(bare), static_cast<int>(shown.size()));
}

}  // namespace

int wmain() {
    RunToasts();
    return 0;
}
