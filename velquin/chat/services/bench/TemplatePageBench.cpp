// The app-template page figures: a conversation's newest page of 20
// app-template messages (a rich head with a link, a mention and an inline
// picture, a sub-head, and two sub-bodies of six elements each: a text, a
// fields element, a select, an attachment, buttons and a footer) opened to
// first paint, against creating, filling and measuring as many bare rich
// edits and labels as the built page shows (its frames' labels included) in
// the same run, then painting them (printed too: against as many as the
// page held at its first paint); and the heap that 2,000 such rows paged
// in take, against the same rows once none holds a rich edit. Printed: each
// run's figures and the medians (goals: the page at most 1x the bare
// controls; the rows at most 1.25x the rows without rich edits).
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ChatListWindow.h"
#include "UIlib.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/template/CAppTemplateMsgItemUI.h"
#include "chat/messages/template/TemplateEditPool.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/tests/SampleIds.h"
#include "host/HostApp.h"
#include "host/HostAppTemplates.h"
#include "list/CListUIEx.h"

namespace {

const int kPage = 20;
const int kHeld = 2000;
const int kWidth = 640;
const int kHeight = 720;
const int64_t kFirstTime = 1765000000;

std::string Id(int i) { return "tpl-" + std::to_string(i); }

std::string SubBody(int i, int part) {
    const std::string n = std::to_string(i) + "-" + std::to_string(part);
    return R"({"type": 0, "sideBarColor": "#2DA44E", "elements": [)"
           R"({"type": 1, "elementId": "summary", "editable": 1, "text": "All checks passed on branch )" + n +
           R"(. Review the notes at https://kovrano.test/r/)" + n + R"( and pick a rollout window."},)"
           R"({"type": 3, "elementId": "facts", "fields": [)"
           R"({"key": "Owner", "value": "Dana Kim )" + n + R"(", "short": 1, "editable": 1},)"
           R"({"key": "Notes", "value": "Release notes", "short": 1, "link": "https://kovrano.test/notes/)" + n + R"("},)"
           R"({"key": "Reviewer", "value": "ada.lind@chat.kovrano.test", "short": 1, "mention": 1}]},)"
           R"({"type": 2, "elementId": "window", "title": "Rollout window", "source": 2, "groups": [{"name": "Windows",)"
           R"( "options": [{"text": "Tonight", "value": "tonight"}, {"text": "Next week", "value": "next-week"}]}],)"
           R"( "selected": [{"text": "Tonight", "value": "tonight"}]},)"
           R"({"type": 4, "url": "https://files.kovrano.test/)" + n + R"(.pdf", "extension": "pdf", "size": 2516582,)"
           R"( "file": {"name": {"text": "Release notes )" + n + R"("}, "description": {"text": "What changed"}}},)"
           R"({"type": 5, "elementId": "decision", "limit": 3, "actions": [{"text": "Approve", "value": "approve", "style": 1},)"
           R"( {"text": "Reject", "value": "reject", "style": 2}]}],)"
           R"( "footer": {"text": "Release bot )" + n + R"(", "time": 1765714560000}})";
}

std::string TemplateJson(int i) {
    const std::string n = std::to_string(i);
    return R"({"head": {"markdown": 1, "markdownText": "Release )" + n + R"( is ready: notes, @Ada and the badge",)"
           R"( "runs": [{"text": "Release )" + n + R"( is ready: "}, {"text": "notes", "url": "https://kovrano.test/releases/)" +
           n + R"("}, {"text": ", "}, {"text": "Ada", "mentionId": "ada.lind@chat.kovrano.test"}, {"text": " and the badge "},)"
           R"( {"text": "", "imageUrl": "https://kovrano.test/badges/build.png", "imageText": "[badge]"}],)"
           R"( "subHead": {"text": "Sent by the release bot for the Launch team", "style": {"color": "#6C6C7F", "italic": 1}}},)"
           R"( "sideBar": {"perSubBody": 1, "color": "#0E71EB"}, "body": [)" +
           SubBody(i, 1) + ", " + SubBody(i, 2) + "]}";
}

ChatMessageItem TemplateRecord(int i) {
    ChatMessageItem record;
    record.sessionId = sampleids::kBen;
    record.messageId = Cmm::CStringT<wchar_t>(std::wstring(Id(i).begin(), Id(i).end()).c_str());
    record.senderJid = sampleids::kBot;
    record.type = 14;
    record.body = L"Release card";
    record.serverTime = kFirstTime + 60LL * i;
    record.serverTimeMs = record.serverTime * 1000;
    record.sortTimeMs = record.serverTimeMs;
    return record;
}

