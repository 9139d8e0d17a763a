// Prints the contact notification settings window's figures (not a test):
// over 20,000 contacts, 300 of them with a setting of their own, the
// keystroke that makes a three-letter search text, to the list's rows laid
// out; beside, in the same run, the host's local search for the same text
// and DuiLib filling the same rows bare (plain rows with a check box and a
// name, made, filled and laid out).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "BenchProfiler.h"
#include "BenchModule.h"
#include "CRichEditUI.h"
#include "Cmm/CmmTestTimers.h"
#include "UIlib.h"
#include "container/CHVWndContainer.h"
#include "host/HostMessenger.h"
#include "notify/CContactNotificationSettingsWnd.h"

namespace {

using vqtest::Median;
using vqtest::NowMs;
using W = Cmm::CStringT<wchar_t>;

const int kContacts = 20000;
const int kStored = 300;
const int kRuns = 9;

const wchar_t* const kFirst[] = {L"Ann", L"Bert", L"Carla", L"Dan", L"Eva", L"Frank", L"Greta", L"Hans",
                                 L"Ines", L"Jan", L"Karin", L"Lars", L"Mona", L"Nils", L"Olga", L"Paul"};
const wchar_t* const kLast[] = {L"Berg", L"Lind", L"Strand", L"Holm", L"Dahl", L"Nord", L"Sand", L"Wik"};

void Fill(HostSampleData& data) {
    data.contacts.clear();
    data.directory.clear();
    for (int i = 0; i < kContacts; ++i) {
        ns_qumo_messager::qBuddyInfo b;
        b.jid = (L"user" + std::to_wstring(i) + L"@chat.bench").c_str();
        b.name = (std::wstring(kFirst[i % 16]) + L" " + kLast[(i / 16) % 8] + L" " + std::to_wstring(i)).c_str();
        b.email = b.jid;
        b.restricted = 1;
        data.contacts.push_back(b);
    }
    data.chat.contactExceptions.clear();
    for (int i = 0; i < kStored; ++i)
        data.chat.contactExceptions.push_back((L"user" + std::to_wstring(i * 61) + L"@chat.bench").c_str());
}

void Drain() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A bare window whose list the bare fill uses.
class BareWindow : public DuiLib::CWindowWnd {
public:
    BareWindow(int cx, int cy) { Create(nullptr, L"bare rows", WS_POPUP | WS_VISIBLE, 0, 0, 0, cx, cy); }
    ~BareWindow() override {
        if (m_hWnd) ::DestroyWindow(m_hWnd);
    }
    DuiLib::CPaintManagerUI pm;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPBareRowsFiguresWndClass"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_CREATE) pm.Init(m_hWnd);
        LRESULT result = 0;
        if (pm.MessageHandler(uMsg, wParam, lParam, result)) return result;
        return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    }
};

// DuiLib alone: the same names as rows of a check box and a label, made,
// filled and laid out in a list of the window's list size.
double BareFillMs(const std::vector<W>& names, bool checked, SIZE size) {
    BareWindow window(size.cx, size.cy);
    const double start = NowMs();
    auto* list = new DuiLib::CListUI();
    window.pm.AttachDialog(list);
    for (const W& name : names) {
        auto* row = new DuiLib::CListContainerElementUI();
        row->SetFixedHeight(30);
        auto* check = new DuiLib::CCheckBoxUI();
        check->SetFixedWidth(16);
        check->SetCheck(checked, false);
        auto* label = new DuiLib::CLabelUI();
        label->SetText(name.c_str());
        row->Add(check);
        row->Add(label);
        list->Add(row);
    }
    RECT rc = {0, 0, size.cx, size.cy};
    list->SetPos(rc);
    window.pm.UpdateLayout();
    return NowMs() - start;
}

}  // namespace

int wmain() {
    Cmm::ManualTimerService timers;
    Cmm::ScopedTimerService useTimers(&timers);
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = StartModuleForFigures(env, &Fill);
    if (!client) return 1;
    CHVWndContainer::GetInstance().ShowContactNotificationSettings();
    auto* window = dynamic_cast<CContactNotificationSettingsWnd*>(
        DuiLib::CWindowWnd::FromHandle(::FindWindowW(L"QPContactNotificationSettingsWndClass", nullptr)));
    if (!window || !window->SearchBox() || !window->List()) {
        std::printf("contact settings window did not open\n");
        TermModule(client);
        return 1;
    }
    DuiLib::CPaintManagerUI* pm = window->GetPaintManager();
    HostMessenger& messenger = env.App().Messenger();
    // The stand-in indexes its contacts at its first look-up.
    messenger.FindBuddy(env.App().Data().contacts.front().jid, 0, 0);
    pm->UpdateLayout();
    const RECT listPos = window->List()->GetPos();
    const SIZE listSize = {listPos.right - listPos.left, listPos.bottom - listPos.top};
    for (const wchar_t* text : {L"ann", L"ber", L"str"}) {
        std::vector<double> search, bare, shown;
        double cold = 0;
        size_t found = 0;
        for (int run = 0; run < kRuns; ++run) {
            const std::wstring two(text, 2);
            window->SearchBox()->SetText(two.c_str());
            window->SearchBox()->SetFocus();
            window->SearchBox()->SetSel(-1, -1);
            pm->UpdateLayout();
            Drain();
            double start = 0, ms = 0;
            {
                // VQ_BENCH_PROFILE=<file> samples the keystroke and the layout.
                chatbench::BenchProfiler::Scope profiling;
                start = NowMs();
                ::SendMessageW(window->GetHWND(), WM_CHAR, text[2], 1);
                pm->UpdateLayout();
                ms = NowMs() - start;
            }
            if (run == 0) cold = ms;
            else shown.push_back(ms);
            // What the window shows, for the bare fill.
            std::vector<W> names;
            for (int i = 0; i < window->RowsUsed(); ++i)
                if (CContactNotificationSettingsItem* row = window->Row(i))
                    if (row->NameLabel()) names.push_back(row->NameLabel()->GetText().GetData());
            start = NowMs();
            std::vector<W> ids;
            messenger.SearchLocal(text, W(), 500, ids);
            search.push_back(NowMs() - start);
            found = ids.size();
            bare.push_back(BareFillMs(names, false, listSize));
            Drain();
        }
        const double s = Median(shown), a = Median(search), b = Median(bare);
        std::printf("contact notification settings, %d contacts and %d of their own, text \"%ls\" (%zu found, %d rows):\n",
                    kContacts, kStored, text, found, window->RowsUsed());
        std::printf("  host local search alone          %8.2f ms\n", a);
        std::printf("  DuiLib filling the same rows bare %7.2f ms\n", b);
        std::printf("  keystroke to rows laid out       %8.2f ms   (%.2fx the two; goals under 30 ms and at most 2x;"
                    " first run, rows made: %.2f ms)\n",
                    s, s / (a + b), cold);
    }
    TermModule(client);
    return 0;
}
