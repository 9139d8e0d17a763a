#include "FolderStream.h"

#include <windows.h>

#include <cstring>

extern "C" {
#include "7zCrc.h"
#include "Bra.h"
#include "LzmaDec.h"
}

namespace QumoInstaller {

namespace {

const UInt64 kLzma = 0x30101;
const UInt64 kBcj = 0x03030103;
const UInt64 kArm = 0x03030501;
const size_t kStep = 1 << 20;  // output published per megabyte

bool SimpleCoder(const CSzCoderInfo& c) { return c.NumInStreams == 1 && c.NumOutStreams == 1; }

}  // namespace

// Lets the decoder run well ahead of the copying even with a small dictionary.
size_t CFolderStream::s_minWindow = 16u << 20;

void CFolderStream::SetMinimumWindow(size_t bytes) { s_minWindow = bytes; }

bool CFolderStream::CanStream(const CSzArEx* db, UInt32 folderIndex) {
    const CSzFolder& f = db->db.Folders[folderIndex];
    if (f.NumPackStreams != 1 || f.PackStreams[0] != 0 || f.NumCoders < 1 || f.NumCoders > 2) return false;
    if (f.Coders[0].MethodID != kLzma || !SimpleCoder(f.Coders[0])) return false;
    if (f.NumCoders == 1) return f.NumBindPairs == 0;
    const CSzCoderInfo& filter = f.Coders[1];
    return SimpleCoder(filter) && (filter.MethodID == kBcj || filter.MethodID == kArm) && f.NumBindPairs == 1 &&
           f.BindPairs[0].InIndex == 1 && f.BindPairs[0].OutIndex == 0;
}

void CFolderStream::Start(const CSzArEx* db, UInt32 folderIndex, ILookInStream* in, Byte* out, size_t outSize,
                          ISzAlloc* alloc) {
    Wait();
    const CSzFolder& f = db->db.Folders[folderIndex];
    m_db = db;
    m_folder = folderIndex;
    m_in = in;
    m_out = out;
    m_outSize = outSize;
    m_alloc = alloc;
    m_filter = f.NumCoders == 2 ? f.Coders[1].MethodID : 0;
    m_window = nullptr;
    m_decoded = 0;
    m_copied = 0;
    m_done = false;
    m_stop = false;
    m_result = SZ_OK;
    m_converted = 0;
    m_final = 0;
    x86_Convert_Init(m_x86State);
    m_failed = false;
    // LZMA reads back at most its dictionary's size, so a window that large
    // (or the whole block, when that is smaller) is all the decoder needs.
    CLzmaProps props;
    m_result = LzmaProps_Decode(&props, f.Coders[0].Props.data, (unsigned)f.Coders[0].Props.size);
    if (m_result == SZ_OK) {
        m_windowSize = props.dicSize > s_minWindow ? props.dicSize : s_minWindow;
        if (m_windowSize > outSize) m_windowSize = outSize ? outSize : 1;
        m_window = static_cast<Byte*>(alloc->Alloc(alloc, m_windowSize));
        if (!m_window) m_result = SZ_ERROR_MEM;
    }
    if (m_result != SZ_OK) {
        m_done = true;
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

void CFolderStream::Run() {
    m_result = Decode();
    m_done.store(true, std::memory_order_release);
}

void CFolderStream::TakeDecoded(size_t decoded) {
    size_t from = m_copied.load(std::memory_order_relaxed);
    while (from < decoded) {
        size_t at = from % m_windowSize;
        size_t n = decoded - from < m_windowSize - at ? decoded - from : m_windowSize - at;
        memcpy(m_out + from, m_window + at, n);
        from += n;
    }
    m_copied.store(from, std::memory_order_release);  // the decoder may reuse that part of its window
    if (m_filter == kBcj)
        m_converted += x86_Convert(m_out + m_converted, from - m_converted, (UInt32)m_converted, &m_x86State, 0);
    else if (m_filter == kArm)
        m_converted += ARM_Convert(m_out + m_converted, from - m_converted, (UInt32)m_converted, 0);
    else
        m_converted = from;
    m_final = m_converted;
}

bool CFolderStream::WaitFor(size_t bytes) {
    while (m_final < bytes && !m_failed && m_window) {
        size_t decoded = m_decoded.load(std::memory_order_acquire);
        if (decoded > m_copied.load(std::memory_order_relaxed)) {
            TakeDecoded(decoded);
            continue;
        }
        if (!m_done.load(std::memory_order_acquire)) {
            Sleep(1);
            continue;
        }
        decoded = m_decoded.load(std::memory_order_acquire);
        if (decoded > m_copied.load(std::memory_order_relaxed)) continue;
        // Everything decoded is taken: the filter leaves its last few bytes
        // as they are, as a whole-block pass does; the block's own checksum
        // comes last.
        const CSzFolder& f = m_db->db.Folders[m_folder];
        if (m_result == SZ_OK && decoded == m_outSize &&
            (!f.UnpackCRCDefined || CrcCalc(m_out, m_outSize) == f.UnpackCRC)) {
            m_final = m_outSize;
        } else {
            if (m_result == SZ_OK) m_result = decoded == m_outSize ? SZ_ERROR_CRC : SZ_ERROR_DATA;
            m_failed = true;
        }
    }
    return m_final >= bytes;
}

SRes CFolderStream::Finish() {
    WaitFor(m_outSize);
    Wait();
    return m_result;
}

SRes CFolderStream::Wait() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_window) m_alloc->Free(m_alloc, m_window);
    m_window = nullptr;
    return m_result;
}

// The SDK's LZMA loop over a window that wraps around, stopping every
// megabyte to publish how far it has decoded, and waiting whenever the part
// of the window it would overwrite has not been copied out yet.
SRes CFolderStream::Decode() {
    const CSzFolder& f = m_db->db.Folders[m_folder];
    const CSzCoderInfo& lzma = f.Coders[0];
    UInt64 inSize = m_db->db.PackSizes[m_db->FolderStartPackStreamIndex[m_folder]];
    SRes res = LookInStream_SeekTo(m_in, SzArEx_GetFolderStreamPos(m_db, m_folder, 0));
    if (res != SZ_OK) return res;
    CLzmaDec state;
    LzmaDec_Construct(&state);
    res = LzmaDec_AllocateProbs(&state, lzma.Props.data, (unsigned)lzma.Props.size, m_alloc);
    if (res != SZ_OK) return res;
    state.dic = m_window;
    state.dicBufSize = m_windowSize;
    LzmaDec_Init(&state);
    size_t total = 0;
    for (;;) {
        if (state.dicPos == m_windowSize) state.dicPos = 0;
        size_t want = m_windowSize - state.dicPos;
        if (want > kStep) want = kStep;
        if (want > m_outSize - total) want = m_outSize - total;
        while (total + want > m_copied.load(std::memory_order_acquire) + m_windowSize) {
            if (m_stop.load(std::memory_order_relaxed)) {
                LzmaDec_FreeProbs(&state, m_alloc);
                return SZ_ERROR_PROGRESS;
            }
            Sleep(1);
        }
        Byte* inBuf = nullptr;
        size_t lookahead = 1 << 18;
        if (lookahead > inSize) lookahead = (size_t)inSize;
        res = m_in->Look(m_in, (const void**)&inBuf, &lookahead);
        if (res != SZ_OK) break;
        SizeT inProcessed = lookahead, dicPos = state.dicPos;
        ELzmaStatus status;
        res = LzmaDec_DecodeToDic(&state, dicPos + want, inBuf, &inProcessed,
                                  total + want == m_outSize ? LZMA_FINISH_END : LZMA_FINISH_ANY, &status);
        lookahead -= inProcessed;
        inSize -= inProcessed;
        if (res != SZ_OK) break;
        total += state.dicPos - dicPos;
        if (total == m_outSize || (inProcessed == 0 && dicPos == state.dicPos)) {
            if (total != m_outSize || lookahead != 0 ||
                (status != LZMA_STATUS_FINISHED_WITH_MARK && status != LZMA_STATUS_MAYBE_FINISHED_WITHOUT_MARK))
                res = SZ_ERROR_DATA;
            break;
        }
        m_decoded.store(total, std::memory_order_release);
        res = m_in->Skip(m_in, inProcessed);
        if (res != SZ_OK) break;
    }
    LzmaDec_FreeProbs(&state, m_alloc);
    if (res == SZ_OK) m_decoded.store(total, std::memory_order_release);
    return res;
}

}  // namespace QumoInstaller
