// The all-files page holding 20,000 shared files in its all-files tab: one
// file's share time changing (its row re-placed), and a server page of 40
// files applied (keys placed, rows made and inserted). The controller and
// its panel run in a hidden window: what is measured is the lists' work,
// not painting.
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchProfiler.h"
#include "BenchSupport.h"
#include "UIlib.h"
#include "chat/page/CChatAllFilesController.h"
#include "chat/page/CChatAllFilesPanel.h"
#include "host/HostServiceObjects.h"
#include "ChatListWindow.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

const int kHeld = 20000;
const int kPage = 40;
const int kRepeats = 15;
const int64_t kBaseMs = 1690000000000;
const wchar_t kSession[] = L"group-launch@conference.kovrano.test";
const wchar_t kOwner[] = L"dana.kim@chat.kovrano.test";

WideText FileId(const wchar_t* kind, int i) {
    WideText id;
    id.Format(L"%s-%06d", kind, i);
    return id;
}

void AddSharedFile(HostFileObjectProvider& provider, const WideText& id, int64_t timeMs) {
    provider.AddFile(id, L"C:\\files\\" + id + L".txt");
    provider.SetFileDetails(id, 1, 0, id + L".txt");
    provider.SetFileOwner(id, kOwner, timeMs);
    provider.AddFileShare(id, kSession, timeMs);
}

// The page and its controller in a hidden window; the window's manager
// owns the panel and goes last.
struct Page {
    chatbench::ChatListWindow window{false};
    std::unique_ptr<CChatAllFilesController> files = std::make_unique<CChatAllFilesController>();
    CChatAllFilesPanel* panel =
        static_cast<CChatAllFilesPanel*>(static_cast<DuiLib::CControlUI*>(files->CreateView(&window.pm)));
    Page() {
        window.pm.AttachDialog(panel);
        panel->DoInit();  // as the chat page holding it would
    }
};

}  // namespace

namespace chatbench {

void RunAllFilesFigures(int runs) {
    std::vector<double> moveMedians, pageMedians;
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
        HostEnvironment env(HostSampleData::Shipped(1700000000));
        HostFileObjectProvider& provider = env.App().FileObjects();
        // Held files a minute apart; each later page is older than the
        // files held, as paging back in time brings them.
        for (int i = 0; i < kHeld; ++i) AddSharedFile(provider, FileId(L"held", i), kBaseMs - i * 60000LL);
        for (int i = 0; i < kRepeats * kPage; ++i)
            AddSharedFile(provider, FileId(L"paged", i), kBaseMs - (kHeld + i) * 60000LL);
        Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "files");
        if (!client) return;
        env.Log().SetEnabled(false);
        {
            Page page;
            for (int i = 0; i < kHeld; ++i) page.files->AddFileRow(kOwner, FileId(L"held", i), kAllFilesTab, nullptr);
            std::vector<double> moves, pages;
            for (int r = 0; r < kRepeats; ++r) {
                // One file from the middle is shared again, newest of all.
                const WideText moved = FileId(L"held", kHeld / 2 + r * 7);
                provider.AddFileShare(moved, kSession, kBaseMs + (r + 1) * 1000);
                double start = NowMs();
                {
                    // VQ_BENCH_PROFILE=<file> samples both timed steps.
                    BenchProfiler::Scope profiling;
                    page.files->ReplaceRow(moved, WideText(), kAllFilesTab);
                }
                moves.push_back(NowMs() - start);

                // The server's page: its request is the tab's own (the
                // tab asks from now again for it).
                page.files->ResetLists();
                page.files->FetchTabPage(kAllFilesTab, false);
                HostSharedFileAnswer answer;
                provider.TakeAnswer(page.files->Tab(kAllFilesTab).requestId, answer);
                answer.fileIds.clear();
                for (int i = 0; i < kPage; ++i) answer.fileIds.push_back(FileId(L"paged", r * kPage + i));
                answer.nextBeforeMs = kBaseMs - (kHeld + (r + 1) * kPage) * 60000LL;
                start = NowMs();
                {
                    BenchProfiler::Scope profiling;
                    page.files->OnFetchAnswer(answer, false);
                }
                pages.push_back(NowMs() - start);
            }
            rows = page.panel->GetFileRowCount(kAllFilesTab);
            moveMedians.push_back(Median(moves));
            pageMedians.push_back(Median(pages));
        }
        TermModule(client);
    }
    const double move = Median(moveMedians), page = Median(pageMedians);
    printf("files: all files holding %d shared files (%d rows at the end): one share-time change re-placed "
           "%.2f ms, a page of %d applied %.2f ms, together %.2f ms (medians of %d runs of %d; goal: at most "
           "20 ms)\n",
           kHeld, rows, move, kPage, page, move + page, runs, kRepeats);
}

}  // namespace chatbench
