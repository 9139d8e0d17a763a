// A burst of new messages (notification 140) over conversations open on a
// scripted chat page: from the host's raise to the last session update,
// against the host's raise plus the filling of the same records alone.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchProfiler.h"
#include "BenchSupport.h"
#include "Cmm/IHVUIProvider.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/SessionUpdateKinds.h"
#include "entry/ModuleEntry.h"
#include "host/HostCallLog.h"
#include "host/HostEnvironment.h"
#include "host/HostMessenger.h"
#include "mainframe/main/CMainFrameController.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "../tests/ScriptedChatPage.h"

namespace {

const int kConversations = 100;
const int kMessages = 10000;

using WideText = Cmm::CStringT<wchar_t>;

// A page that only counts: its session updates (the end of each arrival
// road), the rows it lists and the records its views are given.
class CountingHost : public chatui::ScriptedHost {
public:
    using ScriptedHost::ScriptedHost;
    int AddMessage(const ChatMessageItem&) override { return ++added, 1; }
    int OnSessionUpdated(int) override { return 1; }
    int added = 0;
};

class CountingPage : public chatui::ScriptedChatPage {
public:
    using ScriptedChatPage::ScriptedChatPage;
    ~CountingPage() override {
        for (auto& host : hosts_) delete host.second;
    }
    // The arrival road ends with the kind-4 update of its session.
    void UpdateSession(const WideText&, int kind) override { updates_ += kind == SessionUpdate::MessageArrived; }
    ISessionHost* OpenSession(const WideText& id) override {
        list.rows.insert(id);
        CountingHost*& host = hosts_[id];
        if (!host) host = new CountingHost(id);
        order.push_back(id);
        return active = host;
    }
    ISessionHost* GetSessionHost(const WideText& id) override {
        auto it = hosts_.find(id);
        return it == hosts_.end() ? nullptr : it->second;
    }
    int updates_ = 0;

private:
    std::map<WideText, CountingHost*> hosts_;
};

WideText SessionId(int i) {
    WideText id;
    id.Format(L"peer%03d@chat.kovrano.test", i);
    return id;
}

WideText MessageId(int run, int i) {
    WideText id;
    id.Format(L"burst-%d-%d", run, i);
    return id;
}

struct Figures {
    double road = 0;
    double bare = 0;
    // The same burst again, every conversation's toast already open.
    double again = 0;
    // Host calls by operation, when counted.
    std::map<std::string, int> roadCalls;
    std::map<std::string, int> bareCalls;
};

void TakeCalls(HostCallLog& log, std::map<std::string, int>& out) {
    for (const HostCallLog::Call& call : log.Calls()) ++out[call.name];
    log.Clear();
}

// One run in a fresh module: the road through the chat services, then the
// bare raise-and-fill of the same messages. With `countCalls` the host's
// call log stays on and the calls of each loop are tallied (the times are
// then not figures).
Figures RunOnce(int run, int messages, bool countCalls) {
    Figures figures;
    HostEnvironment env(HostSampleData::Shipped(1700000000));
    HostMessenger& messenger = env.App().Messenger();
    for (int i = 0; i < kConversations; ++i) {
        ns_qumo_messager::qBuddyInfo buddy;
        buddy.jid = SessionId(i);
        buddy.name = buddy.jid;
        messenger.Data().contacts.push_back(buddy);
        ns_qumo_messager::qSessionInfo session;
        session.id = SessionId(i);
        session.name = session.id;
        messenger.Data().sessions.push_back(session);
    }
    for (int i = 0; i < 2 * messages; ++i) {
        ns_qumo_messager::qMessageInfo message;
        message.id = MessageId(i < messages ? run : run + 1000, i % messages);
        message.sessionId = SessionId(i % kConversations);
        message.senderJid = message.sessionId;
        message.body = L"A message of the burst";
        message.time = 1700000000 + i;
        messenger.AddIncomingMessage(message);
    }
    chatui::ScriptedSystem system;
    IChatSystem* previous = SetChatSystem(&system);
    Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "burst");
    if (!client) {
        SetChatSystem(previous);
        return figures;
    }
    CMainFrameController* frame = GetMainFrameController();
    auto* page = new CountingPage(frame);
    frame->AddChild(page);
    CChatUIManager* chat = GetChatUIManagerImpl();
    for (int i = 0; i < kConversations; ++i) chat->OpenSession(SessionId(i), 0);
    env.Log().SetEnabled(countCalls);
    env.Log().Clear();

