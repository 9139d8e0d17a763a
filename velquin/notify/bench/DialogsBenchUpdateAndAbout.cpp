#include "DialogsBench.h"

#include "container/CHVWndContainer.h"
#include "notify/CAboutDlgEx.h"
#include "notify/CUpdateWndEx.h"
#include "registry/PTUIAccessors.h"

namespace dialogsbench {

namespace {

OpenedDialog OpenedUpdateWindow() {
    CUpdateWndEx* window = CHVWndContainer::GetInstance().GetUpdateWindow();
    if (!window || !window->IsWindow()) return {};
    return {window->GetHWND(), window->GetPaintManager()};
}

void CloseUpdateWindow() {
    CUpdateWndEx* window = CHVWndContainer::GetInstance().GetUpdateWindow();
    if (window && window->IsWindow()) window->DestroyWindow();
}

// One page of the update window: the host's state set, then the window
// opened through the container as the host's update flag opens it.
void MeasureUpdatePage(const char* name, int mode, int progress, const wchar_t* notes) {
    MeasureDialog(
        name, CUpdateWndEx::kLayout,
        [mode, progress, notes]() {
            CHVWndContainer::SetUpdateProgressValue(progress);
            CHVWndContainer::GetInstance().ShowUpdateWindow(notes, 0, mode, L"", 0, nullptr);
            return OpenedUpdateWindow();
        },
        CloseUpdateWindow);
}

}  // namespace

void BenchUpdateAndAboutDialogs() {
    Env().App().EditData().host.availableVersion = L"6.4.2";
    const wchar_t* notes =
        L"Meetings: a new gallery view with up to 49 videos. Chat: threads keep their place. "
        L"Fixed: the tray icon after a restart of the shell.";
    MeasureUpdatePage("update window, ready with release notes", 1, 0, notes);
    MeasureUpdatePage("update window, downloading", 2, 37, L"");
    MeasureUpdatePage("update window, checking", 0, 0, L"");
    CHVWndContainer::SetUpdateProgressValue(0);

    MeasureDialog(
        "about box", CAboutDlgEx::kLayout,
        []() -> OpenedDialog {
            CHVWndContainer::GetInstance().ShowAboutDialog(GetMainFrameHwnd());
            return FoundDialog(L"QPAboutWndCls");
        },
        [] { DestroyFound(L"QPAboutWndCls"); });
}

}  // namespace dialogsbench
