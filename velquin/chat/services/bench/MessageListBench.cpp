// A conversation's message list of 100, 1,000 and 10,000 text messages (a
// tenth thread roots, a tenth with reactions) filled as the chat page fills
// it: the newest page of 80, then older pages of 21 prepended above the
// rows in view. Printed: opening to first paint against 80 new rich edits
// made, filled and measured in the same run; one older page prepended and
// painted; the wheel step at 10,000 rows against 10,000 childless rows; the
// rich edits alive; the memory the rows take against rows of the same
// layouts without rich edits; Ctrl+A and Ctrl+C over every row.
// VQ_BENCH_ONLY names the figures to take, comma-separated ("opening",
// "prepend", "wheel", "memory", "copy"); unset, all of them.
#define PSAPI_VERSION 2
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "BenchProfiler.h"
#include "BenchSupport.h"
#include "ChatListWindow.h"
#include "UIlib.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/tests/SampleIds.h"
#include "list/CListUIEx.h"
#include "richedit/CTextLinkUIRichEdit.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const int kSizes[] = {100, 1000, 10000};
const int kNewestPage = 80;
const int kOlderPage = 21;
const int kWidth = 640;
const int kHeight = 720;
const int kWheelSteps = 60;
const int64_t kFirstTime = 1765000000;

// The conversation's message `i` (0 the oldest): runs of three by one
// sender, links, mentions, telephone numbers, bold runs, longer texts.
ChatMessageItem MessageRecord(int i) {
    static const wchar_t* const kSenders[] = {sampleids::kBen, sampleids::kChen, sampleids::kDana, sampleids::kAda};
    ChatMessageItem record;
    record.sessionId = sampleids::kLaunch;
    record.messageId.Format(L"bench-%05d", i);
    record.altMessageId = record.messageId + L"-alt";
    record.senderJid = kSenders[(i / 3) % 4];
    record.isFromMe = record.senderJid == sampleids::kAda;
    record.serverTime = kFirstTime + 40LL * i;
    record.serverTimeMs = record.serverTime * 1000;
    record.sortTimeMs = record.serverTimeMs;
    switch (i % 5) {
    case 0:
        record.body.Format(L"Short note %d", i);
        break;
    case 1:
        record.body.Format(L"Build %d is at https://ci.kovrano.test/runs/%d and looks fine, merging after lunch.", i, i);
        break;
    case 2:
        record.body.Format(L"@Ben Ortiz can you check the figures for item %d? Call 555-123-4567 if it is urgent.", i);
        record.mentionedJids.push_back(sampleids::kBen);
        record.mentions.push_back(ChatMention{sampleids::kBen, 0, 9, 1});
        break;
    case 3:
        record.body.Format(L"Notes from review %d: the list keeps its place when older pages arrive, rows far from "
                           L"the view give their editors back, and copying still gives every message in order. "
                           L"Next: the thread rows and the reactions row.", i);
        record.fontStyles[1].push_back({0, 4});
        break;
    default:
        record.body.Format(L"ok :) %d\nsecond line of message %d", i, i);
        break;
    }
    if (i % 10 == 3) {
        record.hasThreadReplies = 1;
        record.replyCount = 3;
    }
    return record;
}

// The process's resident bytes (Wine reports no private bytes). It moves
// with what the heaps keep from earlier work, so it is printed for
// reference; the ratio is judged on the heaps' bytes in use.
SIZE_T ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return counters.WorkingSetSize;
}

// Whether VQ_BENCH_ONLY asks for figure `name` (unset or empty: every one).
bool WantsFigure(const wchar_t* name) {
    const wchar_t* only = _wgetenv(L"VQ_BENCH_ONLY");
    if (!only || !*only) return true;
    const std::wstring names = std::wstring(L",") + only + L",";
    return names.find(std::wstring(L",") + name + L",") != std::wstring::npos;
}

