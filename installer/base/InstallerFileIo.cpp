#include "InstallerFileIo.h"

#include <atomic>

namespace {

class SystemFileIo : public IInstallerFileIo {
public:
    BOOL Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) override {
        return CopyFileW(from, to, failIfExists);
    }
    BOOL Move(const wchar_t* from, const wchar_t* to) override {
        return MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING);
    }
    BOOL CreateFolder(const wchar_t* path) override { return CreateDirectoryW(path, nullptr); }
    BOOL Write(HANDLE file, const void* data, DWORD size, DWORD* written) override {
        return WriteFile(file, data, size, written, nullptr);
    }
};

SystemFileIo g_system;
std::atomic<IInstallerFileIo*> g_io{nullptr};

}  // namespace

IInstallerFileIo* InstallerFileIo() {
    IInstallerFileIo* io = g_io.load();
    return io ? io : &g_system;
}

void SetInstallerFileIo(IInstallerFileIo* io) { g_io.store(io); }
