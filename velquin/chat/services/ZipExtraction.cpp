#include "chat/services/ZipExtraction.h"

#include <atomic>
#include <string>
#include <vector>

#include "chat/services/ZipEntryRules.h"
// iowin32.h leans on the declarations unzip.h brings in.
// clang-format off
#include "minizip/unzip.h"
#include "minizip/iowin32.h"
// clang-format on

namespace {

std::atomic<uint32_t> g_lastResult{kZipOk};

const size_t kReadBufferSize = 16384;

uint32_t Store(uint32_t result) {
    g_lastResult = result;
    return result;
}

struct UnzipObject {
    unzFile archive = nullptr;
    int entryCount = 0;
    int position = 0;     // the entry minizip stands on
    int openEntry = -1;   // the entry opened for reading, -1 when none
    ZipEntryInfo cached = {};
    int cachedIndex = -1;
    uint32_t cachedFlags = 0;  // the cached entry's general purpose flags
    const char* password = nullptr;  // entries are read without one
    std::vector<char> buffer;
    std::wstring base;  // ends in "\" or "/", or is empty
};

bool EndsInSeparator(const std::wstring& path) {
    return !path.empty() && (path.back() == L'\\' || path.back() == L'/');
}

bool IsAbsolute(const std::wstring& path) {
    return (!path.empty() && (path[0] == L'\\' || path[0] == L'/')) || (path.size() >= 2 && path[1] == L':');
}

void CloseOpenEntry(UnzipObject& object) {
    if (object.openEntry < 0) return;
    unzCloseCurrentFile(object.archive);
    object.openEntry = -1;
}

UnzipObject* ObjectOf(ZipHandle* handle, uint32_t& result) {
    if (!handle) {
        result = kZipBadArguments;
        return nullptr;
    }
    if (handle->kind != 1 || !handle->object) {
        result = kZipWrongKind;
        return nullptr;
    }
    result = kZipOk;
    return static_cast<UnzipObject*>(handle->object);
}

bool MoveTo(UnzipObject& object, int index) {
    if (index < object.position) {
        if (unzGoToFirstFile(object.archive) != UNZ_OK) return false;
        object.position = 0;
    }
    while (object.position < index) {
        if (unzGoToNextFile(object.archive) != UNZ_OK) return false;
        ++object.position;
    }
    return true;
}

// The entry's local extra field, read through a raw open of the entry
// (which also checks its local header against the directory record).
uint32_t ReadLocalExtraField(UnzipObject& object, std::vector<unsigned char>& field) {
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(object.archive, &method, &level, 1) != UNZ_OK) return kZipBadLocalHeader;
    uint32_t result = kZipOk;
    const int length = unzGetLocalExtrafield(object.archive, nullptr, 0);
    if (length < 0) {
        result = kZipBadExtraField;
    } else if (length > 0) {
        field.resize(length);
        if (unzGetLocalExtrafield(object.archive, field.data(), length) != length) result = kZipBadExtraField;
    }
    unzCloseCurrentFile(object.archive);
    return result;
}

// Answers whether cleaning changed the name.
bool ConvertName(const char* utf8, size_t length, wchar_t (&out)[MAX_PATH]) {
    out[0] = 0;
    if (length == 0 || length >= MAX_PATH) return false;  // too long for the record: no name
    const int written = MultiByteToWideChar(CP_UTF8, 0, utf8, static_cast<int>(length), out, MAX_PATH - 1);
    if (written <= 0) return false;
    std::wstring name(out, written);
    CleanZipEntryName(name);
    name.copy(out, name.size());
    out[name.size()] = 0;
    return name.size() != static_cast<size_t>(written);
}

