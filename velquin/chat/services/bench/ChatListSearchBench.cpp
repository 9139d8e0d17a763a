// One keystroke in the chat list's search box with 10,000 conversations and
// contacts at the host: from the debounce timer's expiry (the local search
// starts) to the rebuilt result rows, the host's own answer included.
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "ChatListWindow.h"
#include "UIlib.h"
#include "chat/page/CChatListPanel.h"
#include "host/HostServices.h"
#include "list/CListUIEx.h"
#include "managers/IPTUISearchManager.h"
#include "registry/PTUIAccessors.h"

namespace {

const int kConversations = 10000;
const int kKeystrokes = 21;

using WideText = Cmm::CStringT<wchar_t>;

void AddContacts(HostMessenger& messenger, int count) {
    for (int i = 0; i < count; ++i) {
        ns_qumo_messager::qBuddyInfo contact;
        contact.jid.Format(L"conversation%05d@chat.kovrano.test", i);
        contact.name.Format(L"Contact %05d", i);
        messenger.Data().contacts.push_back(contact);
    }
}

// The host's answer to the local search the panel started, kept under its
// request id and handed on as the list controller does on notification 184.
void AnswerLocalSearch(HostEnvironment& env, CChatListPanel& panel, double& hostMs) {
    const double start = chatbench::NowMs();
    IHVSearchService* search = env.App().GetSearchService();
    const WideText request = panel.GetSearchRequestId();
    std::vector<WideText> ids;
    tagHVSearchResult result;
    for (int i = 0, n = search->GetResultCount(request); i < n; ++i)
        if (search->GetResultAt(request, i, result)) ids.push_back(result.jid);
    GetSearchUIManager()->StoreSearchResult(request, ids);
    hostMs += chatbench::NowMs() - start;
    panel.ApplySearchText();
}

}  // namespace

namespace chatbench {

void RunSearchFigures(int runs) {
    std::vector<double> medians, hostMedians;
    int shown = 0;
    for (int run = 0; run < runs; ++run) {
        HostEnvironment env(HostSampleData::Shipped(1700000000));
        HostMessenger& messenger = env.App().Messenger();
        AddUnreadConversations(messenger, kConversations);
        AddContacts(messenger, kConversations);
        Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "search");
        if (!client) return;
        env.Log().SetEnabled(false);
        {
            chatbench::ChatListWindow window(false);
            auto* panel = new CChatListPanel(&window.pm, nullptr);
            window.pm.AttachDialog(panel);
            panel->InitControls();
            RECT rc = {0, 0, 280, 600};
            panel->SetPos(rc);
            auto* box = static_cast<DuiLib::CRichEditUI*>(panel->FindSubControl(L"edit_chat_list_searchbox"));
            std::vector<double> keystrokes, hostParts;
            // Each keystroke types the next digit: "contact 0", "contact 00", ...
            const wchar_t* texts[] = {L"contact 0", L"contact 00", L"contact 001", L"contact 0012", L"contact 001"};
            for (int k = 0; k < kKeystrokes; ++k) {
                const WideText text = texts[k % 5];
                box->SetText(text.c_str());
                const double start = NowMs();
                panel->RunSearch();  // the host searches as it takes the request
                double hostMs = NowMs() - start;
                AnswerLocalSearch(env, *panel, hostMs);
                keystrokes.push_back(NowMs() - start);
                hostParts.push_back(hostMs);
            }
            shown = panel->GetResultCount();
            medians.push_back(Median(keystrokes));
            hostMedians.push_back(Median(hostParts));
        }
        TermModule(client);
    }
    printf("search: %d conversations and contacts, one keystroke from the debounce expiry to the rebuilt "
           "results (%d rows): median %.2f ms, of which the host stand-in's local search %.2f ms, over %d runs "
           "of %d keystrokes (goal: 30 ms)\n",
           kConversations, shown, Median(medians), Median(hostMedians), runs, kKeystrokes);
}

}  // namespace chatbench
