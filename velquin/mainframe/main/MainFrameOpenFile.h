#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// The message that carries a queued request to a window of ours.
constexpr UINT kOpenFileRequestMessage = 0x801F;

// What the main window opens when asked (message 0x801F): mode 2 runs
// `file` with `parameters`, mode 1 shows `text` (a path) in Explorer, mode 0
// opens `text` itself.
struct MainFrameOpenFileRecord {
    Cmm::CStringT<wchar_t> file;
    Cmm::CStringT<wchar_t> parameters;
    Cmm::CStringT<wchar_t> text;
};

// Posts the request to the main window `window`, which takes the record
// over; false (and the record freed) when it cannot be posted. The window
// acts only on records queued here: a pointer from anywhere else is ignored.
bool PostOpenFileRequest(HWND window, MainFrameOpenFileRecord* record, int mode);
// Takes a queued record back (null when `record` was not queued here).
MainFrameOpenFileRecord* TakeOpenFileRequest(WPARAM record);
// Runs a request: the record is freed; failures are ignored.
void RunOpenFileRequest(MainFrameOpenFileRecord* record, int mode);
// Runs the request `record` names when it was queued here (the message's
// two values as posted); false, and nothing read, otherwise.
bool RunQueuedOpenFileRequest(WPARAM record, LPARAM mode);