// The rows ask their owner's menu sink for nothing here.
class QuietMenuSink : public IMessageContextMenuSink {
public:
    bool PrepareContextMenu() override { return false; }
    int ShowContextMenu(const Cmm::CStringT<wchar_t>&, const Cmm::CStringT<wchar_t>&, int, DuiLib::CControlUI*,
                        const Cmm::CStringT<wchar_t>&, int, DuiLib::CControlUI*, int) override {
        return 0;
    }
    int CountContextMenuItems(const Cmm::CStringT<wchar_t>&, const Cmm::CStringT<wchar_t>&, int, DuiLib::CControlUI*,
                              const Cmm::CStringT<wchar_t>&, int) override {
        return 0;
    }
    void OnItemHoverEnter(DuiLib::CControlUI*) override {}
    void OnItemHoverLeave(DuiLib::CControlUI*) override {}
};

struct Window : chatbench::MessageListWindow {
    explicit Window(bool keepAll = false) : MessageListWindow(kWidth, kHeight) {
        handler.menuSink = &sink;
        CMessageRichEditPool::ForList(list)->SetKeepAll(keepAll);
    }
    QuietMenuSink sink;
};

// The texts a page shows, by the kind of control showing them.
struct PageTexts {
    std::vector<std::wstring> edits;
    std::vector<std::wstring> labels;
};

void CollectTexts(DuiLib::CControlUI* control, PageTexts& texts) {
    if (!control || !control->IsVisible()) return;
    if (auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(control)) {
        texts.edits.push_back(edit->GetText().GetData());
        return;
    }
    if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(control)) {
        if (!label->GetText().IsEmpty()) texts.labels.push_back(label->GetText().GetData());
    }
    auto* container = static_cast<DuiLib::IContainerUI*>(control->GetInterface(L"IContainer"));
    for (int i = 0; container && i < container->GetCount(); ++i) CollectTexts(container->GetItemAt(i), texts);
}

// The newest page built, opened as the conversation's page opens it (rows
// far from the view measured right after the first paint), laid out and
// painted; `settled`: until every row of it is measured.
double BuildPage(Window& w, double* settled = nullptr, PageTexts* painted = nullptr) {
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(w.list);
    pool->SetMeasureFarRowsAfterPaint(true);
    const double start = chatbench::NowMs();
    for (int i = kHeld - kPage; i < kHeld; ++i) BuildRow(TemplateRecord(i), w.list, w.handler, false);
    w.list->ScrollItemIntoView(w.list->GetCount() - 1, 6, true, 0);
    w.list->SetPos({0, 0, kWidth, kHeight});
    w.window.pm.UpdateLayout();
    ::RedrawWindow(w.window.GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const double paintedMs = chatbench::NowMs() - start;
    if (painted)
        for (int i = 0; i < w.list->GetCount(); ++i) CollectTexts(w.list->GetItemAt(i), *painted);
    MSG msg;
    while (pool->HasDeferredMeasures() && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    pool->MeasureDeferred();
    w.PaintAndPump();
    if (settled) *settled = chatbench::NowMs() - start;
    return paintedMs;
}

// The newest page to first paint; `shown`: the texts it held then.
double OpenPage(double& settled, PageTexts& shown) {
    Window w;
    return BuildPage(w, &settled, &shown);
}

// What the page shows, every row holding all its edits.
PageTexts CountPage() {
    Window w(true);
    BuildPage(w);
    PageTexts texts;
    for (int i = 0; i < w.list->GetCount(); ++i) CollectTexts(w.list->GetItemAt(i), texts);
    return texts;
}

// As many bare rich edits and labels as the page shows, made, filled,
// measured at the card's text width and painted in the same kind of window.
double BareControls(const PageTexts& texts) {
    chatbench::ChatListWindow window(true, kWidth, kHeight);
    auto* column = new DuiLib::CVerticalLayoutUI;
    window.pm.AttachDialog(column);
    window.Paint(column);
    const double start = chatbench::NowMs();
    for (const std::wstring& text : texts.edits) {
        auto* edit = new DuiLib::CRichEditUI;
        column->Add(edit);
        edit->SetMultiLine(true);
        edit->SetText(text.c_str());
        edit->SetFixedHeight(edit->GetFitContentSize(400).cy);
    }
    for (const std::wstring& text : texts.labels) {
        auto* label = new DuiLib::CLabelUI;
        column->Add(label);
        label->SetText(text.c_str());
        label->SetFixedHeight(label->EstimateSize(SIZE{400, 0}, true).cy);
    }
    window.Paint(column);
    chatbench::DrainMessages();
    return chatbench::NowMs() - start;
}

SIZE_T ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return counters.WorkingSetSize;
}

struct Held {
    double heap = 0, resident = 0;  // the rows as they are
    double bareHeap = 0;            // the same rows once none holds an edit
    int liveEdits = 0;
};

// 2,000 rows paged in as the chat page pages them, then the same rows
// with every edit given back.
Held HeldBytes() {
    Held held;
    const SIZE_T heapBefore = chatbench::HeapBytesInUse();
    const SIZE_T residentBefore = ResidentBytes();
    Window w;
    BuildPage(w);
    for (int next = kHeld - kPage; next > 0; next -= kPage) {
        for (int i = next - 1; i >= next - kPage; --i) BuildRow(TemplateRecord(i), w.list, w.handler, true);
        w.PaintAndPump();
    }
    held.heap = static_cast<double>(chatbench::HeapBytesInUse()) - heapBefore;
    held.resident = static_cast<double>(ResidentBytes()) - residentBefore;
    held.liveEdits = TemplateEditPoolOf(w.list)->GetLiveCount();
    for (int i = 0; i < w.list->GetCount(); ++i)
        if (auto* row = dynamic_cast<CAppTemplateMsgItemUI*>(w.list->GetItemAt(i))) row->GiveBackEdits(true);
    held.bareHeap = static_cast<double>(chatbench::HeapBytesInUse()) - heapBefore;
    return held;
}

}  // namespace

