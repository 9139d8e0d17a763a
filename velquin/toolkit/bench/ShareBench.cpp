// The share window's figures: over 20,000 contacts and 2,000 groups, from
// the typing pause's timer firing to at most 101 result rows laid out,
// beside the search manager's own contact search for the same text in the
// same run.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "BenchModule.h"
#include "Cmm/IHVUIProvider.h"
#include "container/CHVWndContainer.h"
#include "controls/CBuddySelectBoxUI.h"
#include "chat/services/ChatMessageItem.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "managers/IPTUISearchManager.h"
#include "registry/PTUIAccessors.h"
#include "windows/CShareFileWnd.h"

namespace {

using vqtest::Median;
using vqtest::NowMs;
using W = Cmm::CStringT<wchar_t>;

const wchar_t* const kFirst[] = {L"Ann", L"Bert", L"Carla", L"Dan", L"Eva", L"Frank", L"Greta", L"Hans",
                                 L"Ines", L"Jan", L"Karin", L"Lars", L"Mona", L"Nils", L"Olga", L"Paul"};
const wchar_t* const kLast[] = {L"Berg", L"Lind", L"Strand", L"Holm", L"Dahl", L"Nord", L"Sand", L"Wik"};

void Fill(HostSampleData& data) {
    data.contacts.clear();
    data.groups.clear();
    data.directory.clear();
    for (int i = 0; i < 20000; ++i) {
        ns_qumo_messager::qBuddyInfo b;
        b.jid = (L"user" + std::to_wstring(i) + L"@chat.bench").c_str();
        b.name = (std::wstring(kFirst[i % 16]) + L" " + kLast[(i / 16) % 8] + L" " + std::to_wstring(i)).c_str();
        b.email = b.jid;
        b.restricted = 1;
        data.contacts.push_back(b);
    }
    for (int i = 0; i < 2000; ++i) {
        ns_qumo_messager::qGroupInfo g;
        g.id = (L"group" + std::to_wstring(i)).c_str();
        g.name = (std::wstring(kLast[i % 8]) + L" team " + std::to_wstring(i)).c_str();
        g.members = {L"user1@chat.bench", L"user2@chat.bench"};
        data.groups.push_back(g);
    }
}

}  // namespace

void ShareWindowFigures() {
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = StartModuleForFigures(env, &Fill);
    if (!client) return;
    ChatMessageItem message;
    message.sessionId = L"user1@chat.bench";
    message.senderJid = L"user1@chat.bench";
    message.body = L"The plan for Friday";
    CHVWndContainer::GetInstance().ShowShareFileWindowForMessage(nullptr, message);
    auto* window = dynamic_cast<CShareFileWnd*>(DuiLib::CWindowWnd::FromHandle(::FindWindowW(L"QPShareFileWndClass", nullptr)));
    IPTUISearchManager* search = GetSearchUIManager();
    if (!window || !search || !window->TargetBox()) {
        std::printf("share window did not open\n");
        TermModule(client);
        return;
    }
    DuiLib::CPaintManagerUI* pm = window->GetPaintManager();
    for (const wchar_t* text : {L"an", L"berg"}) {
        std::vector<double> alone, shown;
        double cold = 0;
        size_t found = 0;
        for (int run = 0; run < 9; ++run) {
            window->TargetBox()->GetInput()->SetText(text);
            double start = NowMs();
            std::vector<W> ids;
            search->SearchContacts(text, ids, 0, 0);
            alone.push_back(NowMs() - start);
            found = ids.size();
            start = NowMs();
            ::SendMessageW(window->GetHWND(), WM_TIMER, CShareFileWnd::kSearchTimer, 0);
            pm->UpdateLayout();
            const double ms = NowMs() - start;
            if (run == 0) cold = ms;
            else shown.push_back(ms);
        }
        const double a = Median(alone), s = Median(shown);
        std::printf("share window, 20,000 contacts and 2,000 groups, text \"%ls\" (%zu found, %d rows):\n", text, found,
                    window->RowsUsed());
        std::printf("  FindTargets alone          %8.2f ms\n", a);
        std::printf("  timer 1000 to rows laid out %7.2f ms   (%.2fx; goals under 30 ms and at most 1.5x;"
                    " first run, rows made: %.2f ms)\n",
                    s, s / a, cold);
    }
    TermModule(client);
}
