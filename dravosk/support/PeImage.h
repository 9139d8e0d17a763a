#pragma once
#include <windows.h>

#include <cstdint>

// Read-only view of a PE/COFF file (32- or 64-bit) giving its data
// directories, RVA translation and import descriptors.
class PeImage {
public:
    PeImage() = default;
    ~PeImage() { Close(); }
    PeImage(const PeImage&) = delete;
    PeImage& operator=(const PeImage&) = delete;

    // Maps the file and validates its headers; a failure may leave handles
    // open (Close or OpenChecked releases them).
    bool Open(const wchar_t* fileName);
    // As Open, but closes everything again on failure.
    bool OpenChecked(const wchar_t* fileName);
    void Close();

    bool Is64Bit() const { return is64_; }
    // Entry `index` (0..14) of the optional header's data directory.
    bool GetDataDirectory(unsigned index, uint32_t* rva, uint32_t* size) const;
    // File offset of an RVA, 0 when it lies in no section's raw data.
    uint32_t RvaToOffset(uint32_t rva) const;
    // Pointer into the view, null when untranslatable or beyond the view.
    const uint8_t* RvaToPointer(uint32_t rva) const;
    // First import descriptor, null when the image has no import directory.
    const IMAGE_IMPORT_DESCRIPTOR* GetImportDescriptors() const;
    // True when `p` .. `p + bytes` lies inside the view.
    bool Contains(const void* p, size_t bytes) const;
    // Bytes of the view from `p` to its end; 0 when `p` lies outside.
    size_t Remaining(const void* p) const;

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    HANDLE mapping_ = nullptr;
    const uint8_t* start_ = nullptr;
    const uint8_t* end_ = nullptr;
    bool is64_ = false;
    const uint8_t* ntHeaders_ = nullptr;
    const uint8_t* sections_ = nullptr;
};