    page->updates_ = 0;
    double start = chatbench::NowMs();
    {
        // VQ_BENCH_PROFILE=<file> samples the arrival road.
        chatbench::BenchProfiler::Scope profiling;
        for (int i = 0; i < messages; ++i) {
            const WideText sessionId = SessionId(i % kConversations);
            const WideText messageId = MessageId(run, i);
            env.App().RaiseMessengerEvent("NewMessage", [&](ns_qumo_messager::IQumoMessengerUI& ui) {
                ui.OnMessageTriple(sessionId, L"", messageId);
            });
        }
    }
    figures.road = chatbench::NowMs() - start;
    TakeCalls(env.Log(), figures.roadCalls);
    if (page->updates_ != messages) printf("burst: %d session updates for %d events\n", page->updates_, messages);
    if (!countCalls) {
        start = chatbench::NowMs();
        for (int i = 0; i < messages; ++i) {
            const WideText sessionId = SessionId(i % kConversations);
            const WideText messageId = MessageId(run + 1000, i);
            env.App().RaiseMessengerEvent("NewMessage", [&](ns_qumo_messager::IQumoMessengerUI& ui) {
                ui.OnMessageTriple(sessionId, L"", messageId);
            });
        }
        figures.again = chatbench::NowMs() - start;
    }

    CChatSessionService* service = GetChatSessionService();
    start = chatbench::NowMs();
    for (int i = 0; i < messages; ++i) {
        const WideText sessionId = SessionId(i % kConversations);
        const WideText messageId = MessageId(run, i);
        ChatMessageItem item;
        env.App().RaiseMessengerEvent("NewMessage", [&](ns_qumo_messager::IQumoMessengerUI&) {
            FillChatMessageItem(service, item, service->GetMessage(sessionId, messageId));
        });
    }
    figures.bare = chatbench::NowMs() - start;
    TakeCalls(env.Log(), figures.bareCalls);

    TermModule(client);
    SetChatSystem(previous);
    return figures;
}

}  // namespace

namespace chatbench {

void RunBurstFigures(int runs) {
    std::vector<double> road, bare, ratio, again;
    for (int run = 0; run < runs; ++run) {
        const Figures figures = RunOnce(run, kMessages, false);
        if (figures.road <= 0 || figures.bare <= 0) return;
        road.push_back(figures.road);
        bare.push_back(figures.bare);
        ratio.push_back(figures.road / figures.bare);
        again.push_back(figures.again);
    }
    const double r = Median(road);
    const double b = Median(bare);
    printf("burst: %d new-message events over %d open conversations, median of %d runs\n", kMessages,
           kConversations, runs);
    printf("  host raise to the last session update  %8.1f ms  (%.0f events/s, goal at least 20000)\n", r,
           kMessages * 1000.0 / r);
    printf("  host raise and record fill alone       %8.1f ms\n", b);
    printf("  ratio                                  %8.2f    (goal at most 3.00)\n", Median(ratio));
    const double a = Median(again);
    printf("  the same burst again, its toasts open  %8.1f ms  (%.0f events/s, %.2fx the bare fill)\n", a,
           a > 0 ? kMessages * 1000.0 / a : 0.0, b > 0 ? a / b : 0.0);
}

void RunBurstCalls() {
    const int messages = 1000;
    const Figures figures = RunOnce(0, messages, true);
    // Operation -> calls on the road and in the bare loop.
    std::map<std::string, std::pair<int, int>> calls;
    std::pair<int, int> all;
    for (const auto& entry : figures.roadCalls) calls[entry.first].first = entry.second, all.first += entry.second;
    for (const auto& entry : figures.bareCalls) calls[entry.first].second = entry.second, all.second += entry.second;
    std::vector<std::pair<std::string, std::pair<int, int>>> rows(calls.begin(), calls.end());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
    rows.emplace_back("all", all);
    printf("burst calls: host calls per new-message event over %d events (road, raise and fill alone)\n", messages);
    for (const auto& row : rows) {
        printf("  %-40s %6.2f %6.2f\n", row.first.c_str(), row.second.first / double(messages),
               row.second.second / double(messages));
    }
}

}  // namespace chatbench
