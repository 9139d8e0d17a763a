#pragma once
// The send figures: Enter in a conversation whose list holds 2,000 rows, for
// a 2,000-character message with 20 emoji pictures, 10 mentions and 40 style
// ranges, until its row stands at the bottom. The stand-in messenger's own
// send is timed apart (the stored message sent again straight to the session
// service) and taken off; the row alone (InsertMessageItem of the stored
// record under a new id) is timed in the same run. Both start from a drained
// message queue: the list's first insert after a layout costs the most.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "Cmm/CmmTime.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "host/HostSampleData.h"
#include "list/CListUIEx.h"
#include "mainframe/CMainFrameController.h"
#include "mainframe/MainFramePages.h"
#include "registry/PTUIAccessors.h"

namespace convbench {

using Text = Cmm::CStringT<wchar_t>;

constexpr int kListRows = 2000;
constexpr int kBodyLength = 2000;
constexpr int kEmoji = 20;
constexpr int kMentions = 10;
constexpr int kStyleRanges = 40;

inline void PumpAll() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

inline double P99(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

struct SendFigures {
    std::vector<double> sendAll, standIn, insertAlone;
};

// One run of the module: a list of 2,000 rows, then `sends` sends.
inline bool RunSendOnce(int sends, SendFigures& figures) {
    HostEnvironment env(HostSampleData::ShippedFile(L"host-sample.json", Cmm::Time::Now().ToTimeT()));
    Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "send");
    if (!client) return false;
    env.Log().SetEnabled(false);
    GetMainFrameController()->OpenMainFrame();
    SetMainFrameLayoutMode(1);
    SetMainFrameCurrentPage(2);
    PumpAll();
    const Text sessionId = HostSampleData::ShippedFile(L"host-sample.json", 0).openChat;
    auto* controller = dynamic_cast<CChatMsgController*>(GetChatUIManagerImpl()->OpenSession(sessionId, 1));
    CChatMsgPanel* panel = controller ? controller->GetMessagePanel() : nullptr;
    CChatSessionService* service = GetChatSessionService();
    CEmojiHelper* emoji = GetEmojiHelper();
    IEmojiItem* smile = emoji ? emoji->FindLegacyEmojiByShortcut(L":smile:") : nullptr;
    bool ok = panel && service && smile;
    if (!ok) printf("send: the conversation did not open with its compose box and emoji\n");
    std::unique_ptr<CSessionEditInputHandler> handler;
    if (ok) {
        if (!panel->composeBox)
            panel->composeBox = static_cast<DuiLib::CRichEditUI*>(panel->FindSubControl(L"chat_msg_panel_input"));
        if (!panel->inputHandler && panel->composeBox) {
            handler.reset(new CSessionEditInputHandler(&panel->GetInputBoxHelper(), panel->composeBox, nullptr));
            handler->AttachEdit(panel->composeBox);
            panel->inputHandler = handler.get();
        }
        ok = panel->composeBox && panel->inputHandler;
    }
    for (int i = 0; ok && i < kListRows; ++i) {
        ChatMessageItem row;
        row.sessionId = sessionId;
        row.messageId.Format(L"bench-row-%05d", i);
        row.senderJid = i % 3 ? L"dana.kim@chat.kovrano.test" : L"ada.lind@chat.kovrano.test";
        row.body.Format(L"Row %d of the list, a line of ordinary text", i);
        row.serverTime = 1765000000 + i * 60;
        panel->InsertMessageItem(row);
    }
    PumpAll();
    for (int s = 0; ok && s < sends; ++s) {
        // The box: the text with its emoji as pictures, mentions and styles.
        std::wstring text;
        while (static_cast<int>(text.size()) < kBodyLength) text += L"words of the message ";
        text.resize(kBodyLength);
        panel->composeBox->SetText(text.c_str());
        for (int e = kEmoji - 1; e >= 0; --e) {
            panel->composeBox->SetSel(40 + e * 90, 40 + e * 90);
            panel->inputHandler->InsertEmoji(smile);
        }
        std::vector<ComposeMention> mentions;
        for (int m = 0; m < kMentions; ++m) mentions.push_back({L"dana.kim@chat.kovrano.test", 5 + m * 180, 9 + m * 180, 1});
        panel->inputHandler->SetMentions(mentions);
        FontStyleMap styles;
        for (int r = 0; r < kStyleRanges; ++r) styles[1 + r % 2].push_back({r * 50 + 12, r * 50 + 20});
        panel->inputHandler->SetFontStyles(styles);
        PumpAll();

        PumpAll();
        const int rowsBefore = panel->GetMessageCount();
        double start = chatbench::NowMs();
        panel->SendComposedMessage();
        panel->GetMessageList()->NeedUpdate();
        figures.sendAll.push_back(chatbench::NowMs() - start);
        if (panel->GetMessageCount() != rowsBefore + 1) printf("send: the sent row was not placed\n");

        // The record the send placed, as the messenger stored it.
        ChatMessageItem record;
        IHostChatSession* session = env.App().Messenger().FindSession(sessionId);
        IHostMessage* sent = session && session->GetMessageCount() ? session->GetMessageAt(session->GetMessageCount() - 1)
                                                                   : nullptr;
        if (!sent || !service->GetMessageItem(sessionId, sent->GetMessageId(), record)) {
            printf("send: the sent message was not stored\n");
            ok = false;
            break;
        }
        Text altId;
        Text newId;
        start = chatbench::NowMs();
        service->SendTextMessage(sessionId, record.body, newId, altId, record.mentions, record.fontStyles,
                                 record.emojiRanges, 0, Text());
        figures.standIn.push_back(chatbench::NowMs() - start);

        record.messageId.Format(L"bench-alone-%03d", s);
        PumpAll();
        start = chatbench::NowMs();
        panel->InsertMessageItem(record);
        panel->GetMessageList()->NeedUpdate();
        figures.insertAlone.push_back(chatbench::NowMs() - start);

        PumpAll();
    }
    if (handler) {
        panel->inputHandler = nullptr;
        handler->DetachEdit();
    }
    handler.reset();
    TermModule(client);
    return ok;
}

inline void RunSendFigures(int runs) {
    SendFigures figures;
    for (int run = 0; run < runs; ++run)
        if (!RunSendOnce(5, figures)) return;
    std::vector<double> own;
    for (size_t i = 0; i < figures.sendAll.size(); ++i)
        own.push_back(std::max(0.0, figures.sendAll[i] - figures.standIn[i]));
    const double ownMedian = chatbench::Median(own), alone = chatbench::Median(figures.insertAlone);
    printf("send: own work median %.2f ms (goal < 30) p99 %.2f ms; stand-in %.2f ms; InsertMessageItem alone %.2f ms; "
           "ratio %.2f (goal <= 2.0)\n",
           ownMedian, P99(own), chatbench::Median(figures.standIn), alone, alone > 0 ? ownMedian / alone : 0.0);
    printf("send: %d-row list, %d characters, %d emoji pictures, %d mentions, %d style ranges; medians of %zu sends "
           "in %d runs\n",
           kListRows, kBodyLength, kEmoji, kMentions, kStyleRanges, own.size(), runs);
}

}  // namespace convbench
