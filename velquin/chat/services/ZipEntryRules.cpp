#include "chat/services/ZipEntryRules.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

uint32_t ReadLe16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t ReadLe32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

FILETIME UnixTimeToFileTime(int64_t seconds) {
    const uint64_t ticks = static_cast<uint64_t>(seconds + 11644473600LL) * 10000000ULL;
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

// A part made of dots and blanks only, with two or more dots: Windows reads
// it as "..".
bool IsClimbingPart(const std::wstring& part) {
    int dots = 0;
    for (wchar_t c : part) {
        if (c == L'.') {
            ++dots;
        } else if (c != L' ') {
            return false;
        }
    }
    return dots >= 2;
}

// A part Windows opens as a device whatever the folder: CON, PRN, AUX,
// NUL, COM1-9, LPT1-9 (any extension, trailing blanks and dots ignored),
// CONIN$ and CONOUT$.
bool IsDevicePart(const std::wstring& part) {
    std::wstring stem = part.substr(0, part.find(L'.'));
    while (!stem.empty() && (stem.back() == L' ' || stem.back() == L'.')) stem.pop_back();
    std::wstring upper;
    for (wchar_t c : stem) upper += (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
        if (upper == device) return true;
    }
    return upper.size() == 4 && (upper.compare(0, 3, L"COM") == 0 || upper.compare(0, 3, L"LPT") == 0) &&
           upper[3] >= L'1' && upper[3] <= L'9';
}

}  // namespace

void CleanZipEntryName(std::wstring& name) {
    static const wchar_t* const kClimbing[] = {L"\\..\\", L"\\../", L"/../", L"/..\\"};
    for (;;) {
        if (name.size() >= 2 && name[1] == L':') {
            name.erase(0, 2);
            continue;
        }
        if (!name.empty() && IsSeparator(name[0])) {
            name.erase(0, 1);
            continue;
        }
        bool cut = false;
        for (const wchar_t* climbing : kClimbing) {
            const size_t at = name.find(climbing);
            if (at != std::wstring::npos) {
                name.erase(0, at + 4);
                cut = true;
                break;
            }
        }
        if (!cut) return;
    }
}

bool IsContainedZipTarget(const std::wstring& target) {
    if (!target.empty() && IsSeparator(target[0])) return false;
    if (target.find(L':') != std::wstring::npos) return false;
    size_t start = 0;
    while (start <= target.size()) {
        size_t end = start;
        while (end < target.size() && !IsSeparator(target[end])) ++end;
        const std::wstring part = target.substr(start, end - start);
        if (IsClimbingPart(part) || IsDevicePart(part)) return false;
        start = end + 1;
    }
    return true;
}

uint32_t ZipEntryAttributes(uint32_t versionMadeBy, uint32_t externalAttributes) {
    const uint32_t host = (versionMadeBy >> 8) & 0xFF;
    if (host == 0 || host == 7 || host == 11 || host == 14) {
        return externalAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE);
    }
    uint32_t attributes = FILE_ATTRIBUTE_ARCHIVE;
    if (externalAttributes & 0x40000000) attributes |= FILE_ATTRIBUTE_DIRECTORY;  // S_IFDIR
    if (!(externalAttributes & 0x00800000)) attributes |= FILE_ATTRIBUTE_READONLY;  // no owner write
    return attributes;
}

FILETIME ZipDosTimeToFileTime(uint32_t dosDateTime) {
    FILETIME local = {};
    FILETIME utc = {};
    if (DosDateTimeToFileTime(static_cast<WORD>(dosDateTime >> 16), static_cast<WORD>(dosDateTime), &local)) {
        LocalFileTimeToFileTime(&local, &utc);
    }
    return utc;
}

void ReadZipUnixTimes(const unsigned char* field, size_t length, FILETIME& write, FILETIME& access,
                      FILETIME& creation) {
    for (size_t offset = 0; offset + 4 < length;) {
        const uint32_t size = ReadLe16(field + offset + 2);
        if (field[offset] != 'U' || field[offset + 1] != 'T') {
            offset += 4 + size;
            continue;
        }
        const unsigned char flags = field[offset + 4];
        // The times must lie inside both the block and the field.
        const size_t blockEnd = std::min(offset + 4 + size, length);
        size_t at = offset + 5;
        FILETIME* const targets[3] = {&write, &access, &creation};
        for (int bit = 0; bit < 3; ++bit) {
            if (!(flags & (1 << bit))) continue;
            if (at + 4 > blockEnd) break;
            *targets[bit] = UnixTimeToFileTime(static_cast<int32_t>(ReadLe32(field + at)));
            at += 4;
        }
        return;
    }
}
