// The emoji picker over a 3,500-emoji set: the first opening for a window
// (its content and the categories built, the visible pictures loaded, the
// first paint) against building as many cells of layout 533 in a bare
// CEditStyleLayoutUI and painting them; a later opening; a search keystroke
// to the painted results.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchProfiler.h"
#include "BenchSupport.h"
#include "CEditStyleLayoutUI.h"
#include "Cmm/CmmFileName.h"
#include "EmojiPackageFixture.h"
#include "ToolkitTestSupport.h"
#include "chat/popups/CEmojiGifImageUI.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/popups/emoji/CUnicodeEmojiCategoryContainerUI.h"
#include "chat/popups/emoji/CUnicodeEmojiItemUI.h"
#include "chat/popups/emoji/CUnicodeEmojiPanelUI.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CEmojiHelper.h"
#include "container/CHVWndContainer.h"
#include "list/CListUIEx.h"

using namespace chatbench;
using Text = Cmm::CStringT<wchar_t>;

namespace {

const int kEmojiCount = 3500;
const int kRuns = 7;
const char* const kCategories[] = {"people", "nature", "activity", "travel", "symbols", "flags"};
const char* const kWords[] = {"smile", "heart", "cat",  "dog",  "star",  "moon",  "sun",   "tree", "cake", "ball",
                              "car",   "bell",  "book", "fish", "leaf",  "rain",  "snow",  "fire", "gift", "key"};

std::vector<EmojiListRow> BenchRows() {
    std::vector<EmojiListRow> rows;
    for (int i = 0; i < kEmojiCount; ++i) {
        char code[16];
        snprintf(code, sizeof(code), "%x", 0x100000 + i);
        EmojiListRow row;
        row.output = code;
        row.base = code;
        row.shortName = std::string(":") + kWords[i % 20] + "_" + std::to_string(i) + ":";
        row.category = kCategories[i * 6 / kEmojiCount];
        row.order = static_cast<unsigned>(i + 1);
        rows.push_back(row);
    }
    return rows;
}

bool WritePackage(const std::wstring& folder, const std::vector<EmojiListRow>& rows) {
    if (!WriteFileBytes(folder + L"emoji.json", EmojiJsonText(rows))) return false;
    if (!WriteFileBytes(folder + L"emoji-categories.json", EmojiCategoriesText())) return false;
    CreateDirectoryW((folder + L"Emojis").c_str(), nullptr);
    const std::string png = SmallPng(7, 32);
    for (const EmojiListRow& row : rows) {
        const std::wstring name(row.base.begin(), row.base.end());
        if (!WriteFileBytes(folder + L"Emojis\\" + name + L".png", png)) return false;
    }
    return true;
}

void RemovePackage(const std::wstring& folder, const std::vector<EmojiListRow>& rows) {
    for (const EmojiListRow& row : rows) {
        const std::wstring name(row.base.begin(), row.base.end());
        DeleteFileW((folder + L"Emojis\\" + name + L".png").c_str());
    }
    RemoveDirectoryW((folder + L"Emojis").c_str());
    for (const wchar_t* name : {L"emoji.json", L"emoji-categories.json", L"client.config"})
        DeleteFileW((folder + name).c_str());
}

// VQ_BENCH_PROFILE_PART names the figure the profiler samples: "first",
// "later" (the default) or "search".
bool Profiled(const char* part) {
    const char* wanted = getenv("VQ_BENCH_PROFILE_PART");
    return strcmp(wanted && *wanted ? wanted : "later", part) == 0;
}

std::unique_ptr<BenchProfiler::Scope> ProfileIf(const char* part) {
    return Profiled(part) ? std::make_unique<BenchProfiler::Scope>() : nullptr;
}

void Pump(const std::function<bool()>& done) {
    const DWORD end = GetTickCount() + 30000;
    while (!done() && static_cast<int>(end - GetTickCount()) > 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        DrainMessages();
    }
}

class SilentSink : public IEmojiSelectWndSink {
public:
    void OnEmojiSelected(IEmojiItem*) override {}
    void OnEmojiPickerClosed() override {}
    void GetSessionId(Text& out) override { out = L"ben.ortiz@chat.kovrano.test"; }
    void GetTargetThreadId(Text& out) override { out.Empty(); }
    void OnBackToReactions() override {}
    void OnEmojiPickerShown() override {}
};

// What the bare build's cells need of a builder callback.
class PictureCallback : public DuiLib::IDialogBuilderCallback {
public:
    DuiLib::CControlUI* CreateControl(LPCTSTR name) override {
        return name && wcscmp(name, L"EmojiGifImage") == 0 ? new CEmojiGifImageUI() : nullptr;
    }
};

// Paints the picker's window now, as its next WM_PAINT would.
void PaintPicker(CEmojiSelectWnd& picker) {
    ::RedrawWindow(picker.GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

double BareCells(int count) {
    tktest::DuiHost host(L"<Window><VerticalLayout name=\"root\"/></Window>", nullptr, 290, 360);
    auto* root = dynamic_cast<DuiLib::CContainerUI*>(host.Find(L"root"));
    PictureCallback callback;
    const double start = NowMs();
    auto* grid = new CUnicodeEmojiCategoryContainerUI();
    root->Add(grid);
    for (int i = 0; i < count; ++i) {
        auto* cell = new DuiLib::CContainerUI();
        cell->SetFixedWidth(32);
        cell->SetFixedHeight(32);
        DuiLib::CDialogBuilder builder;
        builder.Create(static_cast<UINT_PTR>(533), L"xml", &callback, &host.pm, cell);
        grid->Add(cell);
    }
    ::RedrawWindow(host.GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return NowMs() - start;
}

}  // namespace

int wmain() {
    HostEnvironment env(HostSampleData::Shipped(1700000000));
    Cmm::CFileName documents;
    documents.GetSpecialDirectory(5, true);
    const std::wstring folder = documents.c_str();
    const std::vector<EmojiListRow> rows = BenchRows();
    if (!WritePackage(folder, rows)) {
        printf("picker: the emoji package could not be written\n");
        return 1;
    }
    Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "picker");
    CEmojiHelper* helper = client && GetChatUIManagerImpl() ? GetChatUIManagerImpl()->emojiHelper : nullptr;
    if (!helper) return 1;
    Pump([&] { return helper->IsEmojiSetLoaded() != 0; });
    const size_t loaded = helper->GetUnicodeSet().emojiByText.size();
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    SilentSink sink;

    std::vector<double> first, bare, ratio, later, keystroke;
    size_t cells = 0, pictures = 0;
    for (int run = 0; run < kRuns; ++run) {
        // A window the picker has not served yet: its window is made again.
        tktest::DuiHost owner(L"<Window><VerticalLayout><Button name=\"emoji\" width=\"30\" height=\"30\" "
                              L"padding=\"20,400,0,0\"/></VerticalLayout></Window>",
                              nullptr, 420, 520);
        RECT anchor = owner.Find(L"emoji")->GetPos();
        ::MapWindowPoints(owner.GetHWND(), nullptr, reinterpret_cast<POINT*>(&anchor), 2);
        DrainMessages();
        double start = NowMs();
        auto firstScope = ProfileIf("first");
        container.ShowEmojiSelectWnd(&owner.pm, &sink, anchor, 0, 0, 1);
        CEmojiSelectWnd* picker = container.GetEmojiPicker();
        PaintPicker(*picker);
        const double f = NowMs() - start;
        firstScope.reset();
        CUnicodeEmojiPanelUI* panel = picker->GetUnicodePanel();
        if (run == 0 && panel) {
            for (int i = 1; i < panel->GetMainList()->GetCount(); i += 2) {
                auto* grid = dynamic_cast<DuiLib::CContainerUI*>(panel->GetMainList()->GetItemAt(i));
                for (int j = 0; grid && j < grid->GetCount(); ++j) {
                    ++cells;
                    pictures += static_cast<CUnicodeEmojiItemUI*>(grid->GetItemAt(j))->IsPictureLoaded();
                }
            }
        }
        const double b = BareCells(static_cast<int>(cells ? cells : kEmojiCount));
        first.push_back(f);
        bare.push_back(b);
        ratio.push_back(f / b);
        // A later opening of the same window.
        picker->Hide();
        DrainMessages();
        start = NowMs();
        {
            auto profiled = ProfileIf("later");
            container.ShowEmojiSelectWnd(&owner.pm, &sink, anchor, 0, 0, 1);
            PaintPicker(*picker);
        }
        later.push_back(NowMs() - start);
        // Typing a search, one keystroke at a time, each to its painted results.
        std::wstring typed;
        for (wchar_t c : std::wstring(L"cat_12")) {
            typed += c;
            start = NowMs();
            auto profiled = ProfileIf("search");
            panel->SearchEmoji(Text(typed.c_str()));
            PaintPicker(*picker);
            keystroke.push_back(NowMs() - start);
        }
        picker->Hide();
        DrainMessages();
    }
    TermModule(client);
    RemovePackage(folder, rows);

    printf("emoji picker: %zu emoji loaded, %zu cells, %zu pictures loaded at the first paint; median of %d runs\n",
           loaded, cells, pictures, kRuns);
    printf("  first open to first paint      %8.1f ms  (goal under 150)\n", Median(first));
    printf("  bare cells of layout 533       %8.1f ms\n", Median(bare));
    printf("  first open against bare cells  %8.2fx    (goal at most 1.5)\n", Median(ratio));
    printf("  later open to paint            %8.2f ms  (goal under 16)\n", Median(later));
    printf("  search keystroke to paint      %8.2f ms  (goal under 16; %zu keystrokes)\n", Median(keystroke),
           keystroke.size());
    return 0;
}
