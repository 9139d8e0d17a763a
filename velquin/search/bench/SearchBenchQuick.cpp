// The quick search's figures (section "quick" of the search figures
// program): with 50,000 contacts and 5,000 groups in the host stand-in, the
// local answer (notification 184) to the popup's rows built, placed and
// painted, and a 500-id directory answer merged and rebuilt; each against
// building and painting the same ten rows of layouts 381 and 382 in a bare
// list, in the same run.
#include <windows.h>

#include <memory>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "UIlib.h"
#include "chat/services/bench/BenchProfiler.h"
#include "chat/services/bench/BenchSupport.h"
#include "chat/services/bench/ChatListWindow.h"
#include "host/HostEnvironment.h"
#include "host/HostMessenger.h"
#include "list/CListUIEx.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "mainframe/main/MainFramePages.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchWindowController.h"
#include "search/quick/CSearchFunctionItem.h"
#include "search/quick/CSearchSessionItem.h"
#include "search/quick/CSearchWindow.h"
#include "search/quick/CSearchWindowModal.h"

void RunQuickSearchFigures(int runs);

namespace {

using QuickText = Cmm::CStringT<wchar_t>;

const int kQuickContacts = 50000;
const int kQuickGroups = 5000;
const int kQuickDirectory = 500;
const int kBareRows = 10;
const int kQuickRepeats = 5;
const wchar_t kQuickWord[] = L"ben";

// The stand-in grown to the figures' size: every tenth contact and group
// and the whole directory answer match the word.
void GrowQuickSample(HostSampleData& data) {
    data.contacts.reserve(data.contacts.size() + kQuickContacts);
    for (int i = 0; i < kQuickContacts; ++i) {
        ns_qumo_messager::qBuddyInfo contact;
        contact.jid.Format(L"mate%05d@chat.kovrano.test", i);
        contact.name.Format(i % 10 ? L"Mate %05d" : L"Benedict %05d", i);
        contact.email.Format(L"mate%05d@kovrano.test", i);
        contact.presence = i % 5;
        data.contacts.push_back(contact);
    }
    for (int i = 0; i < kQuickGroups; ++i) {
        ns_qumo_messager::qGroupInfo group;
        group.id.Format(L"team%04d@conference.kovrano.test", i);
        group.name.Format(i % 10 ? L"Team %04d" : L"Bench team %04d", i);
        for (int m = 0; m < 5; ++m) {
            QuickText member;
            member.Format(L"mate%05d@chat.kovrano.test", (i * 7 + m) % kQuickContacts);
            group.members.push_back(member);
        }
        data.groups.push_back(group);
    }
    data.directory.clear();
    for (int i = 0; i < kQuickDirectory; ++i) {
        HostSampleData::DirectoryContact contact;
        contact.id.Format(L"bendir%03d@dir.kovrano.test", i);
        contact.firstName = L"Benji";
        contact.lastName.Format(L"Dir%03d", i);
        data.directory.push_back(contact);
    }
}

// The module signed in, its main window open, the popup shown for the word
// once; its timers held.
struct QuickPopup {
    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env{HostSampleData::Shipped(1766000000)};
    Cmm::ICmmMessageQueueClient* client = nullptr;
    CSearchWindowController* controller = nullptr;
    CSearchWindow* popup = nullptr;

