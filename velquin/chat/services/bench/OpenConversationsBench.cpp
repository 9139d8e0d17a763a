// The chat page in the main window with the same 10,000 conversations
// listed, 10 of them open and then all 10,000: what one window message
// posted to the main window, one posted notification, one handler
// subscribing and leaving, and opening (and showing) one more conversation
// cost with each. The costs with 10,000 open are meant to stay within 2x
// those with 10: nothing done per message, per notification or per opening
// may visit every open conversation. (What grows with the listed
// conversations, the chat list's rows, is the same in both.)
#include <cstdio>
#include <vector>

#include "BenchProfiler.h"
#include "BenchSupport.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatPageController.h"
#include "mainframe/CMainFrameController.h"
#include "mainframe/MainFramePages.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "registry/PTUIAccessors.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

const int kListed = 10000;
// A code nothing of the module listens to: only the figures' own handler.
const int kFiguresCode = 0x7FFF0001;
const UINT kFiguresMessage = WM_APP + 0x3F1;

class CountingHandler : public INotifcationHandler {
public:
    void OnNotification(int, UINT_PTR, INT_PTR) override { ++heard; }
    int heard = 0;
};

struct Costs {
    double messageUs = 0;
    double notificationUs = 0;
    double subscriptionUs = 0;
    double openMs = 0;
    double openAllMs = 0;  // opening them all, one by one
};

WideText ListedId(int i) {
    WideText id;
    id.Format(L"peer%05d@chat.kovrano.test", i);
    return id;
}

// Runs this thread's messages and timers for `ms`: what the openings left
// for later (their timers among it) is done before the clock runs.
void Settle(double ms) {
    const double end = chatbench::NowMs() + ms;
    while (chatbench::NowMs() < end) {
        chatbench::DrainMessages();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// Median microseconds of one posted window message handled by the main
// window, over batches of 200.
double PostedMessageUs(HWND main, int runs) {
    std::vector<double> batches;
    for (int run = 0; run < runs; ++run) {
        chatbench::DrainMessages();
        const double start = chatbench::NowMs();
        for (int i = 0; i < 200; ++i) {
            ::PostMessageW(main, kFiguresMessage, 0, 0);
            chatbench::DrainMessages();
        }
        batches.push_back((chatbench::NowMs() - start) * 1000.0 / 200);
    }
    return chatbench::Median(batches);
}

double PostedNotificationUs(int runs) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    CountingHandler handler;
    centre.Subscribe(kFiguresCode, &handler);
    std::vector<double> batches;
    for (int run = 0; run < runs; ++run) {
        chatbench::DrainMessages();
        const double start = chatbench::NowMs();
        for (int i = 0; i < 200; ++i) {
            centre.Post(kFiguresCode, 0, i);
            chatbench::DrainMessages();
        }
        batches.push_back((chatbench::NowMs() - start) * 1000.0 / 200);
    }
    centre.Unsubscribe(&handler);
    if (handler.heard != runs * 200) printf("  (the figures' handler heard %d of %d)\n", handler.heard, runs * 200);
    return chatbench::Median(batches);
}

// A handler of ten of the codes a conversation listens to coming and going,
// as a window or row does when it opens and closes.
double SubscriptionUs(int runs) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    const int codes[] = {18, 236, 244, 240, 241, 277, 280, 285, 125, 279};
    std::vector<double> batches;
    for (int run = 0; run < runs; ++run) {
        CountingHandler handlers[100];
        const double start = chatbench::NowMs();
        for (CountingHandler& h : handlers)
            for (int code : codes) centre.Subscribe(code, &h);
        for (CountingHandler& h : handlers) centre.Unsubscribe(&h);
        batches.push_back((chatbench::NowMs() - start) * 1000.0 / 100);
    }
    return chatbench::Median(batches);
}

// Closes one of the open conversations and opens it again, shown, laid out
// and painted: the page then holds one conversation more, as the user's
// next opening would (its list row is taken out and put back as a closed
// conversation's is).
double OpenOneMoreMs(CChatPageController& page, HWND main, int open, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const WideText id = ListedId(run % open);
        page.CloseSession(id);
        chatbench::DrainMessages();
        chatbench::BenchProfiler::Scope profiled;
        const double start = chatbench::NowMs();
        page.OpenSession(id);
        page.ShowSessionView(id);
        ::RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        chatbench::DrainMessages();
        times.push_back(chatbench::NowMs() - start);
    }
    return chatbench::Median(times);
}

bool MeasureWith(int open, int runs, Costs& costs) {
    HostEnvironment env(HostSampleData::Shipped(1700000000));
    for (int i = 0; i < kListed; ++i) {
        ns_qumo_messager::qSessionInfo session;
        session.id = ListedId(i);
        session.name = session.id;
        session.listed = 1;
        env.App().Messenger().Data().sessions.push_back(session);
    }
    env.Log().SetEnabled(false);
    Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "conversations");
    if (!client) return false;
    bool ok = GetMainFrameController()->OpenMainFrame();
    SetMainFrameLayoutMode(1);
    SetMainFrameCurrentPage(2);
    chatbench::DrainMessages();
    CChatPageController* page = GetChatPageController();
    const HWND main = GetMainFrameController()->GetMainFrameHwnd();
    ok = ok && page && main && page->GetChatList();
    if (ok) page->GetChatList()->ScheduleReload(false, true);
    chatbench::DrainMessages();
    const double start = chatbench::NowMs();
    for (int i = 0; ok && i < open; ++i) ok = page->OpenSession(ListedId(i)) != nullptr;
    chatbench::DrainMessages();
    costs.openAllMs = chatbench::NowMs() - start;
    Settle(3000);
    if (ok && page->GetChatList()->GetPanel()->GetRowCount() < kListed)
        printf("conversations: the chat list shows %d rows\n", page->GetChatList()->GetPanel()->GetRowCount());
    if (ok) {
        costs.messageUs = PostedMessageUs(main, runs);
        costs.notificationUs = PostedNotificationUs(runs);
        costs.subscriptionUs = SubscriptionUs(runs);
        costs.openMs = OpenOneMoreMs(*page, main, open, runs);
    } else {
        printf("conversations: %d conversations could not be opened\n", open);
    }
    TermModule(client);
    return ok;
}

}  // namespace

namespace chatbench {

void RunOpenConversationsFigures(int runs) {
    Costs few, many;
    if (!MeasureWith(10, runs, few) || !MeasureWith(kListed, runs, many)) return;
    auto line = [](const char* what, double a, double b, const char* unit) {
        printf("  %-44s %9.2f %s %9.2f %s  %6.2fx  (goal at most 2x)\n", what, a, unit, b, unit, a > 0 ? b / a : 0);
    };
    printf("conversations: 10,000 listed, 10 and then all of them open, median of %d runs\n", runs);
    printf("  %-44s %12s %12s   ratio\n", "", "10 open", "10,000 open");
    line("a window message posted to the main window", few.messageUs, many.messageUs, "us");
    line("a posted notification", few.notificationUs, many.notificationUs, "us");
    line("a handler of 10 codes subscribing and leaving", few.subscriptionUs, many.subscriptionUs, "us");
    line("one more conversation opened and shown", few.openMs, many.openMs, "ms");
    printf("  %-44s %9.0f ms %9.0f ms\n", "opening them, one by one", few.openAllMs, many.openAllMs);
}

}  // namespace chatbench
