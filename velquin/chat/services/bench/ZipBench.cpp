// Extraction of a 50 MB archive through the zip wrapper, against a bare
// minizip loop that reads the same entries into the same files.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "chat/services/ZipExtraction.h"
// clang-format off
#include "minizip/unzip.h"
#include "minizip/iowin32.h"
#include "minizip/zip.h"
// clang-format on

namespace {

std::wstring TempFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + name + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            RemoveTree(folder + name + L"\\");
            RemoveDirectoryW((folder + name).c_str());
        } else {
            SetFileAttributesW((folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW((folder + name).c_str());
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

// About 50 MB of archive: 50 entries of 1 MB that barely compress, in a few
// folders, and 64 small text entries.
bool WriteArchive(const std::string& path) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    std::vector<unsigned char> data(1 << 20);
    unsigned seed = 12345;
    for (int entry = 0; entry < 50 + 64; ++entry) {
        const bool big = entry < 50;
        const size_t size = big ? data.size() : 4096;
        for (size_t i = 0; i < size; ++i) {
            seed = seed * 1103515245u + 12345u;
            data[i] = big ? static_cast<unsigned char>(seed >> 24) : static_cast<unsigned char>('a' + (seed >> 28));
        }
        char name[64];
        snprintf(name, sizeof(name), big ? "images/set%d/file%03d.bin" : "text/note%03d.txt", entry % 4, entry);
        zip_fileinfo info = {};
        if (zipOpenNewFileInZip64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0) != ZIP_OK) {
            zipClose(zip, nullptr);
            return false;
        }
        zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(size));
        zipCloseFileInZip(zip);
    }
    return zipClose(zip, nullptr) == ZIP_OK;
}

// The wrapper, the way its callers use it.
bool ExtractWithWrapper(const std::wstring& archive, const std::wstring& base) {
    ZipHandle* handle = OpenZipFile(archive.c_str());
    if (!handle) return false;
    bool ok = SetUnzipBaseFolder(handle, base.c_str()) == kZipOk;
    ZipEntryInfo info;
    for (int i = 0; ok && GetZipItem(handle, &info, i) == kZipOk; ++i) {
        UnzipZipItem(handle, i, info.name);
        ok = GetLastZipResult() == kZipOk;
    }
    CloseZipFile(handle);
    return ok;
}

// The bare loop: the same reads and writes, folders made as needed, nothing
// else.
bool ExtractBare(const std::wstring& archive, const std::wstring& base) {
    zlib_filefunc64_def files;
    fill_win32_filefunc64W(&files);
    unzFile zip = unzOpen2_64(archive.c_str(), &files);
    if (!zip) return false;
    std::vector<char> buffer(16384);
    CreateDirectoryW(base.c_str(), nullptr);
    bool ok = true;
    for (int more = unzGoToFirstFile(zip); ok && more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[MAX_PATH] = {};
        unz_file_info64 info = {};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
        wchar_t wide[MAX_PATH] = {};
        MultiByteToWideChar(CP_UTF8, 0, name, -1, wide, MAX_PATH);
        std::wstring path = base + wide;
        for (size_t at = base.size(); (at = path.find_first_of(L"\\/", at)) != std::wstring::npos; ++at) {
            CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
        }
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ok = file != INVALID_HANDLE_VALUE && unzOpenCurrentFile(zip) == UNZ_OK;
        for (int count; ok && (count = unzReadCurrentFile(zip, buffer.data(), 16384)) > 0;) {
            DWORD written = 0;
            ok = WriteFile(file, buffer.data(), count, &written, nullptr) != 0;
        }
        unzCloseCurrentFile(zip);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    unzClose(zip);
    return ok;
}

}  // namespace

namespace chatbench {

void RunZipFigures(int runs) {
    const std::wstring root = TempFolder(L"vq-zip-bench");
    const std::wstring archive = root + L"archive.zip";
    char narrow[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, archive.c_str(), -1, narrow, MAX_PATH, nullptr, nullptr);
    if (!WriteArchive(narrow)) {
        printf("zip: the archive could not be written\n");
        return;
    }
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(archive.c_str(), GetFileExInfoStandard, &data);
    const double megabytes = data.nFileSizeLow / 1048576.0;
    std::vector<double> wrapper, bare, ratio;
    bool ok = true;
    for (int run = 0; run < runs; ++run) {
        // Alternate the order so that neither always meets a warm cache; the
        // ratio is taken within each run, as the disk's pace drifts.
        for (int pass = 0; pass < 2; ++pass) {
            const bool wrapperFirst = run % 2 == 0;
            const bool useWrapper = (pass == 0) == wrapperFirst;
            const std::wstring base = root + (useWrapper ? L"wrapper\\" : L"bare\\");
            RemoveTree(base);
            const double start = NowMs();
            ok = (useWrapper ? ExtractWithWrapper(archive, base) : ExtractBare(archive, base)) && ok;
            (useWrapper ? wrapper : bare).push_back(NowMs() - start);
        }
        ratio.push_back(wrapper.back() / bare.back());
    }
    const double w = Median(wrapper);
    const double b = Median(bare);
    printf("zip: extraction of a %.1f MB archive (114 entries), median of %d runs%s\n", megabytes, runs,
           ok ? "" : " (an extraction FAILED)");
    printf("  zip wrapper        %8.1f ms  (%.0f MB/s)\n", w, megabytes * 1000 / w);
    printf("  bare minizip loop  %8.1f ms  (%.0f MB/s)\n", b, megabytes * 1000 / b);
    printf("  ratio              %8.2f    (goal at most 1.20)\n", Median(ratio));
    RemoveTree(root);
    RemoveDirectoryW(root.c_str());
}

}  // namespace chatbench
