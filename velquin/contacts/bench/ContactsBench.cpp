// Prints the contacts page's figures (not a test), with 50,000 company
// colleagues and 100 starred contacts in the host stand-in. Arguments pick
// sections ("sort", "open", "click"); without any, every section runs.
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmTime.h"
#include "UIlib.h"
#include "chat/services/bench/BenchSupport.h"
#include "chat/services/bench/ChatListWindow.h"
#include "contacts/CContactsBuddyItem.h"
#include "contacts/CContactsCategoryItem.h"
#include "contacts/CContactsDetailController.h"
#include "contacts/CContactsDirectoryController.h"
#include "contacts/CContactsDirectoryPanel.h"
#include "contacts/CContactsPageController.h"
#include "contacts/CGroupsCategoryItem.h"
#include "contacts/CLocalGroupBase.h"
#include "host/HostEnvironment.h"
#include "host/HostMessenger.h"
#include "list/CCustomizeHoverListUI.h"
#include "list/CListUIEx.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "mainframe/main/MainFramePages.h"
#include "registry/PTUIAccessors.h"

namespace {

using chatbench::Median;
using chatbench::NowMs;
using Text = Cmm::CStringT<wchar_t>;

const int kColleagues = 50000;
const int kStarred = 100;
const int kRuns = 5;

// A family name for colleague `i`: mixed case, so the comparison without
// case matters, and many shared first letters.
Text ColleagueName(int i) {
    static const wchar_t* const first[] = {L"ada", L"Bruno", L"carla", L"Dario", L"edda", L"Femi", L"gala", L"Hiro"};
    Text name;
    name.Format(L"%ls %c%05d", first[i % 8], i % 3 ? L'M' : L'm', (i * 7919) % kColleagues);
    return name;
}

// The stand-in's data grown to the figures' size.
void AddColleaguesAndStars(HostMessenger& messenger) {
    HostSampleData& data = messenger.Data();
    data.company.reserve(data.company.size() + kColleagues);
    for (int i = 0; i < kColleagues; ++i) {
        ns_qumo_messager::qBuddyInfo colleague;
        colleague.jid.Format(L"colleague%05d@chat.kovrano.test", i);
        colleague.name = ColleagueName(i);
        colleague.email.Format(L"colleague%05d@kovrano.test", i);
        colleague.secondLine = L"Engineer, Platform";
        colleague.presence = i % 5;
        colleague.inContacts = 0;
        data.company.push_back(colleague);
    }
    std::vector<Text> starred;
    for (int i = 0; i < kStarred; ++i) {
        ns_qumo_messager::qBuddyInfo friendOf;
        friendOf.jid.Format(L"starred%03d@chat.kovrano.test", i);
        friendOf.name.Format(L"Starred %03d", kStarred - i);
        data.contacts.push_back(friendOf);
        starred.push_back(friendOf.jid);
    }
    messenger.SetStarredForTest(starred);
    // The directory is there before the user opens the page, as after a
    // host's sign-in.
    messenger.CompanyDirectorySynced();
}

// The company group's sorted reload against a bare sort of the same names.
void RunSort() {
    std::vector<double> reload, bare, ratio;
    for (int run = 0; run < kRuns; ++run) {
        HostEnvironment env(HostSampleData::Shipped(1700000000));
        AddColleaguesAndStars(env.App().Messenger());
        Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "sort");
        if (!client) return;
        env.Log().SetEnabled(false);
        // The names, read beforehand as the group would find them.
        std::vector<Text> names;
        names.reserve(kColleagues);
        for (const auto& colleague : env.App().Data().company) names.push_back(colleague.name);
        CCompanyGroup group;
        // The buddy records are made once. A sorted reload sorts by the
        // time a member is read by position: the figure includes that read.
        group.Reload(1);
        group.GetMemberAt(0);
        double start = NowMs();
        group.Reload(1);
        group.GetMemberAt(0);
        const double one = NowMs() - start;
        start = NowMs();
        std::sort(names.begin(), names.end(),
                  [](const Text& a, const Text& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
        const double bareOne = NowMs() - start;
        if (group.GetMemberCount() != static_cast<int>(env.App().Data().company.size()))
            printf("sort: the group lists %d of %zu colleagues\n", group.GetMemberCount(), env.App().Data().company.size());
        reload.push_back(one);
        bare.push_back(bareOne);
        ratio.push_back(one / bareOne);
        TermModule(client);
    }
    printf("sort: the company group's sorted reload of %d colleagues, median of %d runs\n", kColleagues, kRuns);
    printf("  sorted reload                          %8.2f ms  (goal under 100)\n", Median(reload));
    printf("  bare std::sort of the names, no case   %8.2f ms\n", Median(bare));
    printf("  ratio                                  %8.2f    (goal at most 2)\n", Median(ratio));
}

using chatbench::PaintClientOnce;

void Pump() { chatbench::DrainMessages(); }

// A row of the directory as the bare list rebuilds it: its kind, its text,
// a section's count, a contact's presence.
struct ShownRow {
    int kind = 0;
    Text text;
    int count = 0;
    int presence = -1;
};

// The module signed in with the main window open (wide: the detail pane
// shows), its timers held until the figures fire them.
struct OpenModule {
    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env{HostSampleData::Shipped(1700000000)};
    Cmm::ICmmMessageQueueClient* client = nullptr;
    HWND hwnd = nullptr;
    DuiLib::CPaintManagerUI* pm = nullptr;

    explicit OpenModule(const char* figures) {
        AddColleaguesAndStars(env.App().Messenger());
        client = chatbench::StartSignedInModule(env, figures);
        if (!client) return;
        env.Log().SetEnabled(false);
        // The stand-in indexes its colleagues at its first look-up of one, as
        // a host has its directory indexed once loaded: not a figure of the
        // page's.
        env.App().Messenger().FindBuddy(env.App().Data().company.front().jid, 0, 0);
        CMainFrameController* frame = GetMainFrameController();
        frame->OpenMainFrame();
        SetMainFrameLayoutMode(1);
        Pump();
        CMainFrameWindow* window = frame->GetMainFrameWindow();
        pm = window ? window->GetPaintManager() : nullptr;
        hwnd = window ? window->GetHWND() : nullptr;
        if (pm) PaintClientOnce(hwnd, pm);
    }
    ~OpenModule() {
        if (client) TermModule(client);
    }
    bool Ready() const { return client && pm; }
    CContactsPageController* Page() {
        return dynamic_cast<CContactsPageController*>(GetMainFrameController()->FindChild(6));
    }
    CContactsDirectoryPanel* Directory() {
        CContactsPageController* page = Page();
        auto* directory = page ? dynamic_cast<CContactsDirectoryController*>(page->FindChild(10829)) : nullptr;
        return directory ? directory->GetPanel() : nullptr;
    }
};

std::vector<ShownRow> RowsOf(CContactsDirectoryPanel* panel) {
    std::vector<ShownRow> rows;
    for (int i = 0; panel && i < panel->GetRowCount(); ++i) {
        CContactsItemBase* row = panel->GetRowAt(i);
        if (!row) continue;
        ShownRow shown;
        shown.kind = row->GetKind();
        shown.text = panel->GetItemText(i);
        if (auto* category = dynamic_cast<CContactsCategoryItem*>(row)) shown.count = category->GetMemberCount();
        if (auto* buddy = dynamic_cast<CContactsBuddyItem*>(row)) shown.presence = buddy->GetPresence();
        rows.push_back(shown);
    }
    return rows;
}

// The same rows in a bare extended list of the directory's size, each
// built, filled and added, then the list laid out and painted.
double BareDirectoryMs(const std::vector<ShownRow>& rows, SIZE size) {
    chatbench::ChatListWindow window(true, size.cx, size.cy);
    const double start = NowMs();
    auto* list = new CListUIEx();
    list->SetBkColor(0xFFFFFFFF);
    window.pm.AttachDialog(list);
    for (const ShownRow& shown : rows) {
        switch (shown.kind) {
        case kContactsItemBuddy: {
            auto* row = new CContactsBuddyItem(&window.pm, nullptr, nullptr);
            list->Add(row);
            row->SetText(shown.text);
            row->SetPresence(shown.presence, true);
            break;
        }
        case kContactsItemCategory: {
            auto* row = new CContactsCategoryItem(&window.pm, nullptr);
            list->Add(row);
            row->SetText(shown.text);
            row->SetMemberCount(shown.count);
            break;
        }
        default: {
            auto* row = new CGroupsCategoryItem(&window.pm);
            list->Add(row);
            row->SetText(shown.text);
            break;
        }
        }
    }
    window.Paint(list);
    const double ms = NowMs() - start;
    // The pooled kinds are not deleted by the list: the bench does it.
    std::vector<DuiLib::CControlUI*> rowsLeft;
    for (int i = 0; i < list->GetCount(); ++i) rowsLeft.push_back(list->GetItemAt(i));
    list->RemoveAll();
    for (DuiLib::CControlUI* row : rowsLeft) delete row;
    return ms;
}

// Notification 274 (the contacts page shown, the first time) to the
// directory painted, against the bare list of the same rows.
void RunOpen() {
    std::vector<double> open, bare, ratio;
    size_t shownRows = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<ShownRow> rows;
        SIZE size = {360, 900};
        {
            OpenModule module("open");
            if (!module.Ready()) return;
            const double start = NowMs();
            SetMainFrameCurrentPage(MainFramePage::Contacts);
            Pump();
            PaintClientOnce(module.hwnd, module.pm);
            open.push_back(NowMs() - start);
            CContactsDirectoryPanel* panel = module.Directory();
            rows = RowsOf(panel);
            if (panel && panel->GetList()) {
                const RECT at = panel->GetList()->GetPos();
                size = {at.right - at.left, at.bottom - at.top};
            }
        }
        if (rows.empty()) {
            printf("open: the directory shows no rows\n");
            return;
        }
        shownRows = rows.size();
        bare.push_back(BareDirectoryMs(rows, size));
        ratio.push_back(open.back() / bare.back());
    }
    printf("open: notification 274 (contacts page) to the first painted directory, %d colleagues and %d starred "
           "(%zu rows), median of %d runs\n",
           kColleagues, kStarred, shownRows, kRuns);
    printf("  274 to the directory painted           %8.2f ms  (goal under 150)\n", Median(open));
    printf("  bare CListUIEx of the same rows        %8.2f ms\n", Median(bare));
    printf("  ratio                                  %8.2f    (goal at most 2)\n", Median(ratio));
}

// A click on a contact's row to its profile painted in the detail pane
// (what the click fills at once; the host's answer with the profile's three
// texts comes later on its own timer).
void RunClick() {
    const int kClicks = 21;
    std::vector<double> clicks;
    int shown = 0;
    for (int run = 0; run < kRuns; ++run) {
        OpenModule module("click");
        if (!module.Ready()) return;
        SetMainFrameCurrentPage(MainFramePage::Contacts);
        Pump();
        PaintClientOnce(module.hwnd, module.pm);
        CContactsDirectoryPanel* panel = module.Directory();
        DuiLib::CListUI* list = panel ? panel->GetList() : nullptr;
        CContactsPageController* page = module.Page();
        auto* detail = page ? dynamic_cast<CContactsDetailController*>(page->FindChild(10831)) : nullptr;
        if (!list || !detail) {
            printf("click: no directory\n");
            return;
        }
        // The starred contacts' rows in view, one after another.
        std::vector<int> buddies;
        for (int i = 0; i < panel->GetRowCount(); ++i)
            if (CContactsItemBase* row = panel->GetRowAt(i); row && row->GetKind() == kContactsItemBuddy) buddies.push_back(i);
        for (int k = 0; k < kClicks && k < static_cast<int>(buddies.size()); ++k) {
            const int index = buddies[static_cast<size_t>(k)];
            list->EnsureVisible(index);
            module.pm->UpdateLayout();
            PaintClientOnce(module.hwnd, module.pm);
            const RECT r = list->GetItemAt(index)->GetPos();
            const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            const double start = NowMs();
            ::SendMessageW(module.hwnd, WM_MOUSEMOVE, 0, at);
            ::SendMessageW(module.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
            ::SendMessageW(module.hwnd, WM_LBUTTONUP, 0, at);
            Pump();
            PaintClientOnce(module.hwnd, module.pm);
            clicks.push_back(NowMs() - start);
            if (detail->GetShownContactId() == panel->GetItemId(index)) ++shown;
        }
    }
    printf("click: a contact row's click to its profile painted, %d clicks (%d showed the contact clicked)\n",
           static_cast<int>(clicks.size()), shown);
    printf("  row click to the profile painted       %8.2f ms  (goal under 30, median)\n", Median(clicks));
}

}  // namespace

// The invite dialog's contact search (InviteBench.cpp).
void RunInviteSearch();

int wmain(int argc, wchar_t** argv) {
    if (chatbench::WantsSection(argc, argv, L"sort")) RunSort();
    if (chatbench::WantsSection(argc, argv, L"open")) RunOpen();
    if (chatbench::WantsSection(argc, argv, L"click")) RunClick();
    if (chatbench::WantsSection(argc, argv, L"invite")) RunInviteSearch();
    return 0;
}
