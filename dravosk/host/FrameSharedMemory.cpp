#include "FrameSharedMemory.h"

#include <cwchar>

#include "rpc/RpcGuard.h"

FrameSharedMemory& GetFrameSharedMemory() {
    static FrameSharedMemory memory;
    return memory;
}

std::wstring FrameSharedMemory::SectionName(DWORD hostPid) {
    wchar_t name[32];
    swprintf(name, 32, L"dravoskfm%d", static_cast<int>(hostPid));
    return name;
}

bool FrameSharedMemory::Touch(unsigned char* view, DWORD size) {
    struct Args {
        volatile unsigned char* view;
        DWORD size;
    } args = {view, size};
    // A page that cannot be committed faults here rather than mid-frame.
    return RpcGuardedCall([](void* p) {
        Args* a = static_cast<Args*>(p);
        a->view[a->size / 2] = a->view[a->size / 2];
        a->view[a->size - 1] = a->view[a->size - 1];
    }, &args) == 0;
}

bool FrameSharedMemory::Create(const wchar_t* name) {
    if (section_) return true;
    section_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSectionSize, name);
    if (!section_) return false;
    sectionSize_ = kSectionSize;
    if (MapView(kFirstViewSize)) UnmapView();
    return true;
}

bool FrameSharedMemory::MapView(DWORD size) {
    if (view_ || !section_ || size == 0 || size > sectionSize_) return false;
    void* view = MapViewOfFile(section_, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, size);
    if (!view) return false;
    if (!Touch(static_cast<unsigned char*>(view), size)) {
        UnmapViewOfFile(view);
        return false;
    }
    view_ = static_cast<unsigned char*>(view);
    viewSize_ = size;
    return true;
}

bool FrameSharedMemory::UnmapView() {
    bool ok = !view_ || UnmapViewOfFile(view_) != FALSE;
    view_ = nullptr;
    viewSize_ = 0;
    return ok;
}

void FrameSharedMemory::Flush(DWORD bytes) {
    if (view_ && viewSize_ >= bytes) FlushViewOfFile(view_, bytes);
}

void FrameSharedMemory::Close() {
    UnmapView();
    if (section_) CloseHandle(section_);
    section_ = nullptr;
    sectionSize_ = 0;
}
