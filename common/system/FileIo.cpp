#include "FileIo.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The native form of an absolute path (\??\C:\... or \??\UNC\...), as a rename
// on a handle takes it; empty when the path cannot be made absolute.
std::wstring NtPath(const wchar_t* path) {
    DWORD need = GetFullPathNameW(path, 0, nullptr, nullptr);
    if (!need) return std::wstring();
    std::wstring full(need, L'\0');
    DWORD got = GetFullPathNameW(path, need, &full[0], nullptr);
    if (!got || got >= need) return std::wstring();
    full.resize(got);
    if (full.compare(0, 4, L"\\\\?\\") == 0) return L"\\??\\" + full.substr(4);
    if (full.compare(0, 2, L"\\\\") == 0) return L"\\??\\UNC\\" + full.substr(2);
    return L"\\??\\" + full;
}

class SystemFileIo : public IFileIo {
public:
    BOOL Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) override {
        return CopyFileW(from, to, failIfExists);
    }
    BOOL Move(const wchar_t* from, const wchar_t* to) override {
        // A rename through a handle on the file or folder: fewer steps than
        // MoveFileEx takes, which counts for thousands of files.
        std::wstring target = NtPath(to);
        HANDLE h = target.empty() ? INVALID_HANDLE_VALUE
                                  : CreateFileW(from, DELETE | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) return MoveFileExW(from, to, 0);
        std::vector<BYTE> buffer(sizeof(FILE_RENAME_INFO) + (target.size() + 1) * sizeof(wchar_t));
        auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
        info->ReplaceIfExists = FALSE;
        info->RootDirectory = nullptr;
        info->FileNameLength = (DWORD)(target.size() * sizeof(wchar_t));
        memcpy(info->FileName, target.c_str(), (target.size() + 1) * sizeof(wchar_t));
        BOOL ok = SetFileInformationByHandle(h, FileRenameInfo, info, (DWORD)buffer.size());
        DWORD err = GetLastError();
        CloseHandle(h);
        if (!ok && (err == ERROR_INVALID_PARAMETER || err == ERROR_NOT_SUPPORTED || err == ERROR_INVALID_FUNCTION))
            return MoveFileExW(from, to, 0);  // a system without handle renames
        SetLastError(err);
        return ok;
    }
    BOOL CreateFolder(const wchar_t* path) override { return CreateDirectoryW(path, nullptr); }
    BOOL Write(HANDLE file, const void* data, DWORD size, DWORD* written) override {
        return WriteFile(file, data, size, written, nullptr);
    }
};

SystemFileIo g_system;
std::atomic<IFileIo*> g_io{nullptr};

}  // namespace

IFileIo* FileIo() {
    IFileIo* io = g_io.load();
    return io ? io : &g_system;
}

void SetFileIo(IFileIo* io) { g_io.store(io); }
