#include "DialogsBench.h"

#include <cstdio>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "chat/services/bench/BenchProfiler.h"
#include "chat/services/bench/BenchSupport.h"
#include "chat/services/bench/ChatListWindow.h"
#include "chat/services/bench/SignedInMainFrame.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "registry/PTUIAccessors.h"

namespace dialogsbench {
namespace {

using SignedIn = chatbench::SignedInMainFrame;

SignedIn* g_module = nullptr;

// A plain DuiLib window of the dialog's size made and shown, its layout
// built, laid out and painted: what DuiLib alone does to put the layout on
// screen.
double LayoutAlone(UINT layoutId, int cx, int cy, DuiLib::IDialogBuilderCallback* callback) {
    const double start = chatbench::NowMs();
    chatbench::ChatListWindow window(true, cx, cy);
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(layoutId), L"xml", callback, &window.pm);
    if (!root) return -1;
    window.pm.AttachDialog(root);
    window.pm.UpdateLayout();
    chatbench::PaintClientOnce(window.GetHWND(), &window.pm);
    return chatbench::NowMs() - start;
}

}  // namespace

HostEnvironment& Env() { return g_module->env; }

OpenedDialog FoundDialog(const wchar_t* className) {
    CQUIWindowBaseImpl* window = FoundWindow(className);
    return window ? OpenedDialog{window->GetHWND(), window->GetPaintManager()} : OpenedDialog{};
}

void DestroyFound(const wchar_t* className) {
    if (HWND window = ::FindWindowW(className, nullptr)) ::DestroyWindow(window);
}

bool MeasureDialog(const char* name, UINT layoutId, const std::function<OpenedDialog()>& open,
                   const std::function<void()>& close, DuiLib::IDialogBuilderCallback* builderCallback, int runs) {
    std::vector<double> opened, alone;
    RECT size = {0, 0, 400, 300};
    for (int i = 0; i < runs; ++i) {
        double start = 0;
        OpenedDialog dialog;
        {
            // VQ_BENCH_PROFILE=<file> samples the openings.
            chatbench::BenchProfiler::Scope profiling;
            start = chatbench::NowMs();
            dialog = open();
            if (dialog.window && dialog.pm) {
                dialog.pm->UpdateLayout();
                chatbench::PaintClientOnce(dialog.window, dialog.pm);
            }
        }
        if (!dialog.window || !dialog.pm) {
            printf("dialogs: %s did not open\n", name);
            return false;
        }
        opened.push_back(chatbench::NowMs() - start);
        ::GetClientRect(dialog.window, &size);
        close();
        chatbench::DrainMessages();
    }
    for (int i = 0; i < runs; ++i) {
        const double took = LayoutAlone(layoutId, size.right, size.bottom, builderCallback);
        if (took < 0) {
            printf("dialogs: layout %u of %s was not built\n", layoutId, name);
            return false;
        }
        alone.push_back(took);
    }
    const double o = chatbench::Median(opened), a = chatbench::Median(alone);
    printf("dialogs: %s opened to first paint  %.2f ms\n", name, o);
    printf("dialogs: %s layout alone  %.2f ms\n", name, a);
    printf("dialogs: %s against its layout alone  %.2fx\n", name, a > 0 ? o / a : 0.0);
    return true;
}

}  // namespace dialogsbench

// Arguments name the groups to run (update, share, feedback, contacts,
// meeting); none: every group.
int wmain(int argc, wchar_t** argv) {
    dialogsbench::SignedIn module("dialogs");
    if (!module.Ready()) {
        printf("dialogs: the main window did not open\n");
        return 1;
    }
    dialogsbench::g_module = &module;
    if (chatbench::WantsSection(argc, argv, L"update")) dialogsbench::BenchUpdateAndAboutDialogs();
    if (chatbench::WantsSection(argc, argv, L"share")) dialogsbench::BenchDirectShareDialogs();
    if (chatbench::WantsSection(argc, argv, L"feedback")) dialogsbench::BenchFeedbackDialogs();
    if (chatbench::WantsSection(argc, argv, L"contacts")) dialogsbench::BenchContactsAndDomainDialogs();
    if (chatbench::WantsSection(argc, argv, L"meeting")) dialogsbench::BenchMeetingPromptDialogs();
    dialogsbench::g_module = nullptr;
    return 0;
}