    QuickPopup() {
        GrowQuickSample(env.App().EditData());
        client = chatbench::StartSignedInModule(env, "quick");
        if (!client) return;
        env.Log().SetEnabled(false);
        CMainFrameController* frame = GetMainFrameController();
        frame->OpenMainFrame();
        chatbench::DrainMessages();
        controller = GetSearchWindowController();
        if (!controller) return;
        frame->OnSearchBoxTextChanged(kQuickWord);
        popup = controller->GetPopup();
        if (!popup) return;
        // As the popup does when it shows for the text: the local search.
        popup->PrepareForText(kQuickWord);
        for (int i = 0; i < 20; ++i) {
            timers.Advance(100, 10);
            chatbench::DrainMessages();
        }
        popup = controller->GetPopup();
    }
    ~QuickPopup() {
        if (client) TermModule(client);
    }
    bool Ready() const { return popup && popup->GetHWND() && popup->GetList(); }
    // Lays the popup out and paints it, as its next WM_PAINT would.
    void PlaceAndPaint() {
        DuiLib::CPaintManagerUI* pm = popup->GetPaintManager();
        if (!pm) return;
        pm->UpdateLayout();
        chatbench::PaintClientOnce(popup->GetHWND(), pm);
    }
    double LocalAnswer() {
        const QuickText id = controller->GetLocalRequestId();
        const double start = chatbench::NowMs();
        SendRecord<NotifyCode::SearchRequestAnswered>(id);
        PlaceAndPaint();
        return chatbench::NowMs() - start;
    }
    // A directory answer of 500 new ids: the rows merged and rebuilt.
    double DirectoryAnswer() {
        // The local answer before emptied the found ids and asked the
        // directory again: its 500 ids are all new.
        const SessionNoticeRecord record{L"", L"", kQuickWord, L""};
        const double start = chatbench::NowMs();
        SendRecord<NotifyCode::DirectoryResults>(record, 0);
        PlaceAndPaint();
        return chatbench::NowMs() - start;
    }
};

// The popup's first ten rows of layouts 381 and 382 made again, with the
// same names, keys and texts, in a bare list of the popup's size, laid out
// and painted.
double BareTenRows(CSearchWindow* popup) {
    RECT size = {};
    ::GetClientRect(popup->GetHWND(), &size);
    chatbench::ChatListWindow window(false, std::max(1, static_cast<int>(size.right)),
                                     std::max(1, static_cast<int>(size.bottom)));
    auto* list = new CListUIEx;
    window.pm.AttachDialog(list);
    window.pm.UpdateLayout();
    CListUIEx* source = popup->GetList();
    const double start = chatbench::NowMs();
    int made = 0;
    for (int i = 0; source && i < source->GetCount() && made < kBareRows; ++i) {
        DuiLib::CControlUI* row = source->GetItemAt(i);
        if (auto* session = dynamic_cast<CSearchSessionItem*>(row)) {
            auto* copy = new CSearchSessionItem(&window.pm, nullptr, nullptr);
            list->Add(copy);
            copy->SetRowName(session->GetRowName());
            copy->SetKey(session->GetKey());
            copy->SetMemberCount(session->GetMemberCount());
            ++made;
        } else if (auto* function = dynamic_cast<CSearchFunctionItem*>(row)) {
            auto* copy = new CSearchFunctionItem(&window.pm, nullptr);
            list->Add(copy);
            copy->SetKind(function->GetKind());
            copy->SetSearchText(function->GetSearchText(), function->GetLabelText());
            ++made;
        }
    }
    window.pm.UpdateLayout();
    chatbench::PaintClientOnce(window.GetHWND(), &window.pm);
    return chatbench::NowMs() - start;
}

}  // namespace

void RunQuickSearchFigures(int runs) {
    std::vector<double> local, directory, bare, localRatio, directoryRatio;
    for (int run = 0; run < runs; ++run) {
        QuickPopup quick;
        if (!quick.Ready()) {
            printf("quick: the popup did not open\n");
            return;
        }
        std::vector<double> l, d, b;
        // VQ_BENCH_PROFILE=<file> samples the directory answers; with
        // VQ_BENCH_PROFILE_LOCAL set, the local answers instead.
        const bool profileLocal = _wgetenv(L"VQ_BENCH_PROFILE_LOCAL") != nullptr;
        for (int i = 0; i < kQuickRepeats; ++i) {
            {
                std::unique_ptr<chatbench::BenchProfiler::Scope> profiling;
                if (profileLocal) profiling.reset(new chatbench::BenchProfiler::Scope);
                l.push_back(quick.LocalAnswer());
            }
            const int localRows = quick.popup->GetList()->GetCount();
            const size_t localIds = quick.controller->GetModel()->GetResultCount();
            {
                std::unique_ptr<chatbench::BenchProfiler::Scope> profiling;
                if (!profileLocal) profiling.reset(new chatbench::BenchProfiler::Scope);
                d.push_back(quick.DirectoryAnswer());
            }
            b.push_back(BareTenRows(quick.popup));
            if (run == 0 && i == 0)
                printf("quick: %d rows for %zu ids after the local answer, %d rows for %zu ids after the directory's\n",
                       localRows, localIds, quick.popup->GetList()->GetCount(),
                       quick.controller->GetModel()->GetResultCount());
        }
        local.push_back(chatbench::Median(l));
        directory.push_back(chatbench::Median(d));
        bare.push_back(chatbench::Median(b));
        localRatio.push_back(local.back() / bare.back());
        directoryRatio.push_back(directory.back() / bare.back());
    }
    printf("quick: quick search over %d contacts and %d groups, medians of %d runs\n", kQuickContacts, kQuickGroups,
           runs);
    printf("  local answer to the popup's rows painted  %8.2f ms  (goal under 16)\n", chatbench::Median(local));
    printf("  directory answer of %d ids merged         %8.2f ms  (goal under 16)\n", kQuickDirectory,
           chatbench::Median(directory));
    printf("  ten bare rows of layouts 381 and 382      %8.2f ms\n", chatbench::Median(bare));
    printf("  local answer against the bare rows        %8.2f    (goal at most 2)\n", chatbench::Median(localRatio));
    printf("  directory answer against the bare rows    %8.2f    (goal at most 2)\n",
           chatbench::Median(directoryRatio));
}
