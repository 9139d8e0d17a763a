#pragma once
#include <windows.h>

#include <string>

// The named, pagefile-backed 64 MiB section frames are written into, and the
// one view of it the process maps at a time. No lock: Create and Close run
// on the main thread, the view operations on the owning capture thread.
class FrameSharedMemory {
public:
    static const DWORD kSectionSize = 0x4000000;  // 64 MiB
    static const DWORD kFirstViewSize = 0x2000000;

    ~FrameSharedMemory() { Close(); }

    // Creates the section under `name` (a section already held is kept).
    // True when a section handle is held afterwards.
    bool Create(const wchar_t* name);
    // Maps `size` bytes at offset 0; false when a view exists, there is no
    // section, the size is 0 or larger than the section, or touching the
    // view's middle and last byte faults.
    bool MapView(DWORD size);
    // True when there was no view or it was unmapped.
    bool UnmapView();
    // Flushes `bytes` of the view when the view holds that many.
    void Flush(DWORD bytes);
    void Close();

    HANDLE Section() const { return section_; }
    unsigned char* View() const { return view_; }
    DWORD SectionSize() const { return sectionSize_; }
    DWORD ViewSize() const { return viewSize_; }

    // "dravoskfm<pid>"
    static std::wstring SectionName(DWORD hostPid);

private:
    static bool Touch(unsigned char* view, DWORD size);

    HANDLE section_ = nullptr;
    unsigned char* view_ = nullptr;
    DWORD sectionSize_ = 0;
    DWORD viewSize_ = 0;
};

// The one section object of the process.
FrameSharedMemory& GetFrameSharedMemory();
