// Prints the context menus' figures (not a test): a conversation's menu for
// a contact with 28 numbers and 20 custom groups, built and shown by the
// session menu helper to the bitmap it pushes, at 100% and 200%, against
// the same items added to a bare CSafeDrawMenu and shown.
#include <cstdio>
#include <string>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "UIlib.h"
#include "chat/services/bench/BenchProfiler.h"
#include "chat/services/bench/BenchSupport.h"
#include "host/HostEnvironment.h"
#include "host/HostMessenger.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "menu/CDrawMenuItem.h"
#include "menu/CSafeDrawMenu.h"
#include "menus/CSessionMenuHelper.h"
#include "menus/ContextMenuSkin.h"
#include "registry/PTUIAccessors.h"
#include "utils/LayeredWindowPush.h"

namespace {

using chatbench::Median;
using chatbench::NowMs;
using Text = Cmm::CStringT<wchar_t>;

constexpr const wchar_t* kBenchContact = L"menu.bench@chat.kovrano.test";
constexpr int kMenuRuns = 31;

void AddBenchContact(HostSampleData& data) {
    ns_qumo_messager::qBuddyInfo contact;
    contact.jid = kBenchContact;
    contact.name = L"Menu Bench";
    contact.email = kBenchContact;
    contact.restricted = 1;
    contact.hasSipRecord = 1;
    for (int i = 0; i < 28; ++i) contact.sipNumbers.push_back((L"+1 555 02" + std::to_wstring(10 + i)).c_str());
    contact.firstNumber = L"+1 555 0100";
    data.contacts.push_back(contact);
    data.contactsPage.customGroups = 1;
    for (int i = 0; i < 20; ++i) {
        HostSampleData::PersonalGroup group;
        group.id = (L"bench-group-" + std::to_wstring(i)).c_str();
        group.name = (L"Custom group " + std::to_wstring(i + 1)).c_str();
        data.personalGroups.push_back(group);
    }
}

// The time from `start` to the menu's bitmap pushed to its window; the
// menu is shown without its modal loop (as the owner's posted message
// starts it) and closed again.
double ShowToPush(CDrawMenu* menu, HWND owner, double start) {
    double pushed = -1;
    SetLayeredPushObserver([&](const LayeredPush& push) {
        if (push.window == menu->m_hWnd && pushed < 0) pushed = NowMs();
    });
    menu->CDrawMenu::Show(owner, {300, 200}, false, false, 0, false, false, nullptr);
    SetLayeredPushObserver(nullptr);
    menu->Close();
    return pushed < 0 ? -1 : pushed - start;
}

void RunConversationMenu() {
    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService useTimers(&timers);
    HostEnvironment env{HostSampleData::Shipped(1700000000)};
    AddBenchContact(env.App().EditData());
    Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "conversation menu");
    if (!client) return;
    env.Log().SetEnabled(false);
    CMainFrameController* frame = GetMainFrameController();
    frame->OpenMainFrame();
    chatbench::DrainMessages();
    CMainFrameWindow* window = frame->GetMainFrameWindow();
    HWND owner = window ? window->GetHWND() : nullptr;
    CSessionMenuHelper* helper = GetSessionMenuHelper();
    if (!owner || !helper->IsInitialized()) {
        printf("conversation menu: no main window\n");
        TermModule(client);
        return;
    }
    printf("conversation menu: ShowChatListMenu of a contact with 28 numbers and 20 custom groups to the pushed "
           "bitmap, median of %d\n",
           kMenuRuns);
    for (UINT scale : {100u, 200u}) {
        DuiLib::CScalable scalable;
        scalable.SetScaleFactor(scale);
        scalable.SetDpi(::MulDiv(96, scale, 100));
        std::vector<double> shown, bare, ratio;
        CSafeDrawMenu plain;
        InitContextMenuSkin(&plain, owner, nullptr);
        plain.SetLeftMargin(16);
        plain.SetRightMargin(16);
        int items = 0, groups = 0;
        for (int run = 0; run < kMenuRuns; ++run) {
            CSafeDrawMenu* menu = helper->GetMainMenu();
            double helperMs = -1;
            {
                // VQ_BENCH_PROFILE=<file> samples the helper's side only.
                chatbench::BenchProfiler::Scope profiling;
                const double start = NowMs();
                if (!helper->ShowChatListMenu({300, 200}, kBenchContact, true, &scalable)) break;
                // The posted start of the deferred show is not waited for.
                menu->Close();
                helperMs = ShowToPush(menu, owner, start);
            }
            items = menu->GetItemCount();
            groups = helper->GetCustomGroupMenu()->GetItemCount();
            // The same items in a bare menu.
            const double bareStart = NowMs();
            plain.RemoveAllItems();
            plain.SetScaleFactor(scale);
            plain.SetDpi(::MulDiv(96, scale, 100));
            for (CDrawMenuItem* item : menu->Items())
                plain.AddItem(item->id, item->text.c_str(), nullptr, 0, 0, item->separator, item->height, 0, L"",
                              item->secondText.c_str());
            plain.CreateMenuWindow(owner);
            const double bareMs = ShowToPush(&plain, owner, bareStart);
            if (helperMs < 0 || bareMs < 0) continue;
            shown.push_back(helperMs);
            bare.push_back(bareMs);
            ratio.push_back(helperMs / bareMs);
        }
        plain.Destroy();
        if (shown.empty()) {
            printf("  at %u%%: the menu was not shown\n", scale);
            continue;
        }
        printf("  at %u%%: %d items, %d in the custom-group menu\n", scale, items, groups);
        printf("  ShowChatListMenu to the pushed bitmap at %u%%  %8.2f ms  (goal under 16)\n", scale, Median(shown));
        printf("  bare CSafeDrawMenu, same items at %u%%      %8.2f ms\n", scale, Median(bare));
        printf("  ratio at %u%%                               %8.2f    (goal at most 2)\n", scale, Median(ratio));
    }
    helper->Reset();
    TermModule(client);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (chatbench::WantsSection(argc, argv, L"conversation")) RunConversationMenu();
    return 0;
}
