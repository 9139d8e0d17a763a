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
    m_db = db;
    m_folder = folderIndex;
    m_in = in;
    m_out = out;
    m_outSize = outSize;
    m_alloc = alloc;
    m_ready = 0;
    m_done = false;
    m_result = SZ_OK;
    m_thread = std::thread([this] { Run(); });
}

void CFolderStream::Run() {
    m_result = Decode();
    m_done.store(true, std::memory_order_release);
}

bool CFolderStream::WaitFor(size_t bytes) {
    while (m_ready.load(std::memory_order_acquire) < bytes) {
        if (m_done.load(std::memory_order_acquire)) return m_ready.load(std::memory_order_acquire) >= bytes;
        Sleep(1);
    }
    return true;
}

SRes CFolderStream::Wait() {
    if (m_thread.joinable()) m_thread.join();
    return m_result;
}

void CFolderStream::Publish(size_t ready) { m_ready.store(ready, std::memory_order_release); }

// The SDK's LZMA loop, stopping every megabyte to run the filter over what
// is decoded and to publish how far the output is final.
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
    UInt64 filter = f.NumCoders == 2 ? f.Coders[1].MethodID : 0;
    // LZMA copies from what it decoded before, so a filter may not change
    // those bytes in place: filtered blocks decode into a buffer of their own
    // and the filter converts a copy.
    Byte* dic = m_out;
    if (filter) {
        dic = static_cast<Byte*>(m_alloc->Alloc(m_alloc, m_outSize ? m_outSize : 1));
        if (!dic) {
            LzmaDec_FreeProbs(&state, m_alloc);
            return SZ_ERROR_MEM;
        }
    }
    state.dic = dic;
    state.dicBufSize = m_outSize;
    LzmaDec_Init(&state);
    UInt32 x86State;
    x86_Convert_Init(x86State);
    size_t converted = 0;
    for (;;) {
        Byte* inBuf = nullptr;
        size_t lookahead = 1 << 18;
        if (lookahead > inSize) lookahead = (size_t)inSize;
        res = m_in->Look(m_in, (const void**)&inBuf, &lookahead);
        if (res != SZ_OK) break;
        size_t limit = state.dicPos + kStep < m_outSize ? state.dicPos + kStep : m_outSize;
        SizeT inProcessed = lookahead, dicPos = state.dicPos;
        ELzmaStatus status;
        res = LzmaDec_DecodeToDic(&state, limit, inBuf, &inProcessed,
                                  limit == m_outSize ? LZMA_FINISH_END : LZMA_FINISH_ANY, &status);
        lookahead -= inProcessed;
        inSize -= inProcessed;
        if (res != SZ_OK) break;
        if (filter) {
            // Bytes past what the filter took stay untouched: copied again next time.
            memcpy(m_out + converted, dic + converted, state.dicPos - converted);
            converted += filter == kBcj
                             ? x86_Convert(m_out + converted, state.dicPos - converted, (UInt32)converted, &x86State, 0)
                             : ARM_Convert(m_out + converted, state.dicPos - converted, (UInt32)converted, 0);
        } else {
            converted = state.dicPos;
        }
        if (state.dicPos == m_outSize || (inProcessed == 0 && dicPos == state.dicPos)) {
            if (state.dicPos != m_outSize || lookahead != 0 ||
                (status != LZMA_STATUS_FINISHED_WITH_MARK && status != LZMA_STATUS_MAYBE_FINISHED_WITHOUT_MARK))
                res = SZ_ERROR_DATA;
            break;
        }
        Publish(converted);
        res = m_in->Skip(m_in, inProcessed);
        if (res != SZ_OK) break;
    }
    LzmaDec_FreeProbs(&state, m_alloc);
    // The filter leaves its last few bytes as they are, as a whole-block
    // pass does; the block's own checksum comes last.
    if (filter) {
        if (res == SZ_OK) memcpy(m_out + converted, dic + converted, m_outSize - converted);
        m_alloc->Free(m_alloc, dic);
    }
    if (res == SZ_OK && f.UnpackCRCDefined && CrcCalc(m_out, m_outSize) != f.UnpackCRC) res = SZ_ERROR_CRC;
    if (res == SZ_OK) Publish(m_outSize);
    return res;
}

}  // namespace QumoInstaller
