#include "PeImage.h"

#include <cstring>

namespace {
const size_t kNtHeaders32Size = 248;  // signature, file header, 32-bit optional header
const size_t kNtHeaders64Size = 264;

uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}
uint16_t ReadU16(const uint8_t* p) {
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}
}  // namespace

bool PeImage::Contains(const void* p, size_t bytes) const {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return start_ && b >= start_ && b <= end_ && static_cast<size_t>(end_ - b) >= bytes;
}

size_t PeImage::Remaining(const void* p) const {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return (start_ && b >= start_ && b < end_) ? static_cast<size_t>(end_ - b) : 0;
}

bool PeImage::Open(const wchar_t* fileName) {
    if (!fileName || !*fileName) return false;
    if (start_) Close();
    file_ = CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
    if (file_ == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file_, &size) || size.QuadPart <= 63) return false;
    mapping_ = CreateFileMappingW(file_, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping_) return false;
    start_ = static_cast<const uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0));
    if (!start_) return false;
    end_ = start_ + size.QuadPart;
    uint32_t ntOffset = ReadU32(start_ + 60);
    if (ntOffset <= 63) return false;
    if (ReadU16(start_) != IMAGE_DOS_SIGNATURE) return false;
    const uint8_t* nt = start_ + ntOffset;
    if (ntOffset > static_cast<uint64_t>(size.QuadPart) || !Contains(nt, kNtHeaders32Size)) return false;
    if (ReadU32(nt) != IMAGE_NT_SIGNATURE) return false;
    uint16_t machine = ReadU16(nt + 4);
    if (machine == IMAGE_FILE_MACHINE_I386) {
        is64_ = false;
        sections_ = nt + kNtHeaders32Size;
    } else if (machine == IMAGE_FILE_MACHINE_AMD64) {
        is64_ = true;
        sections_ = nt + kNtHeaders64Size;
    } else {
        return false;
    }
    ntHeaders_ = nt;
    uint16_t count = ReadU16(nt + 6);
    return Contains(sections_, static_cast<size_t>(count) * sizeof(IMAGE_SECTION_HEADER));
}

bool PeImage::OpenChecked(const wchar_t* fileName) {
    if (Open(fileName)) return true;
    Close();
    return false;
}

void PeImage::Close() {
    if (start_) UnmapViewOfFile(start_);
    if (mapping_) CloseHandle(mapping_);
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    mapping_ = nullptr;
    start_ = end_ = ntHeaders_ = sections_ = nullptr;
    is64_ = false;
}

bool PeImage::GetDataDirectory(unsigned index, uint32_t* rva, uint32_t* size) const {
    if (index > 14 || !ntHeaders_) return false;
    const uint8_t* entry = ntHeaders_ + (is64_ ? 136 : 120) + 8 * index;
    if (!Contains(entry, 8)) return false;
    if (rva) *rva = ReadU32(entry);
    if (size) *size = ReadU32(entry + 4);
    return true;
}

uint32_t PeImage::RvaToOffset(uint32_t rva) const {
    if (!ntHeaders_) return 0;
    uint16_t count = ReadU16(ntHeaders_ + 6);
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* s = sections_ + i * sizeof(IMAGE_SECTION_HEADER);
        uint32_t va = ReadU32(s + 12);
        uint32_t rawSize = ReadU32(s + 16);
        uint32_t rawPtr = ReadU32(s + 20);
        if (va <= rva && static_cast<uint64_t>(va) + rawSize > rva) return rawPtr + (rva - va);
    }
    return 0;
}

const uint8_t* PeImage::RvaToPointer(uint32_t rva) const {
    uint32_t offset = RvaToOffset(rva);
    if (offset == 0 || offset > static_cast<size_t>(end_ - start_)) return nullptr;
    return start_ + offset;
}

const IMAGE_IMPORT_DESCRIPTOR* PeImage::GetImportDescriptors() const {
    uint32_t rva = 0, size = 0;
    if (!GetDataDirectory(1, &rva, &size) || rva == 0 || size == 0) return nullptr;
    return reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(RvaToPointer(rva));
}
