// The avatar menu's figures (scripts/bench.sh menus): in the module signed
// in against the host stand-in's sample with its main window open,
//  - the avatar clicked to the main menu built, placed and painted, against
//    DuiLib building, laying out and painting layout 348 alone in a plain
//    window of the menu's size, in the same run;
//  - a row hovered to its sub-menu shown and painted, the 200 ms delay left
//    out (the hover timer fired by hand).
// Each figure is the median of its repeats; the program prints one line a
// figure.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "UIlib.h"
#include "chat/services/bench/BenchProfiler.h"
#include "chat/services/bench/BenchSupport.h"
#include "chat/services/bench/ChatListWindow.h"
#include "chat/services/bench/SignedInMainFrame.h"
#include "host/HostEnvironment.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "menus/CMainMenuController.h"
#include "menus/CMainMenuWnd.h"
#include "menus/CPTMenuController.h"
#include "registry/PTUIAccessors.h"

namespace {

const int kRepeats = 15;

// VQ_BENCH_PROFILE=<file> samples the avatar clicks and the hovers;
// VQ_BENCH_PROFILE_PART=avatar or hover only the one.
bool ProfilesPart(const wchar_t* part) {
    const wchar_t* wanted = _wgetenv(L"VQ_BENCH_PROFILE_PART");
    return !wanted || !*wanted || wcscmp(wanted, part) == 0;
}

using SignedIn = chatbench::SignedInMainFrame;

void ClickAvatar() {
    CMainFrameWindow* frame = GetMainFrameWindow();
    DuiLib::CControlUI* avatar = frame->GetPaintManager()->FindControl(L"btn_avatar");
    const RECT r = avatar->GetPos();
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessageW(frame->GetHWND(), WM_MOUSEMOVE, 0, at);
    ::SendMessageW(frame->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(frame->GetHWND(), WM_LBUTTONUP, 0, at);
}

CMainMenuWnd* OpenMenuWindow() {
    CMainMenuController* menu = GetMainMenuController();
    return menu ? menu->GetMenuWindow() : nullptr;
}

void CloseMenu() {
    CloseMainMenu(GetMenuController());
    chatbench::DrainMessages();
}

// The avatar clicked to the menu painted.
double AvatarToPainted() {
    std::unique_ptr<chatbench::BenchProfiler::Scope> profiling;
    if (ProfilesPart(L"avatar")) profiling.reset(new chatbench::BenchProfiler::Scope);
    const double start = chatbench::NowMs();
    ClickAvatar();
    CMainMenuWnd* window = OpenMenuWindow();
    if (!window || !window->IsWindow()) return -1;
    DuiLib::CPaintManagerUI* pm = window->GetPaintManager();
    pm->UpdateLayout();
    chatbench::PaintClientOnce(window->GetHWND(), pm);
    return chatbench::NowMs() - start;
}

// Layout 348 alone: built with the menu's control names, laid out in a
// plain window of the menu's size and painted.
double LayoutAlone() {
    chatbench::ChatListWindow window(false, CMainMenuWnd::kMenuWidth, 637);
    CMainMenuWnd callback;  // makes the layout's own controls, no window
    const double start = chatbench::NowMs();
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(348), L"xml", &callback, &window.pm);
    if (!root) return -1;
    window.pm.AttachDialog(root);
    window.pm.UpdateLayout();
    chatbench::PaintClientOnce(window.GetHWND(), &window.pm);
    return chatbench::NowMs() - start;
}

// The do-not-disturb row hovered to its sub-menu painted (timer fired).
double HoverToSubMenu(SignedIn& module) {
    CMainMenuWnd* window = OpenMenuWindow();
    CMainMenuController* controller = GetMainMenuController();
    if (!window || !controller) return -1;
    DuiLib::CControlUI* row = window->GetPaintManager()->FindControl(L"ele_dnd");
    const RECT r = row->GetPos();
    static int shift = 0;
    shift = (shift + 1) % 4;
    std::unique_ptr<chatbench::BenchProfiler::Scope> profiling;
    if (ProfilesPart(L"hover")) profiling.reset(new chatbench::BenchProfiler::Scope);
    const double start = chatbench::NowMs();
    ::SendMessageW(window->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2 + shift, (r.top + r.bottom) / 2));
    const UINT_PTR timer = controller->GetHoverTimer();
    if (!timer) return -1;
    module.timers.Fire(timer);
    CSubMenuController* sub = controller->GetSubMenu(kDndSubMenuControllerId);
    if (!sub || !sub->IsMenuVisible()) return -1;
    CMenuWndBase* subWindow = sub->GetSubMenuWnd();
    subWindow->GetPaintManager()->UpdateLayout();
    chatbench::PaintClientOnce(subWindow->GetHWND(), subWindow->GetPaintManager());
    const double took = chatbench::NowMs() - start;
    profiling.reset();
    // Off the row again: the sub-menu closes.
    window->GetMenuList()->SelectItem(2, false, true);
    chatbench::DrainMessages();
    return took;
}

