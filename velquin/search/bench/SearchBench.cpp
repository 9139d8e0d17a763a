// Prints the search view's figures (not a test): the messages tab fed 9,999
// local hits in one answer, in the main window of the started module over
// the host stand-in. Printed (medians of the runs): the answer to its first
// 30 rows painted, ranges converted; a scroll batch of 100 rows painted;
// with all the rows in the list, the heap they take against the same rows
// without rich edits; a wheel step's 95th percentile against the same list
// of childless rows. Section "messages" (without arguments every section
// runs); VQ_BENCH_RUNS sets the number of runs (3 by default), each in a
// fresh process of this program ("--messages-run").
#define PSAPI_VERSION 2
#include <windows.h>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "UIlib.h"
#include "chat/services/bench/BenchProfiler.h"
#include "chat/services/bench/BenchSupport.h"
#include "chat/services/bench/ChatListWindow.h"
#include "chat/services/tests/SampleIds.h"
#include "RunCapture.h"
#include "list/CListUIEx.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "mainframe/main/MainFramePages.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchDetailController.h"
#include "search/CSearchDetailItemMessage.h"
#include "search/CSearchDetailItemMessageContent.h"
#include "search/CSearchDetailPanel.h"

namespace {

using chatbench::Median;
using chatbench::NowMs;
using Text = Cmm::CStringT<wchar_t>;

const int kHits = 9999;
const int kWheelSteps = 120;
const int kScrollBatches = 5;

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

// Hit `i`: in the launch team or Ben's chat, texts of 30 to 230 characters
// with the keyword somewhere (a tenth after Chinese text), ranges in UTF-8
// bytes as the local search gives them.
SearchMessageResult Hit(int i) {
    static const wchar_t* const kSenders[] = {sampleids::kBen, sampleids::kChen, sampleids::kDana, sampleids::kAda};
    SearchMessageResult hit;
    hit.messageId.Format(L"bench-hit-%05d", i);
    hit.sessionId = i % 3 ? sampleids::kLaunch : sampleids::kBen;
    hit.senderId = kSenders[i % 4];
    hit.time = (1765000000LL + 60LL * (kHits - i)) * 1000;
    hit.matchedKeyword = L"review";
    std::wstring before(static_cast<size_t>((i * 37) % 150), L'x');
    for (size_t at = 7; at < before.size(); at += 8) before[at] = L' ';
    if (i % 10 == 0) before = L"\u4f1a\u8bae\u8bb0\u5f55 " + before;
    const std::wstring after = L" of the launch checklist, please, before Friday";
    hit.text = Text(before + L"review" + after.substr(0, static_cast<size_t>(10 + i % 30)));
    int32_t bytes = 0;
    for (wchar_t c : before) bytes += c > 0x7FF ? 3 : c > 0x7F ? 2 : 1;
    hit.ranges.emplace_back(bytes, bytes + 6);
    return hit;
}

// The module signed in, the main window open with the search view on the
// messages tab, its timers held.
struct OpenView {
    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env{HostSampleData::Shipped(1766000000)};
    Cmm::ICmmMessageQueueClient* client = nullptr;
    HWND hwnd = nullptr;
    DuiLib::CPaintManagerUI* pm = nullptr;
    CSearchDetailController* controller = nullptr;
    CSearchDetailPanel* panel = nullptr;