namespace chatbench {

void RunTemplatePageFigures(int runs) {
    std::vector<double> opening, bare, bareShown, ratio, heap, bareHeap, memRatio, resident, settling;
    for (int run = 0; run < runs; ++run) {
        HostEnvironment env(HostSampleData::Shipped(kFirstTime + 3 * 3600 * 24));
        Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "templatepage");
        if (!client) return;
        for (int i = 0; i < kHeld; ++i) env.App().AppTemplates().SetTemplate(TemplateRecord(i).messageId, TemplateJson(i));
        const PageTexts texts = CountPage();
        double settled = 0;
        PageTexts shown;
        const double page = OpenPage(settled, shown);
        const double controls = BareControls(texts);
        const double shownControls = BareControls(shown);
        const Held held = HeldBytes();
        TermModule(client);
        opening.push_back(page);
        settling.push_back(settled);
        bare.push_back(controls);
        bareShown.push_back(shownControls);
        ratio.push_back(page / std::max(0.001, controls));
        heap.push_back(held.heap);
        bareHeap.push_back(held.bareHeap);
        memRatio.push_back(held.heap / std::max(1.0, held.bareHeap));
        resident.push_back(held.resident);
        printf("templatepage: run %d: page of %d messages to first paint %.1f ms (every row measured %.1f ms), %zu "
               "bare rich edits and %zu labels %.1f ms (as many as the first paint held, %zu and %zu, %.1f ms); "
               "%d rows held %.1f MB (resident %.1f MB, %d live edits), without rich edits %.1f MB\n",
               run + 1, kPage, page, settled, texts.edits.size(), texts.labels.size(), controls, shown.edits.size(),
               shown.labels.size(), shownControls, kHeld, held.heap / 1e6, held.resident / 1e6, held.liveEdits,
               held.bareHeap / 1e6);
    }
    printf("templatepage: page of %d messages median %.1f ms (every row measured %.1f ms), bare controls median "
           "%.1f ms, ratio median %.2f (goal <= 1; against what the first paint held %.2f); %d rows held median "
           "%.1f MB (%.1f KB a row), without rich edits %.1f MB, ratio median %.2f (goal <= 1.25); resident median "
           "%.1f MB\n",
           kPage, Median(opening), Median(settling), Median(bare), Median(ratio),
           Median(opening) / std::max(0.001, Median(bareShown)), kHeld, Median(heap) / 1e6, Median(heap) / kHeld / 1e3,
           Median(bareHeap) / 1e6, Median(memRatio), Median(resident) / 1e6);
}

}  // namespace chatbench
