// The chat list with 10,000 conversations at the host: a reload of the
// chat tab's list and its first paint, against a bare extended list of
// 10,000 rows of the same layout filled and painted in the same run; one
// new message re-sorting its row; and a re-sort that reads every row
// again (notification 55).
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "Cmm/CmmTestTimers.h"
#include "ChatListWindow.h"
#include "UIlib.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/services/SessionUpdateKinds.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"

namespace {

const int kConversations = 10000;
const int kResorts = 21;
const int kFullResorts = 5;

using WideText = Cmm::CStringT<wchar_t>;

// The bare list: 10,000 rows of the row layout with their ids and titles,
// each built whole, no controller or panel behind them.
double BareListMs() {
    chatbench::ChatListWindow window(true);
    const double start = chatbench::NowMs();
    auto* list = new CListUIEx();
    window.pm.AttachDialog(list);
    for (int i = 0; i < kConversations; ++i) {
        auto* row = new CChatListItem(&window.pm);
        row->EnsureControls();
        WideText id;
        id.Format(L"conversation%05d@chat.kovrano.test", i);
        row->SetSessionId(id);
        row->SetTitle(id);
        row->SetFixedHeight(40);
        list->Add(row);
    }
    window.Paint(list);
    return chatbench::NowMs() - start;
}

}  // namespace

namespace chatbench {

void RunListFigures(int runs) {
    // The reload's phases: the pane built, the rows made (the reload), the
    // first re-sort with the rows' refresh (notification 55), the paint.
    std::vector<double> reloads, bares, resorts, fullResorts, views, fills, sorts, paints;
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
        // Timers fire when the figures say: the list's re-sort timer among them.
        Cmm::ManualTimerService timers;
        Cmm::ScopedTimerService useTimers(&timers);
        HostEnvironment env(HostSampleData::Shipped(1700000000));
        HostMessenger& messenger = env.App().Messenger();
        AddUnreadConversations(messenger, kConversations);
        for (auto& session : messenger.Data().sessions) session.listed = 1;
        Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "list");
        if (!client) return;
        env.Log().SetEnabled(false);
        {
            chatbench::ChatListWindow window(true);
            CChatListController controller(nullptr);
            const double start = NowMs();
            auto* panel = static_cast<CChatListPanel*>(
                static_cast<DuiLib::CControlUI*>(controller.CreateView(&window.pm)));
            window.pm.AttachDialog(panel);
            panel->DoInit();  // as the page holding the pane would
            const double viewDone = NowMs();
            controller.ScheduleReload(false, true);
            const double fillDone = NowMs();
            CNotificationCenter::GetInstance().Send(NotifyCode::SessionListResort, 0, 0);
            const double sortDone = NowMs();
            window.Paint(panel);
            const double end = NowMs();
            reloads.push_back(end - start);
            views.push_back(viewDone - start);
            fills.push_back(fillDone - viewDone);
            sorts.push_back(sortDone - fillDone);
            paints.push_back(end - sortDone);
            rows = panel->GetRowCount();

            // What the reload left for later runs out first.
            timers.Advance(10000, 1000);
            // A new message for a row low in the list: it moves up among the
            // rows without one, from the list being told to the end of the
            // re-sort timer it starts (the row refreshed and re-counted, the
            // sums and headers with it). Other timers that would come due
            // in that second are not the re-sort's.
            for (int k = 0; k < kResorts; ++k) {
                WideText id;
                id.Format(L"conversation%05d@chat.kovrano.test", kConversations - 1 - k);
                ns_qumo_messager::qMessageInfo message;
                message.id.Format(L"bench-message-%d", k);
                message.sessionId = id;
                message.senderJid = id;
                message.body = L"hello";
                message.time = 1700000000 + k;
                messenger.AddIncomingMessage(message);
                const std::vector<UINT_PTR> running = timers.RunningIds();
                const double at = NowMs();
                controller.UpdateSessionItem(id, SessionUpdate::MessageArrived);
                for (UINT_PTR timer : timers.RunningIds())
                    if (std::find(running.begin(), running.end(), timer) == running.end()) timers.Fire(timer);
                resorts.push_back(NowMs() - at);
            }
            for (int k = 0; k < kFullResorts; ++k) {
                const double at = NowMs();
                CNotificationCenter::GetInstance().Send(NotifyCode::SessionListResort, 0, 0);
                fullResorts.push_back(NowMs() - at);
            }
        }
        bares.push_back(BareListMs());
        TermModule(client);
    }
    const double reload = Median(reloads), bare = Median(bares);
    printf("list: reload and first paint of %d conversations (%d rows): median %.0f ms; bare extended list of "
           "%d rows of the same layout: median %.0f ms; ratio %.2fx over %d runs (goal: 3x and 1.5 s)\n",
           kConversations, rows, reload, kConversations, bare, bare > 0 ? reload / bare : 0.0, runs);
    printf("list: reload phases (medians): pane %.0f ms, rows %.0f ms, first re-sort and refresh %.0f ms, "
           "paint %.0f ms\n",
           Median(views), Median(fills), Median(sorts), Median(paints));
    printf("list: a new message re-sorting its row among %d: median %.2f ms over %d messages (goal: 10 ms)\n",
           kConversations, Median(resorts), static_cast<int>(resorts.size()));
    printf("list: a re-sort reading every row again (notification 55): median %.2f ms over %d\n",
           Median(fullResorts), static_cast<int>(fullResorts.size()));
}

}  // namespace chatbench
