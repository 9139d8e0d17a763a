#pragma once
#include <atomic>
#include <thread>

extern "C" {
#include "7z.h"
}

namespace QumoInstaller {

// Decodes one solid block of a 7z archive on a thread of its own, so the
// files at its front can be written while the rest is still decoding. Only
// plain LZMA blocks and LZMA behind the x86 (BCJ) or ARM filter are taken;
// every other block goes through the SDK's whole-block decoder.
class CFolderStream {
public:
    CFolderStream() = default;
    ~CFolderStream() { Wait(); }
    CFolderStream(const CFolderStream&) = delete;
    CFolderStream& operator=(const CFolderStream&) = delete;

    static bool CanStream(const CSzArEx* db, UInt32 folderIndex);
    // Starts decoding `folderIndex` into `out` (its whole unpacked size).
    // `in` and `out` are the thread's alone until Wait() returns.
    void Start(const CSzArEx* db, UInt32 folderIndex, ILookInStream* in, Byte* out, size_t outSize, ISzAlloc* alloc);
    // Blocks until `bytes` bytes at the front are final or decoding ended;
    // true when they are final.
    bool WaitFor(size_t bytes);
    // Ends the thread; the decoder's result (SZ_OK when the block decoded
    // whole and its checksum matched).
    SRes Wait();

private:
    void Run();
    SRes Decode();
    void Publish(size_t ready);

    const CSzArEx* m_db = nullptr;
    UInt32 m_folder = 0;
    ILookInStream* m_in = nullptr;
    Byte* m_out = nullptr;
    size_t m_outSize = 0;
    ISzAlloc* m_alloc = nullptr;
    std::thread m_thread;
    std::atomic<size_t> m_ready{0};
    std::atomic<bool> m_done{false};
    SRes m_result = SZ_OK;
};

}  // namespace QumoInstaller
