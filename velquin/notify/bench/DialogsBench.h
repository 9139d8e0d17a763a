#pragma once
// The standalone dialogs' figures (scripts/bench.sh dialogs): each window
// opened through its container operation (or its own ShowModal/Show) to
// its first paint, against DuiLib alone making and showing a plain window
// of the same size and building, laying out and painting the window's
// layout in it, same run.
// Each group of windows has a file of its own with one function below;
// they measure with MeasureDialog.
#include <windows.h>

#include <functional>

#include "UIlib.h"
#include "host/HostEnvironment.h"
#include "window/CQUIWindowBaseImpl.h"

namespace dialogsbench {

// What an opening hands back: the dialog's window and its paint manager
// (null window: it did not open).
struct OpenedDialog {
    HWND window = nullptr;
    DuiLib::CPaintManagerUI* pm = nullptr;
};

// The object of the top-level window of `className` (null: none, or not
// a T).
template <class T = CQUIWindowBaseImpl>
T* FoundWindow(const wchar_t* className) {
    return dynamic_cast<T*>(DuiLib::CWindowWnd::FromHandle(::FindWindowW(className, nullptr)));
}
// That window and its paint manager, as an opening hands them back.
OpenedDialog FoundDialog(const wchar_t* className);
// Destroys the window of `className`, when there is one.
void DestroyFound(const wchar_t* className);

// The module signed in against the host stand-in's sample, its main
// window open; manual timers.
HostEnvironment& Env();

// Times `open` (which opens the window and hands it back) to the window
// laid out and painted once, `runs` times, calling `close` after each; and
// a plain window of the dialog's size made and shown with layout
// `layoutId` built in it (`builderCallback` makes its own controls, may be
// null), laid out and painted. Prints
//   dialogs: NAME opened to first paint  X ms
//   dialogs: NAME layout alone  Y ms
//   dialogs: NAME against its layout alone  Rx
// and returns false (after a line saying so) when the window did not open.
bool MeasureDialog(const char* name, UINT layoutId, const std::function<OpenedDialog()>& open,
                   const std::function<void()>& close, DuiLib::IDialogBuilderCallback* builderCallback = nullptr,
                   int runs = 9);

// The groups, one file each.
void BenchUpdateAndAboutDialogs();
void BenchDirectShareDialogs();
void BenchFeedbackDialogs();
void BenchContactsAndDomainDialogs();
void BenchMeetingPromptDialogs();

}  // namespace dialogsbench
