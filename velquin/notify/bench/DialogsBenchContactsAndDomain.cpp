// The blocked-contacts, proxy sign-in, allowed-domains and calling-country
// windows, each opened to its first paint against its layout alone; and
// the blocked-contacts list filled with 5,000 contacts against 5,000 bare
// rows of its row layout.
#include <cstdio>
#include <string>
#include <vector>

#include "DialogsBench.h"
#include "chat/services/bench/BenchProfiler.h"
#include "chat/services/bench/BenchSupport.h"
#include "chat/services/bench/ChatListWindow.h"
#include "container/CHVWndContainer.h"
#include "contacts/CContactsItemBase.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "notify/CBlockedUserManageWnd.h"
#include "notify/CEditDomainsWnd.h"
#include "notify/CProxySettingWndEx.h"
#include "notify/CSelectCountryCodeWnd.h"
#include "registry/PTUIAccessors.h"

namespace dialogsbench {
namespace {

template <class T>
OpenedDialog ContactsBenchOpened(T* window) {
    OpenedDialog opened;
    if (window && window->IsWindow()) opened = {window->GetHWND(), window->GetPaintManager()};
    return opened;
}

// 5,000 blocked contacts: the window's list loaded and painted, against
// 5,000 bare rows of the row layout in a plain list of the same size.
void BenchFiveThousandBlocked() {
    HostSampleData& data = Env().App().MutableData();
    const size_t before = data.contacts.size();
    for (int i = 0; i < 5000; ++i) {
        ns_qumo_messager::qBuddyInfo b;
        b.jid = (L"blocked" + std::to_wstring(i) + L"@chat.kovrano.test").c_str();
        b.name = (L"Blocked User " + std::to_wstring(i)).c_str();
        b.email = b.jid;
        b.blocked = 1;
        data.contacts.push_back(b);
    }
    CHVWndContainer::GetInstance().ShowBlockedUsersWindow();
    chatbench::DrainMessages();
    auto* window = FoundWindow<CBlockedUserManageWnd>(L"QPBlockedUserManageWndClass");
    if (!window || !window->List()) {
        printf("dialogs: blocked contacts did not open\n");
        return;
    }
    RECT client = {};
    ::GetClientRect(window->GetHWND(), &client);
    const RECT listPos = window->List()->GetPos();
    std::vector<double> loaded, bare;
    int rows = 0;
    for (int run = 0; run < 5; ++run) {
        double start = 0;
        {
            chatbench::BenchProfiler::Scope profiling;
            start = chatbench::NowMs();
            window->LoadList();
            window->GetPaintManager()->UpdateLayout();
            chatbench::PaintClientOnce(window->GetHWND(), window->GetPaintManager());
        }
        loaded.push_back(chatbench::NowMs() - start);
        rows = window->RowCount();
    }
    for (int run = 0; run < 5; ++run) {
        chatbench::ChatListWindow plain(false, client.right, client.bottom);
        const double start = chatbench::NowMs();
        auto* list = new DuiLib::CListUI;
        plain.pm.AttachDialog(list);
        list->SetFixedWidth(listPos.right - listPos.left);
        list->SetFixedHeight(listPos.bottom - listPos.top);
        static DuiLib::CDialogBuilder rowLayout;
        for (int i = 0; i < rows; ++i) {
            auto* row = new DuiLib::CListContainerElementUI;
            BuildRowLayout(rowLayout, CBlockUserItem::kLayout, nullptr, &plain.pm, row);
            row->SetFixedHeight(CBlockUserItem::kRowHeight);
            list->Add(row);
        }
        plain.pm.UpdateLayout();
        chatbench::PaintClientOnce(plain.GetHWND(), &plain.pm);
        bare.push_back(chatbench::NowMs() - start);
    }
    const double l = chatbench::Median(loaded), b = chatbench::Median(bare);
    printf("dialogs: blocked contacts, %d rows: LoadList and first paint  %.2f ms\n", rows, l);
    printf("dialogs: blocked contacts, %d bare rows of layout 556  %.2f ms\n", rows, b);
    printf("dialogs: blocked contacts list against bare rows  %.2fx\n", b > 0 ? l / b : 0.0);
    window->DestroyWindow();
    chatbench::DrainMessages();
    data.contacts.resize(before);
}

}  // namespace

void BenchContactsAndDomainDialogs() {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    MeasureDialog(
        "blocked contacts", CBlockedUserManageWnd::kLayout,
        [&] {
            container.ShowBlockedUsersWindow();
            return ContactsBenchOpened(FoundWindow<CBlockedUserManageWnd>(L"QPBlockedUserManageWndClass"));
        },
        [] { DestroyFound(L"QPBlockedUserManageWndClass"); });
    MeasureDialog(
        "proxy sign-in", CProxySettingWndEx::kLayout,
        [&] {
            container.ShowProxySettingsWindow(nullptr, L"proxy.kovrano.test", 8080, L"The proxy wants a sign-in.");
            return ContactsBenchOpened(FoundWindow<CProxySettingWndEx>(L"QPProxySettingWndCls"));
        },
        [] { DestroyFound(L"QPProxySettingWndCls"); });

    const HWND main = GetMainFrameWindow() ? GetMainFrameWindow()->GetHWND() : nullptr;
    std::unique_ptr<CEditDomainsWnd> domains;
    MeasureDialog(
        "allowed domains", CEditDomainsWnd::kLayout,
        [&] {
            domains.reset(new CEditDomainsWnd(L"kovrano.test,example.co.uk", nullptr));
            domains->Create(main, L"Allowed domains");
            domains->SetDomainList(L"kovrano.test,example.co.uk");
            domains->CenterAndShow(main);
            return ContactsBenchOpened(domains.get());
        },
        [&] { domains.reset(); });

    // The picker runs its own loop: the opening is timed from ShowModal to
    // its first paint, the loop left at once (the close it posts is handled
    // after the figure).
    CSelectCountryCodeWnd picker;
    std::vector<CountryCodeInfo> countries;
    for (const wchar_t* key : {L"US", L"GB", L"DE", L"FR", L"JP", L"CA", L"AU", L"NL", L"SE", L"NO"}) {
        CountryCodeInfo c;
        c.code = key;
        c.name = key;
        c.callingCode = L"+1";
        countries.push_back(c);
    }
    picker.SetCountryList(countries);
    picker.SetCurrent(L"DE", L"", L"", L"");
    MeasureDialog(
        "country code picker", CSelectCountryCodeWnd::kLayout,
        [&] {
            picker.SetSize(300, 240);
            // Escape, waiting in the thread's queue, ends the loop at its
            // first message.
            ::PostThreadMessageW(::GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 1);
            picker.ShowModal(main, 100, 100, main);
            return ContactsBenchOpened(&picker);
        },
        [&] { picker.DestroyWindow(); });

    BenchFiveThousandBlocked();
}

}  // namespace dialogsbench
