// The invite dialog's figure: one letter typed into its contact search over
// 10,000 contacts, to the first 40 filtered tiles painted.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "UIlib.h"
#include "chat/services/bench/BenchSupport.h"
#include "container/CHVWndContainer.h"
#include "contacts/invite/CInviteToJoinDlgEx.h"
#include "host/HostEnvironment.h"
#include "host/HostMessenger.h"

namespace {

const int kInviteContacts = 10000;
const int kInviteRuns = 9;

void AddInviteContacts(HostMessenger& messenger) {
    HostSampleData& data = messenger.Data();
    static const wchar_t* const names[] = {L"Ada", L"bruno", L"Carla", L"dario", L"Edda", L"femi", L"Gala", L"hiro"};
    for (int i = 0; i < kInviteContacts; ++i) {
        ns_qumo_messager::qBuddyInfo contact;
        contact.jid.Format(L"invitee%05d@chat.kovrano.test", i);
        contact.name.Format(L"%ls Member%05d", names[i % 8], i);
        contact.email.Format(L"invitee%05d@kovrano.test", i);
        contact.restricted = 1;  // with a chat account: invitable
        data.contacts.push_back(contact);
    }
}

}  // namespace

void RunInviteSearch() {
    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env{HostSampleData::Shipped(1700000000)};
    AddInviteContacts(env.App().Messenger());
    Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "invite");
    if (!client) return;
    env.Log().SetEnabled(false);
    env.App().Invite().meetingState = 2;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.ShowInviteDialog(nullptr, L"81234567890", 0, 0, 0);
    CInviteToJoinDlgEx* dialog = container.GetInviteDialog();
    DuiLib::CPaintManagerUI* pm = dialog ? dialog->GetPaintManager() : nullptr;
    auto* box = pm ? pm->FindControl(L"edit_buddysearchbox") : nullptr;
    if (!box) {
        printf("invite: the dialog did not open\n");
        TermModule(client);
        return;
    }
    const HWND hwnd = dialog->GetHWND();
    chatbench::PaintClientOnce(hwnd, pm);
    // Into the search box as a user would: a click at its middle.
    const RECT r = box->GetPos();
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(hwnd, WM_LBUTTONUP, 0, at);

    std::vector<double> times;
    int shown = kInviteContacts;
    const wchar_t letters[] = L"abcdefgh";
    for (int run = 0; run < kInviteRuns; ++run) {
        const double start = chatbench::NowMs();
        ::SendMessageW(hwnd, WM_CHAR, letters[run % 8], 1);
        chatbench::PaintClientOnce(hwnd, pm);
        times.push_back(chatbench::NowMs() - start);
        shown = std::min(shown, dialog->ShownCount(0));
        // Back to the whole list: the key, as the edit takes it.
        ::SendMessageW(hwnd, WM_KEYDOWN, VK_BACK, 1);
        ::SendMessageW(hwnd, WM_KEYUP, VK_BACK, 0xC0000001);
        chatbench::PaintClientOnce(hwnd, pm);
    }
    printf("invite: one letter typed into the contact search over %d contacts, median of %d runs\n", kInviteContacts,
           kInviteRuns);
    printf("  fewest tiles shown after a letter      %8d\n", shown);
    printf("  keystroke to the first tiles painted   %8.2f ms  (goal under 30)\n", chatbench::Median(times));
    container.CloseInviteDialog();
    TermModule(client);
}
