#pragma once

#include <cstdint>
#include <string>

#include "Cmm/CmmFile.h"

namespace DuiLib {
class CRichEditUI;
}

// Streams an RTF file into a rich edit, optionally only its first lines.
// The file is only read: the colour fix-up (a black "\red0\green0\blue0"
// colour-table entry becomes "\red1\green1\blue1", which a dark theme does
// not turn white) is made on the bytes as they stream, across reads too.
class CRTFReader : public Cmm::CFile {
public:
    // `lineCount` 0: the whole file; else at most that many lines plus one.
    // `byteLimit` 0: none; else the stream stops once that many bytes went.
    CRTFReader(int lineCount, int64_t byteLimit);

    // Fills `buffer` with the next bytes for the edit; the number given, 0
    // at the end.
    uint32_t ReadNext(uint8_t* buffer, uint32_t size);
    int64_t GetDeliveredBytes() const { return delivered_; }

    static DWORD CALLBACK StreamCallback(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* taken);

private:
    // The next raw piece: up to `size` bytes, or one line in line mode.
    bool ReadRaw(std::string& out, uint32_t size);
    int lineLimit_;
    int lines_ = 0;
    int64_t byteLimit_;
    int64_t delivered_ = 0;
    bool ended_ = false;
    // Bytes read but not yet given (a possible start of the pattern).
    std::string pending_;
};

// Streams `path` into `edit` (RTF), at most `lineCount` lines + 1 when it is
// not 0, then sets all text to Consolas at 12 pixels. Returns what the edit
// took (0 when the file cannot be opened or holds nothing).
int StreamInFile(const wchar_t* path, DuiLib::CRichEditUI* edit, int lineCount);
