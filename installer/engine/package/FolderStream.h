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
//
// The decoding thread does nothing but LZMA, into a window of the
// dictionary's size that it reuses. The thread that waits for the output
// (WaitFor) copies from that window into `out` and runs the filter there:
// that work, and the first touch of every page of `out`, which is costly
// under some systems, stay off the decoding thread.
class CFolderStream {
public:
    CFolderStream() = default;
    ~CFolderStream() { Wait(); }
    CFolderStream(const CFolderStream&) = delete;
    CFolderStream& operator=(const CFolderStream&) = delete;

    static bool CanStream(const CSzArEx* db, UInt32 folderIndex);
    // The window is at least this large (16 MB unless a test makes it
    // smaller, so that a small block wraps around its window).
    static void SetMinimumWindow(size_t bytes);
    // Starts decoding `folderIndex` into `out` (its whole unpacked size).
    // `in` is the thread's alone, and `out` is written only by WaitFor and
    // Finish, until Wait() or Finish() returns.
    void Start(const CSzArEx* db, UInt32 folderIndex, ILookInStream* in, Byte* out, size_t outSize, ISzAlloc* alloc);
    // Blocks until `bytes` bytes at the front of `out` are final or decoding
    // failed; true when they are final. Called from one thread only.
    bool WaitFor(size_t bytes);
    // Waits for the whole block and ends the thread; SZ_OK when the block
    // decoded whole and its checksum matched.
    SRes Finish();
    // Stops the thread without waiting for the rest of the block; the
    // decoder's result so far.
    SRes Wait();

private:
    void Run();
    SRes Decode();
    // Takes what the decoder has produced into `out` and filters it.
    void TakeDecoded(size_t decoded);

    static size_t s_minWindow;

    const CSzArEx* m_db = nullptr;
    UInt32 m_folder = 0;
    ILookInStream* m_in = nullptr;
    Byte* m_out = nullptr;
    size_t m_outSize = 0;
    ISzAlloc* m_alloc = nullptr;
    UInt64 m_filter = 0;
    std::thread m_thread;
    // Shared with the decoding thread: its window, how far it has decoded,
    // how far its window has been copied out, and whether it must stop.
    Byte* m_window = nullptr;
    size_t m_windowSize = 0;
    std::atomic<size_t> m_decoded{0};
    std::atomic<size_t> m_copied{0};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_stop{false};
    SRes m_result = SZ_OK;
    // The waiting thread's own: how far `out` is filtered and final.
    size_t m_converted = 0;
    size_t m_final = 0;
    UInt32 m_x86State = 0;
    bool m_failed = false;
};

}  // namespace QumoInstaller
