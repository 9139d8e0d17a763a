// Prints how long the framework takes to build a window from a layout of
// 1,000 controls, and to fill, lay out, paint and navigate lists of 1,000
// and 10,000 rows. Each figure is the median of several runs, in
// milliseconds, with the time per control or row to show how it grows.
// Adding rows is printed beside a bare loop that makes the same rows and
// keeps them in an array, so the list's own share can be read.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "UIlib.h"

using namespace DuiLib;

namespace {

double Now() {
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / double(freq.QuadPart);
}

class BenchWindow : public CWindowWnd {
public:
    explicit BenchWindow(int cx, int cy) { Create(nullptr, L"bench", WS_POPUP, 0, 0, 0, cx, cy); }
    ~BenchWindow() override { DestroyWindow(m_hWnd); }
    CPaintManagerUI pm;

protected:
    LPCTSTR GetWindowClassName() const override { return L"DuiLibBenchWindow"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_CREATE) {
            pm.Init(m_hWnd);
            return 0;
        }
        LRESULT lRes = 0;
        if (pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
        return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    }
};

// A layout of `rows` lines of ten controls each (the line's layout counts).
std::wstring MakeLayout(int rows) {
    std::wstring xml = L"<Window size=\"800,600\"><VerticalLayout vscrollbar=\"true\">";
    for (int r = 0; r < rows; ++r) {
        xml += L"<HorizontalLayout height=\"24\" childpadding=\"2\">"
               L"<Label text=\"Name\" width=\"80\"/><Edit width=\"120\"/><Button text=\"Go\" width=\"40\"/>"
               L"<Option text=\"A\" group=\"g" + std::to_wstring(r) + L"\" width=\"40\"/>"
               L"<CheckBox text=\"B\" width=\"40\"/><Progress value=\"40\" width=\"60\"/>"
               L"<Slider value=\"20\" width=\"60\"/><Text text=\"{b}x{/b}\" width=\"30\"/><Control/></HorizontalLayout>";
    }
    return xml + L"</VerticalLayout></Window>";
}

const int kRuns = 7;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void Report(const char* step, int count, double ms) {
    std::printf("%-34s %7d  %10.2f ms  %8.3f us/item\n", step, count, ms, ms * 1000.0 / std::max(1, count));
}

CListLabelElementUI* MakeRow(int i) {
    auto* row = new CListLabelElementUI;
    row->SetText((L"row " + std::to_wstring(i)).c_str());
    row->SetFixedHeight(20);
    return row;
}

// The rows a list of `count` would hold, made and kept in a plain array.
double BareRowLoop(int count) {
    std::vector<CControlUI*> rows;
    double t0 = Now();
    for (int i = 0; i < count; ++i) rows.push_back(MakeRow(i));
    double t1 = Now();
    for (CControlUI* row : rows) delete row;
    return t1 - t0;
}

void PaintAll(CPaintManagerUI& pm, HDC dc, const RECT& rc) { pm.PaintTo(dc, rc); }

void BenchLayoutWindow(HDC dc) {
    const int rows = 100;  // 100 lines x 10 controls
    std::vector<double> steps[4];
    for (int run = 0; run < kRuns; ++run) {
        BenchWindow window(800, 600);
        std::wstring xml = MakeLayout(rows);
        double t0 = Now();
        CDialogBuilder builder;
        CControlUI* root = builder.Create(xml.c_str(), nullptr, nullptr, &window.pm);
        double t1 = Now();
        window.pm.AttachDialog(root);
        double t2 = Now();
        window.pm.UpdateLayout();
        double t3 = Now();
        RECT rc = {0, 0, 800, 600};
        PaintAll(window.pm, dc, rc);
        double t4 = Now();
        steps[0].push_back(t1 - t0);
        steps[1].push_back(t2 - t1);
        steps[2].push_back(t3 - t2);
        steps[3].push_back(t4 - t3);
    }
    Report("window: build 1,000 controls", rows * 10, Median(steps[0]));
    Report("window: attach to manager", rows * 10, Median(steps[1]));
    Report("window: lay out", rows * 10, Median(steps[2]));
    Report("window: paint 800x600", rows * 10, Median(steps[3]));
}

// Returns the median time of removing and deleting every row.
double BenchList(HDC dc, int count) {
    std::vector<double> steps[8];
    for (int run = 0; run < kRuns; ++run) {
        // The bare loop runs next to each list run, so both see the same machine.
        steps[6].push_back(BareRowLoop(count));
        BenchWindow window(400, 600);
        CListUI* list = new CListUI;
        list->EnableScrollBar();
        window.pm.AttachDialog(list);
        double t0 = Now();
        for (int i = 0; i < count; ++i) list->Add(MakeRow(i));
        double t1 = Now();
        window.pm.UpdateLayout();
        double t2 = Now();
        RECT rc = {0, 0, 400, 600};
        PaintAll(window.pm, dc, rc);
        double t3 = Now();
        list->SelectItem(0, true, false);
        for (int i = 0; i < 100; ++i) ::SendMessageW(window.GetHWND(), WM_KEYDOWN, VK_DOWN, 1);
        double t4 = Now();
        ::SendMessageW(window.GetHWND(), WM_KEYDOWN, VK_END, 1);
        window.pm.UpdateLayout();
        PaintAll(window.pm, dc, rc);
        double t5 = Now();
        list->NeedUpdate();
        window.pm.UpdateLayout();
        double t6 = Now();
        // Every row out, each queued for its delayed delete, then deleted
        // on the next message turn.
        list->RemoveAll();
        window.pm.DispatchPostedNotifications();
        double t7 = Now();
        double times[6] = {t1 - t0, t2 - t1, t3 - t2, t4 - t3, t5 - t4, t6 - t5};
        for (int k = 0; k < 6; ++k) steps[k].push_back(times[k]);
        steps[7].push_back(t7 - t6);
    }
    std::string prefix = "list " + std::to_string(count) + ": ";
    double add = Median(steps[0]), bare = Median(steps[6]);
    Report((prefix + "add rows").c_str(), count, add);
    Report((prefix + "same rows, bare loop").c_str(), count, bare);
    std::printf("%-34s %7d  %10.2f x\n", (prefix + "add rows / bare loop").c_str(), count, bare > 0 ? add / bare : 0.0);
    Report((prefix + "lay out").c_str(), count, Median(steps[1]));
    Report((prefix + "paint 400x600").c_str(), count, Median(steps[2]));
    Report((prefix + "100 x Down key").c_str(), count, Median(steps[3]));
    Report((prefix + "End key, lay out, paint").c_str(), count, Median(steps[4]));
    Report((prefix + "lay out again").c_str(), count, Median(steps[5]));
    Report((prefix + "remove all, delete").c_str(), count, Median(steps[7]));
    return Median(steps[7]);
}

}  // namespace

int wmain() {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 800, 600);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    std::printf("%-34s %7s  %13s  %15s\n", "step", "items", "time", "per item");
    BenchLayoutWindow(dc);
    const double removeFew = BenchList(dc, 1000);
    const double removeMany = BenchList(dc, 10000);
    const double perRow = removeFew > 0 ? (removeMany / 10000) / (removeFew / 1000) : 0.0;
    std::printf("list: remove all, delete, per row at 10,000 against 1,000: %.2fx (goal at most 1.5x)\n", perRow);
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    return 0;
}