// Where the opening's time goes: the native window made (layout built and
// the menu filled on creation), shown at the anchor, painted.
void PrintOpeningParts() {
    CMainMenuController* menu = dynamic_cast<CMainMenuController*>(
        GetMenuController()->GetOrCreateChildController(kMainMenuControllerId));
    if (!menu) return;
    menu->CreateView(nullptr);
    CMainMenuWnd* window = menu->GetMenuWindow();
    // The window the openings above kept goes: each repeat makes its own.
    if (window->IsWindow()) window->DestroyWindow();
    chatbench::DrainMessages();
    std::vector<double> create, show, paint;
    for (int i = 0; i < kRepeats; ++i) {
        double t = chatbench::NowMs();
        window->Create(GetMainFrameHwnd(), GetMainFrameScaleFactor());
        create.push_back(chatbench::NowMs() - t);
        t = chatbench::NowMs();
        window->ShowAt(POINT{1000, 100});
        show.push_back(chatbench::NowMs() - t);
        t = chatbench::NowMs();
        window->GetPaintManager()->UpdateLayout();
        chatbench::PaintClientOnce(window->GetHWND(), window->GetPaintManager());
        paint.push_back(chatbench::NowMs() - t);
        window->DestroyWindow();
        chatbench::DrainMessages();
    }
    printf("main menu parts: window made and filled %.2f ms, shown %.2f ms, laid out and painted %.2f ms\n",
           chatbench::Median(create), chatbench::Median(show), chatbench::Median(paint));
}

}  // namespace

int wmain(int, wchar_t**) {
    SignedIn module("menus");
    if (!module.Ready()) {
        printf("menus: the main window did not open\n");
        return 1;
    }
    std::vector<double> avatar, alone, hover;
    for (int i = 0; i < kRepeats; ++i) {
        const double a = AvatarToPainted();
        if (a < 0) {
            printf("menus: the main menu did not open\n");
            return 1;
        }
        avatar.push_back(a);
        const double h = HoverToSubMenu(module);
        if (h < 0) {
            printf("menus: the sub-menu did not open\n");
            return 1;
        }
        hover.push_back(h);
        CloseMenu();
        alone.push_back(LayoutAlone());
    }
    PrintOpeningParts();
    const double a = chatbench::Median(avatar), l = chatbench::Median(alone), h = chatbench::Median(hover);
    printf("main menu: avatar click to the menu painted  %.2f ms\n", a);
    printf("main menu: layout 348 built and painted alone  %.2f ms\n", l);
    printf("main menu: avatar click against layout 348 alone  %.2fx\n", l > 0 ? a / l : 0.0);
    printf("main menu: row hover to the sub-menu painted, less the 200 ms  %.2f ms\n", h);
    return 0;
}
