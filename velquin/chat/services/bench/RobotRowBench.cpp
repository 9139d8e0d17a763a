// The robot row figures: a conversation's newest page of 20 robot cards
// (title in colour, summary, body with a footer, two buttons) opened as the
// chat page opens it, to its first paint and until every row is measured,
// against creating, filling, measuring and painting as many bare labels and
// buttons as the page shows (counted on the built page, the rows' frames
// included: avatar, sender name and time count as labels; robot rows hold
// no rich edits) in the same run; and the heap that 2,000 robot rows paged
// in take, with the rich edits they hold. Printed: each run's figures and
// the medians (goal: the page at most 1x the bare controls).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchProfiler.h"
#include "BenchSupport.h"
#include "ChatListWindow.h"
#include "UIlib.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/robot/CRobotMsgItemUI.h"
#include "chat/messages/robot/CRobotMsgSubItem.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "controls/CNewAvatarUI.h"
#include "chat/services/tests/SampleIds.h"
#include "host/HostRobot.h"
#include "list/CListUIEx.h"

namespace {

const int kPage = 20;
const int kHeld = 2000;
const int kWidth = 640;
const int kHeight = 720;
const int64_t kFirstTime = 1765000000;

std::string Payload(int i) {
    const std::string n = std::to_string(i);
    return "<title><label style='color:Navy;'>Build " + n + "</label></title>"
           "<summary>Nightly build " + n + " of the launch branch finished.</summary>"
           "<body><label>All 1,204 tests passed in 14 minutes; the installer is ready to try.</label>"
           "<footer><label>build bot, run " + n + "</label></footer></body>"
           "<actions><button onclick=\"sendMsg(2, '/build retry " + n + "')\">Retry</button>"
           "<button onclick=\"sendHttpMsg(get, https://bots.kovrano.test/build/" + n + ")\">Open</button></actions>";
}

ChatMessageItem RobotRecord(int i) {
    ChatMessageItem record;
    record.sessionId = sampleids::kBen;
    record.messageId.Format(L"robot-%04d", i);
    record.senderJid = sampleids::kBot;
    record.type = 11;
    record.body = HostRobotEnvelope(Payload(i));
    record.serverTime = kFirstTime + 60LL * i;
    record.serverTimeMs = record.serverTime * 1000;
    record.sortTimeMs = record.serverTimeMs;
    return record;
}

using Window = chatbench::MessageListWindow;

// A control the page shows, as a bare one would be made for it.
struct Shown {
    enum Kind { kLabel, kMultiLine, kButton } kind;
    std::wstring text;
    bool html;
    int font;
    int width;
};

// A page of rows with the same frame and a one-line body (call lines),
// built and painted: what the cards' page costs without its cards.
double OpenFramePage() {
    Window w(kWidth, kHeight);
    w.PaintAndPump();
    CMessageRichEditPool::ForList(w.list)->SetMeasureFarRowsAfterPaint(true);
    const double start = chatbench::NowMs();
    for (int i = kHeld - kPage; i < kHeld; ++i) {
        ChatMessageItem record = RobotRecord(i);
        record.type = 52;
        record.body = L"Call ended, 4 min";
        BuildRow(record, w.list, w.handler, false);
    }
    w.list->ScrollItemIntoView(w.list->GetCount() - 1, 6, true, 0);
    w.window.Paint(w.list);
    return chatbench::NowMs() - start;
}

DuiLib::CControlUI* CALLBACK NoteShown(DuiLib::CControlUI* control, LPVOID data) {
    auto* shown = static_cast<std::vector<Shown>*>(data);
    const RECT at = control->GetPos();
    const int width = at.right - at.left;
    if (auto* avatar = dynamic_cast<CNewAvatarUI*>(control)) {
        shown->push_back({Shown::kLabel, avatar->GetDisplayName().Left(1).c_str(), false, 4, width});
    } else if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(control)) {
        if (label->GetText().IsEmpty()) return nullptr;
        const Shown::Kind kind = dynamic_cast<DuiLib::CButtonUI*>(label) ? Shown::kButton
                                 : label->IsMultiLine()                   ? Shown::kMultiLine
                                                                          : Shown::kLabel;
        shown->push_back({kind, label->GetText().GetData(), label->IsShowHtml(), label->GetFont(), width});
    }
    return nullptr;
}

