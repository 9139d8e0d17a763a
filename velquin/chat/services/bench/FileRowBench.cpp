// The file row figures: one transfer progress (302) and one message update
// (297) of a file row in view, handled, laid out and painted, in lists of
// 100, 1,000 and 10,000 rows (text rows above the file row). The time runs
// from the first notice to the end of the paint, with the window's queue
// drained. Printed: the median of each run's median per list size, and the
// ratio of 10,000 rows to 100 (goal: at most 1.5, and under 1 ms).
#include <windows.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchProfiler.h"
#include "chat/services/ChatPayloads.h"
#include "BenchSupport.h"
#include "ChatListWindow.h"
#include "UIlib.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/renderers/CFileTransferItemUI.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/tests/SampleIds.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "sinks/MessengerRecords.h"

namespace {

const int kSizes[] = {100, 1000, 10000};
const int kWidth = 640;
const int kHeight = 720;
const int kUpdatesPerRun = 21;
const int64_t kFirstTime = 1765000000;

ChatMessageItem TextRecord(int i) {
    ChatMessageItem record;
    record.sessionId = sampleids::kLaunch;
    record.messageId.Format(L"bench-%05d", i);
    record.senderJid = i % 2 ? sampleids::kBen : sampleids::kChen;
    record.serverTime = kFirstTime + 40LL * i;
    record.serverTimeMs = record.serverTime * 1000;
    record.sortTimeMs = record.serverTimeMs;
    record.body.Format(L"Short note %d about the launch plan", i);
    return record;
}

ChatMessageItem FileMessageRecord(int i) {
    ChatMessageItem record = TextRecord(i);
    record.messageId = L"bench-file";
    record.type = kChatMessageFile;
    record.body = L"launch-notes.pdf";
    record.fileSize = 4 << 20;
    record.fileState = 9;
    return record;
}

// The file message in the host too, downloading (the back end's state 10,
// which the list shows as 9), so that the state an update maps from the
// host agrees with the record's.
void AddFileMessage(HostSampleData& data, int index) {
    const ChatMessageItem record = FileMessageRecord(index);
    ns_qumo_messager::qMessageInfo m;
    m.id = record.messageId;
    m.sessionId = record.sessionId;
    m.senderJid = record.senderJid;
    m.time = record.serverTime;
    m.type = 10;
    m.fileId = L"file-bench";
    m.hasFile = 1;
    m.fileSize = record.fileSize;
    m.fileText = record.body;
    m.transfer[0] = 10;
    m.transfer[1] = record.fileSize;
    data.messages.push_back(m);
}

struct FileListWindow {
    FileListWindow() : window(true, kWidth, kHeight), list(new CListUIEx) {
        list->EnableScrollBar(true, false);
        window.pm.AttachDialog(list);
        handler.paintManager = &window.pm;
        helper.Attach(list, sampleids::kLaunch, nullptr);
        helper.SetAddMessageHandler(&handler);
        helper.SetPaintManager(&window.pm);
        handler.menuSink = static_cast<IFileTransferItemSink*>(&helper);
    }
    // What the notices invalidated is laid out and painted; the queue is
    // drained. `all` paints the whole window (before the figures). Counts
    // the updates that had something to paint.
    void PaintAndPump(bool all = false) {
        window.pm.UpdateLayout();
        if (all) ::RedrawWindow(window.GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const int before = window.paints;
        ::UpdateWindow(window.GetHWND());
        chatbench::DrainMessages();
        if (window.paints != before) ++paints;
    }
    chatbench::ChatListWindow window;
    CListUIEx* list;
    CAddMessageHandler handler;
    CChatMessageListHelper helper;
    int paints = 0;  // updates that had something to paint
};

// One run's median over its updates, in milliseconds.
double MeasureUpdates(FileListWindow& w, const ChatMessageItem& file, int run) {
    std::vector<double> times;
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (int i = 0; i < kUpdatesPerRun; ++i) {
        ChatMessageItem record = file;
        const int percent = (run * kUpdatesPerRun + i) % 100;
        record.transferDone = record.fileSize / 100 * percent;
        record.transferTotal = record.fileSize;
        TextPairValuesRecord progress{record.sessionId, record.messageId, percent, record.transferDone,
                                      record.fileSize};
        const double start = chatbench::NowMs();
        SendRecords<NotifyCode::TransferProgress>(record, progress);
        SendRecord<NotifyCode::MessageUpdated>(record);
        w.PaintAndPump();
        times.push_back(chatbench::NowMs() - start);
    }
    return chatbench::Median(times);
}

}  // namespace

namespace chatbench {

void RunFileRowFigures(int runs) {
    if (runs < 1) runs = 1;
    HostSampleData data = HostSampleData::Shipped(kFirstTime + 3600);
    AddFileMessage(data, 0);
    HostEnvironment env(data);
    Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "filerows");
    if (!client) return;
    std::vector<double> medians;
    for (int size : kSizes) {
        auto w = std::make_unique<FileListWindow>();
        w->PaintAndPump(true);
        for (int i = 0; i < size - 1; ++i) w->handler.AddMessage(TextRecord(i), w->list, false);
        const ChatMessageItem file = FileMessageRecord(size - 1);
        if (!w->handler.AddMessage(file, w->list, false)) {
            printf("filerows: the file row was not built\n");
            break;
        }
        w->list->ScrollItemIntoView(w->list->GetCount() - 1, 6, true, 0);
        w->list->SetPos({0, 0, kWidth, kHeight});
        w->PaintAndPump(true);
        MeasureUpdates(*w, file, 0);  // warm-up
        w->paints = 0;
        std::vector<double> perRun;
        {
            BenchProfiler::Scope profiling;
            for (int run = 0; run < runs; ++run) perRun.push_back(MeasureUpdates(*w, file, run + 1));
        }
        medians.push_back(Median(perRun));
        printf("filerows: %d rows median %.3f ms (runs:", size, medians.back());
        for (double value : perRun) printf(" %.3f", value);
        const RECT row = w->list->GetItemAt(w->list->GetCount() - 1)->GetPos();
        printf("; %d of %d updates painted; file row at y %ld-%ld)\n", w->paints, runs * kUpdatesPerRun,
               row.top, row.bottom);
        fflush(stdout);
    }
    if (medians.size() == 3 && medians[0] > 0) {
        printf("filerows: 100 rows %.3f ms; 1000 %.3f ms; 10000 %.3f ms; ratio 10000/100 %.2f (goal <= 1.5, 10000 "
               "under 1 ms)\n",
               medians[0], medians[1], medians[2], medians[2] / medians[0]);
    }
    TermModule(client);
}

}  // namespace chatbench