uint32_t FillEntry(UnzipObject& object, int index, ZipEntryInfo& record) {
    if (index == object.cachedIndex) {
        record = object.cached;
        return kZipOk;
    }
    if (!MoveTo(object, index)) return kZipBadLocalHeader;
    unz_file_info64 info = {};
    char name[MAX_PATH] = {};
    if (unzGetCurrentFileInfo64(object.archive, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK) {
        return kZipBadLocalHeader;
    }
    std::vector<unsigned char> extra;
    const uint32_t read = ReadLocalExtraField(object, extra);
    if (read != kZipOk) return read;

    ZipEntryInfo filled = {};
    filled.index = index;
    filled.nameCleaned = ConvertName(name, info.size_filename, filled.name) ? 1 : 0;
    filled.attributes = ZipEntryAttributes(info.version, info.external_fa);
    filled.writeTime = filled.accessTime = filled.creationTime = ZipDosTimeToFileTime(info.dosDate);
    filled.compressedSize = static_cast<uint32_t>(info.compressed_size);
    filled.size = static_cast<uint32_t>(info.uncompressed_size);
    ReadZipUnixTimes(extra.data(), extra.size(), filled.writeTime, filled.accessTime, filled.creationTime);
    object.cached = filled;
    object.cachedIndex = index;
    object.cachedFlags = static_cast<uint32_t>(info.flag);
    record = filled;
    return kZipOk;
}

// Creates the folder `relative` below base, with the folders above it that
// are missing (base itself included). An existing folder costs one call.
void CreateFolderTree(const std::wstring& base, std::wstring relative) {
    while (!relative.empty() && (relative.back() == L'\\' || relative.back() == L'/')) relative.pop_back();
    std::wstring full = base + relative;
    if (relative.empty()) {
        while (!full.empty() && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
    }
    if (full.empty() || CreateDirectoryW(full.c_str(), nullptr) || GetLastError() != ERROR_PATH_NOT_FOUND) return;
    if (relative.empty()) return;  // base's own parent is not ours to make
    const size_t last = relative.find_last_of(L"\\/");
    CreateFolderTree(base, last == std::wstring::npos ? std::wstring() : relative.substr(0, last));
    CreateDirectoryW(full.c_str(), nullptr);
}

uint32_t CopyEntryData(UnzipObject& object, HANDLE file) {
    if (object.buffer.empty()) object.buffer.resize(kReadBufferSize);
    if (unzOpenCurrentFilePassword(object.archive, object.password) != UNZ_OK) return kZipReadFailed;
    object.openEntry = object.position;
    for (;;) {
        const int count = unzReadCurrentFile(object.archive, object.buffer.data(), kReadBufferSize);
        if (count < 0) return kZipReadFailed;
        if (count == 0) return unzeof(object.archive) ? kZipOk : kZipReadFailed;
        DWORD written = 0;
        if (!WriteFile(file, object.buffer.data(), count, &written, nullptr) || written != DWORD(count)) {
            return kZipWriteFailed;
        }
    }
}

uint32_t ExtractFile(UnzipObject& object, const ZipEntryInfo& record, const std::wstring& target) {
    const size_t split = target.find_last_of(L"\\/");
    const std::wstring folder = split == std::wstring::npos ? std::wstring() : target.substr(0, split + 1);
    const std::wstring fileName = split == std::wstring::npos ? target : target.substr(split + 1);
    if (fileName.empty()) return kZipOpenFailed;
    const std::wstring full = object.base + folder + fileName;
    if (full.size() >= MAX_PATH) return kZipOpenFailed;  // never cut to fit
    CreateFolderTree(object.base, folder);

    const DWORD attributes = record.attributes & ~DWORD(FILE_ATTRIBUTE_DIRECTORY);
    HANDLE file = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              attributes ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return kZipOpenFailed;

    const bool encrypted = (object.cachedFlags & 1) != 0;
    uint32_t result = encrypted && !object.password ? kZipPasswordFailed : CopyEntryData(object, file);
    if (object.openEntry >= 0) {
        // The checksum is only known once the whole entry was read.
        if (unzCloseCurrentFile(object.archive) != UNZ_OK && result == kZipOk) result = kZipReadFailed;
        object.openEntry = -1;
    }
    if (result == kZipOk) SetFileTime(file, &record.creationTime, &record.accessTime, &record.writeTime);
    CloseHandle(file);
    if (result != kZipOk) {
        // A partial file is worse than none: a later reader would take it
        // for the whole entry.
        SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(full.c_str());
    }
    return result;
}

uint32_t UnzipItem(int index, UnzipObject& object, const wchar_t* target) {
    CloseOpenEntry(object);
    if (index < 0 || index >= object.entryCount) return kZipBadArguments;
    ZipEntryInfo record = {};
    uint32_t result = FillEntry(object, index, record);
    if (result != kZipOk) return result;
    if (!MoveTo(object, index)) return kZipBadLocalHeader;
    const std::wstring path = target ? target : L"";
    // Whatever the entry's name became, nothing is written outside the base.
    if (!IsContainedZipTarget(path) || IsAbsolute(path)) return kZipOpenFailed;
    if (record.attributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (object.base.size() + path.size() >= MAX_PATH) return kZipOpenFailed;
        CreateFolderTree(object.base, path);
        return kZipOk;
    }
    return ExtractFile(object, record, path);
}

}  // namespace

ZipHandle* OpenZipFile(const wchar_t* path) {
    auto* object = new (std::nothrow) UnzipObject;
    if (!object) {
        Store(kZipOpenFailed);
        return nullptr;
    }
    wchar_t current[MAX_PATH] = {};
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, current);
    if (length > 0 && length < MAX_PATH - 1) {
        object->base = current;
        if (!EndsInSeparator(object->base)) object->base += L'\\';
    }
    zlib_filefunc64_def files;
    fill_win32_filefunc64W(&files);
    if (path) object->archive = unzOpen2_64(path, &files);
    unz_global_info64 global = {};
    if (!object->archive || unzGetGlobalInfo64(object->archive, &global) != UNZ_OK) {
        if (object->archive) unzClose(object->archive);
        delete object;
        Store(kZipOpenFailed);
        return nullptr;
    }
    object->entryCount = static_cast<int>(global.number_entry);
    Store(kZipOk);
    return new ZipHandle{1, object};
}

