#pragma once

#include <windows.h>

// A worker thread's handle and id as its starter keeps them.
struct tagThreadHandleRecord {
    HANDLE handle = nullptr;
    DWORD id = 0;
};

// Waits, without a time limit, for the thread of `record` to end, closes its
// handle and clears both fields. Nothing for a null record or handle. Never
// call it from the thread itself.
void WaitThreadHandle(tagThreadHandleRecord* record);
