// The chat page in the main window with the same 10,000 conversations
// listed, 10 of them open and then all 10,000: what one window message
// posted to the main window, one key, one posted notification, one notice
// of a single conversation, one handler subscribing and leaving, and opening
// (and showing) one conversation more cost with each. The costs with 10,000
// open are meant to stay within 2x those with 10: nothing done per message,
// per notification or per opening may visit every open conversation. A
// notice of one conversation is the exception the design keeps: every open
// conversation subscribes to the codes it acts on and tells its own id
// apart. (What grows with the listed conversations, the chat list's rows,
// is the same in both.)
#include <cstdio>
#include <vector>

#include "BenchProfiler.h"
#include "BenchSupport.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatPageController.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/MainFramePages.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "registry/PTUIAccessors.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

const int kListed = 10000;
// A code nothing of the module listens to: only the figures' own handler.
const NotifyCode kFiguresCode = static_cast<NotifyCode>(0x7FFF0001);
const UINT kFiguresMessage = WM_APP + 0x3F1;

class CountingHandler : public INotifcationHandler {
public:
    void OnNotification(NotifyCode, UINT_PTR, INT_PTR) override { ++heard; }
    int heard = 0;
};

struct Costs {
    double messageUs = 0;
    double keyUs = 0;
    double notificationUs = 0;
    double sessionNoticeUs = 0;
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
double PostedMessageUs(HWND main, UINT message, WPARAM wParam, int runs) {
    std::vector<double> batches;
    for (int run = 0; run < runs; ++run) {
        chatbench::DrainMessages();
        const double start = chatbench::NowMs();
        for (int i = 0; i < 200; ++i) {
            ::PostMessageW(main, message, wParam, 0);
            chatbench::DrainMessages();
        }
        batches.push_back((chatbench::NowMs() - start) * 1000.0 / 200);
    }
    return chatbench::Median(batches);
}

// Median microseconds of one posted notice of `code` (the figures' own
// code, heard by its handler alone, or one every conversation listens to).
double PostedNotificationUs(NotifyCode code, UINT_PTR data, int runs) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    CountingHandler handler;
    centre.Subscribe(code, &handler);
    std::vector<double> batches;
    for (int run = 0; run < runs; ++run) {
        chatbench::DrainMessages();
        const double start = chatbench::NowMs();
        for (int i = 0; i < 200; ++i) {
            centre.Post(code, data, 0);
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
            for (int code : codes) centre.Subscribe(static_cast<NotifyCode>(code), &h);
        for (CountingHandler& h : handlers) centre.Unsubscribe(&h);
        batches.push_back((chatbench::NowMs() - start) * 1000.0 / 100);
    }
    return chatbench::Median(batches);
}

// Opens one listed conversation not opened before, shown, laid out and
// painted: the page holds one conversation more after each.
double OpenOneMoreMs(CChatPageController& page, HWND main, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const WideText id = ListedId(kListed + run);
        chatbench::DrainMessages();
        chatbench::BenchProfiler::Scope profiled;
        const double start = chatbench::NowMs();
        if (!page.OpenSession(id)) {
            printf("conversations: %ls could not be opened\n", id.c_str());
            return -1;
        }
        page.ShowSessionView(id);
        ::RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        chatbench::DrainMessages();
        times.push_back(chatbench::NowMs() - start);
    }
    return chatbench::Median(times);
}

bool MeasureWith(int open, int runs, Costs& costs) {
    HostEnvironment env(HostSampleData::Shipped(1700000000));
    // The conversations opened for the figures, then those opened one more
    // at a time.
    for (int i = 0; i < kListed + runs; ++i) {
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
    SetMainFrameCurrentPage(MainFramePage::Chat);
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
        costs.messageUs = PostedMessageUs(main, kFiguresMessage, 0, runs);
        // A key none of the window's controls takes passes every key filter.
        costs.keyUs = PostedMessageUs(main, WM_KEYDOWN, VK_F24, runs);
        costs.notificationUs = PostedNotificationUs(kFiguresCode, 0, runs);
        // The member count of one conversation changed: every open
        // conversation hears it and asks whether it is its own.
        const WideText first = ListedId(0);
        costs.sessionNoticeUs = PostedNotificationUs(NotifyCode::GroupMembersRead, reinterpret_cast<UINT_PTR>(&first),
                                                     runs);
        costs.subscriptionUs = SubscriptionUs(runs);
        costs.openMs = OpenOneMoreMs(*page, main, runs);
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
    // The page gives out ids for 10,001 conversations: the many leave room
    // for the ones opened one more at a time.
    if (!MeasureWith(10, runs, few) || !MeasureWith(kListed - runs, runs, many)) return;
    auto line = [](const char* what, double a, double b, const char* unit, bool goal = true) {
        printf("  %-44s %9.2f %s %9.2f %s  %6.2fx%s\n", what, a, unit, b, unit, a > 0 ? b / a : 0,
               goal ? "  (goal at most 2x)" : "  (grows with the open ones)");
    };
    printf("conversations: 10,000 listed, 10 and then %d open, median of %d runs\n", kListed - runs, runs);
    printf("  %-44s %12s %12s   ratio\n", "", "10 open", "many open");
    line("a window message posted to the main window", few.messageUs, many.messageUs, "us");
    line("a key pressed in the main window", few.keyUs, many.keyUs, "us");
    line("a posted notification", few.notificationUs, many.notificationUs, "us");
    line("a notice of one conversation (members changed)", few.sessionNoticeUs, many.sessionNoticeUs, "us", false);
    line("a handler of 10 codes subscribing and leaving", few.subscriptionUs, many.subscriptionUs, "us");
    line("one more conversation opened and shown", few.openMs, many.openMs, "ms");
    printf("  %-44s %9.0f ms %9.0f ms\n", "opening them, one by one", few.openAllMs, many.openAllMs);
}

}  // namespace chatbench
