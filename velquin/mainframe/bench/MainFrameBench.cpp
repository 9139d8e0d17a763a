// Prints the main frame's figures (not a test). Arguments pick sections
// ("unread", "tabs", "open"); without any, every section runs.
#include <cstdio>
#include <cwchar>
#include <vector>

#include "CTabBarUI.h"
#include "UIlib.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/bench/BenchProfiler.h"
#include "chat/services/bench/BenchSupport.h"
#include "Cmm/CmmTime.h"
#include "KovranoRoad.h"
#include "host/HostEnvironment.h"
#include "host/HostMessenger.h"
#include "container/CHVWndContainer.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/MainFramePages.h"
#include "registry/PTUIAccessors.h"

namespace {

using chatbench::Median;
using chatbench::NowMs;

const int kConversations = 10000;
const int kCalls = 21;

void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// The four sums the refresh makes (numbered and dot totals, without and
// with docked-out conversations), as bare host calls.
int BareSums(IHostMessenger& m) {
    int sums = 0;
    for (int pass = 0; pass < 4; ++pass) {
        const bool numbered = pass % 2 == 0;
        for (int i = 0, n = m.GetSessionCount(); i < n; ++i) {
            IHostChatSession* listed = m.GetSessionAt(i);
            if (!listed) continue;
            IHostChatSession* session = m.FindSession(listed->GetId());
            if (session)
                sums += (numbered ? session->GetUnreadCountAll() : session->GetUnreadCount()) + session->GetMentionCount();
        }
    }
    return sums + m.GetUnreadSystemNotificationCount();
}

// Paints the window's client area into a memory bitmap (one frame).
void PaintOnce(HWND window, DuiLib::CPaintManagerUI* pm) { chatbench::PaintClientOnce(window, pm); }

void RunUnread(int runs) {
    std::vector<double> refresh, bare, ratio;
    for (int run = 0; run < runs; ++run) {
        HostEnvironment env(HostSampleData::Shipped(1700000000));
        HostMessenger& messenger = env.App().Messenger();
        chatbench::AddUnreadConversations(messenger, kConversations);
        Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "unread");
        if (!client) return;
        env.Log().SetEnabled(false);
        CMainFrameController* frame = GetMainFrameController();
        frame->OpenMainFrame();
        Pump();
        std::vector<double> one, bareOne;
        for (int call = 0; call < kCalls; ++call) {
            frame->SetLastUnreadTotal(-1);
            double start = NowMs();
            frame->RefreshUnreadCounts();
            one.push_back(NowMs() - start);
            start = NowMs();
            BareSums(messenger);
            bareOne.push_back(NowMs() - start);
        }
        refresh.push_back(Median(one));
        bare.push_back(Median(bareOne));
        ratio.push_back(Median(one) / Median(bareOne));
        TermModule(client);
    }
    printf("unread: RefreshUnreadCounts over %d conversations, median of %d runs (each the median of %d calls)\n",
           kConversations, runs, kCalls);
    printf("  RefreshUnreadCounts                    %8.2f ms  (goal under 10)\n", Median(refresh));
    printf("  bare loop of the same host calls       %8.2f ms\n", Median(bare));
    printf("  ratio                                  %8.2f    (goal at most 1.50)\n", Median(ratio));
}

// A click on Chats and back on Home, each to its page painted, against a
// bare tab layout switching between containers of the same controls.
void RunTabs(int runs) {
    std::vector<double> clicks, bare, ratio;
    for (int run = 0; run < runs; ++run) {
        HostEnvironment env(HostSampleData::Shipped(1700000000));
        Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "tabs");
        if (!client) return;
        env.Log().SetEnabled(false);
        CMainFrameController* frame = GetMainFrameController();
        frame->OpenMainFrame();
        Pump();
        CMainFrameWindow* window = frame->GetMainFrameWindow();
        DuiLib::CPaintManagerUI* pm = window->GetPaintManager();
        HWND hwnd = window->GetHWND();
        auto* chats = static_cast<DuiLib::CBubbleOptionUI*>(pm->FindControl(L"tbtn_chats"));
        auto* home = static_cast<DuiLib::CBubbleOptionUI*>(pm->FindControl(L"tbtn_home"));
        auto* pages = static_cast<DuiLib::CTabLayoutUI*>(pm->FindControl(L"panel_main"));
        PaintOnce(hwnd, pm);
        auto click = [&](DuiLib::CControlUI* control) {
            const RECT r = control->GetPos();
            const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
            ::SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
            PaintOnce(hwnd, pm);
        };
        std::vector<double> one, bareOne;
        for (int call = 0; call < kCalls; ++call) {
            double start = NowMs();
            click(chats);
            click(home);
            one.push_back((NowMs() - start) / 2);
            start = NowMs();
            pages->SelectItem(1);
            PaintOnce(hwnd, pm);
            pages->SelectItem(0);
            PaintOnce(hwnd, pm);
            bareOne.push_back((NowMs() - start) / 2);
        }
        if (GetMainFrameModelCurrentPage() != MainFramePage::Home) printf("tabs: the clicks did not end on Home\n");
        clicks.push_back(Median(one));
        bare.push_back(Median(bareOne));
        ratio.push_back(Median(one) / Median(bareOne));
        TermModule(client);
    }
    printf("tabs: one tab click to its page painted, median of %d runs (each the median of %d pairs)\n", runs, kCalls);
    printf("  click Chats / Home                     %8.2f ms  (goal under 16)\n", Median(clicks));
    printf("  bare tab-layout switch and paint       %8.2f ms\n", Median(bare));
    printf("  ratio                                  %8.2f    (goal at most 1.50)\n", Median(ratio));
}