struct Opening {
    double firstPaint = 0;
    double measured = 0;
    double built = 0, laidOut = 0, painted = 0;
};

// The newest page opened as the chat page opens it: far rows are measured
// after the first paint. `shown` gets the text controls the page shows.
Opening OpenPage(Window& w, std::vector<Shown>& shown) {
    // The window shows (painted, empty) before the conversation opens in
    // it: a new window's first paint is not the page's.
    w.PaintAndPump();
    CMessageRichEditPool::ForList(w.list)->SetMeasureFarRowsAfterPaint(true);
    Opening figures;
    const double start = chatbench::NowMs();
    {
        chatbench::BenchProfiler::Scope profiling;
        for (int i = kHeld - kPage; i < kHeld; ++i) BuildRow(RobotRecord(i), w.list, w.handler, false);
        const double built = chatbench::NowMs();
        w.list->ScrollItemIntoView(w.list->GetCount() - 1, 6, true, 0);
        // Laid out and painted as the window's Paint does, timed apart.
        w.list->SetPos({0, 0, kWidth, kHeight});
        w.window.pm.UpdateLayout();
        const double laidOut = chatbench::NowMs();
        ::RedrawWindow(w.window.GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        figures.built = built - start;
        figures.laidOut = laidOut - built;
        figures.painted = chatbench::NowMs() - laidOut;
        figures.firstPaint = chatbench::NowMs() - start;
    }
    w.PumpUntilMeasured();
    figures.measured = chatbench::NowMs() - start;
    for (int i = 0; i < w.list->GetCount(); ++i) {
        auto* row = dynamic_cast<CRobotMsgItemUI*>(w.list->GetItemAt(i));
        if (!row) continue;
        row->EnsureWhole();
        row->FindControl(NoteShown, &shown, UIFIND_VISIBLE);
    }
    return figures;
}

// The page's text controls made bare, filled, measured at the width they
// have there and painted in the same kind of window.
double BareControls(const std::vector<Shown>& shown) {
    chatbench::ChatListWindow window(true, kWidth, kHeight);
    auto* column = new DuiLib::CVerticalLayoutUI;
    window.pm.AttachDialog(column);
    window.Paint(column);
    const double start = chatbench::NowMs();
    for (const Shown& item : shown) {
        DuiLib::CLabelUI* label = item.kind == Shown::kButton      ? new DuiLib::CButtonUI
                                  : item.kind == Shown::kMultiLine ? new DuiLib::CTextUI
                                                                   : new DuiLib::CLabelUI;
        column->Add(label);
        label->SetFont(item.font);
        label->SetShowHtml(item.html);
        label->SetText(item.text.c_str());
        label->SetFixedWidth(item.width);
        label->SetFixedHeight(item.kind == Shown::kMultiLine ? label->GetFitContentSize(item.width).cy
                                                             : label->EstimateSize(SIZE{item.width, 0}, true).cy);
    }
    window.Paint(column);
    chatbench::DrainMessages();
    return chatbench::NowMs() - start;
}

// Microseconds a build of the rows' frame layout (797) takes: loaded by
// its number as rows load it, and built again from markup the builder
// already holds (what creating the controls alone costs).
std::pair<double, double> FrameLayoutBuilds() {
    const int kBuilds = 200;
    chatbench::ChatListWindow window(false, kWidth, kHeight);
    DuiLib::CDialogBuilder kept;
    delete kept.Create(797, L"xml", nullptr, &window.pm, nullptr);
    double start = chatbench::NowMs();
    for (int i = 0; i < kBuilds; ++i) {
        DuiLib::CDialogBuilder builder;
        delete builder.Create(797, L"xml", nullptr, &window.pm, nullptr);
    }
    const double loaded = chatbench::NowMs() - start;
    start = chatbench::NowMs();
    for (int i = 0; i < kBuilds; ++i) delete kept.Create(nullptr, &window.pm, nullptr);
    const double controls = chatbench::NowMs() - start;
    return {1000.0 * loaded / kBuilds, 1000.0 * controls / kBuilds};
}

DuiLib::CControlUI* CALLBACK CountRichEdits(DuiLib::CControlUI* control, LPVOID count) {
    if (dynamic_cast<DuiLib::CRichEditUI*>(control)) ++*static_cast<int*>(count);
    return nullptr;
}

struct Held {
    double bytes = 0;
    int richEdits = 0;
};

// The heap 2,000 robot rows take, paged in as the chat page pages them,
// and the rich edits they hold.
Held HeldRows() {
    Held held;
    const SIZE_T before = chatbench::HeapBytesInUse();
    Window w(kWidth, kHeight);
    CMessageRichEditPool::ForList(w.list)->SetMeasureFarRowsAfterPaint(true);
    for (int i = kHeld - kPage; i < kHeld; ++i) BuildRow(RobotRecord(i), w.list, w.handler, false);
    w.list->ScrollItemIntoView(w.list->GetCount() - 1, 6, true, 0);
    w.PaintAndPump();
    w.PumpUntilMeasured();
    for (int next = kHeld - kPage; next > 0; next -= kPage) {
        for (int i = next - 1; i >= next - kPage; --i) BuildRow(RobotRecord(i), w.list, w.handler, true);
        w.PaintAndPump();
    }
    held.bytes = static_cast<double>(chatbench::HeapBytesInUse()) - before;
    for (int i = 0; i < w.list->GetCount(); ++i) w.list->GetItemAt(i)->FindControl(CountRichEdits, &held.richEdits, 0);
    held.richEdits += CMessageRichEditPool::ForList(w.list)->GetLiveCount();
    return held;
}

}  // namespace

