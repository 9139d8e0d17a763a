// The typeahead picker's figures: over 50,000 contacts, from the select
// box's search timer (999) to the popup request handed to the window
// container, beside the search manager's bare local search for the same
// text in the same run.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../tests/ToolkitTestSupport.h"
#include "BenchFigures.h"
#include "BenchModule.h"
#include "Cmm/IHVUIProvider.h"
#include "controls/CBuddyOrGroupSelectHandler.h"
#include "controls/CBuddySelectBoxUI.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "managers/IPTUISearchManager.h"
#include "registry/PTUIAccessors.h"

namespace {

using vqtest::Median;
using vqtest::NowMs;
using W = Cmm::CStringT<wchar_t>;

// Names from syllables: "Benlo Marsen 123" and so on.
std::wstring Syllables(int n, int count) {
    static const wchar_t* const kParts[] = {L"ben", L"mar", L"lo", L"sen", L"ka", L"ri", L"to", L"vel",
                                            L"an", L"dor", L"is", L"ul", L"pe", L"ga", L"nu", L"ho"};
    std::wstring name;
    for (int i = 0; i < count; ++i, n /= 16) name += kParts[n % 16];
    name[0] = static_cast<wchar_t>(towupper(name[0]));
    return name;
}

void Fill(HostSampleData& data) {
    data.contacts.clear();
    data.groups.clear();
    data.directory.clear();
    for (int i = 0; i < 50000; ++i) {
        ns_qumo_messager::qBuddyInfo b;
        b.jid = (L"contact" + std::to_wstring(i) + L"@chat.bench").c_str();
        b.name = (Syllables(i, 2) + L" " + Syllables(i / 7 + 3, 3) + L" " + std::to_wstring(i)).c_str();
        b.email = b.jid;
        b.restricted = 1;
        data.contacts.push_back(b);
    }
}

DuiLib::CControlUI* Factory(const wchar_t* name) {
    if (wcscmp(name, L"BuddySelectBox") == 0) return new CBuddySelectBoxUI();
    return nullptr;
}

}  // namespace

void TypeaheadFigures() {
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = StartModuleForFigures(env, &Fill);
    if (!client) return;
    {
        tktest::DuiHost host(L"<Window size=\"320,200\"><VerticalLayout><BuddySelectBox name=\"box\" height=\"30\"/>"
                             L"<Control/></VerticalLayout></Window>",
                             &Factory, 320, 200);
        auto* box = static_cast<CBuddySelectBoxUI*>(host.Find(L"box"));
        IPTUISearchManager* search = GetSearchUIManager();
        CBuddyOrGroupSelectHandler picker(&host.pm, &host);
        picker.Attach(box);
        if (!box || !search) {
            std::printf("picker did not start\n");
        } else {
            box->GetInput()->SetFocus();
            for (const wchar_t* text : {L"ben", L"mar", L"kat"}) {
                std::vector<double> alone, picked;
                size_t found = 0;
                for (int run = 0; run < 11; ++run) {
                    box->GetInput()->SetText(text);
                    double start = NowMs();
                    std::vector<W> ids;
                    search->SearchLocal(text, SearchScopeRecord(), ids);
                    alone.push_back(NowMs() - start);
                    found = ids.size();
                    start = NowMs();
                    // The box reports its timer; the picker searches and asks the container for the popup.
                    host.pm.SendNotify(box, DUI_MSGTYPE_TIMER, CBuddyOrGroupSelectHandler::kSearchTimer, 0);
                    picked.push_back(NowMs() - start);
                }
                const double a = Median(alone), p = Median(picked);
                std::printf("typeahead, 50,000 contacts, text \"%ls\" (%zu found, %zu offered):\n", text, found,
                            picker.GetResults().size());
                std::printf("  search manager SearchLocal alone %8.2f ms\n", a);
                std::printf("  timer 999 to the popup request   %8.2f ms   (%.2fx; goals under 30 ms and at most 1.5x)\n",
                            p, p / a);
            }
        }
        picker.Attach(nullptr);
    }
    TermModule(client);
}
