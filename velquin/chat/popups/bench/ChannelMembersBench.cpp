// The channel members window's figures: opening it over a channel of 5,000
// members to its first batch of 200 rows laid out and painted, against 200
// bare list rows built from the member row's layout (398) in the same run.
// Runs: VQ_BENCH_RUNS (default 9); each line gives the median.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "BenchSupport.h"
#include "LargeChannelData.h"
#include "UIlib.h"
#include "chat/popups/CChannelMembersActionWindow.h"
#include "container/CHVWndContainer.h"
#include "controls/CNewAvatarUI.h"
#include "host/HostApp.h"
#include "host/HostEnvironment.h"
#include "host/HostMessenger.h"

namespace {

using chatbench::Median;
using chatbench::NowMs;
using Text = Cmm::CStringT<wchar_t>;

constexpr int kMembers = 5000;
constexpr int kBatch = 200;
const wchar_t kChannel[] = L"channel-bench@conference.kovrano.test";
const wchar_t kEmptyChannel[] = L"channel-bench-empty@conference.kovrano.test";

int Runs() {
    const char* runs = std::getenv("VQ_BENCH_RUNS");
    const int n = runs ? std::atoi(runs) : 0;
    return n > 0 ? n : 9;
}

void AddChannels(HostSampleData& data) {
    AddLargeChannel(data, kChannel, kMembers - 1, true);
    // The same window over a channel of the user alone: the window's own
    // share of the figure.
    AddLargeChannel(data, kEmptyChannel, 0, true);
}

// A window with one list whose rows are built from layout 398 as they
// stand, the layout's avatar made as the members window makes it.
class BareRowsWindow : public DuiLib::CWindowWnd, public DuiLib::IDialogBuilderCallback {
public:
    BareRowsWindow() {
        Create(nullptr, L"bare member rows", WS_POPUP, 0, 0, 0, 480, 560);
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    }
    ~BareRowsWindow() override {
        if (m_hWnd) ::DestroyWindow(m_hWnd);
    }
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override {
        return className && wcscmp(className, L"NewAvatarUI") == 0 ? new (std::nothrow) CNewAvatarUI() : nullptr;
    }
    // Builds `count` rows, lays the list out and paints the window; ms.
    double Fill(int count) {
        const double start = NowMs();
        auto* list = new DuiLib::CListUI();
        list->EnableScrollBar(true, false);
        pm.AttachDialog(list);
        for (int i = 0; i < count; ++i) {
            auto* row = new DuiLib::CListContainerElementUI();
            DuiLib::CDialogBuilder builder;
            builder.Create(398, L"xml", this, &pm, row);
            list->Add(row);
        }
        pm.UpdateLayout();
        chatbench::PaintClientOnce(m_hWnd, &pm);
        const double ms = NowMs() - start;
        pm.AttachDialog(nullptr);
        delete list;
        chatbench::DrainMessages();
        return ms;
    }
    DuiLib::CPaintManagerUI pm;

protected:
    LPCTSTR GetWindowClassName() const override { return L"VqBareMemberRows"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) pm.Init(m_hWnd);
        LRESULT result = 0;
        if (pm.MessageHandler(message, wParam, lParam, result)) return result;
        return CWindowWnd::HandleMessage(message, wParam, lParam);
    }
};

CChannelMembersActionWindow* FindMembersWindow() {
    HWND hwnd = ::FindWindowW(L"QPChannelMembersActionWindowClass", nullptr);
    return hwnd ? dynamic_cast<CChannelMembersActionWindow*>(
                      reinterpret_cast<DuiLib::CWindowWnd*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
                : nullptr;
}

// Lays the window out and paints it once.
void PaintWindow(CChannelMembersActionWindow& window) {
    window.GetPaintManager()->UpdateLayout();
    chatbench::PaintClientOnce(window.GetHWND(), window.GetPaintManager());
}

// The window's rows; the window closed.
int CloseWindow(CChannelMembersActionWindow& window) {
    const int rows = window.GetRowCount();
    ::DestroyWindow(window.GetHWND());
    chatbench::DrainMessages();
    return rows;
}

// The container's opening of the window over `channel` to its first paint;
// the rows made.
double OpenWindow(int& rows, const wchar_t* channel) {
    const double start = NowMs();
    CHVWndContainer::GetInstance().ShowChannelMembersActionWindow(nullptr, channel, 2);
    CChannelMembersActionWindow* window = FindMembersWindow();
    if (!window) return -1;
    PaintWindow(*window);
    const double ms = NowMs() - start;
    rows = CloseWindow(*window);
    return ms;
}

// The window made (over the user's own channel, one row), then the 5,000
// members' first batch loaded into it, laid out and painted.
double FirstBatch(int& rows) {
    CHVWndContainer::GetInstance().ShowChannelMembersActionWindow(nullptr, kEmptyChannel, 2);
    CChannelMembersActionWindow* window = FindMembersWindow();
    if (!window) return -1;
    PaintWindow(*window);
    chatbench::DrainMessages();
    const double start = NowMs();
    window->channelId = kChannel;
    window->Start(2);
    PaintWindow(*window);
    const double ms = NowMs() - start;
    rows = CloseWindow(*window);
    return ms;
}

}  // namespace

int wmain() {
    HostEnvironment env(HostSampleData::ShippedFile(L"host-sample.json", 1765400000));
    AddChannels(env.App().EditData());
    Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "members window");
    if (!client) return 1;
    env.Log().SetEnabled(false);
    // The stand-in indexes its contacts at its first look-up.
    env.App().Messenger().FindBuddy(env.App().Data().contacts.front().jid, 0, 0);
    const int runs = Runs();
    std::vector<double> batch, bare, opening;
    int rows = 0, openedRows = 0;
    {
        BareRowsWindow bareWindow;
        FirstBatch(rows);  // warm the layouts, fonts and heap
        bareWindow.Fill(kBatch);
        for (int run = 0; run < runs; ++run) {
            batch.push_back(FirstBatch(rows));
            bare.push_back(bareWindow.Fill(kBatch));
            opening.push_back(OpenWindow(openedRows, kChannel));
        }
    }
    const double batchMs = Median(batch), bareMs = Median(bare);
    const double ratio = bareMs > 0 ? batchMs / bareMs : 0.0;
    std::printf("memberswindow: a channel of %d members, its first %d rows loaded, laid out and painted: median %.1f ms "
                "over %d runs\n",
                kMembers, rows, batchMs, runs);
    std::printf("memberswindow: %d bare rows of layout 398 built, laid out and painted: median %.1f ms; ratio %.2f "
                "(goal under 30 ms and at most 1x: %s)\n",
                kBatch, bareMs, ratio, batchMs < 30 && ratio <= 1.0 ? "met" : "missed");
    std::printf("memberswindow: the container's opening of the window (made, %d rows loaded) to its first paint: "
                "median %.1f ms\n",
                openedRows, Median(opening));
    TermModule(client);
    return 0;
}
