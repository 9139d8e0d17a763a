// Prints how long the framework takes to build a window from a layout of
// 1,000 controls, and to fill, lay out, paint and navigate lists of 1,000
// and 10,000 rows. Each figure is the best of a few runs, in milliseconds,
// with the time per control or row to show how it grows.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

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

void Report(const char* step, int count, double ms) {
    std::printf("%-34s %7d  %10.2f ms  %8.3f us/item\n", step, count, ms, ms * 1000.0 / std::max(1, count));
}

void PaintAll(CPaintManagerUI& pm, HDC dc, const RECT& rc) { pm.PaintTo(dc, rc); }

void BenchLayoutWindow(HDC dc) {
    const int rows = 100;  // 100 lines x 10 controls
    double best[4] = {1e9, 1e9, 1e9, 1e9};
    for (int run = 0; run < 3; ++run) {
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
        best[0] = std::min(best[0], t1 - t0);
        best[1] = std::min(best[1], t2 - t1);
        best[2] = std::min(best[2], t3 - t2);
        best[3] = std::min(best[3], t4 - t3);
    }
    Report("window: build 1,000 controls", rows * 10, best[0]);
    Report("window: attach to manager", rows * 10, best[1]);
    Report("window: lay out", rows * 10, best[2]);
    Report("window: paint 800x600", rows * 10, best[3]);
}

void BenchList(HDC dc, int count) {
    double best[6] = {1e9, 1e9, 1e9, 1e9, 1e9, 1e9};
    for (int run = 0; run < 3; ++run) {
        BenchWindow window(400, 600);
        CListUI* list = new CListUI;
        list->EnableScrollBar();
        window.pm.AttachDialog(list);
        double t0 = Now();
        for (int i = 0; i < count; ++i) {
            auto* row = new CListLabelElementUI;
            row->SetText((L"row " + std::to_wstring(i)).c_str());
            row->SetFixedHeight(20);
            list->Add(row);
        }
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
        double steps[6] = {t1 - t0, t2 - t1, t3 - t2, t4 - t3, t5 - t4, t6 - t5};
        for (int k = 0; k < 6; ++k) best[k] = std::min(best[k], steps[k]);
    }
    std::string prefix = "list " + std::to_string(count) + ": ";
    Report((prefix + "add rows").c_str(), count, best[0]);
    Report((prefix + "lay out").c_str(), count, best[1]);
    Report((prefix + "paint 400x600").c_str(), count, best[2]);
    Report((prefix + "100 x Down key").c_str(), count, best[3]);
    Report((prefix + "End key, lay out, paint").c_str(), count, best[4]);
    Report((prefix + "lay out again").c_str(), count, best[5]);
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
    BenchList(dc, 1000);
    BenchList(dc, 10000);
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    return 0;
}
