#include "chat/services/ThreadHandleRecord.h"

void WaitThreadHandle(tagThreadHandleRecord* record) {
    if (!record || !record->handle) return;
    ::WaitForSingleObject(record->handle, INFINITE);
    ::CloseHandle(record->handle);
    record->handle = nullptr;
    record->id = 0;
}