    OpenView() {
        client = chatbench::StartSignedInModule(env, "search");
        if (!client) return;
        env.Log().SetEnabled(false);
        CMainFrameController* frame = GetMainFrameController();
        frame->OpenMainFrame();
        SetMainFrameLayoutMode(1);
        chatbench::DrainMessages();
        CMainFrameWindow* window = frame->GetMainFrameWindow();
        pm = window ? window->GetPaintManager() : nullptr;
        hwnd = window ? window->GetHWND() : nullptr;
        controller = dynamic_cast<CSearchDetailController*>(frame->FindChild(CSearchDetailController::kControllerId));
        if (!pm || !controller) return;
        frame->ShowSearchDetail(true, kSearchTabMessages, L"review");
        chatbench::DrainMessages();
        panel = controller->GetPanel();
        Paint();
    }
    ~OpenView() {
        if (client) TermModule(client);
    }
    bool Ready() const { return panel && panel->GetResultList(kSearchTabMessages); }
    CListUIEx* List() const { return panel->GetResultList(kSearchTabMessages); }
    void Paint() { chatbench::PaintClientOnce(hwnd, pm); }
    // The list scrolled to its end and laid out there.
    void ScrollToEnd() {
        List()->EndDown();
        pm->UpdateLayout();
    }
    // One notch up, and the paint the window then asks for (the part the
    // step invalidated, through the window's own WM_PAINT).
    double WheelUp() {
        const RECT pos = List()->GetPos();
        POINT at = {(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
        ::ClientToScreen(hwnd, &at);
        const double start = NowMs();
        ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(at.x, at.y));
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW);
        return NowMs() - start;
    }
};

// The same rows of the same hits built out of any list, so none takes a
// rich edit: the heap they took.
double RowsWithoutEditsBytes(DuiLib::CPaintManagerUI* pm, const std::vector<CSearchDetailItemMessage*>& shown) {
    chatbench::ChatListWindow window(false, 900, 700);
    auto* holder = new DuiLib::CVerticalLayoutUI;
    window.pm.AttachDialog(holder);
    (void)pm;
    const SIZE_T before = chatbench::HeapBytesInUse();
    for (CSearchDetailItemMessage* source : shown) {
        CSearchDetailItemMessageContent* from = source->GetMainContent();
        auto* row = new CSearchDetailItemMessage(&window.pm, source->HasConversationLine());
        holder->Add(row);
        row->GetData() = source->GetData();
        if (CSearchDetailItemMessageContent* line = row->GetMainContent()) {
            line->SetTexts(from->GetConversationName(), from->GetSenderText(), from->GetTimeText(), from->GetBody());
            line->SetHighlights(from->GetHighlights());
        }
        row->RefreshMainContent();
    }
    return static_cast<double>(chatbench::HeapBytesInUse() - before);
}

// The same list of childless rows (the rows' heights), in a window of the
// list's size at the screen's lower right corner, scrolled to its end.
class ChildlessList {
public:
    ChildlessList(const RECT& listPos, const std::vector<int>& heights)
        : cx_(listPos.right - listPos.left), cy_(listPos.bottom - listPos.top), window_(true, cx_, cy_) {
        ::SetWindowPos(window_.GetHWND(), nullptr, ::GetSystemMetrics(SM_CXSCREEN) - cx_,
                       ::GetSystemMetrics(SM_CYSCREEN) - cy_, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        list_ = new CListUIEx();
        list_->EnableScrollBar(true, false);
        window_.pm.AttachDialog(list_);
        for (int height : heights) {
            auto* row = new DuiLib::CListContainerElementUI;
            row->SetFixedHeight(height, false);
            list_->Add(row);
        }
        window_.Paint(list_);
        list_->ScrollItemIntoView(list_->GetCount() - 1, 6, true, 0);
        window_.Paint(list_);
    }
    // One notch up and the window's paint, as the view's step.
    double WheelUp() {
        POINT at = {cx_ / 2, cy_ / 2};
        ::ClientToScreen(window_.GetHWND(), &at);
        const double start = NowMs();
        ::SendMessageW(window_.GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(at.x, at.y));
        ::RedrawWindow(window_.GetHWND(), nullptr, nullptr, RDW_UPDATENOW);
        return NowMs() - start;
    }

private:
    int cx_, cy_;
    chatbench::ChatListWindow window_;
    CListUIEx* list_ = nullptr;
};

// One run's figures.
struct MessageRun {
    double first = 0, batch = 0, heap = 0, bareHeap = 0, wheel = 0, childless = 0;
    int rows = 0;
};

// One run in this process; false (with a line saying why) when it could not
// be made.
bool RunMessagesOnce(MessageRun& figures) {
    HostMessageSearchResult result;
    for (int i = 0; i < kHits; ++i) result.hits.push_back(Hit(i));
    OpenView view;
    if (!view.Ready()) {
        printf("search: the view did not open\n");
        return false;
    }
    view.controller->GetMessageSearchState().keyword = L"review";
    view.controller->GetMessageSearchState().localRequestId = L"bench-local";
    SearchResultNotice notice;
    notice.requestId = L"bench-local";
    notice.messages = &result;
    const SIZE_T heapBefore = chatbench::HeapBytesInUse();
    double start = NowMs();
    {
        std::unique_ptr<chatbench::BenchProfiler::Scope> profiling;
        if (_wgetenv(L"VQ_BENCH_PROFILE_FIRST")) profiling.reset(new chatbench::BenchProfiler::Scope);
        SendRecord<NotifyCode::LocalMessageResult>(notice);
        view.Paint();
    }
    figures.first = NowMs() - start;
    // Scroll batches of 100, each from the list's end.
    std::vector<double> batches;
    for (size_t left = view.controller->GetCachedMessageCount(); left > 0;) {
        view.ScrollToEnd();
        view.Paint();
        start = NowMs();
        view.controller->OnResultListScrolled();
        view.Paint();
        if (static_cast<int>(batches.size()) < kScrollBatches) batches.push_back(NowMs() - start);
        const size_t now = view.controller->GetCachedMessageCount();
        if (now == left) {
            printf("search: a scroll to the list's end took no rows (%zu left)\n", now);
            return false;
        }
        left = now;
    }
    figures.batch = Median(batches);

    view.ScrollToEnd();
    view.Paint();
    figures.heap = static_cast<double>(chatbench::HeapBytesInUse() - heapBefore);
    figures.rows = view.List()->GetCount();
    std::vector<CSearchDetailItemMessage*> shown;
    std::vector<int> heights;
    for (int i = 0; i < view.List()->GetCount(); ++i) {
        if (CSearchDetailItemMessage* row = view.panel->GetMessageItemAt(i)) shown.push_back(row);
        heights.push_back(view.List()->GetItemAt(i)->GetHeight());
    }
    // The view's steps and the childless list's alternate, so that the
    // machine's moments fall on both alike. The main window moves to the
    // screen's corner, clear of the childless window.
    ::SetWindowPos(view.hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ChildlessList childless(view.List()->GetPos(), heights);
    chatbench::DrainMessages();
    std::vector<double> steps, bareSteps;
    for (int i = 0; i < kWheelSteps; ++i) {
        {
            // VQ_BENCH_PROFILE=<file> samples the wheel steps (with
            // VQ_BENCH_PROFILE_FIRST, the first answer instead).
            std::unique_ptr<chatbench::BenchProfiler::Scope> profiling;
            if (!_wgetenv(L"VQ_BENCH_PROFILE_FIRST")) profiling.reset(new chatbench::BenchProfiler::Scope);
            steps.push_back(view.WheelUp());
        }
        bareSteps.push_back(childless.WheelUp());
    }
    figures.wheel = Percentile(steps, 0.95);
    figures.childless = Percentile(bareSteps, 0.95);
    figures.bareHeap = RowsWithoutEditsBytes(view.pm, shown);
    return true;
}

const char kMessageRunLine[] = "messages-run %lf %lf %lf %lf %lf %lf %d";

// A run in a fresh process of this program: a second run in one process
// walked a heap the first had grown, and the heap walk of Wine's ntdll then
// never ended. The child's other lines are printed here.
bool RunMessagesInChild(MessageRun& figures) {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    wchar_t name[32] = {};
    swprintf(name, 32, L"vq-search-run-%lu.txt", ::GetCurrentProcessId());
    const std::wstring out = std::wstring(temp) + name;
    DWORD code = 1;
    const bool ended = RunCapturingOutput(L"\"" + std::wstring(self) + L"\" --messages-run", out, 300000, &code);
    bool found = false;
    if (FILE* f = _wfopen(out.c_str(), L"rb")) {
        char line[512] = {};
        while (fgets(line, sizeof(line), f)) {
            MessageRun run;
            if (sscanf(line, kMessageRunLine, &run.first, &run.batch, &run.heap, &run.bareHeap, &run.wheel,
                       &run.childless, &run.rows) == 7) {
                figures = run;
                found = true;
            } else {
                fputs(line, stdout);
            }
        }
        fclose(f);
    }
    ::DeleteFileW(out.c_str());
    if (!ended) printf("search: a run did not end within 300 s\n");
    return ended && code == 0 && found;
}

void RunMessageFigures(int runs) {
    std::vector<double> first, batch, heap, bareHeap, wheel, childless;
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
        MessageRun figures;
        if (!RunMessagesInChild(figures)) {
            printf("search: run %d of the messages tab failed\n", run + 1);
            return;
        }
        first.push_back(figures.first);
        batch.push_back(figures.batch);
        heap.push_back(figures.heap);
        bareHeap.push_back(figures.bareHeap);
        wheel.push_back(figures.wheel);
        childless.push_back(figures.childless);
        rows = figures.rows;
    }
    const double wheelStep = Median(wheel), bareStep = Median(childless);
    const double rowsHeap = Median(heap), bareRowsHeap = Median(bareHeap);
    printf("search: messages tab fed %d local hits in one answer, a fresh process per run, medians of %d runs\n",
           kHits, runs);
    printf("  answer to the first 30 rows painted      %8.2f ms  (goal under 60)\n", Median(first));
    printf("  scroll batch of 100 rows painted         %8.2f ms  (goal under 60)\n", Median(batch));
    printf("  heap of %d rows %.1f MB, the same rows without rich edits %.1f MB: %.2fx (goal at most 1.25)\n", rows,
           rowsHeap / 1048576.0, bareRowsHeap / 1048576.0, bareRowsHeap > 0 ? rowsHeap / bareRowsHeap : 0.0);
    printf("  wheel step p95 %.2f ms, childless rows p95 %.2f ms: %.2fx (goals under 8 ms, at most 3)\n", wheelStep,
           bareStep, bareStep > 0 ? wheelStep / bareStep : 0.0);
    fflush(stdout);
}

}  // namespace

// The quick search's figures (SearchBenchQuick.cpp).
void RunQuickSearchFigures(int runs);

// Arguments: section names ("messages", "quick"; none: both); VQ_BENCH_RUNS
// sets the number of runs (3 by default).
int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && !wcscmp(argv[1], L"--messages-run")) {
        MessageRun figures;
        if (!RunMessagesOnce(figures)) return 1;
        printf(kMessageRunLine, figures.first, figures.batch, figures.heap, figures.bareHeap, figures.wheel,
               figures.childless, figures.rows);
        printf("\n");
        return 0;
    }
    const wchar_t* runsText = _wgetenv(L"VQ_BENCH_RUNS");
    const int runs = runsText ? std::max(1, _wtoi(runsText)) : 3;
    if (chatbench::WantsSection(argc, argv, L"messages")) RunMessageFigures(runs);
    if (chatbench::WantsSection(argc, argv, L"quick")) RunQuickSearchFigures(runs);
    fflush(stdout);
    return 0;
}
