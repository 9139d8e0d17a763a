#pragma once
// The send figures: Enter in a conversation whose list holds 2,000 rows, for
// a 2,000-character message with 20 emoji pictures, 10 mentions and 40 style
// ranges, until its row stands laid out at the bottom. The stand-in
// messenger's own send is timed apart (the stored message sent again straight
// to the session service) and taken off; the row alone (InsertMessageItem of
// the stored record under a new id, laid out too) is timed in the same run.
// Both start from a drained message queue: the list's first insert after a
// layout costs the most. Beside them, the text engine's own cost: a bare rich
// edit given the row's content (text, pictures, styles, mention formats) at
// the row's text width and measured once. VQ_BENCH_PROFILE=<file> samples
// the sends.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchProfiler.h"
#include "BenchSupport.h"
#include "Cmm/CmmTime.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "host/HostSampleData.h"
#include "list/CListUIEx.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/MainFramePages.h"
#include "registry/PTUIAccessors.h"
#include "richedit/CTextLinkUIRichEdit.h"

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
    std::vector<double> sendAll, standIn, insertAlone, floor, bulkFloor;
    // The last sent row's body as laid out: text width, edit height, lines.
    int bodyWidth = 0, bodyHeight = 0, bodyLines = 0;
};

// The list laid out now, as the next paint would, so the new row stands in
// place at the bottom.
inline void LayOutList(CChatMsgPanel* panel) {
    panel->GetMessageList()->NeedUpdate();
    if (DuiLib::CPaintManagerUI* manager = panel->GetManager()) manager->UpdateLayout();
}

// The text engine's cost for what `shown` (a laid-out row's body) holds: a
// bare rich edit of the same font at the same text width is given the text,
// the pictures where `shown` has them, kStyleRanges bold and italic ranges
// and kMentions mention formats, change by change, then measured once. With
// `bulk` the changes are one fill at the unwrapped width (as the rows fill).
inline double MeasureFloor(DuiLib::CPaintManagerUI* manager, DuiLib::CRichEditUI* shown, bool bulk) {
    const RECT textRect = shown->GetTextRect();
    const int width = textRect.right - textRect.left;
    const std::wstring chars = shown->GetTextRange(0, shown->GetTextLength()).GetData();
    const std::vector<std::pair<LONG, DWORD>> objects = shown->GetObjectIds();
    std::wstring plain;
    for (size_t i = 0, next = 0; i < chars.size(); ++i) {
        if (next < objects.size() && objects[next].first == static_cast<LONG>(i)) {
            ++next;
            continue;
        }
        plain += chars[i];
    }
    HDC screen = ::GetDC(nullptr);
    HBITMAP picture = ::CreateCompatibleBitmap(screen, 20, 23);
    ::ReleaseDC(nullptr, screen);
    DuiLib::CRichEditUI bare;
    bare.SetManager(manager, nullptr, false);
    bare.SetInternVisible(false);
    bare.SetFont(shown->GetFont());
    bare.SetMultiLine(true);
    bare.SetWordWrap(true);
    bare.SetReadOnly(true);
    bare.SetPos(shown->GetPos(), false);
    const double start = chatbench::NowMs();
    if (bulk) bare.BeginFill(9999);
    bare.SetText(plain.c_str());
    for (const auto& [position, id] : objects) {
        bare.SetSel(position, position);
        bare.InsertBitmapWithID(picture, id);
    }
    for (int r = 0; r < kStyleRanges; ++r) {
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        format.dwMask = format.dwEffects = r % 2 ? CFM_ITALIC : CFM_BOLD;
        bare.SetSel(r * 50 + 12, r * 50 + 21);
        bare.SetSelectionCharFormat(format);
    }
    for (int m = 0; m < kMentions; ++m) {
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        format.dwMask = CFM_COLOR | CFM_LINK | CFM_BOLD;
        format.dwEffects = CFE_LINK | CFE_BOLD;
        format.crTextColor = RGB(0x0C, 0x63, 0xCE);
        bare.SetSel(5 + m * 180, 10 + m * 180);
        bare.SetSelectionCharFormat(format);
    }
    bare.SetSel(-1, -1);
    if (bulk) bare.EndFill();
    bare.GetFitContentSize(width);
    const double cost = chatbench::NowMs() - start;
    ::DeleteObject(picture);
    return cost;
}

// One run of the module: a list of 2,000 rows, then `sends` sends.
inline bool RunSendOnce(int sends, SendFigures& figures) {
    HostEnvironment env(HostSampleData::ShippedFile(L"host-sample.json", Cmm::Time::Now().ToTimeT()));
    Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "send");
    if (!client) return false;
    env.Log().SetEnabled(false);
    GetMainFrameController()->OpenMainFrame();
    SetMainFrameLayoutMode(1);
    SetMainFrameCurrentPage(MainFramePage::Chat);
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
        double start = chatbench::NowMs();
        {
            chatbench::BenchProfiler::Scope profiling;
            panel->SendComposedMessage();
            LayOutList(panel);
        }
        figures.sendAll.push_back(chatbench::NowMs() - start);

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
        // The sent row is found by its message, not by the count of rows:
        // the first send also brings the conversation's message that was
        // still being sent into the list.
        auto* row = dynamic_cast<CTextMsgItemUI*>(
            static_cast<DuiLib::CControlUI*>(panel->FindMessageItem(nullptr, sent->GetMessageId())));
        if (!row) {
            printf("send: the sent row was not placed\n");
            ok = false;
            break;
        }
        DuiLib::CRichEditUI* body = row->GetBodyLinkEdit();
        if (!body) {
            printf("send: the sent row holds no body edit\n");
            ok = false;
            break;
        }
        const RECT bodyText = body->GetTextRect();
        figures.bodyWidth = bodyText.right - bodyText.left;
        figures.bodyHeight = body->GetPos().bottom - body->GetPos().top;
        figures.bodyLines = body->GetLineCount();
        PumpAll();
        figures.floor.push_back(MeasureFloor(panel->GetManager(), body, false));
        figures.bulkFloor.push_back(MeasureFloor(panel->GetManager(), body, true));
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
        LayOutList(panel);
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
    printf("send: text engine floor (bare rich edit, the row's content at its width, measured once) median %.2f ms; "
           "filled in bulk %.2f ms\n",
           chatbench::Median(figures.floor), chatbench::Median(figures.bulkFloor));
    printf("send: the row's body: text width %d px, edit height %d px, %d lines\n", figures.bodyWidth,
           figures.bodyHeight, figures.bodyLines);
    printf("send: %d-row list, %d characters, %d emoji pictures, %d mentions, %d style ranges; medians of %zu sends "
           "in %d runs\n",
           kListRows, kBodyLength, kEmoji, kMentions, kStyleRanges, own.size(), runs);
}

}  // namespace convbench
