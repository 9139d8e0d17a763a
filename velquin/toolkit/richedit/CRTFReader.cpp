#include "richedit/CRTFReader.h"

#include <algorithm>
#include <cstring>

#include "UIlib.h"

namespace {

const char kBlack[] = "\\red0\\green0\\blue0";
const char kNearBlack[] = "\\red1\\green1\\blue1";
constexpr size_t kPatternLength = sizeof(kBlack) - 1;
static_assert(sizeof(kBlack) == sizeof(kNearBlack), "the fix-up keeps the stream's length");

void FixColours(std::string& bytes) {
    for (size_t at = bytes.find(kBlack); at != std::string::npos; at = bytes.find(kBlack, at + kPatternLength))
        bytes.replace(at, kPatternLength, kNearBlack);
}

}  // namespace

CRTFReader::CRTFReader(int lineCount, int64_t byteLimit)
    : lineLimit_(lineCount > 0 ? lineCount + 1 : 0), byteLimit_(byteLimit) {}

bool CRTFReader::ReadRaw(std::string& out, uint32_t size) {
    out.clear();
    if (lineLimit_ == 0) {
        out.resize(size);
        const uint32_t n = Read(&out[0], size);
        out.resize(n);
        return n > 0;
    }
    if (lines_ >= lineLimit_) return false;
    // One line: up to `size` bytes or the line feed, without CR and LF.
    char c = 0;
    bool any = false;
    while (out.size() < size && Read(&c, 1) == 1) {
        any = true;
        if (c == '\n') {
            ++lines_;
            break;
        }
        if (c != '\r') out.push_back(c);
    }
    return any;
}

uint32_t CRTFReader::ReadNext(uint8_t* buffer, uint32_t size) {
    if (size == 0 || (byteLimit_ > 0 && delivered_ >= byteLimit_)) return 0;
    // Keep reading until a piece can go: the last pattern-length - 1 bytes
    // wait for the next read unless the file has ended.
    while (!ended_ && pending_.size() < size + kPatternLength) {
        std::string raw;
        if (!ReadRaw(raw, size)) {
            ended_ = true;
            break;
        }
        pending_ += raw;
        if (lineLimit_ > 0) break;  // a line per call
    }
    FixColours(pending_);
    size_t ready = pending_.size();
    // A line goes whole; a piece of the unlimited stream keeps back what may
    // be the start of the pattern.
    if (!ended_ && lineLimit_ == 0) ready = ready > kPatternLength - 1 ? ready - (kPatternLength - 1) : 0;
    size_t give = std::min<size_t>(ready, size);
    if (byteLimit_ > 0) give = std::min<size_t>(give, static_cast<size_t>(byteLimit_ - delivered_));
    std::memcpy(buffer, pending_.data(), give);
    pending_.erase(0, give);
    delivered_ += static_cast<int64_t>(give);
    return static_cast<uint32_t>(give);
}

DWORD CALLBACK CRTFReader::StreamCallback(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* taken) {
    auto* reader = reinterpret_cast<CRTFReader*>(cookie);
    *taken = reader && size > 0 ? static_cast<LONG>(reader->ReadNext(buffer, static_cast<uint32_t>(size))) : 0;
    return 0;
}

int StreamInFile(const wchar_t* path, DuiLib::CRichEditUI* edit, int lineCount) {
    if (!path || !edit) return 0;
    LRESULT limit = 0;
    edit->TxSendMessage(EM_GETLIMITTEXT, 0, 0, &limit);
    CRTFReader reader(lineCount, static_cast<int64_t>(limit) * 2);
    if (!reader.OpenExisting(path)) return 0;
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&reader);
    stream.pfnCallback = &CRTFReader::StreamCallback;
    LRESULT taken = 0;
    edit->TxSendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream), &taken);
    if (taken <= 0) return 0;
    edit->SetSelNone();
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    edit->GetSelectionCharFormat(format);
    format.dwMask = CFM_FACE | CFM_SIZE;
    wcsncpy(format.szFaceName, L"Consolas", LF_FACESIZE - 1);
    DuiLib::CPaintManagerUI* manager = edit->GetManager();
    HDC dc = manager && manager->GetPaintDC() ? manager->GetPaintDC() : nullptr;
    HDC screen = dc ? nullptr : ::GetDC(nullptr);
    const int dpiY = ::GetDeviceCaps(dc ? dc : screen, LOGPIXELSY);
    if (screen) ::ReleaseDC(nullptr, screen);
    format.yHeight = DuiLib::CHighDpi::ToPixel(12) * 1440 / (dpiY > 0 ? dpiY : 96);
    LRESULT ignored = 0;
    edit->TxSendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format), &ignored);
    return static_cast<int>(taken);
}
