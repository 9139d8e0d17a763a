// Prints the meetings figures (not a test): Home's schedule click to the
// schedule window's first paint, against DuiLib alone building and painting
// layout 215; one topic keystroke against the same key into a bare edit of
// that class; and the meetings page's list refilled and painted from the
// host's meetings-changed event against a bare list of the same rows.
// Arguments pick sections ("open", "key", "list"); without any, all run.
#include <cstdio>
#include <cwchar>
#include <memory>
#include <vector>

#include "BenchFigures.h"
#include "BenchProfiler.h"
#include "TestWaits.h"
#include "Cmm/CmmTime.h"
#include "KovranoRoad.h"
#include "UIlib.h"
#include "container/CHVWndContainer.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/MainFramePages.h"
#include "managers/CMeetingListUIManager.h"
#include "meetings/page/CMeetingsPageController.h"
#include "meetings/page/CMeetingsPagePanel.h"
#include "meetings/schedule/CSchedulerWndEx.h"
#include "sinks/AppEvents.h"
#include "sinks/IHVPTAppSink.h"
#include "registry/PTUIAccessors.h"

namespace {

using vqtest::Median;
using vqtest::NowMs;
using vqtest::Pump;

constexpr int kOpenings = 9;
constexpr int kKeys = 200;
constexpr DWORD kClickGapMs = 600;

// A mouse click at the control's centre, as the window receives it.
void ClickControl(HWND window, DuiLib::CControlUI* control) {
    const RECT r = control->GetPos();
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessageW(window, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(window, WM_LBUTTONUP, 0, at);
}

// The signed-in client on the host's road, its main window maximised with
// Home; null when it did not get there.
struct RunningClient {
    HostEnvironment env{HostSampleData::Shipped(Cmm::Time::Now().ToTimeT())};
    KovranoRoad road{env};
    Cmm::ICmmMessageQueueClient* client = nullptr;
    Cmm::IHVUIProvider* provider = nullptr;

    bool Start() {
        client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        provider = dynamic_cast<Cmm::IHVUIProvider*>(client);
        if (!provider || provider->Init(0, 0) != 1) return false;
        env.Log().SetEnabled(false);
        road.SetOpenChat(L"");
        road.SetMaximize(true);
        provider->ShowWindow(0, 0);
        road.Start(provider, nullptr);
        const double deadline = NowMs() + 60000;
        while (!road.IsReady() && !road.Failed() && NowMs() < deadline) {
            Pump();
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        return road.IsReady();
    }
    ~RunningClient() {
        if (provider) provider->Uninit(0);
        if (client) TermModule(client);
    }
};

// Unknown classes of a layout become plain containers, so DuiLib alone
// builds what it can of the window's layout.
class PlainControls : public DuiLib::IDialogBuilderCallback {
public:
    DuiLib::CControlUI* CreateControl(LPCTSTR) override { return new DuiLib::CVerticalLayoutUI(); }
};

// DuiLib alone: a plain window building `layout` (or, with 0, a single
// edit box), placed on `rect`, shown and painted.
class BareWindow : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    explicit BareWindow(UINT layout) : layout_(layout) {}
    LPCTSTR GetWindowClassName() const override { return L"VqBenchBareScheduler"; }
    void Notify(DuiLib::TNotifyUI&) override {}
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) {
            pm.Init(m_hWnd);
            DuiLib::CControlUI* root = nullptr;
            if (layout_) {
                DuiLib::CDialogBuilder builder;
                root = builder.Create(layout_, L"xml", &plain_, &pm);
            } else {
                auto* box = new DuiLib::CVerticalLayoutUI();
                edit = new DuiLib::CEditUI();
                edit->SetFixedHeight(32);
                box->Add(edit);
                root = box;
            }
            pm.AttachDialog(root);
            pm.AddNotifier(this);
            return 0;
        }
        LRESULT result = 0;
        if (pm.MessageHandler(message, wParam, lParam, result)) return result;
        return CWindowWnd::HandleMessage(message, wParam, lParam);
    }
    DuiLib::CPaintManagerUI pm;
    DuiLib::CEditUI* edit = nullptr;

private:
    UINT layout_;
    PlainControls plain_;
};

