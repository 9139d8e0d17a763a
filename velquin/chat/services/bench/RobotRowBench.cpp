// The robot row figures: a conversation's newest page of 20 robot cards
// (title in colour, summary, body with a footer, two buttons) opened to
// first paint, against creating, filling and measuring as many bare labels
// and buttons (the cards' text controls; robot rows hold no rich edits) in
// the same window and run, then painting them; and the heap that 2,000
// robot rows paged in take. Printed: each run's figures and the medians
// (goal: the page at most 1x the bare controls).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ChatListWindow.h"
#include "UIlib.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/robot/CRobotMsgItemUI.h"
#include "chat/messages/robot/CRobotMsgSubItem.h"
#include "chat/services/ChatMessageItem.h"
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

// A page of rows with the same frame and a one-line body (call lines),
// built and painted: what the cards' page costs without its cards.
double OpenFramePage() {
    Window w(kWidth, kHeight);
    const double start = chatbench::NowMs();
    for (int i = kHeld - kPage; i < kHeld; ++i) {
        ChatMessageItem record = RobotRecord(i);
        record.type = 52;
        record.body = L"Call ended, 4 min";
        BuildRow(record, w.list, w.handler, false);
    }
    w.list->ScrollItemIntoView(w.list->GetCount() - 1, 6, true, 0);
    w.PaintAndPump();
    return chatbench::NowMs() - start;
}

// The newest page built and painted; its texts as the cards show them.
double OpenPage(Window& w, std::vector<std::wstring>& texts) {
    const double start = chatbench::NowMs();
    for (int i = kHeld - kPage; i < kHeld; ++i) BuildRow(RobotRecord(i), w.list, w.handler, false);
    w.list->ScrollItemIntoView(w.list->GetCount() - 1, 6, true, 0);
    w.PaintAndPump();
    const double opening = chatbench::NowMs() - start;
    for (int i = 0; i < w.list->GetCount(); ++i) {
        auto* row = dynamic_cast<CRobotMsgItemUI*>(w.list->GetItemAt(i));
        CRobotMsgSubItem* card = row ? row->GetCard() : nullptr;
        if (!card) continue;
        for (DuiLib::CLabelUI* label : {card->GetTitleLabel(), card->GetSummaryLabel(), card->GetDescLabel(),
                                        card->GetTagsLabel()})
            texts.push_back(label ? label->GetText().GetData() : L"");
    }
    return opening;
}

// As many bare text controls as the page shows, made, filled, measured at
// the cards' text width and painted in the same kind of window.
double BareControls(const std::vector<std::wstring>& texts) {
    chatbench::ChatListWindow window(true, kWidth, kHeight);
    auto* column = new DuiLib::CVerticalLayoutUI;
    window.pm.AttachDialog(column);
    window.Paint(column);
    const double start = chatbench::NowMs();
    for (size_t i = 0; i < texts.size(); ++i) {
        auto* label = new DuiLib::CTextUI;
        column->Add(label);
        label->SetShowHtml(texts[i].find(L"{f ") == 0);
        label->SetText(texts[i].c_str());
        label->SetFixedHeight(label->GetFitContentSize(400).cy);
        if (i % 4 != 3) continue;
        for (const wchar_t* caption : {L"Retry", L"Open"}) {
            auto* button = new DuiLib::CButtonUI;
            column->Add(button);
            button->SetText(caption);
            button->SetFixedHeight(button->EstimateSize(SIZE{120, 0}, true).cy + 28);
        }
    }
    window.Paint(column);
    chatbench::DrainMessages();
    return chatbench::NowMs() - start;
}

// The heap 2,000 robot rows take, paged in as the chat page pages them.
double HeldBytes() {
    const SIZE_T before = chatbench::HeapBytesInUse();
    Window w(kWidth, kHeight);
    for (int i = kHeld - kPage; i < kHeld; ++i) BuildRow(RobotRecord(i), w.list, w.handler, false);
    w.PaintAndPump();
    for (int next = kHeld - kPage; next > 0; next -= kPage) {
        for (int i = next - 1; i >= next - kPage; --i) BuildRow(RobotRecord(i), w.list, w.handler, true);
        w.PaintAndPump();
    }
    return static_cast<double>(chatbench::HeapBytesInUse()) - before;
}

}  // namespace

namespace chatbench {

void RunRobotRowFigures(int runs) {
    std::vector<double> opening, bare, ratio, held, frames;
    for (int run = 0; run < runs; ++run) {
        HostEnvironment env(HostSampleData::Shipped(kFirstTime + 3 * 3600 * 24));
        Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "robots");
        if (!client) return;
        std::vector<std::wstring> texts;
        double page = 0;
        {
            Window w(kWidth, kHeight);
            page = OpenPage(w, texts);
        }
        const double controls = BareControls(texts);
        const double frame = OpenFramePage();
        const double bytes = HeldBytes();
        TermModule(client);
        opening.push_back(page);
        bare.push_back(controls);
        ratio.push_back(page / std::max(0.001, controls));
        held.push_back(bytes);
        frames.push_back(frame);
        printf("robots: run %d: page of %d cards to first paint %.1f ms, %zu bare labels and %zu buttons %.1f ms, "
               "the same page of frames with a one-line body %.1f ms; %d rows held %.1f MB\n",
               run + 1, kPage, page, texts.size(), texts.size() / 2, controls, frame, kHeld, bytes / 1e6);
    }
    printf("robots: page of %d cards median %.1f ms, bare controls median %.1f ms, ratio median %.2f (goal <= 1), "
           "frames alone median %.1f ms; %d rows held median %.1f MB (%.1f KB a row, no rich edits)\n",
           kPage, Median(opening), Median(bare), Median(ratio), Median(frames), kHeld, Median(held) / 1e6,
           Median(held) / kHeld / 1e3);
}

}  // namespace chatbench
