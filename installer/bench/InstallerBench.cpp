// The installer's speed figures, in two modes (installer/bench/run-bench.sh
// runs both and prints the ratios):
//   installer_bench.exe round <package.7z>
// one round, one line: the extraction alone, then the whole silent install
// of the package by the installer program on a clean profile and a
// reinstall over it (seconds to the client-path report and to the
// installer's end);
//   installer_bench.exe details <package.7z>
// once each: extraction MB/s, the SDK's decoding alone, a bare write loop of
// the same files, removing the tree, and jobs per second for 2,000 file jobs
// and 500 registry jobs.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "C7zWrap.h"
#include "CQumoEventItem.h"
#include "CQumoFileOpEvent.h"
#include "CQumoRegistryOpEvent.h"
#include "EventEngine.h"
#include "ProductPathHelper.h"
#include "WholeInstall.h"

namespace {

double Now() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return (double)c.QuadPart / (double)f.QuadPart;
}

std::wstring NewFolder(const wchar_t* tag) {
    wchar_t base[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, base);
    std::wstring d = std::wstring(base) + L"vqbench-" + tag + L"-" + std::to_wstring(GetTickCount());
    CreateDirectoryW(d.c_str(), nullptr);
    return d;
}

struct FileEntry {
    std::wstring rel;
    bool dir;
};