namespace chatbench {

void RunRobotRowFigures(int runs) {
    std::vector<double> opening, settled, bare, ratio, held, frames, built, laidOut, painted, byNumber, fromMarkup;
    int richEdits = 0;
    size_t labels = 0, buttons = 0;
    for (int run = 0; run < runs; ++run) {
        HostEnvironment env(HostSampleData::Shipped(kFirstTime + 3 * 3600 * 24));
        Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "robots");
        if (!client) return;
        std::vector<Shown> shown;
        Opening page;
        {
            Window w(kWidth, kHeight);
            page = OpenPage(w, shown);
        }
        const double controls = BareControls(shown);
        const double frame = OpenFramePage();
        const Held rows = HeldRows();
        const std::pair<double, double> builds = FrameLayoutBuilds();
        byNumber.push_back(builds.first);
        fromMarkup.push_back(builds.second);
        TermModule(client);
        buttons = std::count_if(shown.begin(), shown.end(), [](const Shown& s) { return s.kind == Shown::kButton; });
        labels = shown.size() - buttons;
        richEdits = std::max(richEdits, rows.richEdits);
        opening.push_back(page.firstPaint);
        settled.push_back(page.measured);
        built.push_back(page.built);
        laidOut.push_back(page.laidOut);
        painted.push_back(page.painted);
        bare.push_back(controls);
        ratio.push_back(page.firstPaint / std::max(0.001, controls));
        held.push_back(rows.bytes);
        frames.push_back(frame);
        printf("robots: run %d: page of %d cards to first paint %.1f ms (every row measured %.1f ms), %zu bare labels "
               "and %zu buttons %.1f ms, the same page of frames with a one-line body %.1f ms; %d rows held %.1f MB\n",
               run + 1, kPage, page.firstPaint, page.measured, labels, buttons, controls, frame, kHeld, rows.bytes / 1e6);
    }
    printf("robots: page of %d cards to first paint median %.1f ms (built %.1f, laid out %.1f, painted %.1f; every row "
           "measured %.1f ms), %zu bare labels and %zu buttons median %.1f ms, ratio median %.2f (goal <= 1), frames "
           "alone median %.1f ms\n",
           kPage, Median(opening), Median(built), Median(laidOut), Median(painted), Median(settled), labels, buttons,
           Median(bare), Median(ratio), Median(frames));
    printf("robots: frame layout 797 built by its number median %.1f us, from markup already held %.1f us\n",
           Median(byNumber), Median(fromMarkup));
    printf("robots: %d rows held median %.1f MB (%.1f KB a row) holding %d rich edits: the same rows without rich "
           "edits, ratio 1.00 (goal <= 1.25)\n",
           kHeld, Median(held) / 1e6, Median(held) / kHeld / 1e3, richEdits);
}

}  // namespace chatbench
