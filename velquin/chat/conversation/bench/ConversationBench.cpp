// Prints the conversation view's figures (not a test). Sections by name on
// the command line (none: all).
//
// infopanel, memberrows: the info side panel (InfoPanelBench.h).
//
// send: Enter to the new row at the bottom of a 2,000-row list, against
// inserting the same record alone (ConversationBenchSend.h).
//
// typing: keys into the compose box of a conversation opened in the main
// window, the box holding a 5,000-character draft with 200 style ranges, 30
// mentions and 50 emoji pictures, against the same keys into a bare rich
// edit holding the same text and pictures, in the same run. A key is timed
// from posting its down and up messages until the queue is drained, so
// every handler of the key (the input handler, the box's controller, the
// panel's change handling and its sizing) is inside. Both windows are shown
// and both boxes have the same size, text area and wrapping.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchProfiler.h"
#include "BenchSupport.h"
#include "ConversationBenchSend.h"
#include "InfoPanelBench.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "chat/services/tests/ComposeBoxWindow.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/MainFramePages.h"
#include "registry/PTUIAccessors.h"

namespace {

using chatbench::Median;
using chatbench::NowMs;

constexpr int kDraftLength = 5000;
constexpr int kStyleRanges = 200;
constexpr int kMentions = 30;
constexpr int kPictures = 50;
constexpr int kTypedKeys = 500;
constexpr int kRuns = 5;

void Drain() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

HBITMAP SmallBitmap() {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

// The draft: words with a mention token every 160 characters.
std::wstring DraftText(std::vector<ComposeMention>& mentions) {
    std::wstring text;
    while (static_cast<int>(text.size()) < kDraftLength) {
        if (static_cast<int>(mentions.size()) < kMentions && text.size() >= mentions.size() * 160) {
            const int32_t start = static_cast<int32_t>(text.size());
            text += L"@Dana Kim ";
            mentions.push_back({L"dana.kim@chat.kovrano.test", start, start + 8, 1});
        } else {
            text += L"word ";
        }
    }
    text.resize(kDraftLength);
    return text;
}

// Fills `edit` with the draft; with a handler, its pictures are real emoji
// and it keeps the mentions and styles, else plain bitmaps of their size.
void FillDraft(DuiLib::CRichEditUI* edit, ISessionEditInputHandler* handler) {
    std::vector<ComposeMention> mentions;
    edit->SetText(DraftText(mentions).c_str());
    CEmojiHelper* emoji = GetEmojiHelper();
    HBITMAP bitmap = SmallBitmap();
    for (int i = 0; i < kPictures; ++i) {
        const long at = 40 + i * 97;
        edit->SetSel(at, at);
        IEmojiItem* item = emoji ? emoji->GetEmojiBySetAndId(0, i % 20) : nullptr;
        if (handler && item) handler->InsertEmoji(item);
        else edit->InsertBitmapWithID(bitmap, 2000 + i);
    }
    ::DeleteObject(bitmap);
    if (!handler) return;
    handler->SetMentions(mentions);
    FontStyleMap styles;
    for (int i = 0; i < kStyleRanges; ++i) {
        const int32_t start = i * 25;
        styles[1 + i % 4].push_back({start, start + 8});
    }
    handler->SetFontStyles(styles);
    handler->OnSelectionChanged();
    handler->OnTextChanged();
}

// Per-key milliseconds of `kTypedKeys` keys posted to `window` in the middle
// of `edit`.
std::vector<double> TypeKeys(HWND window, DuiLib::CRichEditUI* edit) {
    edit->SetFocus();
    edit->SetSel(kDraftLength / 2, kDraftLength / 2);
    Drain();
    std::vector<double> perKey;
    perKey.reserve(kTypedKeys);
    for (int i = 0; i < kTypedKeys; ++i) {
        const wchar_t ch = i % 7 == 6 ? L' ' : static_cast<wchar_t>(L'a' + i % 26);
        const SHORT vk = ::VkKeyScanW(ch);
        const double start = NowMs();
        // The loop's TranslateMessage makes the key's one character, as for
        // a real key.
        ::PostMessageW(window, WM_KEYDOWN, LOBYTE(vk), 1);
        ::PostMessageW(window, WM_KEYUP, LOBYTE(vk), 0xC0000001);
        Drain();
        perKey.push_back(NowMs() - start);
    }
    return perKey;
}

double Percentile99(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

// The conversation's panel with a bound compose box: what the panel found
// and bound itself, completed the same way where it has not.
struct ComposeUnderTest {
    CChatMsgPanel* panel = nullptr;
    DuiLib::CRichEditUI* box = nullptr;
    ISessionEditInputHandler* handler = nullptr;
    std::unique_ptr<CSessionEditInputHandler> own;
    ~ComposeUnderTest() {
        if (!own) return;
        panel->GetInputBoxHelper().Detach();
        own->DetachEdit();
        panel->inputHandler = nullptr;
    }
};

bool OpenCompose(const Cmm::CStringT<wchar_t>& sessionId, ComposeUnderTest& out) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    auto* controller = chat ? dynamic_cast<CChatMsgController*>(chat->OpenSession(sessionId, 1)) : nullptr;
    out.panel = controller ? controller->GetMessagePanel() : nullptr;
    if (!out.panel) return false;
    CChatMsgPanel& panel = *out.panel;
    if (!panel.composeBox) panel.composeBox = dynamic_cast<DuiLib::CRichEditUI*>(panel.FindSubControl(L"chat_msg_panel_input"));
    if (!panel.composeBox) return false;
    out.box = panel.composeBox;
    if (!panel.inputHandler) {
        out.own.reset(new CSessionEditInputHandler(&panel.GetInputBoxHelper(), out.box, nullptr));
        out.own->AttachEdit(out.box);
        panel.inputHandler = out.own.get();
        panel.GetInputBoxHelper().Init(sessionId, out.box, out.own.get());
    }
    out.handler = panel.inputHandler;
    return true;
}

void RunTypingFigures() {
    HostEnvironment env(HostSampleData::ShippedFile(L"host-sample.json", 1765400000));
    Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "typing");
    if (!client) return;
    CMainFrameController* frame = GetMainFrameController();
    if (!frame || !frame->OpenMainFrame()) {
        printf("typing: the main window did not open\n");
        TermModule(client);
        return;
    }
    SetMainFrameLayoutMode(1);
    SetMainFrameCurrentPage(MainFramePage::Chat);
    Drain();
    HWND main = frame->GetMainFrameHwnd();
    const Cmm::CStringT<wchar_t> sessionId = HostSampleData::ShippedFile(L"host-sample.json", 0).openChat;
    std::vector<double> panelMedians, panelP99, bareMedians, bareP99;
    {
        ComposeUnderTest compose;
        if (!OpenCompose(sessionId, compose)) {
            printf("typing: the conversation's compose box is missing\n");
            TermModule(client);
            return;
        }
        // Both boxes shown, of the same size, text area and wrapping, so
        // both lay out the same lines and paint.
        ::ShowWindow(main, SW_SHOWNOACTIVATE);
        Drain();
        const RECT pos = compose.box->GetPos();
        composetest::ComposeBoxWindow bare;
        bare.Box().handler->DetachEdit();
        bare.Box().handler.reset();
        bare.Box().edit->SetWordWrap(compose.box->GetWordWrap());
        bare.Box().edit->SetInset(compose.box->GetInset(false), true);
        bare.Box().edit->SetFixedHeight(pos.bottom - pos.top, false);
        ::SetWindowPos(bare.GetHWND(), nullptr, 0, 0, pos.right - pos.left, pos.bottom - pos.top + 20,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(bare.GetHWND(), SW_SHOWNOACTIVATE);
        bare.pm.UpdateLayout();
        for (int run = 0; run < kRuns; ++run) {
            compose.box->SetText(L"");
            FillDraft(compose.box, compose.handler);
            Drain();
            std::vector<double> inPanel;
            {
                // VQ_BENCH_PROFILE=<file> samples the panel's keys only.
                chatbench::BenchProfiler::Scope profiling;
                inPanel = TypeKeys(main, compose.box);
            }
            panelMedians.push_back(Median(inPanel));
            panelP99.push_back(Percentile99(inPanel));
            bare.Box().edit->SetText(L"");
            FillDraft(bare.Box().edit, nullptr);
            const std::vector<double> inBare = TypeKeys(bare.GetHWND(), bare.Box().edit);
            bareMedians.push_back(Median(inBare));
            bareP99.push_back(Percentile99(inBare));
        }
        compose.box->SetText(L"");
    }
    const double panelMs = Median(panelMedians), bareMs = Median(bareMedians);
    printf("typing: %d keys x %d runs into %d characters, %d style ranges, %d mentions, %d emoji pictures\n",
           kTypedKeys, kRuns, kDraftLength, kStyleRanges, kMentions, kPictures);
    printf("typing: panel median %.3f ms p99 %.3f ms; bare edit median %.3f ms p99 %.3f ms; ratio %.2f (goal <= 2.0)\n",
           panelMs, Median(panelP99), bareMs, Median(bareP99), bareMs > 0 ? panelMs / bareMs : 0.0);
    TermModule(client);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (chatbench::WantsSection(argc, argv, L"typing")) RunTypingFigures();
    if (chatbench::WantsSection(argc, argv, L"send")) convbench::RunSendFigures(3);
    if (chatbench::WantsSection(argc, argv, L"infopanel")) convbench::RunInfoPanelFigures();
    if (chatbench::WantsSection(argc, argv, L"memberrows")) convbench::RunMemberRowFigures();
    return 0;
}
