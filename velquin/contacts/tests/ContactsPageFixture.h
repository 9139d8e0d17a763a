#pragma once
// The module started against the host stand-in's shipped sample, signed in,
// with its main window open on the contacts page (the wide layout, so the
// detail pane shows), on timers that run only when a test moves them: what
// the contacts page's window tests share. Input goes in as real window
// messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmTime.h"
#include "Cmm/IHVUIProvider.h"
#include "contacts/CContactsBuddyItem.h"
#include "contacts/CContactsCategoryItem.h"
#include "contacts/CContactsDirectoryController.h"
#include "contacts/CContactsDirectoryPanel.h"
#include "contacts/CContactsPageController.h"
#include "contacts/CContactsPagePanel.h"
#include "core/tests/DrivenWindows.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "list/CCustomizeHoverListUI.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "mainframe/main/MainFramePages.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "utils/UIWindowUtils.h"

namespace contactstest {

using Text = Cmm::CStringT<wchar_t>;

inline std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

class ContactsPageTest : public ::testing::Test {
protected:
    explicit ContactsPageTest(const wchar_t* sample = L"host-sample.json")
        : env(HostSampleData::ShippedFile(sample, Cmm::Time::Now().ToTimeT())) {}

    void SetUp() override {
        ASSERT_TRUE(env.Registered());
        ResetDoubleClickGuard();
        client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        ASSERT_NE(client, nullptr);
        ASSERT_EQ(dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0), 1);
        ASSERT_TRUE(env.App().RaiseAppEvent("SignStateChanged", [](IHVPTAppSink& sink) {
            dynamic_cast<CHVPTUI&>(sink).OnSignStateChanged(0);
        }));
        ASSERT_TRUE(GetMainFrameController()->OpenMainFrame());
        SetMainFrameLayoutMode(1);
        if (openContacts) ShowContactsPage();
        drivenwnd::Pump();
    }
    void TearDown() override {
        if (client) TermModule(client);
        client = nullptr;
    }

    void ShowContactsPage() {
        SetMainFrameCurrentPage(MainFramePage::Contacts);
        LayOut();
    }
    void LayOut() {
        drivenwnd::Pump();
        if (Pm()) drivenwnd::LayOut(Main(), Pm());
    }

    HWND Main() { return GetMainFrameController()->GetMainFrameHwnd(); }
    DuiLib::CPaintManagerUI* Pm() {
        CMainFrameWindow* window = GetMainFrameController()->GetMainFrameWindow();
        return window ? window->GetPaintManager() : nullptr;
    }
    CContactsPageController* Page() {
        return dynamic_cast<CContactsPageController*>(GetMainFrameController()->FindChild(6));
    }
    CContactsPagePanel* PagePanel() {
        CContactsPageController* page = Page();
        return page ? static_cast<CContactsPagePanel*>(static_cast<DuiLib::CControlUI*>(page->GetView())) : nullptr;
    }
    CContactsDirectoryController* Directory() {
        CContactsPageController* page = Page();
        return page ? dynamic_cast<CContactsDirectoryController*>(page->FindChild(10829)) : nullptr;
    }
    CContactsDirectoryPanel* DirectoryPanel() {
        CContactsDirectoryController* directory = Directory();
        return directory ? directory->GetPanel() : nullptr;
    }
    CCustomizeHoverListUI* List() {
        CContactsDirectoryPanel* panel = DirectoryPanel();
        return panel ? panel->GetList() : nullptr;
    }

    // The list as lines: "# title", "> caption (count)" / "v caption (count)"
    // for collapsed and expanded sections, "  name" for contacts, "- hint".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        CContactsDirectoryPanel* panel = DirectoryPanel();
        for (int i = 0; panel && i < panel->GetCount(); ++i) {
            CContactsItemBase* row = panel->GetRowAt(i);
            if (!row) continue;
            switch (row->GetKind()) {
            case kContactsItemGroupsCategory: rows.push_back("# " + N(row->GetText())); break;
            case kContactsItemCategory: {
                auto* category = static_cast<CContactsCategoryItem*>(row);
                rows.push_back(std::string(category->IsExpanded() ? "v " : "> ") + N(row->GetText()) + " (" +
                               std::to_string(category->GetMemberCount()) + ")");
                break;
            }
            case kContactsItemBuddy: rows.push_back("  " + N(row->GetText())); break;
            default: rows.push_back("- " + N(panel->GetItemText(i))); break;
            }
        }
        return rows;
    }
    // The index of the first row whose text is `text`; -1 for none.
    int IndexOf(const wchar_t* text) {
        CContactsDirectoryPanel* panel = DirectoryPanel();
        for (int i = 0; panel && i < panel->GetCount(); ++i) {
            CContactsItemBase* row = panel->GetRowAt(i);
            if (row && row->GetText() == Text(text)) return i;
        }
        return -1;
    }
    // Clicks the row at `index` (scrolled into view first).
    void ClickRow(int index) {
        ASSERT_NE(List(), nullptr);
        List()->EnsureVisibleEx(index);
        LayOut();
        drivenwnd::Click(Main(), List()->GetItemAt(index));
        drivenwnd::Pump();
    }
    // Lets the timers of the directory run out (the 500 ms and 1000 ms ones).
    void RunTimers(uint32_t ms = 1100) {
        timers.Advance(ms, 100);
        drivenwnd::Pump();
    }

    bool openContacts = true;
    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService scopedTimers{&timers};
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = nullptr;
};

}  // namespace contactstest
