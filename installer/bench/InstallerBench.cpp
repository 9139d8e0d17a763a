// Prints the installer's speed figures:
//   installer_bench.exe <package.7z> [seconds 7z x -mmt1 took] [runs]
// extraction time and MB/s (and the ratio to 7z), the whole silent install
// and a reinstall of the package by the installer program (each against the
// extraction alone), all medians of `runs` runs; then, once each, the SDK's
// decoding alone, a bare write loop of the same files, and jobs per second
// for 2,000 file jobs and 500 registry jobs.
#include <windows.h>

#include <algorithm>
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
    const wchar_t* path = L"Software\\VelquinBench";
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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

std::wstring SiblingProgram(const wchar_t* name) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring exe = self;
    return exe.substr(0, exe.find_last_of(L'\\') + 1) + name;
}

// The installer program on the package, `runs` times: fresh installs, then
// reinstalls over the last one. Medians of the seconds to the client-path
// report and to the process's end (negative when a run failed).
struct WholeFigures {
    double fresh = -1, freshEnd = -1, again = -1, againEnd = -1;
};

WholeFigures WholeInstalls(const std::wstring& package, int runs) {
    std::wstring exe = SiblingProgram(L"Installer.exe");
    std::vector<double> first, firstEnd, second, secondEnd;
    for (int i = 0; i < runs * 2; ++i) {
        if (i < runs) RemoveInstall();
        double end = -1, report = TimeSilentInstall(exe, package, &end);
        (i < runs ? first : second).push_back(report);
        (i < runs ? firstEnd : secondEnd).push_back(end);
    }
    RemoveInstall();
    auto median = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()) < 0 ? -1 : Median(v); };
    WholeFigures w;
    w.fresh = median(first);
    w.freshEnd = median(firstEnd);
    w.again = median(second);
    w.againEnd = median(secondEnd);
    return w;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        printf("usage: installer_bench <package.7z> [7z x -mmt1 seconds] [runs]\n");
        return 2;
    }
    double sevenZip = argc > 2 ? _wtof(argv[2]) : 0;
    int runs = argc > 3 ? std::max(1, _wtoi(argv[3])) : 3;
    // The program runs first, on a quiet disk.
    WholeFigures whole = WholeInstalls(argv[1], runs);
    double fresh = whole.fresh, again = whole.again;
    std::vector<double> extractions;
    std::wstring dest;
    int code = 0;
    for (int i = 0; i < runs; ++i) {
        if (!dest.empty()) CQumoProductPathHelper::RecursiveRemoveDirA(dest.c_str());
        dest = NewFolder(L"extract");
        double t0 = Now();
        code = QumoInstaller::C7zPackageHepler::Extract7zFile(argv[1], dest.c_str());
        extractions.push_back(Now() - t0);
    }
    double extract = Median(extractions);
    std::vector<FileEntry> files;
    unsigned long long bytes = 0;
    ListTree(dest, L"", &files, &bytes);
    double mb = bytes / 1048576.0;
    printf("package: %.1f MB in %zu entries, extraction result %d; medians of %d runs\n", mb, files.size(), code, runs);
    printf("extraction:             %7.2f s  %7.1f MB/s\n", extract, mb / extract);
    {
        // Where the time goes: the SDK decoding the blocks whole, no writes.
        QumoInstaller::C7zWrap wrap(argv[1], dest.c_str());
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
    if (fresh < 0) printf("whole install:          failed (no client-path report)\n");
    else printf("whole install (silent): %7.2f s to the client-path report, %.2f s to the installer's end\n", fresh, whole.freshEnd);
    if (again < 0) printf("reinstall:              failed (no client-path report)\n");
    else printf("reinstall (silent):     %7.2f s to the client-path report, %.2f s to the installer's end\n", again, whole.againEnd);
    printf("ratios:\n");
    if (sevenZip > 0)
        printf("  extraction / 7z x -mmt1:          %5.2f  (goal <= 1.25; 7z %.2f s)\n", extract / sevenZip, sevenZip);
    if (fresh >= 0) printf("  whole install / extraction alone: %5.2f  (goal <= 1.5)\n", fresh / extract);
    if (again >= 0) printf("  reinstall / extraction alone:     %5.2f  (goal <= 2)\n", again / extract);
    return code == 0 && fresh >= 0 && again >= 0 ? 0 : 1;
}
