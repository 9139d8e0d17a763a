#pragma once
#include <windows.h>

#include <string>

// Recognition of office windows that replace or add windows during a share:
// Protected View documents, slide shows, note-taking and WPS windows.

// The window's class is `className` and its process image is `exe`.
bool IsAppWindow(HWND window, const wchar_t* exe, DWORD pid, const wchar_t* className);
// The application a Protected View document's title names.
struct ProtectedViewApp {
    const wchar_t* className;
    const wchar_t* exe;
    int kind;  // 1 Word or the older Excel title, 2 PowerPoint, 4 Excel
};
// Reads the title of a Protected View document ("Name [Protected View] -
// Word" and its variants); false when the title is not one.
bool ParseProtectedViewTitle(const std::wstring& title, ProtectedViewApp* app);
// Records the window as the last Protected View document when it is one
// (its title names an application, whose window class and program it has).
bool DetectProtectedView(HWND window);
// Records the window, its thread and its title as the last Protected View
// document of `kind`.
void RecordProtectedViewDocument(HWND window, int kind);
bool MatchesAfterProtectedView(size_t length, const wchar_t* candidate, const wchar_t* recorded);
// The window that replaced the recorded Protected View document, or null.
HWND FindWindowAfterProtectedView();
// `candidate` is the slide show of `editor` (may track it on one monitor).
bool IsSlideShowOf(HWND editor, HWND candidate);
bool IsSlideShowWindowOf(HWND candidate, HWND editor);
bool TrackSlideShowOnSingleMonitor(HWND powerPoint, HWND candidate);
bool IsPowerPointWindow(HWND window);
bool IsOneNoteWindow(HWND window);
bool IsWpsWindow(HWND window);
bool IsTrackedSlideShow(HWND window);
HWND GetTrackedSlideShow();
// The recorded Protected View kind (1 Word or old Excel, 2 PowerPoint, 4 Excel), 0 when none.
int GetProtectedViewKind();
// File-name part of the image of the window's process, empty when unknown.
std::wstring WindowImageName(HWND window);