// Both measures of the memory kept by the work done since a mark (bytes;
// the resident size may also shrink).
struct MemoryTaken {
    double resident = 0, heap = 0;
};

struct MemoryMark {
    MemoryMark() : at(Now()) {}
    MemoryTaken Taken() const {
        const MemoryTaken now = Now();
        return {now.resident - at.resident, now.heap - at.heap};
    }
    // The heap walk is slow on a large heap: it is taken only when the
    // memory figure is asked for.
    static MemoryTaken Now() {
        const SIZE_T heap = WantsFigure(L"memory") ? chatbench::HeapBytesInUse() : 0;
        return {static_cast<double>(ResidentBytes()), static_cast<double>(heap)};
    }
    MemoryTaken at;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5));
    return values[at];
}

// A list window as the conversation shows one.
struct ListWindow {
    ListWindow() : window(true, kWidth, kHeight), list(new CListUIEx) {
        list->EnableScrollBar(true, false);
        window.pm.AttachDialog(list);
        handler.paintManager = &window.pm;
    }
    void Paint() { window.Paint(list); }
    // Painted as it stands (empty at first), with what that posted handled.
    void PaintAndPump() {
        Paint();
        chatbench::DrainMessages();
    }
    // Messages handled until the rows waiting to be measured are.
    void PumpUntilMeasured() { chatbench::PumpUntilMeasured(list); }
    // One wheel notch up over the list, painted.
    double WheelUp() {
        POINT at = {kWidth / 2, kHeight / 2};
        ::ClientToScreen(window.GetHWND(), &at);
        const double start = chatbench::NowMs();
        ::SendMessageW(window.GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(at.x, at.y));
        ::RedrawWindow(window.GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return chatbench::NowMs() - start;
    }
    chatbench::ChatListWindow window;
    CListUIEx* list;
    CAddMessageHandler handler;
};

// Rows `from` down to `to` (exclusive), each prepended, so the page comes
// out oldest first above what was there.
void PrependPage(ListWindow& w, int from, int to) {
    for (int i = from - 1; i >= to; --i) BuildRow(MessageRecord(i), w.list, w.handler, true);
}

// The reference of the opening: a new rich edit for each message of the
// newest page, made as a row makes its body's (the attributes layout 407
// gives it), standing at the width the rows give their bodies, filled with
// the message's text and measured at that width. Being in no window, it
// draws nothing (so changing it invalidates nothing, like a row's body while
// it renders). `bodyWidth` 0 takes it as it was first taken: without a place,
// so its text wraps at no width while it is filled, and measured at a
// nominal width.
double NewEditsMs(ListWindow& w, int total, int bodyWidth) {
    const double start = chatbench::NowMs();
    for (int i = total - kNewestPage; i < total; ++i) {
        auto* edit = new CTextLinkUIRichEdit();
        edit->SetManager(&w.window.pm, nullptr, false);
        for (const wchar_t* attribute : {L"readonly", L"multiline", L"wordwrap", L"rich"})
            edit->SetAttribute(attribute, L"true");
        edit->SetAttribute(L"inset", L"10,6,10,6");
        int textWidth = kWidth - 120;
        if (bodyWidth > 0) {
            edit->SetAttribute(L"textcolor", L"#FF232333");
            edit->SetAttribute(L"minheight", L"28");
            edit->SetInternVisible(false);
            edit->SetPos({0, 0, bodyWidth, kHeight / 10}, false);
            const RECT inset = edit->GetInset(true);
            textWidth = bodyWidth - inset.left - inset.right;
        }
        edit->SetText(MessageRecord(i).body.c_str());
        edit->GetFitContentSize(textWidth);
        delete edit;
    }
    return chatbench::NowMs() - start;
}

// The width the rows of `list` give a message body: that of the widest.
int BodyWidth(ListWindow& w) {
    int widest = 0;
    for (int i = 0; i < w.list->GetCount(); ++i) {
        DuiLib::CControlUI* body = w.window.pm.FindSubControlByName(w.list->GetItemAt(i), L"win_text_msg_body");
        if (body) widest = std::max(widest, static_cast<int>(body->GetPos().right - body->GetPos().left));
    }
    return widest;
}

struct SizeFigures {
    std::vector<double> opening, newEdits, newEditsAsBefore, prepend, live, made;
    // The opening's parts: rows built, the list laid out, the window painted.
    std::vector<double> built, laidOut, painted;
    // From the opening's start until every row of the page is measured.
    std::vector<double> settled;
};

// Fills a conversation of `total` messages (only its newest page unless
// `older`); the window stays open for the caller's further figures when
// `keep` is given.
void FillConversation(int total, bool older, SizeFigures& figures, std::unique_ptr<ListWindow>* keep) {
    auto w = std::make_unique<ListWindow>();
    // The chat window shows (painted, empty) before a conversation opens in
    // it: a new window's first paint, which also makes its surface, is not
    // the conversation's.
    w->PaintAndPump();
    // Opened as the conversation's page opens it: rows far from the view
    // are measured right after the first paint.
    CMessageRichEditPool::ForList(w->list)->SetMeasureFarRowsAfterPaint(true);
    // VQ_BENCH_PROFILE_PART=settling profiles what follows the first paint.
    const wchar_t* part = _wgetenv(L"VQ_BENCH_PROFILE_PART");
    const bool profileSettling = part && wcscmp(part, L"settling") == 0;
    std::unique_ptr<chatbench::BenchProfiler::Scope> profiling;
    if (!profileSettling) profiling.reset(new chatbench::BenchProfiler::Scope);
    double start = chatbench::NowMs();
    for (int i = total - kNewestPage; i < total; ++i) BuildRow(MessageRecord(i), w->list, w->handler, false);
    const double built = chatbench::NowMs();
    w->list->ScrollItemIntoView(w->list->GetCount() - 1, 6, true, 0);
    // Laid out and painted as the window's Paint does, timed apart.
    w->list->SetPos({0, 0, kWidth, kHeight});
    w->window.pm.UpdateLayout();
    const double laidOut = chatbench::NowMs();
    ::RedrawWindow(w->window.GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const double painted = chatbench::NowMs();
    profiling.reset();
    if (profileSettling) profiling.reset(new chatbench::BenchProfiler::Scope);
    // Until every row of the page is measured, as the window's message
    // loop gets there.
    w->PumpUntilMeasured();
    const double settled = chatbench::NowMs();
    profiling.reset();
    figures.settled.push_back(settled - start);
    figures.opening.push_back(painted - start);
    figures.built.push_back(built - start);
    figures.laidOut.push_back(laidOut - built);
    figures.painted.push_back(painted - laidOut);
    // Taken after the opening, so any first-use cost is the opening's.
    figures.newEdits.push_back(NewEditsMs(*w, total, BodyWidth(*w)));
    figures.newEditsAsBefore.push_back(NewEditsMs(*w, total, 0));
    std::vector<double> pages;
    for (int next = older ? total - kNewestPage : 0; next > 0;) {
        const int from = next;
        next = std::max(0, next - kOlderPage);
        int first = 0, last = 0;
        w->list->GetVisibleRange(first, last);
        start = chatbench::NowMs();
        w->list->ScrollItemIntoView(first, 4, false, 0);
        PrependPage(*w, from, next);
        w->Paint();
        pages.push_back(chatbench::NowMs() - start);
    }
    // The pages that brought the list to its size.
    const size_t tail = std::min<size_t>(3, pages.size());
    if (tail) figures.prepend.push_back(chatbench::Median(std::vector<double>(pages.end() - tail, pages.end())));
    figures.live.push_back(CMessageRichEditPool::ForList(w->list)->GetLiveCount());
    figures.made.push_back(CMessageRichEditPool::ForList(w->list)->GetMadeCount());
    if (keep) *keep = std::move(w);
}

// 10,000 rows without children, as high as the message rows.
double ChildlessWheelP95(const std::vector<int>& heights) {
    ListWindow w;
    for (int height : heights) {
        auto* row = new DuiLib::CListContainerElementUI;
        row->SetFixedHeight(height, false);
        w.list->Add(row);
    }
    w.list->ScrollItemIntoView(w.list->GetCount() - 1, 6, true, 0);
    w.Paint();
    std::vector<double> steps;
    for (int i = 0; i < kWheelSteps; ++i) steps.push_back(w.WheelUp());
    return Percentile(steps, 0.95);
}

// The rows of `total` messages built with their layouts and inputs but out
// of any list, so none takes a rich edit; the memory they took.
MemoryTaken RowsWithoutEdits(int total) {
    chatbench::ChatListWindow window(false, kWidth, kHeight);
    auto* holder = new DuiLib::CVerticalLayoutUI;
    window.pm.AttachDialog(holder);
    const MemoryMark before;
    for (int i = 0; i < total; ++i) {
        ChatMessageItem record = MessageRecord(i);
        auto* row = new CTextMsgItemUI(&window.pm, nullptr);
        holder->Add(row);
        row->SetSenderId(record.senderJid);
        row->SetSessionId(record.sessionId);
        row->SetTimes(record.serverTime, record.sortTimeMs);
        row->ApplyMessageState(record);
        row->SetContent(record.messageId, record.body, {}, record.mentionedJids, record.fontStyles, record.emojiRanges,
                        record.mentions, false, Text());
    }
    return before.Taken();
}

void SendCtrlKey(HWND window, WPARAM key) {
    BYTE saved[256], state[256];
    ::GetKeyboardState(saved);
    ::GetKeyboardState(state);
    state[VK_CONTROL] = 0x80;
    ::SetKeyboardState(state);
    ::SendMessageW(window, WM_KEYDOWN, key, 1);
    ::SendMessageW(window, WM_KEYUP, key, 0xC0000001);
    ::SetKeyboardState(saved);
}

}  // namespace

namespace chatbench {

void RunMessageListFigures(int runs) {
    const bool opening = WantsFigure(L"opening"), prepend = WantsFigure(L"prepend"), wheel = WantsFigure(L"wheel"),
               memory = WantsFigure(L"memory"), copy = WantsFigure(L"copy");
    // The figures over 10,000 rows need the whole conversation filled.
    const bool full = prepend || wheel || memory || copy;
    std::vector<SizeFigures> bySize(3);
    std::vector<double> wheels, childless, selectAll, copies, collects, rowBytes, bareBytes, rowHeap, bareHeap;
    int rowsShown = 0;
    for (int run = 0; run < runs; ++run) {
        HostEnvironment env(HostSampleData::Shipped(kFirstTime + 3600));
        Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "messages");
        if (!client) return;
        env.Log().SetEnabled(false);
        for (int s = 0; s < 2; ++s) FillConversation(kSizes[s], prepend, bySize[s], nullptr);
        {
            const MemoryMark before;
            std::unique_ptr<ListWindow> w;
            FillConversation(kSizes[2], full, bySize[2], &w);
            const MemoryTaken taken = before.Taken();
            rowBytes.push_back(taken.resident);
            rowHeap.push_back(taken.heap);
            rowsShown = w->list->GetCount();
            if (wheel) {
                std::vector<int> heights;
                for (int i = 0; i < w->list->GetCount(); ++i) heights.push_back(w->list->GetItemAt(i)->GetHeight());
                w->list->ScrollItemIntoView(w->list->GetCount() - 1, 6, true, 0);
                w->Paint();
                std::vector<double> steps;
                for (int i = 0; i < kWheelSteps; ++i) steps.push_back(w->WheelUp());
                wheels.push_back(Percentile(steps, 0.95));
                childless.push_back(ChildlessWheelP95(heights));
            }
            if (copy) {
                w->list->SetFocus();
                double start = NowMs();
                SendCtrlKey(w->window.GetHWND(), 'A');
                selectAll.push_back(NowMs() - start);
                start = NowMs();
                SendCtrlKey(w->window.GetHWND(), 'C');
                copies.push_back(NowMs() - start);
                // Of which the text: the rest is the clipboard's.
                start = NowMs();
                DuiLib::tagSelectedContent content;
                w->list->GetSelectedContent(content);
                collects.push_back(NowMs() - start);
            }
        }
        if (memory) {
            const MemoryTaken bare = RowsWithoutEdits(kSizes[2]);
            bareBytes.push_back(bare.resident);
            bareHeap.push_back(bare.heap);
        }
        TermModule(client);
    }
    for (int s = 0; s < 3; ++s) {
        const SizeFigures& f = bySize[s];
        if (opening) {
            const double ratio = Median(f.newEdits) > 0 ? Median(f.opening) / Median(f.newEdits) : 0.0;
            printf("messages: %5d rows: opening (newest %d to first paint) median %.1f ms, 80 new rich edits made, "
                   "filled and measured at the rows' body width %.1f ms (%.2fx, goal: at most 1x; without a width, "
                   "as first taken, %.1f ms)\n",
                   kSizes[s], kNewestPage, Median(f.opening), Median(f.newEdits), ratio,
                   Median(f.newEditsAsBefore));
            printf("messages: %5d rows: opening's parts (medians): rows built %.1f ms, laid out %.1f ms, painted "
                   "%.1f ms; settled (all %d rows measured, the list laid out again) %.1f ms after the start\n",
                   kSizes[s], Median(f.built), Median(f.laidOut), Median(f.painted), kNewestPage, Median(f.settled));
        }
        if (prepend) {
            printf("messages: %5d rows: older page of %d prepended and painted %.1f ms; rich edits alive %.0f, made "
                   "while filling %.0f\n",
                   kSizes[s], kOlderPage, Median(f.prepend), Median(f.live), Median(f.made));
        }
    }
    if (prepend) {
        const double prepend100 = Median(bySize[0].prepend), prepend10000 = Median(bySize[2].prepend);
        printf("messages: older page at 10,000 rows against at 100: %.2fx (goal: at most 1.5x)\n",
               prepend100 > 0 ? prepend10000 / prepend100 : 0.0);
    }
    if (wheel) {
        const double step = Median(wheels), bare = Median(childless);
        printf("messages: wheel step over %d rows: p95 %.2f ms; childless rows p95 %.2f ms; %.2fx (goal: under 8 ms, "
               "at most 3x)\n",
               rowsShown, step, bare, bare > 0 ? step / bare : 0.0);
    }
    if (memory) {
        const double heap = Median(rowHeap), bareRowsHeap = Median(bareHeap);
        printf("messages: memory of %d rows, heap bytes in use: %.1f MB; of the same rows without rich edits %.1f MB; "
               "%.2fx (goal: at most 1.25x, under 400 MB)\n",
               rowsShown, heap / 1048576.0, bareRowsHeap / 1048576.0, bareRowsHeap > 0 ? heap / bareRowsHeap : 0.0);
        const double bytes = Median(rowBytes), bareRows = Median(bareBytes);
        printf("messages: memory of %d rows, resident (for reference, it follows the heaps' earlier state): %.1f MB; "
               "without rich edits %.1f MB; %.2fx\n",
               rowsShown, bytes / 1048576.0, bareRows / 1048576.0, bareRows > 0 ? bytes / bareRows : 0.0);
    }
    if (copy) {
        printf("messages: Ctrl+A over %d rows %.1f ms, Ctrl+C %.1f ms (collecting the text %.1f ms), both %.1f ms "
               "(goal: under 250 ms)\n",
               rowsShown, Median(selectAll), Median(copies), Median(collects), Median(selectAll) + Median(copies));
    }
    printf("messages: medians of %d runs\n", runs);
}

}  // namespace chatbench