// The layouts the main window builds with its Home page, for DuiLib alone:
// "HomePanel" and "UpcomingMeetingPanel" become plain containers holding
// the page's and the card's layouts.
class BareLayouts : public DuiLib::IDialogBuilderCallback {
public:
    explicit BareLayouts(DuiLib::CPaintManagerUI* pm) : m_pm(pm) {}
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override {
        int layout = 0;
        if (!_wcsicmp(className, L"HomePanel")) layout = 346;
        else if (!_wcsicmp(className, L"UpcomingMeetingPanel")) layout = 347;
        if (!layout) return nullptr;
        auto* holder = new DuiLib::CVerticalLayoutUI();
        DuiLib::CDialogBuilder builder;
        builder.Create(layout, L"xml", this, m_pm, holder);
        return holder;
    }

private:
    DuiLib::CPaintManagerUI* m_pm;
};

// DuiLib alone: a plain window building layout 337 with 346 and 347 inside,
// placed on the main window's rectangle, shown and painted.
class BareWindow : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    LPCTSTR GetWindowClassName() const override { return L"VqBenchBareMainFrame"; }
    void Notify(DuiLib::TNotifyUI&) override {}
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) {
            pm.Init(m_hWnd);
            DuiLib::CDialogBuilder builder;
            DuiLib::CControlUI* root = builder.Create(337, L"xml", &layouts, &pm);
            pm.AttachDialog(root);
            pm.AddNotifier(this);
            return 0;
        }
        LRESULT result = 0;
        if (pm.MessageHandler(message, wParam, lParam, result)) return result;
        return CWindowWnd::HandleMessage(message, wParam, lParam);
    }
    DuiLib::CPaintManagerUI pm;
    BareLayouts layouts{&pm};
};

// The host program's road in this process, from the first-run window
// resuming the sample's sign-in to the signed-in main window; the road
// itself times host command 7 to the main window's first paint.
void RunOpen(int runs) {
    std::vector<double> open, bare, ratio;
    for (int run = 0; run < runs; ++run) {
        // The window container outlives the previous run's module: each
        // start begins at the first-run window.
        CHVWndContainer::GetInstance().SetTopWindowState(0);
        HostEnvironment env(HostSampleData::Shipped(Cmm::Time::Now().ToTimeT()));
        KovranoRoad road(env);
        auto* client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        auto* provider = dynamic_cast<Cmm::IHVUIProvider*>(client);
        if (!provider || provider->Init(0, 0) != 1) {
            printf("open: the module did not start\n");
            return;
        }
        env.Log().SetEnabled(false);
        {
            // VQ_BENCH_PROFILE=<file> samples the whole road; host command
            // 7's share is under the main frame's OnHostCommand.
            chatbench::BenchProfiler::Scope profiling;
            provider->ShowWindow(0, 0);
            road.Start(provider, nullptr);
            const double deadline = NowMs() + 60000;
            while (!road.IsReady() && !road.Failed() && NowMs() < deadline) {
                Pump();
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            }
        }
        const double opened = road.Command7ToPaintMs();
        RECT placed = {};
        ::GetWindowRect(provider->GetMainWindow(), &placed);
        provider->Uninit(0);
        TermModule(client);
        if (!road.IsReady() || opened <= 0) {
            printf("open: the road did not reach the main window\n");
            return;
        }
        // The module's resources went with it: DuiLib alone reads the same
        // layouts and images from its own load of the resource module.
        HMODULE resources = ::LoadLibraryW(L"Palvern.dll");
        const HINSTANCE previous = DuiLib::CPaintManagerUI::GetResourceDll();
        DuiLib::CPaintManagerUI::SetResourceDll(resources);
        const double start = NowMs();
        BareWindow plain;
        plain.Create(nullptr, L"bare", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0, 0, 0);
        ::SetWindowPos(plain.GetHWND(), nullptr, placed.left, placed.top, placed.right - placed.left,
                       placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(plain.GetHWND(), SW_SHOW);
        ::UpdateWindow(plain.GetHWND());
        ::GdiFlush();
        const double alone = NowMs() - start;
        const bool built = plain.pm.FindControl(L"btn_startmeeting") && plain.pm.FindControl(L"lb_meeting_countdown");
        ::DestroyWindow(plain.GetHWND());
        DuiLib::CPaintManagerUI::SetResourceDll(previous);
        if (resources) ::FreeLibrary(resources);
        if (!built) {
            printf("open: DuiLib alone did not build layouts 337, 346 and 347\n");
            return;
        }
        open.push_back(opened);
        bare.push_back(alone);
        ratio.push_back(opened / alone);
    }
    printf("open: host command 7 to the main window first painted with Home, median of %d runs\n", runs);
    printf("  host command 7 to first paint          %8.2f ms  (goal under 150)\n", Median(open));
    printf("  DuiLib alone, layouts 337, 346, 347    %8.2f ms\n", Median(bare));
    printf("  ratio                                  %8.2f    (goal at most 2.00)\n", Median(ratio));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    auto wanted = [&](const wchar_t* name) { return chatbench::WantsSection(argc, argv, name); };
    if (wanted(L"unread")) RunUnread(5);
    if (wanted(L"tabs")) RunTabs(5);
    if (wanted(L"open")) RunOpen(5);
    return 0;
}
