#pragma once
#include <windows.h>

#include <string>

// Thread entry started by start-up: reads the command line, opens the
// events, opens the endpoint and admits the client, signals the start
// event, waits for the client to end or the exit event, then closes the
// host (WM_CLOSE with the close cookie to the main window).
void __cdecl ControlThreadProc(void*);

// The control thread's work for an explicit argument list (tests).
void RunControlThread(int argc, wchar_t** argv);

// An event named by `nameOption` (opened with modify-state and synchronize
// access) or, failing that, the inherited handle value given by
// `handleOption`; null when neither gives one.
HANDLE OpenEventFromArgs(int argc, wchar_t** argv, const wchar_t* handleOption, const wchar_t* nameOption);

// "dravosk<session><pid>"
std::wstring FormatHostEndpoint(DWORD session, DWORD pid);
