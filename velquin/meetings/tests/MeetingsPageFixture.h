#pragma once
// The module started against the host stand-in's shipped sample, signed in,
// with its main window open on the meetings page (the wide layout, so the
// detail pane shows), on timers that run only when a test moves them.
// Input goes in as real window messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmTime.h"
#include "Cmm/IHVUIProvider.h"
#include "core/tests/DrivenWindows.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "mainframe/main/MainFramePages.h"
#include "meetings/page/CDateItem.h"
#include "meetings/page/CFilterHostItem.h"
#include "meetings/page/CMeetingItem.h"
#include "meetings/page/CMeetingsPageController.h"
#include "meetings/page/CMeetingsPagePanel.h"
#include "meetings/page/CPMIItem.h"
#include "meetings/page/CRecordingItem.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "sinks/AppEvents.h"
#include "utils/UIWindowUtils.h"

namespace meetingspagetest {

using Text = Cmm::CStringT<wchar_t>;

inline std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }
inline std::string N(const DuiLib::CDuiString& text) { return Cmm::W2UTF8(Text(text.GetData())).c_str(); }

// "Now" on today's date at noon, moving on with the real clock from there:
// the sample's meetings, set minutes from now, stay on today's date
// whatever hour the tests run at.
class NoonClock : public Cmm::IClock {
public:
    NoonClock() : start_(::GetTickCount()) {
        SYSTEMTIME noon;
        ::GetLocalTime(&noon);
        noon.wHour = 12;
        noon.wMinute = noon.wSecond = noon.wMilliseconds = 0;
        ::SystemTimeToFileTime(&noon, &noon_);
    }
    uint32_t GetTickCount() override { return ::GetTickCount(); }
    void GetLocalTime(SYSTEMTIME* out) override {
        ULARGE_INTEGER t;
        t.LowPart = noon_.dwLowDateTime;
        t.HighPart = noon_.dwHighDateTime;
        t.QuadPart += static_cast<ULONGLONG>(::GetTickCount() - start_) * 10000;
        FILETIME now{t.LowPart, t.HighPart};
        ::FileTimeToSystemTime(&now, out);
    }

private:
    DWORD start_;
    FILETIME noon_;
};

class MeetingsPageTest : public ::testing::Test {
protected:
    MeetingsPageTest() : env(HostSampleData::ShippedFile(L"host-sample.json", Cmm::Time::Now().ToTimeT())) {}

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
        SetMainFrameLayoutMode(wide ? 1 : 0);
        if (openPage) ShowMeetingsPage();
    }
    void TearDown() override {
        if (client) TermModule(client);
        client = nullptr;
    }

    // Shows the page and lets the host answer the list request it makes.
    void ShowMeetingsPage() {
        SetMainFrameCurrentPage(MainFramePage::Meetings);
        LayOut();
        RunTimers();
        LayOut();
    }
    void LayOut() {
        drivenwnd::Pump();
        if (Pm()) drivenwnd::LayOut(Main(), Pm());
        drivenwnd::Pump();
    }
    // The host's answers come on its event timer.
    void RunTimers(uint32_t ms = 400) {
        timers.Advance(ms, 100);
        drivenwnd::Pump();
    }
    // Raises a host app event now (4 meetings changed, 5 recordings...).
    void RaiseAppEvent(int32_t type, UINT_PTR data = 0, UINT_PTR object = 0) {
        ASSERT_TRUE(env.App().RaiseAppEvent("test", [&](IHVPTAppSink& sink) { sink.OnPTAppEvent(type, data, object); }));
        drivenwnd::Pump();
    }

    HWND Main() { return GetMainFrameController()->GetMainFrameHwnd(); }
    DuiLib::CPaintManagerUI* Pm() {
        CMainFrameWindow* window = GetMainFrameController()->GetMainFrameWindow();
        return window ? window->GetPaintManager() : nullptr;
    }
    CMeetingsPageController* Page() {
        return dynamic_cast<CMeetingsPageController*>(GetMainFrameController()->FindChild(5));
    }
    CMeetingsPagePanel* Panel() {
        CMeetingsPageController* page = Page();
        return page ? page->GetPanel() : nullptr;
    }
    DuiLib::CListUI* List(int list = 1) {
        CMeetingsPagePanel* panel = Panel();
        return panel ? (list == 1 ? panel->GetMeetingList() : panel->GetRecordingList()) : nullptr;
    }
    template <class T>
    T* Control(const wchar_t* name) {
        return Panel() ? dynamic_cast<T*>(Panel()->Find(name)) : nullptr;
    }

    // The list as lines: "PMI <number>", "FILTER <title>", "# <date>" (a
    // "-" before it when the header shows its line), "  <topic>" for
    // meetings and events, "  <topic> | <time>" for recordings.
    std::vector<std::string> Rows(int list = 1) {
        std::vector<std::string> rows;
        DuiLib::CListUI* owner = List(list);
        for (int i = 0, n = owner ? owner->GetCount() : 0; i < n; ++i) {
            DuiLib::CControlUI* row = owner->GetItemAt(i);
            if (auto* personal = dynamic_cast<CPMIItem*>(row)) {
                rows.push_back("PMI " + std::to_string(personal->GetPMI()));
            } else if (auto* filter = dynamic_cast<CFilterHostItem*>(row)) {
                rows.push_back("FILTER " + N(filter->GetHostNameLabel()->GetText()));
            } else if (auto* date = dynamic_cast<CDateItem*>(row)) {
                rows.push_back(std::string(date->GetLine()->IsVisible() ? "-# " : "# ") +
                               N(date->GetDateLabel()->GetText()));
            } else if (auto* meeting = dynamic_cast<CMeetingItem*>(row)) {
                rows.push_back("  " + N(meeting->GetTopicLabel()->GetText()));
            } else if (auto* recording = dynamic_cast<CRecordingItem*>(row)) {
                rows.push_back("  " + N(recording->GetTopicLabel()->GetText()));
            }
        }
        return rows;
    }
    int IndexOf(const char* topic, int list = 1) {
        const std::vector<std::string> rows = Rows(list);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == std::string("  ") + topic) return static_cast<int>(i);
        return -1;
    }
    // Clicks the row at `index` (scrolled into view first).
    void ClickRow(int index, int list = 1) {
        ASSERT_NE(List(list), nullptr);
        List(list)->EnsureVisibleEx(index);
        LayOut();
        drivenwnd::Click(Main(), List(list)->GetItemAt(index));
        drivenwnd::Pump();
        LayOut();
    }
    // The calls the host recorded with `name`, as their argument texts.
    std::vector<std::string> Calls(const char* name) {
        std::vector<std::string> out;
        for (const HostCallLog::Call& call : env.Log().Calls())
            if (call.name == name) out.push_back(N(Text(call.args.c_str())));
        return out;
    }

    bool openPage = true;
    bool wide = true;
    NoonClock noon;
    Cmm::ScopedClock scopedNoon{&noon};
    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService scopedTimers{&timers};
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = nullptr;
};

}  // namespace meetingspagetest