uint32_t SetUnzipBaseFolder(ZipHandle* handle, const wchar_t* folder) {
    uint32_t result = kZipOk;
    UnzipObject* object = ObjectOf(handle, result);
    if (!object) return Store(result);
    std::wstring base = folder ? folder : L"";
    if (!EndsInSeparator(base)) base += L'\\';
    if (!folder || base.size() >= MAX_PATH) return Store(kZipBadArguments);
    object->base = base;
    return Store(kZipOk);
}

uint32_t GetZipItem(ZipHandle* handle, ZipEntryInfo* out, int index) {
    if (out) {
        out->index = 0;
        out->name[0] = 0;
        out->size = 0;
        out->nameCleaned = 0;
    }
    uint32_t result = kZipOk;
    UnzipObject* object = ObjectOf(handle, result);
    if (!object) return Store(result);
    if (!out || index < -1 || index >= object->entryCount) return Store(kZipBadArguments);
    CloseOpenEntry(*object);
    if (index == -1) {
        *out = ZipEntryInfo{};
        out->index = object->entryCount;
        return Store(kZipOk);
    }
    return Store(FillEntry(*object, index, *out));
}

void UnzipZipItem(ZipHandle* handle, int index, const wchar_t* target) {
    uint32_t result = kZipOk;
    UnzipObject* object = ObjectOf(handle, result);
    if (!object) {
        Store(result);
        return;
    }
    Store(UnzipItem(index, *object, target));
}

uint32_t CloseZipFile(ZipHandle* handle) {
    uint32_t result = kZipOk;
    UnzipObject* object = ObjectOf(handle, result);
    if (!object) return Store(result);
    CloseOpenEntry(*object);
    unzClose(object->archive);
    delete object;
    delete handle;
    return Store(kZipOk);
}

uint32_t GetLastZipResult() { return g_lastResult; }