double BareOpen(const RECT& placed, bool* built) {
    const double start = NowMs();
    BareWindow plain(215);
    plain.Create(nullptr, L"bare", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0, 0, 0, 0);
    ::SetWindowPos(plain.GetHWND(), nullptr, placed.left, placed.top, placed.right - placed.left,
                   placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(plain.GetHWND(), SW_SHOW);
    ::UpdateWindow(plain.GetHWND());
    ::GdiFlush();
    const double alone = NowMs() - start;
    *built = plain.pm.FindControl(L"btn_save") && plain.pm.FindControl(L"edit_topic");
    ::DestroyWindow(plain.GetHWND());
    Pump();
    return alone;
}

// Home's "btn_schedule" clicked to the schedule window painted; the window
// is closed (hidden) after each opening.
void RunOpen() {
    RunningClient running;
    if (!running.Start()) {
        printf("open: the client did not reach its main window\n");
        return;
    }
    CMainFrameWindow* main = GetMainFrameWindow();
    DuiLib::CControlUI* button = main ? main->GetPaintManager()->FindControl(L"btn_schedule") : nullptr;
    if (!button) {
        printf("open: Home has no \"btn_schedule\"\n");
        return;
    }
    std::vector<double> openings;
    RECT placed = {};
    for (int i = 0; i < kOpenings; ++i) {
        // Home takes clicks less than half a second apart as one double click.
        ::Sleep(kClickGapMs);
        Pump();
        const double start = NowMs();
        // VQ_BENCH_PROFILE=<file> samples the later openings.
        std::unique_ptr<chatbench::BenchProfiler::Scope> profiling;
        if (i > 0) profiling.reset(new chatbench::BenchProfiler::Scope);
        ClickControl(button->GetManager()->GetPaintWindow(), button);
        // The click may open the window from a posted message.
        CSchedulerWndEx* window = nullptr;
        const double deadline = start + 5000;
        while (NowMs() < deadline) {
            window = CHVWndContainer::GetInstance().GetScheduler();
            if (window && window->IsWindow() && window->IsWindowVisible()) break;
            window = nullptr;
            Pump();
        }
        if (!window) {
            printf("open: the click showed no schedule window\n");
            return;
        }
        ::UpdateWindow(window->GetHWND());
        ::GdiFlush();
        openings.push_back(NowMs() - start);
        profiling.reset();
        ::GetWindowRect(window->GetHWND(), &placed);
        ::SendMessageW(window->GetHWND(), WM_CLOSE, 0, 0);
        Pump();
    }
    std::vector<double> bare, ratio;
    const std::vector<double> later(openings.begin() + 1, openings.end());
    for (int i = 0; i < kOpenings - 1; ++i) {
        bool built = false;
        bare.push_back(BareOpen(placed, &built));
        if (!built) {
            printf("open: DuiLib alone did not build layout 215\n");
            return;
        }
    }
    const double again = Median(later), alone = Median(bare);
    printf("open: Home's schedule click to the schedule window first painted, median of %d later openings\n",
           kOpenings - 1);
    printf("  first opening                          %8.2f ms\n", openings[0]);
    printf("  schedule click to first paint          %8.2f ms  (goal under 150)\n", again);
    printf("  DuiLib alone, layout 215               %8.2f ms\n", alone);
    printf("  ratio                                  %8.2f    (goal at most 2.00)\n", alone > 0 ? again / alone : 0.0);
}

// Median milliseconds per key (down, character, up) into the focused window.
double TypeKeys(HWND window) {
    std::vector<double> perKey;
    for (int i = 0; i < kKeys; ++i) {
        const wchar_t ch = i % 7 == 6 ? L' ' : static_cast<wchar_t>(L'a' + i % 26);
        const UINT scan = ::MapVirtualKeyW(::VkKeyScanW(ch) & 0xFF, MAPVK_VK_TO_VSC);
        const LPARAM down = 1 | (scan << 16), up = down | 0xC0000000;
        const WPARAM vk = ::VkKeyScanW(ch) & 0xFF;
        const double start = NowMs();
        ::SendMessageW(window, WM_KEYDOWN, vk, down);
        ::SendMessageW(window, WM_CHAR, ch, down);
        ::SendMessageW(window, WM_KEYUP, vk, up);
        perKey.push_back(NowMs() - start);
        // The topic holds at most 200 characters: start again before that.
        if (i % 150 == 149) {
            ::SendMessageW(window, WM_KEYDOWN, VK_HOME, 1);
            ::SendMessageW(window, WM_KEYUP, VK_HOME, 0xC0000001);
        }
    }
    return Median(perKey);
}

// The window that takes the keys once `control` of `window` was clicked.
HWND FocusedAfterClick(HWND window, DuiLib::CControlUI* control) {
    ClickControl(window, control);
    Pump();
    HWND focus = ::GetFocus();
    return focus ? focus : window;
}

void RunKey() {
    RunningClient running;
    if (!running.Start()) {
        printf("key: the client did not reach its main window\n");
        return;
    }
    CHVWndContainer::GetInstance().ShowScheduler(GetMainFrameHwnd());
    CSchedulerWndEx* window = CHVWndContainer::GetInstance().GetScheduler();
    DuiLib::CControlUI* topic = window ? window->GetPaintManager()->FindControl(L"edit_topic") : nullptr;
    if (!topic) {
        printf("key: no schedule window with \"edit_topic\"\n");
        return;
    }
    window->GetPaintManager()->UpdateLayout();
    auto* edit = static_cast<DuiLib::CEditUI*>(topic);
    edit->SetText(L"");
    const double form = TypeKeys(FocusedAfterClick(window->GetHWND(), topic));
    if (edit->GetText().IsEmpty()) {
        printf("key: the keys did not reach the topic\n");
        return;
    }

    BareWindow plain(0);
    plain.Create(nullptr, L"bare edit", WS_OVERLAPPEDWINDOW, 0, 100, 100, 600, 200);
    ::ShowWindow(plain.GetHWND(), SW_SHOW);
    ::UpdateWindow(plain.GetHWND());
    plain.pm.UpdateLayout();
    const double bare = TypeKeys(FocusedAfterClick(plain.GetHWND(), plain.edit));
    const bool typed = !plain.edit->GetText().IsEmpty();
    ::DestroyWindow(plain.GetHWND());
    if (!typed) {
        printf("key: the keys did not reach the bare edit\n");
        return;
    }
    printf("key: one key into the schedule window's topic, median of %d\n", kKeys);
    printf("  topic key                              %8.3f ms  (goal under 2)\n", form);
    printf("  the same key into a bare edit          %8.3f ms\n", bare);
    printf("  ratio                                  %8.2f    (goal at most 1.50)\n", bare > 0 ? form / bare : 0.0);
}

constexpr int kListMeetings = 2000;
constexpr int kListEvents = 500;
constexpr int kListRuns = 5;

Cmm::CStringT<wchar_t> IsoOf(int64_t seconds) {
    const __time64_t t = seconds;
    struct tm utc = {};
    _gmtime64_s(&utc, &t);
    wchar_t text[32];
    wcsftime(text, 32, L"%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// 2,000 meetings and 500 calendar events over the coming weeks.
void FillListData(HostEnvironment& env, CMeetingListUIManager* list) {
    const int64_t now = Cmm::Time::Now().ToTimeT();
    std::vector<tagHVMeetingItem>& meetings = env.App().EditData().meetings;
    for (int i = 0; i < kListMeetings; ++i) {
        tagHVMeetingItem m;
        m.meetingNumber = 85000000000 + i;
        m.topic.Format(L"Planning session %d", i);
        m.startTime = now + 600 + int64_t(i) * 900;
        m.durationMinutes = 30;
        m.hostName = L"Ada Lind";
        m.hostId = L"u-1001";
        m.scheduled = 1;
        m.meetingType = 2;
        m.ownedByUser = 1;
        meetings.push_back(m);
    }
    // The calendar's answer carries the host's events: both hold them.
    std::vector<MeetingInfoRecord>& events = env.App().EditData().calendarEvents;
    events.clear();
    for (int i = 0; i < kListEvents; ++i) {
        MeetingInfoRecord e;
        e.eventId.Format(L"bench-%d", i);
        e.topic.Format(L"Calendar event %d", i);
        e.startTime = IsoOf(now + 1200 + int64_t(i) * 3600);
        e.endTime = IsoOf(now + 1200 + int64_t(i) * 3600 + 1800);
        e.sortKey = e.startTime;
        events.push_back(e);
    }
    list->Calendar().GetListData()->events = events;
}

// DuiLib alone: a window with a plain list of `rows` rows built from
// layout 353, laid out and painted.
double BareList(const RECT& placed, int rows) {
    class Rows : public DuiLib::CWindowWnd {
    public:
        LPCTSTR GetWindowClassName() const override { return L"VqBenchBareMeetingList"; }
        LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_CREATE) {
                pm.Init(m_hWnd);
                list = new DuiLib::CListUI();
                pm.AttachDialog(list);
                return 0;
            }
            LRESULT result = 0;
            if (pm.MessageHandler(message, wParam, lParam, result)) return result;
            return CWindowWnd::HandleMessage(message, wParam, lParam);
        }
        DuiLib::CPaintManagerUI pm;
        DuiLib::CListUI* list = nullptr;
    } window;
    window.Create(nullptr, L"bare list", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0, 0);
    ::SetWindowPos(window.GetHWND(), nullptr, placed.left, placed.top, placed.right - placed.left,
                   placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(window.GetHWND(), SW_SHOW);
    Pump();
    static DuiLib::CDialogBuilder layout;
    PlainControls plain;
    const double start = NowMs();
    for (int i = 0; i < rows; ++i) {
        auto* row = new DuiLib::CListContainerElementUI();
        DuiLib::CControlUI* root = layout.GetMarkup()->IsValid() ? layout.Create(&plain, &window.pm)
                                                                 : layout.Create(353, L"xml", &plain, &window.pm);
        if (root) row->Add(root);
        row->SetFixedHeight(100);
        window.list->Add(row);
        if (auto* topic = dynamic_cast<DuiLib::CLabelUI*>(window.pm.FindSubControlByName(row, L"lb_meetingtopic")))
            topic->SetText(L"Planning session");
    }
    window.pm.UpdateLayout();
    ::InvalidateRect(window.GetHWND(), nullptr, FALSE);
    ::UpdateWindow(window.GetHWND());
    ::GdiFlush();
    const double bare = NowMs() - start;
    ::DestroyWindow(window.GetHWND());
    Pump();
    return bare;
}

// The host's meetings-changed event (notification 28) with 2,000 meetings
// and 500 calendar events to the meetings list refilled and painted.
void RunList() {
    RunningClient running;
    if (!running.Start()) {
        printf("list: the client did not reach its main window\n");
        return;
    }
    SetMainFrameCurrentPage(MainFramePage::Meetings);
    Pump();
    auto* list = dynamic_cast<CMeetingListUIManager*>(GetMeetingListUIManager());
    auto* page = dynamic_cast<CMeetingsPageController*>(GetMainFrameController()->FindChild(5));
    CMainFrameWindow* main = GetMainFrameWindow();
    if (!list || !page || !page->GetPanel() || !main) {
        printf("list: no meetings page\n");
        return;
    }
    FillListData(running.env, list);
    // The page's own requests (list and calendar) are answered first.
    const double settle = NowMs() + 1500;
    while (NowMs() < settle) {
        Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    HWND window = main->GetHWND();
    RECT placed = {};
    ::GetWindowRect(window, &placed);
    std::vector<double> refills, bare;
    int rows = 0;
    // Each refill is followed by the bare list, so both find the heap as
    // the other left it (the refill keeps its rows; the bare list frees its
    // own when it goes).
    for (int i = 0; i < kListRuns; ++i) {
        Pump();
        const double start = NowMs();
        {
            // VQ_BENCH_PROFILE=<file> samples the refills.
            chatbench::BenchProfiler::Scope profiling;
            running.env.App().RaiseAppEvent("bench", [](IHVPTAppSink& sink) {
                sink.OnPTAppEvent(HostEvent::MeetingsChanged, 0, 0);
            });
            Pump();
            main->GetPaintManager()->UpdateLayout();
            ::InvalidateRect(window, nullptr, FALSE);
            ::UpdateWindow(window);
            ::GdiFlush();
        }
        refills.push_back(NowMs() - start);
        rows = page->GetPanel()->GetMeetingCount();
        bare.push_back(BareList(placed, kListMeetings + kListEvents));
    }
    const double refill = Median(refills), alone = Median(bare);
    printf("list: meetings changed (28) with %d meetings and %d events to the list painted (%d rows), median of %d\n",
           kListMeetings, kListEvents, rows, kListRuns);
    printf("  notification 28 to the list painted    %8.2f ms  (goal under 250)\n", refill);
    printf("  bare CListUI, %d rows of layout 353  %8.2f ms\n", kListMeetings + kListEvents, alone);
    printf("  ratio                                  %8.2f    (goal at most 2.00)\n", alone > 0 ? refill / alone : 0.0);
}

bool Wants(int argc, wchar_t** argv, const wchar_t* name) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i)
        if (!wcscmp(argv[i], name)) return true;
    return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (Wants(argc, argv, L"open")) RunOpen();
    if (Wants(argc, argv, L"key")) RunKey();
    if (Wants(argc, argv, L"list")) RunList();
    return 0;
}