void ListTree(const std::wstring& root, const std::wstring& rel, std::vector<FileEntry>* out, unsigned long long* bytes) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((root + (rel.empty() ? L"" : L"\\" + rel) + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring name = fd.cFileName;
        if (name == L"." || name == L"..") continue;
        std::wstring r = rel.empty() ? name : rel + L"\\" + name;
        bool dir = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        out->push_back({r, dir});
        if (dir) {
            ListTree(root, r, out, bytes);
        } else {
            *bytes += ((unsigned long long)fd.nFileSizeHigh << 32) | fd.nFileSizeLow;
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

// Writes the same files again with plain CreateFile/WriteFile: the floor
// any extractor pays for the output under this system.
double BareWrite(const std::wstring& from, const std::vector<FileEntry>& files) {
    std::wstring to = NewFolder(L"bare");
    std::vector<char> buf;
    double t0 = Now(), spent = 0;
    for (const FileEntry& f : files) {
        if (f.dir) {
            CreateDirectoryW((to + L"\\" + f.rel).c_str(), nullptr);
            continue;
        }
        double r0 = Now();  // reading the source is not part of the figure
        HANDLE in = CreateFileW((from + L"\\" + f.rel).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD size = GetFileSize(in, nullptr), got = 0;
        buf.resize(size ? size : 1);
        ReadFile(in, buf.data(), size, &got, nullptr);
        CloseHandle(in);
        spent += Now() - r0;
        HANDLE out = CreateFileW((to + L"\\" + f.rel).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(out, buf.data(), got, &written, nullptr);
        CloseHandle(out);
    }
    double total = Now() - t0 - spent;
    CQumoProductPathHelper::RecursiveRemoveDirA(to.c_str());
    return total;
}

double FileJobs(int count) {
    std::wstring src = NewFolder(L"jobsrc"), bin = NewFolder(L"jobbin");
    std::string payload(2048, 'x');
    for (int i = 0; i < count; ++i) {
        HANDLE h = CreateFileW((src + L"\\f" + std::to_wstring(i) + L".txt").c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, 0, nullptr);
        DWORD w;
        WriteFile(h, payload.data(), (DWORD)payload.size(), &w, nullptr);
        CloseHandle(h);
    }
    InstallScope scope;
    scope.binFolder = bin.c_str();
    scope.sourceFolder = src.c_str();
    CQumoEventItem root(false);
    for (int i = 0; i < count; ++i) {
        FileJob j;
        j.op = FILE_OP_ADD;
        j.src = (src + L"\\").c_str();
        j.dest = (bin + L"\\").c_str();
        j.name = (L"f" + std::to_wstring(i) + L".txt").c_str();
        root.AddEvent(new CQumoFileOpEvent(j, scope));
    }
    QumoActionLoggerSinkHolder holder;
    int error = 0;
    double t0 = Now();
    bool ok = __ExecuteEventTree(&error, &holder, &root);
    double t = Now() - t0;
    if (!ok) printf("file jobs failed: %d\n", error);
    CQumoProductPathHelper::RecursiveRemoveDirA(src.c_str());
    CQumoProductPathHelper::RecursiveRemoveDirA(bin.c_str());
    return t;
}

double RegistryJobs(int count) {
    const wchar_t* path = L"Software\\Kovrano\\Bench";
    CQumoEventItem root(false);
    for (int i = 0; i < count / 2; ++i) {
        RegJob dir;
        dir.op = REG_OP_ADD_DIR;
        dir.root = REG_ROOT_HKCU;
        dir.path = path;
        dir.qumoDir = (L"K" + std::to_wstring(i)).c_str();
        RegJob key = dir;
        key.op = REG_OP_ADD_KEY;
        key.key = L"Name";
        key.value = L"Kovrano Meetings";
        root.AddEvent(new CQumoRegistryOpEvent(dir));
        root.AddEvent(new CQumoRegistryOpEvent(key));
    }
    QumoActionLoggerSinkHolder holder;
    int error = 0;
    double t0 = Now();
    __ExecuteEventTree(&error, &holder, &root);
    double t = Now() - t0;
    DWORD subKeys = 0;
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr);
        RegCloseKey(key);
    }
    if (subKeys != (DWORD)count / 2) printf("registry jobs made %lu keys, not %d\n", subKeys, count / 2);
    RegDeleteTreeW(HKEY_CURRENT_USER, path);
    RegDeleteKeyW(HKEY_CURRENT_USER, path);
    return t;
}

std::wstring SiblingProgram(const wchar_t* name) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring exe = self;
    return exe.substr(0, exe.find_last_of(L'\\') + 1) + name;
}

double TimedExtraction(const wchar_t* package, std::wstring* dest, int* code) {
    *dest = NewFolder(L"extract");
    double t0 = Now();
    *code = QumoInstaller::C7zPackageHepler::Extract7zFile(package, dest->c_str());
    return Now() - t0;
}

int Round(const wchar_t* package) {
    std::wstring dest;
    int code = 0;
    double extract = TimedExtraction(package, &dest, &code);
    CQumoProductPathHelper::RecursiveRemoveDirA(dest.c_str());
    std::wstring exe = SiblingProgram(L"Installer.exe");
    RemoveInstall();
    double freshEnd = -1, fresh = TimeSilentInstall(exe, package, &freshEnd);
    double againEnd = -1, again = TimeSilentInstall(exe, package, &againEnd);
    RemoveInstall();
    printf("round: extraction %.3f install %.3f %.3f reinstall %.3f %.3f\n", code == 0 ? extract : -1.0, fresh, freshEnd,
           again, againEnd);
    return code == 0 && fresh >= 0 && again >= 0 ? 0 : 1;
}

int Details(const wchar_t* package) {
    std::wstring dest;
    int code = 0;
    double extract = TimedExtraction(package, &dest, &code);
    std::vector<FileEntry> files;
    unsigned long long bytes = 0;
    ListTree(dest, L"", &files, &bytes);
    double mb = bytes / 1048576.0;
    printf("package: %.1f MB in %zu entries, extraction result %d\n", mb, files.size(), code);
    printf("extraction:             %7.2f s  %7.1f MB/s\n", extract, mb / extract);
    {
        // Where the time goes: the SDK decoding the blocks whole, no writes.
        QumoInstaller::C7zWrap wrap(package, dest.c_str());
        double d0 = Now();
        if (wrap.OpenFile() == 0)
            for (UInt32 i = 0; i < wrap.EntryCount(); ++i)
                if (!wrap.IsDir(i)) wrap.ExtractOneFile(i);
        double decode = Now() - d0;
        printf("  SDK decoding alone:   %7.2f s  %7.1f MB/s\n", decode, mb / decode);
    }
    double bare = BareWrite(dest, files);
    printf("bare write loop:        %7.2f s  %7.1f MB/s\n", bare, mb / bare);
    double r0 = Now();
    CQumoProductPathHelper::RecursiveRemoveDirA(dest.c_str());
    printf("removing the tree:      %7.2f s  (the folder walk)\n", Now() - r0);
    double fj = FileJobs(2000);
    printf("2000 file jobs:         %7.2f s  %7.0f jobs/s\n", fj, 2000 / fj);
    double rj = RegistryJobs(500);
    printf("500 registry jobs:      %7.2f s  %7.0f jobs/s\n", rj, 500 / rj);
    return code == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring mode = argc > 1 ? argv[1] : L"";
    if (argc < 3 || (mode != L"round" && mode != L"details")) {
        printf("usage: installer_bench round|details <package.7z>\n");
        return 2;
    }
    return mode == L"round" ? Round(argv[2]) : Details(argv[2]);
}
